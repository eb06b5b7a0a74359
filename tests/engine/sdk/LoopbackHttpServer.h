/*
 * Serves canned bytes over loopback from one background thread. The constructors open the
 * listening socket and start serve(), which polls, accepts, does the TLS handshake if there is a
 * certificate, and passes the connection to answer(); that reads one request head, records it and
 * writes the matching route. Tests add routes and read requests while the thread runs, so both
 * containers are guarded by mutex_. The destructor raises stop_, which the thread's loops check,
 * and joins before closing the socket.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/engine/sdk/TestCertificate.h"

namespace douse::test {

// A tiny HTTP server on 127.0.0.1 (an ephemeral port) for download tests, plain or, given a
// certificate, over TLS. Each route answers with raw bytes, exactly as given, then closes the
// connection; unknown paths get a 404. Connections are served one at a time.
class LoopbackHttpServer {
public:
    // A route may also stall (read the request, then say nothing) or trickle (one byte every
    // trickleMs) for time-outs.
    struct Route {
        std::string response;
        // Looked at first: on a stalled route, response and trickleMs have no effect.
        bool stall = false;
        // The pause follows each byte of the status line and headers too, not just the body. Zero
        // writes the answer in as large pieces as the socket takes.
        int trickleMs = 0;
    };

    LoopbackHttpServer() { listen(); }
    explicit LoopbackHttpServer(const TestCertificate& certificate) {
        // The context must be complete before listen(), which starts the thread that uses it.
        tls_.reset(SSL_CTX_new(TLS_server_method()));
        // A memory BIO reads the string in place without copying it, so the certificate has to
        // outlive the parsing below.
        std::unique_ptr<BIO, decltype(&BIO_free)> certBio(
            BIO_new_mem_buf(certificate.certificatePem.data(), int(certificate.certificatePem.size())), BIO_free);
        std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(
            BIO_new_mem_buf(certificate.keyPem.data(), int(certificate.keyPem.size())), BIO_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr),
                                                         X509_free);
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
            PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
        // The context takes its own references to the certificate and key, so the local owners may
        // release theirs when the constructor ends.
        SSL_CTX_use_certificate(tls_.get(), cert.get());
        SSL_CTX_use_PrivateKey(tls_.get(), key.get());
        listen();
    }
    ~LoopbackHttpServer() {
        // The order matters: the thread must see the flag and finish before the listener is
        // closed, or it could poll a descriptor number already reused elsewhere. An idle thread
        // notices within about 20 ms.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    void route(const std::string& path, std::string response, bool stall = false) {
        route(path, Route{std::move(response), stall, 0});
    }
    void route(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        // Replaces an earlier answer for the same path. A request already being answered is
        // unaffected, since answer() works on its own copy.
        routes_[path] = std::move(route);
    }
    // "HTTP/1.1 <status>" with a Content-Length body.
    static std::string plain(const std::string& body, const std::string& status = "200 OK",
                             const std::string& extraHeaders = "") {
        // extraHeaders is pasted in as it stands, so each line in it must end with \r\n.
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\n" + extraHeaders +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    // The request heads received so far, in order.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        // Returns a copy, so callers can index it while the thread goes on adding.
        return requests_;
    }

    // A port on 127.0.0.1 that nothing listens on (bound, then closed again).
    static int closedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, which makes bind() pick a free one; getsockname() then reads it back.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    // One accepted connection, plain or TLS.
    struct Connection {
        int fd = -1;
        SSL* ssl = nullptr;
        ~Connection() {
            // ssl is null for plain connections and after a failed handshake. Otherwise the TLS
            // close notice must go out before the socket is closed.
            if (ssl) {
                SSL_shutdown(ssl);
                SSL_free(ssl);
            }
            ::close(fd);
        }
        // Both calls return the byte count, or zero or less at the end or on an error, so answer()
        // can treat them alike.
        long read(char* buffer, int size) { return ssl ? SSL_read(ssl, buffer, size) : ::recv(fd, buffer, size_t(size), 0); }
        long write(const char* data, size_t size) {
            // MSG_NOSIGNAL covers only the plain send; SSL_write has no such flag, which is why
            // serve() blocks SIGPIPE.
            return ssl ? SSL_write(ssl, data, int(size)) : ::send(fd, data, size, MSG_NOSIGNAL);
        }
    };

    void listen() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, so port_ and listener_ are set before the thread exists and need no lock.
        thread_ = std::thread([this] { serve(); });
    }

    void serve() {
        // A client that hangs up mid-answer (a refused certificate) must give EPIPE, not a
        // signal that ends the test run.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit bounds how long stop_ can go unnoticed. An interrupted poll simply
            // goes round again.
            if (::poll(&p, 1, 20) <= 0) continue;
            Connection c;
            c.fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c.fd < 0) continue;
            // A client that goes quiet must not hold the server (and the test) forever.
            timeval limit{2, 0};
            ::setsockopt(c.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            if (tls_) {
                c.ssl = SSL_new(tls_.get());
                SSL_set_fd(c.ssl, c.fd);
                if (SSL_accept(c.ssl) != 1) {
                    // OpenSSL keeps its error queue per thread, so entries left here could be
                    // mistaken for errors of a later connection.
                    ERR_clear_error();
                    SSL_free(c.ssl);
                    // Cleared so that the Connection destructor skips the TLS shutdown and only
                    // closes the socket.
                    c.ssl = nullptr;
                    continue;
                }
            }
            answer(c);
        }
    }

    void answer(Connection& c) {
        std::string head;
        char buffer[4096];
        // A head may arrive in several pieces, so reading goes on until the blank line that ends
        // it.
        while (head.find("\r\n\r\n") == std::string::npos && !stop_) {
            const long n = c.read(buffer, sizeof buffer);
            // The peer closed, failed or stayed quiet for 2 seconds; such a request is not
            // recorded.
            if (n <= 0) return;
            head.append(buffer, size_t(n));
        }
        Route route{plain("not found", "404 Not Found")};
        {
            std::lock_guard lock(mutex_);
            // Recorded before any stall or write, so a test can wait for requests() to fill and
            // know that the client is still waiting.
            requests_.push_back(head);
            // For "GET /a?b=1 HTTP/1.1" start is 4 and the next space ends the path, giving
            // "/a?b=1", query included.
            const size_t start = head.find(' ') + 1;
            const std::string path = head.substr(start, head.find(' ', start) - start);
            // Copied so the lock can be released before a slow answer; otherwise requests() would
            // block for as long as a route stalls or trickles.
            if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
        }
        if (route.stall) {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        std::string_view rest = route.response;
        while (!rest.empty() && !stop_) {
            const size_t piece = route.trickleMs > 0 ? 1 : rest.size();
            const long n = c.write(rest.data(), piece);
            if (n <= 0) return;
            // A write may take only part of the data; the view moves on by what was really sent.
            rest.remove_prefix(size_t(n));
            if (route.trickleMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(route.trickleMs));
        }
    }

    // Null means plain HTTP, which both url() and serve() test.
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls_{nullptr, SSL_CTX_free};
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
};

}  // namespace douse::test
