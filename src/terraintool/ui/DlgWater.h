#pragma once

#include "terraintool/ui/TextureChoiceDialog.h"

namespace terraintool {

// "Change Water Coloring": picks one of the four tints of the product's ocean water textures and
// copies its files over the water-class texture folder.
class DlgWater final : public TextureChoiceDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgWater)
public:
    enum Choice : int
    {
        ClearTint = 1100,
        AlgaeTint = 1101,
        MuddyTint = 1102,
        MuddyAlgaeTint = 1103,
    };
    static constexpr int kResId = 174;

    DlgWater(envlib::Ui& ui, Inputs inputs, QWidget* parent = nullptr);
    ~DlgWater() override;

private:
    int recordedChoice() const override;
    void applyChoice(int index, const envlib::Progress& progress) override;
};

} // namespace terraintool
