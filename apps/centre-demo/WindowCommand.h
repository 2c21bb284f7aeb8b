#pragma once

namespace CLI {
class App;
}

namespace CentreDemo {

// "window": the centre in a desktop window with the sample host buttons.
void AddWindowCommand(CLI::App& app, int& exitCode);

}  // namespace CentreDemo
