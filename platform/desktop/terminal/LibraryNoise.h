#pragma once
#include <string>

namespace Desktop {

// The system libraries a window starts (ALSA and OpenAL Soft looking for a sound card, SDL's
// video back ends, the browser a link is handed to) write their complaints straight to the
// process's standard error. While one of these lives, standard error goes to the log file set
// for the window run instead, so the terminal keeps the project's own lines. Without a log file
// it changes nothing. Main thread only: it swaps the process-wide descriptor 2.
class LibraryNoise {
public:
    // The file (appended to, created when missing) the noise goes to; empty: none.
    static void SetLogFile(std::string path);
    static const std::string& LogFile();

    LibraryNoise();
    ~LibraryNoise();
    LibraryNoise(const LibraryNoise&) = delete;
    LibraryNoise& operator=(const LibraryNoise&) = delete;

    // Opens the log file for appending; -1 when there is none or it cannot be opened.
    static int OpenLog();

private:
    int saved_ = -1;
};

}  // namespace Desktop
