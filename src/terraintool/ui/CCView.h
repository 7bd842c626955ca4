#pragma once

#include "envlib/ProductInfo.h"
#include "envlib/ProductLists.h"
#include "envlib/SimPaths.h"
#include "envlib/ui/Ui.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace envlib {
class CPictureCtrl;
class SceneryLibrary;
class TerrainTable;
} // namespace envlib

namespace terraintool {

class CMainFrame;
class FeatureTreeController;

// The main view of QvSetup: the feature tree, the current feature's picture, activation button
// and description, and the progress of long operations. It owns, for the whole run, the
// descriptor values, the simulator paths and the four product lists. Its first paint posts the
// start-up sequence, so everything runs once the window is on screen.
class CCView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CCView)
public:
    enum Ctl : int
    {
        FeatureName = 1113,
        Picture = 1089,
        Tree = 1109,
        Activation = 1080,
        ImpactLabel = 1114,
        Impact = 1108,
        ImpactLow = 1115,
        ImpactHigh = 1116,
        Desc1 = 1090,
        Desc2 = 1091,
        Desc3 = 1092,
        Desc4 = 1094,
        Progress = 1095,
        Status = 1204,
        CategoryFilter = 1000,
        FeatureCombo = 1001,
        GoTo = 1002,
        First = 1003,
        Last = 1004,
        RegionEdit = 1078,
        VersionEdit = 1079,
        PerformanceEdit = 1093,
    };
    static constexpr int kResId = 101;
    static constexpr int kImpactMax = 49;

    // `appFolder` is the folder of the program (PRODUCT.INI and the product's lists lie there);
    // `library` and `terrain` are the process's scenery library and terrain table.
    CCView(envlib::Ui& ui, std::string appFolder, envlib::SceneryLibrary& library,
           envlib::TerrainTable& terrain, QWidget* parent = nullptr);
    ~CCView() override;

    // Takes over the frame's commands this view handles.
    void attachTo(CMainFrame& frame);

    // The start-up: data check, descriptor, validation, tree, splash picture, welcome text,
    // title, product status. Runs from the start message; again after a new simulator location.
    void RunStartupSequence();
    // Serves events for `ms` milliseconds: 0 when the pause ended, 1 when the program is closing.
    int WaitWithMessages(int ms);
    bool IsSimulatorRunning();
    // Menu 32774: runs the location dialog; a saved new location starts the sequence again.
    void ChangeSimulatorLocation();
    void showAbout();

    const std::string& appFolder() const { return m_appFolder; }
    const envlib::ProductInfo& productInfo() const { return m_info; }
    const envlib::SimPaths& simPaths() const { return m_paths; }
    bool developer() const { return m_developer; }
    // How many times the start-up sequence has run to its end.
    int startupRuns() const { return m_startupRuns; }

    envlib::SceneryEntryList& sceneryEntries() { return m_sceneryEntries; }
    envlib::TerrainList& terrainList() { return m_terrainList; }
    envlib::FeatureList& featureList() { return m_featureList; }
    envlib::TextureList& textureList() { return m_textureList; }
    // The feature tree, the current feature and the commands that switch features.
    FeatureTreeController& features() { return *m_features; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void postStartMessage();
    void runStartupSteps();
    void setHiddenControlsEnabled(bool enabled);
    void fillFeatureTree();
    void showWelcomeText();
    void showFieldValues();

    envlib::Ui& m_ui;
    std::string m_appFolder;
    envlib::SceneryLibrary& m_library;
    envlib::TerrainTable& m_terrain;
    CMainFrame* m_frame = nullptr;
    FeatureTreeController* m_features = nullptr; // a child of the view

    envlib::ProductInfo m_info;
    envlib::SimPaths m_paths;
    envlib::SceneryEntryList m_sceneryEntries;
    envlib::TerrainList m_terrainList;
    envlib::FeatureList m_featureList;
    envlib::TextureList m_textureList;
    bool m_developer = false;
    bool m_firstSelection = false;
    bool m_startPending = true;
    int m_startupRuns = 0;
    bool m_starting = false;
    bool m_startAgain = false;

    QLabel* m_featureName = nullptr;
    envlib::CPictureCtrl* m_picture = nullptr;
    QTreeWidget* m_tree = nullptr;
    QPushButton* m_activation = nullptr;
    QProgressBar* m_impact = nullptr;
    std::array<QLabel*, 4> m_descriptions{};
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QComboBox* m_categoryFilter = nullptr;
    QComboBox* m_featureCombo = nullptr;
    std::array<QPushButton*, 3> m_hiddenButtons{};
    QLineEdit* m_regionEdit = nullptr;
    QLineEdit* m_versionEdit = nullptr;
    QLineEdit* m_performanceEdit = nullptr;
};

} // namespace terraintool
