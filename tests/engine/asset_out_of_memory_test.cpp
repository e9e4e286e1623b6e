// Memory running short while an asset loads: every large allocation of this
// test executable can be made to fail, and each loader must answer with its
// stand-in (a placeholder image, an empty particle system) and one log line,
// never let std::bad_alloc escape.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "support/TestSupport.h"

namespace {
std::size_t g_failFrom = SIZE_MAX;
}  // namespace

// The replacements pair malloc with free themselves; GCC cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (size >= g_failFrom) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return size >= g_failFrom ? nullptr : std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace engine;

namespace {

// Allocations from this size up fail while it lives.
struct ShortOfMemory {
    explicit ShortOfMemory(std::size_t from) { g_failFrom = from; }
    ~ShortOfMemory() { g_failFrom = SIZE_MAX; }
};

class OutOfMemoryTest : public testing_support::EngineTest {};

TEST_F(OutOfMemoryTest, LoadersGiveTheirStandInAndOneLogLine) {
    testing_support::writeOpaquePng(FileUtils::join(tempDir(), "wide.png"), 1024, 512);  // 2 MiB of pixels
    // A well-formed emitter file padded with a long comment.
    writeFile("padded.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist><!--" +
                                  std::string(3 << 20, ' ') + "-->");
    const struct {
        const char* name;
        std::function<bool()> loadGivesStandIn;
        const char* logged;
    } cases[] = {
        {"image", [] { return TextureCache::instance().get("wide.png")->isPlaceholder(); },
         "placeholder: wide.png (out of memory)"},
        {"particles",
         [] {
             Ref<ParticleSystem> system(ParticleSystem::create("padded.plist"));
             return system && system->texture() == nullptr;
         },
         "particles: padded.plist unusable, left empty: out of memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        bool standIn = false;
        {
            ShortOfMemory shortOfMemory(1 << 20);
            EXPECT_NO_THROW(standIn = c.loadGivesStandIn());
        }
        EXPECT_TRUE(standIn);
        EXPECT_EQ(log.count(c.logged), 1) << testing::PrintToString(log.lines());
        EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
    }
    // With memory back, the image loads.
    TextureCache::instance().removeAll();
    EXPECT_FALSE(TextureCache::instance().get("wide.png")->isPlaceholder());
}

}  // namespace
