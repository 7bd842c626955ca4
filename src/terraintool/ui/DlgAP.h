#pragma once

#include "envlib/ui/Ui.h"
#include "terraintool/Airports.h"

#include <string>

class QListWidget;

namespace terraintool {

// "Airports Repositioned By Quenvale": the airports the product moves, each switched back to the
// simulator's own by renaming its files.
class DlgAP final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgAP)
public:
    enum Ctl : int
    {
        Toggle = 1,
        Done = 2,
        Airports = 1207,
    };
    static constexpr int kResId = 182;

    // `place`: the simulator's folder, the product's airport folder below it, and the region.
    DlgAP(envlib::Ui& ui, AirportPlace place, QWidget* parent = nullptr);
    ~DlgAP() override;

    // Lists the airports found in the airport folder.
    void initDialog() override;

    void onToggleClicked();

private:
    envlib::Ui& m_ui;
    const AirportPlace m_place;
    QListWidget* m_airports;
};

} // namespace terraintool
