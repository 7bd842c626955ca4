#include "terraintool/ui/Dlgres.h"

#include "terraintool/CCDoc.h"
#include "terraintool/TextureResolution.h"

namespace terraintool {

Dlgres::Dlgres(envlib::Ui& ui, CCDoc& doc, QWidget* parent)
    : TextureChoiceDialog(ui, doc, kResId,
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
    return ReadTextureResolution(m_doc.appFolder());
}

void Dlgres::applyChoice(int index, const envlib::Progress& progress)
{
    ChangeTextureResolution(m_doc.appFolder(), m_doc.paths.root, index, m_ui, progress);
}

} // namespace terraintool
