/*
 * Decodes base64 in one pass, collecting six bits per character and writing three bytes for every
 * four characters. Characters are first sorted into values 0 to 63 or negative markers, which
 * therefore cannot collide. On failure the output may hold the bytes decoded so far.
 */
#include "engine/particles/Base64.h"

namespace engine {
namespace {
constexpr int kInvalid = -1;
constexpr int kSkip = -2;
constexpr int kPad = -3;

int classify(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return kPad;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return kSkip;
    return kInvalid;
}
}  // namespace

bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int pending = 0;  // characters of the current 4-character group
    bool padded = false;
    for (unsigned char c : text) {
        int v = classify(c);
        if (v == kSkip) continue;
        if (v == kInvalid) return false;
        if (v == kPad) {
            padded = true;
            continue;
        }
        // Only more padding or white space may follow a '='.
        if (padded) return false;
        bits = (bits << 6) | std::uint32_t(v);
        if (++pending == 4) {
            out.push_back(std::uint8_t(bits >> 16));
            out.push_back(std::uint8_t(bits >> 8));
            out.push_back(std::uint8_t(bits));
            bits = 0;
            pending = 0;
        }
    }
    if (pending == 1) return false;
    // Two characters carry 12 bits, of which the low 4 are filler: "TQ" gives 19 and 16, so 1232,
    // and shifting by 4 leaves 77. Three characters carry 18 bits with 2 to drop.
    if (pending == 2) out.push_back(std::uint8_t(bits >> 4));
    if (pending == 3) {
        out.push_back(std::uint8_t(bits >> 10));
        out.push_back(std::uint8_t(bits >> 2));
    }
    return true;
}

}  // namespace engine
