/*
 * Implements the FeatureList.xml record form on RecordForm. The constructor creates one labelled
 * field per FeatureRecord member, lays the fields two to a row in a grid and hands the grid over
 * with setFields. RecordForm receives m_browser before that member is constructed, because bases
 * are built before members, so the base must not use the browser during its own construction.
 * showFields copies m_browser.Current() into the widgets. storeFields builds a fresh record from
 * the widgets and returns m_browser.SetChanges's result. clearFields blanks the form for a new
 * record, and setEditable locks or unlocks it.
 */
#include "terraintool/ui/DlgFeat.h"

#include "envlib/ui/DialogKit.h"
#include "terraintool/ListEditorRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace terraintool {

DlgFeat::DlgFeat(envlib::Ui& ui, const std::string& appFolder, QWidget* parent)
    : RecordForm(ui, m_browser, Texts{Selector, QStringLiteral("Edit")}, parent),
      m_browser(envlib::FeatureListPath(appFolder))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("QV Feature List"));

    const QStringList yesNo = {QStringLiteral("Yes"), QStringLiteral("No")};
    // A fixed list of classes, added in this order; unlike the DlgCust list, it is not sorted.
    m_featureClass = fieldCombo(FeatureClass, QStringLiteral("QV Feature Class"),
                                {QStringLiteral("Roads"), QStringLiteral("Railroads"),
                                 QStringLiteral("Water Bodies"), QStringLiteral("Water Body Coastlines"),
                                 QStringLiteral("Streams And Small Rivers"), QStringLiteral("Night Lighting"),
                                 QStringLiteral("Other Terrain Features"), QStringLiteral("Exclusion")},
                                true);
    m_featureName = fieldEdit(FeatureName, QStringLiteral("Feature Name"));
    m_prefix = fieldEdit(Prefix, QStringLiteral("BGL File Prefix"));
    m_editAppearance = fieldCombo(EditAppearance, QStringLiteral("Allow Edit Appearance"), yesNo, true);
    m_editFlatten = fieldCombo(EditFlatten, QStringLiteral("Allow Change Flatten"), yesNo, true);
    m_imagePath = fieldEdit(ImagePath, QStringLiteral("Image"));
    m_browseImage = envlib::taggedButton(this, QStringLiteral("Browse"), BrowseImage);
    m_visible = fieldCombo(Visible, QStringLiteral("Visible To User:"), yesNo, true);
    m_folder = fieldEdit(Folder, QStringLiteral("Folder"));
    m_performance = fieldEdit(Performance, QStringLiteral("Performance"));
    m_active = new QCheckBox(QStringLiteral("Initially Active"), this);
    envlib::tagControl(m_active, InitiallyActive);
    for (std::size_t i = 0; i < m_desc.size(); ++i)
        m_desc[i] = fieldEdit(Desc1 + static_cast<int>(i), QStringLiteral("Description line %1").arg(i + 1));

    // Each row holds two fields, one in column pair 0 and one in column pair 1. row only advances
    // after the second field. For example, FeatureClass and FeatureName share row 0, and Prefix
    // and Visible share row 1.
    auto* grid = new QGridLayout;
    int row = 0;
    addRow(grid, row, 0, m_featureClass);
    addRow(grid, row++, 1, m_featureName);
    addRow(grid, row, 0, m_prefix);
    addRow(grid, row++, 1, m_visible);
    addRow(grid, row, 0, m_editAppearance);
    addRow(grid, row++, 1, m_editFlatten);
    addRow(grid, row, 0, m_imagePath);
    // The Browse button takes grid column 2 beside the image path, which is why that row has no
    // second field.
    grid->addWidget(m_browseImage, row++, 2);
    addRow(grid, row, 0, m_folder);
    addRow(grid, row++, 1, m_performance);
    grid->addWidget(m_active, row++, 1);
    auto* descLabel = new QLabel(QStringLiteral("Description (4 lines):"), this);
    descLabel->setBuddy(m_desc.front());
    // The description label and each of the four lines span all four columns, one line per row.
    grid->addWidget(descLabel, row++, 0, 1, 4);
    for (QLineEdit* line : m_desc)
        grid->addWidget(line, row++, 0, 1, 4);
    // Columns 1 and 3 get the stretch because the two field widgets of each row sit there.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    setFields(grid);

    connect(m_browseImage, &QPushButton::clicked, this, &DlgFeat::onBrowseClicked);
}

DlgFeat::~DlgFeat() = default;

void DlgFeat::showFields()
{
    // The record is taken as a copy, so the widgets and the browser hold separate values until
    // storeFields hands the form back.
    const envlib::FeatureRecord record = m_browser.Current();
    setValue(m_featureClass, record.FeatureClass);
    setValue(m_featureName, record.FeatureName);
    setValue(m_prefix, record.Prefix);
    setValue(m_editAppearance, record.EditAppearance);
    setValue(m_editFlatten, record.EditFlatten);
    setValue(m_imagePath, record.ImagePath);
    setValue(m_visible, record.Visible);
    setValue(m_folder, record.Folder);
    setValue(m_performance, record.Performance);
    // Active is stored as text. IsInitiallyActive turns it into the check state, and storeFields
    // turns it back with InitiallyActiveText.
    m_active->setChecked(IsInitiallyActive(record.Active));
    // Pointer array, so that the loop below pairs m_desc[i] with Desc1 to Desc4 in order.
    const std::array<const std::string*, 4> desc = {&record.Desc1, &record.Desc2, &record.Desc3,
                                                    &record.Desc4};
    for (std::size_t i = 0; i < m_desc.size(); ++i)
        setValue(m_desc[i], *desc[i]);
}

void DlgFeat::clearFields()
{
    // Visibility, folder, performance and the initial state are kept: a new feature mostly
    // joins the one shown before.
    for (QComboBox* combo : {m_featureClass, m_editAppearance, m_editFlatten})
        setValue(combo, {});
    for (QLineEdit* edit : {m_featureName, m_prefix, m_imagePath})
        edit->clear();
    for (QLineEdit* edit : m_desc)
        edit->clear();
    // Unlike the other editors, this one also leaves no name in the selector and no position.
    setSelectorText(QString());
    showNoPosition();
}

void DlgFeat::setEditable(bool editable)
{
    // Folder and performance become read-only with the rest, even though clearFields keeps their
    // text.
    for (QLineEdit* edit : {m_featureName, m_prefix, m_imagePath, m_folder, m_performance})
        edit->setReadOnly(!editable);
    for (QLineEdit* edit : m_desc)
        edit->setReadOnly(!editable);
    // Combos and the check box have no read-only mode in Qt, so they are disabled instead.
    for (QWidget* control : std::initializer_list<QWidget*>{m_featureClass, m_editAppearance, m_editFlatten,
                                                            m_visible, m_active})
        control->setEnabled(editable);
}

int DlgFeat::storeFields()
{
    envlib::FeatureRecord record;
    record.FeatureName = valueOf(m_featureName);
    record.FeatureClass = valueOf(m_featureClass);
    record.Prefix = valueOf(m_prefix);
    record.Desc1 = valueOf(m_desc[0]);
    record.Desc2 = valueOf(m_desc[1]);
    record.Desc3 = valueOf(m_desc[2]);
    record.Desc4 = valueOf(m_desc[3]);
    record.ImagePath = valueOf(m_imagePath);
    record.EditAppearance = valueOf(m_editAppearance);
    record.EditFlatten = valueOf(m_editFlatten);
    record.Visible = valueOf(m_visible);
    record.Folder = valueOf(m_folder);
    record.Performance = valueOf(m_performance);
    record.Active = InitiallyActiveText(m_active->isChecked());
    // storeFields returns whatever SetChanges returns, and RecordForm decides from that value.
    return m_browser.SetChanges(record);
}

} // namespace terraintool
