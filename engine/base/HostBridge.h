#pragma once
// Calls into the host app by static method name and type signature, with no
// argument or one boolean. On the desktop a stand-in records and traces each
// call ("host NAME SIG [true|false]"); a method or signature the host lacks,
// or a signature that does not fit the arguments given, is skipped.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct HostCall {
    std::string method;
    std::string signature;
    std::optional<bool> argument;
};

class HostBridge {
public:
    static HostBridge& instance();
    void callStatic(const std::string& method, const std::string& signature);
    void callStatic(const std::string& method, const std::string& signature, bool argument);
    const std::vector<HostCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Methods the stand-in host answers ("" signature: any).
    bool hostHas(const std::string& method, const std::string& signature) const;

private:
    bool reachable(const std::string& method, const std::string& signature, const char* argumentSignature) const;
    std::vector<HostCall> calls_;
};

}  // namespace engine
