/*
 * Keeps two flags that match show requests with the Java side's load reports: intersitialCached
 * says one is ready, whenLoaded says a request is waiting for it. Requests go out through
 * InterfaceJNI, and the answers come back through setIntersitialCached and interstitialDidAppear.
 */
#include "source/app/ad_helper.h"

#include "engine/actions.h"
#include "engine/random.h"
#include "source/app/interface_jni.h"

AdHelper* AdHelper::getInstance() {
    static AdHelper* instance = [] {
        auto* helper = new AdHelper();  // kept for the life of the process (never autoreleased)
        helper->init();
        helper->onEnter();              // never on a stage, but its actions must run
        return helper;
    }();
    return instance;
}

void AdHelper::showBanner() { InterfaceJNI::showBanner(); }

void AdHelper::hideBanner() { InterfaceJNI::hideBanner(); }

void AdHelper::cacheIntersitial() {
    if (!intersitialCached) InterfaceJNI::cacheIntersitial();
}

void AdHelper::showIntersitial() {
    AdHelper* self = getInstance();
    if (self->intersitialCached) {
        InterfaceJNI::showIntersitial();
        return;
    }
    // One load is enough however many show requests arrive before it does.
    if (self->whenLoaded) return;
    self->whenLoaded = true;
    InterfaceJNI::cacheIntersitial();
}

void AdHelper::showIntersitialWithMaxDelay(float maxDelay) {
    const float r = static_cast<float>(engine::Rand48::game().nextDouble());
    // With r = 0.5 and maxDelay = 10 the show is requested after 6 seconds. The cached state is
    // looked at then, not when the delay starts.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.f + r * maxDelay), engine::CallFunc::create([] { AdHelper::showIntersitial(); })}));
}

void AdHelper::setIntersitialCached(bool cached) {
    // Stored before showIntersitial runs, which would otherwise find nothing cached and a request
    // already waiting, and return without showing.
    intersitialCached = cached;
    if (cached && whenLoaded) {
        showIntersitial();
        whenLoaded = false;
    }
}

void AdHelper::interstitialDidAppear() {
    // Cleared first, since cacheIntersitial asks for nothing while the flag is set.
    intersitialCached = false;
    whenLoaded = false;
    cacheIntersitial();
}

void AdHelper::resetForTesting() {
    stopAllActions();
    intersitialCached = false;
    whenLoaded = false;
}
