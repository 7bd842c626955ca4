#pragma once

#include "terraintool/ui/TextureChoiceDialog.h"

namespace terraintool {

// "Change Resolution Of Active Texture Sets": picks one of the three resolutions the product's
// textures ship in and copies its files over the simulator's.
class Dlgres final : public TextureChoiceDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dlgres)
public:
    enum Choice : int
    {
        Highest = 1100,
        Medium = 1101,
        Lowest = 1102,
    };
    static constexpr int kResId = 165;

    Dlgres(envlib::Ui& ui, Inputs inputs, QWidget* parent = nullptr);
    ~Dlgres() override;

private:
    int recordedChoice() const override;
    void applyChoice(int index, const envlib::Progress& progress) override;
};

} // namespace terraintool
