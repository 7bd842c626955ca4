#pragma once

#include "envlib/ui/AboutDialog.h"

#include <string>

namespace terraintool {

// "About QvSetup": the product and its version as read from the descriptor.
class CAboutDlg final : public envlib::AboutDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAboutDlg)
public:
    enum Ctl : int
    {
        ProductName = 1112,
        ProductVersion = 1113,
    };

    CAboutDlg(const std::string& product, const std::string& version, QWidget* parent = nullptr);
    ~CAboutDlg() override;
};

} // namespace terraintool
