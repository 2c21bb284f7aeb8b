#pragma once
#include "centre/core/AbstractViewWrapper.h"

namespace VokCenterTool {

// The top-level wrapper of the terms-of-service notice. Its views hang below its object; opening and
// closing follow the wrapper base.
class TermsWrapper : public AbstractViewWrapper {};

}  // namespace VokCenterTool
