#pragma once

#include "demo/DemoCatalogue.h"

#include <cstdint>
#include <string>

// The installation's pictures, drawn rather than shipped. Each function gives the bytes of a
// JPEG file. Text is drawn only while a QGuiApplication exists (fonts need one); without it the
// pictures carry their shapes alone.
namespace demo {

// A number drawn from a name (FNV-1a): the same name gives the same colours and speckles each time.
std::uint32_t seedOf(const std::string& text);

std::string splashPicture(const std::string& product, const std::string& version);
std::string notAvailablePicture();
std::string noImagePicture();
std::string featurePicture(const FeatureDef& feature);
std::string landclassPicture(const LandclassPicture& row);
// The sample shown for one texture bitmap of a texture set ("QVGOLF1_SU.BMP").
std::string texturePicture(const std::string& bitmapName);

} // namespace demo
