/*
 * Names a value's kind for error texts; the case numbers follow the order of types in the variant.
 */
#include "platform/host/HostValue.h"

namespace Host {

const char* HostValueKind(const HostValue& value) {
    switch (value.index()) {
        case 0:
            return "nothing";
        case 1:
            return "bool";
        case 2:
            return "int";
        case 3:
            return "number";
        default:
            return "string";
    }
}

}  // namespace Host
