#pragma once

#include "envlib/ui/Ui.h"

#include <string>

class QListWidget;

namespace terraintool {

// "Quick Texture Select": picks one landclass texture by its display name.
class DlgSel final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgSel)
public:
    enum Ctl : int
    {
        Ok = 1,
        Cancel = 2,
        List = 1201,
    };
    static constexpr int kResId = 180;

    // Lists the first `count` display names of the landclass texture table.
    explicit DlgSel(int count, QWidget* parent = nullptr);
    ~DlgSel() override;

    void initDialog() override;

    // The chosen display name after OK.
    const std::string& selectedName() const { return m_selected; }

    void onOkClicked();

private:
    int m_count;
    QListWidget* m_list;
    std::string m_selected;
};

} // namespace terraintool
