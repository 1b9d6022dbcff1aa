package com.qaxgame.ad;

// The app's ad class, reduced to the native methods the library exports for it.
public final class MelvoAds {
    private MelvoAds() {}

    public static native boolean isAdEnabled();
    public static native int canShowOpenAd();
    public static native int getInstalledDays();
}
