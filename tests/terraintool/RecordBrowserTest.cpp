/*
 * Tests FeatureListBrowser, a cursor over the records of a feature list file, through the
 * fixture's browser or a fresh one built on a path. The fixture creates the browser in SetUp
 * before any test writes the file, so construction only takes the path and the file is read later
 * by Open. Each test writes the file, calls Open, then moves the cursor with Find or WalkNames,
 * changes records with StartNew, StartEdit, SetChanges and Delete, and checks Position, Buttons,
 * Unsaved and what Save writes or leaves. Positions are 1-based, with 0 when the list is empty.
 */
#include "terraintool/RecordBrowser.h"

#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using terraintool::FeatureListBrowser;
using terraintool::FormMode;
using terraintool::RecordButtons;
using terraintool::SaveOutcome;

// Builds a new browser for each test on the path win gives for FeatureList.xml inside the
// temporary folder.
class RecordBrowserTest : public testsupport::TempDirTest
{
protected:
    // A feature list file with these feature names, in order.
    void writeFeatures(const std::vector<std::string>& names)
    {
        // Lines end in CRLF and each feature is marked active, so the list is written the way the
        // browser's own files look.
        std::string xml = "<?xml version=\"1.0\"?>\r\n<FeatureList>\r\n";
        for (const std::string& name : names)
            xml += "<Feature><FeatureName>" + name + "</FeatureName><Active>Yes</Active></Feature>\r\n";
        writeFile("FeatureList.xml", xml + "</FeatureList>\r\n");
    }

    // Only the name is set and every other field keeps its default, which is enough for SetChanges
    // and WalkNames to be checked by name.
    static envlib::FeatureRecord named(const std::string& name)
    {
        envlib::FeatureRecord record;
        record.FeatureName = name;
        return record;
    }

    void SetUp() override
    {
        TempDirTest::SetUp();
        // The file does not exist yet at this point; each test writes it and then calls Open.
        m_browser.emplace(win("FeatureList.xml"));
    }
    FeatureListBrowser& browser() { return *m_browser; }

private:
    // Held in an optional so it can be built in SetUp, after the temporary folder exists.
    std::optional<FeatureListBrowser> m_browser;
};

TEST_F(RecordBrowserTest, OpeningWalksTheNamesAndEndsOnTheLastRecord)
{
    writeFeatures({"Roads", "Rails", "Lakes"});
    ASSERT_EQ(browser().Open(), 0);
    ASSERT_EQ(browser().Find("Roads"), 0);

    // Walking leaves the cursor on the last record, so with three records Position becomes 3.
    EXPECT_EQ(browser().WalkNames(), (std::vector<std::string>{"Roads", "Rails", "Lakes"}));
    EXPECT_EQ(browser().Position(), 3);
    EXPECT_EQ(browser().CurrentName(), "Lakes");
    // At the last record the second flag is off and the first is on, the reverse of the first
    // record, as the next test shows.
    EXPECT_EQ(browser().Buttons(), (RecordButtons{true, false, true, true, false}));
}

TEST_F(RecordBrowserTest, ButtonsFollowTheCursorInEveryMode)
{
    writeFeatures({"Roads", "Rails", "Lakes"});
    browser().Open();

    struct Case
    {
        const char* name;
        int position;
        RecordButtons expected;
    };
    // Position follows list order: Roads is 1 and Lakes is 3 of 3. The first flag is off only at
    // position 1, the second only at the last position, and the middle record has both on.
    for (const Case& c : {Case{"Roads", 1, {false, true, true, true, false}},
                          Case{"Rails", 2, {true, true, true, true, false}},
                          Case{"Lakes", 3, {true, false, true, true, false}}}) {
        ASSERT_EQ(browser().Find(c.name), 0);
        EXPECT_EQ(browser().Position(), c.position);
        EXPECT_EQ(browser().Buttons(), c.expected) << c.name;
    }
    // "New" and "Unlock" lock the form's buttons themselves; a record chosen while editing
    // sets them by its place again.
    browser().StartNew();
    EXPECT_EQ(browser().Buttons(), (RecordButtons{true, false, true, true, false}));
    // Discard leaves New mode before StartEdit, so Edit starts from a plain browse state.
    browser().Discard();
    browser().StartEdit();
    ASSERT_EQ(browser().Find("Roads"), 0);
    // Find during Edit moves the cursor and resets the flags for position 1, while the mode stays
    // Edit.
    EXPECT_EQ(browser().Buttons(), (RecordButtons{false, true, true, true, false}));
    EXPECT_EQ(browser().mode(), FormMode::Edit);
}

TEST_F(RecordBrowserTest, DeletingTheLastRecordLeavesAnEmptyListToSave)
{
    writeFeatures({"Roads"});
    browser().Open();

    ASSERT_EQ(browser().Delete(), 0);
    // With the only record gone, Position and Count are both 0, CurrentName is empty, and only the
    // fifth flag is set.
    EXPECT_EQ(browser().Position(), 0);
    EXPECT_EQ(browser().Count(), 0);
    EXPECT_EQ(browser().CurrentName(), "");
    EXPECT_EQ(browser().Buttons(), (RecordButtons{false, false, false, false, true}));
    // Delete on an empty list fails with -1 rather than moving the cursor.
    EXPECT_EQ(browser().Delete(), -1);

    EXPECT_EQ(browser().Save(), SaveOutcome::Saved);
    // The saved header has an encoding attribute that the written test file lacked, so Save writes
    // the whole file again rather than editing it.
    EXPECT_EQ(readFile("FeatureList.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-ASCII\"?>\r\n<FeatureList>\r\n</FeatureList>\r\n");
}

TEST_F(RecordBrowserTest, SaveWritesOnlyWhatIsUnsaved)
{
    writeFeatures({"Roads"});
    browser().Open();
    // A list that was just opened holds nothing unsaved, so Save reports NothingToSave and does
    // not write.
    EXPECT_EQ(browser().Save(), SaveOutcome::NothingToSave);

    browser().StartNew();
    // After StartNew, SetChanges appends the record, returns to Browse mode and marks the list
    // unsaved.
    ASSERT_EQ(browser().SetChanges(named("Rails")), 0);
    EXPECT_EQ(browser().mode(), FormMode::Browse);
    EXPECT_TRUE(browser().Unsaved());
    EXPECT_EQ(browser().Save(), SaveOutcome::Saved);
    const std::string saved = readFile("FeatureList.xml");
    EXPECT_NE(saved.find("<FeatureName>Rails</FeatureName>"), std::string::npos);

    // A second press finds nothing to write: a file changed meanwhile stays as it is.
    writeFile("FeatureList.xml", "changed elsewhere");
    EXPECT_EQ(browser().Save(), SaveOutcome::NothingToSave);
    EXPECT_EQ(readFile("FeatureList.xml"), "changed elsewhere");
    // A save that succeeded clears the unsaved mark, which is why the second Save above left the
    // file alone.
    EXPECT_FALSE(browser().Unsaved());
}

TEST_F(RecordBrowserTest, EditOverwritesTheCursorRecordAndNewAppends)
{
    writeFeatures({"Roads", "Rails"});
    browser().Open();
    browser().Find("Roads");
    browser().StartEdit();
    browser().SetChanges(named("Highways"));
    // In Edit mode SetChanges overwrites the record at the cursor, so the cursor stays at 1.
    EXPECT_EQ(browser().Position(), 1);

    browser().StartNew();
    browser().SetChanges(named("Highways"));
    // In New mode the record is appended. Two records plus one gives position 3, and a duplicate
    // name is accepted.
    EXPECT_EQ(browser().Position(), 3);
    EXPECT_EQ(browser().WalkNames(), (std::vector<std::string>{"Highways", "Rails", "Highways"}));
    // Two records of one name: the lookup always finds the first.
    ASSERT_EQ(browser().Find("Highways"), 0);
    EXPECT_EQ(browser().Position(), 1);
}

TEST_F(RecordBrowserTest, AListThatFailedToLoadHoldsNothingUnsaved)
{
    // The null entry writes no file, which tests a missing list; the other writes XML that does
    // not parse.
    for (const char* content : {static_cast<const char*>(nullptr), "<FeatureList><Feature>"}) {
        if (content)
            writeFile("FeatureList.xml", content);
        FeatureListBrowser fresh(win("FeatureList.xml"));
        // Both fail Open with a non-zero code, and the browser is left with no records and nothing
        // to save.
        EXPECT_NE(fresh.Open(), 0);
        EXPECT_EQ(fresh.Count(), 0);
        EXPECT_FALSE(fresh.Unsaved());
        EXPECT_EQ(fresh.Save(), SaveOutcome::NothingToSave);
        // A list that failed to load compares equal to a value-initialised RecordButtons. A list
        // emptied by Delete instead keeps its fifth flag.
        EXPECT_EQ(fresh.Buttons(), RecordButtons{});
    }
}

TEST_F(RecordBrowserTest, AListWhoseFileDidNotParseIsNeverWrittenOver)
{
    const std::string broken = "<FeatureList><Feature><FeatureName>Roads</FeatureName>";
    writeFile("FeatureList.xml", broken);
    // A parse failure returns -1. Records added afterwards cannot be saved over that file.
    EXPECT_EQ(browser().Open(), -1);
    browser().StartNew();
    ASSERT_EQ(browser().SetChanges(named("Rails")), 0);
    // The failed save leaves the broken file byte for byte and keeps the new record marked
    // unsaved.
    EXPECT_EQ(browser().Save(), SaveOutcome::Failed);
    EXPECT_EQ(readFile("FeatureList.xml"), broken);
    EXPECT_TRUE(browser().Unsaved());

    // A missing file has nothing to lose: the list makes it.
    FeatureListBrowser fresh(win("New.xml"));
    // A missing file returns -2, unlike a parse failure, and Save may then create the file.
    EXPECT_EQ(fresh.Open(), -2);
    fresh.StartNew();
    fresh.SetChanges(named("Rails"));
    EXPECT_EQ(fresh.Save(), SaveOutcome::Saved);
    EXPECT_TRUE(exists("New.xml"));
}

TEST_F(RecordBrowserTest, AFailedSaveKeepsTheChangesUnsaved)
{
    // The folder does not exist, so the write fails. No Open call is needed before StartNew and
    // SetChanges.
    FeatureListBrowser unwritable(win("no such folder\\FeatureList.xml"));
    unwritable.StartNew();
    unwritable.SetChanges(named("Roads"));
    EXPECT_EQ(unwritable.Save(), SaveOutcome::Failed);
    EXPECT_TRUE(unwritable.Unsaved());
}

} // namespace
