/*
 * Drives the main view's feature controls from outside the view and routes the frame's maintenance
 * commands. It finds the view's controls by number during construction, so the view must have
 * built them all first. It keeps the current feature's record, folder and active state in
 * m_current. A tree click moves the view's feature list to the clicked name, and
 * ShowCurrentFeature reads that record and shows its lines, picture and active state. The
 * activation button then toggles the feature through m_current. Commands build their contexts
 * afresh on each call from the view's paths, lists and product info.
 */
#include "terraintool/ui/FeatureTreeController.h"

#include "envlib/ui/CPictureCtrl.h"
#include "envlib/ui/StatusPictures.h"
#include "envlib/ui/Text1252.h"
#include "envlib/ui/Ui.h"
#include "platform/FileSystem.h"
#include "terraintool/ui/CCView.h"
#include "terraintool/ui/CMainFrame.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <stdexcept>

namespace terraintool {
namespace {

// The view's control with this number; the view builds them all before it makes this object.
template <class T> T* control(QWidget& view, int id)
{
    // Looked up by the object name "id" followed by the number, searching every descendant of the
    // view.
    T* widget = view.findChild<T*>(QStringLiteral("id%1").arg(id));
    // A missing control is a programming error, so this throws instead of returning null for each
    // caller to check.
    if (!widget)
        throw std::logic_error("the main view has no control " + std::to_string(id));
    return widget;
}

// Pictures are named relative to the program's folder, like the splash picture.
std::string picturePath(const std::string& appFolder, std::string_view name)
{
    // A leading backslash or slash, or a colon as the second character, counts as absolute. For
    // example, "pics\x.bmp" becomes the app folder, a backslash, then "pics\x.bmp", while
    // "D:\x.bmp" is kept as given.
    const bool absolute =
        !name.empty() && (name.front() == '\\' || name.front() == '/' || (name.size() > 1 && name[1] == ':'));
    // The parts are always joined with a backslash.
    return absolute ? std::string(name) : appFolder + "\\" + std::string(name);
}

} // namespace

FeatureTreeController::FeatureTreeController(envlib::Ui& ui, CCView& view, envlib::SceneryLibrary& library,
                                             envlib::TerrainTable& terrain)
    : QObject(&view), m_ui(ui), m_view(view), m_library(library), m_terrain(terrain),
      m_tree(control<QTreeWidget>(view, CCView::Tree)),
      m_featureName(control<QLabel>(view, CCView::FeatureName)),
      m_picture(control<envlib::CPictureCtrl>(view, CCView::Picture)),
      m_activation(control<QPushButton>(view, CCView::Activation)),
      m_impact(control<QProgressBar>(view, CCView::Impact)),
      m_progress(control<QProgressBar>(view, CCView::Progress)),
      m_descriptions{control<QLabel>(view, CCView::Desc1), control<QLabel>(view, CCView::Desc2),
                     control<QLabel>(view, CCView::Desc3), control<QLabel>(view, CCView::Desc4)},
      m_categoryFilter(control<QComboBox>(view, CCView::CategoryFilter)),
      m_featureCombo(control<QComboBox>(view, CCView::FeatureCombo)),
      m_performanceEdit(control<QLineEdit>(view, CCView::PerformanceEdit))
{
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { onTreeSelectionChanged(item); });
    connect(m_activation, &QPushButton::clicked, this, &FeatureTreeController::toggleFeature);
}

FeatureTreeController::~FeatureTreeController() = default;

void FeatureTreeController::attachTo(CMainFrame& frame)
{
    // Each call enables the command and adds one more connection, so calling attachTo twice would
    // run each handler twice.
    const auto take = [this, &frame](int id, void (FeatureTreeController::*handler)()) {
        QAction* action = frame.command(id);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    };
    take(CmdQuickEnableDisable, &FeatureTreeController::quickEnableDisable);
    take(CmdRestoreInitial, &FeatureTreeController::restoreInitialSettings);
    take(CmdResetTerrainEntries, &FeatureTreeController::resetTerrainEntries);
    take(CmdRemoveDuplicates, &FeatureTreeController::removeDuplicateFiles);
}

void FeatureTreeController::FillFeatureTree()
{
    // m_folders is handed to the build here and later to RemoveDuplicateFiles.
    const FeatureTreeModel model =
        BuildFeatureTree(m_view.featureList().Records(), m_view.productInfo().Region, m_folders);
    {
        const QSignalBlocker blockCombo(m_featureCombo);
        m_featureCombo->clear();
        for (const std::string& name : model.visibleNames)
            m_featureCombo->addItem(envlib::toQString(name));
    }
    {
        // Rebuilding is not a selection by the user.
        const QSignalBlocker blockTree(m_tree);
        m_tree->clear();
        for (std::size_t i = 0; i < kFeatureCategories.size(); ++i) {
            auto* root = new QTreeWidgetItem(QStringList(envlib::toQString(kFeatureCategories[i].rootText)));
            for (const std::string& name : model.children[i])
                root->addChild(new QTreeWidgetItem(QStringList(envlib::toQString(name))));
            m_tree->addTopLevelItem(root);
        }
    }
    m_featureName->clear();
    ShowCurrentFeature();
}

bool FeatureTreeController::featureSelected() const
{
    const QString text = m_featureName->text();
    return !text.isEmpty() && text != envlib::toQString(kNoFeatureSelected);
}

void FeatureTreeController::ShowCurrentFeature()
{
    // Unlike FeaturePanel's version, this always reads the list's present record, whether or not a
    // feature is chosen, and copies it into m_current.
    envlib::FeatureRecord record;
    m_view.featureList().Get(record);
    m_current.record = record;
    {
        const QSignalBlocker blockCombo(m_featureCombo);
        m_featureCombo->setCurrentText(envlib::toQString(record.FeatureName));
    }
    const std::array<const std::string*, 4> lines = {&record.Desc1, &record.Desc2, &record.Desc3,
                                                     &record.Desc4};
    for (std::size_t i = 0; i < lines.size(); ++i)
        m_descriptions[i]->setText(envlib::toQString(*lines[i]));
    m_performanceEdit->setText(envlib::toQString(record.Performance));

    // The name label decides: a tree click sets it and FillFeatureTree clears it.
    if (featureSelected()) {
        std::string picture = picturePath(m_view.appFolder(), record.ImagePath);
        // A missing picture file falls back to the not-available picture, which is resolved
        // against the program folder the same way.
        if (!platform::fileExists(picture))
            picture = picturePath(m_view.appFolder(), kNotAvailablePicture);
        m_picture->LoadPictureFile(picture);
        // The return value is dropped; the call is made to update m_current, which showActiveState
        // reads next.
        IsFeatureActive(record.Folder, record.Prefix);
        showActiveState();
        m_activation->setEnabled(true);
    } else {
        m_activation->setEnabled(false);
        m_featureName->setText(envlib::toQString(kNoFeatureSelected));
    }
    // The bar follows the record only after the first tree selection.
    if (m_firstSelection) {
        const QSignalBlocker blockBar(m_impact);
        m_impact->setValue(PerformanceBarPosition(record.Performance));
    }
    m_view.update();
}

void FeatureTreeController::onTreeSelectionChanged(QTreeWidgetItem* item)
{
    m_firstSelection = true;
    if (item && item->parent()) {
        {
            const QSignalBlocker blockCategory(m_categoryFilter);
            const QSignalBlocker blockCombo(m_featureCombo);
            m_categoryFilter->setCurrentText(item->parent()->text(0));
            m_featureCombo->setCurrentText(item->text(0));
        }
        // A name no record has leaves the current record as it was.
        m_view.featureList().FindFeatureName(envlib::toCp1252(item->text(0)));
        m_featureName->setText(item->text(0));
        ShowCurrentFeature();
    }
    m_view.update();
}

bool FeatureTreeController::IsFeatureActive(std::string_view folder, std::string_view prefix)
{
    // Only the folder and active flag come from the result; m_current.record was set by
    // ShowCurrentFeature.
    const FeatureState state = terraintool::IsFeatureActive(activationContext(), folder, prefix);
    m_current.folder = state.folder;
    m_current.active = state.active;
    return state.active;
}

void FeatureTreeController::showActiveState()
{
    envlib::showPicture(m_activation,
                        m_current.active ? envlib::StatusPicture::Active : envlib::StatusPicture::Inactive);
}

void FeatureTreeController::toggleFeature()
{
    // The button's picture changes only when the toggle reports Done; any other result leaves it
    // showing the old state.
    if (ToggleFeature(activationContext(), m_current, progressBar()) == ToggleResult::Done)
        showActiveState();
}

void FeatureTreeController::quickEnableDisable()
{
    QuickEnableDisable(activationContext());
}

void FeatureTreeController::restoreInitialSettings()
{
    // Uses m_guids, which the shown code fills only in LoadEntryGuids.
    RestoreInitialSettings(maintenanceContext(), m_guids, progressBar());
}

void FeatureTreeController::resetTerrainEntries()
{
    ResetTerrainEntries(maintenanceContext(), m_textureNames, m_terrain);
}

void FeatureTreeController::removeDuplicateFiles()
{
    RemoveDuplicateFiles(m_view.simPaths().root, m_folders, m_ui);
}

void FeatureTreeController::LoadEntryGuids()
{
    // The busy state lasts until the load returns.
    const auto busy = m_ui.busy();
    terraintool::LoadEntryGuids(m_view.simPaths().terrainCfgFolder, m_guids, m_ui);
}

void FeatureTreeController::DropEmptyTerrainKeys()
{
    terraintool::DropEmptyTerrainKeys(m_view.simPaths().terrainCfgFolder);
}

ActivationContext FeatureTreeController::activationContext()
{
    // Built afresh on each call from the view's current paths, product info and scenery entries,
    // together with the library and the Ui.
    return {m_view.simPaths().root,
            m_view.simPaths().sceneryCfgPath,
            m_view.productInfo().Region,
            m_view.productInfo().Product,
            m_view.sceneryEntries(),
            m_library,
            m_ui};
}

MaintenanceContext FeatureTreeController::maintenanceContext()
{
    return {m_view.appFolder(),
            m_view.simPaths().root,
            m_view.simPaths().terrainCfgFolder,
            m_view.productInfo().Region,
            m_view.sceneryEntries().Cells(),
            m_view.featureList(),
            m_view.terrainList(),
            m_view.textureList(),
            m_ui};
}

Progress FeatureTreeController::progressBar()
{
    // The lambdas capture this and drive the view's progress bar, so the returned Progress must
    // not be used after the controller is gone.
    return {[this](int low, int high) { m_progress->setRange(low, high); },
            [this](int position) { m_progress->setValue(position); }};
}

} // namespace terraintool
