// The host stand-in answers exactly the host's methods and skips the rest
// without a trace; the random generator repeats per seed and draws full
// 32-bit values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/base/HostBridge.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// The argument is optional so that a call without one stays distinct from a call passing false.
struct HostCase {
    const char* method;
    const char* signature;
    std::optional<bool> argument;
    const char* trace;  // null: the host lacks it and the call is skipped
};

class HostBridgeTest : public testing_support::EngineTest {
protected:
    // The bridge is one shared instance whose call list outlives a test, so it is emptied before
    // each one.
    void SetUp() override {
        EngineTest::SetUp();
        HostBridge::instance().clearCalls();
    }
};

class HostCallTest : public HostBridgeTest, public testing::WithParamInterface<HostCase> {
protected:
    // Picks the overload by whether an argument is present; passing false for a missing one would
    // be a different call.
    void call(const HostCase& c) {
        if (c.argument)
            HostBridge::instance().callStatic(c.method, c.signature, *c.argument);
        else
            HostBridge::instance().callStatic(c.method, c.signature);
    }
};

TEST_P(HostCallTest, KnownCallsAreRecordedAndTracedOthersSkipped) {
    const HostCase& c = GetParam();
    TraceCapture traces;
    LogCapture logs;
    call(c);
    // Expected for skipped calls as well, which is why it is checked before the two outcomes part.
    EXPECT_TRUE(logs.contains(std::string("host call ") + c.method));
    const auto& calls = HostBridge::instance().calls();
    if (!c.trace) {
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(traces.lines().empty());
        // Must leave here: there is no call to index, and building a string from the null trace
        // below would be undefined.
        return;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(calls[0].signature, c.signature);
    // Compares the optionals whole, so a recorded false does not match a missing argument.
    EXPECT_EQ(calls[0].argument, c.argument);
    EXPECT_EQ(traces.lines(), std::vector<std::string>{c.trace});
}

INSTANTIATE_TEST_SUITE_P(
    Calls, HostCallTest,
    testing::Values(HostCase{"showInterstitial", "()V", std::nullopt, "host showInterstitial ()V"},
                    HostCase{"OpenMoreGame", "()V", std::nullopt, "host OpenMoreGame ()V"},
                    HostCase{"openRateGame", "()V", std::nullopt, "host openRateGame ()V"},
                    HostCase{"BackButtonClicked", "()V", std::nullopt, "host BackButtonClicked ()V"},
                    HostCase{"showChartboostInterstitial", "()V", std::nullopt, "host showChartboostInterstitial ()V"},
                    HostCase{"SaveImageAndroidJNI", "(Z)V", true, "host SaveImageAndroidJNI (Z)V true"},
                    HostCase{"shareGame", "(Z)V", false, "host shareGame (Z)V false"},
                    // Unknown name, wrong case, wrong or empty signature, and
                    // an argument that does not fit the signature.
                    HostCase{"showRewardedVideo", "()V", std::nullopt, nullptr},
                    HostCase{"ShowInterstitial", "()V", std::nullopt, nullptr},
                    HostCase{"shareGame", "()V", std::nullopt, nullptr},
                    HostCase{"showInterstitial", "", std::nullopt, nullptr},
                    HostCase{"showInterstitial", "(Z)V", true, nullptr},
                    HostCase{"shareGame", "(Z)V", std::nullopt, nullptr},
                    HostCase{"shareGame", "()V", true, nullptr}));

// The unknown call in the middle takes no place in the list, so shareGame comes second and not
// third.
TEST_F(HostBridgeTest, CallsAccumulateInOrderUntilCleared) {
    HostBridge& host = HostBridge::instance();
    host.callStatic("SaveImageAndroidJNI", "(Z)V", true);
    host.callStatic("missing", "()V");
    host.callStatic("shareGame", "(Z)V", true);
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[0].method, "SaveImageAndroidJNI");
    EXPECT_EQ(host.calls()[1].method, "shareGame");
    // Here an empty signature matches on the name alone, unlike in callStatic, where the table
    // above expects a call with an empty signature to be skipped.
    EXPECT_TRUE(host.hostHas("shareGame", ""));
    EXPECT_FALSE(host.hostHas("shareGame", "()V"));
    host.clearCalls();
    EXPECT_TRUE(host.calls().empty());
}

// Reseeds the shared generator on each call, so the result depends on the seed and n and not on
// earlier draws. It leaves the generator advanced by n.
std::vector<std::uint32_t> draws(std::uint32_t seed, int n) {
    Random::seed(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::next());
    return out;
}

TEST(RandomTest, ASeedRepeatsItsSequence) {
    EXPECT_EQ(draws(7, 50), draws(7, 50));
    EXPECT_NE(draws(7, 50), draws(8, 50));
}

// Collects every bit seen set. A generator limited to 31 bits would leave the top one clear
// however many draws are made; for a full one, 200 draws are ample.
TEST(RandomTest, DrawsCoverAllThirtyTwoBits) {
    Random::seed(3);
    std::uint32_t seen = 0;
    for (int i = 0; i < 200; ++i) seen |= Random::next();
    EXPECT_EQ(seen, 0xFFFFFFFFu);
}

TEST(RandomTest, UnitTakesOneDrawAndSpansTheHalfOpenRange) {
    // One more than the unit draws below: raw[0] to raw[999] match those, and raw[1000] is what
    // the generator must give next.
    std::vector<std::uint32_t> raw = draws(11, 1001);
    Random::seed(11);
    // Each starts at the opposite end of the range, so the draws pull them apart.
    double lowest = 1, highest = 0;
    for (int i = 0; i < 1000; ++i) {
        double u = Random::unit();
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
    }
    // A scripted run repeats only if every unit draw uses up one number.
    EXPECT_EQ(Random::next(), raw[1000]);
    EXPECT_GE(lowest, 0.0);
    EXPECT_LT(highest, 1.0);
    // With 1000 even draws about ten fall below 0.01 and ten above 0.99. The fixed seed makes the
    // outcome the same on every run.
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
}

}  // namespace
