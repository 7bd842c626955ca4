/*
 * Shows the progress of the environment checks: each of three flat buttons carries a status
 * picture, which the checks update through the observer callbacks. The warnings button and the
 * hidden OK button come on only when finished is called. The checks do not start in the
 * constructor or in initDialog: the first paint after arming queues runValidation, so the dialog
 * is on screen before RunValidation is called with this dialog as its observer. initDialog resets
 * every picture to pending and disables both buttons, so a reused dialog starts clean.
 */
#include "terraintool/ui/DlgValid.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/StatusPictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace terraintool {

using envlib::StatusPicture;
using envlib::StepState;

namespace {

// Pending, and any value the switch does not list, falls through to the pending picture.
StatusPicture pictureOf(StepState state)
{
    switch (state) {
    case StepState::Passed:
        return StatusPicture::Passed;
    case StepState::Failed:
        return StatusPicture::Failed;
    case StepState::Pending:
        break;
    }
    return StatusPicture::Pending;
}

} // namespace

DlgValid::DlgValid(envlib::Ui& ui, Inputs inputs, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_inputs(std::move(inputs)), m_warnings(new QPushButton(this)),
      m_done(envlib::hiddenDefaultButton(*this, QStringLiteral("OK"), Done, 1))
{
    envlib::tagControl(this, kResId);
    // The dialog has no caption; a screen reader still needs to say what it is.
    setAccessibleName(QStringLiteral("Environment Validation"));
    QFont big = font();
    big.setPointSize(14);
    setFont(big);

    // kIds and kLabels line up by index, and that index is also the slot in m_steps that
    // stepChanged reaches by casting the ValidationStep value. This order must follow that enum,
    // and a step value of 3 or more makes at throw std::out_of_range.
    static constexpr std::array<int, 3> kIds = {Installation, SceneryLayers, Textures};
    static constexpr std::array<const char*, 3> kLabels = {"Validating Simulator  Installation",
                                                           "Validating Quenvale Scenery Layers",
                                                           "Validating Quenvale Textures"};
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < kIds.size(); ++i) {
        QPushButton* status = envlib::taggedButton(this, QString(), kIds[i]);
        // The status buttons only carry pictures, so they are flat and out of the tab order.
        status->setFlat(true);
        status->setFocusPolicy(Qt::NoFocus);
        auto* label = new QLabel(QString::fromLatin1(kLabels[i]), this);
        // The picture says the state; the label says which step it belongs to.
        status->setAccessibleDescription(label->text());
        grid->addWidget(status, static_cast<int>(i), 0);
        grid->addWidget(label, static_cast<int>(i), 1);
        m_steps[i] = status;
    }

    envlib::tagControl(m_warnings, Warnings);
    m_warnings->setAutoDefault(false);
    // Stays disabled until finished supplies a caption.
    m_warnings->setEnabled(false);
    // Three lines of the 14-point font high.
    m_warnings->setMinimumHeight(m_warnings->fontMetrics().height() * 3);
    m_warnings->setAccessibleName(QStringLiteral("Warnings"));

    // Button 1 is never seen: it only stands for Enter once the checks are over.
    QPushButton* close = envlib::closingButton(*this, QStringLiteral("OK"), Close, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_warnings);
    layout->addLayout(envlib::buttonRow({close}, envlib::RowAlign::Centre));
    layout->addWidget(m_done);

    connect(m_warnings, &QPushButton::clicked, this, &DlgValid::onWarningsClicked);
}

DlgValid::~DlgValid() = default;

void DlgValid::initDialog()
{
    for (QPushButton* step : m_steps)
        envlib::showPicture(step, StatusPicture::Pending);
    m_warnings->setEnabled(false);
    m_done->setEnabled(false);
    m_warningText.clear();
}

void DlgValid::paintEvent(QPaintEvent* event)
{
    ModalDialog::paintEvent(event);
    // The flag is cleared before the call is queued, so later repaints (moving or uncovering the
    // window) never start a second run. The queued call lets this paint finish before
    // runValidation is entered.
    if (m_startPending) {
        m_startPending = false;
        QMetaObject::invokeMethod(this, &DlgValid::runValidation, Qt::QueuedConnection);
    }
}

void DlgValid::runValidation()
{
    m_outcome = envlib::RunValidation(m_inputs.values, m_inputs.lists, m_inputs.library, m_inputs.terrain,
                                      m_ui, this);
    // Set only once RunValidation has returned.
    m_hasRun = true;
    // The program was told to end (a scripted desktop returns from that): nothing more to show.
    if (m_outcome.programEnded || m_ui.ending())
        done(2);
}

void DlgValid::onWarningsClicked()
{
    envlib::ShowValidationWarnings(m_ui, m_warningText);
}

void DlgValid::stepChanged(envlib::ValidationStep step, StepState state)
{
    envlib::showPicture(m_steps.at(static_cast<std::size_t>(step)), pictureOf(state));
}

void DlgValid::finished(const envlib::ValidationOutcome& outcome)
{
    m_warningText = outcome.warnings;
    // An empty caption means there is nothing to read, and the warnings button stays disabled.
    if (!outcome.warningButtonText.empty()) {
        m_warnings->setText(envlib::toQString(outcome.warningButtonText));
        m_warnings->setAccessibleName(m_warnings->text());
        m_warnings->setEnabled(true);
    }
    // From now on Enter reaches the hidden Done button.
    m_done->setEnabled(true);
}

} // namespace terraintool
