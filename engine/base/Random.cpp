#include "engine/base/Random.h"

#include <random>

namespace engine {
namespace {
// A fixed default seed keeps unseeded runs (and their traces) repeatable.
constexpr std::uint32_t kDefaultSeed = 1;

std::mt19937& generator() {
    static std::mt19937 engine(kDefaultSeed);
    return engine;
}
}  // namespace

void Random::seed(std::uint32_t s) { generator().seed(s); }

std::uint32_t Random::next() { return static_cast<std::uint32_t>(generator()()); }

double Random::unit() { return next() / 4294967296.0; }

}  // namespace engine
