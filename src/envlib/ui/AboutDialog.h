#pragma once

#include "envlib/ui/Ui.h"

#include <QString>

class QPushButton;

namespace envlib {

// What every tool's "About <tool>" dialog has: its resource id, its title and the default OK
// button that closes it. The tool lays out its own lines and places the button.
class AboutDialog : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutDialog)
public:
    enum : int
    {
        Ok = 1,
    };
    static constexpr int kResId = 100;

    ~AboutDialog() override;

protected:
    AboutDialog(const QString& tool, QWidget* parent);

    // Made where the tool's constructor asks for it, so that it keeps its place in the tab order.
    QPushButton* makeOkButton();
};

} // namespace envlib
