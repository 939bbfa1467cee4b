// The interstitial state on the native side.
//
//   idle ──show request──▶ waiting (whenLoaded; one load asked for)
//   waiting ──Java: cached──▶ shown at once, whenLoaded cleared
//   idle ──Java: cached──▶ cached (shown at the next request)
//   any ──Java: appeared──▶ idle, and the next one is loaded in advance
//
// A show request while one is already waiting asks for no second load. The instance is a node
// so that the delayed show can run as an action on it; it is created on the main thread at
// start-up and never added to a scene. Main thread only: the Java side's reports reach it
// through JavaEvents, which queue them onto the main thread.
#pragma once

#include "engine/node.h"

class AdHelper : public engine::Node {
public:
    /// The one instance, created on first use and put into the running state at once.
    static AdHelper* getInstance();

    const char* typeName() const override { return "AdHelper"; }

    void showBanner();
    void hideBanner();
    /// Asks the Java side for an interstitial unless one is cached.
    void cacheIntersitial();
    /// Shows the cached interstitial, or asks for one to be shown as soon as it is loaded.
    static void showIntersitial();
    /// showIntersitial() after 1 + r * maxDelay seconds (r uniform in [0, 1)).
    void showIntersitialWithMaxDelay(float maxDelay);
    /// The Java side reports whether an interstitial is ready.
    void setIntersitialCached(bool cached);
    /// The Java side reports that the interstitial appeared.
    void interstitialDidAppear();

    void setIntersitialAdWhenLoaded(bool on) { whenLoaded = on; }
    bool getIntersitialAdWhenLoaded() const { return whenLoaded; }
    bool getIntersitialCached() const { return intersitialCached; }

    /// Back to idle with no delayed show pending (tests).
    void resetForTesting();

    AdHelper() = default;

private:
    bool intersitialCached = false;
    bool whenLoaded = false;
};
