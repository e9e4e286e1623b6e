#pragma once
// Reference-counted base for everything the scene graph owns.
// A freshly created object sits in the frame's release pool; whoever keeps it
// (a parent node, the director, a Ref) retains it. The pool drops its hold
// at the end of the frame, so an object nobody kept dies then.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    void retain() { ++refs_; }
    void release();
    // Hands the caller's reference to the release pool; returns this.
    Object* autorelease();
    int referenceCount() const { return refs_; }

private:
    int refs_ = 1;
};

// Holds the references handed over with autorelease() until drain().
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Object* object) { objects_.push_back(object); }
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Object*> objects_;
};

// Owning smart pointer over an Object (retains on copy, releases on reset).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : p_(p) { if (p_) p_->retain(); }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    ~Ref() { if (p_) p_->release(); }
    Ref& operator=(Ref o) { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { *this = Ref(); }
    bool operator==(const Ref& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

// Allocates T, runs init(args...) and hands it to the release pool;
// returns null (and destroys the object) when init fails.
template <class T, class... Args>
T* createInitialised(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
