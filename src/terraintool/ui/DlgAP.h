#pragma once

#include "envlib/ui/Ui.h"

#include <string>

class QListWidget;

namespace terraintool {

class CCDoc;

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

    // `airportFolder`: the product's airport folder below the simulator folder.
    DlgAP(envlib::Ui& ui, CCDoc& doc, std::string airportFolder, QWidget* parent = nullptr);
    ~DlgAP() override;

    // Lists the airports found in the airport folder.
    void initDialog() override;

    void onToggleClicked();

private:
    envlib::Ui& m_ui;
    CCDoc& m_doc;
    std::string m_airportFolder;
    QListWidget* m_airports;
};

} // namespace terraintool
