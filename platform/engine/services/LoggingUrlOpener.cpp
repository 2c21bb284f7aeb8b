/*
 * Copies the URL into lastUrl_, so it outlives the caller's view, then logs it.
 */
#include "platform/engine/services/LoggingUrlOpener.h"

#include "platform/engine/log/Log.h"

namespace Engine {

void LoggingUrlOpener::OpenURL(std::string_view url) {
    lastUrl_.assign(url);
    ++openCount_;
    Log::Info("Open URL: " + lastUrl_);
}

}  // namespace Engine
