#pragma once
// The make-up scene's nine categories, one row each, by category number:
// what the desk button shows, what the thumbnails and the face take, where a
// tap's particles and a choice's sparkles go, and what the choice writes.
#include <array>

#include "engine/base/Geometry.h"
#include "shell/GameState.h"

namespace makeup {

struct CategoryRow {
    const char* button;         // desk button image
    engine::Vec2 buttonBuilt;   // where the build puts it (x 1200 waits off screen)
    const char* thumbs;         // thumbnail i is thumbs + i + ".png"
    const char* items;          // face image of item i: items + i + ".png"
    bool shownByChoice;         // the face layer is hidden until chosen
    int hueTarget;              // slider target 1..4, 0 when not tinted
    float* hue;                 // the tint's global
    int* bridge;                // the item number's global
    bool completes;             // a choice counts for the level
    int tapParticles;           // "cleanParticles_small.plist" at the first n of `spots`
    std::array<engine::Vec2, 2> spots;
    int sparkles;               // "Star_Flow.plist" flights to the first n of `flights`
    std::array<engine::Vec2, 2> flights;
};

inline constexpr engine::Vec2 kEyes[2] = {{293, 612}, {474, 612}};

inline const CategoryRow kRows[10] = {
    {},
    // Hair: a hair particle over the head instead of sparkles, both on tap and on choice.
    {"hair_dsk.png", {220, 80}, "makeup_hair_thumb_", "makeup_hair_", false, 0, nullptr, &BRIDGE_HAIR, false,
     0, {}, 0, {}},
    {"eye_desk.png", {500, 70}, "makeup_eye_thumb_", "makeup_eyes_", false, 1, &hatFlagColor, &BRIDGE_EYES, false,
     2, {kEyes[0], kEyes[1]}, 2, {kEyes[0], kEyes[1]}},
    {"eye_shadow.png", {1200, 70}, "makeup_eyeshadow_thumb_", "makeup_eye_shadow_", true, 2, &TiaraFlagColor,
     &BRIDGE_EYESHADOW, true, 2, {kEyes[0], kEyes[1]}, 2, {kEyes[0], kEyes[1]}},
    {"eyelesh_desk.png", {1200, 120}, "makeup_eyelash_thumb_", "makeup_eyelash_", true, 0, nullptr,
     &BRIDGE_EYELASH, false, 2, {kEyes[0], kEyes[1]}, 2, {kEyes[0], kEyes[1]}},
    {"eyebrow_desk.png", {1200, 100}, "makeup_eyebrow_thumb_", "makeup_eyebrow_", true, 0, nullptr,
     &BRIDGE_EYEBROW, false, 2, {{{293, 683}, {474, 683}}}, 2, {{{296, 683}, {473, 683}}}},
    {"makeup_desk.png", {1200, 110}, "makeup_blush_thumb_", "makeup_blush_", true, 3, &DrawmaskGlagColor,
     &BRIDGE_BLUZER, true, 2, {{{294, 508}, {472, 508}}}, 2, {{{294, 508}, {472, 508}}}},
    {"lips_desk.png", {1200, 80}, "makeup_lips_thumb_", "makeup_lips_", true, 4, &bracelateColorFlag,
     &BRIDGE_LIPS, true, 1, {{{383, 450}}}, 1, {{{383, 450}}}},
    {"ering_desk.png", {1200, 110}, "makeup_erring_thumb_", "makeup_erring_", true, 0, nullptr, &BRIDGE_EARINGS,
     true, 2, {{{223, 527}, {539, 527}}}, 2, {{{223, 527}, {539, 527}}}},
    {"necklace_desk.png", {1200, 80}, "makeup_necklace_thumb_", "makeup_necklace_", true, 0, nullptr,
     &BRIDGE_NECKLACE, true, 1, {{{384, 274}}}, 1, {{{384, 275}}}},
};

}  // namespace makeup
