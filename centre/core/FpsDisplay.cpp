#include "centre/core/FpsDisplay.h"

#include <cstdio>

#include "platform/engine/time/Clock.h"
#include "platform/engine/ui/Text.h"

namespace VokCenterTool {

void FpsDisplay::Start() {
    m_timeScale = clock().timeScale();
    m_timeleft = m_updateInterval;
}

void FpsDisplay::Update() {
    const float delta = clock().deltaTime();
    m_timeleft -= delta;
    // A paused frame (delta 0) would divide by zero; it counts as a frame with no rate.
    if (delta > 0) m_accum += m_timeScale / delta;
    ++m_frames;
    if (m_timeleft <= 0) {
        if (m_textField) {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", static_cast<double>(m_accum / static_cast<float>(m_frames)));
            m_textField->SetText(text);
        }
        m_accum = 0;
        m_frames = 0;
        m_timeleft = m_updateInterval;
    }
}

}  // namespace VokCenterTool
