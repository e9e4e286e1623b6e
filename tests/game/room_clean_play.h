#pragma once
// The room-clean level (level 1) played as headless-script lines, from the
// room just opened to its next button: every dust dragged to the bin, then
// the window, the stains, the webs and the floor rubbed clean.
#include <cstdio>
#include <sstream>
#include <string>

namespace room_test {

// In the default 576x1024 window a design unit across is 0.75 points, and
// every missing image is a 128 x 128 placeholder (96 x 128 on screen).
constexpr float kSx = 0.75f;

inline std::string point(float designX, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", designX * kSx, y);
    return text;
}

// Rubs with the desk tool at `desk` held at the finger point `at`.
inline void rub(std::ostringstream& s, const std::string& desk, float x, float y, int moves) {
    s << "down " << desk << "\n";
    for (int i = 0; i < moves; ++i) s << "move " << x + float(i % 2) << " " << y << "\n";
    s << "up " << x << " " << y << "\n";
}

inline std::string roomCleanPlay() {
    std::ostringstream s;
    const float dust[8][2] = {{}, {377, 466}, {718, 242}, {482, 347}, {236, 240},
                              {560, 247}, {230, 502}, {313, 313}};
    for (int k = 1; k <= 7; ++k)
        s << "down " << point(dust[k][0], dust[k][1]) << "\nmove " << point(82, 172) << "\nwait 1\nup "
          << point(82, 172) << "\n";
    // The held tools hang left of and above the finger (anchor (1, 0)).
    rub(s, point(267, 61), 190, 800, 255);  // window
    const float stains[4][2] = {{}, {297, 606}, {127, 640}, {653, 776}};
    for (int k = 1; k <= 3; ++k) rub(s, point(377, 60), stains[k][0] * kSx + 48, stains[k][1] - 64, 255);
    const float webs[3][2] = {{}, {482, 563}, {129, 490}};
    for (int k = 1; k <= 2; ++k) rub(s, point(503, 63), webs[k][0] * kSx + 48, webs[k][1] - 64, 255);
    // The floor tool's probe sits at the finger + (-40, -200).
    const float floor[5][2] = {{}, {601, 290}, {369, 293}, {252, 249}, {459, 205}};
    for (int j = 1; j <= 4; ++j) rub(s, point(614, 59), (floor[j][0] + 40) * kSx, floor[j][1] + 200, 255);
    s << "wait 2.5\n"
      << "tap " << point(700, 800) << "\n"  // the next button
      << "wait 1\n";
    return s.str();
}

}  // namespace room_test
