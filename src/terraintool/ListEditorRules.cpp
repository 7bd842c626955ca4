/*
 * Converts between the stored texts of terrain entries, texture sets and features and the choices
 * the editor forms show, and picks the lists and sample pictures those forms show. Every text is
 * compared exactly, letter case included, and each lookup has a fallback: None for an unknown
 * shape or texture type, Winter for an unknown season, and the NoImage picture when no sample
 * exists.
 */
#include "terraintool/ListEditorRules.h"

#include "platform/FileSystem.h"
#include "platform/PathCheck.h"
#include "terraintool/LandclassTables.h"

namespace terraintool {

ShapeChoice ShapeChoiceOf(std::string_view shapeType)
{
    if (shapeType == "POLY")
        return ShapeChoice::Polygon;
    if (shapeType == "LINE")
        return ShapeChoice::Polyline;
    return ShapeChoice::None;
}

TextureKind TextureKindOf(std::string_view textType)
{
    if (textType == "CUSTOM")
        return TextureKind::Custom;
    if (textType == "LANDCLASS")
        return TextureKind::Landclass;
    return TextureKind::None;
}

envlib::TerrainEntry StoredTerrainEntry(envlib::TerrainEntry form, ShapeChoice shape, TextureKind texture)
{
    form.ShapeType = shape == ShapeChoice::Polygon ? "POLY" : "LINE";
    form.TextType = texture == TextureKind::Custom ? "CUSTOM" : "LANDCLASS";
    form.Color.clear();
    form.Effect.clear();
    return form;
}

std::vector<std::string> TextureChoices(const std::string& appFolder, ShapeChoice shape, TextureKind texture,
                                        std::string_view featureClass)
{
    std::vector<std::string> choices;
    // A landclass texture on a polyline matches neither branch and offers nothing, while the
    // custom branch does not look at the shape at all.
    if (shape == ShapeChoice::Polygon && texture == TextureKind::Landclass) {
        for (std::string_view name : LandclassEntryNames())
            choices.emplace_back(name);
    } else if (texture == TextureKind::Custom) {
        envlib::TextureList sets;
        // When the list file does not load, no custom choices are offered and nothing is reported.
        if (sets.LoadList(envlib::TextureListPath(appFolder)) == envlib::kListLoaded) {
            for (const envlib::TextureSet& set : sets.Records()) {
                // Feature classes are compared exactly, so a set whose class differs only in case
                // is not offered.
                if (set.FeatureClass == featureClass)
                    choices.push_back(set.ReferenceName);
            }
        }
    }
    return choices;
}

const std::string& SeasonFile(const envlib::TextureSet& set, std::string_view season)
{
    if (season == "HARDWINTER")
        return set.HardWinter;
    if (season == "SPRING")
        return set.Spring;
    if (season == "SUMMER")
        return set.Summer;
    if (season == "FALL")
        return set.Fall;
    if (season == "NIGHT")
        return set.Night;
    return set.Winter;
}

std::string SamplePicturePath(const std::string& appFolder, std::string_view seasonFile)
{
    // The field holds a bitmap's name with its extension; the sample has the same name.
    const std::string_view stem = seasonFile.substr(0, seasonFile.size() >= 4 ? seasonFile.size() - 4 : 0);
    const std::string sample = "IMAGES\\" + std::string(stem) + ".JPG";
    // A typed name that leads out of the pictures' folder shows no picture of it.
    if (!stem.empty() && platform::IsContainedPath(sample)) {
        std::string path = appFolder + "\\" + sample;
        if (platform::fileExists(path))
            return path;
    }
    return appFolder + "\\IMAGES\\NoImage.JPG";
}

std::string FileNameWithoutFolder(std::string_view path)
{
    // Both separators count. "C:\tex\a.bmp" gives "a.bmp", and a name with no separator is
    // returned whole.
    const std::size_t slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsInitiallyActive(std::string_view active)
{
    return active == "Yes";
}

std::string InitiallyActiveText(bool checked)
{
    return checked ? "Yes" : "No";
}

} // namespace terraintool
