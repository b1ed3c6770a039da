#pragma once

#include <optional>
#include <string>

namespace platform {

// A prepared in-app review: what the store's review service hands back for
// a request and takes again to launch its dialog. Opaque to the game.
struct ReviewInfo {
    std::string token;
};

// One asynchronous step of the review service (a request, or a launch),
// shared by the back end, which completes it once, and the caller, which
// polls IsDone. A request completes with a ReviewInfo or with an error; a
// launch completes with neither (whether the platform showed its dialog is
// not reported). Main thread only.
class ReviewOperation {
public:
    bool IsDone() const { return done_; }
    // The prepared review, after a successful request.
    const std::optional<ReviewInfo>& info() const { return info_; }
    // Why the step failed; empty when it did not.
    const std::string& error() const { return error_; }

    // Completes the step; later calls change nothing.
    void Succeed(std::optional<ReviewInfo> info = std::nullopt) {
        if (done_) return;
        info_ = std::move(info);
        done_ = true;
    }
    void Fail(std::string error) {
        if (done_) return;
        error_ = error.empty() ? "unknown error" : std::move(error);
        done_ = true;
    }

private:
    bool done_ = false;
    std::optional<ReviewInfo> info_;
    std::string error_;
};

}  // namespace platform
