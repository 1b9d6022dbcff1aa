import com.qaxgame.ad.AdProvider;
import com.qaxgame.ad.MelvoAds;
import com.qaxgame.ad.OpenAd;
import com.zarvick.ads.v2.ZarvickAds;

import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;

// The ad natives in the round trip. Runs first in JavaSide, before the library has read its
// preferences, so that the first launch time it writes is the one the library sees. The effects
// that leave the library are the answers and the "ad_data" counter file of the working folder.
final class AdSide {
    private AdSide() {}

    static void run() throws Exception {
        long now = System.currentTimeMillis() / 1000;
        Files.writeString(Path.of("preferences.json"), "{\"firstLT\":" + (now - 60) + "}", StandardCharsets.UTF_8);
        Path adData = Path.of("ad_data");

        // The own SDK's natives before anything registered a listener: nothing happens.
        ZarvickAds.nativeOnInterstitialShow();
        ZarvickAds.nativeOnInterstitialClosed();
        ZarvickAds.nativeOnRewardShow();
        ZarvickAds.nativeOnRewardClosed();
        RoundTrip.check(!Files.exists(adData), "a reward close before any listener counts nothing");

        int[] placements = {-1, 0, 1, 5, 6, 16};
        boolean[] rewarded = {false, false, false, false, true, true};
        for (int i = 0; i < placements.length; i++)
            RoundTrip.check(AdProvider.isRewardAd(placements[i]) == rewarded[i], "isRewardAd(" + placements[i] + ")");

        RoundTrip.check(MelvoAds.getInstalledDays() == 1, "installed on day 1: " + MelvoAds.getInstalledDays());
        RoundTrip.check(MelvoAds.isAdEnabled(), "ads are enabled");
        RoundTrip.check(MelvoAds.canShowOpenAd() == 4, "no scene runs: " + MelvoAds.canShowOpenAd());

        AdProvider.onRewardAdStarted();
        AdProvider.onRewardAdShowing();
        AdProvider.onRewardAdCompleted();
        AdProvider.onRewardAdClosed();
        checkCounts(adData, 1);

        // The manager is now the own SDK's listener: its closed video counts too.
        ZarvickAds.nativeOnRewardShow();
        ZarvickAds.nativeOnRewardClosed();
        checkCounts(adData, 2);

        AdProvider.onRewardAdFailed();
        AdProvider.onInterstitialShowing();
        AdProvider.onInterstitialClosed();
        ZarvickAds.nativeOnInterstitialShow();
        ZarvickAds.nativeOnInterstitialClosed();
        OpenAd.onOpenAdShowing();
        OpenAd.onOpenAdClosed();
        checkCounts(adData, 2);
        RoundTrip.check(MelvoAds.canShowOpenAd() == 4, "still no scene");
    }

    // The file holds {"1": n, "total_rv_count": n} as MessagePack.
    private static void checkCounts(Path adData, int n) throws Exception {
        ByteArrayOutputStream expected = new ByteArrayOutputStream();
        expected.write(0x82);
        expected.write(0xa1);
        expected.write('1');
        expected.write(n);
        byte[] key = "total_rv_count".getBytes(StandardCharsets.US_ASCII);
        expected.write(0xa0 | key.length);
        expected.write(key, 0, key.length);
        expected.write(n);
        byte[] actual = Files.exists(adData) ? Files.readAllBytes(adData) : new byte[0];
        RoundTrip.check(Arrays.equals(actual, expected.toByteArray()),
                        "ad_data after " + n + " closed video(s): " + Arrays.toString(actual));
    }
}
