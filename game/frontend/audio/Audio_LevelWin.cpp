/*
 * Plays the win sounds; the two level-complete sources are checked separately, so either can be
 * absent without silencing the other.
 */
#include "game/frontend/audio/Audio_LevelWin.h"

#include "platform/engine/audio/AudioSource.h"

namespace Ringtower {

void Audio_LevelWin::PlayLevelComplete() {
    if (levelComplete) levelComplete->Play();
    if (levelComplete2) levelComplete2->Play();
}

void Audio_LevelWin::PlayButtonChange() {
    if (playButtonChange) playButtonChange->Play();
}

}  // namespace Ringtower
