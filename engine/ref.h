// Reference counting: every engine object derives from Ref.
//
// Rules:
// - A new object starts with a count of 1, owned by whoever called `new`.
// - Factories (`create()`) call autorelease(): the object is handed to the autorelease pool,
//   which releases it once at the end of the frame. An object nobody retained by then is deleted.
// - Parents retain their children, running actions retain their target, containers retain
//   their elements. `RefPtr<T>` is the smart pointer for C++ fields that keep an object.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// Base of every reference-counted engine object.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    /// Adds one owner.
    void retain();
    /// Drops one owner; deletes the object when none is left.
    void release();
    /// Hands one owner to the autorelease pool, which releases it at the end of the frame.
    Ref* autorelease();
    /// The current number of owners.
    int referenceCount() const { return refs_; }
    /// Number of Ref objects alive in the process (leak checks in tests).
    static long liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    int refs_ = 1;
};

/// The pool that releases autoreleased objects once a frame.
class AutoreleasePool {
public:
    /// Adds one pending release for obj.
    static void add(Ref* obj);
    /// Releases everything added so far (objects added while draining wait for the next drain).
    static void drain();
    /// Number of pending releases.
    static std::size_t pending();
};

/// Intrusive smart pointer: retains what it holds, releases it when it lets go.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }  // NOLINT
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(T* p) { reset(p); return *this; }
    RefPtr& operator=(const RefPtr& o) { reset(o.p_); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept { if (this != &o) { T* old = p_; p_ = o.p_; o.p_ = nullptr; if (old) old->release(); } return *this; }
    /// Holds p instead (p is retained first, so resetting to the same object is safe).
    void reset(T* p = nullptr) { if (p) p->retain(); T* old = p_; p_ = p; if (old) old->release(); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT: convenient for engine calls

private:
    T* p_ = nullptr;
};

/// Creates a T with `new`, initialises it with init(args...) and autoreleases it;
/// returns null (and deletes it) when init returns false.
template <class T, class... A>
T* createAutoreleased(A&&... args) {
    T* obj = new T();
    if (!obj->init(std::forward<A>(args)...)) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace engine
