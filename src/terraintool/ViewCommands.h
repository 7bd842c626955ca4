#pragma once

#include <functional>
#include <string>

namespace platform {
class Desktop;
}

namespace terraintool {

class CCDoc;

// The menu commands of the view that do more than open their dialog: what is checked or read
// before it opens. The view lends the dialog; these decide whether and when it runs.

// "Change Wave Effects": the Guid table is read afresh under the wait cursor (the entries may have
// changed since the last command), then the dialog runs, which finds its sections through it.
void ChangeWaveEffects(CCDoc& doc, platform::Desktop& desktop, const std::function<void()>& runDialog);

// "Change Water Color Tint (Waterclass)": refused with a warning while the waterclass feature is
// off, since the tints' files go into its folder. True when the dialog ran.
bool ChangeWaterColorTint(CCDoc& doc, platform::Desktop& desktop, const std::function<void()>& runDialog);

// "Modify Status Of Repositioned Airports": refused with a warning when the product's scenery
// entries name no airport folder; otherwise the dialog runs on that folder. True when it ran.
bool ModifyRepositionedAirports(CCDoc& doc, platform::Desktop& desktop,
                                const std::function<void(const std::string& airportFolder)>& runDialog);

} // namespace terraintool
