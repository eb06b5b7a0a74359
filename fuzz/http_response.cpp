// The HTTP client's own part of reading an answer (libcurl moves the bytes): the status line and
// header fields of the last answer, the body cap, and what the game is told. The input is what
// a server sent, headers up to the first blank line and the body after it; its first byte picks
// how the transfer ended and the cap.
#include <string>

#include "engine/sdk/HttpClient.h"
#include "engine/sdk/HttpResponse.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    std::string_view text = fuzz::asText(data + 1, size - 1);
    HttpExchange exchange;
    exchange.transport = static_cast<HttpTransport>(pick % 5);
    exchange.transportError = pick & 0x80 ? "connection reset" : "";
    auto [head, body] = fuzz::splitAt(text, "\r\n\r\n");
    exchange.headerBlock = std::string(head) + "\r\n\r\n";
    exchange.body = std::string(body);
    exchange.finalUrl = "http://127.0.0.1/fuzz";
    const size_t cap = (pick & 0x40) ? 16 : size_t(1) << 20;

    const HttpResponse response = readHttpResponse(exchange, cap);
    if (response.ok && (response.body.size() > cap || response.status < 200 || response.status > 299)) __builtin_trap();
    if (auto location = response.header("location")) (void)HttpClient::isSupportedUrl(*location);
    (void)HttpClient::isSupportedUrl(text.substr(0, text.find('\n')));
    return 0;
}
