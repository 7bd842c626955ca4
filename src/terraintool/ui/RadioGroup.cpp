/*
 * Builds radio groups whose value is each button's position: addRadioButtons gives the i-th button
 * the group id i, which checkRadioIndex sets and checkedRadioIndex reads back.
 */
#include "terraintool/ui/RadioGroup.h"

#include "envlib/ui/ControlTag.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace terraintool {

void addRadioButtons(QWidget& parent, QButtonGroup& group, QVBoxLayout& layout,
                     std::initializer_list<std::pair<int, QString>> buttons)
{
    // Ids are 0, 1, 2 in list order, and the resource number goes only into the tag.
    int index = 0;
    for (const auto& [id, text] : buttons) {
        auto* button = new QRadioButton(text, &parent);
        envlib::tagControl(button, id);
        group.addButton(button, index++);
        layout.addWidget(button);
    }
}

void checkRadioIndex(QButtonGroup& group, int index)
{
    // An exclusive group cannot be emptied by unchecking its checked button.
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(group.id(button) == index);
    group.setExclusive(true);
}

int checkedRadioIndex(const QButtonGroup& group)
{
    return group.checkedId();
}

} // namespace terraintool
