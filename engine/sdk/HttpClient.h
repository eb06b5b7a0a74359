#pragma once
#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>

#include "engine/sdk/HttpResponse.h"

namespace douse {

struct HttpOptions {
    int connectTimeoutMs = 10000;  // the TLS handshake included
    // No byte for this long ends the download.
    int readTimeoutMs = 15000;
    // The whole download, redirects included, must end within this.
    int totalTimeoutMs = 60000;
    int maxRedirects = 5;
    // Larger bodies are cut off with an error rather than held in memory.
    size_t maxBodyBytes = 16u << 20;
    size_t maxHeaderBytes = 64u << 10;
    // A PEM file of the certificates to trust instead of the system's (a pinned server, tests).
    std::string trustedCertificates;
};

// Text downloads over http:// and https:// (certificates and host names always checked),
// following up to maxRedirects redirects, bodies decompressed. Blocks the calling thread, so run
// it on a worker; a stop request ends it within a moment as "download cancelled".
class HttpClient {
public:
    static HttpResponse get(std::string_view url, const HttpOptions& options = {}, std::stop_token stop = {});

    // Whether get() would try the link: http:// or https:// with a host, no spaces or control
    // characters. problem says why not.
    static bool isSupportedUrl(std::string_view url, std::string* problem = nullptr);
};

}  // namespace douse
