#pragma once
// Where a scene lands in the window. A scene keeps the shape it was built
// for: when the window's shape changes under it, it is scaled to fit the
// window, centred, and the rest of the window stays black. A scene in the
// window it was built for fills it exactly: the design height fits the
// window's height.
#include "engine/base/Geometry.h"

namespace engine {

struct SceneFit {
    // Window pixels per design unit.
    double scale = 1;
    // The window pixel (y down) where the scene's top-left corner lands.
    double left = 0, top = 0;
    // The scene's rectangle in whole window pixels; nothing of the scene is
    // drawn outside it.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // A scene built for a window of builtW x builtH pixels, shown in one of
    // windowW x windowH pixels.
    static SceneFit of(int builtW, int builtH, int windowW, int windowH);
    // Design points (y up) to window pixels (y down).
    Affine sceneToWindow() const;
    // A window pixel to the design point drawn there.
    Vec2 windowToScene(double x, double y) const;
};

}  // namespace engine
