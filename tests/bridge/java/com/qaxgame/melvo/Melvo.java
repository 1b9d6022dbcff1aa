package com.qaxgame.melvo;

// The app's bridge class, reduced to the native methods the library exports for it.
public final class Melvo {
    private Melvo() {}

    public static native boolean isMusicOn();
    public static native String getUserToken();
    public static native int getUserId();
    public static native void trackFirebaseToken(String token);
    public static native void trackFirebaseAnalyticsId();
    public static native String getAdjustEventToken(String eventName);
    public static native void openUrl(String url);
    public static native void onFacebookSignInRsp(String userId, String accessToken, String name, String avatarUrl);
    public static native void onGoogleSignInRsp(String first, String idToken, String third, String fourth);
    public static native void onImagePicked(String path, int code);
    public static native void onImageSaved(int code);
    public static native void initThinkingUserProperties();
    public static native void reportZKEventWithParams(String name, String jsonText);
    public static native void reportZKEvent(String name);
    public static native boolean shouldReportFacebook();
    public static native String getPrivacyUrl();
    public static native boolean shouldReportAdRevenueWithinNDays(String key, int days);
    public static native boolean isInstallReferrerReported();
    public static native void reportInstallReferrer(String text);
}
