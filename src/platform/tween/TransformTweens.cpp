/*
 * Turns a Transform property and an end value into a tween. The move, scale and rotate functions
 * give a reader and a writer to TransformTween, which wraps them in a getter and a setter that
 * look the transform up on each call; the two path functions do the same lookup themselves because
 * they go through Tween::PathTo. Every tween gets the transform's ObjectRef as its target.
 * Building a tween takes only that reference from the transform; its values are read when the
 * getter runs.
 */
#include "platform/tween/TransformTweens.h"

#include <utility>

namespace platform {
namespace {

// The transform behind `ref`, or null once its object is gone. The getters and
// setters hold the transform's ObjectRef, never a pointer, so a step that runs
// after the object was destroyed cannot write to freed memory.
Transform* Live(ObjectRef ref) { return static_cast<Transform*>(Object::Find(ref)); }

// `end` alone decides T, so the reader's result and the writer's argument have to convert to and
// from its type.
template <class T, class Read, class Write>
Tween TransformTween(Transform& transform, T end, float duration, Read read, Write write) {
    const ObjectRef ref = transform.Ref();
    // SetTarget returns a reference to the temporary handle; returning by value copies the handle
    // before that temporary is gone.
    return Tween::To(
               [ref, read]() -> T {
                   const Transform* live = Live(ref);
                   // The getter has to return something even when the transform is gone. The
                   // setter then does nothing, so this value never reaches a transform.
                   return live != nullptr ? read(*live) : T{};
               },
               [ref, write](T value) {
                   if (Transform* live = Live(ref)) write(*live, value);
               },
               end, duration)
        .SetTarget(ref);
}

}  // namespace

Tween DOMove(Transform& transform, glm::vec3 end, float duration) {
    return TransformTween(
        transform, end, duration, [](const Transform& t) { return t.position(); },
        [](Transform& t, glm::vec3 v) { t.SetPosition(v); });
}

Tween DOLocalMove(Transform& transform, glm::vec3 end, float duration) {
    return TransformTween(
        transform, end, duration, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); });
}

Tween DOScale(Transform& transform, glm::vec3 end, float duration) {
    return TransformTween(
        transform, end, duration, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); });
}

Tween DOScale(Transform& transform, float end, float duration) {
    // A uniform scale of 2 becomes (2, 2, 2) and takes the vector overload.
    return DOScale(transform, glm::vec3(end), duration);
}

Tween DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
    // The angles become a quaternion before the tween is made, so whole turns are lost: 370
    // degrees about one axis ends at the same rotation as 10.
    return TransformTween(
        transform, Euler(eulerDegrees), duration, [](const Transform& t) { return t.rotation(); },
        [](Transform& t, glm::quat q) { t.SetRotation(q); });
}

Tween DOLocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
    return TransformTween(
        transform, Euler(eulerDegrees), duration, [](const Transform& t) { return t.localRotation(); },
        [](Transform& t, glm::quat q) { t.SetLocalRotation(q); });
}

Tween DOPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathOptions options) {
    const ObjectRef ref = transform.Ref();
    return Tween::PathTo(
               [ref] {
                   const Transform* live = Live(ref);
                   return live != nullptr ? live->position() : glm::vec3(0.0f);
               },
               [ref](glm::vec3 v) {
                   if (Transform* live = Live(ref)) live->SetPosition(v);
               },
               std::move(waypoints), duration, options)
        .SetTarget(ref);
}

Tween DOLocalPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathOptions options) {
    const ObjectRef ref = transform.Ref();
    // Reads and writes local positions, so the waypoints are in the parent's space and the path
    // moves along with the parent.
    return Tween::PathTo(
               [ref] {
                   const Transform* live = Live(ref);
                   return live != nullptr ? live->localPosition() : glm::vec3(0.0f);
               },
               [ref](glm::vec3 v) {
                   if (Transform* live = Live(ref)) live->SetLocalPosition(v);
               },
               std::move(waypoints), duration, options)
        .SetTarget(ref);
}

}  // namespace platform
