/*
 * Drives the tool's main dialog on the demo installation and checks the results in the document,
 * on disk and in the messages ui records. It covers choosing regions and products, the filter
 * boxes with Refresh, and layer boxes and apron radios that rename scenery files between .BGL and
 * .XXX. It also covers seasonal tree and building texture changes and the guard on the lights
 * handler. choose picks the region before the product, because the product list is filled from the
 * region choice.
 */
#include "citytool/CKRDoc.h"
#include "citytool/ui/CKRDlg.h"
#include "support/FileBytes.h"
#include "support/GuiHelpers.h"
#include "support/TbConfigTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using citytool::CKRDlg;
using testsupport::bytesOf;
using testsupport::click;
using testsupport::ctl;
using testsupport::listTexts;
using testsupport::pickListItem;

// TbConfig started on the demo installation, a region or a product chosen as a user chooses it.
class MainDialogTest : public testsupport::TbConfigTest
{
protected:
    void SetUp() override
    {
        TbConfigTest::SetUp();
        ASSERT_TRUE(startOnDemo());
    }

    QListWidget* regions() { return ctl<QListWidget>(dialog(), CKRDlg::RegionList); }
    QListWidget* products() { return ctl<QListWidget>(dialog(), CKRDlg::ProductList); }
    QCheckBox* box(int id) { return ctl<QCheckBox>(dialog(), id); }
    QRadioButton* radio(int id) { return ctl<QRadioButton>(dialog(), id); }
    QPushButton* button(int id) { return ctl<QPushButton>(dialog(), id); }
    // Returns the current text of the line edit with that id.
    QString field(int id) { return ctl<QLineEdit>(dialog(), id)->text(); }

    void choose(const QString& region, const QString& product = {})
    {
        // An ASSERT inside this void helper returns only from choose. After a failed pick the test
        // goes on, with the fatal failure already recorded.
        ASSERT_TRUE(pickListItem(regions(), region));
        if (!product.isEmpty()) {
            ASSERT_TRUE(pickListItem(products(), product));
        }
    }

    // The region's own folder in the tool's tree: its Season.ini, product CFG files and
    // HighRes/LowRes texture sets.
    fs::path regionFolder(const std::string& region) const { return demo.cityFolder / "Products" / region; }
    fs::path sceneryFolder(const std::string& region) const
    {
        // The region name is appended directly to the fixed folder prefix, with no separator, and
        // the product files live in that folder's Scenery subfolder.
        return simFile("Scenery/Tamberlin" + region + "/Scenery");
    }
};

TEST_F(MainDialogTest, ChoosingARegionListsItsProductsSortedAndTurnsOnItsSettings)
{
    choose(QStringLiteral("Metro"));

    // Products appear sorted. Metro's Season.ini (Season=Su, HighRes=0) sets the season radio and
    // leaves the building box unchecked but usable.
    EXPECT_EQ(listTexts(products()),
              (QStringList{QStringLiteral("NorthField"), QStringLiteral("OstrivanCity"),
                           QStringLiteral("OstrivanIntl")}));
    EXPECT_EQ(document().region, "Metro");
    EXPECT_TRUE(radio(CKRDlg::Summer)->isChecked()) << "Season=Su";
    EXPECT_TRUE(box(CKRDlg::HighRes)->isEnabled());
    EXPECT_FALSE(box(CKRDlg::HighRes)->isChecked()) << "HighRes=0";
    EXPECT_TRUE(button(CKRDlg::ModifyTrees)->isEnabled());
    EXPECT_TRUE(button(CKRDlg::ChangeLights)->isEnabled());
    // Choosing a region that has its Season.ini raises no message at all.
    EXPECT_TRUE(ui.shown().empty());

    // The other region's own settings replace these.
    choose(QStringLiteral("Coast"));
    // Coast's winter season and high-res setting replace Metro's, and Summer is cleared rather
    // than left checked beside Winter.
    EXPECT_EQ(listTexts(products()),
              (QStringList{QStringLiteral("KarsAirstrip"), QStringLiteral("KarsHarbor")}));
    EXPECT_TRUE(radio(CKRDlg::Winter)->isChecked());
    EXPECT_FALSE(radio(CKRDlg::Summer)->isChecked());
    EXPECT_TRUE(box(CKRDlg::HighRes)->isChecked());
}

// What each filter admits is the catalogue's rule; here, that each box reaches it through Refresh.
TEST_F(MainDialogTest, RefreshListsWhatTheFilterBoxesAdmit)
{
    choose(QStringLiteral("Metro"));
    testsupport::setChecked(box(CKRDlg::SeaportFilter), false);
    // Unchecking a filter box takes effect only through Refresh, which then drops the three
    // products to two.
    EXPECT_EQ(products()->count(), 3) << "the boxes alone change nothing";
    click(button(CKRDlg::Refresh));
    EXPECT_EQ(listTexts(products()),
              (QStringList{QStringLiteral("NorthField"), QStringLiteral("OstrivanIntl")}));
    // Refresh also copies the boxes' states into the document's options.
    EXPECT_TRUE(document().options.airportFilter);
    EXPECT_FALSE(document().options.seaportFilter);

    testsupport::setChecked(box(CKRDlg::AirportFilter), false);
    testsupport::setChecked(box(CKRDlg::SeaportFilter), true);
    click(button(CKRDlg::Refresh));
    // With only the seaport filter on, one product remains.
    EXPECT_EQ(listTexts(products()), QStringList{QStringLiteral("OstrivanCity")});
    EXPECT_FALSE(document().options.airportFilter);
    EXPECT_TRUE(document().options.seaportFilter);
}

TEST_F(MainDialogTest, ARegionWithoutSeasonIsWarnedAboutAndLeavesTheTreeButtonsOff)
{
    // Without Season.ini the region is still chosen: its two products are listed and the building
    // box stays usable. Only the tree and light buttons are turned off, after one error message.
    fs::remove(regionFolder("Coast") / "Season.ini");
    choose(QStringLiteral("Coast"));

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "Warning: SEASON.INI File Missing For Region !\n\nCannot Change Tree Textures");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    EXPECT_FALSE(button(CKRDlg::ModifyTrees)->isEnabled());
    EXPECT_FALSE(button(CKRDlg::ChangeLights)->isEnabled());
    EXPECT_TRUE(box(CKRDlg::HighRes)->isEnabled());
    EXPECT_EQ(products()->count(), 2);
}

struct ProductCase
{
    const char* region;
    const char* product;
    const char* description;
    const char* icao;
    // Base, Large, Med, Small: enabled, checked.
    std::array<std::pair<bool, bool>, 4> layers;
    // The Enabled pair says whether each apron radio can be used, and the Chosen pair which one is
    // checked. Both Chosen false means neither apron version is active.
    bool vectorEnabled, photoEnabled;
    bool vectorChosen, photoChosen;
};

class ProductTest : public MainDialogTest, public ::testing::WithParamInterface<ProductCase>
{
};

// Each case chooses its region and then its product. ModifyAirport stays disabled in every case.
TEST_P(ProductTest, ChoosingAProductShowsItsFactsLayersAndApronVersion)
{
    const ProductCase& c = GetParam();
    choose(QString::fromLatin1(c.region), QString::fromLatin1(c.product));

    EXPECT_EQ(document().product, c.product);
    EXPECT_EQ(field(CKRDlg::Description), QString::fromLatin1(c.description));
    EXPECT_EQ(field(CKRDlg::Icao), QString::fromLatin1(c.icao));
    const std::array<int, 4> ids = {CKRDlg::Base, CKRDlg::LargeObjects, CKRDlg::MedObjects,
                                    CKRDlg::SmallObjects};
    // ids and layers are walked in the same order, and the id is streamed into a failure so it
    // names the box.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(box(ids[i])->isEnabled(), c.layers[i].first) << ids[i];
        EXPECT_EQ(box(ids[i])->isChecked(), c.layers[i].second) << ids[i];
    }
    EXPECT_EQ(radio(CKRDlg::VectorAprons)->isEnabled(), c.vectorEnabled);
    EXPECT_EQ(radio(CKRDlg::PhotoAprons)->isEnabled(), c.photoEnabled);
    EXPECT_EQ(radio(CKRDlg::VectorAprons)->isChecked(), c.vectorChosen);
    EXPECT_EQ(radio(CKRDlg::PhotoAprons)->isChecked(), c.photoChosen);
    EXPECT_FALSE(button(CKRDlg::ModifyAirport)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Products, ProductTest,
                         ::testing::Values(
                             // Both apron versions, the vector one active; the small objects off.
                             ProductCase{"Metro",
                                         "OstrivanIntl",
                                         "Ostrivan International Airport",
                                         "XOSI",
                                         {{{true, true}, {true, true}, {true, true}, {true, false}}},
                                         true,
                                         true,
                                         true,
                                         false},
                             // Photo aprons only, active; no large objects.
                             ProductCase{"Metro",
                                         "NorthField",
                                         "North Field Regional Airport",
                                         "XOSN",
                                         {{{true, true}, {false, false}, {true, true}, {true, true}}},
                                         false,
                                         true,
                                         false,
                                         true},
                             // The base layer off, with it the vector apron: neither version chosen.
                             ProductCase{"Coast",
                                         "KarsAirstrip",
                                         "Kars Airstrip",
                                         "XKAS",
                                         {{{true, false}, {false, false}, {false, false}, {true, true}}},
                                         true,
                                         false,
                                         false,
                                         false}),
                         [](const ::testing::TestParamInfo<ProductCase>& tested) {
                             // Names each generated test after its product.
                             return std::string(tested.param.product);
                         });

TEST_F(MainDialogTest, TheLayerBoxesSwitchTheProductsFilesAndRecordTheirStatus)
{
    choose(QStringLiteral("Metro"), QStringLiteral("OstrivanIntl"));
    const fs::path scenery = sceneryFolder("Metro");

    // Turning the base off renames its file to .XXX and takes the active vector apron file to .XXX
    // as well.
    testsupport::setChecked(box(CKRDlg::Base), false);
    EXPECT_TRUE(fs::exists(scenery / "OstrivanIntlBase.XXX"));
    EXPECT_FALSE(fs::exists(scenery / "OstrivanIntlBase.BGL"));
    EXPECT_TRUE(fs::exists(scenery / "OstrivanIntl_AP.XXX"));
    testsupport::setChecked(box(CKRDlg::SmallObjects), true);
    EXPECT_TRUE(fs::exists(scenery / "OstrivanIntlLibSmall.BGL"));

    // The product's CFG in the region folder records each layer as Y or N after every change.
    const std::string status = bytesOf(regionFolder("Metro") / "OstrivanIntl.CFG");
    EXPECT_NE(status.find("Base=N"), std::string::npos) << status;
    EXPECT_NE(status.find("Small=Y"), std::string::npos) << status;
    EXPECT_TRUE(ui.shown().empty());
    // A busy depth of 0 means every busy indication raised during the switches was balanced.
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(MainDialogTest, AnotherRegionLeavesTheProductOfTheFormerOneAlone)
{
    // Coast holds files named like Metro's product, which only a product of Coast may switch.
    const fs::path coast = sceneryFolder("Coast");
    // These files carry Metro's product names but sit in Coast's scenery folder. With Coast chosen
    // and none of its products picked, none of the clicks below may rename them or write a CFG.
    fs::create_directories(coast);
    for (const char* name : {"OstrivanIntlBase.BGL", "OstrivanIntl_AP.BGL", "OstrivanIntl_PHOTO_AP.XXX"})
        std::ofstream(coast / name) << name;
    choose(QStringLiteral("Metro"), QStringLiteral("OstrivanIntl"));
    choose(QStringLiteral("Coast"));
    const QStringList coastProducts = listTexts(products());

    testsupport::setChecked(box(CKRDlg::Base), false);
    // Flips LargeObjects whatever its current state, so a change is always attempted.
    testsupport::setChecked(box(CKRDlg::LargeObjects), !box(CKRDlg::LargeObjects)->isChecked());
    testsupport::setChecked(radio(CKRDlg::PhotoAprons), true);
    EXPECT_TRUE(fs::exists(coast / "OstrivanIntlBase.BGL"));
    EXPECT_TRUE(fs::exists(coast / "OstrivanIntl_AP.BGL"));
    EXPECT_TRUE(fs::exists(coast / "OstrivanIntl_PHOTO_AP.XXX"));
    EXPECT_FALSE(fs::exists(regionFolder("Coast") / "OstrivanIntl.CFG"));
    // Metro's product also keeps its base file active, so the former product is not switched
    // either.
    EXPECT_TRUE(fs::exists(sceneryFolder("Metro") / "OstrivanIntlBase.BGL"));

    // Refresh with Coast chosen still lists Coast's own products unchanged.
    click(button(CKRDlg::Refresh));
    EXPECT_EQ(listTexts(products()), coastProducts);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(MainDialogTest, TheApronRadiosSwitchBetweenVectorAndPhotoFiles)
{
    choose(QStringLiteral("Metro"), QStringLiteral("OstrivanIntl"));
    const fs::path scenery = sceneryFolder("Metro");

    // Exactly one apron version is active: choosing photo makes the vector file .XXX and the photo
    // file .BGL.
    testsupport::setChecked(radio(CKRDlg::PhotoAprons), true);
    EXPECT_TRUE(fs::exists(scenery / "OstrivanIntl_AP.XXX"));
    EXPECT_TRUE(fs::exists(scenery / "OstrivanIntl_PHOTO_AP.BGL"));
    EXPECT_FALSE(fs::exists(scenery / "OstrivanIntl_AP.BGL"));

    // Choosing vector reverses both renames.
    testsupport::setChecked(radio(CKRDlg::VectorAprons), true);
    EXPECT_TRUE(fs::exists(scenery / "OstrivanIntl_AP.BGL"));
    EXPECT_TRUE(fs::exists(scenery / "OstrivanIntl_PHOTO_AP.XXX"));
    EXPECT_FALSE(fs::exists(scenery / "OstrivanIntl_PHOTO_AP.BGL"));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(MainDialogTest, AnApronFileThatWillNotGoIsReportedAndTheButtonsShowTheFiles)
{
    choose(QStringLiteral("Metro"), QStringLiteral("OstrivanIntl"));
    const fs::path scenery = sceneryFolder("Metro");
    // A folder where the vector apron's inactive file would go: neither deleted nor renamed over.
    fs::create_directories(scenery / "OstrivanIntl_AP.XXX");
    std::ofstream(scenery / "OstrivanIntl_AP.XXX" / "inside") << "x";

    // The rename fails, so the error names the .BGL being moved aside under the simulator root
    // with backslashes. The radios go back to vector, both files stay as they were, and the busy
    // depth still returns to 0.
    testsupport::setChecked(radio(CKRDlg::PhotoAprons), true);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Error renaming file " + document().simulatorRoot() +
                                         "\\Scenery\\TamberlinMetro\\Scenery\\OstrivanIntl_AP.BGL");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    EXPECT_TRUE(radio(CKRDlg::VectorAprons)->isChecked());
    EXPECT_FALSE(radio(CKRDlg::PhotoAprons)->isChecked());
    EXPECT_TRUE(fs::exists(scenery / "OstrivanIntl_AP.BGL"));
    EXPECT_TRUE(fs::exists(scenery / "OstrivanIntl_PHOTO_AP.XXX"));
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(MainDialogTest, ModifyTreeTexturesCopiesTheChosenSeasonFromTheToolsFolder)
{
    choose(QStringLiteral("Metro"));
    // Fall's code Fa selects KR_TreeFa.bmp from the tool's TEXTURE folder, which is copied over
    // the region's KR_Tree.bmp. Season.ini then records Season=Fa, and one untitled exclamation
    // message confirms the change.
    testsupport::setChecked(radio(CKRDlg::Fall), true);
    click(button(CKRDlg::ModifyTrees));

    EXPECT_TRUE(bytesOf(simFile("Scenery/TamberlinMetro/Texture/KR_Tree.bmp")) ==
                bytesOf(demo.cityFolder / "TEXTURE" / "KR_TreeFa.bmp"));
    EXPECT_NE(bytesOf(regionFolder("Metro") / "Season.ini").find("Season=Fa"), std::string::npos);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Seasonal Tree Textures Changed !");
    EXPECT_EQ(ui.messages()[0].title, "");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Exclamation);
}

TEST_F(MainDialogTest, TheBuildingTexturesBoxCopiesTheSetAndSetsTheTextureLimitOnFsx)
{
    choose(QStringLiteral("Metro"));
    // Checking the box copies the region's HighRes set into the texture folder, writes HighRes=1
    // and sets TEXTURE_MAX_LOAD=4096 in the simulator's configuration under the demo prefix. No
    // message is shown.
    testsupport::setChecked(box(CKRDlg::HighRes), true);

    const fs::path textures = simFile("Scenery/TamberlinMetro/Texture");
    for (const char* name : {"KR_Bld01.dds", "KR_Bld04.dds"})
        EXPECT_EQ(bytesOf(textures / name), bytesOf(regionFolder("Metro") / "HighRes" / name)) << name;
    EXPECT_NE(bytesOf(regionFolder("Metro") / "Season.ini").find("HighRes=1"), std::string::npos);
    const std::string fsxCfg =
        bytesOf(demo.prefix / "drive_c/users/demo/AppData/Roaming/Microsoft/FSX/FSX.CFG");
    EXPECT_NE(fsxCfg.find("TEXTURE_MAX_LOAD=4096"), std::string::npos);
    EXPECT_TRUE(ui.shown().empty());

    // Unchecking copies the LowRes set back and lowers the limit to 1024.
    testsupport::setChecked(box(CKRDlg::HighRes), false);
    EXPECT_EQ(bytesOf(textures / "KR_Bld01.dds"), bytesOf(regionFolder("Metro") / "LowRes" / "KR_Bld01.dds"));
    EXPECT_NE(bytesOf(demo.prefix / "drive_c/users/demo/AppData/Roaming/Microsoft/FSX/FSX.CFG")
                  .find("TEXTURE_MAX_LOAD=1024"),
              std::string::npos);
}

TEST_F(MainDialogTest, TheLightPackagesNeedARegion)
{
    // The button is off until a region is chosen; its handler refuses on its own as well.
    EXPECT_FALSE(button(CKRDlg::ChangeLights)->isEnabled());
    // Calling the slot directly gets past the disabled button. The handler itself then shows an
    // error and runs no dialog.
    dialog()->onChangeLightsClicked();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "You have not selected a region yet !\n\nCannot complete task.");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    EXPECT_TRUE(ui.dialogsRun().empty());
}

} // namespace
