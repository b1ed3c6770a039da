/*
 * Recycles command buffers through two lists: one owns every buffer made, the other points at
 * those free for reuse. Get takes the most recently released buffer and makes a new one only when
 * none is free.
 */
#include "platform/render/CommandBufferPool.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/render/CommandBuffer.h"

namespace platform {
namespace {

struct Pool {
    std::vector<std::unique_ptr<CommandBuffer>> all;
    std::vector<CommandBuffer*> free;
};

Pool& bufferPool() {
    static Pool p;
    return p;
}

}  // namespace

CommandBuffer* CommandBufferPool::Get(std::string_view name) {
    Pool& p = bufferPool();
    CommandBuffer* buffer = nullptr;
    if (!p.free.empty()) {
        buffer = p.free.back();
        p.free.pop_back();
    } else {
        p.all.push_back(std::make_unique<CommandBuffer>());
        buffer = p.all.back().get();
    }
    buffer->Clear();
    buffer->SetName(name);
    return buffer;
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    if (buffer == nullptr) return;
    Pool& p = bufferPool();
    buffer->Clear();
    // The search keeps a buffer released twice from being listed twice, which would let Get hand
    // it to two callers.
    if (std::find(p.free.begin(), p.free.end(), buffer) == p.free.end()) p.free.push_back(buffer);
}

int CommandBufferPool::made() { return static_cast<int>(bufferPool().all.size()); }

}  // namespace platform
