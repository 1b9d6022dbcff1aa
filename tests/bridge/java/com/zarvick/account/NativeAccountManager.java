package com.zarvick.account;

// The maker's account module, reduced to the native methods the library exports for it.
public final class NativeAccountManager {
    private NativeAccountManager() {}

    public static native int nativeGetUserId();
    public static native String nativeGetToken();
    public static native String nativeGetHostUrl();
}
