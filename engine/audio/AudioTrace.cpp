/*
 * Formats audio events as single lines for trace(), writing loop flags as 1 or 0 whatever the
 * backend.
 */
#include "engine/audio/AudioTrace.h"

#include "engine/base/Trace.h"

namespace engine {

void traceEffectPlay(const std::string& file, unsigned id, bool loop) {
    trace("sound play %s id=%u loop=%d", file.c_str(), id, loop ? 1 : 0);
}
void traceEffectStop(unsigned id) { trace("sound stop id=%u", id); }
void traceEffectsPause() { trace("sound pause-all"); }
void traceEffectsResume() { trace("sound resume-all"); }
void traceMusicPlay(const std::string& file, bool loop) { trace("music play %s loop=%d", file.c_str(), loop ? 1 : 0); }
void traceMusicPause() { trace("music pause"); }
void traceMusicResume() { trace("music resume"); }
// %g drops trailing zeros, so full volume is written as 1 and half as 0.5.
void traceEffectsVolume(float volume) { trace("volume effects %g", static_cast<double>(volume)); }

}  // namespace engine
