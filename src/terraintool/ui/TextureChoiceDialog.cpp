/*
 * Builds the texture-set dialog the subclasses share: the constructor lays out the labelled radio
 * choices, the progress bar and the Modify, Help and Cancel buttons. initDialog checks the index
 * the subclass says is recorded. Modify passes the checked index and the bar to applyChoice and
 * closes with 1, while Cancel closes with 2.
 */
#include "terraintool/ui/TextureChoiceDialog.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ProgressBar.h"
#include "envlib/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace terraintool {

TextureChoiceDialog::TextureChoiceDialog(envlib::Ui& ui, Inputs inputs, int resId, const Texts& texts,
                                         QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_inputs(std::move(inputs)), m_choices(new QButtonGroup(this)),
      m_progress(new QProgressBar(this)), m_helpText(texts.helpText), m_helpTitle(texts.helpTitle)
{
    envlib::tagControl(this, resId);
    setWindowTitle(texts.title);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(texts.choicesLabel, this));
    // Each choice's index in texts.choices becomes its group id, which is the value recordedChoice
    // and applyChoice work with.
    envlib::addRadioButtons(*this, *m_choices, *layout, texts.choices);

    envlib::tagControl(m_progress, Progress);
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    m_progress->setAccessibleName(texts.progressName);
    layout->addWidget(m_progress);

    QPushButton* modify = envlib::taggedButton(this, QStringLiteral("Modify"), Modify);
    modify->setDefault(true);
    QPushButton* help = envlib::taggedButton(this, QStringLiteral("Help"), Help);
    QPushButton* cancel = envlib::closingButton(*this, QStringLiteral("Cancel"), Cancel, 2);
    layout->addLayout(envlib::buttonRow({modify, help, cancel}, envlib::RowAlign::Right));

    connect(modify, &QPushButton::clicked, this, &TextureChoiceDialog::onModifyClicked);
    connect(help, &QPushButton::clicked, this, &TextureChoiceDialog::onHelpClicked);
}

TextureChoiceDialog::~TextureChoiceDialog() = default;

void TextureChoiceDialog::initDialog()
{
    envlib::checkRadioIndex(*m_choices, recordedChoice());
}

void TextureChoiceDialog::onModifyClicked()
{
    // When no button is checked, the index passed is -1. The dialog closes only after applyChoice
    // returns.
    applyChoice(envlib::checkedRadioIndex(*m_choices), envlib::progressOf(m_progress));
    done(1);
}

void TextureChoiceDialog::onHelpClicked()
{
    // The help text and title are string_views taken from Texts, so the text they point to must
    // outlive the dialog.
    m_ui.message(std::string(m_helpText), std::string(m_helpTitle), platform::Icon::Exclamation);
}

} // namespace terraintool
