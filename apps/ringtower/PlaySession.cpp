/*
 * Plays the game one frame at a time for a caller that owns the loop, which calls Step and then
 * asks KeepGoing whether to go on. Within a frame the bot acts first, the game advances, and then
 * the results are counted and the notices updated. The bot's summary and the won and lost tally
 * are kept separately, so games are counted with or without a bot. The static functions read
 * process-wide game state and need no session.
 */
#include "apps/ringtower/PlaySession.h"

#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/AutoplayRunner.h"
#include "game/core/colours/ColorScheme.h"
#include "game/core/colours/Variables_Color.h"
#include "game/core/flow/GameFlow.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/Variables.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_Settings.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/scene/GameScene.h"

namespace RingtowerApp {

PlaySession::PlaySession(Ringtower::GameScene& game, std::optional<Ringtower::AutoplayOptions> autoplay,
                         std::ostream& out)
    : game_(game),
      out_(out),
      band_(game),
      saves_(band_, *Ringtower::Core::SaveLoad->store),
      autoplayOptions_(std::move(autoplay)) {
    // The bot exists exactly when there are options, which is why Step can dereference
    // autoplayOptions_ after testing bot_ alone.
    if (autoplayOptions_) bot_ = std::make_unique<Ringtower::AutoplayBot>(game, *autoplayOptions_);
}

// Defined here because the header only forward-declares AutoplayBot, and destroying the unique_ptr
// needs the complete type.
PlaySession::~PlaySession() = default;

void PlaySession::Step(double seconds) {
    if (bot_) bot_->BeforeFrame();
    game_.Step(seconds);
    if (bot_) {
        ++summary_.frames;
        ++summary_.framesSinceWin;
        if (bot_->AfterFrame()) {
            const Ringtower::AutoplayGame& g = bot_->lastGame();
            Ringtower::PrintAutoplayGame(g, out_);
            Ringtower::CountAutoplayGame(summary_, g, autoplayOptions_->levels);
        }
        // Checked on every frame and not just when a game ends, so a limit on frames without a win
        // can also take effect in the middle of a game.
        Ringtower::AutoplayGivesUp(summary_, *autoplayOptions_);
    }
    Tally();
    band_.Update(seconds);
    saves_.Update();
}

bool PlaySession::KeepGoing(bool bounded) const {
    if (!bot_) return true;
    return summary_.gaveUp.empty() && (bounded || !summary_.reachedLevels);
}

// A game ends when the flow stops running; it was won when the level moved on or every ring is
// done (the last level cannot move on), as the bot counts it.
void PlaySession::Tally() {
    const bool running = Ringtower::Core::GameFlow->IsGameRunning();
    const Ringtower::LevelManager& levels = *Ringtower::Levels::Manager;
    // The level is noted on the first running frame, because by the time the flow stops it may
    // have moved on. Starting at level 7, a stop at level 8 is a win; a stop at 7 is a win if all
    // floors are done and a loss otherwise.
    if (running && !running_) levelAtStart_ = levels.CurrentLevel;
    if (!running && running_) {
        if (levels.CurrentLevel > levelAtStart_ || levels.IsAllFloorsDone())
            ++won_;
        else
            ++lost_;
    }
    // Remembering the last state makes each start and stop count once, however many frames the
    // flow then stays as it is.
    running_ = running;
}

std::vector<std::pair<std::string, std::vector<Engine::Color>>> PlaySession::PictureColours() {
    std::vector<std::pair<std::string, std::vector<Engine::Color>>> out;
    // Without colour variables the list stays empty. Otherwise each scheme gives two entries with
    // the same colours, one for its shop icon and one for its background.
    if (Ringtower::Variables::Color)
        for (const Ringtower::ColorScheme& s : Ringtower::Variables::Color->AllColorSchemes()) {
            out.emplace_back(s.ShopIconSprite(), s.ColorList());
            out.emplace_back(s.BackgroundTexture(), s.ColorList());
        }
    return out;
}

const Engine::AudioMixer* PlaySession::Mixer() {
    return Ringtower::AudioManager::Settings ? Ringtower::AudioManager::Settings->masterMixer : nullptr;
}

}  // namespace RingtowerApp
