/*
 * Tests the case-insensitive list helpers: sortedNoCase orders texts while ignoring case, and
 * insertSorted adds one item to a QListWidget at the row that order gives it and returns that row.
 */
#include "envlib/ui/ListControls.h"
#include "support/GuiHelpers.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

TEST(ListControlsTest, SortedListsIgnoreCaseAndKeepTextsEqualButForCaseInTheirOrder)
{
    // Texts that differ only in case keep their input order, so "beach" stays before "Beach" and
    // "GRASS" before "grass"; "Grass and Shrub" precedes "Grass Crops" because 'a' sorts before
    // 'c' once case is ignored.
    EXPECT_EQ(envlib::sortedNoCase({QStringLiteral("Grass Crops"), QStringLiteral("beach"),
                                    QStringLiteral("Grass and Shrub"), QStringLiteral("GRASS"),
                                    QStringLiteral("Beach"), QStringLiteral("grass")}),
              (QStringList{QStringLiteral("beach"), QStringLiteral("Beach"), QStringLiteral("GRASS"),
                           QStringLiteral("grass"), QStringLiteral("Grass and Shrub"),
                           QStringLiteral("Grass Crops")}));

    // Items added one at a time land where the sorted list has them, after their equals.
    QListWidget list;
    // "kbfi" goes in before "Kbfi", so "Kbfi" must land after it; "kpdx (Disabled)" falls between
    // "KPAE" and "KSEA".
    for (const QString& text : {QStringLiteral("KSEA"), QStringLiteral("kbfi"), QStringLiteral("KPAE"),
                                QStringLiteral("Kbfi"), QStringLiteral("kpdx (Disabled)")})
        envlib::insertSorted(&list, text);
    EXPECT_EQ(testsupport::listTexts(&list),
              (QStringList{QStringLiteral("kbfi"), QStringLiteral("Kbfi"), QStringLiteral("KPAE"),
                           QStringLiteral("kpdx (Disabled)"), QStringLiteral("KSEA")}));
    // The return value is the row where the item landed.
    EXPECT_EQ(envlib::insertSorted(&list, QStringLiteral("a")), 0);
    // The list holds six items after "a", so "z" lands at the end, at row 6.
    EXPECT_EQ(envlib::insertSorted(&list, QStringLiteral("z")), 6);
}

} // namespace
