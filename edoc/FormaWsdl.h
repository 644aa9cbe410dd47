#pragma once
// Where a SOAP service publishes its contract, and the service and port of it a client binds to:
// the WSDL form a service client offers beside its SOAP address.

#include <QString>

namespace trelm::edoc {

struct FormaWsdl {
    QString wsdl;    // the contract's address
    QString servico; // the service named in it
    QString porta;   // the port of that service
};

} // namespace trelm::edoc
