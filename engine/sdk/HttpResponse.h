#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace douse {

// What a download gives its caller.
struct HttpResponse {
    bool ok = false;     // a 2xx answer whose body arrived whole and within the size cap
    int status = 0;      // of the last answer; 0 when none was read
    std::string body;    // as received (text is UTF-8 by convention); empty on a transport error
    std::string error;   // why ok is false
    std::string finalUrl;
    std::multimap<std::string, std::string> headers;  // of the last answer; names in lower case

    // The first value of a header field (name in lower case).
    std::optional<std::string> header(std::string_view name) const;
};

// How a transfer ended on the wire, before its answer is judged.
enum class HttpTransport { Completed, TimedOut, BodyTooLarge, Cancelled, Failed };

// Everything one download brought back, unjudged.
struct HttpExchange {
    HttpTransport transport = HttpTransport::Failed;
    std::string transportError;  // what went wrong, for TimedOut and Failed
    std::string headerBlock;     // every header line of every answer (redirects, 100 Continue), as sent
    std::string body;            // the bytes kept; a transfer stops once it passes the cap
    std::string finalUrl;
};

// Our part of reading an answer: the status line and header fields of the last answer in the
// block, the body size cap, and what the game gets: ok only for a 2xx answer that arrived whole
// within maxBodyBytes. Pure (no I/O, no library state), so it may be fed any bytes.
HttpResponse readHttpResponse(const HttpExchange& exchange, size_t maxBodyBytes);

}  // namespace douse
