/*
 * Turns the raw result of a transfer into the response the caller gets. The header block is
 * scanned line by line, and each status line starts afresh, so the last answer remains. The
 * transport result is judged first, then body size, presence of a status and its range; the first
 * failed check sets the error. Only an exchange that passes them all gets ok.
 */
#include "engine/sdk/HttpResponse.h"

#include <cctype>
#include <vector>

namespace douse {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, which bytes above 0x7F would be
    // where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "HTTP/1.1 200 OK", "HTTP/2 404": the code, or 0 when the line is no status line.
int statusOf(std::string_view line) {
    if (line.size() < 5 || lower(line.substr(0, 5)) != "http/") return 0;
    const size_t space = line.find(' ');
    // Needs three characters after the space. In "HTTP/1.1 200" the space is at 8, so the line
    // must have at least 12.
    if (space == std::string_view::npos || line.size() < space + 4) return 0;
    std::string_view code = line.substr(space + 1, 3);
    if (!isDigit(code[0]) || !isDigit(code[1]) || !isDigit(code[2])) return 0;
    // A fourth character has to be a space, so "HTTP/1.1 2000" isn't read as 200.
    if (line.size() > space + 4 && line[space + 4] != ' ') return 0;
    const int status = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    return status >= 100 && status <= 599 ? status : 0;
}

struct Head {
    int status = 0;
    std::multimap<std::string, std::string> headers;
};

// The last answer of the block: a status line starts an answer, its fields follow. Lines that
// are neither are skipped; a folded line continues the field before it.
Head lastHead(std::string_view block) {
    Head head;
    std::multimap<std::string, std::string>::iterator last = head.headers.end();
    while (!block.empty()) {
        const size_t end = block.find('\n');
        std::string_view line = block.substr(0, end);
        // The last line may lack a line break; emptying the block then ends the loop.
        block = end == std::string_view::npos ? std::string_view() : block.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (const int status = statusOf(line)) {
            // After a 301 followed by a 200, just the 200 and its fields are left. The iterator
            // must be reset too, since it pointed into the map being replaced.
            head = Head{status, {}};
            last = head.headers.end();
            continue;
        }
        if (head.status == 0) continue;
        if ((line.front() == ' ' || line.front() == '\t') && last != head.headers.end()) {
            // A value "a" continued by a line holding a tab and "b" becomes "a b". With no field
            // yet in this answer, such a line is treated as an ordinary one.
            last->second += ' ';
            last->second += trim(line);
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) continue;
        last = head.headers.emplace(lower(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
    }
    return head;
}

std::string tooLarge(size_t maxBodyBytes) { return "body larger than " + std::to_string(maxBodyBytes) + " bytes"; }

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    auto it = headers.find(std::string(name));
    if (it == headers.end()) return std::nullopt;
    return it->second;
}

HttpResponse readHttpResponse(const HttpExchange& exchange, size_t maxBodyBytes) {
    HttpResponse response;
    response.finalUrl = exchange.finalUrl;
    // Read before the transport is judged, so a cancelled or timed-out download still reports the
    // status and headers that arrived.
    Head head = lastHead(exchange.headerBlock);
    response.status = head.status;
    response.headers = std::move(head.headers);
    switch (exchange.transport) {
        case HttpTransport::Cancelled:
            response.error = "download cancelled";
            return response;
        case HttpTransport::BodyTooLarge:
            response.error = tooLarge(maxBodyBytes);
            return response;
        case HttpTransport::TimedOut:
            response.error = "timed out" + (exchange.transportError.empty() ? "" : ": " + exchange.transportError);
            return response;
        case HttpTransport::Failed:
            response.error = exchange.transportError.empty() ? "download failed" : exchange.transportError;
            return response;
        case HttpTransport::Completed:
            break;
    }
    // A body of exactly the cap passes. The check is repeated here because the exchange may come
    // from a caller that applied no cap.
    if (exchange.body.size() > maxBodyBytes) {
        response.error = tooLarge(maxBodyBytes);
        return response;
    }
    if (response.status == 0) {
        response.error = "not an HTTP answer";
        return response;
    }
    // Copied before the status is judged, so the page sent with a 404 is available although ok
    // stays false.
    response.body = exchange.body;
    if (response.status < 200 || response.status > 299) {
        response.error = "HTTP status " + std::to_string(response.status);
        return response;
    }
    response.ok = true;
    return response;
}

}  // namespace douse
