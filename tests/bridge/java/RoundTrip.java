import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;

// The round trip between real Java classes and the library's exported natives. This process
// plays the API server on a loopback port, writes an account file, and starts JavaSide in a
// second JVM that loads the library (with the sanitizer runtime preloaded when the build has
// one), with that folder as its working and writable folder. Passes when JavaSide's checks pass
// and the server saw what its calls must send.
//   java RoundTrip <classes dir> <library> <data dir> [preload]
public final class RoundTrip {
    static final int ACCOUNT_ID = 4242;
    static final String TOKEN = "tok-\u00fc-\ud83d\ude00-4242";
    static final String ID_TOKEN = "id-t\u00f8ken-\ud83d\ude00";
    static final String REVENUE_KEY = "ad_rev_\u043a\u043b\u044e\u0447";
    static final String REFERRER = "{\"referrer\":\"utm_source=\u00fcn\u00ef\"}";

    record Seen(String method, String path, String token, String contentType, String body) {}

    private static final List<Seen> seen = new ArrayList<>();
    // Each process counts its own failures (JavaSide runs in the second JVM).
    static int failures = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAIL: " + what);
        }
    }

    public static void main(String[] args) throws Exception {
        Path classes = Path.of(args[0]);
        String library = args[1];
        Path data = Path.of(args[2]);
        String preload = args.length > 3 ? args[3] : "";
        Files.createDirectories(data);
        Files.write(data.resolve("guid"), accountFile());

        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/", RoundTrip::record);
        server.start();
        String base = "http://127.0.0.1:" + server.getAddress().getPort() + "/api/";

        String java = Path.of(System.getProperty("java.home"), "bin", "java").toString();
        ProcessBuilder builder = new ProcessBuilder(java, "-Xcheck:jni", "-cp", classes.toString(), "JavaSide", library);
        builder.directory(data.toFile());
        builder.redirectOutput(ProcessBuilder.Redirect.INHERIT);
        builder.redirectError(ProcessBuilder.Redirect.INHERIT);
        builder.environment().put("GAME_API_BASE_URL", base);
        if (!preload.isEmpty()) {
            builder.environment().put("LD_PRELOAD", preload);
            // The JVM handles SIGSEGV itself, and keeps memory the leak check would report.
            builder.environment().put("ASAN_OPTIONS", "handle_segv=0:detect_leaks=0");
        }
        Process side = builder.start();

        // The library sends from its own thread: wait for the three requests, then let it end.
        long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(30);
        while (System.nanoTime() < deadline && side.isAlive() && !allSeen()) Thread.sleep(20);
        side.getOutputStream().close();
        if (!side.waitFor(30, TimeUnit.SECONDS)) side.destroyForcibly();
        server.stop(0);

        check(side.exitValue() == 0, "the Java side ended with " + side.exitValue());
        List<Seen> referrers = matching("/api/user/installRef");
        check(referrers.size() == 2, "two install referrer posts, got " + referrers.size());
        check(referrers.stream().anyMatch(s -> s.body().equals(REFERRER) && s.contentType().startsWith("application/json")),
              "the referrer JSON arrives as sent: " + referrers);
        check(referrers.stream().anyMatch(s -> s.body().isEmpty()), "text that is not JSON sends no body");
        List<Seen> binds = matching("/api/user/bindGoogle");
        check(binds.size() == 1, "one Google bind, got " + binds.size());
        if (binds.size() == 1) {
            check(binds.get(0).body().equals("{\"idToken\":\"" + ID_TOKEN + "\"}"), "the id token: " + binds.get(0).body());
            check(binds.get(0).token().equals(TOKEN), "the bind carries the account's token");
        }
        System.out.println(failures == 0 ? "round trip passed" : "round trip failed: " + failures);
        System.exit(failures == 0 && side.exitValue() == 0 ? 0 : 1);
    }

    private static synchronized boolean allSeen() {
        return matching("/api/user/installRef").size() >= 2 && matching("/api/user/bindGoogle").size() >= 1;
    }

    private static synchronized List<Seen> matching(String path) {
        List<Seen> found = new ArrayList<>();
        for (Seen s : seen)
            if (s.method().equals("POST") && s.path().equals(path)) found.add(s);
        return found;
    }

    private static void record(HttpExchange exchange) throws IOException {
        byte[] body = exchange.getRequestBody().readAllBytes();
        // Header values arrive as bytes read one to a char; the token's bytes are UTF-8.
        String token = exchange.getRequestHeaders().getFirst("X-ZKB-SESSION-TOKEN");
        token = token == null ? "" : new String(token.getBytes(StandardCharsets.ISO_8859_1), StandardCharsets.UTF_8);
        String type = exchange.getRequestHeaders().getFirst("Content-Type");
        synchronized (RoundTrip.class) {
            seen.add(new Seen(exchange.getRequestMethod(), exchange.getRequestURI().getPath(), token,
                              type == null ? "" : type, new String(body, StandardCharsets.UTF_8)));
        }
        byte[] answer = "{}".getBytes(StandardCharsets.UTF_8);
        exchange.sendResponseHeaders(200, answer.length);
        try (OutputStream out = exchange.getResponseBody()) {
            out.write(answer);
        }
    }

    // The account record as the library keeps it: one MessagePack map.
    private static byte[] accountFile() {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        out.write(0x86);
        text(out, "avatar");
        text(out, "");
        text(out, "id");
        out.write(0xcd);
        out.write(ACCOUNT_ID >> 8);
        out.write(ACCOUNT_ID & 0xff);
        text(out, "name");
        text(out, "Ann");
        text(out, "token");
        text(out, TOKEN);
        text(out, "ts");
        out.write(0);
        text(out, "type");
        out.write(3);
        return out.toByteArray();
    }

    private static void text(ByteArrayOutputStream out, String s) {
        byte[] bytes = s.getBytes(StandardCharsets.UTF_8);
        out.write(0xa0 | bytes.length);  // every text here is shorter than 32 bytes
        out.write(bytes, 0, bytes.length);
    }
}
