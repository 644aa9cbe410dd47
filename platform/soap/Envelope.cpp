/*
 * Translates between C++ arguments and SOAP 1.1 XML in both directions. chamada() first joins what
 * the interface declares (types and directions) with what the runtime registered (namespace,
 * encoding, style, names), and both directions work from the resulting Chamada. buildRequest()
 * writes the arguments inside the operation's element; readResponse() walks down to the answer's
 * wrapper element, then collects the result and the output parameters. Shared helpers that write
 * and read plain values take an ElementDescriptor, so elementoDe() presents a parameter as an
 * element.
 */
#include "platform/soap/Envelope.h"

#include "platform/soap/Namespaces.h"
#include "platform/soap/Xml.h"

#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace trelm::soap {

namespace {

const QString kEnv = QString::fromLatin1(kSoapEnvelopeUri);
const QString kXsi = QString::fromLatin1(kXsiUri);
const QString kXsd = QString::fromLatin1(kXsdUri);

QString u8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// What one call needs to know of its interface and operation.
struct Chamada {
    std::unique_ptr<InterfaceEntry> entrada;
    const OperationDescriptor* op = nullptr;
    const OperationEntry* registro = nullptr; // null: the operation registers nothing
    QString nome;                             // "Interface.Operation", for messages
    bool rpc = false;

    [[noreturn]] void erro(const QString& falha) const
    {
        throw SoapError(QStringLiteral("%1: %2").arg(nome, falha));
    }
    const ParameterEntry* registroDe(const QString& parametro) const
    {
        return registro ? registro->parameter(parametro) : nullptr;
    }
    // The result element's name: the registered one, else the convention of the style.
    QString nomeResultado() const
    {
        // For an operation Add without a registered name: `return` in RPC style, `AddResult`
        // otherwise.
        if (registro && !registro->returnName.isEmpty())
            return registro->returnName;
        return rpc ? QStringLiteral("return") : u8(op->name) + QStringLiteral("Result");
    }
};

// The interface is found by its GUID, not its name. A missing interface or operation is an error,
// but an operation without a registry entry is accepted: names and flags then follow the defaults.
Chamada chamada(const Runtime& rt, const InterfaceDescriptor& iface, const QString& operation)
{
    Chamada c;
    c.nome = u8(iface.name) + QLatin1Char('.') + operation;
    c.entrada = rt.interfaceByGuid(QUuid::fromString(QLatin1String(iface.guid)));
    if (!c.entrada)
        c.erro(QStringLiteral("a interface não está registrada no runtime SOAP."));
    c.op = iface.operation(operation);
    if (!c.op)
        c.erro(QStringLiteral("a interface não tem essa operação."));
    c.registro = c.entrada->operation(operation);
    c.rpc = c.entrada->invokeOption == InvokeOption::Rpc;
    return c;
}

bool ehLatin1(const QString& encoding)
{
    const QString e = encoding.trimmed().toLower();
    return e == QLatin1String("iso-8859-1") || e == QLatin1String("latin1") || e == QLatin1String("latin-1");
}

bool ehUtf8(const QString& encoding)
{
    const QString e = encoding.trimmed().toLower();
    return e == QLatin1String("utf-8") || e == QLatin1String("utf8");
}

// The serialized XML in ISO-8859-1. Markup is ASCII, so a character beyond the encoding can
// only be in text or an attribute value, where a character reference stands for it.
QByteArray paraLatin1(const QString& xml)
{
    // Works on code points rather than UTF-16 units so that a surrogate pair gives one reference:
    // é becomes the byte 0xE9, € becomes &#8364; and U+1F600 becomes &#128512; instead of two
    // invalid references.
    QByteArray saida;
    saida.reserve(xml.size());
    for (const char32_t u : xml.toUcs4()) {
        if (u < 0x100)
            saida.append(char(u));
        else
            saida.append("&#" + QByteArray::number(uint(u)) + ';');
    }
    return saida;
}

// The element form of a parameter or result with the flags of its registration.
ElementDescriptor elementoDe(const ParameterDescriptor& p, const char* nome, const ParameterEntry* reg, bool rpc)
{
    // RPC parameters are unqualified whatever was registered. The descriptor keeps the `nome`
    // pointer without copying the text, so the caller's bytes must outlive it.
    std::uint8_t flags = 0;
    if (reg && (reg->flags & ParamNillable))
        flags |= Nillable;
    if (rpc || (reg && (reg->flags & ParamUnqualified)))
        flags |= Unqualified;
    return {nome, p.kind, flags, p.contract, p.enumeration, p.list, p.list ? p.list->itemElement : nullptr};
}

QString nomeDoItem(const ParameterDescriptor& p, const ParameterEntry* reg)
{
    if (reg && !reg->arrayItemName.isEmpty())
        return reg->arrayItemName;
    return p.list ? u8(p.list->itemElement) : QString();
}

// The argument as an element value; false when its alternative does not fit the parameter.
bool comoValor(const ParameterDescriptor& p, const Argument& a, Value& v)
{
    // The argument passed to `pega` matters for its type alone: it picks the alternative that must
    // be present, and the value is copied into `v` unconverted.
    auto pega = [&](auto tipo) {
        using T = decltype(tipo);
        if (const T* x = std::get_if<T>(&a)) {
            v = *x;
            return true;
        }
        return false;
    };
    switch (p.kind) {
    case ValueKind::String: return pega(QString());
    case ValueKind::Int: return pega(qint32());
    case ValueKind::Long: return pega(qint64());
    case ValueKind::Boolean: return pega(bool());
    case ValueKind::Double: return pega(double());
    case ValueKind::Decimal: return pega(Decimal());
    case ValueKind::DateTime: return pega(DateTime());
    case ValueKind::AnyType: return pega(QVariant());
    case ValueKind::Enum:
        if (!pega(std::uint8_t()))
            return false;
        return std::get<std::uint8_t>(v) < p.enumeration->count;
    case ValueKind::List:
        switch (p.list->itemKind) {
        case ValueKind::String: return pega(QStringList());
        case ValueKind::Int: return pega(QList<qint32>());
        case ValueKind::UnsignedByte: return pega(QByteArray());
        // Lists of contracts take their own path in escreveParametro() and do not get here.
        default: return false;
        }
    default: return false;
    }
}

void escreveParametro(QXmlStreamWriter& w, const Runtime& rt, const Chamada& c, const QString& nsInterface,
                      const ParameterDescriptor& p, const Argument& a)
{
    const QString nome = u8(p.name);
    const ParameterEntry* reg = c.registroDe(nome);
    const ElementDescriptor e = elementoDe(p, p.name, reg, c.rpc);
    const QString ns = (e.flags & Unqualified) ? QString() : nsInterface;
    const bool nillable = e.flags & Nillable;
    // Nothing given is std::monostate or a null contract pointer. For kinds other than String that
    // needs a nillable parameter and is sent as xsi:nil; a string goes on to writeValue() with an
    // empty Value.
    const bool nada = std::holds_alternative<std::monostate>(a)
                      || (std::holds_alternative<const Contract*>(a) && !std::get<const Contract*>(a));
    auto nil = [&] {
        w.writeStartElement(ns, nome);
        w.writeAttribute(kXsi, QStringLiteral("nil"), QStringLiteral("true"));
        w.writeEndElement();
    };
    if (nada && p.kind != ValueKind::String) {
        if (!nillable)
            c.erro(QStringLiteral("o parâmetro %1 é obrigatório e não foi informado.").arg(nome));
        nil();
        return;
    }
    const bool listaDeContratos = p.kind == ValueKind::List && p.list->itemKind == ValueKind::Contract;
    if (p.kind == ValueKind::Contract) {
        const auto* x = std::get_if<const Contract*>(&a);
        // A null pointer was already handled as nothing given, so `*x` points at a contract here.
        if (!x || !(*x)->isA(*p.contract))
            c.erro(QStringLiteral("o parâmetro %1 espera um %2.").arg(nome, u8(p.contract->name)));
        writeContractElement(w, **x, ns, nome, &rt);
        return;
    }
    if (listaDeContratos) {
        const auto* x = std::get_if<std::vector<const Contract*>>(&a);
        if (!x)
            c.erro(QStringLiteral("o parâmetro %1 espera uma lista de %2.").arg(nome, u8(p.list->itemContract->name)));
        // The items may live in another namespace than the list element: the one registered for
        // the parameter, else that of the list type.
        const QString nsItem = reg && !reg->ns.isEmpty() ? reg->ns : namespaceUri(u8(p.list->ns));
        const QString item = nomeDoItem(p, reg);
        w.writeStartElement(ns, nome);
        w.writeNamespace(nsItem); // once for all the items
        for (const Contract* i : *x) {
            if (i && !i->isA(*p.list->itemContract))
                c.erro(QStringLiteral("a lista %1 guarda %2, não %3.").arg(nome, u8(p.list->itemContract->name), u8(i->descriptor().name)));
            if (i) {
                writeContractElement(w, *i, nsItem, item, &rt);
            } else {
                // A null item is sent as a nil element, so the others keep their positions.
                w.writeStartElement(nsItem, item);
                w.writeAttribute(kXsi, QStringLiteral("nil"), QStringLiteral("true"));
                w.writeEndElement();
            }
        }
        w.writeEndElement();
        return;
    }
    Value v;
    if (!nada && !comoValor(p, a, v))
        c.erro(QStringLiteral("valor de tipo errado para o parâmetro %1.").arg(nome));
    writeValue(w, e, v, ns, nomeDoItem(p, reg), &rt, c.rpc);
}

} // namespace

// Null when the answer left the output out; when a name came twice, the first one. The pointer is
// into `outputs`.
const Value* SoapAnswer::output(const QString& name) const
{
    for (const auto& [n, v] : outputs)
        if (n == name)
            return &v;
    return nullptr;
}

SoapRequest buildRequest(const Runtime& rt, const InterfaceDescriptor& iface, const QString& operation,
                         const std::vector<Argument>& arguments)
{
    const Chamada c = chamada(rt, iface, operation);
    // Arguments cover In and InOut parameters only: for In a, Out b, InOut c two are expected, and
    // arguments[1] belongs to c.
    int enviados = 0;
    for (int i = 0; i < c.op->count; ++i)
        enviados += c.op->parameters[i].direction != ParamDirection::Out;
    if (int(arguments.size()) != enviados)
        c.erro(QStringLiteral("são esperados %1 argumentos, vieram %2.").arg(enviados).arg(arguments.size()));

    SoapRequest req;
    req.soapAction = c.entrada->soapAction(operation);
    const bool latin1 = ehLatin1(c.entrada->encoding);
    // Latin-1 is spelled out in the request's charset; an empty or UTF-8 registration leaves the
    // charset as constructed, and any other name is refused.
    if (latin1)
        req.charset = QStringLiteral("ISO-8859-1");
    else if (!c.entrada->encoding.isEmpty() && !ehUtf8(c.entrada->encoding))
        c.erro(QStringLiteral("a codificação %1 não é suportada.").arg(c.entrada->encoding));
    const QString nsInterface = c.entrada->ns;
    const auto escreve = [&](QXmlStreamWriter& w) {
        // Started by their qualified names so that the prefixes declared on them are their own.
        w.writeStartElement(QStringLiteral("soap:Envelope"));
        w.writeNamespace(kEnv, QStringLiteral("soap"));
        w.writeNamespace(kXsi, QStringLiteral("xsi"));
        w.writeNamespace(kXsd, QStringLiteral("xsd"));
        w.writeStartElement(kEnv, QStringLiteral("Body"));
        w.writeStartElement(QStringLiteral("tns:") + operation);
        w.writeNamespace(nsInterface, QStringLiteral("tns"));
        if (c.rpc)
            w.writeAttribute(kEnv, QStringLiteral("encodingStyle"), QString::fromLatin1(kSoapEncodingUri));
        // Advances only for sent parameters, so it falls behind `i` after an Out one.
        int k = 0;
        for (int i = 0; i < c.op->count; ++i) {
            const ParameterDescriptor& p = c.op->parameters[i];
            if (p.direction != ParamDirection::Out)
                escreveParametro(w, rt, c, nsInterface, p, arguments[k++]);
        }
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
    };
    if (!latin1) {
        QXmlStreamWriter w(&req.body);
        w.writeStartDocument();
        escreve(w);
        return req;
    }
    // Written as text first because paraLatin1() needs the characters, not UTF-8 bytes; the
    // declaration is added by hand to name the encoding.
    QString texto;
    QXmlStreamWriter w(&texto);
    escreve(w);
    req.body = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + paraLatin1(texto);
    return req;
}

namespace {

// Reads the fault at the reader's soap:Fault element and throws it.
[[noreturn]] void lancaFalha(QXmlStreamReader& r, const Chamada& c)
{
    // Children are matched by local name and the others, such as a detail, skipped. The message
    // fills in a placeholder for a missing code or text, while the SoapFault itself carries the
    // empty string.
    QString codigo;
    QString texto;
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("faultcode"))
            codigo = r.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else if (r.name() == QLatin1String("faultstring"))
            texto = r.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else
            r.skipCurrentElement();
    }
    // The loop ends the same way at the end of the fault and on broken XML; a fault cut short is
    // reported as a plain SoapError.
    if (r.hasError())
        c.erro(QStringLiteral("a falha SOAP respondida é ilegível (linha %1): %2").arg(r.lineNumber()).arg(r.errorString()));
    throw SoapFault(QStringLiteral("%1: o serviço respondeu com a falha SOAP %2: %3")
                        .arg(c.nome, codigo.isEmpty() ? QStringLiteral("(sem código)") : codigo,
                             texto.isEmpty() ? QStringLiteral("(sem texto)") : texto),
                    codigo, texto);
}

Value leResultado(QXmlStreamReader& r, const Chamada& c, const QByteArray& nome)
{
    // Requires an operation with a result; readResponse() ensures it by comparing names only when
    // one is declared.
    const ParameterDescriptor& p = *c.op->result;
    // A single byte is read as decimal text here: 255 passes; 256, -1 and an empty element are
    // refused.
    if (p.kind == ValueKind::UnsignedByte) {
        const QString t = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
        bool ok = false;
        const uint n = t.toUInt(&ok);
        if (!ok || n > 255)
            c.erro(QStringLiteral("o resultado não é um número de 0 a 255."));
        return std::uint8_t(n);
    }
    const ElementDescriptor e = elementoDe(p, nome.constData(), c.registroDe(QString::fromUtf8(nome)), c.rpc);
    Value v = readValue(r, e, 4);
    if (const auto* objeto = std::get_if<std::unique_ptr<Contract>>(&v); objeto && !*objeto)
        return std::monostate(); // a nil contract: no result, as when it is left out
    return v;
}

} // namespace

SoapAnswer readResponse(const Runtime& rt, const InterfaceDescriptor& iface, const QString& operation,
                        const QByteArray& body)
{
    const Chamada c = chamada(rt, iface, operation);
    QXmlStreamReader r(body);
    auto malformada = [&] {
        c.erro(QStringLiteral("a resposta não é XML válido (linha %1): %2").arg(r.lineNumber()).arg(r.errorString()));
    };
    // False means either broken XML or no element at all; hasError() separates the two, here and
    // at the later steps.
    if (!r.readNextStartElement()) {
        if (r.hasError())
            malformada();
        c.erro(QStringLiteral("a resposta veio vazia."));
    }
    if (r.namespaceUri() != kEnv || r.name() != QLatin1String("Envelope"))
        c.erro(QStringLiteral("a resposta não é um envelope SOAP 1.1."));
    bool corpo = false;
    // Skips what precedes the body, such as a header, and stops on Body itself so that the next
    // read enters it.
    while (!corpo && r.readNextStartElement()) {
        if (r.namespaceUri() == kEnv && r.name() == QLatin1String("Body"))
            corpo = true;
        else
            r.skipCurrentElement();
    }
    if (r.hasError())
        malformada();
    if (!corpo)
        c.erro(QStringLiteral("a resposta não tem o corpo SOAP."));
    if (!r.readNextStartElement()) {
        if (r.hasError())
            malformada();
        c.erro(QStringLiteral("a resposta veio sem conteúdo."));
    }
    // Tested before the wrapper's name, or a fault would be reported as an unexpected element.
    if (r.namespaceUri() == kEnv && r.name() == QLatin1String("Fault"))
        lancaFalha(r, c);
    // Add is answered by AddResponse; the local name is compared, not the namespace.
    const QString envoltorio = operation + QStringLiteral("Response");
    if (r.name() != envoltorio)
        c.erro(QStringLiteral("a resposta traz o elemento %1 em vez de %2.").arg(r.name().toString(), envoltorio));

    SoapAnswer resposta;
    // Empty when the operation declares no result, so no element is then taken for one.
    const QString resultado = c.op->result ? c.nomeResultado() : QString();
    // Held here because the element descriptor built in leResultado() points at these bytes.
    const QByteArray resultadoUtf8 = resultado.toUtf8();
    std::vector<std::pair<int, Value>> saidas;
    try {
        while (r.readNextStartElement()) {
            const QString nome = r.name().toString();
            // Tested before the parameters, so the result wins if an output has the same name; a
            // repeated result overwrites the earlier one.
            if (!resultado.isEmpty() && nome == resultado) {
                resposta.result = leResultado(r, c, resultadoUtf8);
                continue;
            }
            int achado = -1;
            for (int i = 0; i < c.op->count && achado < 0; ++i) {
                const ParameterDescriptor& p = c.op->parameters[i];
                // An In parameter echoed by the service matches nothing and is skipped like an
                // unknown element.
                if (p.direction != ParamDirection::In && nome == u8(p.name))
                    achado = i;
            }
            if (achado < 0) {
                r.skipCurrentElement();
                continue;
            }
            const ParameterDescriptor& p = c.op->parameters[achado];
            saidas.emplace_back(achado, readValue(r, elementoDe(p, p.name, c.registroDe(nome), c.rpc), 4));
        }
        // The loop above stops at the end of the wrapper; reading on to the end of the document
        // brings out malformed XML after it.
        while (!r.atEnd())
            r.readNext();
    } catch (const SoapFault&) {
        throw;
    } catch (const SoapError& e) {
        // Puts the interface and operation in front of what a value reader reported.
        c.erro(QString::fromUtf8(e.what()));
    }
    if (r.hasError())
        malformada();
    // Outputs follow the declaration, not the answer: with parameters a, b, c, an answer giving c
    // before b is collected as positions 2, 1 and sorted to b, c. The sort is stable, so repeats
    // of one name keep their order.
    std::stable_sort(saidas.begin(), saidas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [i, v] : saidas)
        resposta.outputs.emplace_back(u8(c.op->parameters[i].name), std::move(v));
    return resposta;
}

} // namespace trelm::soap
