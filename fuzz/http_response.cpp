// The HTTP client's response handling: the input is what a server answers (status line,
// headers, body in any framing). A server thread of this process on the loopback answers every
// request with it; no redirect is followed, so nothing leaves the machine. The input's first
// line is also read as a link.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "engine/sdk/HttpClient.h"
#include "fuzz/FuzzSupport.h"

namespace {

class LoopbackServer {
public:
    LoopbackServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        std::thread([this] { serve(); }).detach();  // lives as long as the process
    }

    int port() const { return port_; }
    void answerWith(std::string_view response) {
        std::lock_guard lock(mutex_);
        response_.assign(response);
    }

private:
    void serve() {
        for (;;) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            char request[4096];
            (void)::recv(client, request, sizeof request, 0);  // one GET fits; its text does not matter
            std::string response;
            {
                std::lock_guard lock(mutex_);
                response = response_;
            }
            for (size_t sent = 0; sent < response.size();) {
                ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string response_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    static LoopbackServer server;
    const std::string_view text = fuzz::asText(data, size);
    (void)HttpUrl::parse(text.substr(0, text.find('\n')));

    server.answerWith(text);
    HttpOptions options;
    options.maxRedirects = 0;
    options.connectTimeoutMs = options.readTimeoutMs = options.totalTimeoutMs = 2000;
    options.maxBodyBytes = 1u << 20;
    HttpResponse response = HttpClient::get("http://127.0.0.1:" + std::to_string(server.port()) + "/fuzz", options);
    if (response.ok && response.body.size() > options.maxBodyBytes) __builtin_trap();
    return 0;
}
