#pragma once
// GL-style blend factor pairs as pixman operators. Every pixel the engine
// draws is premultiplied, so a SRC_ALPHA source factor (as particle files
// write it for straight colour) is already applied and counts as ONE.
#include <pixman.h>

#include "engine/render/BlendFunc.h"

namespace engine {

struct PixmanBlend {
    pixman_op_t op = PIXMAN_OP_OVER;
    // A fully transparent source leaves the destination as it was, so a
    // draw at opacity 0 can be skipped.
    bool clearSourceIsNoOp = true;
};

// Pairs without a pixman operator fall back to source-over with one log line.
PixmanBlend pixmanBlendFor(BlendFunc blend);

}  // namespace engine
