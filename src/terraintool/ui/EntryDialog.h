#pragma once

#include "envlib/ProductLists.h"
#include "envlib/ui/Ui.h"
#include "terraintool/EntryDialogs.h"
#include "terraintool/Maintenance.h"

#include <QStringList>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QVBoxLayout;

namespace terraintool {

// What the flattening, line width and texture dialogs share: the class filter, the sorted list of
// the entries the dialog may edit, the description of the chosen one and the TERRAIN.CFG section
// found by its Guid. Each dialog adds its own controls below and says what it loads and saves.
// The lists and the Guid table live for one modal run.
class EntryDialog : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EntryDialog)
public:
    enum Ctl : int
    {
        FilterAll = 1179,
        FilterRoads = 1180,
        FilterRailroads = 1181,
        FilterCoastlines = 1182,
        FilterWaterBodies = 1183,
        FilterStreams = 1177,
        FilterOther = 1178,
        EntryList = 1125,
        Description = 1193,
    };
    // The product's folder (its lists) and TERRAIN.CFG's.
    struct Inputs
    {
        std::string appFolder;
        std::string terrainCfgFolder;
    };

    ~EntryDialog() override;

    void initDialog() override;

    // The section now edited, -1 for none.
    int currentEntry() const { return m_currentEntry; }
    bool unsavedChanges() const { return m_unsavedChanges; }
    int featureFilter() const { return m_filter; }

    // Items of a sorted list box or combo: ascending without regard to case, equal ones in the
    // order given.
    static QStringList sortedItems(const std::vector<std::string>& texts);

protected:
    // A filter button of the group: its number, label and whether the dialog shows it. The index
    // in the group is the button's place in the list.
    struct FilterButton
    {
        int id = 0;
        const char* label = nullptr;
        bool shown = true;
    };

    EntryDialog(envlib::Ui& ui, Inputs inputs, EntryDialogKind kind, const std::vector<FilterButton>& filters,
                QWidget* parent);

    // Where the dialog places its own controls, below the description.
    QVBoxLayout* body() const { return m_body; }

    // Save (the default button, running the save frame) and Done (closing with 2), right-aligned
    // below the dialog's own controls.
    void addSaveDoneRow(int saveId, int doneId);
    // The save frame: nothing without a chosen entry; otherwise the dialog's save, after which
    // the changes count as saved unless the dialog stopped without trying.
    void onSaveClicked();
    void setUnsavedChanges() { m_unsavedChanges = true; }
    const std::string& terrainCfgFolder() const;

    // Takes the chosen record's fields (its Desc is shown already).
    virtual void takeRecord(const envlib::TerrainEntry& record) = 0;
    // Reads the dialog's keys of [Texture.N] into its state; false when TERRAIN.CFG could not
    // be read (already told).
    virtual bool readSection(int section) = 0;
    // Shows the dialog's state in its controls.
    virtual void showState() = 0;
    // Reads the controls into the state (filter clicks and saves do).
    virtual void readControls() {}
    // Writes the state into [Texture.N]; false when it stopped before trying to write.
    virtual bool saveSection(int section) = 0;
    virtual void afterFilter() {}
    virtual void afterChoose() {}

    envlib::Ui& m_ui;
    const Inputs m_inputs;

private:
    void onFilterClicked(int index);
    void onEntryListSelChange();
    void fillList();
    void load(int section);

    EntryDialogKind m_kind;
    std::vector<QRadioButton*> m_filterButtons;
    QListWidget* m_list = nullptr;
    QLineEdit* m_description = nullptr;
    QVBoxLayout* m_body = nullptr;

    EntryGuidTable m_guids;
    envlib::TerrainList m_records;
    int m_filter = 0;
    int m_currentEntry = -1;
    bool m_unsavedChanges = false;
};

} // namespace terraintool
