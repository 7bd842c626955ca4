#pragma once

#include "envlib/SimPaths.h"
#include "envlib/ui/Ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace envlib {

// "Change Simulator Location" (QvSetup) / "Change FSX Location" (TbConfig): shows the registry's
// simulator folder and the one in use, lets the user browse or take the registry's, and shows
// whether the folder in use is a simulator folder. The decisions are SimulatorLocation's; the
// dialog moves the edit boxes' text into it before every test and shows the outcome.
class DlgPath final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgPath)
public:
    enum Ctl : int
    {
        Ok = 1,
        Cancel = 2,
        RegistryEdit = 1081,
        LocationEdit = 1082,
        Browse = 1059,
        UseRegistry = 1084,
        Status = 1077,
    };
    static constexpr int kResIdQvSetup = 144;
    static constexpr int kResIdTbConfig = 134;

    // The dialog works on `location`, which outlives it; its valid() says afterwards whether the
    // folder in use passed the test.
    DlgPath(Ui& ui, SimulatorLocation& location, QWidget* parent = nullptr);
    ~DlgPath() override;

    void initDialog() override;
    void reject() override;

private:
    void onBrowseClicked();
    void onUseRegistryClicked();
    void onOkClicked();
    void onCancelClicked();

    // The edit boxes into the fields, and back.
    void takeFields();
    void showFields();
    void showValidity();

    Ui& m_ui;
    SimulatorLocation& m_location;
    QLineEdit* m_registryEdit;
    QLineEdit* m_locationEdit;
    QPushButton* m_status;
};

} // namespace envlib
