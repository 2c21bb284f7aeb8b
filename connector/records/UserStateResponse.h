#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/response/Response.h"

namespace VelmoraConnector {

class UserStateResponse : public Response {
public:
    std::optional<std::string> userStateData;  // JSON text, carried unread

    template <class V>
    void Fields(V& v) {
        v("userStateData", userStateData);
    }
    VELMORA_RECORD(UserStateResponse, Response)

    // `userStateData` decoded as T, or a new T when it is null; DeserializationException when
    // the text is not JSON or not a T.
    template <class T>
    std::shared_ptr<T> GetUserState() const {
        if (!userStateData) return std::make_shared<T>();
        return std::static_pointer_cast<T>(
            RecordReading::ReadParsed(*userStateData, RecordReading::TargetOf<T>(), ReadOptions::Plain()));
    }
};

}  // namespace VelmoraConnector
