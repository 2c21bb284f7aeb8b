/*
 * Builds a hidden red band with a centred label on the game's own canvas, which Show fills and
 * turns on and Update turns off again after kSeconds.
 */
#include "apps/ringtower/ScreenNotice.h"

#include "game/scene/GameScene.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace RingtowerApp {

ScreenNotice::ScreenNotice(Ringtower::GameScene& game) {
    Engine::Scene& scene = game.scene();
    band_ = &scene.CreateObject("WindowNotice", game.context().canvas);
    auto& rt = band_->AddComponent<Engine::RectTransform>();
    // Both anchors sit on the top edge and the pivot is the band's own top, so it spans the full
    // width and hangs 150 units down.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 150};
    auto& back = band_->AddComponent<Engine::Image>();
    back.color = {0.55f, 0.08f, 0.08f, 0.92f};
    // Neither band nor label takes raycasts, so presses reach the game underneath.
    back.raycastTarget = false;
    Engine::GameObject& label = scene.CreateObject("Label", band_);
    label.AddComponent<Engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
    text_ = &label.AddComponent<Engine::Text>();
    text_->fontSize = 52;
    text_->color = Engine::Color::White();
    text_->alignment = Engine::TextAnchor::MiddleCenter;
    text_->raycastTarget = false;
    band_->SetActive(false);
}

void ScreenNotice::Show(const std::string& text) {
    text_->SetText(text);
    // A new text starts its full eight seconds, even over one still showing.
    shownFor_ = 0;
    band_->SetActive(true);
}

bool ScreenNotice::showing() const {
    return band_->activeSelf();
}

void ScreenNotice::Update(double seconds) {
    if (band_->activeSelf() && (shownFor_ += seconds) >= kSeconds) band_->SetActive(false);
}

}  // namespace RingtowerApp
