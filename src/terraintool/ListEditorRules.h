#pragma once

#include "envlib/ProductLists.h"

#include <string>
#include <string_view>
#include <vector>

namespace terraintool {

// The rules of the three record editors of the product lists that go beyond moving through
// records: how a form's choices become the stored record, what the "Texture" list offers, which
// sample picture a texture set shows.

// Terrain entries. The two radio groups show the stored texts; a text that is neither of a
// group's two shows no choice.
enum class ShapeChoice
{
    None,
    Polygon,  // "POLY"
    Polyline, // "LINE"
};
enum class TextureKind
{
    None,
    Custom,    // "CUSTOM"
    Landclass, // "LANDCLASS"
};
ShapeChoice ShapeChoiceOf(std::string_view shapeType);
TextureKind TextureKindOf(std::string_view textType);

// The entry as "Set Changes" stores the form: anything but Polygon is stored as a polyline and
// anything but Custom as a landclass texture; colour and effect are not edited here and are
// stored empty.
envlib::TerrainEntry StoredTerrainEntry(envlib::TerrainEntry form, ShapeChoice shape, TextureKind texture);

// What the "Texture" list offers for the form's choices: the default landclass names for a
// landclass polygon, the sets of the feature class from the texture list file (read anew, so a
// set saved meanwhile is offered) for a custom texture, nothing otherwise.
std::vector<std::string> TextureChoices(const std::string& appFolder, ShapeChoice shape, TextureKind texture,
                                        std::string_view featureClass);

// Texture sets. The season whose sample picture is shown, by the name the editor keeps.
inline constexpr std::string_view kSeasonNames[] = {"WINTER", "HARDWINTER", "SPRING",
                                                    "SUMMER", "FALL",       "NIGHT"};
inline constexpr std::string_view kInitialSeason = "SUMMER";
// The set's file name for the season (Winter when the name is none of the six).
const std::string& SeasonFile(const envlib::TextureSet& set, std::string_view season);

// The sample picture of a season's file: "IMAGES\<file without its extension>.JPG" in the
// program's folder, or "IMAGES\NoImage.JPG" when there is no such picture.
std::string SamplePicturePath(const std::string& appFolder, std::string_view seasonFile);

// The name a file chooser's answer leaves in a season field: the file's name without its folder.
std::string FileNameWithoutFolder(std::string_view path);

// Features: "Initially Active" is checked only by an exact "Yes" and stores "Yes" or "No".
bool IsInitiallyActive(std::string_view active);
std::string InitiallyActiveText(bool checked);

} // namespace terraintool
