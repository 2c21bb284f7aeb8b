/*
 * Carries one rate, which stays 0 until something sets it.
 */
#pragma once

#include <optional>
#include <string>

#include "connector/response/Response.h"

namespace VelmoraConnector {

class ExchangeRate : public Response {
public:
    // Single precision keeps about seven significant digits.
    float rate = 0;

    template <class V>
    void Fields(V& v) {
        v("rate", rate);
    }
    VELMORA_RECORD(ExchangeRate, Response)
};

}  // namespace VelmoraConnector
