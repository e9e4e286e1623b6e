/*
 * Translates a pair of blend factors into a pixman operator by a linear search of a fixed table.
 * Each entry also says whether a fully transparent source leaves the destination unchanged.
 */
#include "engine/render/BlendOps.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {
struct Entry {
    int src, dst;
    PixmanBlend blend;
};

// The flag is false where the destination factor is zero or source alpha: there a transparent
// source wipes the destination, so the draw must not be skipped.
constexpr Entry kTable[] = {
    {kBlendOne, kBlendOneMinusSrcAlpha, {PIXMAN_OP_OVER, true}},
    {kBlendZero, kBlendOneMinusSrcAlpha, {PIXMAN_OP_OUT_REVERSE, true}},
    {kBlendOne, kBlendOne, {PIXMAN_OP_ADD, true}},
    {kBlendOne, kBlendZero, {PIXMAN_OP_SRC, false}},
    {kBlendZero, kBlendOne, {PIXMAN_OP_DST, true}},
    {kBlendZero, kBlendZero, {PIXMAN_OP_CLEAR, false}},
    {kBlendDstColor, kBlendOneMinusSrcAlpha, {PIXMAN_OP_MULTIPLY, true}},
    {kBlendOne, kBlendOneMinusSrcColor, {PIXMAN_OP_SCREEN, true}},
    {kBlendDstAlpha, kBlendOneMinusSrcAlpha, {PIXMAN_OP_ATOP, true}},
    {kBlendOneMinusDstAlpha, kBlendOne, {PIXMAN_OP_OVER_REVERSE, true}},
    {kBlendOneMinusDstAlpha, kBlendOneMinusSrcAlpha, {PIXMAN_OP_XOR, true}},
    {kBlendDstAlpha, kBlendZero, {PIXMAN_OP_IN, false}},
    {kBlendZero, kBlendSrcAlpha, {PIXMAN_OP_IN_REVERSE, false}},
    {kBlendOneMinusDstAlpha, kBlendZero, {PIXMAN_OP_OUT, false}},
};
}  // namespace

PixmanBlend pixmanBlendFor(BlendFunc blend) {
    // An additive pair (kBlendSrcAlpha, kBlendOne) is looked up as (kBlendOne, kBlendOne) and
    // gives PIXMAN_OP_ADD.
    int src = blend.src == kBlendSrcAlpha ? kBlendOne : blend.src;
    for (const Entry& e : kTable)
        if (e.src == src && e.dst == blend.dst) return e.blend;
    logOnce("blend pair (" + std::to_string(blend.src) + ", " + std::to_string(blend.dst) +
            ") not supported, drawing source-over");
    return {};
}

}  // namespace engine
