/*
 * Gives the fixed text for a download status.
 */
#include "connector/image/UserImageGetResult.h"

namespace VelmoraConnector {

const char* UserImageGetResult::StatusText(ResultStatus status) {
    switch (status) {
        case ResultStatus::FOUND:
            return "FOUND";
        case ResultStatus::NOT_FOUND:
            return "NOT_FOUND";
        case ResultStatus::NOT_MODIFIED:
            return "NOT_MODIFIED";
        case ResultStatus::ERROR:
            return "ERROR";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer, so the
    // result is never null.
    return "ERROR";
}

}  // namespace VelmoraConnector
