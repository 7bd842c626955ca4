/*
 * Builds a modal dialog that either shows one texture set with every input locked, or collects a
 * new set and hands it to CreateTextureSet. Both constructors call build(), which only creates and
 * tags the widgets. initDialog fills them from m_shown in view mode, or from a default-constructed
 * set in create mode. It also shows the layout row for line shapes only and disables all inputs
 * and Save in view mode. onSaveClicked gathers every field, converts it to a CP-1252 string,
 * passes the set on with the folder and the unreadable flag, and closes with result 1.
 */
#include "terraintool/ui/DlgCust.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"
#include "terraintool/EntryDialogs.h"
#include "terraintool/ui/EntryDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace terraintool {

// Create mode: m_shown stays default-constructed, and initDialog shows a blank set.
DlgCust::DlgCust(envlib::Ui& ui, envlib::TextureList& sets, std::string appFolder, Shape shape,
                 QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_sets(sets), m_appFolder(std::move(appFolder)), m_shape(shape),
      m_viewMode(false)
{
    build();
}

// View mode: m_appFolder stays empty, which is harmless because onSaveClicked returns before it is
// used.
DlgCust::DlgCust(envlib::Ui& ui, envlib::TextureList& sets, const envlib::TextureSet& shown, Shape shape,
                 QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_sets(sets), m_shape(shape), m_viewMode(true), m_shown(shown)
{
    build();
}

DlgCust::~DlgCust() = default;

void DlgCust::build()
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Custom Texture Set Creation (Advanced Users Only)"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    m_reference = new QLineEdit(this);
    envlib::tagControl(m_reference, ReferenceName);
    top->addRow(QStringLiteral("Reference Name For Custom Texture Set:"), m_reference);
    m_featureClass = new QComboBox(this);
    envlib::tagControl(m_featureClass, FeatureClass);
    envlib::makeEditableCombo(m_featureClass);
    // The feature classes are sorted before they are added. The combo is editable, so a class
    // outside this list can still be typed.
    m_featureClass->addItems(EntryDialog::sortedItems(
        {"Roads", "Railroads", "WaterPolygons", "WaterPolylines", "Coastlines", "GroundPolygon"}));
    top->addRow(QStringLiteral("Types Of Quenvale Features That Can Be Assigned This Texture Set:"),
                m_featureClass);
    layout->addLayout(top);

    auto* bitmapBox = new QGroupBox(QStringLiteral("Seasonal Bitmap Files:"), this);
    auto* bitmapForm = new QFormLayout(bitmapBox);
    // The order here must match the order of the bitmap pointer arrays in initDialog and
    // onSaveClicked. Index i ties m_bitmaps[i] to the same season in all three places; for
    // example, index 2 is Spring.
    static constexpr std::array<std::pair<int, const char*>, 6> kSeasons = {{{Winter, "Winter"},
                                                                             {HardWinter, "Hard Winter"},
                                                                             {Spring, "Spring"},
                                                                             {Summer, "Summer"},
                                                                             {Fall, "Fall"},
                                                                             {Night, "Night"}}};
    for (std::size_t i = 0; i < kSeasons.size(); ++i) {
        m_bitmaps[i] = new QLineEdit(bitmapBox);
        envlib::tagControl(m_bitmaps[i], kSeasons[i].first);
        bitmapForm->addRow(QString::fromLatin1(kSeasons[i].second), m_bitmaps[i]);
    }
    layout->addWidget(bitmapBox);

    auto* layoutForm = new QFormLayout;
    m_layoutLabel = new QLabel(QStringLiteral("FSX Texture Layout Format:"), this);
    envlib::tagControl(m_layoutLabel, LayoutLabel);
    m_layout = new QComboBox(this);
    envlib::tagControl(m_layout, Layout);
    envlib::makeEditableCombo(m_layout);
    m_layout->addItems({QStringLiteral("3_PLUS_4"), QStringLiteral("7_PLUS_4"), QStringLiteral("3_PLUS_1")});
    layoutForm->addRow(m_layoutLabel, m_layout);
    m_layoutLabel->setBuddy(m_layout);
    layout->addLayout(layoutForm);

    m_save = envlib::taggedButton(this, QStringLiteral("Save"), Save);
    m_save->setDefault(true);
    QPushButton* cancel = envlib::closingButton(*this, QStringLiteral("Cancel"), Cancel, 2);
    layout->addLayout(envlib::buttonRow({m_save, cancel}, envlib::RowAlign::Right));
    // Only Save needs a slot here; Cancel closes the dialog through envlib::closingButton.
    connect(m_save, &QPushButton::clicked, this, &DlgCust::onSaveClicked);
}

void DlgCust::initDialog()
{
    // Layouts are formats of line textures.
    const bool line = m_shape == Shape::Line;
    // For Shape::None and Shape::Polygon the layout label and combo are hidden.
    m_layoutLabel->setVisible(line);
    m_layout->setVisible(line);

    const envlib::TextureSet shown = m_viewMode ? m_shown : envlib::TextureSet{};
    m_reference->setText(envlib::toQString(shown.ReferenceName));
    // The index is cleared before the edit text is set, so no list item stays selected. The stored
    // text then shows as it is, even if it matches no list item.
    m_featureClass->setCurrentIndex(-1);
    m_featureClass->setEditText(envlib::toQString(shown.FeatureClass));
    const std::array<const std::string*, 6> bitmaps = {&shown.Winter, &shown.HardWinter, &shown.Spring,
                                                       &shown.Summer, &shown.Fall,       &shown.Night};
    for (std::size_t i = 0; i < bitmaps.size(); ++i)
        m_bitmaps[i]->setText(envlib::toQString(*bitmaps[i]));
    m_layout->setCurrentIndex(-1);
    m_layout->setEditText(envlib::toQString(shown.Layout));

    for (QWidget* input : {static_cast<QWidget*>(m_reference), static_cast<QWidget*>(m_featureClass),
                           static_cast<QWidget*>(m_layout)})
        input->setEnabled(!m_viewMode);
    for (QLineEdit* bitmap : m_bitmaps)
        bitmap->setEnabled(!m_viewMode);
    m_save->setEnabled(!m_viewMode);
}

void DlgCust::onSaveClicked()
{
    // A second guard besides the disabled Save button: nothing is written in view mode.
    if (m_viewMode)
        return;
    envlib::TextureSet set;
    set.ReferenceName = envlib::toCp1252(m_reference->text());
    set.FeatureClass = envlib::toCp1252(m_featureClass->currentText());
    std::array<std::string*, 6> bitmaps = {&set.Winter, &set.HardWinter, &set.Spring,
                                           &set.Summer, &set.Fall,       &set.Night};
    for (std::size_t i = 0; i < bitmaps.size(); ++i)
        *bitmaps[i] = envlib::toCp1252(m_bitmaps[i]->text());
    // Read even when the row is hidden for polygon shapes, so the set carries whatever text the
    // combo holds.
    set.Layout = envlib::toCp1252(m_layout->currentText());
    // m_listUnreadable, set through setListUnreadable, goes along with the set. No outcome of the
    // call is checked here, and the dialog closes with 1 right after it.
    CreateTextureSet(m_sets, set, m_appFolder, m_ui, m_listUnreadable);
    done(1);
}

} // namespace terraintool
