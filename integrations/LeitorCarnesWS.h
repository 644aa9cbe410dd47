#pragma once
// The traceability service's SOAP interface: one operation `xml` (the remittance text, the
// company code and the password; the answer text). The module registers it at load; the
// traceability library (host/DLLSafeTrace.cpp) sends the remittance through it.

#include "platform/soap/Runtime.h"

#include <QString>

namespace trelm::integrations {

extern const soap::InterfaceDescriptor LeitorCarnesWS;

// Registers the interface in `runtime` under the service's namespace (the installation setting
// TRELM_SAFETRACE_NAMESPACE), UTF-8, document style, with an empty default SOAP action.
void RegistraLeitorCarnesWS(soap::Runtime& runtime);

// Calls `xml` at `endereco`; the answer's text (empty when the service answers none). Throws
// soap::SoapError on a fault, no answer or an unreadable one.
QString ChamaLeitorCarnesWS(const soap::Runtime& runtime, const QString& endereco, const QString& xml,
                            const QString& codigoEmpresa, const QString& senha);

} // namespace trelm::integrations
