#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "apps/ringtower/SaveNotice.h"
#include "apps/ringtower/ScreenNotice.h"
#include "game/autoplay/AutoplayOptions.h"
#include "platform/engine/math/Color.h"

namespace Engine {
class AudioMixer;
}

namespace Ringtower {
class AutoplayBot;
class GameScene;
}  // namespace Ringtower

namespace RingtowerApp {

// The game as a window or a page plays it, frame by frame: the bot's presses when it plays, the
// notices over the screens (saves that fail, links that do not open) and a count of the games
// won and lost.
class PlaySession {
public:
    // With autoplay the bot plays and prints a line per game to `out`.
    PlaySession(Ringtower::GameScene& game, std::optional<Ringtower::AutoplayOptions> autoplay, std::ostream& out);
    ~PlaySession();

    void Step(double seconds);
    // After a frame: false once the run should end. The bot ends it when it gives up, and, in a
    // run without a frame count (`bounded` false), once it has won the levels asked for.
    bool KeepGoing(bool bounded) const;
    // "The link could not be opened".
    void LinkNotOpened() { band_.Show("无法打开链接"); }

    bool autoplay() const { return bot_ != nullptr; }
    const Ringtower::AutoplaySummary& summary() const { return summary_; }
    int won() const { return won_; }
    int lost() const { return lost_; }

    // Skins bring their own colours to their shop icons and backgrounds, by picture name.
    static std::vector<std::pair<std::string, std::vector<Engine::Color>>> PictureColours();
    // The mixer whose group volumes scale the sounds (null before the audio settings exist).
    static const Engine::AudioMixer* Mixer();

private:
    void Tally();

    Ringtower::GameScene& game_;
    std::ostream& out_;
    ScreenNotice band_;
    SaveNotice saves_;
    std::optional<Ringtower::AutoplayOptions> autoplayOptions_;
    std::unique_ptr<Ringtower::AutoplayBot> bot_;
    Ringtower::AutoplaySummary summary_;
    bool running_ = false;
    int levelAtStart_ = 0;
    int won_ = 0, lost_ = 0;
};

}  // namespace RingtowerApp
