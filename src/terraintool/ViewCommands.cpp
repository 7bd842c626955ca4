/*
 * Runs the checks and loads that come before three of the view's dialogs. The caller passes each
 * dialog in as a callable, and these functions decide whether it runs. Each function reads the
 * CCDoc and uses Desktop for the wait cursor and warnings.
 */
#include "terraintool/ViewCommands.h"

#include "platform/Desktop.h"
#include "terraintool/Airports.h"
#include "terraintool/CCDoc.h"
#include "terraintool/Maintenance.h"
#include "terraintool/WaterTint.h"

#include <optional>

namespace terraintool {

void ChangeWaveEffects(CCDoc& doc, platform::Desktop& desktop, const std::function<void()>& runDialog)
{
    {
        // The busy object goes out of scope before runDialog, so the dialog runs without the wait
        // cursor.
        const auto busy = desktop.busy();
        LoadEntryGuids(doc.paths.terrainCfgFolder, doc.guids, desktop);
    }
    runDialog();
}

bool ChangeWaterColorTint(CCDoc& doc, platform::Desktop& desktop, const std::function<void()>& runDialog)
{
    // When the feature is off, the dialog is never called and the caller sees false.
    if (!doc.IsFeatureActive(desktop, kWaterclassFolder, kWaterclassPrefix)) {
        desktop.message(std::string(kWaterclassInactiveMessage), "Warning", platform::Icon::Exclamation);
        return false;
    }
    runDialog();
    return true;
}

bool ModifyRepositionedAirports(CCDoc& doc, platform::Desktop& desktop,
                                const std::function<void(const std::string& airportFolder)>& runDialog)
{
    // An empty optional means no airport folder was found in the scenery entries.
    const std::optional<std::string> folder = AirportFolder(doc.sceneryEntries);
    if (!folder) {
        desktop.message(std::string(kAirportDataMissingMessage), "Warning", platform::Icon::Error);
        return false;
    }
    runDialog(*folder);
    return true;
}

} // namespace terraintool
