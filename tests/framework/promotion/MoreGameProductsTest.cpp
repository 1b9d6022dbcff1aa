/*
 * Checks the fixed table of promoted apps and the functions that read it, which give a package
 * name or store link by type and an app scheme by package name. The list of types below drives the
 * row and link tests, and the last test asks for keys the table does not hold.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/promotion/MoreGameProducts.h"

namespace {

// Kept by hand. Its length is compared with the table's, so a new row in the table needs a new
// entry here.
constexpr kMoreGameProductType kAllTypes[] = {kMoreGameProduct0, kMoreGameProduct1, kMoreGameProduct2,
                                              kMoreGameProduct3, kMoreGameProduct4, kMoreGameProduct5,
                                              kMoreGameProduct6, kMoreGameProduct7};

TEST(MoreGameProductsTest, EveryTypeHasItsOwnRow) {
    ASSERT_EQ(kMoreGameProducts.size(), std::size(kAllTypes));
    std::set<std::string> packages;
    std::set<std::string> sources;
    std::set<std::string> media;
    for (kMoreGameProductType type : kAllTypes) {
        SCOPED_TRACE(static_cast<int>(type));
        // Equal sizes and a successful lookup for each listed type together show that no row is
        // missing and none is extra.
        const Product& row = kMoreGameProducts.at(type);
        EXPECT_EQ(row._type, type);
        EXPECT_EQ(row._appleId.size(), 10u);
        EXPECT_EQ(row._appleProviderToken.size(), 9u);
        // Searching backwards from index 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(row._fbScheme.rfind("fb", 0), 0u);
        EXPECT_FALSE(row._packageName.empty());
        EXPECT_EQ(getProductPackageName(type), row._packageName);
        // Each app's scheme is found again by its package name.
        EXPECT_EQ(getFbInfoByPackageName(row._packageName), row._fbScheme);
        packages.insert(row._packageName);
        sources.insert(row._utmSource);
        media.insert(row._utmMedium);
    }
    // A package name used twice would shrink the set, and the lookup by package could then find
    // only one of the two rows. Source and medium are the same for all rows, hence sets of one.
    EXPECT_EQ(packages.size(), std::size(kAllTypes));
    EXPECT_EQ(sources.size(), 1u);
    EXPECT_EQ(media.size(), 1u);
}

TEST(MoreGameProductsTest, StoreLinkCarriesOneEncodedReferrer) {
    struct Case {
        const char* campaign;
    };
    const Case cases[] = {{"home_banner"}, {""}, {"a&b=c d"}};
    for (kMoreGameProductType type : kAllTypes) {
        const Product& row = kMoreGameProducts.at(type);
        for (const Case& c : cases) {
            // The separators inside the referrer are written encoded, %3D for "=" and %26 for "&",
            // so the store reads all the utm pairs as the value of one parameter.
            const std::string expected = std::string(kMoreGameStoreUrl) + "id=" + row._packageName +
                                         "&referrer=utm_source%3D" + row._utmSource + "%26utm_medium%3D" +
                                         row._utmMedium + "%26utm_campaign%3D" + c.campaign;
            EXPECT_EQ(getMoreGameProductUrl(type, c.campaign), expected);
        }
    }
    const std::string link = getMoreGameProductUrl(kMoreGameProduct3, "");
    EXPECT_EQ(link.rfind("https://", 0), 0u);
    EXPECT_NE(link.find("/store/apps/details?id="), std::string::npos);
    // An empty campaign still leaves its key at the end of the link.
    EXPECT_TRUE(link.ends_with("%26utm_campaign%3D"));
    // Exactly one raw "&": the referrer's own separators are encoded.
    EXPECT_EQ(link.find('&'), link.rfind('&'));
}

TEST(MoreGameProductsTest, UnknownOnesGiveEmptyText) {
    // A value no row has, made by a cast. The lookups must answer it with empty text and not
    // throw.
    const auto missing = static_cast<kMoreGameProductType>(8);
    EXPECT_EQ(getProductPackageName(missing), "");
    EXPECT_EQ(getMoreGameProductUrl(missing, "x"), "");
    // No row has an empty package name, as checked above, so an empty key can't match by accident.
    EXPECT_EQ(getFbInfoByPackageName(""), "");
    EXPECT_EQ(getFbInfoByPackageName("com.example.nobody"), "");
}

}  // namespace
