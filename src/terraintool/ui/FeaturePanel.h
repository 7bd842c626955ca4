#pragma once

#include <QWidget>

#include <array>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace envlib {
class CPictureCtrl;
class Ui;
} // namespace envlib

namespace terraintool {

class CCDoc;

// The main view's feature part: the feature tree, the current feature with its picture,
// activation button and performance bar, and the four description lines. It owns these
// controls (numbered as the view's form numbers them) and shows the document's feature state;
// the activation button's click goes to the view, which runs the switch.
class FeaturePanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeaturePanel)
public:
    static constexpr int kImpactMax = 49;

    FeaturePanel(envlib::Ui& ui, CCDoc& doc, QWidget* parent = nullptr);
    ~FeaturePanel() override;

    // Rebuilds the tree, the hidden feature list and the document's folder list from the
    // feature list; leaves no feature selected.
    void FillFeatureTree();
    // Shows the current record: description lines, picture, active state, performance bar.
    void ShowCurrentFeature();
    // The activation button's picture for the current feature's state.
    void showActiveState();
    // After a command that may have switched the selected feature: its state read again and shown.
    void refreshActiveState();

    void showPicture(const std::string& path);
    void showDescriptionLines(const std::array<std::string, 4>& lines);
    // The hidden category and feature lists, disabled while the start-up runs.
    void setListsEnabled(bool enabled);

    // Whether the user has selected anything in the tree since the program started.
    bool firstSelection() const { return m_firstSelection; }

signals:
    void activationClicked();

private:
    void buildControls();
    void onTreeSelChange(QTreeWidgetItem* item);
    bool featureSelected() const;

    envlib::Ui& m_ui;
    CCDoc& m_doc;
    bool m_firstSelection = false;

    QLabel* m_featureName = nullptr;
    envlib::CPictureCtrl* m_picture = nullptr;
    QTreeWidget* m_tree = nullptr;
    QPushButton* m_activation = nullptr;
    QProgressBar* m_impact = nullptr;
    std::array<QLabel*, 4> m_descriptions{};
    QComboBox* m_categoryFilter = nullptr;
    QComboBox* m_featureCombo = nullptr;
    QLineEdit* m_performanceEdit = nullptr;
};

} // namespace terraintool
