#pragma once
#include <string>

#include <sys/types.h>

namespace DesktopTest {

// A virtual X display for window tests: an Xvfb server started for the test (its number read
// back from Xvfb itself, so parallel tests never collide) and stopped with it. DISPLAY points
// at it while it lives.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool ok() const { return !display_.empty(); }
    // Why there is no display (for GTEST_SKIP).
    const std::string& reason() const { return reason_; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string reason_;
    std::string oldDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace DesktopTest
