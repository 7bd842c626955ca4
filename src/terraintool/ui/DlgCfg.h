/*
 * Declares the record form for the product's TerrainList.xml, built on RecordForm. A
 * TerrainListBrowser moves through the list's records, and one widget per entry field shows the
 * current record. The overridden RecordForm hooks move values between the browser and those
 * widgets. formValues, shapeChoice and textureKind read the form back. The public handlers react
 * to the shape buttons, the texture drop-down and the add button.
 */
#pragma once

#include "terraintool/ListEditorRules.h"
#include "terraintool/RecordBrowser.h"
#include "terraintool/ui/RecordForm.h"

#include <string>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace terraintool {

// "TERRAIN.CFG Texture Entries": the record editor of the product's TerrainList.xml. It edits
// the list file only; TERRAIN.CFG is not touched.
class DlgCfg final : public RecordForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgCfg)
public:
    // Each value tags one control. FeatureClass is 1055 here and in DlgFeat, so an id is unique
    // only within one dialog.
    enum Ctl : int
    {
        Selector = 1043,
        FeatureClass = 1055,
        Polygon = 1047,
        Polyline = 1048,
        CustomTexture = 1049,
        LandclassTexture = 1050,
        PrefixList = 1118,
        Name = 1006,
        Desc = 1046,
        Guid = 1007,
        Texture = 1009,
        LandclassRemapType = 1010,
        ExcludeAutogen = 1012,
        Water = 1013,
        RenderPriority = 1051,
        RenderToTexture = 1011,
        FlattenPriority = 1053,
        FlattenMode = 1014,
        FlattenOffsetMeters = 1052,
        StripWidthMeters = 1054,
        VectorAutogen = 1015,
        AutogenExclusion = 1126,
        FlattenStatus = 1128, // shows TextureChange
        LineWidth = 1127,
        TextureChange = 1129, // shows FlattenState
        AddNew = 1071,
    };
    // The dialog's own tag; the dialogs shown here pass their kResId to envlib::tagControl for the
    // dialog itself.
    static constexpr int kResId = 130;

    // `appFolder` is the product's folder, where its list lies.
    DlgCfg(envlib::Ui& ui, std::string appFolder, QWidget* parent = nullptr);
    ~DlgCfg() override;

    void onPolygonClicked();
    void onPolylineClicked();
    // The "Texture" list is filled each time it opens, from the form's choices.
    void onTextureDropDown();
    void onAddNewClicked();

private:
    // RecordForm hooks that move the browser's current record into the widgets and back, clear the
    // form and lock or unlock it.
    void showFields() override;
    void clearFields() override;
    void setEditable(bool editable) override;
    int storeFields() override;

    envlib::TerrainEntry formValues() const;
    ShapeChoice shapeChoice() const;
    TextureKind textureKind() const;

    // Declared before m_browser, so it is already built when the browser's initializer runs.
    std::string m_appFolder;
    TerrainListBrowser m_browser;

    QComboBox* m_featureClass;
    QRadioButton* m_polygon;
    QRadioButton* m_polyline;
    QRadioButton* m_custom;
    QRadioButton* m_landclass;
    QButtonGroup* m_shapeGroup;
    QButtonGroup* m_textureGroup;
    QLineEdit* m_prefixList;
    QLineEdit* m_name;
    QLineEdit* m_desc;
    QLineEdit* m_guid;
    QComboBox* m_texture;
    QComboBox* m_remapType;
    QComboBox* m_excludeAutogen;
    QComboBox* m_water;
    QLineEdit* m_renderPriority;
    QComboBox* m_renderToTexture;
    QLineEdit* m_flattenPriority;
    QComboBox* m_flattenMode;
    QLineEdit* m_flattenOffset;
    QLineEdit* m_stripWidth;
    QComboBox* m_vectorAutogen;
    QCheckBox* m_autogenExclusion;
    QCheckBox* m_flattenStatus;
    QCheckBox* m_lineWidth;
    QCheckBox* m_textureChange;
    QPushButton* m_addNew;
};

} // namespace terraintool
