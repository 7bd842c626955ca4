#pragma once

#include "envlib/ui/Ui.h"

#include <string>

namespace terraintool {

// "About QvSetup": the product and its version as read from the descriptor.
class CAboutDlg final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAboutDlg)
public:
    enum Ctl : int
    {
        Ok = 1,
        ProductName = 1112,
        ProductVersion = 1113,
    };
    static constexpr int kResId = 100;

    CAboutDlg(const std::string& product, const std::string& version, QWidget* parent = nullptr);
    ~CAboutDlg() override;
};

} // namespace terraintool
