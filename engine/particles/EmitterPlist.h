#pragma once
// Reads an emitter description from the text of an XML property list.
//
// Blend factors in the files are GL enum numbers meant for straight-alpha
// textures. Our textures are premultiplied, where a colour already carries
// its alpha, so a source factor of SRC_ALPHA becomes ONE: (SRC_ALPHA,
// ONE_MINUS_SRC_ALPHA) draws as (ONE, ONE_MINUS_SRC_ALPHA) and the additive
// (SRC_ALPHA, ONE) as (ONE, ONE). Every other factor is kept as written.
//
// Optional keys that are missing read as 0, except duration and
// finishParticleSize which read as -1 (forever, same as start).
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/particles/EmitterConfig.h"

namespace engine {

// Far above any real effect file (a few kilobytes, an embedded image
// included); larger files are refused unread.
inline constexpr std::size_t kMaxEmitterFileSize = 8u * 1024 * 1024;

// False when the text is not such a list or a value is unusable (not a
// number where one belongs, not finite, a count out of range, a lifespan
// under a millisecond), or when its shape is far from an emitter's (too
// large, too many elements, nested too deep); error then says which and
// out is unspecified.
bool parseEmitterPlist(std::string_view text, EmitterConfig& out, std::string& error);

}  // namespace engine
