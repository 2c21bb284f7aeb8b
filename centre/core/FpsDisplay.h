#pragma once
#include <cstdint>

#include "platform/engine/core/Component.h"

namespace Engine {
class Text;
}

namespace VokCenterTool {

// A diagnostic frame-rate label: the mean of (time scale / frame time) over each interval.
class FpsDisplay : public Engine::Component {
public:
    float m_updateInterval = 0.5f;
    Engine::Text* m_textField = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    // NOLINTBEGIN(readability-identifier-naming): the fields keep their documented names
    float m_accum = 0;
    std::int32_t m_frames = 0;
    float m_timeleft = 0;
    float m_timeScale = 1;
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace VokCenterTool
