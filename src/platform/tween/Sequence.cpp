/*
 * Builds timelines through a checked handle. Each building call asks Editable for the SequenceCore
 * and leaves the sequence as it was when it gets null; otherwise the work goes to that core.
 * Append and Join only choose a time and go through Insert, which checks the tween, takes it out
 * of the TweenManager and gives its ownership to the sequence. The building calls return the
 * handle even after a refusal, so a chain carries on.
 */
#include "platform/tween/Sequence.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"

namespace platform {

Sequence Sequence::Create(ObjectRef target) {
    Sequence sequence(Register(std::make_unique<SequenceCore>()));
    if (!target.Empty()) sequence.SetTarget(target);
    return sequence;
}

SequenceCore* Sequence::Editable(const char* what) const {
    TweenCore* core = CoreFor(what);
    if (core == nullptr) {
        // CoreFor warns only for a nonzero slot, so the empty handle is reported here.
        if (slot_ == 0) Log::Warning(std::string("[Tween] ") + what + " on an empty sequence handle was ignored");
        return nullptr;
    }
    if (!core->IsSequence()) return nullptr;
    if (core->started() || core->parent != nullptr) {
        Log::Warning(std::string("[Tween] ") + what +
                     " was ignored: a sequence cannot change once it has started or is inside another sequence");
        return nullptr;
    }
    return static_cast<SequenceCore*>(core);
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    SequenceCore* sequence = Editable("Insert");
    if (sequence == nullptr) return *this;
    TweenCore* child = tween.Core();
    if (child == nullptr) {
        Log::Warning("[Tween] Only a live tween can be added to a sequence");
        return *this;
    }
    if (child == sequence) {
        Log::Warning("[Tween] A sequence cannot be added to itself");
        return *this;
    }
    if (child->parent != nullptr) {
        Log::Warning("[Tween] A tween that is already inside a sequence cannot be added to another");
        return *this;
    }
    if (child->started()) {
        Log::Warning("[Tween] A tween that has already started cannot be added to a sequence");
        return *this;
    }
    if (child->Infinite()) {
        Log::Warning("[Tween] A tween with endless loops plays one loop inside a sequence");
        // Set before InsertTween, which reads Span() to grow the sequence; an endless tween would
        // leave no end to append at.
        child->loops = 1;
    }
    if (time < 0.0f) {
        Log::Warning("[Tween] A negative time position in a sequence was moved to 0");
        time = 0.0f;
    }
    // From here on it moves with the sequence: its own pause and time kind no
    // longer apply.
    child->paused = false;
    // The manager has to give up its ownership first, since the tween belongs to the sequence from
    // here on.
    std::unique_ptr<TweenCore> owned = TweenManager::Instance().Detach(*child);
    if (owned) sequence->InsertTween(time, std::move(owned));
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    const SequenceCore* sequence = Editable("Append");
    if (sequence == nullptr) return *this;
    // After a 2 s tween at 0 and a 1 s interval, the duration is 3 and the new tween lands at 3.
    return Insert(sequence->duration, tween);
}

Sequence& Sequence::Join(const Tween& tween) {
    const SequenceCore* sequence = Editable("Join");
    if (sequence == nullptr) return *this;
    // After tweens of 2 s and 1 s are appended, the last insert is at 2, so the joined tween
    // starts together with the second one.
    return Insert(sequence->LastInsert(), tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* sequence = Editable("AppendInterval")) sequence->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* sequence = Editable("PrependInterval")) sequence->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* sequence = Editable("AppendCallback")) sequence->InsertCallback(sequence->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (SequenceCore* sequence = Editable("InsertCallback")) sequence->InsertCallback(time, std::move(callback));
    return *this;
}

}  // namespace platform
