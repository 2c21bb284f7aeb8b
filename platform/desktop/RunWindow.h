#pragma once
#include "platform/desktop/DesktopOptions.h"

namespace Engine {
class Scene;
}

namespace Desktop {

// Opens a window and runs the scene in it until the window is closed, the frame count is
// reached or a hook says stop: feeds the scene's input (pointer, back key, typing, and the events
// of an input script), steps it, draws it, plays its sounds, follows resizes; writes the
// screenshot and prints the frame statistics that the options ask for. Returns the process exit code (non-zero when the
// window could not open or the screenshot could not be written; 2 when the input script does not parse).
int RunWindow(Engine::Scene& scene, const DesktopOptions& options, FrameHooks hooks = {});

}  // namespace Desktop
