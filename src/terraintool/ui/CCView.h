#pragma once

#include "envlib/Progress.h"
#include "envlib/ui/CommandRunner.h"
#include "envlib/ui/Ui.h"

#include <QWidget>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace terraintool {

class CCDoc;
class CMainFrame;
class FeaturePanel;

// The main view of QvSetup: the feature panel (tree, current feature, activation button,
// description lines), the progress of long operations and the product's name. It shows the
// document and routes the frame's commands to their handlers, which call the core operations; it
// keeps no data of its own. Its first paint posts the start-up sequence, so everything runs once
// the window is on screen. The sequence's rules are the core's (RunStartupSteps); the view lends
// it the dialogs and controls.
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

    CCView(envlib::Ui& ui, CCDoc& doc, QWidget* parent = nullptr);
    ~CCView() override;

    // Connects the frame's commands to their handlers through the command table and enables
    // them; commands without a handler stay disabled.
    void attachTo(CMainFrame& frame);

    // The start-up: data check, descriptor, validation, tree, splash picture, welcome text,
    // title, product status. Runs from the start message; again after a new simulator location.
    void RunStartupSequence();
    // Serves events for `ms` milliseconds: 0 when the pause ended, 1 when the program is closing.
    int WaitWithMessages(int ms);
    bool IsSimulatorRunning();

    CCDoc& document() { return m_doc; }
    FeaturePanel& features() { return *m_features; }
    // How many times the start-up sequence has run to its end.
    int startupRuns() const { return m_startupRuns; }

    QSize sizeHint() const override;

    // Command handlers, one per menu command or key.
    void onChangeSimLocation();
    void onAbout();
    void onQuickEnableDisable();
    void onRestoreInitial();
    void onResetTerrainEntries();
    void onRemoveDuplicates();
    void onFlattening();
    void onWidths();
    void onTextureMappings();
    void onSimSettings();
    void onRoadSurfaces();
    void onWaterTextures();
    void onWaveEffects();
    void onTextureResolution();
    void onAirports();
    void onWaterTint();
    // The record editors of the product's lists (keys only).
    void onTextureSetEditor();
    void onTerrainEntryEditor();
    void onFeatureListEditor();
    // The activation button of the feature panel.
    void onActivationClicked();
    // The history of the changes: the newest undone, the window of all, another installation.
    void onUndo();
    void onHistory();
    void onOpenInstallation();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void runStartupSteps();
    void setHiddenControlsEnabled(bool enabled);
    // The terrain entry and feature list editors are offered to the product's developers only.
    void enableDeveloperCommands();
    envlib::Progress progressBar();

    envlib::Ui& m_ui;
    CCDoc& m_doc;
    FeaturePanel* m_features = nullptr;
    CMainFrame* m_frame = nullptr;
    // Runs the commands and the start-up one at a time, records them, and keeps Undo named.
    envlib::CommandRunner m_commands;
    int m_startupRuns = 0;

    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    std::array<QPushButton*, 3> m_hiddenButtons{};
    QLineEdit* m_regionEdit = nullptr;
    QLineEdit* m_versionEdit = nullptr;
};

} // namespace terraintool
