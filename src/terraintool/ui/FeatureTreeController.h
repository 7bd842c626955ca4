#pragma once

#include "terraintool/FeatureActivation.h"
#include "terraintool/FeatureTree.h"
#include "terraintool/Maintenance.h"
#include "terraintool/Progress.h"

#include <QObject>

#include <array>
#include <string>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace envlib {
class CPictureCtrl;
class SceneryLibrary;
class TerrainTable;
class Ui;
} // namespace envlib

namespace terraintool {

class CCView;
class CMainFrame;

// The main view's feature part: the feature tree, the current feature with its picture,
// activation button and performance bar, and the commands that switch features or bring the
// installation back into a known state. It works on the view's controls (found by their
// numbers), its lists and its paths; the rules live in the core operations it calls.
class FeatureTreeController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeatureTreeController)
public:
    FeatureTreeController(envlib::Ui& ui, CCView& view, envlib::SceneryLibrary& library,
                          envlib::TerrainTable& terrain);
    ~FeatureTreeController() override;

    // Menu 32783, 32786 and keys 32793, 32794.
    void attachTo(CMainFrame& frame);

    // Rebuilds the tree, the hidden feature list and FolderList from the view's feature list;
    // leaves no feature selected.
    void FillFeatureTree();
    // Shows the current record: description lines, picture, active state, performance bar.
    void ShowCurrentFeature();

    // The activation button.
    void toggleFeature();
    void quickEnableDisable();
    void restoreInitialSettings();
    void resetTerrainEntries();
    void removeDuplicateFiles();

    // For the view's other commands: whether a feature is active (the folder looked in becomes
    // the current folder), the refreshed EntryGuidTable, and the TERRAIN.CFG clean-up.
    bool IsFeatureActive(std::string_view folder, std::string_view prefix);
    void LoadEntryGuids();
    const EntryGuidTable& entryGuids() const { return m_guids; }
    void DropEmptyTerrainKeys();

    // What the core's feature operations need from the view (for the load estimate's shares).
    ActivationContext activationContext();

    const CurrentFeature& current() const { return m_current; }
    bool firstSelection() const { return m_firstSelection; }
    const FolderList& folderList() const { return m_folders; }

private:
    void onTreeSelectionChanged(QTreeWidgetItem* item);
    bool featureSelected() const;
    void showActiveState();
    MaintenanceContext maintenanceContext();
    Progress progressBar();

    envlib::Ui& m_ui;
    CCView& m_view;
    envlib::SceneryLibrary& m_library;
    envlib::TerrainTable& m_terrain;

    CurrentFeature m_current;
    bool m_firstSelection = false;
    FolderList m_folders;
    EntryGuidTable m_guids;
    TextureNameTable m_textureNames;

    QTreeWidget* m_tree;
    QLabel* m_featureName;
    envlib::CPictureCtrl* m_picture;
    QPushButton* m_activation;
    QProgressBar* m_impact;
    QProgressBar* m_progress;
    std::array<QLabel*, 4> m_descriptions;
    QComboBox* m_categoryFilter;
    QComboBox* m_featureCombo;
    QLineEdit* m_performanceEdit;
};

} // namespace terraintool
