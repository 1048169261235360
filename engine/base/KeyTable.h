#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Small values (slots) by 64-bit key, for look-ups made many times a frame: open addressing
// with linear probing, at most half full, erasing by shifting the run back (no tombstones
// pile up as keys come and go).
class KeyTable {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    std::uint32_t find(std::uint64_t key) const
    {
        if (_entries.empty()) {
            return kNone;
        }
        for (std::size_t i = home(key);; i = (i + 1) & _mask) {
            const Entry& entry = _entries[i];
            if (entry.value == kNone || entry.key == key) {
                return entry.value;
            }
        }
    }
    bool contains(std::uint64_t key) const { return find(key) != kNone; }

    // The key must not be held yet.
    void insert(std::uint64_t key, std::uint32_t value)
    {
        if ((_count + 1) * 2 > _entries.size()) {
            grow();
        }
        std::size_t i = home(key);
        while (_entries[i].value != kNone) {
            i = (i + 1) & _mask;
        }
        _entries[i] = {key, value};
        ++_count;
    }

    void erase(std::uint64_t key)
    {
        if (_entries.empty()) {
            return;
        }
        std::size_t hole = home(key);
        for (;; hole = (hole + 1) & _mask) {
            const Entry& entry = _entries[hole];
            if (entry.value == kNone) {
                return;
            }
            if (entry.key == key) {
                break;
            }
        }
        --_count;
        // Entries after the hole whose probe passed through it move back into it.
        for (std::size_t next = (hole + 1) & _mask;; next = (next + 1) & _mask) {
            Entry& entry = _entries[next];
            if (entry.value == kNone) {
                break;
            }
            if (((next - home(entry.key)) & _mask) >= ((next - hole) & _mask)) {
                _entries[hole] = entry;
                hole = next;
            }
        }
        _entries[hole] = Entry{};
    }

    std::size_t size() const { return _count; }

private:
    struct Entry {
        std::uint64_t key = 0;
        std::uint32_t value = kNone; // kNone: empty
    };

    std::size_t home(std::uint64_t key) const
    {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> _shift);
    }

    void grow()
    {
        std::vector<Entry> old = std::move(_entries);
        const std::size_t capacity = old.empty() ? 1024 : old.size() * 2;
        _entries.assign(capacity, Entry{});
        _mask = capacity - 1;
        _shift = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1) {
            --_shift;
        }
        _count = 0;
        for (const Entry& entry : old) {
            if (entry.value != kNone) {
                insert(entry.key, entry.value);
            }
        }
    }

    std::vector<Entry> _entries;
    std::size_t _mask = 0;
    unsigned _shift = 64;
    std::size_t _count = 0;
};

} // namespace engine
