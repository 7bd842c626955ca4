/*
 * Edits terrain texture entries one at a time from the list that the browser reads under the
 * application folder, on a RecordForm base given the browser. showFields copies the browser's
 * current entry into the controls, clearFields empties them, and setEditable switches them between
 * viewing and editing. storeFields collects the controls through formValues plus the two radio
 * choices and hands the result to the browser. The Polygon and Polyline radios restrict the
 * texture types, the texture combo refills its list from TextureChoices each time it opens, and
 * Add New opens the texture set dialog.
 */
#include "terraintool/ui/DlgCfg.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"
#include "envlib/ui/RadioGroup.h"
#include "terraintool/ui/DlgText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <functional>
#include <utility>

namespace terraintool {
namespace {

// A combo box that lets its owner fill the list just before it drops down.
class OpeningCombo final : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> onOpen;

    // The owner's callback runs before the base popup, so the list shown is the freshly filled
    // one; an empty callback leaves the list as it is.
    void showPopup() override
    {
        if (onOpen)
            onOpen();
        QComboBox::showPopup();
    }
};

// Creates the control with its parent and control number in one step; the parent owns it.
QRadioButton* radio(QWidget* parent, const QString& text, int id)
{
    auto* button = new QRadioButton(text, parent);
    envlib::tagControl(button, id);
    return button;
}

QCheckBox* checkBox(QWidget* parent, const QString& text, int id)
{
    auto* box = new QCheckBox(text, parent);
    envlib::tagControl(box, id);
    return box;
}

// Shared by the three yes/no combos.
const QStringList kYesNo = {QStringLiteral("Yes"), QStringLiteral("No")};

} // namespace

DlgCfg::DlgCfg(envlib::Ui& ui, std::string appFolder, QWidget* parent)
    : RecordForm(ui, m_browser, Texts{Selector, QStringLiteral("Unlock")}, parent),
      m_appFolder(std::move(appFolder)), m_browser(envlib::TerrainListPath(m_appFolder))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("TERRAIN.CFG Texture Entries"));

    m_featureClass = fieldCombo(FeatureClass, QStringLiteral("QV Feature Class"),
                                {QStringLiteral("Roads"), QStringLiteral("Railroads"),
                                 QStringLiteral("WaterPolygons"), QStringLiteral("WaterPolylines"),
                                 QStringLiteral("Coastlines"), QStringLiteral("GroundPolygon")},
                                true);
    m_polygon = radio(this, QStringLiteral("Polygon"), Polygon);
    m_polyline = radio(this, QStringLiteral("Polyline"), Polyline);
    m_custom = radio(this, QStringLiteral("Custom Texture"), CustomTexture);
    m_landclass = radio(this, QStringLiteral("Landclass Texture"), LandclassTexture);
    m_shapeGroup = new QButtonGroup(this);
    // Each button stands for its choice; None is no button.
    m_shapeGroup->addButton(m_polygon, static_cast<int>(ShapeChoice::Polygon));
    m_shapeGroup->addButton(m_polyline, static_cast<int>(ShapeChoice::Polyline));
    m_textureGroup = new QButtonGroup(this);
    m_textureGroup->addButton(m_custom, static_cast<int>(TextureKind::Custom));
    m_textureGroup->addButton(m_landclass, static_cast<int>(TextureKind::Landclass));
    m_prefixList = fieldEdit(PrefixList, QStringLiteral("Supported File Prefixes"));
    m_name = fieldEdit(Name, QStringLiteral("Name"));
    m_desc = fieldEdit(Desc, QStringLiteral("Description"));
    m_guid = fieldEdit(Guid, QStringLiteral("GUID"));

    // Built here rather than through fieldCombo so that it can be an OpeningCombo with a drop-down
    // hook.
    auto* texture = new OpeningCombo(this);
    envlib::tagControl(texture, Texture);
    envlib::makeEditableCombo(texture);
    texture->setAccessibleName(QStringLiteral("Texture"));
    // Refilled on every drop-down, so the choices follow the shape, texture type and feature class
    // set at that moment.
    texture->onOpen = [this] { onTextureDropDown(); };
    m_texture = texture;
    m_addNew = envlib::taggedButton(this, QStringLiteral("Add New"), AddNew);

    m_remapType = fieldCombo(LandclassRemapType, QStringLiteral("Landclass Remap Type"),
                             {QStringLiteral("none"), QStringLiteral("cultural"), QStringLiteral("airport"),
                              QStringLiteral("natural"), QStringLiteral("utility")},
                             true);
    m_excludeAutogen = fieldCombo(ExcludeAutogen, QStringLiteral("Exclude Autogen"), kYesNo, true);
    m_water = fieldCombo(Water, QStringLiteral("Water"), kYesNo, true);
    m_renderPriority = fieldEdit(RenderPriority, QStringLiteral("Priority"));
    m_renderToTexture = fieldCombo(RenderToTexture, QStringLiteral("Render\n To Texture"), kYesNo, true);
    m_flattenPriority = fieldEdit(FlattenPriority, QStringLiteral("Priority"));
    m_flattenMode = fieldCombo(
        FlattenMode, QStringLiteral("Mode"),
        {QStringLiteral("none"), QStringLiteral("flat"), QStringLiteral("offset"), QStringLiteral("slope")},
        true);
    m_flattenOffset = fieldEdit(FlattenOffsetMeters, QStringLiteral("Offset Meters"));
    m_stripWidth = fieldEdit(StripWidthMeters, QStringLiteral("Width"));
    m_vectorAutogen =
        fieldCombo(VectorAutogen, QStringLiteral("Vector Autogen"),
                   {QStringLiteral("None"), QStringLiteral("Small road with telephone poles only"),
                    QStringLiteral("Small highway with road signs and generic signs and light poles"),
                    QStringLiteral("Medium road with light poles and telephone poles"),
                    QStringLiteral("Large divided highway with signs, billboards and middle lights")},
                   false);
    m_autogenExclusion = checkBox(this, QStringLiteral("Autogen Exclusion"), AutogenExclusion);
    m_flattenStatus = checkBox(this, QStringLiteral("Flatten Status"), FlattenStatus);
    m_lineWidth = checkBox(this, QStringLiteral("Line Width"), LineWidth);
    m_textureChange = checkBox(this, QStringLiteral("Texture Change"), TextureChange);

    auto* grid = new QGridLayout;
    int row = 0;
    addRow(grid, row, 0, m_featureClass);
    // The post-increment on the second field of each pair puts both fields on one row before
    // moving down.
    addRow(grid, row++, 1, m_prefixList);
    {
        auto* shape = new QHBoxLayout;
        shape->addWidget(new QLabel(QStringLiteral("Object Type:"), this));
        shape->addWidget(m_polygon);
        shape->addWidget(m_polyline);
        grid->addLayout(shape, row, 0, 1, 2);
        auto* kind = new QHBoxLayout;
        kind->addWidget(new QLabel(QStringLiteral("Texture Type:"), this));
        kind->addWidget(m_custom);
        kind->addWidget(m_landclass);
        grid->addLayout(kind, row++, 2, 1, 2);
    }
    addRow(grid, row, 0, m_name);
    addRow(grid, row++, 1, m_guid);
    addRow(grid, row++, 0, m_desc);
    grid->addWidget(new QLabel(QStringLiteral("Texture"), this), row, 0);
    grid->addWidget(m_texture, row, 1);
    grid->addWidget(m_addNew, row++, 2);
    addRow(grid, row, 0, m_remapType);
    addRow(grid, row++, 1, m_excludeAutogen);
    addRow(grid, row, 0, m_water);
    addRow(grid, row++, 1, m_vectorAutogen);

    auto* rendering = new QGroupBox(QStringLiteral("Rendering"), this);
    auto* renderingGrid = new QGridLayout(rendering);
    addRow(renderingGrid, 0, 0, m_renderPriority);
    addRow(renderingGrid, 1, 0, m_renderToTexture);
    auto* flattening = new QGroupBox(QStringLiteral("Flattening"), this);
    auto* flatteningGrid = new QGridLayout(flattening);
    addRow(flatteningGrid, 0, 0, m_flattenPriority);
    addRow(flatteningGrid, 1, 0, m_flattenMode);
    addRow(flatteningGrid, 2, 0, m_flattenOffset);
    auto* polyline = new QGroupBox(QStringLiteral("Polyline Specific Values"), this);
    auto* polylineGrid = new QGridLayout(polyline);
    addRow(polylineGrid, 0, 0, m_stripWidth);
    auto* status = new QGroupBox(QStringLiteral("User Edit Status"), this);
    auto* statusGrid = new QGridLayout(status);
    statusGrid->addWidget(m_autogenExclusion, 0, 0);
    statusGrid->addWidget(m_flattenStatus, 0, 1);
    statusGrid->addWidget(m_lineWidth, 1, 0);
    statusGrid->addWidget(m_textureChange, 1, 1);
    grid->addWidget(rendering, row, 0, 1, 2);
    grid->addWidget(flattening, row++, 2, 1, 2);
    grid->addWidget(polyline, row, 0, 1, 2);
    grid->addWidget(status, row++, 2, 1, 2);
    // Columns 1 and 3 take any extra width when the dialog grows.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    setFields(grid);

    // The labels are short inside their boxes; a screen reader reads each field apart from the
    // others, and never by its value.
    m_renderPriority->setAccessibleName(QStringLiteral("Rendering Priority"));
    m_renderToTexture->setAccessibleName(QStringLiteral("Render To Texture"));
    m_flattenPriority->setAccessibleName(QStringLiteral("Flattening Priority"));
    m_flattenMode->setAccessibleName(QStringLiteral("Flattening Mode"));
    m_flattenOffset->setAccessibleName(QStringLiteral("Flattening Offset Meters"));
    m_stripWidth->setAccessibleName(QStringLiteral("Polyline Width"));

    // Only clicks are connected, so checking a radio from code, as showFields does, runs no
    // handler and leaves the texture buttons' enabled state as it was.
    connect(m_polygon, &QRadioButton::clicked, this, &DlgCfg::onPolygonClicked);
    connect(m_polyline, &QRadioButton::clicked, this, &DlgCfg::onPolylineClicked);
    connect(m_addNew, &QPushButton::clicked, this, &DlgCfg::onAddNewClicked);
}

DlgCfg::~DlgCfg() = default;

void DlgCfg::showFields()
{
    // Works on a copy of the browser's current entry; each field is shown through setValue.
    const envlib::TerrainEntry entry = m_browser.Current();
    setValue(m_featureClass, entry.FeatureClass);
    setValue(m_prefixList, entry.PrefixList);
    setValue(m_name, entry.Name);
    setValue(m_desc, entry.Desc);
    setValue(m_guid, entry.Guid);
    setValue(m_texture, entry.ReferenceName);
    setValue(m_remapType, entry.LandclassRemapType);
    setValue(m_excludeAutogen, entry.ExcludeAutogen);
    setValue(m_water, entry.Water);
    setValue(m_renderPriority, entry.RenderPriority);
    setValue(m_renderToTexture, entry.RenderToTexture);
    setValue(m_flattenPriority, entry.FlattenPriority);
    setValue(m_flattenMode, entry.FlattenMode);
    setValue(m_flattenOffset, entry.FlattenOffsetMeters);
    setValue(m_stripWidth, entry.StripWidthMeters);
    setValue(m_vectorAutogen, entry.VectorAutogen);
    m_autogenExclusion->setChecked(entry.AutogenExclusion != 0);
    // The two boxes are labelled the other way round from the flags they show.
    m_flattenStatus->setChecked(entry.TextureChange != 0);
    m_lineWidth->setChecked(entry.LineWidth != 0);
    m_textureChange->setChecked(entry.FlattenState != 0);

    // ShapeChoiceOf and TextureKindOf turn the entry's stored types into the same ids the buttons
    // carry.
    envlib::checkRadioIndex(*m_shapeGroup, static_cast<int>(ShapeChoiceOf(entry.ShapeType)));
    envlib::checkRadioIndex(*m_textureGroup, static_cast<int>(TextureKindOf(entry.TextType)));
}

void DlgCfg::clearFields()
{
    for (QLineEdit* edit : {m_prefixList, m_name, m_desc, m_guid, m_renderPriority, m_flattenPriority,
                            m_flattenOffset, m_stripWidth})
        edit->clear();
    for (QComboBox* combo : {m_featureClass, m_texture, m_remapType, m_excludeAutogen, m_water,
                             m_renderToTexture, m_flattenMode, m_vectorAutogen})
        setValue(combo, {});
    for (QCheckBox* box : {m_autogenExclusion, m_flattenStatus, m_lineWidth, m_textureChange})
        box->setChecked(false);
    envlib::checkRadioIndex(*m_shapeGroup, static_cast<int>(ShapeChoice::None));
    envlib::checkRadioIndex(*m_textureGroup, static_cast<int>(TextureKind::None));
}

void DlgCfg::setEditable(bool editable)
{
    // Edits become read-only rather than disabled, so their text stays readable and selectable
    // while locked; the other controls have no read-only mode and are disabled instead, Add New
    // included.
    for (QLineEdit* edit : {m_prefixList, m_name, m_desc, m_guid, m_renderPriority, m_flattenPriority,
                            m_flattenOffset, m_stripWidth})
        edit->setReadOnly(!editable);
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_featureClass, m_texture, m_remapType, m_excludeAutogen, m_water, m_renderToTexture,
             m_flattenMode, m_vectorAutogen, m_polygon, m_polyline, m_custom, m_landclass, m_autogenExclusion,
             m_flattenStatus, m_lineWidth, m_textureChange, m_addNew})
        control->setEnabled(editable);
}

ShapeChoice DlgCfg::shapeChoice() const
{
    const int checked = envlib::checkedRadioIndex(*m_shapeGroup);
    // No checked button gives a negative index, which maps to None; with neither Polygon nor
    // Polyline checked, the entry is stored with ShapeChoice::None.
    return checked < 0 ? ShapeChoice::None : static_cast<ShapeChoice>(checked);
}

TextureKind DlgCfg::textureKind() const
{
    const int checked = envlib::checkedRadioIndex(*m_textureGroup);
    return checked < 0 ? TextureKind::None : static_cast<TextureKind>(checked);
}

envlib::TerrainEntry DlgCfg::formValues() const
{
    envlib::TerrainEntry entry;
    // Each field is read back as it is shown; no value is checked here.
    entry.ReferenceName = valueOf(m_texture);
    entry.FeatureClass = valueOf(m_featureClass);
    entry.Desc = valueOf(m_desc);
    entry.Name = valueOf(m_name);
    entry.Guid = valueOf(m_guid);
    entry.FlattenMode = valueOf(m_flattenMode);
    entry.FlattenOffsetMeters = valueOf(m_flattenOffset);
    entry.FlattenPriority = valueOf(m_flattenPriority);
    entry.LandclassRemapType = valueOf(m_remapType);
    entry.RenderToTexture = valueOf(m_renderToTexture);
    entry.RenderPriority = valueOf(m_renderPriority);
    entry.ExcludeAutogen = valueOf(m_excludeAutogen);
    entry.Water = valueOf(m_water);
    entry.StripWidthMeters = valueOf(m_stripWidth);
    entry.VectorAutogen = valueOf(m_vectorAutogen);
    entry.PrefixList = valueOf(m_prefixList);
    entry.AutogenExclusion = m_autogenExclusion->isChecked() ? 1 : 0;
    // The four flags are written back through the same crossed pairing showFields reads them with,
    // so showing and then storing an unchanged entry keeps each flag where it was.
    entry.TextureChange = m_flattenStatus->isChecked() ? 1 : 0;
    entry.LineWidth = m_lineWidth->isChecked() ? 1 : 0;
    entry.FlattenState = m_textureChange->isChecked() ? 1 : 0;
    return entry;
}

int DlgCfg::storeFields()
{
    // StoredTerrainEntry combines the typed values with the two radio choices; the result of the
    // browser's SetChanges is returned to the form unchanged.
    return m_browser.SetChanges(StoredTerrainEntry(formValues(), shapeChoice(), textureKind()));
}

void DlgCfg::onPolygonClicked()
{
    // Polygon allows either texture type again but keeps whichever one is checked.
    m_custom->setEnabled(true);
    m_landclass->setEnabled(true);
}

void DlgCfg::onPolylineClicked()
{
    // A polyline is drawn with a texture set of its own; landclass textures cover areas only.
    m_custom->setChecked(true);
    // Checking Custom before disabling both buttons leaves the group holding a valid choice that
    // cannot be changed while Polyline is set.
    m_custom->setEnabled(false);
    m_landclass->setEnabled(false);
}

void DlgCfg::onTextureDropDown()
{
    // The typed or chosen text is kept so that refilling the list does not lose it.
    const QString text = m_texture->currentText();
    // Signals stay blocked until the method returns, so clearing, refilling and restoring the text
    // send no change signals.
    const QSignalBlocker block(m_texture);
    m_texture->clear();
    QStringList items;
    for (const std::string& name :
         TextureChoices(m_appFolder, shapeChoice(), textureKind(), valueOf(m_featureClass)))
        items.append(envlib::toQString(name));
    m_texture->addItems(envlib::sortedNoCase(std::move(items)));
    // The saved text goes back through toCp1252 so it passes through setValue the same way stored
    // values do.
    setValue(m_texture, envlib::toCp1252(text));
}

void DlgCfg::onAddNewClicked()
{
    // The texture set dialog gets the same application folder and this dialog as its parent;
    // nothing is refreshed afterwards, because the next drop-down of the texture combo reads the
    // choices again.
    DlgText sets(m_ui, m_appFolder, this);
    m_ui.runModal(sets);
}

} // namespace terraintool
