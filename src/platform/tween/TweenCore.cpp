#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"

namespace platform {

TweenCore& TweenCore::Root() {
    TweenCore* at = this;
    while (at->parent != nullptr) at = at->parent;
    return *at;
}

bool TweenCore::Aborted() {
    const TweenCore& root = Root();
    return root.killed || root.completeRequested;
}

float TweenCore::Span() const { return delay + duration * static_cast<float>(Infinite() ? 1 : loops); }

float TweenCore::TotalDuration() const {
    return Infinite() ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
}

float TweenCore::Elapsed(bool includeLoops) const {
    return includeLoops ? static_cast<float>(loop_) * duration + local_ : local_;
}

bool TweenCore::TargetsAlive() const { return target.Empty() || Object::Find(target) != nullptr; }

void TweenCore::Begin(bool fire) {
    started_ = true;
    Guard([this] { Startup(); });
    if (fire && !Aborted()) RunRare(&Rare::onStart);
}

float TweenCore::Eased(float t) const {
    if (customEase) {
        try {
            return customEase(t);
        } catch (const std::exception& e) {
            ReportError(e.what());
            return t;
        }
    }
    return Easing::Evaluate(ease, t, overshoot);
}

int TweenCore::NetLoops() const {
    const int count = Infinite() ? 1 : loops;
    switch (loopType) {
        case LoopType::Restart: return 1;
        case LoopType::Incremental: return count;
        case LoopType::Yoyo: return count % 2;
    }
    return 1;
}

int TweenCore::IncrementCount(int loop) const {
    return (loopType == LoopType::Incremental ? loop : 0) + inheritedIncrement_ * NetLoops();
}

void TweenCore::Advance(float seconds, int& loop, float& local) const {
    loop = loop_;
    local = local_ + std::max(0.0f, seconds);
    if (duration <= 0.0f) {
        loop = 0;
        local = 0.0f;
        return;
    }
    if (local < duration) return;
    const double whole = std::floor(static_cast<double>(local) / duration);
    if (!Infinite() && static_cast<double>(loop_) + whole >= loops) {
        loop = loops - 1;
        local = duration;
        return;
    }
    loop = loop_ + static_cast<int>(whole);
    local = static_cast<float>(static_cast<double>(local) - whole * duration);
    // Rounding may leave the remainder a hair outside the loop.
    if (local < 0.0f) local = 0.0f;
    if (local >= duration) local = std::nextafter(duration, 0.0f);
}

void TweenCore::End(int& loop, float& local) const {
    loop = Infinite() ? loop_ : loops - 1;
    local = duration;
}

void TweenCore::Locate(float elapsed, int& loop, float& local) const {
    loop = 0;
    local = 0.0f;
    if (duration <= 0.0f || elapsed <= 0.0f) return;
    const int count = Infinite() ? 1 : loops;
    const double whole = std::floor(static_cast<double>(elapsed) / duration);
    if (whole >= count) {
        loop = count - 1;
        local = duration;
        return;
    }
    loop = static_cast<int>(whole);
    local = std::clamp(static_cast<float>(static_cast<double>(elapsed) - whole * duration), 0.0f, duration);
}

bool TweenCore::MoveTo(int loop, float local, bool fireFirst, bool fireLater) {
    // A negative local time is "before the start" (a rewind past a step that
    // sits at the very start); it differs from time 0 only for cores of no
    // length and for the callbacks at 0 of a sequence.
    const bool before = local < 0.0f;
    const float d = duration;
    if (d <= 0.0f) {
        // Nothing to loop: it is either before its start or at its end.
        loop_ = 0;
        local_ = 0.0f;
        ApplyAt(0, before ? -1.0f : 0.0f, fireFirst);
        if (Aborted()) return false;
        if (before) {
            reachedEnd_ = false;
            return false;
        }
        if (fireFirst) Run(onUpdate);
        if (reachedEnd_ || Aborted()) return false;
        reachedEnd_ = true;
        if (fireFirst) RunRare(&Rare::onStepComplete);
        return true;
    }
    if (before) local = 0.0f;
    const auto timeline = [&](int at) { return before ? -1.0f : Timeline(at, local); };
    bool fired = fireFirst;
    if (loop == loop_) {
        ApplyAt(loop, timeline(loop), fireFirst);
    } else if (loop > loop_) {
        ApplyAt(loop_, Timeline(loop_, d), fireFirst);
        if (Aborted()) return false;
        local_ = d;
        if (fireFirst) {
            RunRare(&Rare::onStepComplete);
            if (Aborted()) return false;
        }
        // Loops jumped over whole in one long move are not played out.
        loop_ = loop;
        local_ = 0.0f;
        if (loopType != LoopType::Yoyo) {
            // Back to the start values, last step first, without callbacks.
            ApplyAt(loop, 0.0f, false);
            if (Aborted()) return false;
        }
        ApplyAt(loop, timeline(loop), fireLater);
        fired = fireLater;
    } else {
        // Backwards into an earlier loop: only a sequence played backwards
        // (a yoyo, or a rewind) moves its tweens this way.
        ApplyAt(loop_, Timeline(loop_, 0.0f), fireFirst);
        if (Aborted()) return false;
        loop_ = loop;
        local_ = d;
        if (loopType != LoopType::Yoyo) {
            // The earlier loop's end state, without callbacks.
            ApplyAt(loop, d, false);
            if (Aborted()) return false;
        }
        ApplyAt(loop, timeline(loop), fireLater);
        fired = fireLater;
    }
    loop_ = loop;
    local_ = local;
    if (Aborted()) return false;
    if (fired) Run(onUpdate);
    const bool atEnd = !Infinite() && loop_ >= loops - 1 && local_ >= d;
    if (!atEnd) {
        reachedEnd_ = false;
        return false;
    }
    if (reachedEnd_ || Aborted()) return false;
    reachedEnd_ = true;
    if (fired) RunRare(&Rare::onStepComplete);
    return true;
}

void TweenCore::Run(Callback& slot) {
    if (!slot) return;
    // Moved out, not copied: no allocation, and the callback may assign a
    // new one to its own slot while it runs. The core outlives the call:
    // cores are only destroyed between manager calls.
    Callback running = std::move(slot);
    slot = nullptr;
    Guard([&running] { running(); });
    if (!slot) slot = std::move(running);
}

TweenCore::Rare& TweenCore::rare() {
    if (!rare_) rare_ = std::make_unique<Rare>();
    return *rare_;
}

const TweenId& TweenCore::id() const {
    static const TweenId none;
    return rare_ ? rare_->id : none;
}

void TweenCore::RunRare(Callback Rare::*callback) {
    if (rare_) Run((*rare_).*callback);
}

void TweenCore::DropTree() { TweenManager::Instance().Drop(Root()); }

void TweenCore::ReportError(std::string_view what) const {
    std::string text = "[Tween] Exception in a tween";
    if (!id().Empty()) text += " with id " + id().ToString();
    text += ": ";
    text += what;
    Log::Error(text);
}

}  // namespace platform
