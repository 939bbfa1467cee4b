/*
 * Moves each report onto the main thread as a closure. The singleton is looked up inside it, so
 * the reporting thread does not touch or create the AdHelper.
 */
#include "source/app/java_events.h"

#include "engine/director.h"
#include "source/app/ad_helper.h"
#include "source/app/game_application.h"

namespace JavaEvents {

void intersitialCached(bool cached) {
    engine::Director::getInstance()->runOnMainThread([cached] { AdHelper::getInstance()->setIntersitialCached(cached); });
}

void interstitialDidAppear() {
    engine::Director::getInstance()->runOnMainThread([] { AdHelper::getInstance()->interstitialDidAppear(); });
}

void giftNotificationOpened() {
    engine::Director::getInstance()->runOnMainThread([] { GameApplication::showGifNotification(); });
}

}  // namespace JavaEvents
