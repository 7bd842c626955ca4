/*
 * Supplies the water tint choice to TextureChoiceDialog: the base is given the caption, the four
 * tints with their control ids, and the help text. This class only answers which tint is recorded,
 * read from the app folder, and applies a new one with ChangeWaterTint, using the sim root and
 * reporting through progress.
 */
#include "terraintool/ui/DlgWater.h"

#include "terraintool/WaterTint.h"

namespace terraintool {

DlgWater::DlgWater(envlib::Ui& ui, Inputs inputs, QWidget* parent)
    : TextureChoiceDialog(ui, std::move(inputs), kResId,
                          {QStringLiteral("Change Water Coloring"),
                           QStringLiteral("Available texture sets:"),
                           {{ClearTint, QStringLiteral("Clear Water Coloring (blue tint)")},
                            {AlgaeTint, QStringLiteral("Algae/Plankton Tint")},
                            {MuddyTint, QStringLiteral("Muddy Water Tint")},
                            {MuddyAlgaeTint, QStringLiteral(" Muddy and Algae/Plankton Tint")}},
                           QStringLiteral("Progress"),
                           kWaterTintHelp,
                           kWaterTintHelpTitle},
                          parent)
{}

DlgWater::~DlgWater() = default;

int DlgWater::recordedChoice() const
{
    return ReadWaterTint(m_inputs.appFolder);
}

void DlgWater::applyChoice(int index, const envlib::Progress& progress)
{
    ChangeWaterTint(m_inputs.appFolder, m_inputs.simRoot, index, m_ui, progress);
}

} // namespace terraintool
