/*
 * Builds radio groups and converts between the checked button and a position, both for
 * QButtonGroup ids and for plain lists of auto-exclusive buttons.
 */
#include "envlib/ui/RadioGroup.h"

#include "envlib/ui/ControlTag.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace envlib {

void addRadioButtons(QWidget& parent, QButtonGroup& group, QVBoxLayout& layout,
                     std::initializer_list<std::pair<int, QString>> buttons)
{
    // Ids are positions from 0 in the order given, separate from the resource numbers used as
    // tags, so checkedId returns the position.
    int index = 0;
    for (const auto& [id, text] : buttons) {
        auto* button = new QRadioButton(text, &parent);
        tagControl(button, id);
        group.addButton(button, index++);
        layout.addWidget(button);
    }
}

void checkRadioIndex(QButtonGroup& group, int index)
{
    // An exclusive group cannot be emptied by unchecking its checked button.
    group.setExclusive(false);
    // Checks only the button whose id equals index; an index no button has leaves every button
    // unchecked.
    for (QAbstractButton* button : group.buttons())
        button->setChecked(group.id(button) == index);
    group.setExclusive(true);
}

int checkedRadioIndex(const QButtonGroup& group)
{
    // checkedId is -1 when no button is checked.
    return group.checkedId();
}

void checkRadioIndex(std::span<QRadioButton* const> buttons, int index)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Likewise, an auto-exclusive button cannot be unchecked while it is the checked one.
        const bool exclusive = buttons[i]->autoExclusive();
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(static_cast<int>(i) == index);
        // Each button gets its own exclusivity back once its state is set.
        buttons[i]->setAutoExclusive(exclusive);
    }
}

int checkedRadioIndex(std::span<QRadioButton* const> buttons)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace envlib
