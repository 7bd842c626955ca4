/*
 * Edits the texture set assigned to the terrain entry chosen in an EntryDialog, which supplies the
 * entry list, the filters and the section reading and saving; this class fills in the hooks.
 * takeRecord and readSection set the feature class, shape, texture type and TEXTURES value;
 * afterChoose turns these into the text shown in the set combo, and showState copies m_setText and
 * m_type into the controls. The set list is loaded at each opening and refilled into the combo on
 * every drop-down, filtered by shape and feature class. Save and View are enabled only after a
 * choice or an edit.
 */
#include "terraintool/ui/DlgText2.h"

#include "envlib/ui/Accessibility.h"
#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"
#include "platform/Desktop.h"
#include "terraintool/LandclassTables.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace terraintool {

namespace {

// A combo box that is filled each time its list opens.
class DropDownCombo final : public QComboBox
{
public:
    // The callback runs before the popup opens, so the owner can refill the list just in time.
    DropDownCombo(std::function<void()> onDropDown, QWidget* parent)
        : QComboBox(parent), m_onDropDown(std::move(onDropDown))
    {}
    void showPopup() override
    {
        m_onDropDown();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_onDropDown;
};

} // namespace

DlgText2::DlgText2(envlib::Ui& ui, Inputs inputs, QWidget* parent)
    : EntryDialog(ui, std::move(inputs), EntryDialogKind::Texture,
                  {{FilterAll, "All"},
                   {FilterRoads, "Roads"},
                   {FilterRailroads, "Railroads"},
                   {FilterCoastlines, "Coastlines"},
                   {FilterWaterBodies, "Water Bodies"},
                   {FilterStreams, "Streams"},
                   {FilterOther, "Other"}},
                  parent)
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Modify Texture Associated With Quenvale Feature"));

    // The set list is refilled on each drop-down, because which sets fit depends on the entry
    // chosen at that moment.
    m_setCombo = new DropDownCombo([this] { onTextureSetDropDown(); }, this);
    envlib::tagControl(m_setCombo, TextureSetCombo);
    envlib::makeEditableCombo(m_setCombo);
    auto* setLabel = new QLabel(QStringLiteral("Texture\nSet"), this);
    setLabel->setBuddy(m_setCombo);
    auto* setRow = new QHBoxLayout;
    setRow->addWidget(setLabel);
    setRow->addWidget(m_setCombo, 1);
    body()->addLayout(setRow);

    m_custom = new QRadioButton(QStringLiteral("Custom"), this);
    envlib::tagControl(m_custom, Custom);
    m_landclass = new QRadioButton(QStringLiteral("Landclass"), this);
    envlib::tagControl(m_landclass, Landclass);
    // The buttons only show the type: the dialog sets both itself.
    m_custom->setAutoExclusive(false);
    m_landclass->setAutoExclusive(false);
    envlib::readAsRadio(m_custom);
    envlib::readAsRadio(m_landclass);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("Texture Type: "), this));
    typeRow->addWidget(m_custom);
    typeRow->addWidget(m_landclass);
    typeRow->addStretch(1);
    body()->addLayout(typeRow);

    m_save = envlib::taggedButton(this, QStringLiteral("Save Modification"), SaveModification);
    QPushButton* create =
        envlib::taggedButton(this, QStringLiteral("Create New Custom Texture Set"), CreateSet);
    m_view = envlib::taggedButton(this, QStringLiteral("View Selected Custom Texture Set"), ViewSet);
    // Done closes with 2 and the hidden default OK button with 1.
    QPushButton* done = envlib::closingButton(*this, QStringLiteral("Done"), Done, 2);
    QPushButton* ok = envlib::hiddenDefaultButton(*this, QStringLiteral("OK"), Ok, 1);
    auto* actions = new QHBoxLayout;
    actions->addWidget(create);
    actions->addWidget(m_view);
    body()->addLayout(actions);
    body()->addLayout(envlib::buttonRow({m_save, done}, envlib::RowAlign::Right));
    body()->addWidget(ok);

    connect(m_save, &QPushButton::clicked, this, &DlgText2::onSaveClicked);
    connect(create, &QPushButton::clicked, this, &DlgText2::onCreateClicked);
    connect(m_view, &QPushButton::clicked, this, &DlgText2::onViewClicked);
    connect(m_custom, &QRadioButton::clicked, this, &DlgText2::showState);
    connect(m_landclass, &QRadioButton::clicked, this, &DlgText2::showState);
    // Picking the set already shown is a choice too.
    connect(m_setCombo, &QComboBox::activated, this, &DlgText2::onTextureSetSelChange);
    // textEdited fires only on typing, not when showState or the drop-down refill set the text.
    connect(m_setCombo->lineEdit(), &QLineEdit::textEdited, this, &DlgText2::onTextureSetEdited);
}

DlgText2::~DlgText2() = default;

void DlgText2::initDialog()
{
    EntryDialog::initDialog();
    // A missing or broken list offers no sets.
    const int loaded = m_sets.LoadList(envlib::TextureListPath(m_inputs.appFolder));
    if (loaded != envlib::kListLoaded)
        m_sets.Empty();
    m_setsUnreadable = loaded == envlib::kListMalformed;
    // Both buttons stay disabled until a record is chosen or the set text is changed.
    m_save->setEnabled(false);
    m_view->setEnabled(false);
    showState();
}

void DlgText2::takeRecord(const envlib::TerrainEntry& record)
{
    m_entryClass = record.FeatureClass;
    // Any shape type other than "POLY" is treated as a line.
    m_shape = record.ShapeType == "POLY" ? DlgCust::Shape::Polygon : DlgCust::Shape::Line;
    m_type = TextureTypeOf(record.ReferenceName);
}

bool DlgText2::readSection(int section)
{
    const auto values = ReadEntryKeys(terrainCfgFolder(), section, {kTexturesKey}, m_ui);
    if (!values)
        return false;
    // When the section has no TEXTURES key the textures are cleared and m_type keeps the value
    // takeRecord derived from the reference name.
    if ((*values)[0]) {
        m_textures = *(*values)[0];
        m_type = TextureTypeOf(m_textures);
    } else {
        m_textures.clear();
    }
    return true;
}

void DlgText2::afterChoose()
{
    if (m_type == TextureType::Landclass) {
        m_setText = m_textures;
    } else if (const auto set = MatchTextureSet(m_sets, m_textures)) {
        m_setText = *set;
    }
    showState();
    m_view->setEnabled(true);
}

void DlgText2::afterFilter()
{
    // Clearing the text keeps a set from a record that is no longer listed from staying on screen.
    m_setText.clear();
    showState();
}

void DlgText2::showState()
{
    {
        // The blocker keeps the programmatic index and text changes from emitting the combo's
        // signals.
        const QSignalBlocker blocker(m_setCombo);
        const QString text = envlib::toQString(m_setText);
        // findText gives -1 for text that is not in the list, which leaves no current item;
        // setEditText then shows the text anyway.
        m_setCombo->setCurrentIndex(m_setCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        m_setCombo->setEditText(text);
    }
    m_custom->setChecked(m_type == TextureType::Custom);
    m_landclass->setChecked(m_type == TextureType::Landclass);
}

void DlgText2::readControls()
{
    // The text is taken from the editable line, so a typed name counts as much as one picked from
    // the list.
    m_setText = envlib::toCp1252(m_setCombo->currentText());
}

bool DlgText2::saveSection(int section)
{
    SaveTextures(terrainCfgFolder(), section, m_sets, m_setText, m_ui);
    // A text that names no set stops the save before anything is tried.
    return TexturesValueFor(m_sets, m_setText).has_value();
}

void DlgText2::onTextureSetDropDown()
{
    const QSignalBlocker blocker(m_setCombo);
    const QString text = m_setCombo->currentText();
    m_setCombo->clear();
    // The choices depend on whether the entry is a polygon and on its feature class, so they
    // change from one entry to the next.
    m_setCombo->addItems(
        sortedItems(TextureSetChoices(m_sets, m_shape == DlgCust::Shape::Polygon, m_entryClass)));
    // The text that was there before the refill is put back, including text typed by hand.
    m_setCombo->setCurrentIndex(m_setCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_setCombo->setEditText(text);
}

void DlgText2::enableEditButtons()
{
    // Marks the entry as having unsaved changes in EntryDialog before enabling the buttons.
    setUnsavedChanges();
    m_save->setEnabled(true);
    m_view->setEnabled(true);
}

void DlgText2::onTextureSetSelChange(int index)
{
    // A negative index means nothing was picked, so nothing changes.
    if (index < 0)
        return;
    enableEditButtons();
    m_setText = envlib::toCp1252(m_setCombo->itemText(index));
    // The type follows the picked name, so the radio buttons switch between Custom and Landclass
    // as the user chooses.
    m_type = TextureTypeOf(m_setText);
    showState();
}

void DlgText2::onTextureSetEdited()
{
    enableEditButtons();
}

void DlgText2::onViewClicked()
{
    const std::string text = envlib::toCp1252(m_setCombo->currentText());
    // Landclass names get a notice instead, since they have no set record to show.
    if (IsLandclassName(text)) {
        m_ui.message(std::string(kLandclassNotice), std::string(kLandclassNoticeTitle),
                     platform::Icon::Exclamation);
        return;
    }
    envlib::TextureSet shown;
    // The first set whose reference name matches exactly is shown; if none matches, the view opens
    // with a default-constructed set.
    for (const envlib::TextureSet& set : m_sets.Records()) {
        if (set.ReferenceName == text) {
            shown = set;
            break;
        }
    }
    DlgCust view(m_ui, m_sets, shown, m_shape, this);
    m_ui.runModal(view);
}

void DlgText2::onCreateClicked()
{
    // The explanation is shown before the create form opens, every time.
    m_ui.message(std::string(kCustomSetExplanation), std::string(kCustomSetTitle),
                 platform::Icon::Exclamation);
    DlgCust create(m_ui, m_sets, m_inputs.appFolder, m_shape, this);
    create.setListUnreadable(m_setsUnreadable);
    m_ui.runModal(create);
}

} // namespace terraintool
