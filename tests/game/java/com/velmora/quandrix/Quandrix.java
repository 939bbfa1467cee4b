package com.velmora.quandrix;

import com.velmora.testing.Recorder;

/** The app's main activity: sharing and local notifications; records each request. */
public class Quandrix {
    public static void shareAmigos(String path) { Recorder.add("shareAmigos " + path); }
    public static void showLocalNotification(String message, int seconds, int id) {
        Recorder.add("showLocalNotification " + message + " " + seconds + " " + id);
    }
    public static void cancelLocalNotification(int id) { Recorder.add("cancelLocalNotification " + id); }
}
