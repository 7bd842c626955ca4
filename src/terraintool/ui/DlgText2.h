#pragma once

#include "terraintool/ui/DlgCust.h"
#include "terraintool/ui/EntryDialog.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace terraintool {

// "Modify Texture Associated With Quenvale Feature": the Textures of one of the product's entries,
// a landclass name or the six bitmaps of one of the product's texture sets; new sets are made
// through DlgCust.
class DlgText2 final : public EntryDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgText2)
public:
    enum Ctl : int
    {
        Ok = 1, // hidden, disabled
        Done = 2,
        TextureSetCombo = 1009,
        Custom = 1100,
        Landclass = 1101,
        CreateSet = 1171,
        ViewSet = 1172,
        SaveModification = 1174,
    };
    static constexpr int kResId = 161;

    DlgText2(envlib::Ui& ui, Inputs inputs, QWidget* parent = nullptr);
    ~DlgText2() override;

    void initDialog() override;

    const envlib::TextureList& textureSets() const { return m_sets; }

protected:
    void takeRecord(const envlib::TerrainEntry& record) override;
    bool readSection(int section) override;
    void showState() override;
    void readControls() override;
    bool saveSection(int section) override;
    void afterFilter() override;
    void afterChoose() override;

private:
    void onTextureSetDropDown();
    void onTextureSetSelChange(int index);
    void onTextureSetEdited();
    void onViewClicked();
    void onCreateClicked();
    void enableEditButtons();

    envlib::TextureList m_sets;
    // TextureList.xml is there but did not parse: the empty list must not be written over it.
    bool m_setsUnreadable = false;
    TextureType m_type = TextureType::None;
    DlgCust::Shape m_shape = DlgCust::Shape::None;
    std::string m_entryClass;
    std::string m_textures;
    std::string m_setText;

    QComboBox* m_setCombo = nullptr;
    QRadioButton* m_custom = nullptr;
    QRadioButton* m_landclass = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_view = nullptr;
};

} // namespace terraintool
