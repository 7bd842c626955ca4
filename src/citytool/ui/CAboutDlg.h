#pragma once

#include "envlib/ui/AboutDialog.h"

#include <string>

namespace citytool {

// "About TbConfig": the tool's icon, its name and the installation's version.
class CAboutDlg final : public envlib::AboutDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAboutDlg)
public:
    enum Ctl : int
    {
        ToolName = 1100,
        ToolVersion = 1101,
    };

    explicit CAboutDlg(const std::string& version, QWidget* parent = nullptr);
    ~CAboutDlg() override;
};

} // namespace citytool
