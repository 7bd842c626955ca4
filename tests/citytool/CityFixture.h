#pragma once

#include "citytool/CKRDoc.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// A city add-on below a fresh folder: the tool's folder App, the simulator folder FSX with the
// platform's product folder and the region's scenery, and the document pointing at them.
class CityFixture : public testsupport::TempDirTest
{
protected:
    static constexpr const char* kProducts = "FSX/Pellucid Software/Tamberlin/Products/";

    void SetUp() override
    {
        TempDirTest::SetUp();
        m_doc.emplace(win("App"));
        doc().info.Path = win("FSX");
        doc().info.Platform = "FSX";
        doc().paths.root = win("FSX");
        doc().paths.fsxCfgPath = win("AppData/FSX.CFG");
    }
    void TearDown() override
    {
        m_doc.reset();
        TempDirTest::TearDown();
    }

    citytool::CKRDoc& doc() { return *m_doc; }

    // Files relative to the region's folders.
    std::string regionFile(std::string_view region, std::string_view name) const
    {
        return std::string(kProducts) + std::string(region) + "/" + std::string(name);
    }
    std::string sceneryFile(std::string_view region, std::string_view name) const
    {
        return "FSX/Scenery/Tamberlin" + std::string(region) + "/Scenery/" + std::string(name);
    }
    std::string worldFile(std::string_view name) const
    {
        return "FSX/Scenery/World/Scenery/" + std::string(name);
    }

    // Empty files named after themselves, so a test can tell which file ended up where.
    void touchAll(std::initializer_list<std::string> rels) const
    {
        for (const std::string& rel : rels)
            writeFile(rel, rel);
    }

    // The current region and product, as choosing them leaves the document.
    void choose(std::string region, std::string product, std::string airport = "Y")
    {
        doc().region = std::move(region);
        doc().product = std::move(product);
        doc().productFile.Airport = std::move(airport);
    }

    testsupport::ScriptedDesktop m_desktop;

private:
    std::optional<citytool::CKRDoc> m_doc;
};
