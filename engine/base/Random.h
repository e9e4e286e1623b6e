#pragma once
// The one uniform 32-bit generator; seedable so runs repeat.
#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(std::uint32_t s);
    static std::uint32_t next();
    // A uniform draw in [0, 1): next() / 2^32.
    static double unit();
};

}  // namespace engine
