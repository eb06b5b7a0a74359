/*
 * Runs one blocking download on libcurl's multi interface. get() checks the link, configures a
 * handle and loops: let the library work, check for completion, a stop request or silence, then
 * sleep briefly. Library callbacks collect headers and body in a Transfer on get()'s stack, which
 * also records when data last came in. However the transfer ends, the collected exchange goes
 * through readHttpResponse, which decides what the caller sees.
 */
#include "engine/sdk/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/platform/AppInfo.h"

namespace douse {
namespace {

using Clock = std::chrono::steady_clock;

// The longest the transfer loop sleeps between looks at its time-outs and stop request.
constexpr int kPollMs = 50;

void initLibraryOnce() {
    // Thread-safe as a function-local static; the library stays up until exit.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

// One download's state, shared with the library's callbacks.
struct Transfer {
    explicit Transfer(const HttpOptions& o) : options(o) {}
    const HttpOptions& options;
    HttpExchange exchange;
    bool bodyOverCap = false;
    bool headersOverCap = false;
    // Starts at construction, so time spent resolving and connecting counts as silence until the
    // first header or body byte arrives.
    Clock::time_point lastByte = Clock::now();
    char errorText[CURL_ERROR_SIZE] = {};
};

// Keeps at most `cap` bytes; returning less than it was given stops the transfer.
size_t keep(std::string& into, const char* data, size_t bytes, size_t cap, bool& overCap) {
    // The min keeps the subtraction from wrapping below zero. With a cap of 10 and 8 bytes held,
    // room is 2: of 5 new bytes 2 are kept, and returning 0 instead of 5 makes the library abort.
    const size_t room = cap - std::min(into.size(), cap);
    if (bytes > room) {
        into.append(data, room);
        overCap = true;
        return 0;
    }
    into.append(data, bytes);
    return bytes;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->lastByte = Clock::now();
    // The library hands over decoded bytes, so the cap limits the decompressed size, not just what
    // crossed the network.
    return keep(t->exchange.body, data, size * count, t->options.maxBodyBytes, t->bodyOverCap);
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->lastByte = Clock::now();
    // Headers of all answers in a redirect chain pile up in one block, so the cap applies to their
    // sum.
    return keep(t->exchange.headerBlock, data, size * count, t->options.maxHeaderBytes, t->headersOverCap);
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

void configure(CURL* easy, const std::string& url, Transfer& t) {
    const HttpOptions& o = t.options;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // libcurl reads -1 as unlimited redirects, so negative settings are raised to 0, which follows
    // none.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(std::max(o.maxRedirects, 0)));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!o.trustedCertificates.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, o.trustedCertificates.c_str());
        // Clearing the directory keeps a default certificate directory from being used beside the
        // given file.
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    // Zero would select libcurl's default connect limit here and no limit at all for the total
    // below, so both are at least 1 ms.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(o.connectTimeoutMs, 1)));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::max(o.totalTimeoutMs, 1)));
    // An announced length over the cap is refused before any of the body arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever the library can decode
    // The temporary string may go right after the call because libcurl copies string options.
    curl_easy_setopt(easy, CURLOPT_USERAGENT, ("Douse/" + AppInfo::version()).c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for DNS time-outs
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    // The library writes here during the transfer, so the Transfer has to outlive the easy handle;
    // get() declares it first for that reason.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
}

std::string describe(CURLcode code, const Transfer& t) {
    // The error buffer holds the more specific text but can stay empty, in which case the generic
    // text for the code is used.
    const std::string detail = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "cannot resolve the host: " + detail;
        case CURLE_COULDNT_CONNECT:
            return "cannot connect: " + detail;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return "certificate refused: " + detail;
        case CURLE_TOO_MANY_REDIRECTS:
            return "more than " + std::to_string(t.options.maxRedirects) + " redirects";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "only http:// and https:// links are supported: " + detail;
        case CURLE_URL_MALFORMAT:
            return "malformed link: " + detail;
        default:
            return detail;
    }
}

// Sorts the library's result into how the transfer ended.
void finish(CURLcode code, Transfer& t) {
    // Hitting one of our caps reaches the library as a plain write error. The flags are therefore
    // tested before the remaining codes, or an oversized body would be reported as a failed write.
    HttpExchange& x = t.exchange;
    if (code == CURLE_OK) {
        x.transport = HttpTransport::Completed;
    } else if (t.bodyOverCap || code == CURLE_FILESIZE_EXCEEDED) {
        x.transport = HttpTransport::BodyTooLarge;
    } else if (t.headersOverCap) {
        x.transport = HttpTransport::Failed;
        x.transportError = "header lines larger than " + std::to_string(t.options.maxHeaderBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        x.transport = HttpTransport::TimedOut;
        x.transportError = describe(code, t);
    } else {
        x.transport = HttpTransport::Failed;
        x.transportError = describe(code, t);
    }
}

}  // namespace

HttpResponse HttpClient::get(std::string_view url, const HttpOptions& options, std::stop_token stop) {
    initLibraryOnce();
    Transfer t(options);
    const std::string link(url);
    t.exchange.finalUrl = link;
    std::string problem;
    if (!isSupportedUrl(link, &problem)) {
        // The transport is still Failed, its initial value, so this text becomes the response's
        // error.
        t.exchange.transportError = problem;
        return readHttpResponse(t.exchange, options.maxBodyBytes);
    }
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        t.exchange.transportError = "cannot start a transfer";
        return readHttpResponse(t.exchange, options.maxBodyBytes);
    }
    configure(easy.get(), link, t);
    curl_multi_add_handle(multi.get(), easy.get());
    {
        // A stop request wakes the loop at once instead of at its next look.
        std::stop_callback wake(stop, [m = multi.get()] { curl_multi_wakeup(m); });
        const auto idleLimit = std::chrono::milliseconds(std::max(options.readTimeoutMs, 1));
        for (;;) {
            int running = 0;
            curl_multi_perform(multi.get(), &running);
            if (!running) {
                int left = 0;
                // Stands if the library reports no result for the transfer, which then counts as
                // failed rather than completed.
                CURLcode code = CURLE_RECV_ERROR;
                while (CURLMsg* m = curl_multi_info_read(multi.get(), &left))
                    if (m->msg == CURLMSG_DONE) code = m->data.result;
                finish(code, t);
                break;
            }
            // Checked after the transfer had its turn, so a download that finishes in the same
            // pass is returned and not cancelled.
            if (stop.stop_requested()) {
                t.exchange.transport = HttpTransport::Cancelled;
                break;
            }
            const auto idle = Clock::now() - t.lastByte;
            if (idle >= idleLimit) {
                t.exchange.transport = HttpTransport::TimedOut;
                t.exchange.transportError = "no data for " + std::to_string(options.readTimeoutMs) + " ms";
                break;
            }
            const auto untilIdle = std::chrono::duration_cast<std::chrono::milliseconds>(idleLimit - idle).count();
            // Sleeps until data, a wakeup or the nearest deadline. With a 15000 ms limit, 1000 ms
            // of silence gives a 50 ms wait and 14980 ms gives 20 ms. A remainder under 1 ms
            // truncates to 0 and is raised to 1, so the loop doesn't spin.
            curl_multi_poll(multi.get(), nullptr, 0, int(std::clamp<long long>(untilIdle, 1, kPollMs)), nullptr);
        }
    }
    // The stop callback was destroyed with the block above, and its destructor waits for a running
    // call, so no wakeup can reach the multi handle once it is freed. The address returned here
    // belongs to the easy handle and is copied while that handle lives.
    char* effective = nullptr;
    if (curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        t.exchange.finalUrl = effective;
    curl_multi_remove_handle(multi.get(), easy.get());
    return readHttpResponse(t.exchange, options.maxBodyBytes);
}

bool HttpClient::isSupportedUrl(std::string_view url, std::string* problem) {
    auto fail = [&](std::string reason) {
        if (problem) *problem = std::move(reason);
        return false;
    };
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and pass
    // for a control character. Refusing zero bytes also means c_str() below can't cut the link
    // short.
    for (char ch : url)
        if (static_cast<unsigned char>(ch) <= ' ' || ch == 0x7f) return fail("the link contains spaces or control characters");
    initLibraryOnce();
    CURLU* parsed = curl_url();
    if (!parsed) return fail("cannot parse links");
    const std::string link(url);
    bool ok = false;
    // Without flags the parser doesn't guess a scheme, so "host/page" is refused as malformed.
    if (curl_url_set(parsed, CURLUPART_URL, link.c_str(), 0) != CURLUE_OK) {
        fail("malformed link");
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        const std::string s = scheme ? scheme : "";
        if (s != "http" && s != "https") fail("only http:// and https:// links are supported");
        else if (!host || !*host) fail("no host in the link");
        else ok = true;
        // Both strings were allocated by the library for the caller; freeing a null one does
        // nothing.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return ok;
}

}  // namespace douse
