/*
 * Runs the simulator performance settings dialog. buildControls creates one control per setting
 * from the caption tables and kEdits. It stores each control in m_sliders, m_checks or m_edits
 * indexed by Setting, and later code finds a setting's widget by testing those in that order.
 * initDialog reads the config at m_inputs.fsxCfgPath, keeps the remembered settings for the later
 * write and shows each value. It then reads the performance weights; without them both load bars
 * stay disabled. Both update buttons run ApplySettings, which gathers takeControls, writes through
 * terraintool::ApplySettings, reports the result and refreshes the bars.
 */
#include "terraintool/ui/DlgFsx.h"

#include "envlib/ui/Accessibility.h"
#include "envlib/ui/DialogKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace terraintool {
namespace {

// The text beside each setting's control, by group in the order they are shown.
struct Caption
{
    Setting setting;
    const char* text;
};
// Row order inside each group follows table order, because settingGroup places each caption below
// those already added.
constexpr Caption kTerrain[] = {
    {TextureMaxLoad, "Global Texture Resolution:"}, {TextureResolution, "Texture Resolution:"},
    {LodRadius, "Level Of Detail Radius:"},         {MeshComplexity, "Mesh Complexity:"},
    {MeshResolution, "Mesh Resolution:"},           {WaterEffects, "Water Effects:"},
    {DetailTexture, "Land Detail Textures"},
};
constexpr Caption kSceneryObjects[] = {
    {ImageComplexity, "Scenery Complexity:"},
    {AutogenDensity, "Autogen Density:"},
    {EffectsQuality, "Special Effects Detail:"},
    {GroundShadows, "Ground Scenery Shadows"},
};
constexpr Caption kTraffic[] = {
    {AirlineDensity, "Airline Traffic Density (%)"},
    {GADensity, "General Aviation Traffic Density (%)"},
    {AirportSceneryDensity, "Airport Vehicle Density (%)"},
    {FreewayDensity, "Road Vehicles (%)"},
    {ShipsAndFerriesDensity, "Ships And Ferries (%)"},
    {LeisureBoatsDensity, "Leisure Boats (%)"},
};

// Background colour of each group's sliders. It takes effect through the Window role together with
// setAutoFillBackground.
const QColor kTerrainColour(0, 128, 0);
const QColor kSceneryColour(255, 255, 255);
const QColor kTrafficColour(128, 0, 0);

} // namespace

DlgFsx::DlgFsx(envlib::Ui& ui, Inputs inputs, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_inputs(std::move(inputs))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Internal  Settings That Can Effect Quenvale Performance"));
    buildControls();
}

DlgFsx::~DlgFsx() = default;

void DlgFsx::buildControls()
{
    // For each caption the SettingDef decides the widget. A check box spans three columns.
    // Anything else gets a caption label, a slider and a value label in columns 0 to 2. Each
    // widget is stored under the caption's Setting.
    auto settingGroup = [this](const QString& title, std::span<const Caption> captions,
                               const QColor& colour) {
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        for (const Caption& caption : captions) {
            const SettingDef& def = SettingTable()[caption.setting];
            const int row = grid->rowCount();
            if (def.kind == SettingKind::CheckBox) {
                auto* box = new QCheckBox(QString::fromLatin1(caption.text), group);
                envlib::tagControl(box, def.control);
                m_checks[caption.setting] = box;
                grid->addWidget(box, row, 0, 1, 3);
                continue;
            }
            auto* text = new QLabel(QString::fromLatin1(caption.text), group);
            auto* slider = new QSlider(Qt::Horizontal, group);
            envlib::tagControl(slider, def.control);
            slider->setAccessibleName(text->text());
            slider->setTickPosition(QSlider::TicksBelow);
            // A click on the track moves the slider by one notch.
            slider->setPageStep(1);
            slider->setMinimumWidth(160);
            slider->setAutoFillBackground(true);
            QPalette palette = slider->palette();
            palette.setColor(QPalette::Window, colour);
            slider->setPalette(palette);
            auto* label = new QLabel(group);
            envlib::tagControl(label, def.labelControl);
            label->setMinimumWidth(90);
            // The value label is named after the caption without its trailing colon. For example,
            // "Texture Resolution:" becomes "Texture Resolution Setting".
            QString shownName = text->text().trimmed();
            if (shownName.endsWith(QLatin1Char(':')))
                shownName.chop(1);
            envlib::showsValue(label, shownName + QStringLiteral(" Setting"));
            text->setBuddy(slider);
            m_sliders[caption.setting] = slider;
            m_labels[caption.setting] = label;
            // valueChanged also fires when code sets the value, which is why initDialog blocks
            // signals while filling.
            connect(slider, &QSlider::valueChanged, this,
                    [this, setting = caption.setting](int position) { onSliderMoved(setting, position); });
            grid->addWidget(text, row, 0);
            grid->addWidget(slider, row, 1);
            grid->addWidget(label, row, 2);
        }
        grid->setColumnStretch(1, 1);
        return group;
    };
    QGroupBox* terrain = settingGroup(QStringLiteral("Terrain"), kTerrain, kTerrainColour);
    QGroupBox* scenery = settingGroup(QStringLiteral("Scenery Objects"), kSceneryObjects, kSceneryColour);
    QGroupBox* traffic = settingGroup(QStringLiteral("Traffic"), kTraffic, kTrafficColour);

    auto* graphics = new QGroupBox(QStringLiteral("Graphics (Advanced Settings)"), this);
    auto* graphicsGrid = new QGridLayout(graphics);
    // The three numeric edits, each with an optional note and its own Assist button id.
    const struct
    {
        Setting setting;
        const char* text;
        const char* note;
        int assist;
    } kEdits[] = {
        {UpperFramerateLimit, "Target Frame Rate", "0=Unlimited", AssistFrameRate},
        {FiberFrameTimeFraction, "Fibre Frame Time Fraction", "(0.1 - 0.9)", AssistFiber},
        {TextureBandwidthMult, "Texture Bandwidth Multiplier", "", AssistBandwidth},
    };
    for (const auto& e : kEdits) {
        const int row = graphicsGrid->rowCount();
        auto* text = new QLabel(QString::fromLatin1(e.text), graphics);
        auto* edit = new QLineEdit(graphics);
        envlib::tagControl(edit, SettingTable()[e.setting].control);
        edit->setAccessibleName(text->text());
        edit->setFixedWidth(70);
        text->setBuddy(edit);
        m_edits[e.setting] = edit;
        QPushButton* assist = envlib::taggedButton(graphics, QStringLiteral("Assist"), e.assist);
        assist->setAccessibleName(QStringLiteral("Assist: %1").arg(text->text()));
        connect(assist, &QPushButton::clicked, this,
                [this, setting = e.setting] { onAssistClicked(setting); });
        graphicsGrid->addWidget(text, row, 0);
        graphicsGrid->addWidget(edit, row, 1);
        // An empty note, as for the bandwidth row, leaves column 2 empty.
        if (e.note[0] != '\0')
            graphicsGrid->addWidget(new QLabel(QString::fromLatin1(e.note), graphics), row, 2);
        graphicsGrid->addWidget(assist, row, 3);
    }

    auto* load =
        new QGroupBox(QStringLiteral("Overall Performance Load Indicators (Frame Rate Impact, Includes "
                                     "Quenvale Feature Activation Status)"),
                      this);
    auto* loadGrid = new QGridLayout(load);
    // Each bar runs from 0 to 100, the range updateIndicators clamps to.
    auto loadBar = [&](const QString& text, int id) {
        const int row = loadGrid->rowCount();
        auto* bar = new QProgressBar(load);
        envlib::tagControl(bar, id);
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setAccessibleName(text);
        loadGrid->addWidget(new QLabel(text, load), row, 0);
        loadGrid->addWidget(new QLabel(QStringLiteral("Low"), load), row, 1);
        loadGrid->addWidget(bar, row, 2);
        loadGrid->addWidget(new QLabel(QStringLiteral("High"), load), row, 3);
        return bar;
    };
    m_dayLoad = loadBar(QStringLiteral("Day Scenery"), DayLoad);
    m_nightLoad = loadBar(QStringLiteral("Night Scenery"), NightLoad);
    loadGrid->setColumnStretch(2, 1);

    // "Update && Exit" is the resource's text: the doubled ampersand shows as one.
    QPushButton* updateExit = envlib::taggedButton(this, QStringLiteral("Update && Exit"), UpdateExit);
    updateExit->setDefault(true);
    QPushButton* updateOnly = envlib::taggedButton(this, QStringLiteral("Update Only"), UpdateOnly);
    // Exit closes the dialog through envlib::closingButton with 2, while Update && Exit closes
    // with 1.
    QPushButton* exit = envlib::closingButton(*this, QStringLiteral("Exit"), Exit, 2);
    connect(updateExit, &QPushButton::clicked, this, &DlgFsx::onUpdateExitClicked);
    connect(updateOnly, &QPushButton::clicked, this, &DlgFsx::onUpdateOnlyClicked);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(terrain);
    left->addWidget(scenery);
    auto* right = new QVBoxLayout;
    right->addWidget(traffic);
    right->addWidget(graphics);
    right->addStretch(1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(load);
    layout->addLayout(envlib::buttonRow({updateExit, updateOnly, exit}, envlib::RowAlign::Centre));
}

void DlgFsx::initDialog()
{
    // Sliders first get the table's range; the loop below replaces it with the range
    // OpenSimSettings reports.
    for (const SettingDef& def : SettingTable()) {
        if (QSlider* slider = m_sliders[def.setting]) {
            const QSignalBlocker quiet(slider);
            slider->setRange(0, def.maxPosition);
        }
    }
    {
        // The busy state covers only the reading. It ends with this block, before the weights
        // warning can show.
        const auto busy = m_ui.busy();
        const OpenedSettings opened = OpenSimSettings(m_ui, m_inputs.fsxCfgPath);
        // Kept so that ApplySettings can write against what was read.
        m_settings = opened.remembered;
        for (const SettingDef& def : SettingTable()) {
            const SettingShown& shown = opened.shown[def.setting];
            if (QSlider* slider = m_sliders[def.setting]) {
                // Set as the program sets it, without the notification a user's move sends.
                const QSignalBlocker quiet(slider);
                slider->setRange(0, shown.maxPosition);
                // The range is set before the value, so the position is not clamped to the old
                // range; for example, position 6 survives a new maximum of 8 where an old maximum
                // of 4 would have cut it to 4.
                slider->setValue(shown.position);
                m_labels[def.setting]->setText(envlib::toQString(shown.label));
            } else if (QCheckBox* box = m_checks[def.setting]) {
                box->setChecked(shown.checked);
            } else if (QLineEdit* edit = m_edits[def.setting]) {
                edit->setText(envlib::toQString(shown.text));
            }
        }
    }

    m_weights = ReadPerformanceWeights(m_inputs.appFolder);
    // Without weights the bars are disabled and never computed.
    if (!m_weights) {
        m_ui.message(std::string(kWeightsMissingMessage), "Warning", platform::Icon::Error);
        m_dayLoad->setEnabled(false);
        m_nightLoad->setEnabled(false);
        return;
    }
    updateIndicators();
}

void DlgFsx::onSliderMoved(Setting setting, int position)
{
    // The label text comes from SliderLabel for the slider's new position.
    m_labels[setting]->setText(envlib::toQString(SliderLabel(setting, position)));
}

SettingInputs DlgFsx::takeControls()
{
    SettingInputs inputs;
    for (const SettingDef& def : SettingTable()) {
        if (QSlider* slider = m_sliders[def.setting]) {
            inputs.controls[def.setting] = slider->value();
        } else if (QCheckBox* box = m_checks[def.setting]) {
            inputs.controls[def.setting] = box->isChecked() ? 1 : 0;
        } else if (def.kind == SettingKind::IntegerEdit) {
            QLineEdit* edit = m_edits[def.setting];
            inputs.controls[def.setting] = WholeNumber(envlib::toCp1252(edit->text()));
            if (!inputs.controls[def.setting]) {
                m_ui.message(EnterIntegerPrompt(envlib::toCp1252(edit->accessibleName())),
                             std::string(platform::kApplicationTitle), platform::Icon::Exclamation);
                edit->setFocus();
                edit->selectAll();
            }
        } else {
            // Any other setting is taken as raw text into fiberText.
            inputs.fiberText = envlib::toCp1252(m_edits[def.setting]->text());
        }
    }
    return inputs;
}

ApplyResult DlgFsx::ApplySettings()
{
    ApplyResult result = ApplyResult::Updated;
    {
        // The busy state spans reading the controls and writing. ReportSettingsUpdate runs after
        // it ends.
        const auto busy = m_ui.busy();
        const SettingInputs inputs = takeControls();
        result = terraintool::ApplySettings(m_ui, m_inputs.fsxCfgPath, inputs, m_settings);
    }
    ReportSettingsUpdate(m_ui, result);
    // The bars are refreshed only when the write did not fail and indicatorsOn allows it.
    if (result != ApplyResult::WriteFailed && indicatorsOn())
        updateIndicators();
    return result;
}

void DlgFsx::onUpdateExitClicked()
{
    // After a failed write the dialog stays open, so the user's choices are not lost with it.
    if (ApplySettings() == ApplyResult::Updated)
        done(1);
}

// Writes and reports but keeps the dialog open, whatever the result.
void DlgFsx::onUpdateOnlyClicked()
{
    ApplySettings();
}

void DlgFsx::onAssistClicked(Setting setting)
{
    // Each Assist button shows a fixed help text for its setting in a message box.
    const SettingHelp help = AssistHelp(setting);
    m_ui.message(std::string(help.text), std::string(help.caption), platform::Icon::Exclamation);
}

void DlgFsx::updateIndicators()
{
    // Each weight's control id is matched to the SettingTable entry with the same id. Every weight
    // id must appear there, because the found entry is dereferenced unchecked.
    LoadInputs inputs{{}, m_inputs.shares};
    for (std::size_t i = 0; i < inputs.controls.size(); ++i) {
        const int control = WeightTable()[i].control;
        const auto def = std::ranges::find(SettingTable(), control, &SettingDef::control);
        // Settings shown as line edits add nothing and keep the default value in inputs.
        if (QSlider* slider = m_sliders[def->setting])
            inputs.controls[i] = slider->value();
        else if (QCheckBox* box = m_checks[def->setting])
            inputs.controls[i] = box->isChecked() ? 1 : 0;
    }
    const LoadIndicators bars = ComputeLoadIndicators(*m_weights, inputs);
    // The loads are clamped to the bars' 0 to 100 range; for example, a day load of 130 shows as
    // 100.
    m_dayLoad->setValue(std::clamp(bars.day, 0, 100));
    m_nightLoad->setValue(std::clamp(bars.night, 0, 100));
}

} // namespace terraintool
