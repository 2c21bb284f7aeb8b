#include <gtest/gtest.h>

#include "tests/centre/support/FakeHelpDesk.h"

namespace {

// Tests that open the help centre without a desk of their own get failing downloads, never the
// network.
class OfflineHelpDesk : public ::testing::Environment {
public:
    void SetUp() override { VokCenterTool::FakeHelpDesk::Offline(); }
};

const auto* const kOffline = ::testing::AddGlobalTestEnvironment(new OfflineHelpDesk);

}  // namespace
