/*
 * A fixture that gives each history test a small simulator folder and a product folder, with a
 * history folder kept inside the product. `files` snapshots the whole tree except the history, so
 * a state before and after can be compared. `recorded` runs a change inside a `HistoryRecording`
 * and returns that entry's id.
 */
#pragma once

#include "platform/History.h"
#include "support/KillHarness.h"
#include "support/TempDirTest.h"

#include <filesystem>
#include <functional>
#include <string>

namespace historytest {

// A product's files and the history folder beside them; the tree compared leaves the history out.
class HistoryTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        writeFile("sim/TERRAIN.CFG", "[Texture.1]\r\nName=a\r\n");
        writeFile("sim/FSX.CFG", "[GRAPHICS]\r\nTEXTURE_MAX_LOAD=1024\r\n");
        writeFile("sim/Scenery/qv_cell1.BGL", "bgl 1");
        writeFile("sim/Scenery/qv_cell2.BGL", "bgl 2");
        writeFile("sim/Texture/road.bmp", "old road");
        writeFile("product/Road/road.bmp", "new road");
    }
    std::filesystem::path history() const { return host("product/History"); }
    testsupport::Tree files() const
    {
        testsupport::Tree tree = testsupport::snapshotTree(root());
        // A `rfind` at position 0 is a prefix test, so only paths under "product/History/" are
        // dropped.
        std::erase_if(tree, [](const auto& file) { return file.first.rfind("product/History/", 0) == 0; });
        return tree;
    }
    std::string recorded(const std::string& command, const std::function<void()>& change) const
    {
        const platform::HistoryRecording recording(history(), command);
        change();
        // The id is read while the recording still lives, before it is destroyed at the end of
        // this scope.
        return recording.entryId();
    }
};

} // namespace historytest
