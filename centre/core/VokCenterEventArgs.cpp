/*
 * Names the event types and builds the arguments of one event. The constructor formats the screen
 * and element texts and derives the value from the type, and ToString joins all four parts into
 * one line.
 */
#include "centre/core/VokCenterEventArgs.h"

#include "centre/text/StringExtension.h"

namespace VokCenterTool {

std::string ToString(VokCenterEventType type) {
    switch (type) {
        case VokCenterEventType::VokCenterOpen:
            return "VokCenterOpen";
        case VokCenterEventType::VokCenterClose:
            return "VokCenterClose";
        case VokCenterEventType::ToggleOn:
            return "ToggleOn";
        case VokCenterEventType::ToggleOff:
            return "ToggleOff";
        case VokCenterEventType::Interaction:
            return "Interaction";
    }
    // Reached only by a number outside the enumeration: a cast 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

VokCenterEventArgs::VokCenterEventArgs(std::string_view element, VokCenterEventType type)
    : screen_(StringExtension::ApplyEventFormatting("VOK Center")),
      element_(StringExtension::ApplyEventFormatting(element)),
      type_(type) {
    // ToggleOff gives "close", while a plain Interaction counts as "open". A type outside the
    // enumeration matches no case and leaves the value empty.
    switch (type) {
        case VokCenterEventType::VokCenterClose:
        case VokCenterEventType::ToggleOff:
            value_ = CloseValue;
            break;
        case VokCenterEventType::VokCenterOpen:
        case VokCenterEventType::ToggleOn:
        case VokCenterEventType::Interaction:
            value_ = OpenValue;
            break;
    }
}

std::string VokCenterEventArgs::ToString() const {
    return "Screen: " + screen_ + " - Element: " + element_ + " - Value: " + value_ +
           " - Type: " + VokCenterTool::ToString(type_);
}

}  // namespace VokCenterTool
