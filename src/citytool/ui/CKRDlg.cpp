/*
 * Builds TbConfig's main window and sends every control's notification, and the start-up, through
 * one command runner so that they run one at a time. The commands that change files pass their
 * control's caption to the runner; selections, Refresh and the menu entries pass none. The window
 * holds no data. takeControls copies the controls into the document's options before each
 * operation, and showControls writes the document's facts and options back, which is how a failed
 * switch puts the boxes back. Choosing a region enables the region controls, and choosing a
 * product enables that product's layer and apron controls.
 */
#include "citytool/ui/CKRDlg.h"

#include "citytool/Catalogue.h"
#include "citytool/LightPackages.h"
#include "citytool/RegionSettings.h"
#include "citytool/SceneryLayers.h"
#include "citytool/Startup.h"
#include "citytool/ui/CAboutDlg.h"
#include "citytool/ui/CityPictures.h"
#include "citytool/ui/DlgLight.h"
#include "envlib/ui/Accessibility.h"
#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"
#include "envlib/ui/RadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <optional>

namespace citytool {
namespace {

// Controls other than the two lists sit on the dialog's own colour, their text included. The
// system's grey for disabled text is nearly white on it: a darker grey keeps it readable
// (contrast above 3:1) and still tells it from the black of enabled text.
void paintOnControlColour(QWidget* widget)
{
    // Sets the background roles for all colour groups, but the text roles only for the disabled
    // group, so enabled text keeps the palette's own colour.
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, kControlColour);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, kDisabledTextColour);
    widget->setPalette(palette);
    // Without an opaque fill, the widget would show the background picture that paintEvent draws
    // over the whole dialog.
    widget->setAutoFillBackground(true);
}

// Tags the control with its number and returns it with its own type, so a control can be created,
// tagged and stored in one expression.
template <class W> W* tagged(W* widget, int id)
{
    envlib::tagControl(widget, id);
    return widget;
}

// A read-only field for one fact of the chosen product. The accessible name matters most for
// Description and Location, which have no label widget of their own.
QLineEdit* factField(QWidget* parent, int id, const QString& name)
{
    auto* edit = tagged(new QLineEdit(parent), id);
    edit->setReadOnly(true);
    edit->setAccessibleName(name);
    return edit;
}

// The text of the list's selected entry; empty when none is selected.
std::string selectedText(const QListWidget* list)
{
    // Only the first selected entry counts. Its text is converted with toCp1252 for the core
    // operations, which take std::string.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? std::string() : envlib::toCp1252(selected.constFirst()->text());
}

void emptyList(QListWidget* list)
{
    // Emptying a list is no selection of the user's.
    const QSignalBlocker blocker(list);
    list->clear();
}

} // namespace

// m_commands is built after m_ui and m_doc, in declaration order. It keeps a call to
// runStartupSteps that runs only later, once buildControls has made every control that the call
// writes to.
CKRDlg::CKRDlg(envlib::Ui& ui, CKRDoc& doc, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_doc(doc),
      m_commands(
          ui, *this, doc.appFolder(), [this] { runStartupSteps(); }, "Start-up")
{
    envlib::tagControl(this, kResId);
    setWindowTitle(envlib::toQString(kDialogCaption));
    setWindowIcon(cityIcon());
    buildControls();
}

CKRDlg::~CKRDlg() = default;

void CKRDlg::buildControls()
{
    // Regions and products.
    m_regions = tagged(new QListWidget(this), RegionList);
    m_regions->setAccessibleName(QStringLiteral("Region"));
    m_products = tagged(new QListWidget(this), ProductList);
    m_products->setAccessibleName(QStringLiteral("Product"));
    for (QListWidget* list : {m_regions, m_products})
        list->setMinimumHeight(150);
    auto* regionLabel = new QLabel(QStringLiteral("Region"), this);
    regionLabel->setBuddy(m_regions);
    auto* productLabel = new QLabel(QStringLiteral("Product"), this);
    productLabel->setBuddy(m_products);

    // The chosen product's facts.
    m_description = factField(this, Description, QStringLiteral("Description"));
    m_location = factField(this, Location, QStringLiteral("Location"));
    m_type = factField(this, Type, QStringLiteral("Type"));
    m_icao = factField(this, Icao, QStringLiteral("ICAO"));
    auto* typeLabel = new QLabel(QStringLiteral("Type"), this);
    typeLabel->setBuddy(m_type);
    auto* icaoLabel = new QLabel(QStringLiteral("ICAO"), this);
    icaoLabel->setBuddy(m_icao);

    auto* layersBox = new QGroupBox(QStringLiteral("Scenery Layers"), this);
    // The order of these entries fixes each box's index in m_layers: index 0 is Base. The handlers
    // index m_layers and options.layers by the value of a Layer, so the two orders must agree.
    static constexpr std::array<std::pair<int, const char*>, 4> kLayers = {{
        {Base, "Base"},
        {LargeObjects, "Lg-Sized Library Objects"},
        {MedObjects, "Med Sized Library Objects"},
        {SmallObjects, "Small Sized Library Objects"},
    }};
    auto* layersLayout = new QVBoxLayout(layersBox);
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        m_layers[i] =
            tagged(new QCheckBox(QString::fromLatin1(kLayers[i].second), layersBox), kLayers[i].first);
        layersLayout->addWidget(m_layers[i]);
    }

    auto* versionBox = new QGroupBox(QStringLiteral("Airport Version"), this);
    m_vector = tagged(new QRadioButton(QStringLiteral("Vector Aprons/Taxiways"), versionBox), VectorAprons);
    m_photo = tagged(new QRadioButton(QStringLiteral("Photo Aprons/Taxiways"), versionBox), PhotoAprons);
    auto* versionLayout = new QVBoxLayout(versionBox);
    versionLayout->addWidget(m_vector);
    versionLayout->addWidget(m_photo);

    auto* filterBox = new QGroupBox(QStringLiteral("Filter Products By"), this);
    m_airportFilter = tagged(new QCheckBox(QStringLiteral("Airport"), filterBox), AirportFilter);
    m_seaportFilter = tagged(new QCheckBox(QStringLiteral("Seaport"), filterBox), SeaportFilter);
    QPushButton* refresh = envlib::taggedButton(filterBox, QStringLiteral("Refresh"), Refresh);
    auto* filterLayout = new QHBoxLayout(filterBox);
    filterLayout->addWidget(m_airportFilter);
    filterLayout->addWidget(m_seaportFilter);
    filterLayout->addWidget(refresh);

    // The settings of the whole region.
    auto* regionBox = new QGroupBox(QStringLiteral("Settings Local To Region"), this);
    auto* treesBox = new QGroupBox(QStringLiteral("Trees"), regionBox);
    auto* treesLayout = new QGridLayout(treesBox);
    // Rows are i % 3 and columns i / 3. With five entries, entries 0 to 2 fill the first column
    // and entries 3 and 4 the second, which leaves row 3 for the button that spans both columns.
    for (std::size_t i = 0; i < kSeasons.size(); ++i) {
        m_seasons[i] =
            tagged(new QRadioButton(envlib::toQString(kSeasons[i].label), treesBox), kSeasons[i].button);
        treesLayout->addWidget(m_seasons[i], static_cast<int>(i % 3), static_cast<int>(i / 3));
    }
    m_modifyTrees = envlib::taggedButton(treesBox, QStringLiteral("Modify Tree Textures"), ModifyTrees);
    treesLayout->addWidget(m_modifyTrees, 3, 0, 1, 2);
    m_changeLights =
        envlib::taggedButton(regionBox, QStringLiteral("Change Taxiway Lighting Texture"), ChangeLights);
    m_highRes = tagged(
        new QCheckBox(QStringLiteral("High Resolution 4096x4096 Building Textures"), regionBox), HighRes);
    auto* regionLayout = new QVBoxLayout(regionBox);
    regionLayout->addWidget(treesBox);
    regionLayout->addWidget(m_changeLights);
    regionLayout->addWidget(m_highRes);

    // The installation, and the buttons of the whole dialog.
    m_platform = tagged(new QLabel(this), PlatformText);
    m_version = tagged(new QLabel(this), VersionText);
    auto* platformLabel = new QLabel(QStringLiteral("Platform:"), this);
    auto* versionLabel = new QLabel(QStringLiteral("Version:"), this);
    envlib::showsValue(m_platform, QStringLiteral("Platform"));
    envlib::showsValue(m_version, QStringLiteral("Version"));
    QPushButton* changeLocation =
        envlib::taggedButton(this, QStringLiteral("Change Sim\n Location"), ChangeLocation);
    QPushButton* done = envlib::closingButton(*this, QStringLiteral("Done"), Done, 2);
    auto* banner = tagged(new QLabel(this), Banner);
    banner->setPixmap(cityPixmap(CityPicture::Banner));
    banner->setAccessibleName(cityPictureName(CityPicture::Banner));

    // Parts of the form that are never shown.
    m_modifyAirport =
        envlib::hiddenDefaultButton(*this, QStringLiteral("Modify Selected Airport"), ModifyAirport, 1);
    // Kept as a control with its number, but hidden and disabled, so the user can never reach it.
    QPushButton* selectAll = envlib::taggedButton(this, QStringLiteral("Select All"), SelectAll);
    selectAll->setVisible(false);
    selectAll->setEnabled(false);

    // The lists, the banner and the controls inside the group boxes are left out. A palette set on
    // a group box passes down to any child that sets none.
    for (QWidget* w : std::initializer_list<QWidget*>{regionLabel, productLabel, m_description, m_location,
                                                      m_type, m_icao, typeLabel, icaoLabel, layersBox,
                                                      versionBox, filterBox, regionBox, m_platform, m_version,
                                                      platformLabel, versionLabel, changeLocation, done})
        paintOnControlColour(w);

    // Layout: lists on the left, the product in the middle, the region and the installation on
    // the right.
    auto* lists = new QGridLayout;
    lists->addWidget(regionLabel, 0, 0);
    lists->addWidget(m_regions, 1, 0);
    lists->addWidget(productLabel, 0, 1);
    lists->addWidget(m_products, 1, 1);
    lists->addWidget(filterBox, 2, 0, 1, 2);

    auto* facts = new QGridLayout;
    facts->addWidget(m_description, 0, 0, 1, 4);
    facts->addWidget(m_location, 1, 0, 1, 4);
    facts->addWidget(typeLabel, 2, 0);
    facts->addWidget(m_type, 2, 1);
    facts->addWidget(icaoLabel, 2, 2);
    facts->addWidget(m_icao, 2, 3);
    auto* product = new QVBoxLayout;
    product->addLayout(facts);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(layersBox);
    boxes->addWidget(versionBox);
    product->addLayout(boxes);
    product->addStretch(1);

    auto* installation = new QGridLayout;
    installation->addWidget(platformLabel, 0, 0);
    installation->addWidget(m_platform, 0, 1);
    installation->addWidget(versionLabel, 1, 0);
    installation->addWidget(m_version, 1, 1);
    // Column 1 takes all the extra width, and the Maximum policy keeps the two captions at their
    // natural width beside their values.
    installation->setColumnStretch(1, 1);
    for (QLabel* label : {platformLabel, versionLabel})
        label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* right = new QVBoxLayout;
    right->addWidget(banner, 0, Qt::AlignRight);
    right->addWidget(regionBox);
    right->addLayout(installation);
    right->addStretch(1);
    right->addWidget(changeLocation);
    right->addWidget(done);

    auto* top = new QHBoxLayout;
    // The three columns share extra width 3:4:3, so the product's middle column widens most.
    top->addLayout(lists, 3);
    top->addLayout(product, 4);
    top->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_modifyAirport);
    layout->addWidget(selectAll);

    // Notifications.
    connect(m_regions, &QListWidget::itemSelectionChanged, this,
            [this] { m_commands.run([this] { onRegionListSelChange(); }); });
    connect(m_products, &QListWidget::itemSelectionChanged, this,
            [this] { m_commands.run([this] { onProductListSelChange(); }); });
    connect(refresh, &QPushButton::clicked, this, [this] { m_commands.run([this] { onRefreshClicked(); }); });
    // The commands that change files are recorded under their control's caption.
    auto caption = [](const QAbstractButton* button) {
        // Ampersands are mnemonic marks, not text. Everything else stays, so the Change Location
        // caption keeps its line break and leading space.
        return envlib::toCp1252(button->text().remove(QLatin1Char('&')));
    };
    // Base has its own handler. The three library boxes share one handler and are told apart by
    // the captured Layer.
    connect(m_layers[0], &QCheckBox::clicked, this,
            [this, caption] { m_commands.run([this] { onBaseClicked(); }, caption(m_layers[0])); });
    for (Layer layer : {Layer::Large, Layer::Med, Layer::Small}) {
        QCheckBox* box = m_layers[static_cast<std::size_t>(layer)];
        // The box is captured by value, so each lambda records the caption of its own box.
        connect(box, &QCheckBox::clicked, this, [this, layer, box, caption] {
            m_commands.run([this, layer] { onLibraryClicked(layer); }, caption(box));
        });
    }
    connect(m_vector, &QRadioButton::clicked, this, [this, caption] {
        m_commands.run([this] { onAirportVersionClicked(AirportVersion::Vector); }, caption(m_vector));
    });
    connect(m_photo, &QRadioButton::clicked, this, [this, caption] {
        m_commands.run([this] { onAirportVersionClicked(AirportVersion::Photo); }, caption(m_photo));
    });
    connect(m_modifyTrees, &QPushButton::clicked, this,
            [this, caption] { m_commands.run([this] { onModifyTreesClicked(); }, caption(m_modifyTrees)); });
    connect(m_highRes, &QCheckBox::clicked, this,
            [this, caption] { m_commands.run([this] { onHighResClicked(); }, caption(m_highRes)); });
    connect(m_changeLights, &QPushButton::clicked, this, [this, caption] {
        m_commands.run([this] { onChangeLightsClicked(); }, caption(m_changeLights));
    });
    // changeLocation is a local pointer, not a member, so the lambda must capture it to read its
    // caption.
    connect(changeLocation, &QPushButton::clicked, this, [this, caption, changeLocation] {
        m_commands.run([this] { onChangeLocationClicked(); }, caption(changeLocation));
    });

    // Where the desktop offers no window menu, its entries are the dialog's context menu and keys.
    QAction* undo = addCommand(QStringLiteral("&Undo"), kUndoCommand, QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] { m_commands.run([this] { onUndo(); }); });
    connect(addCommand(QStringLiteral("&History..."), kHistoryCommand, {}), &QAction::triggered, this,
            [this] { m_commands.run([this] { onHistory(); }); });
    connect(addCommand(QStringLiteral("&Open Another Installation..."), kOpenInstallationCommand, {}),
            &QAction::triggered, this, [this] { m_commands.run([this] { onOpenInstallation(); }); });
    connect(addCommand(envlib::toQString(kAboutEntry), kAboutCommand, QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, [this] { m_commands.run([this] { onAbout(); }); });
    m_commands.setUndoAction(undo);
}

// Each action carries its number twice: in the resId property and in its object name, so id 17
// gives "id17". Because it is added to the dialog with a window-wide shortcut context, its key
// works wherever the focus is in the dialog, and contextMenuEvent lists it.
QAction* CKRDlg::addCommand(const QString& text, int id, const QKeySequence& key)
{
    auto* action = new QAction(text, this);
    action->setProperty("resId", id);
    action->setObjectName(QStringLiteral("id%1").arg(id));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
}

// Only SelectRegion enables these buttons again, once a region is chosen. m_modifyAirport is
// disabled again by every product choice.
void CKRDlg::initDialog()
{
    // The default options: both filters on, the vector aprons chosen, no season.
    showControls();
    m_modifyAirport->setEnabled(false);
    m_highRes->setEnabled(false);
    m_modifyTrees->setEnabled(false);
    m_changeLights->setEnabled(false);
}

void CKRDlg::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The background picture is drawn scaled to the whole dialog before the base class paints, so
    // it lies beneath whatever the base draws.
    painter.drawPixmap(rect(), cityPixmap(CityPicture::Background));
    ModalDialog::paintEvent(event);
}

void CKRDlg::showEvent(QShowEvent* event)
{
    // The base show runs first. The start-up is posted, not run, so it begins from the event loop
    // with the window already on screen, and only on the first show.
    ModalDialog::showEvent(event);
    m_commands.postStartMessageOnce();
}

void CKRDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // Lists every action added to the dialog, including the four from addCommand.
    QMenu menu(this);
    menu.addActions(actions());
    menu.exec(event->globalPos());
}

void CKRDlg::RunStartupSequence()
{
    // Goes through the runner, which calls runStartupSteps, so the start-up waits its turn like
    // any handler.
    m_commands.runStartup();
}

void CKRDlg::runStartupSteps()
{
    // The descriptor and the paths are read before anything uses them. The two labels show what
    // was read, and the region list is filled from the new state before ReportMissingProducts
    // speaks of it.
    ReadStartupState(m_doc.appFolder(), m_doc.info, m_doc.paths, m_ui);
    m_platform->setText(envlib::toQString(m_doc.info.platformDisplay));
    m_version->setText(envlib::toQString(m_doc.info.Version));
    fillRegionList();
    ReportMissingProducts(m_doc.info, m_ui);
    ++m_startupRuns;
}

void CKRDlg::fillRegionList()
{
    // The controls' values are taken into the document before the list changes and shown again
    // afterwards, so the user's options survive the refill.
    takeControls();
    emptyList(m_regions);
    {
        const QSignalBlocker blocker(m_regions);
        for (const std::string& region : ListRegions(m_doc))
            m_regions->addItem(envlib::toQString(region));
    }
    showControls();
}

void CKRDlg::takeControls()
{
    Options& options = m_doc.options;
    // checkedRadioIndex gives the position of the checked button in the array, and the season is
    // stored as that position.
    options.season = envlib::checkedRadioIndex(m_seasons);
    options.highRes = m_highRes->isChecked();
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        options.layers[i] = m_layers[i]->isChecked();
    options.airportFilter = m_airportFilter->isChecked();
    options.seaportFilter = m_seaportFilter->isChecked();
    // The cast depends on AirportVersion's values following the array's order: vector 0, photo 1.
    options.airportVersion = static_cast<AirportVersion>(
        envlib::checkedRadioIndex(std::array<QRadioButton*, 2>{m_vector, m_photo}));
}

void CKRDlg::showControls()
{
    const ProductFile& facts = m_doc.productFile;
    m_description->setText(envlib::toQString(facts.Description));
    m_location->setText(envlib::toQString(facts.Location));
    m_type->setText(envlib::toQString(facts.Type));
    m_icao->setText(envlib::toQString(facts.ICAO));

    const Options& options = m_doc.options;
    // setChecked does not emit clicked, so showing the options starts none of the file-changing
    // commands connected in buildControls.
    envlib::checkRadioIndex(m_seasons, options.season);
    m_highRes->setChecked(options.highRes);
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        m_layers[i]->setChecked(options.layers[i]);
    m_airportFilter->setChecked(options.airportFilter);
    m_seaportFilter->setChecked(options.seaportFilter);
    envlib::checkRadioIndex(std::array<QRadioButton*, 2>{m_vector, m_photo},
                            static_cast<int>(options.airportVersion));
}

void CKRDlg::onRegionListSelChange()
{
    SelectRegion();
}

void CKRDlg::onRefreshClicked()
{
    SelectRegion();
}

void CKRDlg::SelectRegion()
{
    // The options are taken first so that citytool::SelectRegion works on what the user last set.
    // showControls at the end shows what the call left in the document.
    takeControls();
    emptyList(m_products);
    const RegionSelection selection = citytool::SelectRegion(m_doc, selectedText(m_regions), m_ui);
    // With no region chosen, the product list stays empty and no control is enabled here.
    if (selection.chosen) {
        m_highRes->setEnabled(true);
        if (selection.seasonFound) {
            m_modifyTrees->setEnabled(true);
            m_changeLights->setEnabled(true);
        }
        // The list keeps its entries sorted as the desktop's sorted list boxes do: without regard
        // to case.
        QStringList names;
        for (const std::string& product : selection.products)
            names.append(envlib::toQString(product));
        const QSignalBlocker blocker(m_products);
        // For example, "Zurich" and "berlin" come out as berlin, Zurich, where a case-sensitive
        // sort would put Zurich first.
        m_products->addItems(envlib::sortedNoCase(std::move(names)));
    }
    showControls();
    update();
}

void CKRDlg::onProductListSelChange()
{
    takeControls();
    // Without a result, the layer and apron controls keep the enabled state the previous product
    // left them in, and the options are not shown again.
    if (const std::optional<ProductControls> controls = SelectProduct(m_doc, selectedText(m_products))) {
        for (std::size_t i = 0; i < m_layers.size(); ++i)
            m_layers[i]->setEnabled(controls->layers[i].enabled);
        m_vector->setEnabled(controls->vectorEnabled);
        m_photo->setEnabled(controls->photoEnabled);
        showControls();
    }
    // The hidden default button is disabled on every product choice, whatever the result.
    m_modifyAirport->setEnabled(false);
    update();
}

// The layer and texture operations show the wait cursor themselves, so that their reports come
// after it is gone.
// A switch that failed leaves the files, and so the boxes, as they were.
void CKRDlg::onBaseClicked()
{
    takeControls();
    // The box's new state is already in the options. A non-zero result redraws the boxes from the
    // document as the failed switch left it.
    if (ApplyBaseLayer(m_doc, m_doc.options.layers[static_cast<std::size_t>(Layer::Base)], m_ui) != 0)
        showControls();
}

void CKRDlg::onLibraryClicked(Layer layer)
{
    takeControls();
    if (ApplyLibraryLayer(m_doc, layer, m_doc.options.layers[static_cast<std::size_t>(layer)], m_ui) != 0)
        showControls();
}

void CKRDlg::onAirportVersionClicked(AirportVersion version)
{
    takeControls();
    if (ApplyAirportVersion(m_doc, version, m_ui) != 0)
        showControls();
}

void CKRDlg::onModifyTreesClicked()
{
    takeControls();
    // No result is checked here: the season buttons stay as the user set them.
    ApplyTreeSeason(m_doc, m_doc.options.season, m_ui);
}

void CKRDlg::onHighResClicked()
{
    takeControls();
    ApplyBuildingTextures(m_doc, m_doc.options.highRes, m_ui);
}

void CKRDlg::onChangeLightsClicked()
{
    // Without a chosen region there is nothing for the lighting dialog to change, so an error box
    // is shown, titled with the platform's application title.
    if (m_doc.region.empty()) {
        m_ui.message(std::string(kNoRegionMessage), std::string(platform::kApplicationTitle),
                     platform::Icon::Error);
        return;
    }
    // The lighting dialog gets the tool's folder, the simulator root and the region, and runs
    // modally over this dialog.
    DlgLight dialog(m_ui, {m_doc.appFolder(), m_doc.simulatorRoot(), m_doc.region}, this);
    m_ui.runModal(dialog);
}

void CKRDlg::onChangeLocationClicked()
{
    // On false, nothing here is cleared.
    if (!m_commands.changeSimulatorLocation(envlib::Tool::TbConfig, m_doc.info, m_doc.paths))
        return;
    // The product was one of the old simulator's: the product controls must not act on it here
    // (the start-up it posted fills the regions afresh).
    m_doc.product.clear();
    // Both lists are emptied without notifications, so no selection handler runs on the old
    // simulator's names.
    emptyList(m_products);
    emptyList(m_regions);
}

void CKRDlg::onAbout()
{
    // Shows the version that the descriptor gave at the last start-up.
    CAboutDlg about(m_doc.info.Version, this);
    m_ui.runModal(about);
}

void CKRDlg::onUndo()
{
    // After the runner has undone a change, it calls showUndoneState so that the controls read the
    // files again.
    m_commands.undo([this] { showUndoneState(); });
}

void CKRDlg::onHistory()
{
    // The history dialog takes the same callback, for changes undone from it.
    m_commands.showHistory([this] { showUndoneState(); });
}

void CKRDlg::showUndoneState()
{
    // The region and product chosen read again, so that their controls show the files as the undo
    // left them.
    const QList<QListWidgetItem*> chosen = m_products->selectedItems();
    // The product's name is saved before SelectRegion empties and refills the product list.
    const QString product = chosen.isEmpty() ? QString() : chosen.front()->text();
    SelectRegion();
    const QList<QListWidgetItem*> found = m_products->findItems(product, Qt::MatchExactly);
    // If no product was chosen, or the product is no longer listed in the region, the region is
    // shown and the product list is left with no selection.
    if (product.isEmpty() || found.isEmpty())
        return;
    {
        // Selecting in code with signals blocked keeps the selection handler from starting through
        // the runner. The handler is called directly once below, inside the command already
        // running.
        const QSignalBlocker blocker(m_products);
        found.front()->setSelected(true);
        m_products->setCurrentItem(found.front());
    }
    onProductListSelChange();
}

void CKRDlg::onOpenInstallation()
{
    // The callback closes this dialog with result 2, which ends its modal run.
    m_commands.openAnotherInstallation(envlib::Tool::TbConfig, QStringLiteral("TbConfig"),
                                       envlib::toQString(kApplicationTitle), [this] { done(2); });
}

} // namespace citytool
