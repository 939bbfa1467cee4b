// Ads and sharing on the app's Java side (through the installed JavaBridge).
#pragma once

class InterfaceJNI {
public:
    /// Asks the Java side to show the interstitial it has loaded.
    static void showIntersitial();
    /// Asks the Java side to load an interstitial.
    static void cacheIntersitial();
    /// Banners are not shown in this game: only a log line.
    static void showBanner();
    /// Banners are not shown in this game: nothing.
    static void hideBanner();
    /// Saves the running scene as screenshot.png in the writable directory and hands its
    /// full path to the Java side; nothing is handed over when the picture could not be saved.
    static void shareAmigos();
};
