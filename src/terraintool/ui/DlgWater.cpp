#include "terraintool/ui/DlgWater.h"

#include "terraintool/CCDoc.h"
#include "terraintool/WaterTint.h"

namespace terraintool {

DlgWater::DlgWater(envlib::Ui& ui, CCDoc& doc, QWidget* parent)
    : TextureChoiceDialog(ui, doc, kResId,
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
    return ReadWaterTint(m_doc.appFolder());
}

void DlgWater::applyChoice(int index, const envlib::Progress& progress)
{
    ChangeWaterTint(m_doc.appFolder(), m_doc.paths.root, index, m_ui, progress);
}

} // namespace terraintool
