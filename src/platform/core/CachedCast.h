#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace platform::detail {

// dynamic_cast<T*> of a `Base`, remembered per dynamic type: whether an
// object of one type has a T part, and where it lies, is the same for every
// object of that type, while lookups over many objects (a scene's
// components, a savable set) ask it again and again, and a failed
// dynamic_cast compares type names along the hierarchy. Main thread only.
template <class T, class Base>
class CachedCast {
public:
    // `object` as a T (what dynamic_cast<T*> gives), null when it has no T
    // part or is null.
    static T* From(Base* object) {
        if (object == nullptr) return nullptr;
        const std::type_info* const type = &typeid(*object);
        Table& table = Own();
        for (std::size_t slot = Hash(type) & table.mask;; slot = (slot + 1) & table.mask) {
            const Entry& entry = table.entries[slot];
            if (entry.type == type) {
                if (entry.offset == NoPart) return nullptr;
                return reinterpret_cast<T*>(reinterpret_cast<char*>(object) + entry.offset);
            }
            if (entry.type == nullptr) break;
        }
        T* const cast = dynamic_cast<T*>(object);
        table.Add(type, cast != nullptr ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : NoPart);
        return cast;
    }

private:
    static constexpr std::ptrdiff_t NoPart = std::numeric_limits<std::ptrdiff_t>::min();
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = NoPart;
    };
    // Open addressing, at most half full.
    struct Table {
        std::vector<Entry> entries = std::vector<Entry>(64);
        std::size_t mask = 63;
        std::size_t used = 0;

        void Add(const std::type_info* type, std::ptrdiff_t offset) {
            if (2 * (used + 1) > entries.size()) {
                std::vector<Entry> old = std::move(entries);
                entries.assign(old.size() * 2, Entry{});
                mask = entries.size() - 1;
                used = 0;
                for (const Entry& entry : old) {
                    if (entry.type != nullptr) Add(entry.type, entry.offset);
                }
            }
            std::size_t slot = Hash(type) & mask;
            while (entries[slot].type != nullptr) slot = (slot + 1) & mask;
            entries[slot] = {type, offset};
            ++used;
        }
    };
    static std::size_t Hash(const std::type_info* type) {
        return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(type) >> 4);
    }
    // Never destroyed: objects that outlive main may still be looked at.
    static Table& Own() {
        static Table* const table = new Table;
        return *table;
    }
};

}  // namespace platform::detail
