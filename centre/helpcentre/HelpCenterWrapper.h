#pragma once
#include "centre/core/AbstractViewWrapper.h"

namespace VokCenterTool {

// The top-level wrapper of the help-centre panel. Its views hang below its object; opening and
// closing follow the wrapper base.
class HelpCenterWrapper : public AbstractViewWrapper {};

}  // namespace VokCenterTool
