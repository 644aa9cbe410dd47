#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace trelm {

// One blocking HTTP(S) exchange of the integration API client, over libcurl. The TLS peer is
// always verified (against the system's authorities, or the file named by the installation
// setting TRELM_HTTP_CA_FILE when it is set). Cookies are kept between the exchanges of one
// transport. A proxy named by the process environment (http_proxy, https_proxy, all_proxy,
// no_proxy) is used unless the exchange asks to go straight to the peer.
struct HttpExchange {
    QByteArray method;          // GET (no body, unless bodyWithGet), or POST, PUT, PATCH, DELETE (each with the body)
    QString url;
    QByteArray body;
    QString user;               // Basic authentication, sent with the first request
    QString password;
    bool basicAuth = false;     // Basic authentication even with an empty user and password
    QList<QByteArray> headers;  // "Name: value"
    int connectTimeoutMs = 15000;
    int timeoutMs = 60000;
    // Follow the peer's redirects (at most 10, http and https only), the request repeated at the
    // new address. Basic credentials go only to the host first named.
    bool followRedirects = false;
    // A GET carries `body` too, as any other method does (peers whose reads take a JSON body).
    bool bodyWithGet = false;
    // Straight to the peer: no proxy, whatever the environment names.
    bool noProxy = false;
};

struct HttpOutcome {
    bool answered = false;      // the server answered (any HTTP status)
    long status = 0;            // HTTP status when answered
    QByteArray body;
    // When not answered: the socket-layer error number (10061 refused, 10060 timed out, 11001
    // host not found, 10054 reset, 10065/10051 unreachable) or else libcurl's own error number,
    // and a message that names the failure (never the credentials).
    int errorCode = 0;
    QString errorMessage;
};

class HttpTransport {
public:
    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    HttpOutcome perform(const HttpExchange& exchange);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace trelm
