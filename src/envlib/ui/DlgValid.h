#pragma once

#include "envlib/Validation.h"
#include "envlib/ui/Ui.h"

#include <array>

class QPushButton;

namespace envlib {

// The validation dialog: three status pictures while the environment is checked, then a
// warnings button when there is something to read. The checks start once the dialog has been
// painted, so the user sees it before the work begins.
class DlgValid final : public ModalDialog, private ValidationObserver
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgValid)
public:
    enum Ctl : int
    {
        Done = 1, // hidden default button, enabled when the checks are over
        Close = 2,
        Installation = 1077,
        SceneryLayers = 1078,
        Textures = 1079,
        Warnings = 1086,
    };
    static constexpr int kResId = 139;

    struct Inputs
    {
        ValidationInputs values;
        ValidationLists lists;
        SceneryLibrary& library;
        TerrainTable& terrain;
    };

    DlgValid(Ui& ui, Inputs inputs, QWidget* parent = nullptr);
    ~DlgValid() override;

    void initDialog() override;

    // Makes the next first paint start the checks (a new dialog is armed already).
    void armStart() { m_startPending = true; }
    // Whether the checks have run to their end.
    bool hasRun() const { return m_hasRun; }
    const ValidationOutcome& outcome() const { return m_outcome; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void runValidation();
    void onWarningsClicked();

    void stepChanged(ValidationStep step, StepState state) override;
    void finished(const ValidationOutcome& outcome) override;

    Ui& m_ui;
    Inputs m_inputs;
    std::array<QPushButton*, 3> m_steps{};
    QPushButton* m_warnings;
    QPushButton* m_done;
    ValidationOutcome m_outcome;
    std::string m_warningText;
    bool m_startPending = true;
    bool m_hasRun = false;
};

} // namespace envlib
