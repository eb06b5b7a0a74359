#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace douse {

// Where an http:// link points. Only plain HTTP: there is no TLS library on board.
struct HttpUrl {
    std::string host;
    int port = 80;
    std::string target = "/";  // path and query, always beginning with "/"

    // "http://host[:port][/path][?query]" (a fragment is dropped); nullopt and a reason otherwise.
    static std::optional<HttpUrl> parse(std::string_view url, std::string* problem = nullptr);
    // The Host header value: the host, with the port when it is not 80.
    std::string hostHeader() const;
};

struct HttpOptions {
    int connectTimeoutMs = 10000;
    // No byte for this long while reading the answer ends the download.
    int readTimeoutMs = 15000;
    // The whole download, redirects included, must end within this.
    int totalTimeoutMs = 60000;
    int maxRedirects = 5;
    // Larger bodies are refused rather than held in memory.
    size_t maxBodyBytes = 16u << 20;
};

struct HttpResponse {
    bool ok = false;     // a 2xx answer whose body arrived whole
    int status = 0;      // the last status line's code; 0 when none was read
    std::string body;    // the body as received (text is UTF-8 by convention)
    std::string error;   // why ok is false
    std::string finalUrl;
};

// A small blocking HTTP/1.1 client for text downloads: GET with "Connection: close", follows
// up to maxRedirects redirects, understands Content-Length, chunked and read-to-close bodies.
// Blocks the calling thread, so run it on a worker.
class HttpClient {
public:
    static HttpResponse get(std::string_view url, const HttpOptions& options = {});
};

}  // namespace douse
