#include "apps/ringtower/PrefsDump.h"

#include <iostream>

namespace RingtowerApp {

int DumpPreferences(const std::string& dataDir, std::ostream& out) {
    (void)dataDir;
    (void)out;
    std::cerr << "ringtower: the preference store is not part of this build yet\n";
    return 1;
}

}  // namespace RingtowerApp
