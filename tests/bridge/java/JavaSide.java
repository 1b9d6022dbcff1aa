import com.qaxgame.melvo.Melvo;
import com.zarvick.account.NativeAccountManager;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Objects;

// The Java side of the round trip, run in its own JVM with the library loaded: it calls every
// native method as the app would and checks the answers. The requests those calls send are
// checked by RoundTrip, which waits for them before it lets this process end.
public final class JavaSide {
    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        AdSide.run();

        RoundTrip.check(Objects.equals(NativeAccountManager.nativeGetHostUrl(), System.getenv("GAME_API_BASE_URL")),
              "nativeGetHostUrl is the API base URL: " + NativeAccountManager.nativeGetHostUrl());
        RoundTrip.check(Melvo.getUserId() == RoundTrip.ACCOUNT_ID, "getUserId from the account file: " + Melvo.getUserId());
        RoundTrip.check(NativeAccountManager.nativeGetUserId() == RoundTrip.ACCOUNT_ID, "nativeGetUserId");
        RoundTrip.check(RoundTrip.TOKEN.equals(Melvo.getUserToken()), "getUserToken keeps every character: " + Melvo.getUserToken());
        RoundTrip.check(RoundTrip.TOKEN.equals(NativeAccountManager.nativeGetToken()), "nativeGetToken");

        RoundTrip.check(Melvo.isMusicOn(), "music is on when never set");
        RoundTrip.check(!Melvo.shouldReportFacebook(), "shouldReportFacebook is always false");
        String privacy = Melvo.getPrivacyUrl();
        RoundTrip.check(privacy != null && privacy.startsWith("https://"), "getPrivacyUrl: " + privacy);

        String adjust = Melvo.getAdjustEventToken("Level_clear_5");
        RoundTrip.check(adjust != null && adjust.matches("[a-z0-9]{6}"), "an event with an Adjust token: " + adjust);
        RoundTrip.check(Melvo.getAdjustEventToken("No such event") == null, "no token gives a null string");
        RoundTrip.check(Melvo.getAdjustEventToken(null) == null, "a null name gives a null string");

        RoundTrip.check(Melvo.shouldReportAdRevenueWithinNDays(RoundTrip.REVENUE_KEY, 3), "the first ask of a key is true");
        RoundTrip.check(!Melvo.shouldReportAdRevenueWithinNDays(RoundTrip.REVENUE_KEY, 3), "the second ask is false");
        String preferences = Files.readString(Path.of("preferences.json"), StandardCharsets.UTF_8);
        RoundTrip.check(preferences.contains("\"" + RoundTrip.REVENUE_KEY + "\":true"),
              "the key is stored as the same text: " + preferences);

        RoundTrip.check(!Melvo.isInstallReferrerReported(), "no install referrer reported yet");
        Melvo.reportInstallReferrer(RoundTrip.REFERRER);
        Melvo.reportInstallReferrer("not json");
        Melvo.onGoogleSignInRsp(null, RoundTrip.ID_TOKEN, null, "");

        // Calls whose effects stay inside the library: they must take any input, null included.
        Melvo.onFacebookSignInRsp(null, null, null, null);
        Melvo.onImagePicked(null, 3);
        Melvo.onImagePicked("/sdcard/Pictures/ünï 😀.png", -1);
        Melvo.onImageSaved(7);
        Melvo.reportZKEvent("GameStart");
        Melvo.reportZKEventWithParams("GameEnd", "{\"a\":1}");
        Melvo.reportZKEventWithParams("GameEnd", "{broken");
        Melvo.openUrl("https://zindle.example/b/token");
        Melvo.initThinkingUserProperties();
        Melvo.trackFirebaseAnalyticsId();
        Melvo.trackFirebaseToken("push-token-1");

        System.out.println("java side: " + RoundTrip.failures + " failure(s); waiting for the requests to be seen");
        new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8)).readLine();
        System.exit(RoundTrip.failures == 0 ? 0 : 1);
    }
}
