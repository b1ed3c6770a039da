#pragma once

namespace platform {

// When to start copying the saves folder to where it outlives the page
// (IndexedDB): one reading of it at the start, then copies.
//  - While the reading runs no copy starts: the folder does not hold the
//    saves yet, and a copy of it would write over them. A copy asked then
//    starts when the reading is done.
//  - One ordinary copy runs at a time; asked while one runs, one more
//    follows it (it copies what is there then).
//  - An urgent copy (the page hidden or being left, which it may not
//    outlive) starts at once even beside a running one, so the last saves
//    are on their way before the page stops; it takes the place of a copy
//    waiting to follow.
// Each method that may start a copy returns whether the caller starts one now.
class SaveCopyQueue {
public:
    void StartReading();
    bool ReadingFinished();

    bool Ask(bool urgent);
    bool CopyFinished();

    int running() const { return running_; }
    bool waiting() const { return waiting_; }

private:
    bool reading_ = false;
    bool waiting_ = false;
    int running_ = 0;
};

}  // namespace platform
