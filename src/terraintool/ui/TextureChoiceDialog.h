#pragma once

#include "envlib/Progress.h"
#include "envlib/ui/Ui.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class QButtonGroup;
class QProgressBar;

namespace terraintool {

// The shape the texture-set dialogs share: a radio choice of the sets, a progress bar, and
// Modify / Help / Cancel. Modify copies the chosen set over the simulator's and closes; what is
// read, copied and recorded is each dialog's own core call.
class TextureChoiceDialog : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextureChoiceDialog)
public:
    enum Ctl : int
    {
        Modify = 1,
        Cancel = 2,
        Help = 1175,
        Progress = 1185,
    };
    // The product's folder (PRODUCT.INI records the choice, the sets lie there) and the
    // simulator's, whose textures are replaced.
    struct Inputs
    {
        std::string appFolder;
        std::string simRoot;
    };

    ~TextureChoiceDialog() override;

    // Checks the choice PRODUCT.INI records.
    void initDialog() override;

    void onModifyClicked();
    void onHelpClicked();

protected:
    // The dialog's own texts: its title, the line above the choices, the choices (resource number
    // and label, in index order), the accessible name of its bar and its help.
    struct Texts
    {
        QString title;
        QString choicesLabel;
        std::initializer_list<std::pair<int, QString>> choices;
        QString progressName;
        std::string_view helpText;
        std::string_view helpTitle;
    };

    TextureChoiceDialog(envlib::Ui& ui, Inputs inputs, int resId, const Texts& texts, QWidget* parent);

    // The index PRODUCT.INI records.
    virtual int recordedChoice() const = 0;
    // Copies the set of `index` and records it.
    virtual void applyChoice(int index, const envlib::Progress& progress) = 0;

    envlib::Ui& m_ui;
    const Inputs m_inputs;

private:
    QButtonGroup* m_choices;
    QProgressBar* m_progress;
    std::string_view m_helpText;
    std::string_view m_helpTitle;
};

} // namespace terraintool
