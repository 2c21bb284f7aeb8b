#pragma once
#include "centre/core/AbstractViewWrapper.h"

namespace VokCenterTool {

// The top-level wrapper of the data-management panel. Its views hang below its object; opening and
// closing follow the wrapper base.
class DataManagementWrapper : public AbstractViewWrapper {};

}  // namespace VokCenterTool
