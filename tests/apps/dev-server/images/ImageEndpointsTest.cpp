/*
 * Checks which If-None-Match header values match a given entity tag, using a table of headers and
 * expected answers.
 */
#include <gtest/gtest.h>

#include "apps/dev-server/images/ImageEndpoints.h"

namespace DevServer {
namespace {

TEST(ImageEndpoints, IfNoneMatchMatchesOneTagOfAListAWeakFormOrAnything) {
    const std::string etag = "\"abc\"";
    struct Case {
        const char* header;
        bool matches;
    };
    // The quotes belong to the tag, so a bare abc fails, and "abcd" shows that a shared beginning
    // is not enough. Spaces around list entries are ignored, and empty entries, as in ",,", match
    // nothing.
    for (const auto& c : std::vector<Case>{{"\"abc\"", true},
                                           {"W/\"abc\"", true},
                                           {"\"x\", \"abc\"", true},
                                           {" \"x\" ,\"abc\" ", true},
                                           {"*", true},
                                           {"\"abcd\"", false},
                                           {"abc", false},
                                           {"", false},
                                           {",,", false},
                                           {"\"x\",", false}}) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(ImageEndpoints::Matches(c.header, etag), c.matches);
    }
}

}  // namespace
}  // namespace DevServer
