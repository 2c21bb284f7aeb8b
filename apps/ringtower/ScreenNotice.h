#pragma once
#include <string>

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ringtower {
class GameScene;
}

namespace RingtowerApp {

// A band across the top of the screen with a short notice in the game's language, for a few
// seconds. The window and the page add it over the game's screens: the game itself says nothing
// about its saves or the links it hands on.
class ScreenNotice {
public:
    static constexpr double kSeconds = 8;

    explicit ScreenNotice(Ringtower::GameScene& game);

    void Show(const std::string& text);
    bool showing() const;
    // After each frame: hides the band once its time is up.
    void Update(double seconds);

private:
    Engine::GameObject* band_ = nullptr;
    Engine::Text* text_ = nullptr;
    double shownFor_ = 0;
};

}  // namespace RingtowerApp
