#include "engine/scene/SceneFit.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

namespace engine {

SceneFit SceneFit::of(int builtW, int builtH, int windowW, int windowH) {
    builtW = std::max(1, builtW), builtH = std::max(1, builtH);
    windowW = std::max(1, windowW), windowH = std::max(1, windowH);
    SceneFit fit;
    // Compared in whole numbers, so an unchanged shape always takes the
    // height fit and maps exactly as the window it was built for.
    const bool windowWider = (long long)windowW * builtH >= (long long)builtW * windowH;
    double width = windowW, height = windowH;
    if (windowWider) {
        fit.scale = windowH / double(Director::kDesignHeight);
        width = double(windowH) * builtW / builtH;
    } else {
        height = double(windowW) * builtH / builtW;
        fit.scale = height / Director::kDesignHeight;
    }
    // Whole-pixel bars keep the scene's pixels on the same grid as unbarred.
    fit.left = std::floor((windowW - width) / 2);
    fit.top = std::floor((windowH - height) / 2);
    fit.x0 = int(fit.left);
    fit.y0 = int(fit.top);
    fit.x1 = std::min(windowW, int(std::lround(fit.left + width)));
    fit.y1 = std::min(windowH, int(std::lround(fit.top + height)));
    return fit;
}

Affine SceneFit::sceneToWindow() const {
    auto s = float(scale);
    return {s, 0, 0, -s, float(left), float(top + Director::kDesignHeight * scale)};
}

Vec2 SceneFit::windowToScene(double x, double y) const {
    return {float((x - left) / scale), float((top - y) / scale + Director::kDesignHeight)};
}

}  // namespace engine
