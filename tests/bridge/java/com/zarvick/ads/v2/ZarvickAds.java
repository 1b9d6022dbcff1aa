package com.zarvick.ads.v2;

// The maker's own ad SDK, reduced to the native methods the library exports for it.
public final class ZarvickAds {
    private ZarvickAds() {}

    public static native void nativeOnInterstitialShow();
    public static native void nativeOnInterstitialClosed();
    public static native void nativeOnRewardShow();
    public static native void nativeOnRewardClosed();
}
