/*
 * Collects CPU times per frame and reduces them to a mean, nearest-rank percentiles and a maximum.
 * Frames go in through Add, and Print draws two summaries from the same sample list, one per time
 * field. Sorting is done on a copy at summary time, so adding a frame stays cheap.
 */
#include "platform/desktop/stats/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace Desktop {

void FrameStats::Add(double threadMs, double processMs, Phases phases) {
    // With a warm-up of 30, seen_ runs from 0 to 29 for the dropped frames, and the 31st is the
    // first one stored.
    if (seen_++ < warmUp_) return;
    samples_.push_back({threadMs, processMs, phases});
}

double FrameStats::Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    p = std::clamp(p, 0.0, 1.0);
    auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    // p = 0 gives rank 0, which would index before the first value. Otherwise 150 samples at p =
    // 0.99 give ceil(148.5) = 149, so index 148.
    if (rank == 0) rank = 1;
    return sorted[rank - 1];
}

FrameStats::Summary FrameStats::Summarise(double Sample::*field) const {
    Summary s;
    s.frames = samples_.size();
    if (samples_.empty()) return s;
    std::vector<double> v;
    v.reserve(samples_.size());
    for (const Sample& x : samples_) v.push_back(x.*field);
    std::sort(v.begin(), v.end());
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    s.p50 = Percentile(v, 0.5);
    s.p99 = Percentile(v, 0.99);
    s.max = v.back();
    return s;
}

void FrameStats::Print(std::ostream& out) const {
    Summary t = Thread(), p = Process();
    char line[256];
    std::snprintf(line, sizeof line,
                  "frame CPU time (frame loop thread): mean %.3f ms, p99 %.3f ms, max %.3f ms over %zu frames\n",
                  t.mean, t.p99, t.max, t.frames);
    out << line;
    std::snprintf(line, sizeof line,
                  "frame CPU time (whole process): mean %.3f ms, p99 %.3f ms, max %.3f ms over %zu frames\n", p.mean,
                  p.p99, p.max, p.frames);
    out << line;
    // Avoids dividing by zero below; the two lines above still print, with zeros.
    if (samples_.empty()) return;
    Phases mean;
    for (const Sample& x : samples_) {
        mean.step += x.phases.step;
        mean.draw += x.phases.draw;
        mean.audio += x.phases.audio;
        mean.present += x.phases.present;
    }
    double n = static_cast<double>(samples_.size());
    std::snprintf(line, sizeof line, "  of which (mean): step %.3f ms, draw %.3f ms, sound %.3f ms, present %.3f ms\n",
                  mean.step / n, mean.draw / n, mean.audio / n, mean.present / n);
    out << line;
}

}  // namespace Desktop
