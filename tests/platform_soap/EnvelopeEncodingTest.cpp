// The request body in the encoding its interface was registered with.

#include "platform/soap/Envelope.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace trelm::soap;

namespace {

// The array, the count 1 in kOps and the one value passed to buildRequest have to agree.
const ParameterDescriptor kTextoParam[] = {{"texto", ValueKind::String, ParamDirection::In, nullptr, nullptr, nullptr}};
const ParameterDescriptor kResultado = {nullptr, ValueKind::String, ParamDirection::Out, nullptr, nullptr, nullptr};
const OperationDescriptor kOps[] = {{"Enviar", kTextoParam, 1, &kResultado}};
const InterfaceDescriptor kEco = {"IEco", "{0B5C2E11-7A44-4C1D-9E0F-3A2B1C4D5E6F}", kOps, 1};

// Returns the text of the first element whose local name is texto, whatever its namespace. The
// loop also ends on a parse error, and the parser's message is then returned, so it shows up in
// the failed comparison.
QString textoEnviado(const QByteArray& corpo)
{
    QXmlStreamReader r(corpo);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("texto"))
            return r.readElementText();
    return QStringLiteral("(sem texto: %1)").arg(r.errorString());
}

TEST(SoapEnvelope, BodyGoesInTheRegisteredEncoding)
{
    // Mixes characters Latin-1 has, ones it lacks (the euro sign and the emoji) and markup that
    // must be escaped.
    const QString texto = QStringLiteral("Ação 100 € <ok> & \U0001F600");
    struct Caso {
        const char* registrada;
        const char* charset;
        QByteArray declaracao;
        QByteArray trecho; // how "Ação" and the euro sign reach the wire
    };
    // In ISO-8859-1 the letters ç and ã are the single bytes E7 and E3. The euro sign has no place
    // there, so it goes as a character reference to its code point, 0x20AC or 8364.
    const Caso casos[] = {
        {"utf-8", "utf-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", QStringLiteral("Ação 100 €").toUtf8()},
        {"", "utf-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", QStringLiteral("Ação 100 €").toUtf8()},
        {"ISO-8859-1", "ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "A\xE7\xE3o 100 &#8364;"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registrada);
        // A new Runtime per case keeps the encoding of one registration from reaching the next.
        Runtime rt;
        rt.registerInterface(kEco, QStringLiteral("urn:Eco"), QString::fromLatin1(c.registrada), {}, {});
        rt.registerDefaultSoapAction(kEco, QStringLiteral("urn:Eco#%operationName%"));
        const SoapRequest req = buildRequest(rt, kEco, QStringLiteral("Enviar"), {texto});
        EXPECT_EQ(req.charset, QString::fromLatin1(c.charset));
        EXPECT_EQ(req.soapAction, QStringLiteral("urn:Eco#Enviar"));
        EXPECT_TRUE(req.body.startsWith(c.declaracao)) << req.body.left(60).toStdString();
        EXPECT_TRUE(req.body.contains(c.trecho)) << req.body.toStdString();
        // Read back by any XML reader, every character arrives, the markup ones escaped.
        EXPECT_EQ(textoEnviado(req.body), texto);
    }

    Runtime rt;
    rt.registerInterface(kEco, QStringLiteral("urn:Eco"), QStringLiteral("EBCDIC"), {}, {});
    // The unsupported encoding is accepted at registration and refused only when a request is
    // built.
    EXPECT_THROW(buildRequest(rt, kEco, QStringLiteral("Enviar"), {texto}), SoapError);
}

} // namespace
