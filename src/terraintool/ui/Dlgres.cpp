/*
 * Builds a texture-choice dialog with three resolution options. It gives the base its title,
 * prompt, the three numbered buttons, a progress label and help text. It reads the recorded
 * resolution back from the product folder and applies a chosen one using both the product folder
 * and the simulator root.
 */
#include "terraintool/ui/Dlgres.h"

#include "terraintool/TextureResolution.h"

namespace terraintool {

Dlgres::Dlgres(envlib::Ui& ui, Inputs inputs, QWidget* parent)
    : TextureChoiceDialog(ui, std::move(inputs), kResId,
                          {QStringLiteral("Change Resolution Of Active Texture Sets"),
                           QStringLiteral("Available texture set resolutions:"),
                           {{Highest, QStringLiteral("Highest (7/15 cm)")},
                            {Medium, QStringLiteral("Medium (30 cm)")},
                            {Lowest, QStringLiteral("Lowest (60cm/1m)")}},
                           QStringLiteral("Progress"),
                           kTextureResolutionHelp,
                           kTextureResolutionHelpTitle},
                          parent)
{}

Dlgres::~Dlgres() = default;

int Dlgres::recordedChoice() const
{
    // Read from the product's folder alone; the simulator root plays no part in which button
    // starts checked.
    return ReadTextureResolution(m_inputs.appFolder);
}

void Dlgres::applyChoice(int index, const envlib::Progress& progress)
{
    // The index is whatever the base passes on; both folders come from the dialog's inputs as
    // given at construction.
    ChangeTextureResolution(m_inputs.appFolder, m_inputs.simRoot, index, m_ui, progress);
}

} // namespace terraintool
