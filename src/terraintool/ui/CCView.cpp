#include "terraintool/ui/CCView.h"

#include "envlib/SceneryLibrary.h"
#include "envlib/TerrainTable.h"
#include "envlib/Validation.h"
#include "envlib/ui/CPictureCtrl.h"
#include "envlib/ui/ControlTag.h"
#include "envlib/ui/DlgPath.h"
#include "envlib/ui/DlgValid.h"
#include "envlib/ui/StatusPictures.h"
#include "envlib/ui/Text1252.h"
#include "terraintool/Startup.h"
#include "terraintool/ui/CAboutDlg.h"
#include "terraintool/ui/CMainFrame.h"
#include "terraintool/ui/DlgActive.h"
#include "terraintool/ui/FeatureTreeController.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace terraintool {
namespace {

QLabel* label(const QString& text, QWidget* parent, int id = 0)
{
    auto* l = new QLabel(text, parent);
    if (id != 0)
        envlib::tagControl(l, id);
    return l;
}

} // namespace

CCView::CCView(envlib::Ui& ui, std::string appFolder, envlib::SceneryLibrary& library,
               envlib::TerrainTable& terrain, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_appFolder(std::move(appFolder)), m_library(library), m_terrain(terrain)
{
    envlib::tagControl(this, kResId);
    // The form is laid out for a small 8-point font; the welcome lines need its width.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    buildControls();
    m_features = new FeatureTreeController(m_ui, *this, m_library, m_terrain);

    // What the view shows before the start-up has run.
    m_impact->setRange(0, kImpactMax);
    m_impact->setValue(0);
    envlib::showPicture(m_activation, envlib::StatusPicture::SelectFeature);
    m_firstSelection = false;
}

CCView::~CCView() = default;

void CCView::buildControls()
{
    m_featureName = label(QStringLiteral("None Selected"), this, FeatureName);
    m_featureName->setAccessibleDescription(QStringLiteral("Feature"));

    m_picture = new envlib::CPictureCtrl(this);
    envlib::tagControl(m_picture, Picture);
    m_picture->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_picture->setMinimumSize(360, 240);

    auto* treeLabel = label(QStringLiteral("Feature Tree (click '+' to expand categories):"), this);
    m_tree = new QTreeWidget(this);
    envlib::tagControl(m_tree, Tree);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_tree->setMouseTracking(true);
    m_tree->setAccessibleName(QStringLiteral("Feature Tree"));
    treeLabel->setBuddy(m_tree);

    m_activation = new QPushButton(QStringLiteral("Button1"), this);
    envlib::tagControl(m_activation, Activation);
    m_activation->setMinimumSize(270, 52);

    auto* impactLabel =
        label(QStringLiteral("Feature Performance Impact\n(relative to other Quenvale features)"), this,
              ImpactLabel);
    impactLabel->setAlignment(Qt::AlignCenter);
    m_impact = new QProgressBar(this);
    envlib::tagControl(m_impact, Impact);
    m_impact->setTextVisible(false);
    m_impact->setAccessibleName(QStringLiteral("Feature Performance Impact"));
    auto* low = label(QStringLiteral("Low"), this, ImpactLow);
    auto* high = label(QStringLiteral("High"), this, ImpactHigh);
    high->setAlignment(Qt::AlignRight);

    // The description lines sit on a white panel with a thin grey border, drawn in black.
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    white.setColor(QPalette::Light, Qt::gray);
    white.setColor(QPalette::Dark, Qt::gray);
    panel->setPalette(white);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setSpacing(0);
    static constexpr std::array<int, 4> kDescIds = {Desc1, Desc2, Desc3, Desc4};
    for (std::size_t i = 0; i < kDescIds.size(); ++i) {
        m_descriptions[i] = label(QString(), panel, kDescIds[i]);
        // One line each: a line break at the end of a text is not shown.
        m_descriptions[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_descriptions[i]->setFixedHeight(m_descriptions[i]->fontMetrics().height());
        m_descriptions[i]->setAccessibleName(QStringLiteral("Description line %1").arg(i + 1));
        panelLayout->addWidget(m_descriptions[i]);
    }

    m_progress = new QProgressBar(this);
    envlib::tagControl(m_progress, Progress);
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    m_progress->setAccessibleName(QStringLiteral("Progress"));

    m_status = label(QStringLiteral("Status"), this, Status);
    m_status->setAlignment(Qt::AlignCenter);

    // Controls of the form that are never shown; the start-up disables and enables them.
    m_categoryFilter = new QComboBox(this);
    envlib::tagControl(m_categoryFilter, CategoryFilter);
    QStringList categories = {QStringLiteral("Road Surfaces"),
                              QStringLiteral("Railroad Tracks"),
                              QStringLiteral("Water Bodies"),
                              QStringLiteral("Water Body Coastlines"),
                              QStringLiteral("Streams And Small Rivers"),
                              QStringLiteral("Night Lighting"),
                              QStringLiteral("Landclass"),
                              QStringLiteral("Other Terrain Features"),
                              QStringLiteral("* All Features *")};
    categories.sort(Qt::CaseInsensitive);
    m_categoryFilter->addItems(categories);
    m_categoryFilter->setAccessibleName(QStringLiteral("Category"));
    m_featureCombo = new QComboBox(this);
    envlib::tagControl(m_featureCombo, FeatureCombo);
    m_featureCombo->setAccessibleName(QStringLiteral("Features"));
    static constexpr std::array<std::pair<int, const char*>, 3> kHiddenButtons = {
        {{GoTo, "Go To "}, {First, "|<<"}, {Last, ">>|"}}};
    for (std::size_t i = 0; i < kHiddenButtons.size(); ++i) {
        m_hiddenButtons[i] = new QPushButton(QString::fromLatin1(kHiddenButtons[i].second), this);
        envlib::tagControl(m_hiddenButtons[i], kHiddenButtons[i].first);
    }
    m_regionEdit = new QLineEdit(this);
    envlib::tagControl(m_regionEdit, RegionEdit);
    m_regionEdit->setAccessibleName(QStringLiteral("Region"));
    m_versionEdit = new QLineEdit(this);
    envlib::tagControl(m_versionEdit, VersionEdit);
    m_versionEdit->setAccessibleName(QStringLiteral("Version"));
    m_performanceEdit = new QLineEdit(this);
    envlib::tagControl(m_performanceEdit, PerformanceEdit);
    m_performanceEdit->setAccessibleName(QStringLiteral("Performance"));
    const std::array<QWidget*, 8> hidden = {m_categoryFilter,   m_featureCombo,     m_hiddenButtons[0],
                                            m_hiddenButtons[1], m_hiddenButtons[2], m_regionEdit,
                                            m_versionEdit,      m_performanceEdit};
    for (QWidget* w : hidden) {
        w->setVisible(false);
        w->setEnabled(false);
    }

    // Left: the tree. Right: the feature, its picture, its switch and its weight.
    auto* left = new QVBoxLayout;
    left->addWidget(treeLabel);
    left->addWidget(m_tree, 1);

    auto* featureRow = new QHBoxLayout;
    featureRow->addWidget(label(QStringLiteral("Feature:"), this));
    featureRow->addWidget(m_featureName, 1);

    auto* impactBox = new QGridLayout;
    impactBox->addWidget(impactLabel, 0, 0, 1, 2);
    impactBox->addWidget(m_impact, 1, 0, 1, 2);
    impactBox->addWidget(low, 2, 0);
    impactBox->addWidget(high, 2, 1);

    auto* controlRow = new QHBoxLayout;
    controlRow->addWidget(m_activation);
    controlRow->addLayout(impactBox, 1);

    auto* right = new QVBoxLayout;
    right->addLayout(featureRow);
    right->addWidget(m_picture, 1);
    right->addLayout(controlRow);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 2);
    top->addLayout(right, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(panel);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    for (QWidget* w : hidden)
        layout->addWidget(w);
}

QSize CCView::sizeHint() const
{
    // The form's own size: 521 x 346 dialog units of an 8-point font.
    return {782, 562};
}

void CCView::attachTo(CMainFrame& frame)
{
    m_frame = &frame;
    const auto take = [&frame](int id, auto handler, QObject* receiver) {
        QAction* action = frame.command(id);
        action->setEnabled(true);
        connect(action, &QAction::triggered, receiver, handler);
    };
    take(
        CmdChangeSimLocation, [this] { ChangeSimulatorLocation(); }, this);
    take(
        CmdAbout, [this] { showAbout(); }, this);
    m_features->attachTo(frame);
}

void CCView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_startPending) {
        m_startPending = false;
        postStartMessage();
    }
}

void CCView::postStartMessage()
{
    QMetaObject::invokeMethod(this, &CCView::RunStartupSequence, Qt::QueuedConnection);
}

int CCView::WaitWithMessages(int ms)
{
    return m_ui.pause(ms) ? 1 : 0;
}

bool CCView::IsSimulatorRunning()
{
    return m_ui.simulatorRunning();
}

void CCView::setHiddenControlsEnabled(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(m_hiddenButtons[1]), static_cast<QWidget*>(m_hiddenButtons[2]),
                       static_cast<QWidget*>(m_hiddenButtons[0]), static_cast<QWidget*>(m_categoryFilter),
                       static_cast<QWidget*>(m_featureCombo)})
        w->setEnabled(enabled);
}

void CCView::RunStartupSequence()
{
    // The pauses below serve events, and with them a start message posted meanwhile (a location
    // changed while the validation runs): that run follows this one instead of nesting in it.
    if (m_starting) {
        m_startAgain = true;
        return;
    }
    m_starting = true;
    runStartupSteps();
    m_starting = false;
    if (m_startAgain && !m_ui.ending()) {
        m_startAgain = false;
        postStartMessage();
    }
}

void CCView::runStartupSteps()
{
    // 1. Without the product's data there is nothing to configure.
    if (!HasProductData(m_appFolder)) {
        m_ui.message(std::string(kProductDataMissing), std::string(), platform::Icon::Error);
        m_ui.exitProgram(0);
        return;
    }
    // 2. The descriptor, strictly: a missing key ends the program.
    if (envlib::ReadProductInfo(m_appFolder, m_info, m_ui) != 0 || m_ui.ending())
        return;
    envlib::InitSimPaths(m_paths, m_info);

    // 3., 4. The window is drawn before the validation dialog covers it.
    setHiddenControlsEnabled(false);
    WaitWithMessages(100);

    // 5. The validation locates the simulator's files, registers what is missing and loads the lists.
    envlib::DlgValid validation(
        m_ui,
        envlib::DlgValid::Inputs{
            envlib::ValidationInputs::from(m_info),
            envlib::ValidationLists{m_sceneryEntries, m_terrainList, m_featureList, m_textureList}, m_library,
            m_terrain},
        this);
    validation.armStart();
    m_ui.runModal(validation);
    if (m_ui.ending())
        return;

    // 6.
    const envlib::ValidationOutcome& outcome = validation.outcome();
    if (outcome.valid) {
        m_paths.fsxCfgPath = outcome.paths.fsxCfgPath;
        m_paths.sceneryCfgPath = outcome.paths.sceneryCfgPath;
        setHiddenControlsEnabled(true);
    }
    m_developer = outcome.developer;

    // 7. - 11.
    fillFeatureTree();
    m_picture->LoadPictureFile(m_appFolder + "\\IMAGES\\SPLASH.JPG");
    showWelcomeText();
    m_status->setText(envlib::toQString(m_info.Product));
    showFieldValues();
    window()->setWindowTitle(envlib::toQString(MainWindowTitle(m_info.Product, m_info.Version)));

    // 12. Whether the product as a whole is switched on, when its water area is registered.
    if (const std::optional<bool> active = WaterAreaState(m_library, m_paths.sceneryCfgPath, m_info.Region)) {
        DlgActive status(*active, this);
        m_ui.runModal(status);
    }
    ++m_startupRuns;
}

void CCView::fillFeatureTree()
{
    // Nothing is selected after a fill.
    m_features->FillFeatureTree();
}

void CCView::showWelcomeText()
{
    const std::array<std::string, 4>& lines = WelcomeLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        m_descriptions[i]->setText(envlib::toQString(lines[i]));
}

void CCView::showFieldValues()
{
    m_regionEdit->setText(envlib::toQString(m_info.Region));
    m_versionEdit->setText(envlib::toQString(m_info.Version));
}

void CCView::ChangeSimulatorLocation()
{
    const bool applied = envlib::ChangeSimulatorLocation(envlib::Tool::QvSetup, m_info, m_paths,
                                                         [this](envlib::SimulatorLocation& location) {
                                                             envlib::DlgPath dialog(m_ui, location, this);
                                                             return m_ui.runModal(dialog);
                                                         });
    if (applied)
        postStartMessage();
}

void CCView::showAbout()
{
    CAboutDlg about(m_info.Product, m_info.Version, this);
    m_ui.runModal(about);
}

} // namespace terraintool
