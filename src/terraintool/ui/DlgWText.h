#pragma once

#include "envlib/ui/Ui.h"
#include "terraintool/WaterTextureBrowser.h"

#include <string>
#include <vector>

class QComboBox;
class QLabel;

namespace envlib {
class CPictureCtrl;
class TerrainList;
} // namespace envlib

namespace terraintool {

// "Change Assigned Water Textures": the simulator's landclass texture of each of the product's
// water features, all at once by season or one feature at a time. Every assignment is written
// at once; Quit writes nothing more.
class DlgWText final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgWText)
public:
    enum Ctl : int
    {
        SaveChanges = 1, // hidden, disabled
        Quit = 2,
        Previous = 1003,
        Next = 1004,
        Assign = 1005,
        FeatureCombo = 1043,
        Picture = 1073,
        WinterIce = 1075,
        DisplayedName = 1194,
        AssignedName = 1195,
        QuickSelect = 1202,
        WetSeason = 1203,
        DrySeason = 1204,
    };
    static constexpr int kResId = 177;

    struct Inputs
    {
        std::string appFolder;        // its LCImages pictures
        std::string terrainCfgFolder; // TERRAIN.CFG, read and written
        // The water features are taken from it at every initialisation.
        const envlib::TerrainList& terrainList;
    };

    DlgWText(envlib::Ui& ui, Inputs inputs, QWidget* parent = nullptr);
    ~DlgWText() override;

    void initDialog() override;

    int displayedIndex() const { return m_browser.Displayed(); }
    int assignedIndex() const { return m_browser.Assigned(); }

    void onFeatureSelChange(int index);
    void onNextClicked();
    void onPreviousClicked();
    void onAssignClicked();
    void onQuickSelectClicked();
    void onSeasonClicked(WaterSeason season);

private:
    void showDisplayed();
    void showAssigned();

    envlib::Ui& m_ui;
    Inputs m_inputs;
    WaterTextureBrowser m_browser;
    QComboBox* m_features;
    envlib::CPictureCtrl* m_picture;
    QLabel* m_displayedName;
    QLabel* m_assignedName;
};

} // namespace terraintool
