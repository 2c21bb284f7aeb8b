#pragma once

#include <nlohmann/json.hpp>

#include "connector/json/JsonFwd.h"
