// A host's view of the connector: the one interface header, without the JSON library's body.
#include "connector/VelmoraConnector.h"

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "the connector's interface headers must not include nlohmann/json.hpp (use connector/json/JsonFwd.h)"
#endif

#include <gtest/gtest.h>

namespace {
using namespace VelmoraConnector;

// Records are built, filled and described through the interface alone; their machinery was
// compiled with the library.
TEST(InterfaceHeader, RequestsAreBuiltAndDescribedWithoutTheCodecs) {
    RequestLogin login;
    login.advertisingId = "ad";
    login.user = std::make_shared<SessionUser>();
    EXPECT_EQ(login.GetAttribute().uri, "user/login");
    EXPECT_STREQ(login.RecordName(), "RequestLogin");
    EXPECT_GT(login.WrittenFieldCount(), 2u);

    const Record& settings = Settings();
    EXPECT_STREQ(settings.RecordName(), "Settings");
    EXPECT_EQ(Velmora::SerializeObjectToJson(*login.user).front(), '{');
}

}  // namespace
