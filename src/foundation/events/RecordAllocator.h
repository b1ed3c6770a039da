#pragma once

#include <cstddef>
#include <new>

namespace sr {

// A free-list allocator for the shared blocks of event records. Records are
// built and released on every raise; recycling their blocks keeps a warm bus
// free of heap traffic. Each thread keeps its own free list, one per block size.
template <class U>
class RecordAllocator {
public:
    using value_type = U;

    RecordAllocator() noexcept = default;
    template <class V>
    RecordAllocator(const RecordAllocator<V>&) noexcept {}

    U* allocate(std::size_t n) {
        if (n != 1) return static_cast<U*>(::operator new(n * sizeof(U)));
        FreeList& list = Free();
        if (list.head != nullptr) {
            Node* node = list.head;
            list.head = node->next;
            --list.count;
            return reinterpret_cast<U*>(node);
        }
        return static_cast<U*>(::operator new(BlockSize));
    }

    void deallocate(U* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        FreeList& list = Free();
        if (list.count >= MaxKept) {
            ::operator delete(p);
            return;
        }
        Node* node = reinterpret_cast<Node*>(p);
        node->next = list.head;
        list.head = node;
        ++list.count;
    }

    template <class V>
    bool operator==(const RecordAllocator<V>&) const noexcept { return true; }

private:
    struct Node {
        Node* next;
    };
    static constexpr std::size_t BlockSize = sizeof(U) < sizeof(Node) ? sizeof(Node) : sizeof(U);
    static constexpr std::size_t MaxKept = 256;

    struct FreeList {
        Node* head = nullptr;
        std::size_t count = 0;
        ~FreeList() {
            while (head != nullptr) {
                Node* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    };
    static FreeList& Free() {
        thread_local FreeList list;
        return list;
    }
};

}  // namespace sr
