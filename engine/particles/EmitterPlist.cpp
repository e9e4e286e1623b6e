/*
 * Turns property list text into an EmitterConfig. Cheap checks on size and shape come first, then
 * libplist builds a tree, and a DictReader copies values from it into a local config. The reader
 * remembers only the first problem and lets later reads run on, so one check at the end decides
 * the result. The caller's config is assigned only when everything was accepted.
 */
#include "engine/particles/EmitterPlist.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace engine {
namespace {
// Larger magnitudes only come from broken files and would overflow floats.
constexpr double kMaxMagnitude = 1e9;
// Shorter lives would make the emission rate (count / life) overflow.
constexpr float kMinLifespan = 1e-3f;

// Limits on the shape of the text, checked before the XML reader sees it.
// An emitter file is one dictionary of some seventy entries. The reader
// recurses once per nested container (deep nesting overflows the stack),
// takes time growing with the square of a dictionary's entries, and moves
// the rest of a string for every character reference in it.
constexpr std::size_t kMaxTags = 4096;
constexpr std::size_t kMaxContainers = 64;
// The longer the text, the fewer references it may hold: 128 in a text of 1 MiB, 16 in one of 8
// MiB.
constexpr std::size_t kReferenceBudget = std::size_t(1) << 27;  // references x text bytes

// Every '<' counts as a tag and every '&' as a reference, also inside
// comments: the bounds hold whatever the closing tags say.
const char* shapeProblem(std::string_view text) {
    std::size_t tags = 0, containers = 0, references = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '&') {
            ++references;
        } else if (text[at] == '<') {
            // A '<' as the last character is fine here: substr at exactly the end gives an empty
            // view, which matches neither prefix.
            std::string_view tag = text.substr(at + 1);
            if (++tags > kMaxTags) return "too many elements";
            // Only opening tags match, as a closing one starts with a slash. The total is limited
            // rather than the depth, which bounds the depth too without tracking what closes.
            if ((tag.starts_with("dict") || tag.starts_with("array")) && ++containers > kMaxContainers)
                return "too many dictionaries or arrays";
        }
    }
    // Dividing the budget avoids a product that could overflow. The text must not be empty here;
    // the caller refuses that case first.
    if (references > kReferenceBudget / text.size()) return "too many character references";
    return nullptr;
}

// Frees the whole tree from its root. Nodes looked up in it are borrowed and must not be used
// after the handle goes.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

// The factors are not one unbroken range, so a range check alone would let through numbers such as
// 2 that name no factor.
bool isBlendFactor(std::int64_t v) {
    switch (v) {
        case kBlendZero: case kBlendOne:
        case kBlendSrcColor: case kBlendOneMinusSrcColor:
        case kBlendSrcAlpha: case kBlendOneMinusSrcAlpha:
        case kBlendDstAlpha: case kBlendOneMinusDstAlpha:
        case kBlendDstColor: case kBlendOneMinusDstColor:
            return true;
        default:
            return false;
    }
}

// Reads typed values out of the top dictionary and keeps the first problem.
class DictReader {
public:
    // The dictionary is borrowed, so the tree has to outlive the reader.
    explicit DictReader(plist_t dict) : dict_(dict) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // An empty error text also means "no problem so far", so a message must never be empty.
    void fail(const std::string& message) {
        if (error_.empty()) error_ = message;
    }
    bool has(const char* key) const { return plist_dict_get_item(dict_, key) != nullptr; }

    // Leaves out untouched when the key is missing.
    void number(const char* key, double& out) {
        plist_t node = plist_dict_get_item(dict_, key);
        if (!node) return;
        double v = 0;
        switch (plist_get_node_type(node)) {
            case PLIST_REAL:
                plist_get_real_val(node, &v);
                break;
            case PLIST_UINT: {
                // Negative integers come back as their two's complement.
                std::uint64_t u = 0;
                plist_get_uint_val(node, &u);
                v = double(static_cast<std::int64_t>(u));
                break;
            }
            default:
                fail(std::string(key) + " is not a number");
                return;
        }
        // The finite test is needed beside the magnitude test, because NaN compares false with
        // everything and would slip past the latter.
        if (!std::isfinite(v) || std::fabs(v) > kMaxMagnitude) {
            fail(std::string(key) + " is out of range");
            return;
        }
        out = v;
    }
    // Goes through the double overload, whose magnitude limit keeps the narrowing within float
    // range. A missing or refused key writes the old value back unchanged.
    void number(const char* key, float& out) {
        double v = out;
        number(key, v);
        out = float(v);
    }
    void varied(const char* key, const char* varianceKey, Varied& out) {
        number(key, out.value);
        number(varianceKey, out.variance);
    }
    void color(const char* prefix, const char* variancePrefix, VariedColor& out) {
        channels(prefix, out.value);
        channels(variancePrefix, out.variance);
    }
    // An integer-valued key limited to [lo, hi].
    void integer(const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
        double v = double(out);
        number(key, v);
        // An earlier failure on another key also ends the call here. The default then stays in
        // place, which is enough since the parse as a whole will fail.
        if (!ok()) return;
        // The range is tested before the fraction is dropped, so -0.5 is refused for a lower bound
        // of 0 while 2.9 within bounds becomes 2.
        if (v < double(lo) || v > double(hi)) {
            fail(std::string(key) + " is out of range");
            return;
        }
        out = static_cast<std::int64_t>(v);
    }
    void string(const char* key, std::string& out) {
        plist_t node = plist_dict_get_item(dict_, key);
        if (!node) return;
        if (plist_get_node_type(node) != PLIST_STRING) {
            fail(std::string(key) + " is not a string");
            return;
        }
        std::uint64_t length = 0;
        // The characters belong to the node, so they are copied before the tree is freed.
        const char* text = plist_get_string_ptr(node, &length);
        out.assign(text ? text : "", text ? std::size_t(length) : 0);
    }
    // Checks the range first and then membership in the list. The value already in out is the
    // default, and it goes through the same checks when the key is missing.
    void blendFactor(const char* key, int& out) {
        std::int64_t v = out;
        integer(key, 0, kBlendOneMinusDstColor, v);
        if (!ok()) return;
        if (!isBlendFactor(v)) {
            fail(std::string(key) + " is not a blend factor");
            return;
        }
        out = int(v);
    }

private:
    // Builds the four key names from one prefix: "startColor" reads startColorRed and so on, and
    // "startColorVariance" reads startColorVarianceRed.
    void channels(const char* prefix, ParticleColor& out) {
        std::string p(prefix);
        number((p + "Red").c_str(), out.r);
        number((p + "Green").c_str(), out.g);
        number((p + "Blue").c_str(), out.b);
        number((p + "Alpha").c_str(), out.a);
    }

    plist_t dict_;
    std::string error_;
};

BlendFunc forPremultiplied(BlendFunc straight) {
    if (straight.src == kBlendSrcAlpha) straight.src = kBlendOne;
    return straight;
}

void readGravityMode(DictReader& r, EmitterConfig& c) {
    r.number("gravityx", c.gravity.x);
    r.number("gravityy", c.gravity.y);
    r.varied("speed", "speedVariance", c.speed);
    // Both spellings of the acceleration variance keys are in use.
    r.varied("radialAcceleration", "radialAccelVariance", c.radialAcceleration);
    // Read second, so this spelling wins when a file has both: 5 under the short key and 8 under
    // the long one gives 8. When it is missing, the value read above stays.
    r.number("radialAccelerationVariance", c.radialAcceleration.variance);
    r.varied("tangentialAcceleration", "tangentialAccelVariance", c.tangentialAcceleration);
    r.number("tangentialAccelerationVariance", c.tangentialAcceleration.variance);
}

void readRadialMode(DictReader& r, EmitterConfig& c) {
    r.varied("maxRadius", "maxRadiusVariance", c.startRadius);
    r.varied("minRadius", "minRadiusVariance", c.endRadius);
    r.varied("rotatePerSecond", "rotatePerSecondVariance", c.rotatePerSecond);
}
}  // namespace

bool parseEmitterPlist(std::string_view text, EmitterConfig& out, std::string& error) {
    // Has to come first: the shape check divides by the text size, and the XML call takes a 32-bit
    // length, which the size limit guarantees is enough.
    if (text.empty() || text.size() > kMaxEmitterFileSize) {
        error = text.empty() ? "empty file" : "file too large";
        return false;
    }
    if (const char* problem = shapeProblem(text)) {
        error = problem;
        return false;
    }
    plist_t root = nullptr;
    plist_from_xml(text.data(), std::uint32_t(text.size()), &root);
    // Takes ownership before any further return, so each later exit frees the tree. A null root is
    // simply not freed.
    PlistHandle hold(root);
    if (!root) {
        error = "not an XML property list";
        return false;
    }
    if (plist_get_node_type(root) != PLIST_DICT) {
        error = "top level is not a dictionary";
        return false;
    }

    DictReader r(root);
    EmitterConfig c;
    // The only required keys. They are tested before any value is read, so a missing one is what
    // the error names even when other values are bad as well.
    for (const char* key : {"maxParticles", "particleLifespan"})
        if (!r.has(key)) r.fail(std::string(key) + " is missing");

    std::int64_t type = 0, motion = 0, maxParticles = 0;
    r.integer("emitterType", 0, 1, type);
    r.integer("positionType", 0, 2, motion);
    r.integer("maxParticles", 0, EmitterConfig::kMaxParticlesCap, maxParticles);
    c.mode = type == 1 ? EmitterConfig::Mode::Radial : EmitterConfig::Mode::Gravity;
    c.motion = motion == 0 ? EmitterConfig::Motion::Free : EmitterConfig::Motion::Relative;
    c.maxParticles = int(maxParticles);

    r.number("duration", c.duration);
    // Folds every negative duration into one value for "forever". Zero is kept and means something
    // else: emission ends after the first update.
    if (c.duration < 0) c.duration = -1;
    r.varied("particleLifespan", "particleLifespanVariance", c.life);
    // With the particle cap of 10000 this holds the emission rate to at most 10 million a second.
    // Only the middle value is bounded; the variance can still take a single life lower, so emit
    // clamps what it draws.
    if (r.ok() && !(c.life.value >= kMinLifespan)) r.fail("particleLifespan must be at least 0.001 s");
    r.varied("angle", "angleVariance", c.angle);
    r.number("sourcePositionx", c.sourcePosition.x);
    r.number("sourcePositiony", c.sourcePosition.y);
    r.number("sourcePositionVariancex", c.sourcePositionVariance.x);
    r.number("sourcePositionVariancey", c.sourcePositionVariance.y);

    // Must be set before the read below, which leaves it alone when the key is missing. With the
    // ordinary default of 0 such particles would shrink to nothing instead.
    c.finishSize.value = EmitterConfig::kSameAsStart;
    r.varied("startParticleSize", "startParticleSizeVariance", c.startSize);
    r.varied("finishParticleSize", "finishParticleSizeVariance", c.finishSize);
    r.varied("rotationStart", "rotationStartVariance", c.startSpin);
    r.varied("rotationEnd", "rotationEndVariance", c.finishSpin);
    r.color("startColor", "startColorVariance", c.startColor);
    r.color("finishColor", "finishColorVariance", c.finishColor);

    // Editors save the other mode's keys too; nothing would read them.
    if (c.mode == EmitterConfig::Mode::Gravity)
        readGravityMode(r, c);
    else
        readRadialMode(r, c);

    // Starts from the usual straight-alpha pair, so a file that names neither factor ends up with
    // (ONE, ONE_MINUS_SRC_ALPHA) after the conversion.
    BlendFunc straight{kBlendSrcAlpha, kBlendOneMinusSrcAlpha};
    r.blendFactor("blendFuncSource", straight.src);
    r.blendFactor("blendFuncDestination", straight.dst);
    c.blend = forPremultiplied(straight);
    r.string("textureFileName", c.textureFileName);
    r.string("textureImageData", c.textureImageData);

    if (!r.ok()) {
        error = r.error();
        return false;
    }
    out = std::move(c);
    return true;
}

}  // namespace engine
