#pragma once

#include "envlib/ProductLists.h"

#include <string>

namespace testsupport {

// A texture set whose six bitmaps are named after `prefix` and the season.
inline envlib::TextureSet textureSet(std::string reference, std::string featureClass,
                                     const std::string& prefix)
{
    envlib::TextureSet t;
    t.ReferenceName = std::move(reference);
    t.FeatureClass = std::move(featureClass);
    t.Winter = prefix + "w.bmp";
    t.HardWinter = prefix + "hw.bmp";
    t.Spring = prefix + "sp.bmp";
    t.Summer = prefix + "su.bmp";
    t.Fall = prefix + "fa.bmp";
    t.Night = prefix + "ni.bmp";
    return t;
}

} // namespace testsupport
