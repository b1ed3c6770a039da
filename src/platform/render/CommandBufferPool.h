#pragma once

#include <string_view>

namespace platform {

class CommandBuffer;

// Command buffers handed out and taken back, so that a pass that records a
// buffer every frame reuses the same ones (and their memory). Main thread.
class CommandBufferPool {
public:
    // An empty buffer named `name`: a released one when there is one.
    static CommandBuffer* Get(std::string_view name);
    // Takes a buffer from Get back, emptied; null is ignored.
    static void Release(CommandBuffer* buffer);
    // Buffers made so far (in use or free), for tests.
    static int made();
};

}  // namespace platform
