#pragma once

namespace sr {

// How long to wait before asking the network again after failed ad loads.
// Networks fail loads in runs (no fill in a region, no connection); asking
// again at once would spin through requests while the reason lasts, so the
// wait starts at FirstDelay and doubles with each further failure up to
// MaxDelay. A load that succeeds ends the run.
class AdLoadBackoff {
public:
    static constexpr float FirstDelay = 1.0f;
    static constexpr float MaxDelay = 64.0f;

    // Counts one more failure and returns the seconds to wait before the
    // next attempt: 1, 2, 4, ... 64, then 64 for every further failure.
    float NextDelay();
    // A load succeeded: the next failure waits FirstDelay again.
    void Reset() { failures_ = 0; }
    // Failures since the start or the last Reset.
    int failures() const { return failures_; }

private:
    int failures_ = 0;
};

}  // namespace sr
