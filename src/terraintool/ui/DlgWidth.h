#pragma once

#include "terraintool/ui/EntryDialog.h"

class QLineEdit;

namespace terraintool {

// "Modify Line Width Associated With Quenvale Features": the StripWidthMeters of one of the
// product's line entries.
class DlgWidth final : public EntryDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgWidth)
public:
    enum Ctl : int
    {
        Save = 1,
        Done = 2,
        WidthEdit = 1054,
    };
    static constexpr int kResId = 160;

    DlgWidth(envlib::Ui& ui, Inputs inputs, QWidget* parent = nullptr);
    ~DlgWidth() override;

protected:
    void takeRecord(const envlib::TerrainEntry& record) override;
    bool readSection(int section) override;
    void showState() override;
    void readControls() override;
    bool saveSection(int section) override;

private:
    std::string m_width;
    QLineEdit* m_widthEdit = nullptr;
};

} // namespace terraintool
