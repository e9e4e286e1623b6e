#pragma once
// Small finger ids for the pointers of a desktop: the mouse and every finger
// of every touch device get an id 0..9 of their own while they are down, so
// two pointers pressed together never share one.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace engine {

class FingerSlots {
public:
    static constexpr int kSlots = 10;
    using Pointer = std::pair<std::int64_t, std::int64_t>;  // device, finger

    // The lowest free id, or the pointer's id when it is already down; -1
    // when every id is taken.
    int press(Pointer pointer);
    // The id of a pointer that is down, or -1.
    int find(Pointer pointer) const;
    // Frees the pointer's id and returns it, or -1 when it was not down.
    int release(Pointer pointer);

private:
    std::array<std::optional<Pointer>, kSlots> slots_;
};

}  // namespace engine
