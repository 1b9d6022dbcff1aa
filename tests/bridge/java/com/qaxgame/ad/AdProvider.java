package com.qaxgame.ad;

// The app's ad mediation glue, reduced to the native methods the library exports for it.
public final class AdProvider {
    private AdProvider() {}

    public static native boolean isRewardAd(int placement);
    public static native void onRewardAdStarted();
    public static native void onRewardAdShowing();
    public static native void onRewardAdCompleted();
    public static native void onRewardAdClosed();
    public static native void onRewardAdFailed();
    public static native void onInterstitialShowing();
    public static native void onInterstitialClosed();
}
