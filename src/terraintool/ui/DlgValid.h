#pragma once

#include "envlib/Validation.h"
#include "envlib/ui/Ui.h"

#include <array>

class QPushButton;

namespace terraintool {

// The validation dialog: three status pictures while the environment is checked, then a
// warnings button when there is something to read. The checks start once the dialog has been
// painted, so the user sees it before the work begins.
class DlgValid final : public envlib::ModalDialog, private envlib::ValidationObserver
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

    // Made only with every member given, as its references have no default; the member check takes
    // the references inside ValidationLists for fields a default constructor would leave unset.
    struct Inputs // NOLINT(cppcoreguidelines-pro-type-member-init)
    {
        envlib::ValidationInputs values;
        envlib::ValidationLists lists;
        envlib::SceneryLibrary& library;
        envlib::TerrainTable& terrain;
    };

    DlgValid(envlib::Ui& ui, Inputs inputs, QWidget* parent = nullptr);
    ~DlgValid() override;

    void initDialog() override;

    // Makes the next first paint start the checks (a new dialog is armed already).
    void armStart() { m_startPending = true; }
    // Whether the checks have run to their end.
    bool hasRun() const { return m_hasRun; }
    const envlib::ValidationOutcome& outcome() const { return m_outcome; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void runValidation();
    void onWarningsClicked();

    void stepChanged(envlib::ValidationStep step, envlib::StepState state) override;
    void finished(const envlib::ValidationOutcome& outcome) override;

    envlib::Ui& m_ui;
    Inputs m_inputs;
    std::array<QPushButton*, 3> m_steps{};
    QPushButton* m_warnings;
    QPushButton* m_done;
    envlib::ValidationOutcome m_outcome;
    std::string m_warningText;
    bool m_startPending = true;
    bool m_hasRun = false;
};

} // namespace terraintool
