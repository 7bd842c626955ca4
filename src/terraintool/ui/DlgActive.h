#pragma once

#include "envlib/ui/Ui.h"

class QPushButton;

namespace terraintool {

// "Quenvale Status": tells at start-up whether the product as a whole is switched on.
class DlgActive final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgActive)
public:
    enum Ctl : int
    {
        Default = 1, // hidden, disabled
        Ok = 2,
        State = 1080,
    };
    static constexpr int kResId = 168;

    explicit DlgActive(bool active, QWidget* parent = nullptr);
    ~DlgActive() override;

    void initDialog() override;

private:
    bool m_active;
    QPushButton* m_state;
};

} // namespace terraintool
