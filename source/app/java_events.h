// What the app's Java side reports, from whatever thread it uses. Each function only queues
// its work onto the engine's main thread (Director::runOnMainThread); the work runs at the
// start of the next frame, where all game state lives. Safe to call from any thread.
#pragma once

namespace JavaEvents {
/// An interstitial became ready (or stopped being ready): AdHelper::setIntersitialCached.
void intersitialCached(bool cached);
/// An interstitial appeared: AdHelper::interstitialDidAppear.
void interstitialDidAppear();
/// The gift notification was opened: GameApplication::showGifNotification.
void giftNotificationOpened();
}  // namespace JavaEvents
