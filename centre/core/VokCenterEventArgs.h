#pragma once
#include <string>
#include <string_view>

#include "centre/core/VokCenterEventType.h"
#include "platform/engine/core/EventArgs.h"

namespace VokCenterTool {

// One interaction event the centre publishes to its host (VokCenter::OnInteraction).
class VokCenterEventArgs : public Engine::EventArgs {
public:
    static constexpr const char* OpenValue = "open";
    static constexpr const char* CloseValue = "close";

    // Screen is the formatted "VOK Center", Element the formatted element; Value follows the type.
    VokCenterEventArgs(std::string_view element, VokCenterEventType type);

    const std::string& Screen() const { return screen_; }
    void SetScreen(std::string screen) { screen_ = std::move(screen); }
    const std::string& Element() const { return element_; }
    void SetElement(std::string element) { element_ = std::move(element); }
    const std::string& Value() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }
    VokCenterEventType Type() const { return type_; }
    void SetType(VokCenterEventType type) { type_ = type; }

    // "Screen: {0} - Element: {1} - Value: {2} - Type: {3}".
    std::string ToString() const;

private:
    std::string screen_;
    std::string element_;
    std::string value_;
    VokCenterEventType type_;
};

}  // namespace VokCenterTool
