// Wall-clock frames of the real scenes: the home screen, the level map and
// every level (each then restarted), opened one after another on the
// director with a renderer attached, from an asset folder.
//
//     bench_scenes ASSET_DIR [--window WxH] [--one-thread]
//
// Per opening: the request frame (the scene is built and the fade's first
// frame drawn), the slowest frame of the whole fade (its frames paced at
// 60 Hz as on a display), the median idle frame
// once it settled, the median busiest frame (a desk tool held and rubbed
// over the character, its particles live) and the floor frame measured
// beside them: a full-screen copy plus two full-screen blends with pixman,
// banded on the engine's own workers. Every opening starts with an empty
// texture cache, so its images are read cold as at a real scene change.
// With --one-thread the frames and the floor frame are drawn in one band on
// the calling thread, as on a phone with a single core to spare.
#include <pixman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/LevelScenes.h"
#include "shell/Level_Screen.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = Director::kFrameInterval;
constexpr int kRepeats = 40;
// Virtual time after a fade before idle frames are timed: slides, hint
// hands and the desk settle first.
constexpr int kSettleFrames = 150;
// A held tool rubbed for a second before its frames are timed, so its
// particles are live.
constexpr int kRubWarmFrames = 60;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// ---- the floor frame ----

// A frame nothing can be cheaper than: the window's pixels copied once and
// blended twice, in the bands the renderer would use.
class FloorFrame {
public:
    FloorFrame(int w, int h, bool oneThread)
        : w_(w), h_(h), oneThread_(oneThread), src_(std::size_t(w) * h), dst_(std::size_t(w) * h) {
        for (std::size_t i = 0; i < src_.size(); ++i) {
            std::uint32_t a = 0x80 + std::uint32_t(i % 0x7f);
            src_[i] = (a << 24) | ((a / 2) << 16) | ((a / 3) << 8) | (a / 4);
        }
        srcImage_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, src_.data(), w * 4);
        dstImage_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, dst_.data(), w * 4);
    }
    ~FloorFrame() {
        pixman_image_unref(srcImage_);
        pixman_image_unref(dstImage_);
    }
    FloorFrame(const FloorFrame&) = delete;
    FloorFrame& operator=(const FloorFrame&) = delete;

    double time() {
        BandWorkers& workers = BandWorkers::shared();
        const int bands = oneThread_ ? 1 : std::max(1, workers.threads() * 2);
        const int rows = (h_ + bands - 1) / bands;
        Clock::time_point start = Clock::now();
        workers.run(bands, [&](int k) {
            const int y0 = k * rows, y1 = std::min(h_, y0 + rows);
            if (y0 >= y1) return;
            pixman_image_composite32(PIXMAN_OP_SRC, srcImage_, nullptr, dstImage_, 0, y0, 0, 0, 0, y0, w_, y1 - y0);
            for (int i = 0; i < 2; ++i)
                pixman_image_composite32(PIXMAN_OP_OVER, srcImage_, nullptr, dstImage_, 0, y0, 0, 0, 0, y0, w_,
                                         y1 - y0);
        });
        return msSince(start);
    }
    double medianTime() {
        std::vector<double> t;
        for (int i = 0; i < kRepeats; ++i) t.push_back(time());
        return median(t);
    }

private:
    int w_, h_;
    bool oneThread_;
    std::vector<std::uint32_t> src_, dst_;
    pixman_image_t* srcImage_ = nullptr;
    pixman_image_t* dstImage_ = nullptr;
};

// ---- driving the scenes ----

// Where the busiest frame's finger goes: down on a desk tool (found by its
// image, or at a design point where the level starts with no tool to pick)
// and round and round over the character.
struct Rub {
    const char* tool;  // null: `desk` is the finger's first point
    Vec2 desk;         // design units (768 across)
    Vec2 over;         // design units
};

struct Opening {
    std::string name;
    std::function<Scene*()> make;
    float fade;
    std::optional<Rub> rub;  // none: idle and busiest are not timed
};

struct Row {
    std::string name;
    double request = NAN, slowest = NAN, idle = NAN, busiest = NAN, floor = NAN;
};

Sprite* findSprite(Node* root, const std::string& image) {
    if (auto* s = dynamic_cast<Sprite*>(root); s && s->isVisible() && s->getFileName() == image) return s;
    for (Node* c : root->getChildren())
        if (Sprite* found = findSprite(c, image)) return found;
    return nullptr;
}

class SceneBench {
public:
    SceneBench(int w, int h, bool oneThread) : floor_(w, h, oneThread) {
        Director& director = Director::instance();
        director.reset();
        director.setWindowSize(w, h);
        if (oneThread) renderer_.setBands(1);
        director.setRenderer(&renderer_);
        director.runWithScene(Scene::create());
        director.tick(kFrame);
    }
    ~SceneBench() {
        Director::instance().setRenderer(nullptr);
        Director::instance().reset();
    }
    SceneBench(const SceneBench&) = delete;
    SceneBench& operator=(const SceneBench&) = delete;

    Row open(const Opening& opening) {
        Director& director = Director::instance();
        Row row{opening.name};
        TextureCache::instance().removeAll();
        Clock::time_point start = Clock::now();
        director.replaceScene(opening.make(), opening.fade);
        director.tick(kFrame);
        row.request = row.slowest = msSince(start);
        // The fade's frames come at the display's pace, as in the game: its
        // first half is time the images have to decode in.
        for (int frame = 1; director.inTransition(); ++frame) {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(frame * double(kFrame))));
            row.slowest = std::max(row.slowest, timedTick());
        }
        if (opening.rub) {
            for (int i = 0; i < kSettleFrames; ++i) director.tick(kFrame);
            std::vector<double> idle;
            for (int i = 0; i < kRepeats; ++i) idle.push_back(timedTick());
            row.idle = median(idle);
            row.busiest = rub(*opening.rub);
        }
        row.floor = floor_.medianTime();
        return row;
    }

private:
    double timedTick() {
        Clock::time_point start = Clock::now();
        Director::instance().tick(kFrame);
        return msSince(start);
    }

    double rub(const Rub& rub) {
        Director& director = Director::instance();
        const float sx = director.visibleSize().width / Director::kDesignWidth;
        Vec2 from{rub.desk.x * sx, rub.desk.y};
        if (rub.tool)
            if (Sprite* tool = findSprite(director.runningScene(), rub.tool)) {
                Rect box = tool->getWorldBoundingBox();
                from = {std::clamp(box.midX(), 1.0f, director.visibleSize().width - 1),
                        std::clamp(box.midY(), 1.0f, Director::kDesignHeight - 1)};
            }
        const Vec2 over{rub.over.x * sx, rub.over.y};
        director.queueTouch(EventDispatcher::Phase::Began, 0, from);
        director.tick(kFrame);
        std::vector<double> busy;
        for (int i = 0; i < kRubWarmFrames + kRepeats; ++i) {
            const double a = i * 0.35;
            director.queueTouch(EventDispatcher::Phase::Moved, 0,
                                {over.x + float(60 * std::cos(a)), over.y + float(40 * std::sin(a))});
            if (i < kRubWarmFrames)
                director.tick(kFrame);
            else
                busy.push_back(timedTick());
        }
        director.queueTouch(EventDispatcher::Phase::Ended, 0, over);
        director.tick(kFrame);
        return median(busy);
    }

    Renderer renderer_;
    FloorFrame floor_;
};

// A desk tool of each level with particles where it has one (or where a
// tool would be) and a spot on the character to rub.
const Rub kLevelRubs[10] = {
    {nullptr, {267, 61}, {195, 800}},                // room: the window cloth
    {"FS_Tool_Desk_2.png", {290, 120}, {384, 700}},  // foot spa: shower
    {"LS_Tool_desk_2.png", {384, 80}, {384, 450}},   // leg spa: shower
    {"HS_Tool_Desk_2.png", {384, 80}, {382, 667}},   // hand wash: shower
    {"AS_Tool_desk_2.png", {384, 80}, {384, 600}},   // arm spa: shower
    {"BS_Tool_desk_2.png", {384, 80}, {384, 600}},   // back spa: shower
    {"HS_Tool_1.png", {250, 30}, {384, 750}},        // hair spa: shampoo
    {"Tool_desk_2.png", {384, 80}, {384, 620}},      // face spa: shower
    {nullptr, {200, 75}, {384, 650}},                // make-up: a desk item
    {nullptr, {60, 500}, {384, 600}},                // dress-up: a choice dragged over her
};

std::vector<Opening> openings() {
    std::vector<Opening> list;
    list.push_back({"home", &HelloWorld::createScene, 0.5f, Rub{nullptr, {384, 300}, {384, 500}}});
    list.push_back({"map", &Level_Screen::createScene, 0.5f, Rub{nullptr, {384, 500}, {384, 500}}});
    for (int n = 1; n <= 10; ++n) {
        LevelSceneFactory factory = levelSceneFactory(n);
        if (!factory) continue;
        char name[32];
        std::snprintf(name, sizeof name, "level %d", n);
        list.push_back({name, factory, 1.0f, kLevelRubs[n - 1]});
        std::snprintf(name, sizeof name, "level %d restart", n);
        list.push_back({name, factory, 0.5f, std::nullopt});
    }
    return list;
}

void printTable(const std::vector<Row>& rows, int w, int h, bool oneThread) {
    std::printf("\nscene frames at %dx%d%s (ms; x = times the floor frame of the same run)\n", w, h,
                oneThread ? " on one thread" : "");
    std::printf("%-18s %9s %9s %9s %9s %8s %9s %9s %9s %9s\n", "opening", "request", "slowest", "idle", "busiest",
                "floor", "request x", "slowest x", "idle x", "busiest x");
    auto ms = [](double v) {
        static char text[4][16];
        static int next = 0;
        char* t = text[next++ % 4];
        if (std::isnan(v))
            std::snprintf(t, 16, "-");
        else
            std::snprintf(t, 16, "%.2f", v);
        return t;
    };
    for (const Row& r : rows) {
        std::printf("%-18s %9s %9s %9s %9s %8.2f", r.name.c_str(), ms(r.request), ms(r.slowest), ms(r.idle),
                    ms(r.busiest), r.floor);
        std::printf(" %9s %9s %9s %9s\n", ms(r.request / r.floor), ms(r.slowest / r.floor), ms(r.idle / r.floor),
                    ms(r.busiest / r.floor));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MiB\n", double(usage.ru_maxrss) / 1024);
}

int usage() {
    std::fprintf(stderr, "usage: bench_scenes ASSET_DIR [--window WxH] [--one-thread]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string assets = argv[1];
    int w = 1080, h = 1920;
    bool oneThread = false;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--one-thread") {
            oneThread = true;
            continue;
        }
        if (std::string(argv[i]) == "--window" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 &&
            w > 0 && h > 0) {
            ++i;
            continue;
        }
        return usage();
    }
    if (!std::filesystem::is_directory(assets)) {
        std::fprintf(stderr, "bench_scenes: no asset folder at %s\n", assets.c_str());
        return 2;
    }
    // Saved progress goes to a folder of its own, gone at the end.
    char folder[40];
    std::snprintf(folder, sizeof folder, "bench-scenes-%d", int(::getpid()));
    const std::filesystem::path data = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(data);
    setLogEcho(false);
    FileUtils::instance().setAssetDirectory(assets);
    FileUtils::instance().setWritableDirectory(data.string());
    KeyValueStore::instance().open((data / "store.sqlite3").string());
    Audio::install(std::make_unique<RecordingAudio>());
    Random::seed(1);
    resetGameState();

    std::vector<Row> rows;
    {
        SceneBench bench(w, h, oneThread);
        for (const Opening& opening : openings()) {
            rows.push_back(bench.open(opening));
            std::fprintf(stderr, "%s done\n", opening.name.c_str());
        }
    }
    KeyValueStore::instance().close();
    Audio::install(nullptr);
    std::filesystem::remove_all(data);
    printTable(rows, w, h, oneThread);
    return 0;
}
