#pragma once
#include <cstddef>
#include <ostream>
#include <vector>

namespace Desktop {

// How one frame's thread time split, in milliseconds.
struct FramePhases {
    double step = 0, draw = 0, audio = 0, present = 0;
};

// CPU time per frame, kept for the summary printed at exit.
class FrameStats {
public:
    // Frames before this many are start-up (pictures made, fonts opened) and not counted.
    explicit FrameStats(std::size_t warmUpFrames = 30) : warmUp_(warmUpFrames) { samples_.reserve(1 << 16); }

    using Phases = FramePhases;
    // One frame: CPU time of the frame loop's thread and of the whole process, and how the
    // thread's time split between stepping the game, drawing, sound and presenting.
    void Add(double threadMs, double processMs, Phases phases = {});
    std::size_t count() const { return samples_.size(); }

    struct Summary {
        std::size_t frames = 0;
        double mean = 0, p50 = 0, p99 = 0, max = 0;
    };
    // Over the thread times (the frame loop's own work) or the process times (with the
    // renderer's and the mixer's threads).
    Summary Thread() const { return Summarise(&Sample::thread); }
    Summary Process() const { return Summarise(&Sample::process); }

    // Nearest-rank percentile of sorted values; p in [0, 1].
    static double Percentile(const std::vector<double>& sorted, double p);

    void Print(std::ostream& out) const;

private:
    struct Sample {
        double thread, process;
        Phases phases;
    };
    Summary Summarise(double Sample::*field) const;

    std::size_t warmUp_;
    std::size_t seen_ = 0;
    std::vector<Sample> samples_;
};

}  // namespace Desktop
