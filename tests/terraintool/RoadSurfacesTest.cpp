/*
 * Tests how road surface choices map onto texture entries in TERRAIN.CFG and how the bridge road
 * texture is switched. RoadTexturesValue builds an entry's Textures value from its name and a
 * RoadRowState, RoadLayoutValue gives the Layout value, and DeriveRoadState reads a row state back
 * from a Textures value. ReadRoadStates and ApplyRoadSurfaces carry those rows through an
 * envlib::TerrainTable loaded from the folder. ReadBridgeSurface and ApplyBridgeSurface compare
 * and copy the bridge texture between a product folder and a simulator folder, and report problems
 * through the scripted desktop, whose recorded messages the tests inspect.
 */
#include "terraintool/RoadSurfaces.h"

#include "envlib/TerrainTable.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace terraintool;

// Short names for the surfaces so each row of the case tables fits on one line.
constexpr auto Concrete = RoadSurface::Concrete;
constexpr auto Asphalt = RoadSurface::Asphalt;
constexpr auto NoSurface = RoadSurface::None;

// Repeats the day bitmap five times and appends the night one: fiveAnd("A", "B") gives
// "A,A,A,A,A,B", the six-item shape of every Textures value here.
std::string fiveAnd(const std::string& day, const std::string& night)
{
    std::string value;
    for (int i = 0; i < 5; ++i)
        value += day + ",";
    return value + night;
}

TEST(RoadSurfacesTest, TexturesValueFollowsTheBitmapGrammar)
{
    struct Case
    {
        const char* entry;
        RoadRowState state;
        const char* day;
        const char* night;
    };
    // Each row is an entry name, a row state (surface and two flags) and the expected day and
    // night bitmaps. The day name starts with QV and the surface letter, and the night name always
    // uses C.
    const Case cases[] = {
        // Undivided roads mark with "A", divided ones with the direction of their name.
        {"QV_ROAD_3_B_URBAN", {Asphalt, true, true}, "QVAU3A.BMP", "QVCU3AL_LM.BMP"},
        {"QV_ROAD_2_T_RURAL", {Concrete, false, false}, "QVCD2.BMP", "QVCD2_LM.BMP"},
        {"QV_ROAD_2_F_RURAL", {Concrete, false, false}, "QVCD2.BMP", "QVCD2_LM.BMP"},
        {"QV_ROAD_3_T_URBAN", {Concrete, true, false}, "QVCD3T.BMP", "QVCD3_LM.BMP"},
        {"QV_ROAD_3_F_URBAN", {Concrete, false, true}, "QVCD3.BMP", "QVCD3FL_LM.BMP"},
        {"QV_ROAD_2_B_URBAN", {Concrete, true, true}, "QVCU2A.BMP", "QVCU2AL_LM.BMP"},
        // Rural entries never take the lit night bitmap.
        {"QV_ROAD_3_B_RURAL", {Asphalt, true, true}, "QVAU3A.BMP", "QVCU3_LM.BMP"},
        {"QV_ROAD_2_T_RURAL", {Asphalt, true, true}, "QVAD2T.BMP", "QVCD2_LM.BMP"},
        // The 1-lane major roads put "U" after the lane count; their night bitmap has none.
        {"QV_ROAD_1_B_URBAN_MAJOR", {Concrete, false, false}, "QVCU1U.BMP", "QVCU1_LM.BMP"},
        {"QV_ROAD_1_B_URBAN_MAJOR", {Asphalt, true, true}, "QVAU1UA.BMP", "QVCU1AL_LM.BMP"},
        {"QV_ROAD_1_B_RURAL_MAJOR", {Asphalt, true, true}, "QVAU1UA.BMP", "QVCU1_LM.BMP"},
        {"QV_ROAD_1_B_URBAN_MINOR", {Asphalt, true, true}, "QVAU1A.BMP", "QVCU1AL_LM.BMP"},
        {"QV_ROAD_1_B_RURAL_MINOR", {Asphalt, true, true}, "QVAU1A.BMP", "QVCU1_LM.BMP"},
        // The narrow rural divided roads take no marking.
        {"QV_ROAD_1_T_RURAL", {Concrete, true, true}, "QVCD1.BMP", "QVCD1_LM.BMP"},
        {"QV_ROAD_1_F_RURAL", {Asphalt, true, true}, "QVAD1.BMP", "QVCD1_LM.BMP"},
        {"QV_ROAD_1_T_URBAN", {Asphalt, true, true}, "QVAD1T.BMP", "QVCD1TL_LM.BMP"},
        // Ramps are urban 1-lane divided roads.
        {"QV_ROAD_RAMP_T", {Concrete, true, true}, "QVCD1T.BMP", "QVCD1TL_LM.BMP"},
        {"QV_ROAD_RAMP_F", {Concrete, true, true}, "QVCD1F.BMP", "QVCD1FL_LM.BMP"},
        {"QV_ROAD_RAMP_F", {Asphalt, false, false}, "QVAD1.BMP", "QVCD1_LM.BMP"},
        // No surface chosen gives the asphalt bitmaps.
        {"QV_ROAD_2_B_URBAN", {NoSurface, false, false}, "QVAU2.BMP", "QVCU2_LM.BMP"},
    };
    // Example: QV_ROAD_3_B_URBAN with asphalt and both flags gives QV, A, U for undivided, 3 lanes
    // and the A mark, so QVAU3A.BMP. The night bitmap is QVCU3AL_LM.BMP, with C, the same mark and
    // L before _LM.
    for (const Case& c : cases)
        EXPECT_EQ(RoadTexturesValue(c.entry, c.state), fiveAnd(c.day, c.night)) << c.entry;

    // Only the 1-lane undivided roads get a layout: 3_PLUS_4 for major and 7_PLUS_4 for minor,
    // urban or rural. Divided roads and ramps get an empty value.
    EXPECT_EQ(RoadLayoutValue("QV_ROAD_1_B_URBAN_MAJOR"), "3_PLUS_4");
    EXPECT_EQ(RoadLayoutValue("QV_ROAD_1_B_RURAL_MAJOR"), "3_PLUS_4");
    EXPECT_EQ(RoadLayoutValue("QV_ROAD_1_B_RURAL_MINOR"), "7_PLUS_4");
    EXPECT_EQ(RoadLayoutValue("QV_ROAD_1_T_URBAN"), "");
    EXPECT_EQ(RoadLayoutValue("QV_ROAD_RAMP_T"), "");
}

TEST(RoadSurfacesTest, RowStateIsDerivedFromTheFirstBitmapAndTheNightBitmap)
{
    struct Case
    {
        const char* textures;
        RoadRowState expected;
    };
    // Only the first bitmap and the last one are read, so middle items such as "x" do not matter,
    // and a value with a single item has no night bitmap.
    const Case cases[] = {
        {"QVAU3A.BMP,QVAU3A.BMP,QVAU3A.BMP,QVAU3A.BMP,QVAU3A.BMP,QVCU3AL_LM.BMP", {Asphalt, true, true}},
        {"QVCU1U.BMP,QVCU1U.BMP,QVCU1U.BMP,QVCU1U.BMP,QVCU1U.BMP,QVCU1_LM.BMP", {Concrete, false, false}},
        {"QVAU1UA.BMP,x,x,x,x,QVCU1_LM.BMP", {Asphalt, true, false}},
        {"QVCD2T.BMP,x,x,x,x,QVCD2TL_LM.BMP", {Concrete, true, true}},
        {"QVCD2F.BMP", {Concrete, true, false}},
        // The surface prefix is exact; imprint and night light are read in upper case.
        {"qvcd2t.bmp,x,x,x,x,qvcd2tl_lm.bmp", {NoSurface, true, true}},
        // Only the character before the extension counts, whatever the name.
        {"A.BMP", {NoSurface, true, false}},
        {".BMP", {NoSurface, false, false}},
        {"ICE", {NoSurface, false, false}},
        {"", {NoSurface, false, false}},
    };
    // Example: in QVCD2T.BMP,x,x,x,x,QVCD2TL_LM.BMP the QVC prefix gives Concrete, the T before
    // .BMP sets the first flag, and the L before _LM sets the second. Lower-case qvc matches no
    // surface.
    for (const Case& c : cases)
        EXPECT_EQ(DeriveRoadState(c.textures), c.expected) << c.textures;
}

// The FSX folder under the temporary root stands in for the folder that holds TERRAIN.CFG. The
// desktop records the messages the code under test shows so tests can check them.
class RoadSurfacesFileTest : public testsupport::TempDirTest
{
protected:
    std::string terrainCfgFolder() const { return win("FSX"); }

    testsupport::ScriptedDesktop desktop;
};

TEST_F(RoadSurfacesFileTest, ApplyWritesEveryFoundEntryAndTheLayoutOfTheOneLaneUndivided)
{
    const std::string minorUrban = fiveAnd("QVCU1A.BMP", "QVCU1AL_LM.BMP");
    const std::string threeUrban = fiveAnd("QVCU3A.BMP", "QVCU3_LM.BMP");
    // Four textures: two of the road entries carry full values, the rural minor road has a
    // placeholder, and OTHER is not a road entry at all.
    writeFile("FSX/TERRAIN.CFG", "[General]\r\nDefaultTextureCount=4\r\n"
                                 "[Texture.0]\r\nName=QV_ROAD_3_B_URBAN\r\nTextures=" +
                                     threeUrban +
                                     "\r\n"
                                     "[Texture.1]\r\nName=OTHER\r\nTextures=o.bmp\r\n"
                                     "[Texture.2]\r\nName=QV_ROAD_1_B_RURAL_MINOR\r\nTextures=x\r\n"
                                     "[Texture.3]\r\nName=QV_ROAD_1_B_URBAN_MINOR\r\nTextures=" +
                                     minorUrban + "\r\nLayout=1_PLUS_4\r\n");
    envlib::TerrainTable table;
    table.LoadTerrainTable(terrainCfgFolder());

    // The states are indexed by road row. Texture.0 reads back as Concrete with only the first
    // flag, because its night bitmap has no L.
    RoadStates states = ReadRoadStates(table);
    EXPECT_EQ(states[ThreeLaneUndivided], (RoadRowState{Concrete, true, false}));
    EXPECT_EQ(states[OneLaneMinor], (RoadRowState{Concrete, true, true}));
    EXPECT_EQ(states[ThreeLaneDivided], (RoadRowState{})) << "an entry missing from the table opens empty";

    // Only the minor 1-lane row changes. Both the urban and the rural minor entries are rewritten
    // from it: the rural one gets the unlit night bitmap, and both get Layout=7_PLUS_4, which
    // replaces the old 1_PLUS_4.
    states[OneLaneMinor] = {Asphalt, true, true};
    ASSERT_TRUE(ApplyRoadSurfaces(terrainCfgFolder(), table, states, desktop));
    // Texture.0 is written again from the state that was read, so its text comes out unchanged,
    // and OTHER is left alone.
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), "[General]\r\nDefaultTextureCount=4\r\n"
                                           "[Texture.0]\r\nName=QV_ROAD_3_B_URBAN\r\nTextures=" +
                                               threeUrban +
                                               "\r\n"
                                               "[Texture.1]\r\nName=OTHER\r\nTextures=o.bmp\r\n"
                                               "[Texture.2]\r\nName=QV_ROAD_1_B_RURAL_MINOR\r\nTextures=" +
                                               fiveAnd("QVAU1A.BMP", "QVCU1_LM.BMP") +
                                               "\r\nLayout=7_PLUS_4\r\n"
                                               "[Texture.3]\r\nName=QV_ROAD_1_B_URBAN_MINOR\r\nTextures=" +
                                               fiveAnd("QVAU1A.BMP", "QVCU1AL_LM.BMP") +
                                               "\r\nLayout=7_PLUS_4\r\n");
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(RoadSurfacesFileTest, WithoutTerrainCfgNothingIsWritten)
{
    envlib::TerrainTable table;
    table.LoadTerrainTable(terrainCfgFolder());
    // With no TERRAIN.CFG every row opens with no surface, and Apply still returns true without
    // creating the file.
    const RoadStates states = ReadRoadStates(table);
    for (const RoadRowState& row : states)
        EXPECT_EQ(row.surface, NoSurface);

    EXPECT_TRUE(ApplyRoadSurfaces(terrainCfgFolder(), table, states, desktop));
    EXPECT_FALSE(exists("FSX/TERRAIN.CFG"));
}

TEST_F(RoadSurfacesFileTest, BridgeSurfaceIsReadFromTheSimulatorsTexture)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> simulator;
        std::optional<std::string> concrete;
        RoadSurface expected;
        std::string message;
    };
    // The simulator's texture counts as concrete when its content starts with the product's
    // concrete texture. Anything else, including a shorter prefix such as "CONC", counts as
    // asphalt, and a missing file on either side gives no surface and one error message.
    const Case cases[] = {
        {"equal", "CONCRETE", "CONCRETE", Concrete, ""},
        {"longer with the same start", "CONCRETE+", "CONCRETE", Concrete, ""},
        {"different", "ASPHALT!", "CONCRETE", Asphalt, ""},
        {"shorter", "CONC", "CONCRETE", Asphalt, ""},
        {"simulator's missing", std::nullopt, "CONCRETE", NoSurface, BridgeMissingFromSimulatorMessage()},
        {"product's missing", "CONCRETE", std::nullopt, NoSurface, BridgeMissingFromProductMessage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own product and simulator folders, so files written by earlier cases
        // cannot affect it.
        const std::string app = win(std::string("app-") + c.name);
        const std::string sim = win(std::string("sim-") + c.name);
        if (c.simulator)
            writeFile(std::string("sim-") + c.name + "/Scenery/Global/Texture/BridgeRoads.dds", *c.simulator);
        if (c.concrete)
            writeFile(std::string("app-") + c.name + "/TEXTURE/BRIDGE/CONCRETE/BRIDGEROADS.DDS", *c.concrete);

        // Clears the messages of the previous case so that the size checks see only this call's
        // messages.
        desktop.clear();
        EXPECT_EQ(ReadBridgeSurface(app, sim, desktop), c.expected);
        if (c.message.empty()) {
            EXPECT_TRUE(desktop.messages().empty());
        } else {
            ASSERT_EQ(desktop.messages().size(), 1u);
            EXPECT_EQ(desktop.messages()[0].text, c.message);
            EXPECT_EQ(desktop.messages()[0].icon, platform::Icon::Error);
        }
    }
    // The simulator-missing text is pinned exactly, since the cases above compare against the
    // function's own result.
    EXPECT_EQ(
        BridgeMissingFromSimulatorMessage(),
        "Warning: BridgeRoads.DDS Extrusion Bridge Texture Missing From FSX Environment.\n\n"
        "Please visit technical support forum at http://www.quenvale.com/forum for more information.\n");
}

TEST_F(RoadSurfacesFileTest, BridgeIsCopiedOnlyWhenItsSurfaceChanged)
{
    writeFile("app/TEXTURE/BRIDGE/CONCRETE/BRIDGEROADS.DDS", "CONCRETE");
    writeFile("app/TEXTURE/BRIDGE/ASPHALT/BRIDGEROADS.DDS", "ASPHALT");
    writeFile("sim/SCENERY/GLOBAL/TEXTURE/BRIDGEROADS.DDS", "CONCRETE");

    // Old and new surfaces are equal, both Concrete and then both None, so nothing is copied and
    // the simulator's file keeps its content.
    EXPECT_EQ(ApplyBridgeSurface(win("app"), win("sim"), Concrete, Concrete, desktop), 0);
    EXPECT_EQ(readFile("sim/SCENERY/GLOBAL/TEXTURE/BRIDGEROADS.DDS"), "CONCRETE");
    EXPECT_EQ(ApplyBridgeSurface(win("app"), win("sim"), NoSurface, NoSurface, desktop), 0);
    EXPECT_EQ(readFile("sim/SCENERY/GLOBAL/TEXTURE/BRIDGEROADS.DDS"), "CONCRETE");

    // A change of surface copies the product's texture for the new surface over the simulator's,
    // in either direction.
    EXPECT_EQ(ApplyBridgeSurface(win("app"), win("sim"), Concrete, Asphalt, desktop), 0);
    EXPECT_EQ(readFile("sim/SCENERY/GLOBAL/TEXTURE/BRIDGEROADS.DDS"), "ASPHALT");
    EXPECT_EQ(ApplyBridgeSurface(win("app"), win("sim"), Asphalt, Concrete, desktop), 0);
    EXPECT_EQ(readFile("sim/SCENERY/GLOBAL/TEXTURE/BRIDGEROADS.DDS"), "CONCRETE");
    EXPECT_TRUE(desktop.messages().empty());

    // A product texture that cannot be read is reported and leaves the simulator's as it was.
    writeFile("app2/TEXTURE/BRIDGE/CONCRETE/BRIDGEROADS.DDS", "CONCRETE");
    // app2 has no asphalt texture, so the copy fails: it returns -1, shows one Warning message,
    // and the simulator's file stays concrete.
    EXPECT_EQ(ApplyBridgeSurface(win("app2"), win("sim"), Concrete, Asphalt, desktop), -1);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].title, "Warning");
    EXPECT_EQ(readFile("sim/SCENERY/GLOBAL/TEXTURE/BRIDGEROADS.DDS"), "CONCRETE");
}

} // namespace
