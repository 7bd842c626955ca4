#pragma once

#include "citytool/CKRDoc.h"
#include "envlib/ui/CommandRunner.h"
#include "envlib/ui/Ui.h"

#include <array>
#include <string>

class QAbstractButton;
class QAction;
class QCheckBox;
class QKeySequence;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace citytool {

// TbConfig's one window: the regions and the products of the chosen region with their facts,
// the product's scenery layers and airport version, the settings of the whole region, the
// installation's platform and version. It shows the document and hands each control's
// notification to a core operation; it keeps no data of its own. Its first show posts the
// start-up, so everything runs once the window is on screen.
class CKRDlg final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CKRDlg)
public:
    enum Ctl : int
    {
        ModifyAirport = 1, // hidden, disabled default button
        Done = 2,
        RegionList = 1000,
        ProductList = 1016,
        Description = 1057,
        Location = 1058,
        Type = 1059,
        Icao = 1060,
        Base = 1053,
        LargeObjects = 1054,
        MedObjects = 1055,
        SmallObjects = 1056,
        VectorAprons = 1064,
        PhotoAprons = 1065,
        AirportFilter = 1061,
        SeaportFilter = 1062,
        Refresh = 1063,
        Spring = 1004,
        Summer = 1005,
        Fall = 1006,
        Winter = 1007,
        HardWinter = 1008,
        ModifyTrees = 1017,
        ChangeLights = 1018,
        HighRes = 1066,
        PlatformText = 1067,
        VersionText = 1068,
        ChangeLocation = 1032,
        SelectAll = 1010, // hidden, disabled
        Banner = 144,
    };
    static constexpr int kResId = 102;
    // The window menu's About entry.
    static constexpr int kAboutCommand = 16;
    // The context menu's entries for the history of changes and for another installation.
    static constexpr int kUndoCommand = 17;
    static constexpr int kHistoryCommand = 18;
    static constexpr int kOpenInstallationCommand = 19;

    CKRDlg(envlib::Ui& ui, CKRDoc& doc, QWidget* parent = nullptr);
    ~CKRDlg() override;

    // Disables what needs a region first; the start-up follows from the first show.
    void initDialog() override;

    // The start-up message: descriptor, simulator files, Prepar3D notice, platform and version,
    // the region list. Runs again after a new simulator location.
    void RunStartupSequence();
    // How many times the start-up has run to its end.
    int startupRuns() const { return m_startupRuns; }

    CKRDoc& document() { return m_doc; }

    // Handlers, one per control notification or command.
    void onRegionListSelChange();
    void onRefreshClicked();
    void onProductListSelChange();
    void onBaseClicked();
    void onLibraryClicked(Layer layer);
    void onAirportVersionClicked(AirportVersion version);
    void onModifyTreesClicked();
    void onHighResClicked();
    void onChangeLightsClicked();
    void onChangeLocationClicked();
    void onAbout();
    void onUndo();
    void onHistory();
    void onOpenInstallation();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildControls();
    void runStartupSteps();
    // The controls' values into the document, and back (the facts and the options).
    void takeControls();
    void showControls();
    void SelectRegion();
    void fillRegionList();
    // A context-menu entry with its number and key.
    QAction* addCommand(const QString& text, int id, const QKeySequence& key);
    // After an undo: the chosen region and product shown from their files again.
    void showUndoneState();

    envlib::Ui& m_ui;
    CKRDoc& m_doc;
    // Runs the handlers and the start-up one at a time. The commands that change files are
    // recorded under the caption of the control that started them, so that they can be undone.
    envlib::CommandRunner m_commands;
    int m_startupRuns = 0;

    QListWidget* m_regions = nullptr;
    QListWidget* m_products = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_location = nullptr;
    QLineEdit* m_type = nullptr;
    QLineEdit* m_icao = nullptr;
    std::array<QCheckBox*, 4> m_layers{};
    QRadioButton* m_vector = nullptr;
    QRadioButton* m_photo = nullptr;
    QCheckBox* m_airportFilter = nullptr;
    QCheckBox* m_seaportFilter = nullptr;
    std::array<QRadioButton*, 5> m_seasons{};
    QPushButton* m_modifyTrees = nullptr;
    QPushButton* m_changeLights = nullptr;
    QCheckBox* m_highRes = nullptr;
    QLabel* m_platform = nullptr;
    QLabel* m_version = nullptr;
    QPushButton* m_modifyAirport = nullptr;
};

} // namespace citytool
