#pragma once
// One SOAP call over HTTP: the request of the operation (Envelope.h) posted to the service's
// address through HttpTransport, as text/xml in the interface's encoding (UTF-8 unless registered
// otherwise) with its SOAPAction header, and the answer
// read back. The outside-service clients build on this.
//
// Failures are SoapError (SoapFault for a fault the service answered, whatever its HTTP
// status), naming the interface, the operation and what failed: no connection, an HTTP status
// other than 200 without a fault, an answer that cannot be read. No message names a request
// body or a credential.

#include "platform/soap/Envelope.h"

#include <functional>

namespace trelm {
class HttpTransport;
}

namespace trelm::soap {

struct SoapEndpoint {
    QString url;
    int connectTimeoutMs = 15000;
    int timeoutMs = 60000;
    // Handed the request's text just before it is posted (a caller that keeps a copy of what
    // it sent); null: nothing.
    std::function<void(const QString& request)> beforeExecute;
};

SoapAnswer call(HttpTransport& http, const Runtime& runtime, const InterfaceDescriptor& iface,
                const SoapEndpoint& endpoint, const QString& operation, const std::vector<Argument>& arguments);

} // namespace trelm::soap
