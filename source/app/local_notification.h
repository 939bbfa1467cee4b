// Local notifications on the app's Java side (through the installed JavaBridge). Scheduling
// again with the same id replaces the pending notification (the Java side's rule).
#pragma once

#include <string>

class LocalNotification {
public:
    /// Schedules message after the given seconds under id.
    static void show(std::string message, int seconds, int id);
    /// Cancels the notification id.
    static void cancel(int id);
};
