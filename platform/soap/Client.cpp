/*
 * Runs one operation in sequence: the envelope is built, an optional observer sees its text, the
 * transport posts it, and the HTTP outcome decides whether the body is read as an answer or
 * searched for a fault.
 */
#include "platform/soap/Client.h"

#include "platform/http/HttpTransport.h"

namespace trelm::soap {

SoapAnswer call(HttpTransport& http, const Runtime& runtime, const InterfaceDescriptor& iface,
                const SoapEndpoint& endpoint, const QString& operation, const std::vector<Argument>& arguments)
{
    const SoapRequest req = buildRequest(runtime, iface, operation, arguments);
    // The observer gets text decoded with the charset the body was encoded in; in Latin-1 a
    // character above U+00FF still appears as its numeric reference.
    if (endpoint.beforeExecute)
        endpoint.beforeExecute(req.charset.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0
                                   ? QString::fromUtf8(req.body)
                                   : QString::fromLatin1(req.body));
    const QString nome = QString::fromUtf8(iface.name) + QLatin1Char('.') + operation;
    HttpExchange x;
    x.method = "POST";
    x.url = endpoint.url;
    x.body = req.body;
    x.connectTimeoutMs = endpoint.connectTimeoutMs;
    x.timeoutMs = endpoint.timeoutMs;
    x.headers << QByteArrayLiteral("Content-Type: text/xml; charset=") + req.charset.toLatin1()
              << QByteArrayLiteral("SOAPAction: \"") + req.soapAction.toUtf8() + '"';
    const HttpOutcome r = http.perform(x);
    if (!r.answered)
        throw SoapError(QStringLiteral("%1: não foi possível falar com o serviço (%2).").arg(nome, r.errorMessage));
    if (r.status == 200)
        return readResponse(runtime, iface, operation, r.body);
    // A fault usually comes with status 500: it says more than the status.
    try {
        (void)readResponse(runtime, iface, operation, r.body);
    } catch (const SoapFault&) {
        throw;
    } catch (const SoapError&) {
    }
    // Reached also when the body reads as an ordinary answer: with a status other than 200 its
    // result is dropped.
    throw SoapError(QStringLiteral("%1: o serviço respondeu com o código HTTP %2.").arg(nome).arg(r.status));
}

} // namespace trelm::soap
