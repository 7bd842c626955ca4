/*
 * Builds and drives the feature part of the main view. This covers the tree of features grouped by
 * category, the chosen feature's name, picture, activation button and performance bar, and four
 * description lines. It also keeps three hidden controls in step with the tree. FillFeatureTree
 * rebuilds the tree and hidden combo from the document's feature list and clears the name, then
 * ShowCurrentFeature shows the document's current record. A tree click moves the feature list to
 * the clicked name, sets the name label and calls ShowCurrentFeature, which asks the document to
 * select the feature whenever the label holds a real name. The name label's text is the panel's
 * only record of whether a feature is chosen.
 */
#include "terraintool/ui/FeaturePanel.h"

#include "envlib/ui/Accessibility.h"
#include "envlib/ui/CPictureCtrl.h"
#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"
#include "envlib/ui/StatusPictures.h"
#include "terraintool/CCDoc.h"
#include "terraintool/ui/CCView.h"
#include "terraintool/ui/QvPictures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace terraintool {
namespace {

// The label is tagged only when an id is given; 0 marks a plain caption that needs no number.
QLabel* label(const QString& text, QWidget* parent, int id = 0)
{
    auto* l = new QLabel(text, parent);
    if (id != 0)
        envlib::tagControl(l, id);
    return l;
}

} // namespace

FeaturePanel::FeaturePanel(envlib::Ui& ui, CCDoc& doc, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_doc(doc)
{
    buildControls();
    // What the panel shows before the start-up has run.
    m_impact->setRange(0, kImpactMax);
    m_impact->setValue(0);
    terraintool::showPicture(m_activation, QvPicture::SelectFeature);

    // Only the new current item is used; the previous one is ignored. Changes made inside the
    // blocked rebuild in FillFeatureTree never arrive here.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { onTreeSelChange(item); });
    // The click is re-sent as the panel's own signal; the panel itself changes no feature state.
    connect(m_activation, &QPushButton::clicked, this, &FeaturePanel::activationClicked);
}

FeaturePanel::~FeaturePanel() = default;

void FeaturePanel::buildControls()
{
    envlib::installAccessibility();
    m_featureName = label(QStringLiteral("None Selected"), this, CCView::FeatureName);
    envlib::showsValue(m_featureName, QStringLiteral("Feature"));

    m_picture = new envlib::CPictureCtrl(this);
    envlib::tagControl(m_picture, CCView::Picture);
    m_picture->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_picture->setMinimumSize(360, 240);

    auto* treeLabel = label(QStringLiteral("Feature Tree (click '+' to expand categories):"), this);
    m_tree = new QTreeWidget(this);
    envlib::tagControl(m_tree, CCView::Tree);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_tree->setMouseTracking(true);
    m_tree->setAccessibleName(QStringLiteral("Feature Tree"));
    treeLabel->setBuddy(m_tree);

    // The caption is only a placeholder; the constructor gives the button a picture right after
    // the controls are built.
    m_activation = new QPushButton(QStringLiteral("Button1"), this);
    envlib::tagControl(m_activation, CCView::Activation);
    m_activation->setMinimumSize(270, 52);

    auto* impactLabel =
        label(QStringLiteral("Feature Performance Impact\n(relative to other Quenvale features)"), this,
              CCView::ImpactLabel);
    impactLabel->setAlignment(Qt::AlignCenter);
    m_impact = new QProgressBar(this);
    envlib::tagControl(m_impact, CCView::Impact);
    m_impact->setTextVisible(false);
    m_impact->setAccessibleName(QStringLiteral("Feature Performance Impact"));
    auto* low = label(QStringLiteral("Low"), this, CCView::ImpactLow);
    auto* high = label(QStringLiteral("High"), this, CCView::ImpactHigh);
    high->setAlignment(Qt::AlignRight);

    // The description lines sit on a white panel with a thin grey border, drawn in black.
    auto* lines = new QFrame(this);
    lines->setFrameStyle(QFrame::Box | QFrame::Plain);
    lines->setAutoFillBackground(true);
    QPalette white = lines->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    white.setColor(QPalette::Light, Qt::gray);
    white.setColor(QPalette::Dark, Qt::gray);
    lines->setPalette(white);
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->setSpacing(0);
    static constexpr std::array<int, 4> kDescIds = {CCView::Desc1, CCView::Desc2, CCView::Desc3,
                                                    CCView::Desc4};
    for (std::size_t i = 0; i < kDescIds.size(); ++i) {
        // The labels are children of the white frame, so they inherit its palette and draw black
        // on white.
        m_descriptions[i] = label(QString(), lines, kDescIds[i]);
        // One line each: a line break at the end of a text is not shown.
        m_descriptions[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Fixed at one font line, so a longer or multi-line text is cut off instead of growing the
        // panel.
        m_descriptions[i]->setFixedHeight(m_descriptions[i]->fontMetrics().height());
        envlib::showsValue(m_descriptions[i], QStringLiteral("Description line %1").arg(i + 1));
        linesLayout->addWidget(m_descriptions[i]);
    }

    // Controls of the form that are never shown; the start-up disables and enables the lists.
    m_categoryFilter = new QComboBox(this);
    envlib::tagControl(m_categoryFilter, CCView::CategoryFilter);
    QStringList categories = {QStringLiteral("Road Surfaces"),
                              QStringLiteral("Railroad Tracks"),
                              QStringLiteral("Water Bodies"),
                              QStringLiteral("Water Body Coastlines"),
                              QStringLiteral("Streams And Small Rivers"),
                              QStringLiteral("Night Lighting"),
                              QStringLiteral("Landclass"),
                              QStringLiteral("Other Terrain Features"),
                              QStringLiteral("* All Features *")};
    // Sorted with the same envlib helper that orders the entry dialogs' lists, ignoring case.
    m_categoryFilter->addItems(envlib::sortedNoCase(std::move(categories)));
    m_categoryFilter->setAccessibleName(QStringLiteral("Category"));
    m_featureCombo = new QComboBox(this);
    envlib::tagControl(m_featureCombo, CCView::FeatureCombo);
    m_featureCombo->setAccessibleName(QStringLiteral("Features"));
    m_performanceEdit = new QLineEdit(this);
    envlib::tagControl(m_performanceEdit, CCView::PerformanceEdit);
    m_performanceEdit->setAccessibleName(QStringLiteral("Performance"));

    // Left: the tree. Right: the feature, its picture, its switch and its weight.
    auto* left = new QVBoxLayout;
    left->addWidget(treeLabel);
    left->addWidget(m_tree, 1);

    auto* featureRow = new QHBoxLayout;
    featureRow->addWidget(label(QStringLiteral("Feature:"), this));
    featureRow->addWidget(m_featureName, 1);

    auto* impactBox = new QGridLayout;
    impactBox->addWidget(impactLabel, 0, 0, 1, 2);
    impactBox->addWidget(m_impact, 1, 0, 1, 2);
    impactBox->addWidget(low, 2, 0);
    impactBox->addWidget(high, 2, 1);

    auto* controlRow = new QHBoxLayout;
    controlRow->addWidget(m_activation);
    controlRow->addLayout(impactBox, 1);

    auto* right = new QVBoxLayout;
    right->addLayout(featureRow);
    right->addWidget(m_picture, 1);
    right->addLayout(controlRow);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 2);
    top->addLayout(right, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top, 1);
    layout->addWidget(lines);
    // Added to the layout while hidden, so they take no space. They stay children whose values the
    // tree handler and ShowCurrentFeature keep current.
    for (QWidget* w : {static_cast<QWidget*>(m_categoryFilter), static_cast<QWidget*>(m_featureCombo),
                       static_cast<QWidget*>(m_performanceEdit)}) {
        w->setVisible(false);
        w->setEnabled(false);
        layout->addWidget(w);
    }
}

void FeaturePanel::setListsEnabled(bool enabled)
{
    // Only the two combos change; the performance edit stays disabled throughout.
    m_categoryFilter->setEnabled(enabled);
    m_featureCombo->setEnabled(enabled);
}

void FeaturePanel::showPicture(const std::string& path)
{
    m_picture->LoadPictureFile(path);
}

void FeaturePanel::showDescriptionLines(const std::array<std::string, 4>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        m_descriptions[i]->setText(envlib::toQString(lines[i]));
}

void FeaturePanel::FillFeatureTree()
{
    // visibleNames fills the hidden combo. children holds one name list per category, indexed in
    // the order of kFeatureCategories, which the loop below relies on.
    const FeatureTreeModel model =
        BuildFeatureTree(m_doc.featureList.Records(), m_doc.info.Region, m_doc.folders);
    {
        const QSignalBlocker blockCombo(m_featureCombo);
        m_featureCombo->clear();
        for (const std::string& name : model.visibleNames)
            m_featureCombo->addItem(envlib::toQString(name));
    }
    {
        // Rebuilding is not a selection by the user.
        const QSignalBlocker blockTree(m_tree);
        m_tree->clear();
        for (std::size_t i = 0; i < kFeatureCategories.size(); ++i) {
            auto* root = new QTreeWidgetItem(QStringList(envlib::toQString(kFeatureCategories[i].rootText)));
            for (const std::string& name : model.children[i])
                root->addChild(new QTreeWidgetItem(QStringList(envlib::toQString(name))));
            m_tree->addTopLevelItem(root);
        }
    }
    // Clearing the name makes featureSelected false, so ShowCurrentFeature shows the list's
    // present record and writes the no-selection text.
    m_featureName->clear();
    ShowCurrentFeature();
}

bool FeaturePanel::featureSelected() const
{
    const QString text = m_featureName->text();
    // Both the empty text left by FillFeatureTree and the placeholder count as nothing chosen; any
    // other text is taken as a feature name.
    return !text.isEmpty() && text != envlib::toQString(kNoFeatureSelected);
}

void FeaturePanel::ShowCurrentFeature()
{
    const bool selected = featureSelected();
    // With a feature chosen, the document selects its current feature. Otherwise the list's
    // present record is copied into current.record, so the lines below still have a record to
    // show.
    if (selected)
        m_doc.SelectCurrentFeature(m_ui);
    else
        m_doc.featureList.Get(m_doc.current.record);
    const envlib::FeatureRecord& record = m_doc.current.record;
    {
        const QSignalBlocker blockCombo(m_featureCombo);
        // Blocked so the hidden combo raises no change signal of its own while it follows the
        // record.
        m_featureCombo->setCurrentText(envlib::toQString(record.FeatureName));
    }
    showDescriptionLines({record.Desc1, record.Desc2, record.Desc3, record.Desc4});
    m_performanceEdit->setText(envlib::toQString(record.Performance));

    // The activation button is enabled only while a feature is chosen. Without one, the picture
    // and the button's state picture keep what they last showed.
    if (selected) {
        m_picture->LoadPictureFile(FeaturePicturePath(m_doc.appFolder(), record.ImagePath));
        showActiveState();
        m_activation->setEnabled(true);
    } else {
        m_activation->setEnabled(false);
        m_featureName->setText(envlib::toQString(kNoFeatureSelected));
    }
    // The bar moves only once a tree selection has happened; before that it stays at the
    // constructor's 0.
    if (m_firstSelection) {
        const QSignalBlocker blockBar(m_impact);
        m_impact->setValue(PerformanceBarPosition(record.Performance));
    }
    update();
}

void FeaturePanel::showActiveState()
{
    envlib::showPicture(m_activation, m_doc.current.active ? envlib::StatusPicture::Active
                                                           : envlib::StatusPicture::Inactive);
}

void FeaturePanel::refreshActiveState()
{
    // The document is not asked while no feature is chosen, so there is nothing to refresh.
    if (!featureSelected())
        return;
    m_doc.RefreshCurrentFeature(m_ui);
    showActiveState();
}

void FeaturePanel::onTreeSelChange(QTreeWidgetItem* item)
{
    // Set by any current-item change, even one to a category row or to none, so the bar follows
    // from the first click on.
    m_firstSelection = true;
    // Only child rows are features. A category row or a null item changes nothing but the flag.
    if (item && item->parent()) {
        {
            const QSignalBlocker blockCategory(m_categoryFilter);
            const QSignalBlocker blockCombo(m_featureCombo);
            // The hidden controls follow the tree: the parent row's text is the category and the
            // item's text is the feature.
            m_categoryFilter->setCurrentText(item->parent()->text(0));
            m_featureCombo->setCurrentText(item->text(0));
        }
        // A name no record has leaves the current record as it was.
        m_doc.featureList.FindFeatureName(envlib::toCp1252(item->text(0)));
        // The label is set before ShowCurrentFeature, so featureSelected sees the new name and the
        // document selects that feature.
        m_featureName->setText(item->text(0));
        ShowCurrentFeature();
    }
    update();
}

} // namespace terraintool
