#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace RingtowerApp {

// The page's URL query read as the game's command line: `?seed=5&autoplay&levels=2` is
// `--seed=5 --autoplay --levels=2`, so the options mean and check what they do on the desktop.
// Only the options that make sense in a page pass; other keys (a link's tracking tags) are noted
// and left out. `data=NAME` picks a save of its own (letters, digits, '-' and '_'), `stats` keeps
// the frame times, `speed=N` (1 to 64) steps a fixed-step run (frames, autoplay) N game frames for
// each frame drawn.
struct PageQuery {
    static constexpr std::string_view kDefaultSave = "default";

    std::vector<std::string> arguments;  // the command line, program name first
    std::string save{kDefaultSave};
    bool stats = false;
    int speed = 1;
    std::vector<std::string> ignored;  // keys that are no option of the page
    std::string error;                 // a save name that cannot be a folder's, a speed out of range

    static PageQuery Parse(std::string_view query);
};

}  // namespace RingtowerApp
