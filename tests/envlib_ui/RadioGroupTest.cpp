#include "envlib/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWidget>

#include <array>

#include <gtest/gtest.h>

namespace {

// Both kinds of group read back the position set, and a position no button has empties the
// group, though an exclusive one never lets its checked button go by itself; none of it is a
// click.
TEST(RadioGroupTest, PositionSetIsReadBackAndAPositionOfNoButtonLeavesNoneChecked)
{
    QWidget parent;
    std::array<QRadioButton*, 3> loose{new QRadioButton(&parent), new QRadioButton(&parent),
                                       new QRadioButton(&parent)};
    QButtonGroup group;
    std::array<QRadioButton*, 3> grouped{};
    for (int i = 0; i < 3; ++i) {
        grouped[static_cast<std::size_t>(i)] = new QRadioButton(&parent);
        group.addButton(grouped[static_cast<std::size_t>(i)], i);
    }
    QSignalSpy clicks(&group, &QButtonGroup::buttonClicked);

    for (const int index : {2, 0, -1, 1, 7}) {
        SCOPED_TRACE(index);
        const int expected = index >= 0 && index < 3 ? index : -1;
        envlib::checkRadioIndex(loose, index);
        envlib::checkRadioIndex(group, index);
        EXPECT_EQ(envlib::checkedRadioIndex(loose), expected);
        EXPECT_EQ(envlib::checkedRadioIndex(group), expected);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(loose[i]->isChecked(), static_cast<int>(i) == expected);
            EXPECT_EQ(grouped[i]->isChecked(), static_cast<int>(i) == expected);
        }
    }
    EXPECT_TRUE(loose[0]->autoExclusive());
    EXPECT_TRUE(group.exclusive());
    EXPECT_EQ(clicks.count(), 0);
}

} // namespace
