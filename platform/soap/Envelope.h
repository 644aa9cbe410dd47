#pragma once
// The SOAP 1.1 wire form of one operation call, as the two registries describe the interface.
//
// Request: a soap:Envelope whose Body holds
// - document style: a wrapper element named after the operation in the interface's namespace;
//   in it each parameter (in and in-out ones) in declared order, as an element named after the
//   parameter, in the interface's namespace unless registered unqualified; its content (a
//   contract's elements, a list's items named by the registered item element) in the namespace
//   of its type; an absent value of a parameter registered nillable carries xsi:nil;
// - rpc style: the operation element in the interface's namespace with SOAP encoding, holding
//   unqualified parameter elements whose simple values carry their xsi:type.
// The SOAP action is the interface's template with the operation's name. The body is written in
// the encoding the interface was registered with (UTF-8 when none, or ISO-8859-1), declared in
// its XML declaration; a character the encoding lacks goes as a character reference.
//
// Response: the Body holds <Op>Response (WCF's convention, also read for rpc), holding the
// result element (the registered result name, else <Op>Result in document style and "return"
// in rpc) and, for in-out and out parameters, their elements. A Body holding a soap:Fault is an
// error carrying the fault's code and text.
//
// Errors name the interface, the operation and the failure; they never quote a request body
// (some carry passwords).

#include "platform/soap/Contract.h"
#include "platform/soap/Runtime.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <variant>
#include <vector>

namespace trelm::soap {

// One argument of a call. std::monostate: no value (nil where the parameter may be nil). A
// contract or the contracts of a list are only read. An enumeration goes by its position; a
// byte stream as QByteArray.
using Argument = std::variant<std::monostate, QString, qint32, qint64, bool, double, Decimal, DateTime, QVariant,
                              std::uint8_t, const Contract*, std::vector<const Contract*>, QStringList, QList<qint32>,
                              QByteArray>;

inline constexpr const char* kSoapEnvelopeUri = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kSoapEncodingUri = "http://schemas.xmlsoap.org/soap/encoding/";

struct SoapRequest {
    QString soapAction;
    QByteArray body;                           // in `charset`
    QString charset = QStringLiteral("utf-8"); // the interface's registered encoding, else UTF-8
};

struct SoapAnswer {
    // The result: a contract (std::unique_ptr<Contract>), a list (ContractList, QStringList...),
    // a simple value, std::uint8_t for an unsignedByte; std::monostate when absent or nil.
    Value result;
    // In-out and out parameters read back, in declared order (absent ones are left out).
    std::vector<std::pair<QString, Value>> outputs;
    const Value* output(const QString& name) const;
};

// A SOAP Fault answered by the service.
class SoapFault : public SoapError {
public:
    SoapFault(const QString& message, QString code, QString text)
        : SoapError(message), m_code(std::move(code)), m_text(std::move(text))
    {
    }
    const QString& code() const { return m_code; }
    const QString& text() const { return m_text; }

private:
    QString m_code;
    QString m_text;
};

// The request of `operation`: one argument per in and in-out parameter, in declared order. The
// interface must be registered with `runtime`. Throws SoapError.
SoapRequest buildRequest(const Runtime& runtime, const InterfaceDescriptor& iface, const QString& operation,
                         const std::vector<Argument>& arguments);

// Reads the answer to `operation`. Throws SoapFault for a fault, SoapError for anything else
// that cannot be read.
SoapAnswer readResponse(const Runtime& runtime, const InterfaceDescriptor& iface, const QString& operation,
                        const QByteArray& body);

} // namespace trelm::soap
