#pragma once
// Standard base64 (RFC 4648 alphabet) as property lists wrap it: white
// space anywhere is skipped, padding is optional.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// False on any other character, on data after padding, or on a dangling
// final character that cannot hold a whole byte.
bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace engine
