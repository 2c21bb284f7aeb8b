#pragma once
#include <ostream>
#include <string>

namespace RingtowerApp {

// `ringtower prefs dump`: every stored key and value, KEY<TAB>VALUE, sorted by key.
int DumpPreferences(const std::string& dataDir, std::ostream& out);

}  // namespace RingtowerApp
