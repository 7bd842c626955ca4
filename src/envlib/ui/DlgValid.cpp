/*
 * Shows the three validation steps as status pictures and runs the validation itself, acting as
 * the observer that receives each step's state and the final outcome. The first paint after arming
 * posts the run as a queued call, so the dialog is on screen before the checks start. When the run
 * finishes, the warnings button is enabled if there is text to read, and the hidden Done button
 * lets Enter close the dialog with 1; the visible OK closes it with 2.
 */
#include "envlib/ui/DlgValid.h"

#include "envlib/ui/ControlTag.h"
#include "envlib/ui/StatusPictures.h"
#include "envlib/ui/Text1252.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace envlib {
namespace {

StatusPicture pictureOf(StepState state)
{
    switch (state) {
    case StepState::Passed:
        return StatusPicture::Passed;
    case StepState::Failed:
        return StatusPicture::Failed;
    // Pending, and any value the switch does not list, falls through to the pending picture.
    case StepState::Pending:
        break;
    }
    return StatusPicture::Pending;
}

} // namespace

DlgValid::DlgValid(Ui& ui, Inputs inputs, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_inputs(std::move(inputs)), m_warnings(new QPushButton(this)),
      m_done(new QPushButton(QStringLiteral("OK"), this))
{
    tagControl(this, kResId);
    QFont big = font();
    big.setPointSize(14);
    setFont(big);

    // Index i of these arrays is also the index stepChanged uses, so this order must follow the
    // numbering of the validation steps.
    static constexpr std::array<int, 3> kIds = {Installation, SceneryLayers, Textures};
    static constexpr std::array<const char*, 3> kLabels = {"Validating Simulator  Installation",
                                                           "Validating Quenvale Scenery Layers",
                                                           "Validating Quenvale Textures"};
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < kIds.size(); ++i) {
        auto* status = new QPushButton(this);
        tagControl(status, kIds[i]);
        status->setFlat(true);
        status->setAutoDefault(false);
        // The pictures take no focus, so Tab skips them.
        status->setFocusPolicy(Qt::NoFocus);
        auto* label = new QLabel(QString::fromLatin1(kLabels[i]), this);
        // The picture says the state; the label says which step it belongs to.
        status->setAccessibleDescription(label->text());
        grid->addWidget(status, static_cast<int>(i), 0);
        grid->addWidget(label, static_cast<int>(i), 1);
        m_steps[i] = status;
    }

    tagControl(m_warnings, Warnings);
    m_warnings->setAutoDefault(false);
    m_warnings->setEnabled(false);
    // Tall enough for about three lines of button text.
    m_warnings->setMinimumHeight(m_warnings->fontMetrics().height() * 3);
    m_warnings->setAccessibleName(QStringLiteral("Warnings"));

    // Button 1 is never seen: it only stands for Enter once the checks are over.
    tagControl(m_done, Done);
    m_done->setVisible(false);
    m_done->setEnabled(false);
    m_done->setAutoDefault(false);

    auto* close = new QPushButton(QStringLiteral("OK"), this);
    tagControl(close, Close);
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_warnings);
    layout->addLayout(buttons);
    layout->addWidget(m_done);

    connect(m_warnings, &QPushButton::clicked, this, &DlgValid::onWarningsClicked);
    connect(close, &QPushButton::clicked, this, [this] { done(2); });
    connect(m_done, &QPushButton::clicked, this, [this] { done(1); });
}

DlgValid::~DlgValid() = default;

void DlgValid::initDialog()
{
    // Resets the dialog to the look of a run not yet started, so an armed dialog shown again
    // starts clean.
    for (QPushButton* step : m_steps)
        showPicture(step, StatusPicture::Pending);
    m_warnings->setEnabled(false);
    m_done->setEnabled(false);
    m_warningText.clear();
}

void DlgValid::paintEvent(QPaintEvent* event)
{
    ModalDialog::paintEvent(event);
    if (m_startPending) {
        // Cleared before posting, so repaints while the checks run post nothing more.
        m_startPending = false;
        QMetaObject::invokeMethod(this, &DlgValid::runValidation, Qt::QueuedConnection);
    }
}

void DlgValid::keyPressEvent(QKeyEvent* event)
{
    // Enter closes through the hidden default button once it is enabled; Qt itself ignores a
    // hidden default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_done->isEnabled())
            done(1);
        // Enter is swallowed while Done is disabled, so it cannot close the dialog before the
        // checks end.
        return;
    }
    ModalDialog::keyPressEvent(event);
}

void DlgValid::runValidation()
{
    // Passes the dialog as the observer, the receiver of stepChanged and finished.
    m_outcome =
        RunValidation(m_inputs.values, m_inputs.lists, m_inputs.library, m_inputs.terrain, m_ui, this);
    m_hasRun = true;
    // The program was told to end (a scripted desktop returns from that): nothing more to show.
    if (m_outcome.programEnded || m_ui.ending())
        done(2);
}

void DlgValid::onWarningsClicked()
{
    ShowValidationWarnings(m_ui, m_warningText);
}

void DlgValid::stepChanged(ValidationStep step, StepState state)
{
    // at() throws for a step value past the third picture instead of writing outside the array.
    showPicture(m_steps.at(static_cast<std::size_t>(step)), pictureOf(state));
}

void DlgValid::finished(const ValidationOutcome& outcome)
{
    m_warningText = outcome.warnings;
    // With no button text, the warnings button stays disabled and keeps its old text, though the
    // warning text is still stored.
    if (!outcome.warningButtonText.empty()) {
        m_warnings->setText(toQString(outcome.warningButtonText));
        m_warnings->setAccessibleName(m_warnings->text());
        m_warnings->setEnabled(true);
    }
    m_done->setEnabled(true);
}

} // namespace envlib
