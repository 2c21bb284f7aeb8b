/*
 * A click hands the configured link to the platform's URL opener; with an empty link it does
 * nothing.
 */
#include "game/frontend/widgets/Btn_CrossPromo.h"

#include "platform/engine/services/Services.h"
#include "platform/engine/services/UrlOpener.h"

namespace Ringtower {

void Btn_CrossPromo::Awake() {
    onClick.AddListener([this] { OnClick(); });
}

void Btn_CrossPromo::OnClick() {
    if (!crossPromoLink.empty()) Engine::Services::urlOpener().OpenURL(crossPromoLink);
}

}  // namespace Ringtower
