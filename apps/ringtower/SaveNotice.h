#pragma once
#include "apps/ringtower/SaveReport.h"

namespace RingtowerApp {

class ScreenNotice;

// Says once, on the screen and on the terminal (the browser's console), that the progress cannot
// be saved.
class SaveNotice {
public:
    // "Progress cannot be saved": the game's own texts are Chinese.
    static constexpr const char* kText = "无法保存进度";

    SaveNotice(ScreenNotice& band, const Store::PreferenceStore& store) : band_(band), report_(store) {}

    void Update();
    bool shown() const { return shown_; }

private:
    ScreenNotice& band_;
    SaveReport report_;
    bool shown_ = false;
};

}  // namespace RingtowerApp
