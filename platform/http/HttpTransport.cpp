/*
 * Runs blocking HTTP exchanges through libcurl and turns the result into either a status with a
 * body or an error number with a message. The constructor initialises the library and opens a
 * share that joins the otherwise separate handles; perform then sets up a handle from the
 * exchange, runs it and lets it go. A finished transfer counts as answered whatever its HTTP
 * status, so a 500 arrives with its body. A failed one goes through describeFailure, and the part
 * of the body already received is dropped.
 */
#include "platform/http/HttpTransport.h"

#include "platform/Settings.h"

#include <curl/curl.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>

namespace trelm {

namespace {

// The once flag lets further transports be constructed, even from several threads, while
// curl_global_init runs a single time.
void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl hands the body over in pieces, so they are appended in order of arrival. Returning a
// count other than the one offered would make libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// The socket layer's number and text for the failures a user meets when the peer is away, in
// the form the integration log and its readers know ("Socket Error # 10061 ...").
void describeFailure(CURLcode code, long osErrno, const char* detail, HttpOutcome& out)
{
    auto socketError = [&out](int number, const char* text) {
        out.errorCode = number;
        out.errorMessage = QStringLiteral("Socket Error # %1 %2").arg(number).arg(QString::fromUtf8(text));
    };
    // The errno constants differ between platforms while the reported numbers are fixed:
    // ECONNREFUSED gives errorCode 10061 and "Socket Error # 10061 Connection refused."
    // everywhere. An errno not listed breaks out to the general message at the end, which carries
    // libcurl's own code.
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        if (osErrno == ECONNREFUSED)
            return socketError(10061, "Connection refused.");
        if (osErrno == EHOSTUNREACH)
            return socketError(10065, "No route to host.");
        if (osErrno == ENETUNREACH)
            return socketError(10051, "Network is unreachable.");
        if (osErrno == ETIMEDOUT)
            return socketError(10060, "Connection timed out.");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        return socketError(10060, "Connection timed out.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return socketError(11001, "Host not found.");
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        if (osErrno == ECONNRESET)
            return socketError(10054, "Connection reset by peer.");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
        out.errorCode = int(code);
        out.errorMessage = QStringLiteral("Certificado do servidor não é confiável: %1").arg(QString::fromUtf8(detail));
        return;
    default:
        break;
    }
    out.errorCode = int(code);
    out.errorMessage = QStringLiteral("Falha na comunicação com a API (%1): %2")
                           .arg(int(code))
                           .arg(QString::fromUtf8(*detail ? detail : curl_easy_strerror(code)));
}

} // namespace

struct HttpTransport::Impl {
    // What lasts between exchanges: the peer's cookies and the open connections. Each exchange
    // gets a handle of its own (nothing of one exchange's options, credentials included, can
    // reach the next), joined to this share.
    CURLSH* share = nullptr;
};

namespace {
// Frees the handle on the exceptional ways out as well. curl_easy_cleanup accepts null, so a
// failed init needs no special case.
struct EasyHandle {
    CURL* curl = curl_easy_init();
    ~EasyHandle() { curl_easy_cleanup(curl); }
};
} // namespace

HttpTransport::HttpTransport() : d(std::make_unique<Impl>())
{
    globalInit();
    d->share = curl_share_init();
    if (!d->share)
        throw std::runtime_error("Não foi possível iniciar o cliente HTTP.");
    // Connections belong to the share rather than to the short-lived handle, so a later exchange
    // with the same peer can reuse one that is still open.
    curl_share_setopt(d->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(d->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(d->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
}

HttpTransport::~HttpTransport()
{
    // A share can be freed only when no handle uses it; perform destroys its handle before
    // returning, so none is left once the calls have ended.
    curl_share_cleanup(d->share);
}

HttpOutcome HttpTransport::perform(const HttpExchange& x)
{
    EasyHandle handle;
    CURL* c = handle.curl;
    if (!c)
        throw std::runtime_error("Não foi possível iniciar o cliente HTTP.");
    curl_easy_setopt(c, CURLOPT_SHARE, d->share);
    // The cookie engine on, nothing read from disk; the cookies live in the share.
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");

    HttpOutcome out;
    // Zeroed because libcurl may fail without writing here; describeFailure then sees an empty
    // text and uses the standard one for the code.
    char detail[CURL_ERROR_SIZE] = {0};
    const QByteArray url = x.url.toUtf8();
    const QByteArray user = x.user.toUtf8();
    const QByteArray password = x.password.toUtf8();

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which could disturb other threads of the
    // process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(x.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(x.timeoutMs));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = QByteArray::fromStdString(
        platform::Settings::instance().value("TRELM_HTTP_CA_FILE", std::string()));
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());

    // A user or a password is enough to turn authentication on; basicAuth matters when both are
    // empty. Naming Basic as the single method lets libcurl send the header without waiting for a
    // challenge.
    if (x.basicAuth || !user.isEmpty() || !password.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    if (x.followRedirects) {
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_UNRESTRICTED_AUTH, 0L);
    }

    if (x.noProxy)
        curl_easy_setopt(c, CURLOPT_PROXY, ""); // an empty proxy: none, the environment's ignored

    if (x.method == "GET" && !x.bodyWithGet) {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        // POSTFIELDS alone would make this a POST; CUSTOMREQUEST replaces the method word, so PUT,
        // DELETE and a GET with a body share this branch.
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, x.method.constData());
        // libcurl keeps this pointer without copying, so x.body must live until the transfer ends.
        // The explicit size lets a body containing zero bytes go out whole.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, x.body.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(x.body.size()));
    }

    // The handle refers to this list without copying it, hence the free after the transfer. A name
    // with nothing after its colon, like the last entry, removes the header libcurl would add by
    // itself.
    curl_slist* headers = nullptr;
    for (const QByteArray& h : x.headers)
        headers = curl_slist_append(headers, h.constData());
    headers = curl_slist_append(headers, "Expect:"); // the body goes with the request at once
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &out.body);

    const CURLcode rc = curl_easy_perform(c);
    curl_slist_free_all(headers);

    if (rc == CURLE_OK) {
        out.answered = true;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.status);
    } else {
        // libcurl's code says just that connecting, sending or receiving failed; the system's
        // errno tells a refused connection from an unreachable one.
        long osErrno = 0;
        curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &osErrno);
        describeFailure(rc, osErrno, detail, out);
        out.body.clear();
    }
    return out;
}

} // namespace trelm
