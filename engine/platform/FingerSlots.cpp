/*
 * Keeps each held pointer in one slot whose index is its id, so the id stays fixed until release.
 */
#include "engine/platform/FingerSlots.h"

namespace engine {

int FingerSlots::find(Pointer pointer) const {
    for (int i = 0; i < kSlots; ++i)
        if (slots_[i] == pointer) return i;
    return -1;
}

int FingerSlots::press(Pointer pointer) {
    // Without this check a repeated press would fill a second slot.
    if (int id = find(pointer); id >= 0) return id;
    for (int i = 0; i < kSlots; ++i) {
        if (!slots_[i]) {
            slots_[i] = pointer;
            return i;
        }
    }
    return -1;
}

int FingerSlots::release(Pointer pointer) {
    int id = find(pointer);
    if (id >= 0) slots_[id].reset();
    return id;
}

}  // namespace engine
