#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// Active while a template tree is being copied. Handles copied meanwhile
// (inside the copied components) register here, and once every object of the
// tree has its copy, those that point into the tree are redirected to the
// copies, the way an engine's instantiation remaps internal references.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // Records that `copy` is the copy of `original`.
    void Map(ObjectRef original, ObjectRef copy) { map_[Key(original)] = copy; }

    // Redirects every handle copied so far whose target has a copy.
    void Remap();

    // Called by handle copies; no effect outside an instantiation.
    static void Track(ObjectRef* ref) {
        if (current_ != nullptr) current_->tracked_.push_back(ref);
    }

private:
    static std::uint64_t Key(ObjectRef ref) { return (std::uint64_t{ref.slot} << 32) | ref.generation; }

    std::unordered_map<std::uint64_t, ObjectRef> map_;
    std::vector<ObjectRef*> tracked_;
    CloneContext* previous_;
    static CloneContext* current_;  // main thread only, like every instantiation
};

}  // namespace platform
