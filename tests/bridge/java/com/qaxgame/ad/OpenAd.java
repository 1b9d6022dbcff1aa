package com.qaxgame.ad;

// The app's open ad, reduced to the native methods the library exports for it.
public final class OpenAd {
    private OpenAd() {}

    public static native void onOpenAdShowing();
    public static native void onOpenAdClosed();
}
