package com.velmora.tools.notifications;

/** The notification service's report that the gift notification was opened. */
public class NotificationHelper {
    public static native void showGiftNotification();

    /** Two quick reports from a Java thread. */
    public static void openTwiceFromJavaThread() throws InterruptedException {
        Thread t = new Thread(() -> {
            showGiftNotification();
            showGiftNotification();
        }, "notification-callback");
        t.start();
        t.join();
    }
}
