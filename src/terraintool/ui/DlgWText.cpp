#include "terraintool/ui/DlgWText.h"

#include "envlib/ui/Accessibility.h"
#include "envlib/ui/CPictureCtrl.h"
#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"
#include "terraintool/CCDoc.h"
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

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <utility>

namespace terraintool {

namespace {

constexpr int kLastTexture =
    static_cast<int>(std::tuple_size_v<std::remove_cvref_t<decltype(LandclassTextureTable())>>) - 1;

const LandclassTexture& textureAt(int index)
{
    return LandclassTextureTable()[static_cast<std::size_t>(index)];
}

} // namespace

DlgWText::DlgWText(envlib::Ui& ui, CCDoc& doc, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_doc(doc), m_features(new QComboBox(this)),
      m_picture(new envlib::CPictureCtrl(this)), m_displayedName(new QLabel(this)),
      m_assignedName(new QLabel(this))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Change Assigned Water Textures"));

    auto* fast = new QGroupBox(QStringLiteral("Fast Assignment Using Recommended Seasonal Textures"), this);
    auto* fastRow = new QHBoxLayout(fast);
    const std::pair<int, WaterSeason> seasons[] = {
        {WetSeason, WaterSeason::Wet}, {DrySeason, WaterSeason::Dry}, {WinterIce, WaterSeason::HardWinter}};
    const QString seasonTexts[] = {QStringLiteral("Wet Season"), QStringLiteral("Dry Season"),
                                   QStringLiteral("Hard Winter (Ice)")};
    for (std::size_t i = 0; i < 3; ++i) {
        QPushButton* button = envlib::taggedButton(fast, seasonTexts[i], seasons[i].first);
        const WaterSeason season = seasons[i].second;
        connect(button, &QPushButton::clicked, this, [this, season] { onSeasonClicked(season); });
        fastRow->addWidget(button);
    }

    auto* manual = new QGroupBox(QStringLiteral("Manual Override"), this);
    auto* featureLabel = new QLabel(QStringLiteral("Quenvale X Water Feature List:"), manual);
    envlib::tagControl(m_features, FeatureCombo);
    m_features->setParent(manual);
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
        const QSignalBlocker blocker(m_features);
        m_features->clear();
    }
    m_displayed = m_assigned = 0;
    showDisplayed();
    showAssigned();

    m_water = BuildWaterFeatureList(m_doc.terrainList);
    {
        const QSignalBlocker blocker(m_features);
        QStringList descs;
        descs.reserve(static_cast<qsizetype>(m_water.size()));
        for (const WaterFeature& feature : m_water)
            descs.append(envlib::toQString(feature.desc));
        m_features->addItems(envlib::sortedNoCase(std::move(descs)));
        m_current = m_water.empty() ? std::string() : m_water.back().desc;
        m_features->setCurrentIndex(m_features->findText(envlib::toQString(m_current)));
    }
    lookUpAssigned();
}

void DlgWText::onFeatureSelChange(int index)
{
    if (index < 0)
        return;
    const auto busy = m_ui.busy();
    m_current = envlib::toCp1252(m_features->itemText(index));
    lookUpAssigned();
}

void DlgWText::onNextClicked()
{
    if (m_displayed < kLastTexture) {
        ++m_displayed;
        showDisplayed();
    }
}

void DlgWText::onPreviousClicked()
{
    if (m_displayed > 0) {
        --m_displayed;
        showDisplayed();
    }
}

void DlgWText::onAssignClicked()
{
    // The feature is the one the box shows, typed or picked; a text that names no feature gets
    // nothing written.
    m_current = envlib::toCp1252(m_features->currentText());
    {
        const auto busy = m_ui.busy();
        if (!AssignWaterTexture(m_doc.paths.terrainCfgFolder, m_water, m_current, m_displayed, m_ui))
            return;
    }
    m_assigned = m_displayed;
    showAssigned();
}

void DlgWText::onQuickSelectClicked()
{
    const int count = kLastTexture + 1;
    DlgSel select(count, this);
    if (m_ui.runModal(select) != 1)
        return;
    const auto& table = LandclassTextureTable();
    const auto it = std::ranges::find_if(
        table, [&](const LandclassTexture& t) { return t.display == select.selectedName(); });
    if (it == table.end())
        return;
    m_displayed = static_cast<int>(it - table.begin());
    showDisplayed();
}

void DlgWText::onSeasonClicked(WaterSeason season)
{
    {
        const auto busy = m_ui.busy();
        AssignSeasonalTextures(m_doc.paths.terrainCfgFolder, m_water, season, m_ui);
    }
    initDialog();
}

void DlgWText::lookUpAssigned()
{
    const int found = LookUpAssignedTexture(m_doc.paths.terrainCfgFolder, m_water, m_current);
    if (found < 0)
        return;
    m_displayed = m_assigned = found;
    showDisplayed();
    showAssigned();
}

void DlgWText::showDisplayed()
{
    const LandclassTexture& texture = textureAt(m_displayed);
    m_picture->LoadPictureFile(m_doc.appFolder() + "\\LCImages\\" + std::string(texture.image) + ".jpg");
    m_displayedName->setText(envlib::toQString(texture.display));
}

void DlgWText::showAssigned()
{
    m_assignedName->setText(envlib::toQString(textureAt(m_assigned).display));
}

} // namespace terraintool
