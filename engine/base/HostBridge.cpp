#include "engine/base/HostBridge.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace engine {
namespace {
struct HostMethod {
    std::string_view name;
    std::string_view signature;
};

// What the host activity answers; anything else is skipped like a missing
// static method would be.
constexpr std::array<HostMethod, 7> kHostMethods{{
    {"showInterstitial", "()V"},
    {"OpenMoreGame", "()V"},
    {"openRateGame", "()V"},
    {"BackButtonClicked", "()V"},
    {"showChartboostInterstitial", "()V"},
    {"SaveImageAndroidJNI", "(Z)V"},
    {"shareGame", "(Z)V"},
}};
}  // namespace

HostBridge& HostBridge::instance() {
    static HostBridge bridge;
    return bridge;
}

bool HostBridge::hostHas(const std::string& method, const std::string& signature) const {
    return std::any_of(kHostMethods.begin(), kHostMethods.end(), [&](const HostMethod& m) {
        return m.name == method && (signature.empty() || m.signature == signature);
    });
}

void HostBridge::callStatic(const std::string& method, const std::string& signature) {
    if (!reachable(method, signature, "()V")) return;
    calls_.push_back({method, signature, std::nullopt});
    trace("host %s %s", method.c_str(), signature.c_str());
}

void HostBridge::callStatic(const std::string& method, const std::string& signature, bool argument) {
    if (!reachable(method, signature, "(Z)V")) return;
    calls_.push_back({method, signature, argument});
    trace("host %s %s %s", method.c_str(), signature.c_str(), argument ? "true" : "false");
}

bool HostBridge::reachable(const std::string& method, const std::string& signature,
                           const char* argumentSignature) const {
    // The signature must also fit the arguments given: the host would read
    // an argument that is not there, or drop one.
    if (signature != argumentSignature || !hostHas(method, signature)) {
        log("host call %s skipped: no %s %s on the host", method.c_str(), method.c_str(), signature.c_str());
        return false;
    }
    log("host call %s", method.c_str());
    return true;
}

}  // namespace engine
