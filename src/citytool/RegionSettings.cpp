/*
 * Builds the paths of a region's folders and files, reads the region's Season.ini, and applies the
 * two texture choices: the tree season and the building texture set. Both apply functions refuse a
 * region name that could leave its folder, copy files with CopyFileChunked, and write their
 * Season.ini key after the copy. Failed writes are reported through ReportWriteFailure; other
 * outcomes go through `desktop` messages.
 */
#include "citytool/RegionSettings.h"

#include "citytool/Catalogue.h"
#include "envlib/FileCopy.h"
#include "platform/Desktop.h"
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/PathCheck.h"
#include "platform/ProfileString.h"

#include <cstdlib>
#include <optional>

namespace citytool {

namespace {

// No separator is put before the region, so "C:\Sim", "\Scenery\Tamberlin" and "Paris" give
// "C:\Sim\Scenery\TamberlinParis".
std::string regionRoot(std::string_view simulatorRoot, std::string_view region, std::string_view scenery)
{
    std::string path(simulatorRoot);
    path += scenery;
    path += region;
    return path;
}

// The region's Season.ini with one key set; a failure is reported.
bool writeSeasonKey(const CKRDoc& doc, std::string_view key, std::string_view value,
                    platform::Desktop& desktop)
{
    // Keys go under [Settings], the section ReadSeasonSettings reads them from.
    const std::string path = SeasonIniPath(doc.simulatorRoot(), doc.region);
    if (platform::writeProfileString(path, "Settings", key, value))
        return true;
    ReportWriteFailure(path, desktop);
    return false;
}

} // namespace

int SeasonIndex(std::string_view code)
{
    // This is a linear search over the five seasons. Case matters, so "sp" finds nothing.
    for (std::size_t i = 0; i < kSeasons.size(); ++i)
        if (kSeasons[i].code == code)
            return static_cast<int>(i);
    return kNoSeason;
}

std::string SeasonIniPath(std::string_view simulatorRoot, std::string_view region)
{
    return RegionFolder(simulatorRoot, region) + "\\Season.ini";
}

std::string RegionTextureFolder(std::string_view simulatorRoot, std::string_view region)
{
    return regionRoot(simulatorRoot, region, "\\Scenery\\Tamberlin") + "\\Texture";
}

std::string TreeTexturePath(std::string_view simulatorRoot, std::string_view region)
{
    return regionRoot(simulatorRoot, region, "\\Scenery\\Tamberlin") + "\\TEXTURE\\KR_Tree.bmp";
}

std::string BuildingTextureSet(std::string_view simulatorRoot, std::string_view region, bool highRes)
{
    return RegionFolder(simulatorRoot, region) + (highRes ? "\\HighRes" : "\\LowRes");
}

SeasonSettings ReadSeasonSettings(std::string_view simulatorRoot, std::string_view region,
                                  platform::Desktop& desktop)
{
    SeasonSettings settings;
    const std::string path = SeasonIniPath(simulatorRoot, region);
    const std::string highRes =
        platform::readProfileString(path, "Settings", "HighRes", envlib::kLenientDefault, kValueBuffer);
    // HighRes is true only when atoi gives a non-zero value: "1" is true, while "0" and text that
    // is not a number are false.
    settings.highRes = std::atoi(highRes.c_str()) != 0;
    const std::string season =
        platform::readProfileString(path, "Settings", "Season", envlib::kLenientDefault, kValueBuffer);
    // The lenient default marks a missing key. A Season whose value equals that default also
    // counts as missing. In that case seasonFound stays false, season stays kNoSeason, and the
    // warning is shown.
    if (season == envlib::kLenientDefault) {
        desktop.message(std::string(kSeasonMissingMessage), std::string(platform::kApplicationTitle),
                        platform::Icon::Error);
        return settings;
    }
    settings.seasonFound = true;
    settings.season = SeasonIndex(season);
    return settings;
}

int ApplyTreeSeason(const CKRDoc& doc, int season, platform::Desktop& desktop)
{
    if (!platform::IsContainedName(doc.region))
        return -1;
    std::string_view code, bitmap;
    // An out-of-range season, such as kNoSeason, leaves both code and bitmap empty.
    if (season >= 0 && season < static_cast<int>(kSeasons.size())) {
        code = kSeasons[static_cast<std::size_t>(season)].code;
        bitmap = kSeasons[static_cast<std::size_t>(season)].bitmap;
    }
    // The bitmaps ship with the tool, so they are looked for in its folder whatever the working
    // folder is. With no season chosen there is no bitmap, and the copy says so.
    const std::string source = bitmap.empty() ? std::string() : doc.appFolder() + "\\" + std::string(bitmap);
    const bool copied =
        envlib::CopyFileChunked(source, TreeTexturePath(doc.simulatorRoot(), doc.region), desktop) == 0;
    // The season is recorded even when the copy failed, so the next choice of the region shows it.
    const bool written = writeSeasonKey(doc, "Season", code, desktop);
    // The method returns -1 if either the copy or the Season.ini write failed. The success message
    // is shown only when both succeed.
    if (!copied || !written)
        return -1;
    desktop.message(std::string(kTreeTexturesChangedMessage), std::string(), platform::Icon::Exclamation);
    return 0;
}

int ApplyBuildingTextures(const CKRDoc& doc, bool highRes, platform::Desktop& desktop)
{
    if (!platform::IsContainedName(doc.region))
        return -1;
    // A failed copy sets result to -1, but the sweep over the set carries on.
    int result = 0;
    // Only FSX reads its texture size limit from FSX.CFG.
    const bool onFsx = doc.info.Platform == "FSX";
    bool limitFound = true;
    std::optional<std::string> limitNotWritten;
    {
        // Both guards end at the closing brace, so the wait cursor is gone before any message
        // below appears.
        const auto busy = desktop.busy();
        const platform::FileCache::Operation operation;
        const std::string source = BuildingTextureSet(doc.simulatorRoot(), doc.region, highRes);
        const std::string target = RegionTextureFolder(doc.simulatorRoot(), doc.region);
        for (const std::string& name : platform::findFiles(source + "\\*.*")) {
            // This skips "." and "..", any hidden name, and any name that could leave the source
            // folder.
            if (name.empty() || name.front() == '.' || !platform::IsContainedName(name))
                continue;
            if (envlib::CopyFileChunked(source + "\\" + name, target + "\\" + name, desktop) != 0)
                result = -1;
        }
        if (onFsx) {
            const std::string& fsxCfg = doc.paths.fsxCfgPath;
            // The limit is only written where the key already exists; a missing key just triggers
            // the warning after the block.
            limitFound =
                platform::readProfileString(fsxCfg, "Graphics", "TEXTURE_MAX_LOAD", envlib::kLenientDefault,
                                            kValueBuffer) != envlib::kLenientDefault;
            // 4096 matches the high-resolution set and 1024 the low one.
            if (limitFound && !platform::writeProfileString(fsxCfg, "Graphics", "TEXTURE_MAX_LOAD",
                                                            highRes ? "4096" : "1024"))
                limitNotWritten = fsxCfg;
        }
        // Season.ini is what the box shows when the region is chosen again, so it is written last:
        // a kill before it leaves the box as it was, and ticking it again redoes the whole change.
        if (!writeSeasonKey(doc, "HighRes", highRes ? "1" : "0", desktop))
            result = -1;
    }

    if (!limitFound)
        desktop.message(std::string(kTextureMaxLoadMissingMessage), std::string(platform::kApplicationTitle),
                        platform::Icon::Error);
    // An FSX.CFG that could not be written makes the method return -1 even when every copy
    // succeeded.
    if (limitNotWritten) {
        ReportWriteFailure(*limitNotWritten, desktop);
        return -1;
    }
    return result;
}

void ReportWriteFailure(const std::string& path, platform::Desktop& desktop)
{
    desktop.message("Error opening file " + path, std::string(platform::kApplicationTitle),
                    platform::Icon::Error);
}

} // namespace citytool
