#pragma once
// Runs a callable when its scope ends, however it ends (a return on any
// path or an exception), so that a temporary change is always undone.
#include <utility>

namespace engine {

template <class F>
class ScopeGuard {
public:
    explicit ScopeGuard(F undo) : undo_(std::move(undo)) {}
    ~ScopeGuard() { undo_(); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    F undo_;
};

}  // namespace engine
