#pragma once
// The dress-up scene's eight categories, one row each, by category number
// (7 is not used): the button and where it stands on its page, the
// thumbnails and the item images, when a pick shows the item layer, the
// slider target with its stored hue, and the pick's sparkles.
#include <array>

#include "engine/base/Geometry.h"
#include "shell/GameState.h"

namespace dressup {

enum Category { kHairstyles = 1, kDress = 2, kNecklace = 3, kEarrings = 4, kFlowers = 5, kHairband = 6, kShoes = 8,
                kBottom = 9 };
// The order in which thumbnails are built and buttons and thumbnails are
// hit-tested.
inline constexpr std::array<int, 8> kOrder{kHairstyles, kDress, kNecklace, kEarrings, kFlowers, kHairband, kShoes,
                                           kBottom};
// The buttons as the two CategoryPages list them, top to bottom.
inline constexpr std::array<int, 8> kColumn{kHairstyles, kDress, kNecklace, kEarrings, kHairband, kBottom, kFlowers,
                                            kShoes};

enum class Reveal {
    Always,      // the layer is shown from the build on
    BeforeSwap,  // a pick shows the layer, then gives it the item
    AfterSwap,   // a pick gives the layer the item, then shows it
};

struct Feedback {
    const char* sound;
    const char* particles;
    int count;  // systems, at the first `count` spots
    std::array<engine::Vec2, 2> spots;
};

struct CategoryRow {
    const char* button;
    int page;     // CategoryPage 1 or 2
    float slotY;  // at x 65 on its page
    const char* thumbs;  // thumbnail i is thumbs + i + ".png"
    const char* items;   // item i on the layer is items + i + ".png"
    Reveal reveal;
    int hueTarget;  // 1..4, 0 when never tinted
    float* stored;  // the stored hue of the tinted layer
    Feedback feedback;
};

inline const std::array<CategoryRow, 10> kRows = [] {
    std::array<CategoryRow, 10> r{};
    r[kHairstyles] = {"dressup_hairstyles_btn.png", 1, 750, "makeup_hair_thumb_", "dressup_hair_", Reveal::Always, 1,
                      &HairFlagcolor, {"Hair_Sound.mp3", "Hair_partical.plist", 1, {{{370, 940}}}}};
    r[kDress] = {"dressup_dress_btn.png", 1, 600, "dressup_dress_thumb_", "dressup_dress_", Reveal::Always, 2,
                 &DressFlagcolor, {"Dress_Sound.mp3", "dress_change_part.plist", 1, {{{355, 341}}}}};
    r[kNecklace] = {"dressup_necklace_btn.png", 1, 450, "makeup_necklace_thumb_", "dressup_necklace_",
                    Reveal::BeforeSwap, 0, nullptr,
                    {"Necklace_Sound.mp3", "star_blue.plist", 1, {{{367.526642f, 737.629395f}}}}};
    r[kEarrings] = {"dressup_earrings_btn.png", 1, 300, "makeup_erring_thumb_", "dressup_erring_",
                    Reveal::BeforeSwap, 0, nullptr,
                    {"Earring_Sound.mp3", "star_earring.plist", 2,
                     {{{312.117676f, 815.002319f}, {419.441345f, 815.002319f}}}}};
    r[kHairband] = {"dressup_hairband_btn.png", 2, 750, "dressup_cap_thumb_", "dressup_cap_", Reveal::AfterSwap, 0,
                    nullptr, {"Flower_Sound.mp3", "Clean_Stars_1.plist", 1, {{{374, 847}}}}};
    r[kBottom] = {"dressup_bottom_btn.png", 2, 600, "dressup_bottom_thumb_", "dressup_bottom_", Reveal::AfterSwap, 0,
                  nullptr, {"Flower_Sound.mp3", "Clean_Stars_1.plist", 1, {{{233.746399f, 695.199158f}}}}};
    r[kFlowers] = {"dressup_flowers_btn.png", 2, 450, "dressup_bag_thumb_", "dressup_bag_", Reveal::AfterSwap, 3,
                   &nathdiColorFlag, {"Velly_Sound.mp3", "Hair_Plist.plist", 1, {{{384, 512}}}}};
    r[kShoes] = {"dressup_shoes_btn.png", 2, 300, "dressup_shoes_thumb_", "dressup_shoes_", Reveal::AfterSwap, 4,
                 &ShoeFlagColor, {"Shoes_Sound.mp3", "Clean_Stars_1.plist", 1, {{{405, 81}}}}};
    return r;
}();

// The item layers in build order: the category whose picks they show, their
// image at build (before the make-up's earrings and necklace replace it),
// z, place, whether they are hue sprites and whether they show at build.
struct ItemLayer {
    int category;
    const char* built;
    int z;
    engine::Vec2 at;
    bool hue;
    bool shown;
};

inline constexpr engine::Vec2 kBody{434, 512};
inline constexpr engine::Vec2 kNeck{369, 754};

inline constexpr std::array<ItemLayer, 8> kItemLayers{{
    {kShoes, "dressup_shoes_1.png", 4, kBody, true, false},
    {kBottom, "dressup_bottom_1.png", 3, kBody, true, false},
    {kDress, "dressup_dress_1.png", 4, kBody, true, true},
    {kNecklace, "dressup_necklace_1.png", 4, kNeck, false, false},
    {kFlowers, "dressup_bag_1.png", 4, kBody, true, false},
    {kHairstyles, "dressup_hair_1.png", 4, kBody, true, true},
    {kEarrings, "dressup_erring_1.png", 6, kNeck, false, false},
    {kHairband, "dressup_cap_1.png", 7, kBody, true, false},
}};

}  // namespace dressup
