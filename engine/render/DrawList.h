#pragma once
// Compositing work recorded while the scene is visited and carried out in
// one go. Everything a command needs is prepared when it is recorded, so
// execution only reads textures and writes target pixels: the target can be
// split into horizontal bands drawn on several threads.
#include <pixman.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/Texture.h"

namespace engine {

class ScaledCopy;

// Target pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    PixelBox intersect(const PixelBox& o) const;
    bool operator==(const PixelBox&) const = default;
};

struct DrawCommand {
    enum class Mask { None, Alpha, PerChannel };
    pixman_op_t op = PIXMAN_OP_OVER;
    // Null, and no copy below: fill the box with `color`.
    Ref<Texture> source;
    // The texels drawn, as a sub-image of the source.
    PixelBox view;
    // Transformed: each target pixel samples the view (bilinear) through
    // toView. Otherwise view texel (0, 0) lands on target pixel offset.
    bool transformed = false;
    pixman_transform_t toView{};
    pixman_repeat_t repeat = PIXMAN_REPEAT_NONE;
    int offsetX = 0, offsetY = 0;
    // Alpha scales the whole source by color.alpha; PerChannel scales each
    // channel by its own component of the (premultiplied) color.
    Mask mask = Mask::None;
    pixman_color_t color{};
    PixelBox box;
    // Instead of a source: a scaled copy of `copyOf`, made and filled on the
    // workers before the first band draws from it.
    std::shared_ptr<const ScaledCopy> copy;
    Ref<Texture> copyOf;
    // The texture whose pixels the command reads, if any.
    const Texture* read() const { return source ? source.get() : copyOf.get(); }
    // Writes every pixel of its box without reading what was there: a fill
    // or a plain blit replacing the destination, with no mask.
    bool replacesBox() const;
};

// Commands run in order; within each band, a command whose part lies
// wholly inside the part of a later one that replaces its box is skipped:
// whatever it drew would be overwritten, so no pixel changes.
class DrawList {
public:
    DrawList() = default;
    // Moved whole, to be run later (the count of skipped parts goes along).
    DrawList(DrawList&& other) noexcept;
    DrawList& operator=(DrawList&& other) noexcept;
    void add(DrawCommand command) { commands_.push_back(std::move(command)); }
    // Work run before any command, spread over the workers (filling the
    // sprite copies the commands draw from).
    void prepare(std::function<void()> job) { preparations_.push_back(std::move(job)); }
    // Copies dropped from their cache while recording: freed on the workers
    // during execute(), off the frame's thread.
    std::vector<std::shared_ptr<const ScaledCopy>>& retired() { return retired_; }
    void clear() {
        commands_.clear();
        preparations_.clear();
        retired_.clear();
    }
    bool empty() const { return commands_.empty(); }
    // Off runs every command, hidden or not (to compare both ways).
    void setSkipHidden(bool skip) { skipHidden_ = skip; }
    // Runs every command on the target, the rows split into `bands` parts.
    // The sources must be settled (main thread).
    void execute(Texture& target, int bands);
    // Band parts of commands the last execute() skipped as hidden.
    std::size_t skipped() const { return skipped_; }
    // Waits for every source's pixels.
    void settleSources() const;
    // Whether every source is a file texture, and whether one still decodes.
    bool readsOnlyFiles() const;
    std::vector<const Texture*> sources() const;
    bool waitsForDecoding() const;

private:
    void executeBand(Texture& target, int y0, int y1) const;
    std::vector<int> bandEdges(int h, int bands) const;
    std::vector<bool> hiddenIn(const PixelBox& band) const;
    std::vector<DrawCommand> commands_;
    std::vector<std::function<void()>> preparations_;
    std::vector<std::shared_ptr<const ScaledCopy>> retired_;
    bool skipHidden_ = true;
    mutable std::atomic<std::size_t> skipped_{0};
};

// A pixman view of texture pixels (read or written in place); unref it.
pixman_image_t* pixmanView(const Texture& texture, const PixelBox& box);
// The view sampled bilinearly through toView, a map from destination pixels
// to view texels; unref it.
pixman_image_t* pixmanSampler(const Texture& texture, const PixelBox& view, const pixman_transform_t& toView,
                              pixman_repeat_t repeat);

}  // namespace engine
