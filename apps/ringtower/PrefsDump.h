#pragma once
#include <iostream>
#include <ostream>
#include <string>

namespace RingtowerApp {

// `ringtower prefs dump`: every stored key and value, KEY<TAB>VALUE, sorted by key. The store is
// opened for reading only: nothing is moved, made or changed. Nothing saved yet prints nothing;
// a store or folder that cannot be read is an error (a message on `err`, exit status 1).
int DumpPreferences(const std::string& dataDir, std::ostream& out, std::ostream& err = std::cerr);

}  // namespace RingtowerApp
