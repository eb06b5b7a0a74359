#include "engine/sdk/HttpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

#include "engine/platform/AppInfo.h"

namespace douse {
namespace {

using Clock = std::chrono::steady_clock;

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && lower(text.substr(0, prefix.size())) == prefix;
}

// Carries the reason a step failed up to the response.
struct Failure {
    std::string reason;
};

// A connected socket with a read buffer; every wait is bounded by the idle and total limits.
class Connection {
public:
    Connection(const HttpOptions& options, Clock::time_point deadline) : options_(options), deadline_(deadline) {}
    ~Connection() {
        if (fd_ >= 0) ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const HttpUrl& url) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const std::string port = std::to_string(url.port);
        const int err = ::getaddrinfo(url.host.c_str(), port.c_str(), &hints, &found);
        if (err != 0) throw Failure{"cannot resolve " + url.host + ": " + ::gai_strerror(err)};
        std::string lastError = "no address";
        for (addrinfo* a = found; a; a = a->ai_next) {
            if (tryConnect(*a, lastError)) break;
        }
        ::freeaddrinfo(found);
        if (fd_ < 0) throw Failure{"cannot connect to " + url.hostHeader() + ": " + lastError};
    }

    void sendAll(std::string_view data) {
        while (!data.empty()) {
            wait(POLLOUT, options_.readTimeoutMs, "sending the request");
            const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
                throw Failure{std::string("send failed: ") + std::strerror(errno)};
            }
            data.remove_prefix(static_cast<size_t>(n));
        }
    }

    // One line without its CR LF (a bare LF is accepted too).
    std::string readLine(size_t limit = 16384) {
        for (;;) {
            const size_t end = buffer_.find('\n', pos_);
            if (end != std::string::npos) {
                std::string line = buffer_.substr(pos_, end - pos_);
                pos_ = end + 1;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            if (buffer_.size() - pos_ > limit) throw Failure{"header line too long"};
            if (!fill()) throw Failure{"connection closed in the middle of the answer"};
        }
    }

    void readExact(size_t count, std::string& out) {
        while (buffer_.size() - pos_ < count) {
            if (!fill()) throw Failure{"connection closed before the whole body arrived"};
        }
        out.append(buffer_, pos_, count);
        pos_ += count;
    }

    void readToClose(std::string& out, size_t limit) {
        for (;;) {
            out.append(buffer_, pos_, std::string::npos);
            buffer_.clear();
            pos_ = 0;
            if (out.size() > limit) throw Failure{"body larger than " + std::to_string(limit) + " bytes"};
            if (!fill()) return;
        }
    }

private:
    bool tryConnect(const addrinfo& a, std::string& lastError) {
        const int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a.ai_protocol);
        if (fd < 0) {
            lastError = std::strerror(errno);
            return false;
        }
        int rc = ::connect(fd, a.ai_addr, a.ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            const int waitMs = std::min(options_.connectTimeoutMs, remainingMs());
            rc = ::poll(&p, 1, std::max(waitMs, 0));
            if (rc == 0) {
                ::close(fd);
                lastError = "timed out";
                return false;
            }
            int soError = 0;
            socklen_t len = sizeof soError;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
            rc = soError == 0 && rc > 0 ? 0 : -1;
            errno = soError;
        }
        if (rc != 0) {
            lastError = std::strerror(errno);
            ::close(fd);
            return false;
        }
        fd_ = fd;
        return true;
    }

    int remainingMs() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        return static_cast<int>(std::max<long long>(left, 0));
    }

    void wait(short events, int idleMs, const char* what) {
        for (;;) {
            const int limit = std::min(idleMs, remainingMs());
            if (limit <= 0) throw Failure{std::string("timed out ") + what};
            pollfd p{fd_, events, 0};
            const int rc = ::poll(&p, 1, limit);
            if (rc > 0) return;
            if (rc == 0) throw Failure{std::string("timed out ") + what};
            if (errno != EINTR) throw Failure{std::string("poll failed: ") + std::strerror(errno)};
        }
    }

    // Appends what the socket has; false at the end of the stream.
    bool fill() {
        if (pos_ > 0 && pos_ == buffer_.size()) {
            buffer_.clear();
            pos_ = 0;
        }
        char chunk[8192];
        for (;;) {
            wait(POLLIN, options_.readTimeoutMs, "waiting for the answer");
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n > 0) {
                buffer_.append(chunk, static_cast<size_t>(n));
                return true;
            }
            if (n == 0) return false;
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            throw Failure{std::string("receive failed: ") + std::strerror(errno)};
        }
    }

    const HttpOptions& options_;
    Clock::time_point deadline_;
    int fd_ = -1;
    std::string buffer_;
    size_t pos_ = 0;
};

struct Head {
    int status = 0;
    std::multimap<std::string, std::string> headers;  // names in lower case

    std::optional<std::string> header(const std::string& name) const {
        auto it = headers.find(name);
        if (it == headers.end()) return std::nullopt;
        return it->second;
    }
};

Head readHead(Connection& c) {
    for (;;) {
        const std::string statusLine = c.readLine();
        // "HTTP/1.1 200 OK"
        if (!startsWithNoCase(statusLine, "http/1.") || statusLine.size() < 12 || statusLine[8] != ' ' ||
            !std::isdigit(static_cast<unsigned char>(statusLine[9])) ||
            !std::isdigit(static_cast<unsigned char>(statusLine[10])) ||
            !std::isdigit(static_cast<unsigned char>(statusLine[11])))
            throw Failure{"not an HTTP answer: '" + statusLine.substr(0, 80) + "'"};
        Head head;
        head.status = std::stoi(statusLine.substr(9, 3));
        for (int count = 0;; ++count) {
            if (count > 200) throw Failure{"too many header lines"};
            const std::string line = c.readLine();
            if (line.empty()) break;
            const size_t colon = line.find(':');
            if (colon == std::string::npos || colon == 0) throw Failure{"malformed header line: '" + line + "'"};
            head.headers.emplace(lower(trim(std::string_view(line).substr(0, colon))),
                                 std::string(trim(std::string_view(line).substr(colon + 1))));
        }
        // Interim answers (100 Continue and the like) come before the real one.
        if (head.status >= 100 && head.status < 200) continue;
        return head;
    }
}

std::optional<size_t> parseSize(std::string_view text, int base) {
    text = trim(text);
    if (text.empty() || text.size() > 15) return std::nullopt;
    size_t value = 0;
    for (char ch : text) {
        int digit;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            return std::nullopt;
        value = value * static_cast<size_t>(base) + static_cast<size_t>(digit);
    }
    return value;
}

std::string readChunked(Connection& c, size_t limit) {
    std::string body;
    for (;;) {
        const std::string sizeLine = c.readLine();
        const auto size = parseSize(std::string_view(sizeLine).substr(0, sizeLine.find(';')), 16);
        if (!size) throw Failure{"malformed chunk size '" + sizeLine + "'"};
        if (*size == 0) break;
        if (body.size() + *size > limit) throw Failure{"body larger than " + std::to_string(limit) + " bytes"};
        c.readExact(*size, body);
        if (!c.readLine().empty()) throw Failure{"chunk not followed by a line break"};
    }
    // Trailer fields, up to the empty line.
    for (int count = 0; !c.readLine().empty(); ++count)
        if (count > 200) throw Failure{"too many trailer lines"};
    return body;
}

std::string readBody(Connection& c, const Head& head, const HttpOptions& options) {
    if (head.status == 204 || head.status == 304) return {};
    if (const auto coding = head.header("transfer-encoding")) {
        const std::string codings = lower(*coding);
        if (codings.size() >= 7 && codings.compare(codings.size() - 7, 7, "chunked") == 0)
            return readChunked(c, options.maxBodyBytes);
        if (codings != "identity") throw Failure{"unsupported transfer coding '" + *coding + "'"};
    }
    if (const auto lengthText = head.header("content-length")) {
        const auto length = parseSize(*lengthText, 10);
        if (!length) throw Failure{"malformed Content-Length '" + *lengthText + "'"};
        for (auto [it, end] = head.headers.equal_range("content-length"); it != end; ++it)
            if (parseSize(it->second, 10) != length) throw Failure{"conflicting Content-Length headers"};
        if (*length > options.maxBodyBytes)
            throw Failure{"body larger than " + std::to_string(options.maxBodyBytes) + " bytes"};
        std::string body;
        c.readExact(*length, body);
        return body;
    }
    std::string body;
    c.readToClose(body, options.maxBodyBytes);
    return body;
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Location may be absolute, scheme-relative ("//host/x"), or a path on the same server.
std::string resolveLocation(const HttpUrl& base, const std::string& location) {
    if (location.find("://") != std::string::npos) return location;
    if (location.rfind("//", 0) == 0) return "http:" + location;
    const std::string origin = "http://" + base.hostHeader();
    if (!location.empty() && location.front() == '/') return origin + location;
    std::string dir = base.target.substr(0, base.target.find('?'));
    dir = dir.substr(0, dir.rfind('/') + 1);
    return origin + dir + location;
}

HttpResponse fetchOnce(const HttpUrl& url, const HttpOptions& options, Clock::time_point deadline, Head& head) {
    HttpResponse response;
    Connection c(options, deadline);
    c.open(url);
    const std::string request = "GET " + url.target + " HTTP/1.1\r\nHost: " + url.hostHeader() +
                                "\r\nUser-Agent: Douse/" + AppInfo::version() +
                                "\r\nAccept: */*\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
    c.sendAll(request);
    head = readHead(c);
    response.status = head.status;
    response.body = readBody(c, head, options);
    return response;
}

}  // namespace

std::optional<HttpUrl> HttpUrl::parse(std::string_view url, std::string* problem) {
    auto fail = [&](std::string reason) -> std::optional<HttpUrl> {
        if (problem) *problem = std::move(reason);
        return std::nullopt;
    };
    for (char ch : url)
        if (static_cast<unsigned char>(ch) <= ' ' || ch == 0x7f) return fail("the link contains spaces or control characters");
    if (startsWithNoCase(url, "https://")) return fail("https:// links are not supported (no TLS library)");
    if (!startsWithNoCase(url, "http://")) return fail("only http:// links are supported");
    std::string_view rest = url.substr(7);
    rest = rest.substr(0, rest.find('#'));
    const size_t hostEnd = std::min(rest.find_first_of("/?"), rest.size());
    std::string_view authority = rest.substr(0, hostEnd);
    if (authority.find('@') != std::string_view::npos) return fail("user names in links are not supported");
    HttpUrl out;
    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return fail("unclosed [ in the host");
        out.host = std::string(authority.substr(1, close - 1));
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return fail("junk after the host");
            portText = authority.substr(close + 2);
        }
    } else {
        const size_t colon = authority.find(':');
        out.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (out.host.empty()) return fail("no host in the link");
    if (!portText.empty()) {
        const auto port = parseSize(portText, 10);
        if (!port || *port == 0 || *port > 65535) return fail("bad port '" + std::string(portText) + "'");
        out.port = static_cast<int>(*port);
    }
    std::string_view target = rest.substr(hostEnd);
    if (target.empty())
        out.target = "/";
    else if (target.front() == '?')
        out.target = "/" + std::string(target);
    else
        out.target = std::string(target);
    return out;
}

std::string HttpUrl::hostHeader() const {
    const std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return port == 80 ? name : name + ":" + std::to_string(port);
}

HttpResponse HttpClient::get(std::string_view url, const HttpOptions& options) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(options.totalTimeoutMs);
    std::string current(url);
    HttpResponse result;
    for (int redirects = 0;; ++redirects) {
        result.finalUrl = current;
        std::string problem;
        const auto parsed = HttpUrl::parse(current, &problem);
        if (!parsed) {
            result.error = problem;
            return result;
        }
        Head head;
        try {
            HttpResponse once = fetchOnce(*parsed, options, deadline, head);
            result.status = once.status;
            result.body = std::move(once.body);
        } catch (const Failure& f) {
            result.status = head.status;
            result.body.clear();
            result.error = f.reason;
            return result;
        } catch (const std::exception& e) {
            result.error = e.what();
            return result;
        }
        const auto location = head.header("location");
        if (isRedirect(result.status) && location && !location->empty()) {
            if (redirects >= options.maxRedirects) {
                result.error = "more than " + std::to_string(options.maxRedirects) + " redirects";
                return result;
            }
            current = resolveLocation(*parsed, *location);
            continue;
        }
        result.ok = result.status >= 200 && result.status < 300;
        if (!result.ok) result.error = "HTTP status " + std::to_string(result.status);
        return result;
    }
}

}  // namespace douse
