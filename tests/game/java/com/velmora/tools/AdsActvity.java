package com.velmora.tools;

import com.velmora.testing.Recorder;

/** The ads service as the native side sees it; records each request. */
public class AdsActvity {
    public static void showIntersitial() { Recorder.add("showIntersitial"); }
    public static void cacheIntersitial() { Recorder.add("cacheIntersitial"); }
    /** A method that fails, to check that the native side clears the exception. */
    public static void failing() { throw new IllegalStateException("the ad network is down"); }

    public static native void setIntersitialCached(boolean cached);
    public static native void interstitialDidAppear();

    /** Reports from a Java thread of its own, as the ad network's callbacks do. */
    public static void reportFromJavaThread(final boolean cached, final boolean appeared) throws InterruptedException {
        Thread t = new Thread(() -> {
            setIntersitialCached(cached);
            if (appeared) interstitialDidAppear();
        }, "ads-callback");
        t.start();
        t.join();
    }
}
