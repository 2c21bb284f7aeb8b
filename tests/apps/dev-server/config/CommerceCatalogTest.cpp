/*
 * Checks that a JSON commerce config becomes a catalogue that can be searched by name and by id,
 * and that a config breaking a rule is refused with the offending place in the message. Both tests
 * start from the config that Valid() returns; the second replaces a single value per case.
 */
#include <gtest/gtest.h>

#include "apps/dev-server/config/CommerceCatalog.h"

namespace DevServer {
namespace {

// The parts refer to each other: "bundle" contains "item", the offer sells "bundle", and amounts
// use currency 1. Renaming or reordering anything here also affects the pointers and places in the
// case table below.
nlohmann::json Valid() {
    return nlohmann::json::parse(R"({
      "currencies": [{"currency": 1, "startAmount": 5}],
      "products": [
        {"productId": 1, "name": "pack", "walletAmount": {"currency": 1, "amount": 50}},
        {"productId": 2, "name": "item", "prices": [{"currency": 1, "amount": 3}]},
        {"productId": 3, "name": "bundle", "contents": [{"name": "item", "count": 2}]}
      ],
      "offers": [{"campaignKey": "k:1", "productNames": ["bundle"]}]
    })");
}

TEST(CommerceCatalog, ReadsProductsAndFillsOfferDefaults) {
    const auto catalog = CommerceCatalog::FromJson(Valid());
    ASSERT_NE(catalog.Find("bundle"), nullptr);
    EXPECT_EQ(catalog.Find("bundle")->Contents.size(), 1u);
    EXPECT_EQ(catalog.FindById(1)->WalletAmount->Amount, 50);
    EXPECT_EQ(catalog.Currencies().at(1), 5);
    const auto details = catalog.DetailsJson(7);
    EXPECT_EQ(details["products"][1]["applicationId"], 7);
    // details is const, so reading cannot add a missing key: foreignId has to be present and null
    // although the config does not mention it.
    EXPECT_EQ(details["products"][0]["foreignId"], nullptr);
    EXPECT_EQ(details["offers"][0]["offerEnds"], -1);
    EXPECT_EQ(details["offers"][0]["limitedSupply"], -1);
    // A null config gives an empty catalogue and is not refused.
    EXPECT_TRUE(CommerceCatalog::FromJson(nullptr).Currencies().empty());
}

TEST(CommerceCatalog, RefusesAConfigThatBreaksARuleAndSaysWhere) {
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* where;
    };
    // Each pointer leads to a value that Valid() already holds. The second row repeats productId
    // 1, the third uses the undeclared currency 9, and the sixth makes the bundle contain itself.
    // Contents errors are reported under the product's name, not its list index.
    const std::vector<Case> cases = {
        {"/products/1/name", "pack", "products[1].name"},
        {"/products/1/productId", 1, "products[1].productId"},
        {"/products/0/walletAmount/currency", 9, "products[0].walletAmount.currency"},
        {"/products/0/walletAmount/amount", -1, "products[0].walletAmount.amount"},
        {"/products/2/contents/0/name", "nothing", "products.bundle.contents"},
        {"/products/2/contents/0/name", "bundle", "products.bundle.contents"},
        {"/offers/0/productNames/0", "nothing", "offers[0].productNames"},
        {"/currencies/0/startAmount", 1e18, "currencies[0].startAmount"},
        {"/products", "not a list", "products"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        auto config = Valid();
        config[nlohmann::json::json_pointer(c.pointer)] = c.value;
        // The JSON library's own exceptions do not derive from std::runtime_error, so a raw type
        // error, for instance from the last row, would escape this catch and fail the test.
        try {
            CommerceCatalog::FromJson(config);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace DevServer
