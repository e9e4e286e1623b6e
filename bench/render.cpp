// Frame time of a synthetic scene shaped like the busiest play scene: a
// full-screen background, a full-body sprite, the full-screen reveal canvas,
// 60 mixed sprites of 40 to 300 points (a third of them turned or scaled)
// and 30 particles. The canvas holds a few erased holes, as mid-play, so it
// is blended rather than copied. The same draw list also goes through SDL2's own software
// renderer, and the run ends with both medians and their ratio.
//
// Then the picture write: frames of that scene, and of the same layout in
// flat colours, encoded as the engine writes pictures and at libpng's
// default settings, with the medians and file sizes side by side.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kVisibleWidth = 576, kVisibleHeight = 1024;

struct Item {
    // Index into `BusyScene::images`, and equally into the texture lists, which are built from it
    // in the same order.
    int image;
    Vec2 position;
    float scaleX = 1, scaleY = 1, rotation = 0;
    int opacity = 255;
};

struct Particle {
    Vec2 position;
    // `size` is the drawn width in points, whatever the texture's own size; `rotation` is in
    // degrees.
    float size, rotation;
    Color4F tint;  // premultiplied
    bool additive;
};

// Everything both renderers draw, in draw order, made once from a fixed seed.
struct BusyScene {
    std::vector<Image> images;
    Item background, body;
    std::vector<Item> sprites;
    std::vector<Particle> particles;
    // Index in `images` of the one picture that the particles share; the engine's erasing brush
    // uses it too.
    int dot = 0;
};

// A soft-edged ellipse filling the image, with a colour ramp (premultiplied);
// flat ones are of one colour, as painted art is.
Image ellipse(int w, int h, std::uint32_t seed, bool opaque, bool flat) {
    Image img{w, h, std::vector<std::uint32_t>(std::size_t(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The pixel's centre mapped to -1..1 on both axes: in a 32-wide image x = 0 gives 0.5
            // / 32 * 2 - 1, about -0.97.
            double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
            // Opacity falls from 1 to 0 over the outer twelfth of the radius: at distance 0.95 it
            // is 0.05 * 12 = 0.6, an alpha of about 153.
            double edge = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 12, 0.0, 1.0);
            std::uint32_t a = opaque ? 255 : std::uint32_t(edge * 255);
            // The seed sets the base colour and the ramp is added to it. The mask wraps the sum,
            // so a ramp can jump from bright to dark: seed 1 starts red at 37 and would end at
            // 291, which becomes 35.
            std::uint32_t r = (seed * 37 + (flat ? 0 : std::uint32_t(x * 255 / w))) & 0xff,
                          g = (seed * 91 + (flat ? 0 : std::uint32_t(y * 255 / h))) & 0xff, b = (seed * 53) & 0xff;
            // Packed as alpha, red, green, blue from the top byte down, with each colour scaled by
            // alpha: red 200 at alpha 153 is stored as 120.
            img.pixels[std::size_t(y) * w + x] = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
        }
    return img;
}

// Builds the images and the items that point at them. Each item takes its index right after its
// image is pushed, so the two steps must stay together.
BusyScene makeScene(bool flat) {
    BusyScene s;
    std::mt19937 rng(20240601);
    // All the draws advance the one generator, so adding, removing or moving a call changes every
    // value drawn after it.
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // Screen-sized images are made for the 768-wide design and squeezed to
    // the visible width, as the game does on a 9:16 screen.
    const float ratio = kVisibleWidth / Director::kDesignWidth;
    s.images.push_back(ellipse(768, 1024, 1, true, flat));
    // With a design width of 768 the ratio is 576 / 768 = 0.75, which brings this image to exactly
    // 576 points across.
    s.background = {0, {kVisibleWidth / 2, kVisibleHeight / 2}, ratio, 1};
    s.images.push_back(ellipse(420, 900, 2, false, flat));
    s.body = {1, {kVisibleWidth / 2, 480}, ratio, 1};
    for (int i = 0; i < 60; ++i) {
        s.images.push_back(ellipse(int(uniform(40, 300)), int(uniform(40, 300)), std::uint32_t(i + 3), false, flat));
        Item item{int(s.images.size() - 1), {uniform(0, kVisibleWidth), uniform(0, kVisibleHeight)}};
        // Remainder 0 turns ten of the sixty sprites and remainder 3 scales another ten, so no
        // sprite is both. The opacity test below is independent of these: sprites 0 and 30 are
        // turned and translucent.
        if (i % 6 == 0) item.rotation = uniform(5, 355);
        if (i % 6 == 3) item.scaleX = uniform(0.5f, 1.5f), item.scaleY = uniform(0.5f, 1.5f);
        if (i % 5 == 0) item.opacity = 180;
        s.sprites.push_back(item);
    }
    s.images.push_back(ellipse(32, 32, 7, false, flat));
    s.dot = int(s.images.size() - 1);
    for (int i = 0; i < 30; ++i) {
        // Alpha is drawn first because the colour channels are multiplied by it, which keeps each
        // of them at or below alpha as premultiplied colour requires. The lower bound of 0.3 also
        // lets the SDL path divide by it.
        float a = uniform(0.3f, 1);
        s.particles.push_back({{uniform(100, 476), uniform(200, 800)}, uniform(10, 60), uniform(0, 360),
                               {uniform(0, 1) * a, uniform(0, 1) * a, uniform(0, 1) * a, a}, i % 2 == 0});
    }
    return s;
}

const BusyScene& busyScene(bool flat = false) {
    // Both variants are built on the first call, whichever one is asked for. The benchmarks make
    // that call before their timed loops, and the references stay valid until the program exits.
    static const BusyScene scenes[2] = {makeScene(false), makeScene(true)};
    return scenes[flat];
}

// ---- the engine ----

class Particles : public Node {
public:
    Ref<Texture> texture;
    std::vector<Particle> particles;
    void draw(Renderer& renderer, const Affine& toTarget) override {
        const float w = float(texture->width()), h = float(texture->height());
        for (const Particle& p : particles) {
            // Negated because angles count clockwise while y points up, where a positive
            // mathematical angle turns anticlockwise.
            double rad = -double(p.rotation) * 3.14159265358979 / 180;
            // `k` brings the texture to the wanted width: a 32-wide dot at size 48 is scaled by
            // 1.5.
            float c = float(std::cos(rad)), s = float(std::sin(rad)), k = p.size / w;
            Affine place{c * k, s * k, -s * k, c * k, p.position.x, p.position.y};
            Affine centre{1, 0, 0, 1, -w / 2, -h / 2};
            // The product applies from right to left: the quad is centred on the origin, turned
            // and scaled there, moved to its position, then mapped to the target. Centring first
            // makes the particle spin about its middle.
            renderer.drawQuad(*texture, toTarget * place * centre, {0, 0, w, h}, p.tint,
                              p.additive ? kBlendAdditive : kBlendPremultiplied);
        }
    }
};

Sprite* spriteFor(const Item& item, const std::vector<Ref<Texture>>& textures) {
    Sprite* s = Sprite::createWithTexture(textures[std::size_t(item.image)].get());
    s->setPosition(item.position);
    s->setScale(item.scaleX, item.scaleY);
    s->setRotation(item.rotation);
    s->setOpacity(item.opacity);
    return s;
}

// Runs the scene on the director in a window of w x h; the textures stay
// the caller's.
void stage(const BusyScene& busy, int w, int h, std::vector<Ref<Texture>>& textures) {
    Director& director = Director::instance();
    // With no scene left running, `runWithScene` below enters the new one directly instead of
    // going through a scene change.
    director.reset();
    director.setWindowSize(w, h);
    // Appended in the order of `images`, so `Item::image` is valid for both lists. The caller must
    // pass an empty vector.
    for (const Image& img : busy.images) textures.emplace_back(Texture::createWithPixels(img.width, img.height, img.pixels));
    Scene* scene = Scene::create();
    Sprite* background = spriteFor(busy.background, textures);
    Sprite* body = spriteFor(busy.body, textures);
    scene->addChild(background, 0);
    scene->addChild(body, 1);
    RenderTexture* canvas = RenderTexture::create(int(kVisibleWidth), int(kVisibleHeight));
    canvas->setPosition({kVisibleWidth / 2, kVisibleHeight / 2});
    canvas->clear(0, 0, 0, 1);
    canvas->begin();
    // The canvas gets the same background and body that lie beneath it in the scene, so those two
    // are drawn once per frame below it and then covered by its blend.
    canvas->drawNode(background);
    canvas->drawNode(body);
    canvas->end();
    // Holes from a few brush strokes: mid-play the canvas is not opaque.
    Ref<Sprite> brush(Sprite::createWithTexture(textures[std::size_t(busy.dot)].get()));
    brush->setBlendFunc(kBlendErase);
    brush->setScale(2);
    canvas->begin();
    for (int i = 0; i < 20; ++i) {
        // Twenty stamps from (200, 500) to (352, 557). The brush is 32 * 2 = 64 points wide and
        // moves about 8.5 points a step, so the stamps overlap into one streak.
        brush->setPosition({200 + 8.0f * i, 500 + 3.0f * i});
        canvas->drawNode(brush.get());
    }
    canvas->end();
    scene->addChild(canvas, 3);
    for (const Item& item : busy.sprites) scene->addChild(spriteFor(item, textures), 4);
    auto* particles = createInitialised<Particles>();
    particles->texture = textures[std::size_t(busy.dot)];
    particles->particles = busy.particles;
    scene->addChild(particles, 5);
    director.runWithScene(scene);
    // Drained only after the director holds the scene, which in turn keeps its children; draining
    // earlier could free them.
    ReleasePool::instance().drain();
}

// Times drawing alone: the loop calls the renderer directly and never ticks the director, so no
// actions, scheduler or input are included. `bands` is passed on to the renderer; the main
// function registers 0 as the plain engine row and 1 as the single-thread row.
void benchEngine(benchmark::State& state, int w, int h, int bands) {
    std::vector<Ref<Texture>> textures;
    stage(busyScene(), w, h, textures);
    Director& director = Director::instance();
    Renderer renderer;
    renderer.setBands(bands);
    for (int i = 0; i < 3; ++i) renderer.renderFrame(director);  // caches warm, as in steady play
    for (auto _ : state) {
        renderer.renderFrame(director);
        // Makes the pixels count as used, so the compiler can't drop work whose result nobody
        // reads.
        benchmark::DoNotOptimize(renderer.framebuffer().pixels().data());
    }
    director.reset();
}

// ---- SDL2's software renderer, same list ----

struct SdlCanvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    // Textures belong to their renderer and the renderer draws into the surface, so they are
    // released in that order. The null checks cover a setup that stopped halfway.
    ~SdlCanvas() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // SDL blends straight colour: undo the premultiplication.
    SDL_Texture* upload(const Image& img) {
        std::vector<std::uint32_t> straight(img.pixels.size());
        for (std::size_t i = 0; i < straight.size(); ++i) {
            std::uint32_t p = img.pixels[i], a = p >> 24;
            // Reverses the scaling by alpha: 120 at alpha 153 gives 120 * 255 / 153 = 200. Alpha 0
            // carries no colour and would divide by zero, so it yields 0; the minimum keeps a
            // result within one byte.
            auto un = [a](std::uint32_t c) { return a ? std::min(255u, c * 255 / a) : 0u; };
            straight[i] = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
        }
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        // The last argument is the row length in bytes, four per pixel.
        SDL_UpdateTexture(t, nullptr, straight.data(), img.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
        return t;
    }
};

// Draws one item centred on its position. `scale` is target pixels per point, while the item's own
// scale is per axis.
void copy(SDL_Renderer* r, SDL_Texture* t, Size size, const Item& item, float scale) {
    float w = size.width * std::fabs(item.scaleX) * scale, h = size.height * std::fabs(item.scaleY) * scale;
    // SDL counts y downwards from the top and wants the top left corner, so y is flipped and half
    // the size taken off: the body's y of 480 becomes 544 before scaling. The null centre below
    // makes SDL turn the quad about its middle.
    SDL_FRect dst{item.position.x * scale - w / 2, (kVisibleHeight - item.position.y) * scale - h / 2, w, h};
    SDL_SetTextureAlphaMod(t, Uint8(item.opacity));
    SDL_RenderCopyExF(r, t, nullptr, &dst, item.rotation, nullptr, SDL_FLIP_NONE);
}

void benchSdl(benchmark::State& state, int w, int h) {
    const BusyScene& busy = busyScene();
    // SDL reads this hint when a texture is created, so it has to be set before the first upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SdlCanvas sdl;
    sdl.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl.renderer = sdl.surface ? SDL_CreateSoftwareRenderer(sdl.surface) : nullptr;
    if (!sdl.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::vector<SDL_Texture*> textures;
    for (const Image& img : busy.images) textures.push_back(sdl.upload(img));
    // The reveal canvas: the background and body drawn once into a texture.
    SDL_Texture* canvas = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            int(kVisibleWidth), int(kVisibleHeight));
    // Registered for release with the others but kept out of the local `textures`, whose indices
    // must match `busy.images`.
    sdl.textures.push_back(canvas);
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(sdl.renderer, canvas);
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    auto sizeOf = [&](int image) {
        const Image& img = busy.images[std::size_t(image)];
        return Size(float(img.width), float(img.height));
    };
    // Scale 1, because the canvas has one pixel per point whatever the window size; it is
    // stretched when it is copied to the window.
    copy(sdl.renderer, textures[0], sizeOf(0), busy.background, 1);
    copy(sdl.renderer, textures[1], sizeOf(1), busy.body, 1);
    // Back to the surface itself; otherwise the timed loop would draw into the canvas and copy it
    // onto itself.
    SDL_SetRenderTarget(sdl.renderer, nullptr);
    // Only the position and the default scale, rotation and opacity matter here; image 0 is a
    // filler, since `copy` is handed the texture and size separately.
    const Item canvasItem{0, {kVisibleWidth / 2, kVisibleHeight / 2}};
    // Height alone sets the scale because both benchmarked windows are 9:16: 1920 / 1024 = 1.875,
    // and 576 * 1.875 = 1080.
    const float scale = float(h) / kVisibleHeight;
    const Size dotSize = sizeOf(busy.dot);
    SDL_Texture* dot = textures[std::size_t(busy.dot)];

    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl.renderer);
        copy(sdl.renderer, textures[0], sizeOf(0), busy.background, scale);
        copy(sdl.renderer, textures[1], sizeOf(1), busy.body, scale);
        copy(sdl.renderer, canvas, {kVisibleWidth, kVisibleHeight}, canvasItem, scale);
        for (const Item& item : busy.sprites)
            copy(sdl.renderer, textures[std::size_t(item.image)], sizeOf(item.image), item, scale);
        for (const Particle& p : busy.particles) {
            float a = p.tint.a;
            // The tint is premultiplied but SDL's colour modulation is straight, so alpha is
            // divided out here and applied through the item's opacity below. Red 0.3 at alpha 0.6
            // becomes 0.5, a modulation of 127.
            SDL_SetTextureColorMod(dot, Uint8(p.tint.r / a * 255), Uint8(p.tint.g / a * 255), Uint8(p.tint.b / a * 255));
            // Set again for each particle because the mode and colour stay on the shared texture.
            // The sprites have textures of their own and are not affected.
            SDL_SetTextureBlendMode(dot, p.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            Item quad{busy.dot, p.position, p.size / dotSize.width, p.size / dotSize.height, p.rotation, int(a * 255)};
            copy(sdl.renderer, dot, dotSize, quad, scale);
        }
        // SDL may queue draw calls; flushing makes the drawing itself happen inside the timed
        // iteration.
        SDL_RenderFlush(sdl.renderer);
        benchmark::DoNotOptimize(sdl.surface->pixels);
    }
}

// ---- picture writing ----

Image renderedFrame(int w, int h, bool flat) {
    std::vector<Ref<Texture>> textures;
    stage(busyScene(flat), w, h, textures);
    // Stretched across a window wider than the scene's 9:16 layout.
    Director::instance().runningScene()->setScaleX(Director::instance().visibleSize().width / kVisibleWidth);
    Renderer renderer;
    renderer.renderFrame(Director::instance());
    // The pixels are copied out because the renderer that holds them goes away with this function.
    Image frame{w, h, renderer.framebuffer().pixels()};
    Director::instance().reset();
    return frame;
}

// The engine's picture write: RGB, as the driver's shots and the game's
// pictures are.
std::vector<std::uint8_t> encodeAsEngine(const Image& frame) {
    std::vector<std::uint8_t> out;
    std::string error;
    // A failure is only reported; the benchmark goes on with whatever `out` holds.
    if (!encodePng(frame, false, out, error)) std::fprintf(stderr, "encode failed: %s\n", error.c_str());
    return out;
}

// The same picture at libpng's default settings (compression level 6, the
// row filter chosen per row among all five), in one pass.
std::vector<std::uint8_t> encodeAtDefaults(const Image& frame) {
    std::vector<std::uint8_t> rgb;
    // Three bytes per pixel with no padding between rows, which is what the row stride of 0 in the
    // write call below stands for.
    rgb.reserve(frame.pixels.size() * 3);
    for (std::uint32_t px : frame.pixels)
        rgb.insert(rgb.end(), {std::uint8_t(px >> 16), std::uint8_t(px >> 8), std::uint8_t(px)});
    // libpng's simplified interface needs the structure zeroed and its version set before use.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(frame.width);
    png.height = png_uint_32(frame.height);
    png.format = PNG_FORMAT_RGB;
    // An upper bound for the encoded size, so one buffer and one call are enough. The call
    // replaces `size` with the bytes really written, and the buffer is then cut to that; on
    // failure it becomes empty.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgb.data(), 0, nullptr)) size = 0;
    png_image_free(&png);
    out.resize(size);
    return out;
}

using Encoder = std::vector<std::uint8_t> (*)(const Image&);

void benchPicture(benchmark::State& state, int w, int h, bool flat, Encoder encode) {
    // Rendered once before the loop, so only the encoding is timed and each iteration gets the
    // same input.
    const Image frame = renderedFrame(w, h, flat);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> png = encode(frame);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    // The size from the last iteration, carried as a counter so that the reporter can find it
    // beside the time.
    state.counters["bytes"] = double(bytes);
}

// Keeps the medians to print the comparison once everything ran.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    ComparingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    // Keyed by the name a benchmark was registered under, such as "picture/busy/1080x1920"; the
    // tables in the main function rebuild the same strings to look values up.
    std::map<std::string, double> medianMs, medianBytes;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The time comes in the benchmark's own unit, which is milliseconds because each
                // one is registered that way.
                medianMs[run.run_name.function_name] = run.GetAdjustedRealTime();
                if (auto it = run.counters.find("bytes"); it != run.counters.end())
                    medianBytes[run.run_name.function_name] = it->second;
            }
        // The base class still prints the usual console rows.
        ConsoleReporter::ReportRuns(runs);
    }
};

struct WindowSize {
    // Part of the benchmark names and so of the lookup keys, as well as the label in the tables.
    const char* name;
    int width, height;
};
const WindowSize kSizes[] = {{"576x1024", 576, 1024}, {"1080x1920", 1080, 1920}};
// The second size is wider than 9:16, so it exercises the stretch in `renderedFrame`.
const WindowSize kPictureSizes[] = {{"1080x1920", 1080, 1920}, {"768x1024", 768, 1024}};
const char* const kPictureArt[] = {"busy", "flat"};

}  // namespace

// Registers the benchmarks, runs them through the reporter that collects medians, then prints two
// comparison tables. The names built while registering and while printing must stay the same, or
// the tables lose their values.
int main(int argc, char** argv) {
    for (const WindowSize& window : kSizes) {
        // Copied into locals because the lambdas below capture by value and run long after this
        // loop has ended.
        const int w = window.width, h = window.height;
        const std::string size = window.name;
        for (auto* b :
             {benchmark::RegisterBenchmark(("engine/" + size).c_str(),
                                           [=](benchmark::State& s) { benchEngine(s, w, h, 0); }),
              benchmark::RegisterBenchmark(("engine_one_thread/" + size).c_str(),
                                           [=](benchmark::State& s) { benchEngine(s, w, h, 1); }),
              benchmark::RegisterBenchmark(("sdl_software/" + size).c_str(),
                                           [=](benchmark::State& s) { benchSdl(s, w, h); })})
            b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    }
    for (const WindowSize& window : kPictureSizes)
        for (const char* art : kPictureArt) {
            const int w = window.width, h = window.height;
            const bool flat = std::string(art) == "flat";
            const std::string name = std::string(art) + "/" + window.name;
            // Fixes the window size and art for this round and leaves the encoder open, so both
            // encoders are measured on identical frames.
            auto with = [=](Encoder encode) {
                return [=](benchmark::State& s) { benchPicture(s, w, h, flat, encode); };
            };
            for (auto* b : {benchmark::RegisterBenchmark(("picture/" + name).c_str(), with(encodeAsEngine)),
                            benchmark::RegisterBenchmark(("picture_defaults/" + name).c_str(), with(encodeAtDefaults))})
                b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nmedian frame time (ms)    engine   one thread   SDL2 software   SDL2 / engine\n");
    for (const WindowSize& window : kSizes) {
        const char* size = window.name;
        auto get = [&](const std::string& name) {
            // A benchmark that didn't run, for instance because a command line filter left it out,
            // has no entry; its NAN also carries into the ratio, and the table still prints.
            auto it = reporter.medianMs.find(name + "/" + size);
            return it == reporter.medianMs.end() ? NAN : it->second;
        };
        double engine = get("engine"), one = get("engine_one_thread"), sdl = get("sdl_software");
        // A last column above 1 means the engine is the faster one: 12 ms against 4 ms prints 3.0.
        std::printf("%-24s %8.2f %12.2f %15.2f %15.1f\n", size, engine, one, sdl, sdl / engine);
    }

    std::printf("\npicture write          median ms: engine  defaults  speed-up"
                "   file KiB: engine  defaults  size ratio\n");
    for (const WindowSize& window : kPictureSizes)
        for (const char* art : kPictureArt) {
            const std::string name = std::string(art) + "/" + window.name;
            auto get = [&](const std::map<std::string, double>& from, const std::string& which) {
                auto it = from.find(which + "/" + name);
                return it == from.end() ? NAN : it->second;
            };
            double ms = get(reporter.medianMs, "picture"), base = get(reporter.medianMs, "picture_defaults");
            // Bytes to KiB.
            double kib = get(reporter.medianBytes, "picture") / 1024,
                   baseKib = get(reporter.medianBytes, "picture_defaults") / 1024;
            // The speed-up divides the default time by the engine's, so higher is better, while
            // the size ratio divides the engine's size by the default, so below 1 means smaller
            // files.
            std::printf("%-22s %18.2f %9.2f %9.1f %18.1f %9.1f %11.2f\n", name.c_str(), ms, base, base / ms, kib,
                        baseKib, kib / baseKib);
        }
    return 0;
}
