#include "platform/web/links/BrowserUrlOpener.h"

#include <string>

#include <emscripten.h>

#include "platform/engine/log/Log.h"
#include "platform/engine/services/Services.h"

namespace Web {

BrowserUrlOpener::BrowserUrlOpener() {
    // A host's own opener stays.
    Engine::UrlOpener* host = Engine::Services::SetUrlOpener(this);
    if (host)
        Engine::Services::SetUrlOpener(host);
    else
        installed_ = true;
}

BrowserUrlOpener::~BrowserUrlOpener() {
    if (installed_) Engine::Services::SetUrlOpener(nullptr);
}

void BrowserUrlOpener::OpenURL(std::string_view url) {
    const std::string address(url);
    // 1 opened, 0 refused by the browser, -1 not an address that may be opened.
    const int result = EM_ASM_INT(
        {
            const text = UTF8ToString($0);
            let parsed;
            try {
                parsed = new URL(text);
            } catch (e) {
                return -1;
            }
            if (![ 'http:', 'https:', 'mailto:' ].includes(parsed.protocol)) return -1;
            for (let i = 0; i < text.length; ++i) {
                const c = text.charCodeAt(i);
                if (c <= 32 || c == 127) return -1;
            }
            // With 'noopener' window.open always answers null, so the new tab's opener is cut here.
            const tab = window.open(parsed.href, '_blank');
            if (tab) tab.opener = null;
            return tab || parsed.protocol == 'mailto:' ? 1 : 0;
        },
        address.c_str());
    if (result < 0) {
        Engine::Log::Warning("links: not opening '" + address.substr(0, 200) +
                             "': only http, https and mailto addresses are opened");
        return;
    }
    if (result == 0) ++failures_;
}

int BrowserUrlOpener::TakeFailures() {
    const int n = failures_;
    failures_ = 0;
    return n;
}

}  // namespace Web
