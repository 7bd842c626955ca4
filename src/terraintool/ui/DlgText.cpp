/*
 * Edits the records of the product's texture list through a RecordForm whose record source is a
 * TextureListBrowser. The form shows one record's reference name, feature class, three description
 * lines, layout and six seasonal bitmap file names, together with the sample picture of one chosen
 * season. RecordForm calls the overridden showFields, clearFields, setEditable and storeFields;
 * the six season rows are tied to their record fields by position through kSeasonControls and
 * seasonField. The Browse and show buttons first read the whole form back into a TextureSet,
 * change it, and redisplay it, so typed but unsaved values survive.
 */
#include "terraintool/ui/DlgText.h"

#include "envlib/ui/Accessibility.h"
#include "envlib/ui/CPictureCtrl.h"
#include "envlib/ui/DialogKit.h"
#include "terraintool/ListEditorRules.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace terraintool {
namespace {

struct SeasonControls
{
    const char* label;
    int field;
    int browse;
    int show;
};
// The order here fixes the index used by m_seasons, m_browse, m_show, seasonField and the button
// lambdas: index 0 is Winter and index 5 is Night.
constexpr std::array<SeasonControls, 6> kSeasonControls = {{
    {"Winter", DlgText::Winter, DlgText::BrowseWinter, DlgText::ShowWinter},
    {"Hard Winter", DlgText::HardWinter, DlgText::BrowseHardWinter, DlgText::ShowHardWinter},
    {"Spring", DlgText::Spring, DlgText::BrowseSpring, DlgText::ShowSpring},
    {"Summer", DlgText::Summer, DlgText::BrowseSummer, DlgText::ShowSummer},
    {"Fall", DlgText::Fall, DlgText::BrowseFall, DlgText::ShowFall},
    {"Night", DlgText::Night, DlgText::BrowseNight, DlgText::ShowNight},
}};

// Maps a season index to the matching string member of the set, in the same order as
// kSeasonControls; the index must be below 6.
std::string& seasonField(envlib::TextureSet& set, std::size_t season)
{
    std::array<std::string*, 6> fields = {&set.Winter, &set.HardWinter, &set.Spring,
                                          &set.Summer, &set.Fall,       &set.Night};
    return *fields[season];
}

} // namespace

DlgText::DlgText(envlib::Ui& ui, std::string appFolder, QWidget* parent)
    : RecordForm(ui, m_browser, Texts{Selector, QStringLiteral("Unlock")}, parent),
      m_appFolder(std::move(appFolder)), m_browser(envlib::TextureListPath(m_appFolder)),
      m_season(kInitialSeason), m_sample(new envlib::CPictureCtrl(this)), m_caption(new QLabel(this))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Texture Definition Groupings For Use With Quenvale"));

    m_referenceName = fieldEdit(ReferenceName, QStringLiteral("Quenvale Reference Name"));
    m_featureClass = fieldCombo(FeatureClass, QStringLiteral("QV Feature Class"),
                                {QStringLiteral("Roads"), QStringLiteral("Railroads"),
                                 QStringLiteral("WaterPolygons"), QStringLiteral("WaterPolylines"),
                                 QStringLiteral("Coastlines"), QStringLiteral("GroundPolygon")},
                                true);
    m_desc = {fieldEdit(Desc1, QStringLiteral("Description line 1")),
              fieldEdit(Desc2, QStringLiteral("Description line 2")),
              fieldEdit(Desc3, QStringLiteral("Description line 3"))};
    m_layout = fieldCombo(
        Layout, QStringLiteral("Layout"),
        {QStringLiteral("3_PLUS_4"), QStringLiteral("7_PLUS_4"), QStringLiteral("3_PLUS_1")}, false);

    auto* grid = new QGridLayout;
    int row = 0;
    addRow(grid, row++, 0, m_referenceName);
    addRow(grid, row++, 0, m_featureClass);
    auto* descLabel = new QLabel(QStringLiteral("Description"), this);
    // The one Description label is the buddy of the first line; the three lines stack on
    // consecutive rows in column 1.
    descLabel->setBuddy(m_desc.front());
    grid->addWidget(descLabel, row, 0);
    for (QLineEdit* line : m_desc)
        grid->addWidget(line, row++, 1);
    addRow(grid, row++, 0, m_layout);
    // Grid columns: 0 for labels, 1 for fields (the only one that stretches), 2 for Browse, 3 for
    // the show-sample arrows.
    grid->addWidget(new QLabel(QStringLiteral("Seasonal Bitmap Files"), this), row++, 0, 1, 2);
    for (std::size_t i = 0; i < kSeasonControls.size(); ++i) {
        const SeasonControls& s = kSeasonControls[i];
        m_seasons[i] = fieldEdit(s.field, QString::fromLatin1(s.label));
        m_browse[i] = envlib::taggedButton(this, QStringLiteral("Browse"), s.browse);
        m_show[i] = envlib::taggedButton(this, QStringLiteral("-->"), s.show);
        const QString seasonName = QString::fromLatin1(s.label).remove(QLatin1Char(':')).trimmed();
        m_browse[i]->setAccessibleName(QStringLiteral("Browse For %1").arg(seasonName));
        m_show[i]->setAccessibleName(QStringLiteral("Show %1 Sample").arg(seasonName));
        addRow(grid, row, 0, m_seasons[i]);
        grid->addWidget(m_browse[i], row, 2);
        grid->addWidget(m_show[i], row++, 3);
        // The index is captured by value, so each button's lambda keeps its own season after the
        // loop ends.
        const int season = static_cast<int>(i);
        connect(m_browse[i], &QPushButton::clicked, this, [this, season] { onBrowseClicked(season); });
        connect(m_show[i], &QPushButton::clicked, this, [this, season] { onShowSampleClicked(season); });
    }

    envlib::tagControl(m_sample, Sample);
    m_sample->setMinimumSize(256, 256);
    envlib::tagControl(m_caption, SampleCaption);
    m_caption->setAlignment(Qt::AlignCenter);
    envlib::showsValue(m_caption, QStringLiteral("Sample"));
    auto* picture = new QVBoxLayout;
    picture->addWidget(m_caption);
    picture->addWidget(m_sample, 1);
    auto* note =
        new QLabel(QStringLiteral("* Sample image is smaller and less defined than actual texture"), this);
    note->setWordWrap(true);
    picture->addWidget(note);

    grid->setColumnStretch(1, 1);
    auto* fields = new QHBoxLayout;
    fields->addLayout(grid, 1);
    fields->addLayout(picture);
    setFields(fields);
}

DlgText::~DlgText() = default;

void DlgText::showFields()
{
    // One copy of the current record feeds both the fields and the sample, so the two always
    // agree.
    const envlib::TextureSet set = m_browser.Current();
    showValues(set);
    showSample(set);
}

void DlgText::showValues(const envlib::TextureSet& set)
{
    setValue(m_referenceName, set.ReferenceName);
    setValue(m_featureClass, set.FeatureClass);
    setValue(m_desc[0], set.Desc1);
    setValue(m_desc[1], set.Desc2);
    setValue(m_desc[2], set.Desc3);
    setValue(m_layout, set.Layout);
    // A copy is needed because seasonField takes a non-const set.
    envlib::TextureSet shown = set;
    for (std::size_t i = 0; i < m_seasons.size(); ++i)
        setValue(m_seasons[i], seasonField(shown, i));
}

void DlgText::showSample(const envlib::TextureSet& set)
{
    // The caption names the season whose picture is shown, which can differ from the season row
    // last edited.
    m_caption->setText(envlib::toQString(m_season));
    m_sample->LoadPictureFile(SamplePicturePath(m_appFolder, SeasonFile(set, m_season)));
}

void DlgText::clearFields()
{
    // Only the fields are blanked; the sample picture and its caption are left as they were.
    showValues(envlib::TextureSet());
}

void DlgText::setEditable(bool editable)
{
    m_referenceName->setReadOnly(!editable);
    for (QLineEdit* edit : m_desc)
        edit->setReadOnly(!editable);
    for (QLineEdit* edit : m_seasons)
        edit->setReadOnly(!editable);
    m_featureClass->setEnabled(editable);
    m_layout->setEnabled(editable);
    // Only the Browse buttons are disabled; the show buttons stay usable because they only change
    // which sample is displayed.
    for (QPushButton* button : m_browse)
        button->setEnabled(editable);
}

envlib::TextureSet DlgText::formValues() const
{
    envlib::TextureSet set;
    set.ReferenceName = valueOf(m_referenceName);
    set.FeatureClass = valueOf(m_featureClass);
    set.Desc1 = valueOf(m_desc[0]);
    set.Desc2 = valueOf(m_desc[1]);
    set.Desc3 = valueOf(m_desc[2]);
    set.Layout = valueOf(m_layout);
    for (std::size_t i = 0; i < m_seasons.size(); ++i)
        seasonField(set, i) = valueOf(m_seasons[i]);
    return set;
}

int DlgText::storeFields()
{
    // The browser's result code is passed straight back to RecordForm.
    return m_browser.SetChanges(formValues());
}

void DlgText::onBrowseClicked(int season)
{
    // Reading the form first keeps edits in other fields, which would otherwise be overwritten by
    // showValues.
    envlib::TextureSet set = formValues();
    // The chooser may leave the process in the folder it was closed in; the program's
    // relative paths (the sample pictures) need the folder it was started in.
    const QString workingFolder = QDir::currentPath();
    const std::string chosen =
        m_ui.chooseOpenFile("Open", "", "Graphic Files (*.BMP)|BMP Files (*.BMP)|*.BMP||");
    QDir::setCurrent(workingFolder);
    // Only the file name is stored, without its folder.
    seasonField(set, static_cast<std::size_t>(season)) = FileNameWithoutFolder(chosen);
    showValues(set);
    showSample(set);
}

void DlgText::onShowSampleClicked(int season)
{
    // The sample is loaded from the file name as typed in the form, not as saved in the record.
    const envlib::TextureSet set = formValues();
    m_season = std::string(kSeasonNames[static_cast<std::size_t>(season)]);
    showValues(set);
    showSample(set);
}

} // namespace terraintool
