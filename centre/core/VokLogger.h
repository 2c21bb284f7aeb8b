#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace VokCenterTool {

// The centre's log lines, written to the platform log: "VOK Center [CONTEXT] - MESSAGE", where
// CONTEXT is the class name of the object that logs (without namespaces) or a given text.
class VokLogger {
public:
    static constexpr const char* kLineFormat = "VOK Center [{0}] - {1}";
    static constexpr const char* kEventFormat = "<color='#AAAAFF'>VOK Center Event: [{0}] - {1}</color>";

    template <class T>
    requires std::is_class_v<T>
    static void Log(std::string_view msg, const T* context) { Info(msg, NameOf(context)); }
    static void Log(std::string_view msg, std::string_view context) { Info(msg, context); }

    template <class T>
    requires std::is_class_v<T>
    static void LogWarning(std::string_view msg, const T* context) { Warning(msg, NameOf(context)); }
    // For static classes, which have no object to name.
    static void LogWarning(std::string_view msg, std::string_view context) { Warning(msg, context); }

    // A missing context is written as "-".
    template <class T>
    requires std::is_class_v<T>
    static void LogError(std::string_view msg, const T* context) { Error(msg, NameOf(context)); }
    static void LogError(std::string_view msg) { Error(msg, "-"); }

    // Assertions are not written.
    template <class T>
    static void LogAssertion(std::string_view, const T*) {}

    template <class T>
    requires std::is_class_v<T>
    static void LogEvent(std::string_view msg, const T* context) { Event(msg, NameOf(context)); }

    // "VokCenterTool::Dispatcher" -> "Dispatcher".
    static std::string ClassName(const std::type_info& type);

    static std::string FormatLine(std::string_view context, std::string_view msg);
    static std::string FormatEvent(std::string_view context, std::string_view msg);

private:
    template <class T>
    static std::string NameOf(const T* context) {
        if (!context) return "-";
        if constexpr (std::is_polymorphic_v<T>)
            return ClassName(typeid(*context));
        else
            return ClassName(typeid(T));
    }
    static void Info(std::string_view msg, std::string_view context);
    static void Warning(std::string_view msg, std::string_view context);
    static void Error(std::string_view msg, std::string_view context);
    static void Event(std::string_view msg, std::string_view context);
};

}  // namespace VokCenterTool
