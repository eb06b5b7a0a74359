#include <gtest/gtest.h>

#include <string>

#include "engine/sdk/HttpClient.h"
#include "tests/engine/sdk/LoopbackHttpServer.h"

using namespace douse;
using douse::test::LoopbackHttpServer;

namespace {

TEST(HttpUrl, ParsesPlainHttpLinksOnly) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        int port;
        const char* target;
    };
    const Case cases[] = {
        {"http://example.test", true, "example.test", 80, "/"},
        {"HTTP://Example.test:8080/a/b?x=1#frag", true, "Example.test", 8080, "/a/b?x=1"},
        {"http://127.0.0.1?q", true, "127.0.0.1", 80, "/?q"},
        {"http://[::1]:81/x", true, "::1", 81, "/x"},
        {"https://example.test/", false, "", 0, ""},
        {"ftp://example.test/", false, "", 0, ""},
        {"http://", false, "", 0, ""},
        {"http://host:0/", false, "", 0, ""},
        {"http://host:99999/", false, "", 0, ""},
        {"http://host:80x/", false, "", 0, ""},
        {"http://host/a b", false, "", 0, ""},
        {"http://host/\r\nX-Injected: 1", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto url = HttpUrl::parse(c.url, &problem);
        ASSERT_EQ(url.has_value(), c.ok) << c.url << " " << problem;
        if (!c.ok) {
            EXPECT_FALSE(problem.empty()) << c.url;
            continue;
        }
        EXPECT_EQ(url->host, c.host) << c.url;
        EXPECT_EQ(url->port, c.port) << c.url;
        EXPECT_EQ(url->target, c.target) << c.url;
    }
    std::string problem;
    HttpUrl::parse("https://example.test/", &problem);
    EXPECT_NE(problem.find("TLS"), std::string::npos) << problem;
}

TEST(HttpClient, SendsAnHttp11GetAndReadsAContentLengthBody) {
    LoopbackHttpServer server;
    server.route("/config?v=2", LoopbackHttpServer::plain("héllo\nworld"));
    const HttpResponse r = HttpClient::get(server.url("/config?v=2"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "héllo\nworld");
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    EXPECT_EQ(request.rfind("GET /config?v=2 HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"), std::string::npos);
    EXPECT_NE(request.find("\r\nConnection: close\r\n"), std::string::npos);
}

TEST(HttpClient, ReadsChunkedAndCloseDelimitedBodies) {
    LoopbackHttpServer server;
    server.route("/chunked",
                 "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                 "5\r\nhello\r\n"
                 "1;name=ext\r\n \r\n"
                 "A\r\n0123456789\r\n"
                 "0\r\nX-Trailer: yes\r\n\r\n");
    server.route("/close", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nuntil the end");
    server.route("/empty", "HTTP/1.1 204 No Content\r\n\r\n");
    HttpResponse r = HttpClient::get(server.url("/chunked"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "hello 0123456789");
    r = HttpClient::get(server.url("/close"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "until the end");
    r = HttpClient::get(server.url("/empty"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "");
}

TEST(HttpClient, ErrorStatusesAndBrokenAnswersFail) {
    LoopbackHttpServer server;
    server.route("/short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this");
    server.route("/garbage", "SSH-2.0-nope\r\n\r\n");
    server.route("/badchunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n");
    server.route("/server-error", LoopbackHttpServer::plain("oops", "500 Internal Server Error"));

    HttpResponse r = HttpClient::get(server.url("/missing"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_NE(r.error.find("404"), std::string::npos) << r.error;
    r = HttpClient::get(server.url("/server-error"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 500);
    for (const char* path : {"/short", "/garbage", "/badchunk"}) {
        r = HttpClient::get(server.url(path));
        EXPECT_FALSE(r.ok) << path;
        EXPECT_FALSE(r.error.empty()) << path;
    }
}

TEST(HttpClient, FollowsAFewRedirectsAndStopsLoops) {
    LoopbackHttpServer server;
    server.route("/old", LoopbackHttpServer::plain("", "301 Moved Permanently", "Location: /dir/page\r\n"));
    server.route("/dir/page", LoopbackHttpServer::plain("", "302 Found", "Location: next\r\n"));
    server.route("/dir/next", LoopbackHttpServer::plain("", "307 Temporary Redirect",
                                                        "Location: " + server.url("/final") + "\r\n"));
    server.route("/final", LoopbackHttpServer::plain("arrived"));
    server.route("/loop", LoopbackHttpServer::plain("", "302 Found", "Location: /loop\r\n"));

    HttpResponse r = HttpClient::get(server.url("/old"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "arrived");
    EXPECT_EQ(r.finalUrl, server.url("/final"));
    EXPECT_EQ(server.requests().size(), 4u);

    HttpOptions options;
    options.maxRedirects = 3;
    r = HttpClient::get(server.url("/loop"), options);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("redirects"), std::string::npos) << r.error;
    EXPECT_EQ(server.requests().size(), 4u + 4u);  // the first request and three redirects
}

TEST(HttpClient, ConnectionRefusedAndHttpsFailWithoutThrowing) {
    HttpResponse r = HttpClient::get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("cannot connect"), std::string::npos) << r.error;
    r = HttpClient::get("https://127.0.0.1/");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("TLS"), std::string::npos) << r.error;
}

TEST(HttpClient, ASilentServerTimesOut) {
    LoopbackHttpServer server;
    server.route("/silent", "", true);
    HttpOptions options;
    options.readTimeoutMs = 150;
    const HttpResponse r = HttpClient::get(server.url("/silent"), options);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST(HttpClient, RefusesBodiesOverTheLimit) {
    LoopbackHttpServer server;
    server.route("/big", LoopbackHttpServer::plain(std::string(5000, 'x')));
    server.route("/bigclose", "HTTP/1.0 200 OK\r\n\r\n" + std::string(5000, 'x'));
    HttpOptions options;
    options.maxBodyBytes = 1000;
    for (const char* path : {"/big", "/bigclose"}) {
        const HttpResponse r = HttpClient::get(server.url(path), options);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_NE(r.error.find("larger"), std::string::npos) << r.error;
    }
}

}  // namespace
