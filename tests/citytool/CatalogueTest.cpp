#include "citytool/Catalogue.h"

#include <gtest/gtest.h>

TEST(CatalogueTest, ProductFilePathIsBuiltBelowTheRegionFolder)
{
    EXPECT_EQ(citytool::ProductFilePath("C:\\FSX", "Metro", "KMET"),
              "C:\\FSX\\Pellucid Software\\Tamberlin\\Products\\Metro\\KMET.CFG");
}
