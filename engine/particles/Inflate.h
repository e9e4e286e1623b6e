#pragma once
// Inflates a gzip or zlib stream (told apart by its header) with a ceiling
// on the output, so a small hostile input cannot claim unbounded memory.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// False on a broken or truncated stream, or when the output would exceed
// maxOutput bytes; error then says which.
bool inflateCapped(const std::vector<std::uint8_t>& input, std::size_t maxOutput,
                   std::vector<std::uint8_t>& out, std::string& error);

}  // namespace engine
