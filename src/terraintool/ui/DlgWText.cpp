/*
 * Lets the user browse the simulator's landclass water textures and assign one to each of the
 * product's water features. All state sits in the WaterTextureBrowser, and the widgets only show
 * its displayed and assigned textures. initDialog reopens the browser from the terrain list, fills
 * the combo with the feature descriptions sorted without regard to case, and selects the browser's
 * current feature. Next, Previous and Quick Select only move the displayed texture. Assign and the
 * season buttons pass changes to the browser, and after a season button the whole dialog is
 * rebuilt through initDialog.
 */
#include "terraintool/ui/DlgWText.h"

#include "envlib/ui/Accessibility.h"
#include "envlib/ui/CPictureCtrl.h"
#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"
#include "terraintool/LandclassTables.h"
#include "terraintool/ui/DlgSel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace terraintool {

DlgWText::DlgWText(envlib::Ui& ui, Inputs inputs, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_inputs(std::move(inputs)), m_browser(m_inputs.terrainCfgFolder),
      m_features(new QComboBox(this)), m_picture(new envlib::CPictureCtrl(this)),
      m_displayedName(new QLabel(this)), m_assignedName(new QLabel(this))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Change Assigned Water Textures"));

    auto* fast = new QGroupBox(QStringLiteral("Fast Assignment Using Recommended Seasonal Textures"), this);
    auto* fastRow = new QHBoxLayout(fast);
    // Each pair ties a button's control id to the season it assigns. seasons and seasonTexts must
    // stay in the same order, as i walks both up to 3.
    const std::pair<int, WaterSeason> seasons[] = {
        {WetSeason, WaterSeason::Wet}, {DrySeason, WaterSeason::Dry}, {WinterIce, WaterSeason::HardWinter}};
    const QString seasonTexts[] = {QStringLiteral("Wet Season"), QStringLiteral("Dry Season"),
                                   QStringLiteral("Hard Winter (Ice)")};
    for (std::size_t i = 0; i < 3; ++i) {
        QPushButton* button = envlib::taggedButton(fast, seasonTexts[i], seasons[i].first);
        const WaterSeason season = seasons[i].second;
        // season is captured by value, so each button keeps its own.
        connect(button, &QPushButton::clicked, this, [this, season] { onSeasonClicked(season); });
        fastRow->addWidget(button);
    }

    auto* manual = new QGroupBox(QStringLiteral("Manual Override"), this);
    auto* featureLabel = new QLabel(QStringLiteral("Quenvale X Water Feature List:"), manual);
    envlib::tagControl(m_features, FeatureCombo);
    m_features->setParent(manual);
    // Editable, so a description may be typed; onAssignClicked reads the current text, not the
    // selected index.
    envlib::makeEditableCombo(m_features);
    m_features->setAccessibleName(featureLabel->text());
    featureLabel->setBuddy(m_features);
    envlib::tagControl(m_picture, Picture);
    m_picture->setParent(manual);
    m_picture->setMinimumSize(256, 192);
    envlib::tagControl(m_displayedName, DisplayedName);
    m_displayedName->setParent(manual);
    envlib::tagControl(m_assignedName, AssignedName);
    m_assignedName->setParent(manual);
    envlib::showsValue(m_displayedName, QStringLiteral("Current Displayed Texture"));
    envlib::showsValue(m_assignedName, QStringLiteral("Current Assigned Texture"));

    QPushButton* next = envlib::taggedButton(manual, QStringLiteral("View\nNext\n-->>"), Next);
    QPushButton* previous = envlib::taggedButton(manual, QStringLiteral("View\nPrevious\n<<--"), Previous);
    QPushButton* assign =
        envlib::taggedButton(manual, QStringLiteral("Change To\nDisplayed\nTexture"), Assign);
    QPushButton* quick = envlib::taggedButton(manual, QStringLiteral("Quick\nSelect"), QuickSelect);
    connect(next, &QPushButton::clicked, this, &DlgWText::onNextClicked);
    connect(previous, &QPushButton::clicked, this, &DlgWText::onPreviousClicked);
    connect(assign, &QPushButton::clicked, this, &DlgWText::onAssignClicked);
    connect(quick, &QPushButton::clicked, this, &DlgWText::onQuickSelectClicked);
    // activated is emitted only when the user picks an item, so the setCurrentIndex in initDialog
    // does not reach this handler.
    connect(m_features, &QComboBox::activated, this, &DlgWText::onFeatureSelChange);

    auto* grid = new QGridLayout(manual);
    grid->addWidget(featureLabel, 0, 0, 1, 2);
    grid->addWidget(m_features, 1, 0, 1, 2);
    grid->addWidget(m_picture, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Current Displayed Texture :"), manual), 3, 0);
    grid->addWidget(m_displayedName, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Current Assigned Texture :"), manual), 4, 0);
    grid->addWidget(m_assignedName, 4, 1);
    auto* browse = new QHBoxLayout;
    for (QPushButton* b : {previous, next, assign, quick})
        browse->addWidget(b);
    grid->addLayout(browse, 5, 0, 1, 2);

    QPushButton* quit = envlib::closingButton(*this, QStringLiteral("Quit"), Quit, 2);
    QPushButton* save = envlib::hiddenDefaultButton(*this, QStringLiteral("Save Changes"), SaveChanges, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fast);
    layout->addWidget(manual, 1);
    layout->addLayout(envlib::buttonRow({quit}, envlib::RowAlign::Right));
    layout->addWidget(save);
}

DlgWText::~DlgWText() = default;

void DlgWText::initDialog()
{
    {
        // The combo is emptied before the browser is reopened, with its signals blocked so nothing
        // reacts to the clearing.
        const QSignalBlocker blocker(m_features);
        m_features->clear();
    }
    m_browser.Open(m_inputs.terrainList);
    // Shown straight after Open so the picture and labels are current even when the Select below
    // returns false.
    showDisplayed();
    showAssigned();
    {
        const QSignalBlocker blocker(m_features);
        QStringList descs;
        for (const std::string& desc : m_browser.FeatureDescs())
            descs.append(envlib::toQString(desc));
        m_features->addItems(envlib::sortedNoCase(std::move(descs)));
        // findText gives -1 when the current feature is not among the descriptions, which leaves
        // the combo with no selection.
        m_features->setCurrentIndex(m_features->findText(envlib::toQString(m_browser.Current())));
    }
    // Only a successful Select refreshes the picture and labels a second time.
    if (m_browser.Select(m_browser.Current())) {
        showDisplayed();
        showAssigned();
    }
}

void DlgWText::onFeatureSelChange(int index)
{
    // A negative index names no item.
    if (index < 0)
        return;
    const auto busy = m_ui.busy();
    // The item text is converted to Windows-1252 before it goes to the browser, because the combo
    // was filled from the browser's FeatureDescs.
    if (m_browser.Select(envlib::toCp1252(m_features->itemText(index)))) {
        showDisplayed();
        showAssigned();
    }
}

void DlgWText::onNextClicked()
{
    // The picture is reloaded only when the browser reports a move.
    if (m_browser.Next())
        showDisplayed();
}

void DlgWText::onPreviousClicked()
{
    if (m_browser.Previous())
        showDisplayed();
}

void DlgWText::onAssignClicked()
{
    // The feature is the one the box shows, typed or picked; a text that names no feature gets
    // nothing written.
    {
        // The inner scope ends the busy state before the label is refreshed; on a false return the
        // label is left as it was.
        const auto busy = m_ui.busy();
        if (!m_browser.Assign(envlib::toCp1252(m_features->currentText()), m_ui))
            return;
    }
    showAssigned();
}

void DlgWText::onQuickSelectClicked()
{
    // DlgSel is given the number of landclass textures, and only a result of 1 counts as a pick.
    DlgSel select(static_cast<int>(LandclassTextureTable().size()), this);
    if (m_ui.runModal(select) != 1)
        return;
    if (m_browser.ShowByName(select.selectedName()))
        showDisplayed();
}

void DlgWText::onSeasonClicked(WaterSeason season)
{
    {
        const auto busy = m_ui.busy();
        m_browser.AssignSeason(season, m_ui);
    }
    // initDialog reopens the browser and rebuilds the combo, so the list and both labels show the
    // browser's state afresh after the season change.
    initDialog();
}

void DlgWText::showDisplayed()
{
    m_picture->LoadPictureFile(m_browser.DisplayedPicture(m_inputs.appFolder));
    m_displayedName->setText(envlib::toQString(m_browser.DisplayedTexture().display));
}

void DlgWText::showAssigned()
{
    m_assignedName->setText(envlib::toQString(m_browser.AssignedTexture().display));
}

} // namespace terraintool
