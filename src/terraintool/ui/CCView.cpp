/*
 * The main form: it builds the feature panel, progress bar, status line and a few never-shown
 * controls, and routes every command in kCommandTable through m_commands, which names each run for
 * the history and undo. Painting posts the start message, and the start-up steps then fill the
 * form through the StartupWindow callbacks. Each handler opens a modal dialog or calls a shared
 * operation with the paths and lists held by CCDoc. Handlers whose work can touch a feature's
 * files then refresh the feature panel's active state.
 */
#include "terraintool/ui/CCView.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ProgressBar.h"
#include "terraintool/CCDoc.h"
#include "terraintool/PerformanceWeights.h"
#include "terraintool/Startup.h"
#include "terraintool/ViewCommands.h"
#include "terraintool/ui/CAboutDlg.h"
#include "terraintool/ui/CMainFrame.h"
#include "terraintool/ui/DlgAP.h"
#include "terraintool/ui/DlgActive.h"
#include "terraintool/ui/DlgCfg.h"
#include "terraintool/ui/DlgFeat.h"
#include "terraintool/ui/DlgFlat.h"
#include "terraintool/ui/DlgFsx.h"
#include "terraintool/ui/DlgRoad.h"
#include "terraintool/ui/DlgText.h"
#include "terraintool/ui/DlgText2.h"
#include "terraintool/ui/DlgValid.h"
#include "terraintool/ui/DlgWText.h"
#include "terraintool/ui/DlgWater.h"
#include "terraintool/ui/DlgWave.h"
#include "terraintool/ui/DlgWidth.h"
#include "terraintool/ui/Dlgres.h"
#include "terraintool/ui/FeaturePanel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace terraintool {
namespace {

// Every command the view handles, menu item or key; the frame's other commands stay disabled.
struct CommandRoute
{
    // The frame's command id whose action is connected.
    int command = 0;
    // The view member the action runs inside m_commands.run.
    void (CCView::*handler)() = nullptr;
    bool recorded = true; // the command's changes go into the history under the menu's text
};
// Undo, history, opening another installation and About are not recorded: attachTo gives them an
// empty history name.
constexpr CommandRoute kCommandTable[] = {
    {CmdUndo, &CCView::onUndo, false},
    {CmdHistory, &CCView::onHistory, false},
    {CmdOpenInstallation, &CCView::onOpenInstallation, false},
    {CmdChangeSimLocation, &CCView::onChangeSimLocation},
    {CmdAbout, &CCView::onAbout, false},
    {CmdQuickEnableDisable, &CCView::onQuickEnableDisable},
    {CmdRestoreInitial, &CCView::onRestoreInitial},
    {CmdResetTerrainEntries, &CCView::onResetTerrainEntries},
    {CmdRemoveDuplicates, &CCView::onRemoveDuplicates},
    {CmdFlattening, &CCView::onFlattening},
    {CmdWidths, &CCView::onWidths},
    {CmdTextureMappings, &CCView::onTextureMappings},
    {CmdSimSettings, &CCView::onSimSettings},
    {CmdRoadSurfaces, &CCView::onRoadSurfaces},
    {CmdWaterTextures, &CCView::onWaterTextures},
    {CmdWaveEffects, &CCView::onWaveEffects},
    {CmdTextureResolution, &CCView::onTextureResolution},
    {CmdAirports, &CCView::onAirports},
    {CmdWaterTint, &CCView::onWaterTint},
    {CmdTextureSetEditor, &CCView::onTextureSetEditor},
    {CmdTerrainEntryEditor, &CCView::onTerrainEntryEditor},
    {CmdFeatureListEditor, &CCView::onFeatureListEditor},
};

} // namespace

// m_commands calls back into runStartupSteps when the start-up runs, under the step name
// "Validation".
CCView::CCView(envlib::Ui& ui, CCDoc& doc, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_doc(doc),
      m_commands(
          ui, *this, doc.appFolder(), [this] { runStartupSteps(); }, "Validation")
{
    envlib::tagControl(this, kResId);
    // The form is laid out for a small 8-point font; the welcome lines need its width.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    buildControls();
    connect(m_features, &FeaturePanel::activationClicked, this, [this] {
        // The history name is built at click time, so it names whichever feature is current then.
        m_commands.run([this] { onActivationClicked(); }, "Switch " + m_doc.current.record.FeatureName);
    });
}

CCView::~CCView() = default;

void CCView::buildControls()
{
    // The panel shares m_doc with the view, so the feature it shows is m_doc.current.
    m_features = new FeaturePanel(m_ui, m_doc, this);

    m_progress = new QProgressBar(this);
    envlib::tagControl(m_progress, Progress);
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    m_progress->setAccessibleName(QStringLiteral("Progress"));

    m_status = new QLabel(QStringLiteral("Status"), this);
    envlib::tagControl(m_status, Status);
    m_status->setAlignment(Qt::AlignCenter);

    // Controls of the form that are never shown; the start-up disables and enables the buttons.
    static constexpr std::array<std::pair<int, const char*>, 3> kHiddenButtons = {
        {{GoTo, "Go To "}, {First, "|<<"}, {Last, ">>|"}}};
    for (std::size_t i = 0; i < kHiddenButtons.size(); ++i)
        m_hiddenButtons[i] = envlib::taggedButton(this, QString::fromLatin1(kHiddenButtons[i].second),
                                                  kHiddenButtons[i].first);
    m_regionEdit = new QLineEdit(this);
    envlib::tagControl(m_regionEdit, RegionEdit);
    m_regionEdit->setAccessibleName(QStringLiteral("Region"));
    m_versionEdit = new QLineEdit(this);
    envlib::tagControl(m_versionEdit, VersionEdit);
    m_versionEdit->setAccessibleName(QStringLiteral("Version"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_features, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    for (QWidget* w : {static_cast<QWidget*>(m_hiddenButtons[0]), static_cast<QWidget*>(m_hiddenButtons[1]),
                       static_cast<QWidget*>(m_hiddenButtons[2]), static_cast<QWidget*>(m_regionEdit),
                       static_cast<QWidget*>(m_versionEdit)}) {
        // The controls stay in the layout but hidden and disabled. Enabling the buttons later does
        // not make them visible, and the region and version edits are only written by showProduct.
        w->setVisible(false);
        w->setEnabled(false);
        layout->addWidget(w);
    }
}

QSize CCView::sizeHint() const
{
    // The form's own size: 521 x 346 dialog units of an 8-point font.
    return {782, 562};
}

void CCView::attachTo(CMainFrame& frame)
{
    for (const CommandRoute& route : kCommandTable) {
        QAction* action = frame.command(route.command);
        // Only the commands in the table are enabled here, and the frame's others stay disabled.
        action->setEnabled(true);
        // Mnemonic markers are stripped before the text becomes a Windows-1252 history name, so
        // "&Flattening" is recorded as "Flattening".
        const std::string name =
            route.recorded ? envlib::toCp1252(action->text().remove(QLatin1Char('&'))) : "";
        // The handler and name are captured by value because the route is a loop variable.
        connect(action, &QAction::triggered, this, [this, handler = route.handler, name] {
            m_commands.run([this, handler] { (this->*handler)(); }, name);
        });
    }
    // m_frame must be set before enableDeveloperCommands, which re-disables the two developer
    // actions just enabled by the loop unless m_doc.developer is set.
    m_frame = &frame;
    m_commands.setUndoAction(frame.command(CmdUndo));
    enableDeveloperCommands();
}

void CCView::enableDeveloperCommands()
{
    // Their keys do nothing for other users, as if they were not bound.
    if (m_frame == nullptr)
        return;
    for (int command : {CmdTerrainEntryEditor, CmdFeatureListEditor})
        m_frame->command(command)->setEnabled(m_doc.developer);
}

void CCView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // This is called on every paint; m_commands decides whether a start message still needs
    // posting.
    m_commands.postStartMessageOnce();
}

int CCView::WaitWithMessages(int ms)
{
    // Returns 1 when the pause completed, else 0, as an integer result.
    return m_ui.pause(ms) ? 1 : 0;
}

bool CCView::IsSimulatorRunning()
{
    return m_ui.simulatorRunning();
}

void CCView::setHiddenControlsEnabled(bool enabled)
{
    for (QPushButton* button : m_hiddenButtons)
        button->setEnabled(enabled);
    // The feature lists are enabled and disabled together with the buttons during start-up.
    m_features->setListsEnabled(enabled);
}

void CCView::RunStartupSequence()
{
    m_commands.runStartup();
}

void CCView::runStartupSteps()
{
    StartupWindow parts;
    // These callbacks let RunStartupSteps drive the form without knowing its widgets.
    parts.setHiddenControlsEnabled = [this](bool enabled) { setHiddenControlsEnabled(enabled); };
    parts.runValidation = [this]() -> std::optional<envlib::ValidationOutcome> {
        // The validation dialog is built anew from the document's current state on each run.
        DlgValid validation(m_ui,
                            DlgValid::Inputs{envlib::ValidationInputs::from(m_doc.info),
                                             m_doc.validationLists(), m_doc.library, m_doc.terrain},
                            this);
        // Its checks start on every run of the sequence.
        validation.armStart();
        m_ui.runModal(validation);
        // When the program is ending, nullopt tells the sequence to stop instead of using the
        // outcome.
        if (m_ui.ending())
            return std::nullopt;
        return validation.outcome();
    };
    parts.showDeveloperCommands = [this] { enableDeveloperCommands(); };
    parts.showProduct = [this](const StartupScreen& screen) {
        m_features->FillFeatureTree();
        m_features->showPicture(screen.splashPicture);
        m_features->showDescriptionLines(screen.descriptionLines);
        m_status->setText(envlib::toQString(screen.status));
        m_regionEdit->setText(envlib::toQString(screen.region));
        m_versionEdit->setText(envlib::toQString(screen.version));
        // The title goes on the top-level window, not on the view.
        window()->setWindowTitle(envlib::toQString(screen.title));
    };
    parts.showProductState = [this](bool active) {
        DlgActive status(active, this);
        m_ui.runModal(status);
    };
    // m_startupRuns counts only runs that RunStartupSteps reports as successful.
    if (RunStartupSteps(m_doc, m_ui, parts))
        ++m_startupRuns;
}

void CCView::onChangeSimLocation()
{
    m_commands.changeSimulatorLocation(envlib::Tool::QvSetup, m_doc.info, m_doc.paths);
}

void CCView::onAbout()
{
    CAboutDlg about(m_doc.info.Product, m_doc.info.Version, this);
    m_ui.runModal(about);
}

void CCView::onFlattening()
{
    DlgFlat dialog(m_ui, {m_doc.appFolder(), m_doc.paths.terrainCfgFolder}, this);
    m_ui.runModal(dialog);
}

void CCView::onWidths()
{
    DlgWidth dialog(m_ui, {m_doc.appFolder(), m_doc.paths.terrainCfgFolder}, this);
    m_ui.runModal(dialog);
}

void CCView::onTextureMappings()
{
    DlgText2 dialog(m_ui, {m_doc.appFolder(), m_doc.paths.terrainCfgFolder}, this);
    m_ui.runModal(dialog);
}

void CCView::onActivationClicked()
{
    // The switch works on its own copy of the feature.
    CurrentFeature feature = m_doc.current;
    // Only on Done does the changed copy replace m_doc.current. Any other result leaves the
    // document's feature as it was before the click.
    if (ToggleFeature(m_doc.activationContext(m_ui), feature, progressBar()) == ToggleResult::Done) {
        m_doc.current = std::move(feature);
        m_features->showActiveState();
    }
}

void CCView::onQuickEnableDisable()
{
    QuickEnableDisable(m_doc.activationContext(m_ui));
    // Several features may have been switched, so the panel re-reads their state.
    m_features->refreshActiveState();
}

void CCView::onRestoreInitial()
{
    // Restoring uses the Guid table and shows its progress on the form's bar.
    RestoreInitialSettings(m_doc.maintenanceContext(m_ui), m_doc.guids, progressBar());
    m_features->refreshActiveState();
}

void CCView::onResetTerrainEntries()
{
    ResetTerrainEntries(m_doc.maintenanceContext(m_ui), m_doc.textureNames, m_doc.terrain);
}

void CCView::onRemoveDuplicates()
{
    RemoveDuplicateFiles(m_doc.paths.root, m_doc.folders, m_ui);
}

void CCView::onSimSettings()
{
    // The shares are taken afresh each time: features may have been switched since the last run.
    const FeatureShares shares =
        ComputeFeatureShares(m_doc.featureList.Records(), [this](const envlib::FeatureRecord& feature) {
            // Each record counts as active according to its folder and prefix, checked now rather
            // than from a saved state.
            return m_doc.IsFeatureActive(m_ui, feature.Folder, feature.Prefix);
        });
    DlgFsx dialog(m_ui, {m_doc.appFolder(), m_doc.paths.fsxCfgPath, shares}, this);
    m_ui.runModal(dialog);
}

void CCView::onRoadSurfaces()
{
    DlgRoad dialog(m_ui, {m_doc.appFolder(), m_doc.paths.root, m_doc.paths.terrainCfgFolder, m_doc.terrain},
                   this);
    m_ui.runModal(dialog);
}

void CCView::onWaterTextures()
{
    DlgWText dialog(m_ui, {m_doc.appFolder(), m_doc.paths.terrainCfgFolder, m_doc.terrainList}, this);
    m_ui.runModal(dialog);
}

void CCView::onWaveEffects()
{
    // Its OK cleans up the empty keys along with its own writes.
    ChangeWaveEffects(m_doc, m_ui, [this] {
        DlgWave dialog(m_ui, {m_doc.paths.terrainCfgFolder, m_doc.guids}, this);
        m_ui.runModal(dialog);
    });
}

void CCView::onTextureResolution()
{
    Dlgres dialog(m_ui, {m_doc.appFolder(), m_doc.paths.root}, this);
    m_ui.runModal(dialog);
}

void CCView::onAirports()
{
    // The operation reports whether the dialog ran, and it passes in the folder the dialog edits.
    const bool ran = ModifyRepositionedAirports(m_doc, m_ui, [this](const std::string& folder) {
        DlgAP dialog(m_ui, {m_doc.paths.root, folder, m_doc.info.Region}, this);
        m_ui.runModal(dialog);
    });
    // Its files may be the selected feature's.
    if (ran)
        m_features->refreshActiveState();
}

void CCView::onWaterTint()
{
    const bool ran = ChangeWaterColorTint(m_doc, m_ui, [this] {
        DlgWater dialog(m_ui, {m_doc.appFolder(), m_doc.paths.root}, this);
        m_ui.runModal(dialog);
    });
    // The tints' files go into the waterclass feature's folder.
    if (ran)
        m_features->refreshActiveState();
}

void CCView::onTextureSetEditor()
{
    DlgText dialog(m_ui, m_doc.appFolder(), this);
    m_ui.runModal(dialog);
}

void CCView::onTerrainEntryEditor()
{
    // The entry and feature editors are for the product's developers only.
    if (!m_doc.developer)
        return;
    DlgCfg dialog(m_ui, m_doc.appFolder(), this);
    m_ui.runModal(dialog);
}

void CCView::onFeatureListEditor()
{
    if (!m_doc.developer)
        return;
    DlgFeat dialog(m_ui, m_doc.appFolder(), this);
    m_ui.runModal(dialog);
}

void CCView::onUndo()
{
    // After undoing, the panel re-reads the feature states, because restored files may switch
    // them.
    m_commands.undo([this] { m_features->refreshActiveState(); });
}

void CCView::onHistory()
{
    m_commands.showHistory([this] { m_features->refreshActiveState(); });
}

void CCView::onOpenInstallation()
{
    // If another installation is opened, the callback closes this window.
    m_commands.openAnotherInstallation(envlib::Tool::QvSetup, QStringLiteral("QvSetup"),
                                       envlib::toQString(kApplicationTitle), [this] { window()->close(); });
}

envlib::Progress CCView::progressBar()
{
    // The returned Progress drives m_progress, so operations can move the form's bar without
    // holding the widget.
    return envlib::progressOf(m_progress);
}

} // namespace terraintool
