/*
 * Shows one notice on the screen, at most once, when the save report has a problem to tell, and
 * writes the reason to stderr.
 */
#include "apps/ringtower/SaveNotice.h"

#include <iostream>

#include "apps/ringtower/ScreenNotice.h"

namespace RingtowerApp {

void SaveNotice::Update() {
    // While another notice is up nothing is marked as shown, so a later frame tries again and
    // neither message replaces the other.
    if (shown_ || band_.showing()) return;
    std::string why = report_.AtStart();
    // A problem found at the start takes precedence over the summary of failed saves.
    if (why.empty()) why = report_.Summary();
    if (why.empty()) return;
    shown_ = true;
    band_.Show(kText);
    std::cerr << "ringtower: " << why << "\n";
}

}  // namespace RingtowerApp
