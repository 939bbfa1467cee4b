package com.velmora.testing;

import java.util.ArrayList;
import java.util.List;

/** What the native side asked of the Java side, one line a call, in order. */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();

    public static synchronized void add(String line) { calls.add(line); }

    /** Every line so far, joined by newlines, and forgets them. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
