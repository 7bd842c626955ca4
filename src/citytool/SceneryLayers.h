#pragma once

#include "citytool/CKRDoc.h"

#include <array>
#include <string>
#include <string_view>

namespace platform {
class Desktop;
}

namespace citytool {

// "<simulator>\Scenery\Tamberlin<region>\Scenery"
std::string RegionSceneryFolder(std::string_view simulatorRoot, std::string_view region);
// "<simulator>\Scenery\World\Scenery"
std::string WorldSceneryFolder(std::string_view simulatorRoot);

// Switches "<folder>\<name><suffix>" between .XXX (inactive) and .BGL (active): a missing source
// does nothing, an existing target makes the source go (the target's state stands), otherwise the
// source is renamed. Returns false when the source is there and could not be renamed or deleted.
bool SetSceneryFileActive(std::string_view folder, std::string_view name, std::string_view suffix,
                          bool active);

// The files of the base layer that ApplyBaseLayer switches, as (folder, name) pairs without the
// extension: the five base files, for an airport (Airport "Y") its world file and its _AP, _EX and
// _BG files, and one file per photo tile found. Names that could leave their folder are left out.
struct SceneryFile
{
    std::string folder;
    std::string name;
};
std::vector<SceneryFile> BaseLayerFiles(const CKRDoc& doc);

// The "Base" box: switches the base layer of the current product to `active` and records it as
// Base in [Status] of the product file. A failed write of the product file is reported. A file
// that could not be switched is reported once; the status is then left as it was and the box
// (doc.options) goes back to it, so that pressing it again finishes the switch.
// Returns 0, or -1 when a file could not be switched or the status could not be written.
int ApplyBaseLayer(CKRDoc& doc, bool active, platform::Desktop& desktop);

// A library object box (Large, Med or Small): switches its file and records its status key.
// A file that could not be switched is reported, keeps its status and unsets the box's new state.
// Returns 0, or -1 when the file could not be switched or the status could not be written.
int ApplyLibraryLayer(CKRDoc& doc, Layer layer, bool active, platform::Desktop& desktop);

// The suffix and the status key of a layer's box ("LibLarge" / "Large" ...; "" / "Base").
std::string_view LayerSuffix(Layer layer);
std::string_view LayerStatusKey(Layer layer);

// Which apron files exist for the current product, as the radio group shows them: each button is
// enabled when its file exists in either form; Vector is chosen when "_AP" is active, else Photo
// when "_PHOTO_AP" is, else neither.
struct AirportVersionState
{
    bool vectorEnabled = false;
    bool photoEnabled = false;
    AirportVersion chosen = AirportVersion::None;
};
AirportVersionState ReadAirportVersion(const CKRDoc& doc);

// The radio buttons: deactivates the other version's active file (replacing its inactive copy),
// then activates the chosen one's inactive file (replacing its active copy). Shows nothing unless a
// file could not be renamed: that is reported once, and doc.options then holds the version the
// files give. Returns 0, or -1 after such a report.
int ApplyAirportVersion(CKRDoc& doc, AirportVersion version, platform::Desktop& desktop);

// A scenery file that could not be renamed: "Error renaming file <path>".
void ReportRenameFailure(const std::string& path, platform::Desktop& desktop);

} // namespace citytool
