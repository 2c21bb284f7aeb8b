#pragma once
#include "centre/localisation/Language.h"
#include "platform/engine/ui/Event.h"

namespace VokCenterTool {

// Raised after each change of the centre's language, with the new language.
class OnLocalisationChangedEvent : public Engine::Event<Language> {};

}  // namespace VokCenterTool
