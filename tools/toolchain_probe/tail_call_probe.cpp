// Whether values passed by value survive a call made in tail position.
//
// Each case hands a value through one or more functions, each forwarding it
// as its last act, to a sink that first fills a stack frame of its own and
// only then reads the value. A compiler that copies the value into the
// forwarding function's frame and releases that frame before jumping (clang
// 14 with WebAssembly tail calls, unless the build turns the optimizer's
// tail calls off) lets the sink's frame overwrite the copy, and the sink
// reads the filler instead of the value.
//
// Prints one line per case ("<case>: ok" or what arrived instead) and exits
// with the number of cases that went wrong.

#include <cstdint>
#include <cstdio>
#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace {

// The filler the sinks write over their frames: a bit pattern no case sends.
constexpr std::uint32_t kProbeFrameFiller = 0x00002B15u;

struct ProbeOutput {
    glm::vec4 value{0.0f};
};

template <class T>
__attribute__((noinline)) void FillFrameThenStore(ProbeOutput& out, T value) {
    volatile std::uint32_t frame[16];
    for (auto& word : frame) word = kProbeFrameFiller;
    if constexpr (sizeof(T) == sizeof(glm::vec4)) {
        out.value = glm::vec4(value);
    } else {
        out.value = glm::vec4(value, 0.0f);
    }
}

// One forwarding step: the sink is the last call.
__attribute__((noinline)) void ForwardVec3(ProbeOutput& out, glm::vec3 value) { FillFrameThenStore(out, value); }

// Two steps, the outer one adding an argument of its own before the value.
__attribute__((noinline)) void ForwardVec3WithTag(ProbeOutput& out, std::uint64_t tag, glm::vec3 value) {
    if (tag == 0) return;
    ForwardVec3(out, value);
}
__attribute__((noinline)) void ForwardTwice(ProbeOutput& out, glm::vec3 value) {
    ForwardVec3WithTag(out, 0x0000000100002B15ull, value);
}

__attribute__((noinline)) void ForwardVec4(ProbeOutput& out, glm::vec4 value) { FillFrameThenStore(out, value); }

// A setter kept in a std::function, as the tweens keep theirs: a lambda with
// a capture, called through the library's wrappers, forwarding to the sink.
__attribute__((noinline)) void CallStoredSetter(const std::function<void(glm::vec3)>& setter, glm::vec3 value) {
    setter(value);
}

struct ProbeCase {
    const char* name;
    glm::vec4 sent;
    void (*send)(ProbeOutput& out, glm::vec4 sent);
};

const ProbeCase kProbeCases[] = {
    {"vec3 through one call", {1.0f, 2.0f, 3.0f, 0.0f},
     [](ProbeOutput& out, glm::vec4 sent) { ForwardVec3(out, glm::vec3(sent)); }},
    {"vec3 through two calls", {4.0f, 5.0f, 6.0f, 0.0f},
     [](ProbeOutput& out, glm::vec4 sent) { ForwardTwice(out, glm::vec3(sent)); }},
    {"vec4 through one call", {7.0f, 8.0f, 9.0f, 10.0f},
     [](ProbeOutput& out, glm::vec4 sent) { ForwardVec4(out, sent); }},
    {"vec3 through a stored setter", {0.5f, 0.25f, 0.125f, 0.0f},
     [](ProbeOutput& out, glm::vec4 sent) {
         // Read at run time, so the closure really holds it (as a tween's
         // setter holds its target's reference).
         volatile std::uint64_t tagSource = 0x0000000100002B15ull;
         const std::uint64_t capturedTag = tagSource;
         const std::function<void(glm::vec3)> setter = [&out, capturedTag](glm::vec3 value) {
             if (capturedTag != 0) FillFrameThenStore(out, value);
         };
         CallStoredSetter(setter, glm::vec3(sent));
     }},
};

}  // namespace

int main() {
    int wrong = 0;
    for (const ProbeCase& probe : kProbeCases) {
        ProbeOutput out;
        probe.send(out, probe.sent);
        if (out.value == probe.sent) {
            std::printf("%s: ok\n", probe.name);
        } else {
            ++wrong;
            std::printf("%s: sent (%g, %g, %g, %g), arrived (%g, %g, %g, %g)\n", probe.name, probe.sent.x,
                        probe.sent.y, probe.sent.z, probe.sent.w, out.value.x, out.value.y, out.value.z,
                        out.value.w);
        }
    }
    return wrong;
}
