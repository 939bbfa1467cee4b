/*
 * Passes each call straight on to the current JavaBridge, looked up anew every time.
 */
#include "source/app/local_notification.h"

#include "source/app/java_bridge.h"

void LocalNotification::show(std::string message, int seconds, int id) {
    JavaBridge::current().showLocalNotification(message, seconds, id);
}

void LocalNotification::cancel(int id) { JavaBridge::current().cancelLocalNotification(id); }
