/*
 * Runs HttpClient::get against a loopback server and readHttpResponse against hand-built
 * exchanges. The network tests register raw answers by path, fetch them, and judge the returned
 * HttpResponse, in several cases together with the request heads the server recorded. SecureServer
 * joins the two sides for HTTPS by writing the served certificate to a file that the client
 * options trust. Failures are expected as ok == false with an error text, and a status of 0 when
 * no HTTP answer was read.
 */
#include <gtest/gtest.h>

#include <stop_token>
#include <string>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/sdk/HttpClient.h"
#include "tests/engine/sdk/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

using namespace douse;
using douse::test::LoopbackHttpServer;
using douse::test::TestCertificate;

namespace {

// An HTTPS server on 127.0.0.1 with a certificate made now, and options that trust it.
struct SecureServer {
    // The given certificate is both served and trusted, so a test can single out another defect,
    // such as a wrong name. A test that wants an unknown issuer clears options.trustedCertificates
    // afterwards.
    explicit SecureServer(const TestCertificate& certificate = TestCertificate::make("IP:127.0.0.1"))
        : server(certificate) {
        Files::writeAllText(dir / "trusted.pem", certificate.certificatePem);
        options.trustedCertificates = (dir / "trusted.pem").string();
    }
    test::TempDir dir{"https"};
    LoopbackHttpServer server;
    HttpOptions options;
};

TEST(HttpClient, DownloadsOverHttpsFromATrustedServer) {
    SecureServer s;
    // The query is part of the route's key. The é takes two bytes in UTF-8, so the Content-Length
    // that plain() computes is 12, counting bytes rather than characters.
    s.server.route("/config?v=2", LoopbackHttpServer::plain("héllo\nworld", "200 OK", "X-Kind: text\r\n"));
    // Chunk sizes are hexadecimal: 5 bytes "hello", 1 byte " " with an extension to be ignored, A
    // (10) digits, then 0 to end. Joined they give "hello 0123456789".
    s.server.route("/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                               "5\r\nhello\r\n1;name=ext\r\n \r\nA\r\n0123456789\r\n0\r\n\r\n");
    HttpResponse r = HttpClient::get(s.server.url("/config?v=2"), s.options);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "héllo\nworld");
    // The header was sent as X-Kind, so this also checks that lookup ignores case.
    EXPECT_EQ(r.header("x-kind"), std::optional<std::string>("text"));
    ASSERT_EQ(s.server.requests().size(), 1u);
    const std::string request = s.server.requests()[0];
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(request.rfind("GET /config?v=2 HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("\r\nUser-Agent: Douse/"), std::string::npos) << request;

    r = HttpClient::get(s.server.url("/chunked"), s.options);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "hello 0123456789");
}

TEST(HttpClient, RefusesBadCertificates) {
    struct Case {
        const char* what;
        TestCertificate served;
        bool trustServed;  // else the system's store, which does not know it
    };
    // Each case has a single defect: the first names the right address but its issuer is not
    // trusted, while the other two are trusted but carry a wrong name or a past expiry.
    const Case cases[] = {
        {"unknown issuer", TestCertificate::make("IP:127.0.0.1"), false},
        {"another host's name", TestCertificate::make("DNS:other.test"), true},
        {"expired", TestCertificate::make("IP:127.0.0.1", -2), true},
    };
    for (const Case& c : cases) {
        SecureServer s(c.served);
        if (!c.trustServed) s.options.trustedCertificates.clear();
        s.server.route("/secret", LoopbackHttpServer::plain("must not be read"));
        const HttpResponse r = HttpClient::get(s.server.url("/secret"), s.options);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.body, "") << c.what;
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_NE(r.error.find("certificate"), std::string::npos) << c.what << ": " << r.error;
        // The server records a head only after the TLS handshake, so an empty list proves the
        // client gave up before sending the path.
        EXPECT_TRUE(s.server.requests().empty()) << c.what << ": the request was sent";
    }
}

TEST(HttpClient, FollowsAFewRedirectsAndEndsALoop) {
    SecureServer s;
    LoopbackHttpServer& server = s.server;
    // The chain covers three forms of Location: an absolute path, a relative name and a full URL.
    server.route("/old", LoopbackHttpServer::plain("", "301 Moved Permanently", "Location: /dir/page\r\n"));
    // The relative "next" is resolved against /dir/page, which gives /dir/next.
    server.route("/dir/page", LoopbackHttpServer::plain("", "302 Found", "Location: next\r\n"));
    server.route("/dir/next", LoopbackHttpServer::plain("", "307 Temporary Redirect",
                                                        "Location: " + server.url("/final") + "\r\n"));
    server.route("/final", LoopbackHttpServer::plain("arrived"));
    server.route("/loop", LoopbackHttpServer::plain("", "302 Found", "Location: /loop\r\n"));

    HttpResponse r = HttpClient::get(server.url("/old"), s.options);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "arrived");
    EXPECT_EQ(r.finalUrl, server.url("/final"));
    // One request each for /old, /dir/page, /dir/next and /final.
    EXPECT_EQ(server.requests().size(), 4u);

    s.options.maxRedirects = 3;
    r = HttpClient::get(server.url("/loop"), s.options);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("more than 3 redirects"), std::string::npos) << r.error;
    EXPECT_EQ(server.requests().size(), 4u + 4u);  // the first request and three redirects
}

TEST(HttpClient, SlowServersTimeOut) {
    SecureServer s;
    s.server.route("/silent", "", true);
    // With 20 ms after each byte, the 400 body bytes alone need 8 seconds, far beyond the 300 ms
    // total allowed below.
    s.server.route("/trickle", LoopbackHttpServer::Route{LoopbackHttpServer::plain(std::string(400, 'x')), false, 20});
    struct Case {
        const char* path;
        int readTimeoutMs;
        int totalTimeoutMs;
    };
    // Each case makes one limit short and the other too long to matter. /silent sends nothing and
    // hits the 200 ms read limit; /trickle keeps sending bytes, so only the total limit can end
    // it.
    for (const Case c : {Case{"/silent", 200, 60000}, Case{"/trickle", 15000, 300}}) {
        HttpOptions options = s.options;
        options.readTimeoutMs = c.readTimeoutMs;
        options.totalTimeoutMs = c.totalTimeoutMs;
        const HttpResponse r = HttpClient::get(s.server.url(c.path), options);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.body, "") << c.path;
        EXPECT_EQ(r.error.rfind("timed out", 0), 0u) << c.path << ": " << r.error;
    }
}

TEST(HttpClient, OversizedBodiesAreCutWithAnError) {
    SecureServer s;
    const std::string big(5000, 'x');
    s.server.route("/announced", LoopbackHttpServer::plain(big));
    // With neither a length nor chunks, the body ends when the connection closes, so the excess
    // shows only while reading.
    s.server.route("/until-close", "HTTP/1.0 200 OK\r\n\r\n" + big);
    // 1388 in hexadecimal is 5000, the size of the single chunk.
    s.server.route("/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1388\r\n" + big + "\r\n0\r\n\r\n");
    // A body of exactly maxBodyBytes must pass: 1000 is accepted, and only more than that is an
    // error.
    s.server.route("/at-the-cap", LoopbackHttpServer::plain(std::string(1000, 'y')));
    s.options.maxBodyBytes = 1000;
    for (const char* path : {"/announced", "/until-close", "/chunked"}) {
        const HttpResponse r = HttpClient::get(s.server.url(path), s.options);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.body, "") << path;
        EXPECT_EQ(r.error, "body larger than 1000 bytes") << path;
    }
    const HttpResponse r = HttpClient::get(s.server.url("/at-the-cap"), s.options);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body.size(), 1000u);
}

TEST(HttpClient, ErrorStatusesRefusedConnectionsAndOtherLinksFail) {
    // Plain HTTP needs no trust file, so the calls here use the default options.
    LoopbackHttpServer server;
    server.route("/server-error", LoopbackHttpServer::plain("oops", "500 Internal Server Error"));
    // No route has this path, so the server's built-in 404 answers.
    HttpResponse r = HttpClient::get(server.url("/missing"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.error, "HTTP status 404");
    r = HttpClient::get(server.url("/server-error"));
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "oops") << "an error page is kept for the log";

    r = HttpClient::get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error.rfind("cannot connect", 0), 0u) << r.error;

    // These cover other schemes, a space, a line break that would smuggle in an extra header, a
    // missing scheme and a missing host. get() is called as well, because it must refuse such
    // links even when the caller has not asked isSupportedUrl() first.
    for (const char* link : {"ftp://127.0.0.1/x", "file:///etc/passwd", "http://host/a b", "http://host/\r\nX: 1",
                             "not a link", "https://"}) {
        std::string problem;
        EXPECT_FALSE(HttpClient::isSupportedUrl(link, &problem)) << link;
        EXPECT_FALSE(problem.empty()) << link;
        r = HttpClient::get(link);
        EXPECT_FALSE(r.ok) << link;
        EXPECT_FALSE(r.error.empty()) << link;
    }
    // The scheme is matched without regard to case, and a port, query and fragment are allowed.
    EXPECT_TRUE(HttpClient::isSupportedUrl("HTTPS://Example.test:8443/a?b=1#c"));
}

TEST(HttpClient, AStopRequestCancelsTheDownload) {
    LoopbackHttpServer server;
    // The server stays silent until it is destroyed, so only the stop request can end this
    // download early.
    server.route("/silent", "", true);
    std::stop_source stop;
    // The worker writes this and the test reads it only after join(), so it needs no lock.
    HttpResponse r;
    std::thread worker([&] { r = HttpClient::get(server.url("/silent"), {}, stop.get_token()); });
    while (server.requests().empty()) std::this_thread::yield();
    // The loop above has seen the request arrive, so the stop lands while the client waits for an
    // answer, not before it has connected.
    stop.request_stop();
    worker.join();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "download cancelled");
}

TEST(ReadHttpResponse, JudgesTheLastAnswerOfTheHeaderBlock) {
    struct Case {
        const char* what;
        HttpTransport transport;
        std::string headers;
        std::string body;
        bool ok;
        int status;
        std::string error;
        std::string contentType;
    };
    // Its Content-Type is text/html so that a header leaking from the redirect into the final
    // answer would show; the case that uses it expects a/b.
    const std::string redirect = "HTTP/1.1 302 Found\r\nLocation: /b\r\nContent-Type: text/html\r\n\r\n";
    // The cases include a status line without a reason phrase, bare line feeds, a folded field
    // ("a" continued by "b" reads as "a b") and a four-digit status code, which is no HTTP answer.
    // In "cut by the cap" the body is exactly 10 bytes, within the limit, so only the transport
    // result tells that more was coming.
    const Case cases[] = {
        {"plain", HttpTransport::Completed, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n", "x", true, 200, "", "text/plain"},
        {"after a redirect", HttpTransport::Completed, redirect + "HTTP/2 200\r\ncontent-type: a/b\r\n\r\n", "x", true, 200, "", "a/b"},
        {"interim answer", HttpTransport::Completed, "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n", "", true, 204, "", ""},
        {"folded field, junk lines", HttpTransport::Completed, "HTTP/1.1 200 OK\nContent-Type: a\n\t b\nno colon\n: x\n\n", "", true, 200, "", "a b"},
        {"error status keeps the page", HttpTransport::Completed, "HTTP/1.1 404 Not Found\r\n\r\n", "gone", false, 404, "HTTP status 404", ""},
        {"only an interim answer", HttpTransport::Completed, "HTTP/1.1 100 Continue\r\n\r\n", "", false, 100, "HTTP status 100", ""},
        {"no status line", HttpTransport::Completed, "SSH-2.0-x\r\nA: b\r\n\r\n", "x", false, 0, "not an HTTP answer", ""},
        {"bad status code", HttpTransport::Completed, "HTTP/1.1 2000 OK\r\n\r\n", "x", false, 0, "not an HTTP answer", ""},
        {"body over the cap", HttpTransport::Completed, "HTTP/1.1 200 OK\r\n\r\n", std::string(11, 'x'), false, 200, "body larger than 10 bytes", ""},
        {"cut by the cap", HttpTransport::BodyTooLarge, "HTTP/1.1 200 OK\r\n\r\n", std::string(10, 'x'), false, 200, "body larger than 10 bytes", ""},
        {"timed out", HttpTransport::TimedOut, "", "", false, 0, "timed out", ""},
        {"cancelled", HttpTransport::Cancelled, "HTTP/1.1 200 OK\r\n\r\n", "x", false, 200, "download cancelled", ""},
        {"failed", HttpTransport::Failed, "", "", false, 0, "download failed", ""},
    };
    for (const Case& c : cases) {
        HttpExchange x;
        x.transport = c.transport;
        x.headerBlock = c.headers;
        x.body = c.body;
        x.finalUrl = "https://a.test/b";
        // The cap of 10 bytes is what the 11-byte case exceeds.
        const HttpResponse r = readHttpResponse(x, 10);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.header("content-type").value_or(""), c.contentType) << c.what;
        // The body survives on success or with a status of 300 and up, so the 404 page "gone" is
        // kept, while a cancelled 200 loses its "x".
        EXPECT_EQ(r.body, c.ok || r.status >= 300 ? c.body : "") << c.what;
        EXPECT_EQ(r.finalUrl, "https://a.test/b") << c.what;
    }
}

}  // namespace
