/*
 * Counts owners in each object and deletes it at zero, while a process-wide pool holds one
 * postponed release for each autorelease() until drain().
 */
#include "engine/ref.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<long> g_live{0};
std::vector<Ref*>& poolObjects() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

void Ref::retain() {
    assert(refs_ > 0 && "retain on a dead object");
    ++refs_;
}

void Ref::release() {
    assert(refs_ > 0 && "release on a dead object");
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

long Ref::liveCount() { return g_live.load(); }

void AutoreleasePool::add(Ref* obj) { poolObjects().push_back(obj); }

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    // Swapping first leaves the pool empty, so a destructor that autoreleases something cannot
    // grow the vector being walked.
    batch.swap(poolObjects());
    for (Ref* obj : batch) obj->release();
}

std::size_t AutoreleasePool::pending() { return poolObjects().size(); }

}  // namespace engine
