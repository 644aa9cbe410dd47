/*
 * Writes contracts, objects laid out by descriptor tables, as XML and reads them back. Escritor
 * goes from corpo through elemento to valor, which picks the form for the element's kind and comes
 * back through contrato for nested contracts. Leitor mirrors it with contrato, valor and item over
 * one shared QXmlStreamReader, whose position is the state they have in common. Each of these
 * reading methods starts at an element's start tag and must leave the reader at the matching end
 * tag, or its caller would lose its place. The depth is passed down as an argument so that nesting
 * can be limited, and malformed XML or an unreadable value ends in a SoapError.
 */
#include "platform/soap/Xml.h"

#include "platform/soap/Namespaces.h"
#include "platform/soap/Runtime.h"

#include <QDateTime>
#include <QHash>

#include <cmath>
#include <limits>
#include <map>

namespace trelm::soap {

namespace {

const QString kXsi = QString::fromLatin1(kXsiUri);
const QString kXsd = QString::fromLatin1(kXsdUri);

QString u8(const char* s) { return QString::fromUtf8(s); }

// The cache is keyed by the pointer, not by the characters, so `chave` must point to text that
// stays in place unchanged for as long as the thread uses it. Equal text at two addresses merely
// takes two entries.
QString uriDe(const char* chave)
{
    // Keys are few and writing is frequent: keep the URIs made so far, per thread.
    thread_local QHash<const char*, QString> cache;
    auto it = cache.constFind(chave);
    if (it == cache.constEnd())
        it = cache.insert(chave, namespaceUri(QString::fromUtf8(chave)));
    return *it;
}

// Uses the XML Schema spellings for the values that are not finite. The shortest form still reads
// back as the same double, so 0.1 is written "0.1".
QString textoDouble(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// ---------------------------------------------------------------- writing

struct Escritor {
    QXmlStreamWriter& w;
    // May be null; elemento then takes item names from the descriptor alone.
    const Runtime* rt;
    bool tipado = false; // simple values carry their xsi:type (rpc parameters)

    // A simple value's element, typed when asked.
    void simples(const QString& ns, const QString& nome, const QString& t, const char* tipoXsd)
    {
        w.writeStartElement(ns, nome);
        // The prefix inside the attribute's value is plain text to the stream writer, which won't
        // declare it. An enclosing element must bind "xsd", as writeContract does. A null tipoXsd
        // means the kind has no name in valor's table, and the element stays untyped.
        if (tipado && tipoXsd)
            w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("xsd:") + QLatin1String(tipoXsd));
        if (!t.isEmpty())
            w.writeCharacters(t);
        w.writeEndElement();
    }

    void nil(const QString& ns, const QString& nome)
    {
        w.writeStartElement(ns, nome);
        w.writeAttribute(kXsi, QStringLiteral("nil"), QStringLiteral("true"));
        w.writeEndElement();
    }

    void texto(const QString& ns, const QString& nome, const QString& t)
    {
        w.writeStartElement(ns, nome);
        if (!t.isEmpty())
            w.writeCharacters(t);
        w.writeEndElement();
    }

    void variante(const QString& ns, const QString& nome, const QVariant& v, bool nillable)
    {
        // A null variant has no type to state, so where nil is not allowed it becomes an empty,
        // untyped element.
        if (v.isNull()) {
            if (nillable)
                nil(ns, nome);
            else
                texto(ns, nome, QString());
            return;
        }
        // The type is written whatever `tipado` says, because Leitor::variante has nothing else to
        // tell it which kind of QVariant to rebuild. Types without a case go out as their
        // toString() under "string", and so come back as strings.
        QString tipo = QStringLiteral("string");
        QString t;
        switch (v.typeId()) {
        case QMetaType::Int: tipo = QStringLiteral("int"); t = QString::number(v.toInt()); break;
        case QMetaType::LongLong: tipo = QStringLiteral("long"); t = QString::number(v.toLongLong()); break;
        case QMetaType::Bool: tipo = QStringLiteral("boolean"); t = v.toBool() ? QStringLiteral("true") : QStringLiteral("false"); break;
        case QMetaType::Double: tipo = QStringLiteral("double"); t = textoDouble(v.toDouble()); break;
        case QMetaType::QDateTime: tipo = QStringLiteral("dateTime"); t = DateTime::fromQDateTime(v.toDateTime()).text(); break;
        default: t = v.toString(); break;
        }
        w.writeStartElement(ns, nome);
        w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("xsd:") + tipo);
        if (!t.isEmpty())
            w.writeCharacters(t);
        w.writeEndElement();
    }

    // `c` must not be null; callers write nil or an empty element for a missing contract
    // themselves.
    void contrato(const QString& ns, const QString& nome, const Contract* c)
    {
        w.writeStartElement(ns, nome);
        // Declared once here rather than on each child.
        const QString nsFilhos = uriDe(c->descriptor().ns);
        // The declaration has to follow writeStartElement to belong to this element. When both
        // namespaces are the same, the start tag has already brought it into scope.
        if (nsFilhos != ns)
            w.writeNamespace(nsFilhos);
        corpo(*c);
        w.writeEndElement();
    }

    // Writes the children without a wrapper, so that writeContract and contrato can each open
    // their own element around them. Children go out in index order, the order in which
    // Leitor::contrato finds them fastest.
    void corpo(const Contract& c)
    {
        const QString ns = uriDe(c.descriptor().ns);
        for (int i = 0; i < c.elementCount(); ++i) {
            const ElementDescriptor& e = c.element(i);
            // An optional element that was never set is left out altogether. A required one is
            // always written, and valor finds something to put in it when it has no value.
            const bool obrigatorio = e.flags & Required;
            if (!obrigatorio && !c.isSpecified(i))
                continue;
            elemento(c, i, (e.flags & Unqualified) ? QString() : ns);
        }
    }

    void elemento(const Contract& c, int i, const QString& ns)
    {
        const ElementDescriptor& e = c.element(i);
        QString nomeItem;
        // The runtime has the first say on an item's name; without one, the descriptor's
        // itemElement is used, and failing that the element's own name.
        if (e.kind == ValueKind::List)
            nomeItem = rt ? rt->itemElementName(c.descriptor(), u8(e.name)) : (e.itemElement ? u8(e.itemElement) : u8(e.name));
        valor(e, c.value(i), ns, nomeItem);
    }

    // The element `e` holding `v`, in `ns`; list items named `nomeItem`.
    void valor(const ElementDescriptor& e, const Value& v, const QString& ns, const QString& nomeItem)
    {
        const QString nome = u8(e.name);
        const bool nillable = e.flags & Nillable;
        const bool nada = std::holds_alternative<std::monostate>(v);
        switch (e.kind) {
        case ValueKind::String: {
            const QString* t = std::get_if<QString>(&v);
            // Null and empty strings differ here: null becomes nil where that is allowed, while ""
            // is an empty element. The reader keeps the two apart in the same way.
            if ((!t || t->isNull()) && nillable)
                nil(ns, nome);
            else
                simples(ns, nome, t ? *t : QString(), "string");
            return;
        }
        case ValueKind::Int:
        case ValueKind::Long:
        case ValueKind::Boolean:
        case ValueKind::Double:
        case ValueKind::Enum:
            if (nada && nillable) {
                nil(ns, nome);
                return;
            }
            break;
        case ValueKind::Decimal:
        case ValueKind::DateTime:
            // A required element never given a value is still written (nil where it may be,
            // else a zero for a decimal and an empty element for a date-time: no invented date).
            if (nada) {
                if (nillable)
                    nil(ns, nome);
                else if (e.kind == ValueKind::Decimal)
                    texto(ns, nome, QStringLiteral("0"));
                else
                    texto(ns, nome, QString());
                return;
            }
            break;
        case ValueKind::AnyType:
            // The value must be empty or hold a QVariant, since std::get throws on another
            // alternative.
            variante(ns, nome, nada ? QVariant() : std::get<QVariant>(v), nillable);
            return;
        case ValueKind::Contract: {
            // A value never given and a null pointer are treated alike.
            const auto* p = std::get_if<std::unique_ptr<Contract>>(&v);
            if (p && *p)
                contrato(ns, nome, p->get());
            else if (nillable)
                nil(ns, nome);
            else
                texto(ns, nome, QString());
            return;
        }
        case ValueKind::UnsignedByte:
        case ValueKind::List:
            lista(e, v, ns, nomeItem);
            return;
        }
        // Indexed by the kind's number, so the names must stay in the order of the first seven
        // ValueKind enumerators. Inserting a kind among them without changing this table would
        // mislabel typed values.
        static const char* const kTipos[] = {"string", "int", "long", "boolean", "double", "decimal", "dateTime"};
        const char* tipoXsd = int(e.kind) < 7 ? kTipos[int(e.kind)] : nullptr;
        QString t;
        // The text follows what the value holds, not e.kind. The last three branches serve a value
        // never given where nil is not allowed: "false", the enumeration's first name, or "0". An
        // enumeration value is a position in `values` and has to lie within it.
        if (const auto* x = std::get_if<qint32>(&v)) t = QString::number(*x);
        else if (const auto* x = std::get_if<qint64>(&v)) t = QString::number(*x);
        else if (const auto* x = std::get_if<bool>(&v)) t = *x ? QStringLiteral("true") : QStringLiteral("false");
        else if (const auto* x = std::get_if<double>(&v)) t = textoDouble(*x);
        else if (const auto* x = std::get_if<std::uint8_t>(&v)) t = u8(e.enumeration->values[*x]);
        else if (const auto* x = std::get_if<Decimal>(&v)) t = x->text();
        else if (const auto* x = std::get_if<DateTime>(&v)) t = x->text();
        else if (e.kind == ValueKind::Boolean) t = QStringLiteral("false");
        else if (e.kind == ValueKind::Enum) t = u8(e.enumeration->values[0]);
        else t = QStringLiteral("0");
        simples(ns, nome, t, tipoXsd);
    }

    void lista(const ElementDescriptor& e, const Value& v, const QString& ns, const QString& nomeItem)
    {
        const QString nome = u8(e.name);
        const ListDescriptor* l = e.list;
        // Bytes are one base64 text rather than a list of items, whether the kind is UnsignedByte
        // itself or a list of it. No value gives an empty element.
        if (e.kind == ValueKind::UnsignedByte || (l && l->itemKind == ValueKind::UnsignedByte)) {
            const auto* b = std::get_if<QByteArray>(&v);
            simples(ns, nome, b ? QString::fromLatin1(b->toBase64()) : QString(), "base64Binary");
            return;
        }
        // An unbounded list has no element of its own: two items become two siblings directly
        // inside the parent, where a bounded list would put both inside one wrapper.
        const bool solto = e.flags & Unbounded;
        // Items of an unbounded list follow the element's own qualification.
        const QString nsItem = solto ? ns : uriDe(l->ns);
        if (!solto) {
            w.writeStartElement(ns, nome);
            if (nsItem != ns && !nsItem.isEmpty())
                w.writeNamespace(nsItem);
        }
        // A value never given matches none of these branches, so a bounded list leaves an empty
        // wrapper and an unbounded one leaves nothing.
        if (const auto* x = std::get_if<ContractList>(&v)) {
            for (const auto& p : *x) {
                // A null entry is written as nil instead of being skipped, so later items keep
                // their positions when read back.
                if (p)
                    contrato(nsItem, nomeItem, p.get());
                else
                    nil(nsItem, nomeItem);
            }
        } else if (const auto* x = std::get_if<QStringList>(&v)) {
            for (const QString& s : *x)
                s.isNull() ? nil(nsItem, nomeItem) : texto(nsItem, nomeItem, s);
        } else if (const auto* x = std::get_if<QList<qint32>>(&v)) {
            for (qint32 n : *x)
                texto(nsItem, nomeItem, QString::number(n));
        } else if (const auto* x = std::get_if<QVariantList>(&v)) {
            for (const QVariant& a : *x)
                variante(nsItem, nomeItem, a, true);
        } else if (const auto* x = std::get_if<QList<std::uint8_t>>(&v)) {
            for (std::uint8_t n : *x)
                texto(nsItem, nomeItem, u8(l->itemEnum->values[n]));
        }
        if (!solto)
            w.writeEndElement();
    }
};

// ---------------------------------------------------------------- reading

struct Leitor {
    QXmlStreamReader& r;

    // Being noreturn, this and malformado can end a case or a method that returns a value without
    // a break or a dummy return.
    [[noreturn]] void erro(const QString& m) { throw SoapError(m); }

    void verificaXml()
    {
        if (r.hasError())
            erro(QStringLiteral("Mensagem SOAP malformada (linha %1): %2").arg(r.lineNumber()).arg(r.errorString()));
    }

    // A depth equal to kMaxDepth is still accepted. contrato and valor call each other once per
    // nested contract, so this limit also bounds the call stack.
    void profundidade(int depth)
    {
        if (depth > kMaxDepth)
            erro(QStringLiteral("A mensagem passa de %1 níveis de elementos aninhados.").arg(kMaxDepth));
    }

    // Must be called before the reader moves, because attributes() belongs to the current start
    // tag. A missing attribute gives an empty view and so false.
    bool ehNil()
    {
        const QStringView n = r.attributes().value(kXsi, QStringLiteral("nil"));
        return n == QLatin1String("true") || n == QLatin1String("1");
    }

    // Passes over the current element and everything in it.
    void pula(int depth)
    {
        // Counts the elements open below the current one. For <a><b/></a>, started at a, the tag b
        // raises it to 1, the end of b lowers it to 0, and the end of a finds 0 and returns.
        // Skipped elements count towards the depth limit too.
        int nivel = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement())
                profundidade(depth + ++nivel);
            else if (r.isEndElement() && nivel-- == 0)
                return;
        }
        // Reached only when the input ends before the matching end tag.
        verificaXml();
    }

    QString texto(int /*depth*/)
    {
        // A child element inside the text is an error, so <n>1<x/></n> is refused rather than read
        // as 1.
        QString t = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        verificaXml();
        // An empty element must not give a null string, because null stands for nil and would be
        // written back as such.
        return t.isNull() ? QStringLiteral("") : t;
    }

    [[noreturn]] void malformado(const ElementDescriptor& e, const QString& t, const char* tipo)
    {
        erro(QStringLiteral("Valor \"%1\" inválido no elemento %2 (%3).").arg(t, u8(e.name), QLatin1String(tipo)));
    }

    // `kind` is separate from e.kind because list items and typed variants are read as something
    // other than the element itself; `e` only supplies the name for messages. `en` is used for
    // enumerations and may be null otherwise.
    Value escalar(const ElementDescriptor& e, ValueKind kind, const EnumDescriptor* en, int depth)
    {
        const QString t = texto(depth);
        const QString s = t.trimmed();
        bool ok = false;
        switch (kind) {
        // Strings keep their surrounding spaces; the kinds below are read from the trimmed text.
        case ValueKind::String: return t;
        case ValueKind::Int: {
            // toInt also fails out of range, so 2147483648 is refused as an int instead of
            // wrapping.
            const qint32 v = s.toInt(&ok);
            if (!ok) malformado(e, t, "int");
            return v;
        }
        case ValueKind::Long: {
            const qint64 v = s.toLongLong(&ok);
            if (!ok) malformado(e, t, "long");
            return v;
        }
        case ValueKind::Boolean:
            if (s == QLatin1String("true") || s == QLatin1String("1")) return true;
            if (s == QLatin1String("false") || s == QLatin1String("0")) return false;
            malformado(e, t, "boolean");
        case ValueKind::Double: {
            if (s == QLatin1String("INF")) return std::numeric_limits<double>::infinity();
            if (s == QLatin1String("-INF")) return -std::numeric_limits<double>::infinity();
            if (s == QLatin1String("NaN")) return std::numeric_limits<double>::quiet_NaN();
            const double v = s.toDouble(&ok);
            if (!ok || s.contains(QLatin1String("inf"), Qt::CaseInsensitive) || s.contains(QLatin1String("nan"), Qt::CaseInsensitive))
                malformado(e, t, "double");
            return v;
        }
        case ValueKind::Decimal:
            if (auto d = Decimal::parse(s)) return *d;
            malformado(e, t, "decimal");
        case ValueKind::DateTime:
            if (auto d = DateTime::parse(s)) return *d;
            malformado(e, t, "dateTime");
        case ValueKind::Enum: {
            const QByteArray n = s.toUtf8();
            // The length passed is in UTF-8 bytes, not characters. The position found becomes the
            // value, and the writer turns it back into a name through the same table.
            const int k = en->indexOf(n.constData(), int(n.size()));
            if (k < 0)
                erro(QStringLiteral("O valor \"%1\" não pertence à enumeração %2 (elemento %3).")
                         .arg(s, u8(en->name), u8(e.name)));
            return std::uint8_t(k);
        }
        default: break;
        }
        erro(QStringLiteral("Tipo sem leitura no elemento %1.").arg(u8(e.name)));
    }

    QVariant variante(const ElementDescriptor& e, int depth)
    {
        // Has to be read before escalar, which moves the reader off the start tag.
        const QString tipo = r.attributes().value(kXsi, QStringLiteral("type")).toString();
        // The prefix is dropped unchecked: "xsd:int" has its colon at 3, leaving "int". Without a
        // colon indexOf gives -1, and mid(0) keeps the whole name.
        const QString local = tipo.mid(tipo.indexOf(QLatin1Char(':')) + 1);
        // A missing type, or one not listed below, is read as a string.
        ValueKind k = ValueKind::String;
        if (local == QLatin1String("int")) k = ValueKind::Int;
        else if (local == QLatin1String("long")) k = ValueKind::Long;
        else if (local == QLatin1String("boolean")) k = ValueKind::Boolean;
        else if (local == QLatin1String("double")) k = ValueKind::Double;
        else if (local == QLatin1String("dateTime")) k = ValueKind::DateTime;
        Value v = escalar(e, k, nullptr, depth);
        if (auto* x = std::get_if<qint32>(&v)) return QVariant(*x);
        if (auto* x = std::get_if<qint64>(&v)) return QVariant(*x);
        if (auto* x = std::get_if<bool>(&v)) return QVariant(*x);
        if (auto* x = std::get_if<double>(&v)) return QVariant(*x);
        // A QVariant gets a QDateTime here, so digits beyond the milliseconds are lost, unlike in
        // a DateTime element.
        if (auto* x = std::get_if<DateTime>(&v)) return QVariant(x->toQDateTime());
        return QVariant(std::get<QString>(v));
    }

    // One item of a list; the reader is at the item's start element.
    void item(const ElementDescriptor& e, Value& destino, int depth)
    {
        // `destino` must already hold the container that listaVazia makes for this descriptor;
        // std::get throws otherwise.
        const ListDescriptor* l = e.list;
        const bool nil = ehNil();
        switch (l->itemKind) {
        case ValueKind::Contract: {
            auto& lista = std::get<ContractList>(destino);
            if (nil) {
                // Even a nil item has to be consumed up to its end tag. Without this, the caller
                // would take that end tag for the end of the list or contract.
                pula(depth);
                lista.emplace_back();
            } else {
                lista.push_back(contrato(*l->itemContract, depth));
            }
            return;
        }
        case ValueKind::String:
            if (nil) {
                pula(depth);
                std::get<QStringList>(destino).append(QString());
            } else {
                std::get<QStringList>(destino).append(texto(depth));
            }
            return;
        case ValueKind::Int:
            std::get<QList<qint32>>(destino).append(std::get<qint32>(escalar(e, ValueKind::Int, nullptr, depth)));
            return;
        case ValueKind::AnyType:
            if (nil) {
                pula(depth);
                std::get<QVariantList>(destino).append(QVariant());
            } else {
                std::get<QVariantList>(destino).append(variante(e, depth));
            }
            return;
        case ValueKind::Enum:
            std::get<QList<std::uint8_t>>(destino).append(std::get<std::uint8_t>(escalar(e, ValueKind::Enum, l->itemEnum, depth)));
            return;
        default: break;
        }
        erro(QStringLiteral("Lista sem leitura no elemento %1.").arg(u8(e.name)));
    }

    // Settles which container the value holds, and so must agree with the std::get calls in item.
    // It also makes a list element without items read as an empty list rather than as no value.
    static Value listaVazia(const ListDescriptor* l)
    {
        switch (l->itemKind) {
        case ValueKind::Contract: return ContractList();
        case ValueKind::String: return QStringList();
        case ValueKind::Int: return QList<qint32>();
        case ValueKind::AnyType: return QVariantList();
        case ValueKind::Enum: return QList<std::uint8_t>();
        default: return QByteArray();
        }
    }

    // The value of element `e`; the reader is at its start element, at `depth`.
    Value valor(const ElementDescriptor& e, int depth)
    {
        const bool nil = ehNil();
        const bool bytes = e.kind == ValueKind::UnsignedByte || (e.kind == ValueKind::List && e.list->itemKind == ValueKind::UnsignedByte);
        if (bytes) {
            // A nil element is skipped and then decoded as empty text, so nil and empty both give
            // an empty array.
            const QString t = nil ? (pula(depth), QString()) : texto(depth);
            // Decoding stops at a character outside the alphabet instead of ignoring it.
            // Characters that Latin-1 lacks turn into "?" and are refused in the same way.
            auto b = QByteArray::fromBase64Encoding(t.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!b)
                malformado(e, t, "base64Binary");
            return *b;
        }
        switch (e.kind) {
        case ValueKind::Contract:
            if (nil) {
                pula(depth);
                return std::unique_ptr<Contract>();
            }
            return contrato(*e.contract, depth);
        case ValueKind::List: {
            Value v = listaVazia(e.list);
            if (nil) {
                pula(depth);
                return v;
            }
            // Each child counts as an item whatever its name. item consumes the child's end tag,
            // so an end tag seen by this loop is the list's own.
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement()) {
                    profundidade(depth + 1);
                    item(e, v, depth + 1);
                } else if (r.isEndElement()) {
                    break;
                }
            }
            verificaXml();
            return v;
        }
        case ValueKind::AnyType:
            if (nil) {
                pula(depth);
                return QVariant();
            }
            return variante(e, depth);
        case ValueKind::String:
            if (nil) {
                pula(depth);
                return QString();
            }
            return texto(depth);
        case ValueKind::Decimal:
        case ValueKind::DateTime: {
            // Here nil means no value, not zero, so the writer can put nil back where the element
            // allows it.
            if (nil) {
                pula(depth);
                return std::monostate();
            }
            // An empty element is a value never given (as the writer writes a date-time of a
            // required element that has none).
            const QString t = texto(depth);
            if (t.trimmed().isEmpty())
                return std::monostate();
            const QString s = t.trimmed();
            if (e.kind == ValueKind::Decimal) {
                if (auto d = Decimal::parse(s))
                    return *d;
                malformado(e, t, "decimal");
            }
            if (auto d = DateTime::parse(s))
                return *d;
            malformado(e, t, "dateTime");
        }
        default:
            if (nil) {
                // A nil number, boolean or enumeration is taken as its type's default.
                pula(depth);
                switch (e.kind) {
                case ValueKind::Int: return qint32(0);
                case ValueKind::Long: return qint64(0);
                case ValueKind::Boolean: return false;
                case ValueKind::Double: return 0.0;
                // Position 0 is the enumeration's first name, the same one the writer uses for an
                // enumeration never given a value. An empty element without nil does not get here:
                // escalar refuses it.
                default: return std::uint8_t(0);
                }
            }
            return escalar(e, e.kind, e.enumeration, depth);
        }
    }

    std::unique_ptr<Contract> contrato(const ContractDescriptor& d, int depth)
    {
        profundidade(depth);
        // Owned from the start, so the contract is freed when a later element throws.
        std::unique_ptr<Contract> c(d.create());
        std::map<int, Value> soltos; // unbounded lists, item by item
        int proximo = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isEndElement())
                break;
            if (!r.isStartElement())
                continue;
            profundidade(depth + 1);
            // Elements come in declaration order: look from the last one found.
            const QByteArray nome = r.name().toUtf8();
            int i = -1;
            // Searches in a circle: with 5 elements and proximo at 3, it tries 3, 4, 0, 1, 2. A
            // message in order matches early, and one out of order is still read. The remainder
            // also covers proximo having reached d.count. Only local names are compared, not
            // namespaces.
            for (int k = 0; k < d.count && i < 0; ++k) {
                const int j = (proximo + k) % d.count;
                if (qstrcmp(d.elements[j].name, nome.constData()) == 0)
                    i = j;
            }
            // An unknown element is skipped with its contents, and the search position stays where
            // it was.
            if (i < 0) {
                pula(depth + 1);
                continue;
            }
            // Stays on this element because an unbounded list usually repeats it; the
            // single-element path below moves one further.
            proximo = i;
            const ElementDescriptor& e = d.elements[i];
            // For an unbounded list this element is itself an item, so it goes to item directly;
            // valor would take its children for the items.
            if ((e.flags & Unbounded) && e.kind == ValueKind::List) {
                // Only the first item creates the list, and later ones find it, even when other
                // elements come in between.
                auto [it, novo] = soltos.try_emplace(i, listaVazia(e.list));
                (void)novo;
                item(e, it->second, depth + 1);
                continue;
            }
            c->exchange(i, valor(e, depth + 1));
            proximo = i + 1;
        }
        // The loop also ends on a parse error, so this must come before a partly read contract is
        // returned.
        verificaXml();
        // Only lists that had an item are handed over; an absent one stays as create() left it.
        for (auto& [i, v] : soltos)
            c->exchange(i, std::move(v));
        return c;
    }
};

} // namespace

void writeContract(QXmlStreamWriter& w, const Contract& contract, const QString& nsUri, const QString& name,
                   const Runtime* runtime)
{
    w.writeStartElement(nsUri, name);
    // Binding the prefixes at the root keeps the stream writer from making up its own for each xsi
    // attribute, and gives the "xsd:" type names below a binding.
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    Escritor{w, runtime}.corpo(contract);
    w.writeEndElement();
}

void writeContractElement(QXmlStreamWriter& w, const Contract& contract, const QString& nsUri, const QString& name,
                          const Runtime* runtime)
{
    // Declares neither xsi nor xsd, so an enclosing element must bind "xsd" when the contract
    // holds variants, whose type names use it.
    Escritor{w, runtime}.contrato(nsUri, name, &contract);
}

void writeValue(QXmlStreamWriter& w, const ElementDescriptor& e, const Value& v, const QString& nsUri,
                const QString& itemName, const Runtime* runtime, bool typed)
{
    // The namespace and item name are used as given: the Unqualified flag and the runtime's naming
    // are not consulted for this element, only for those of contracts nested in it. `typed`
    // reaches the simple values of nested contracts too.
    Escritor{w, runtime, typed}.valor(e, v, nsUri, itemName);
}

QByteArray toXml(const Contract& contract, const Runtime* runtime)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    writeContract(w, contract, namespaceUri(QString::fromUtf8(contract.descriptor().ns)),
                  QString::fromUtf8(contract.descriptor().name), runtime);
    w.writeEndDocument();
    return xml;
}

std::unique_ptr<Contract> readContract(QXmlStreamReader& r, const ContractDescriptor& descriptor, int depth)
{
    Leitor l{r};
    // Returns null for a nil element, after consuming it so that the caller can go on reading.
    // fromXml passes that null on.
    if (l.ehNil()) {
        l.pula(depth);
        return nullptr;
    }
    return l.contrato(descriptor, depth);
}

Value readValue(QXmlStreamReader& r, const ElementDescriptor& e, int depth)
{
    Leitor l{r};
    // valor doesn't check its own depth, and a simple value would otherwise never be checked.
    l.profundidade(depth);
    return l.valor(e, depth);
}

std::unique_ptr<Contract> fromXml(const QByteArray& xml, const ContractDescriptor& descriptor)
{
    QXmlStreamReader r(xml);
    // Passes over the declaration, comments and white space before the root. The root's name is
    // not compared with the descriptor.
    while (!r.atEnd() && !r.isStartElement())
        r.readNext();
    if (!r.isStartElement())
        throw SoapError(r.hasError() ? QStringLiteral("Mensagem SOAP malformada: %1").arg(r.errorString())
                                     : QStringLiteral("Mensagem SOAP vazia."));
    // The root counts as level 1, so its children are checked as level 2.
    auto c = readContract(r, descriptor, 1);
    // Anything after the root must still be well formed.
    while (!r.atEnd())
        r.readNext();
    if (r.hasError())
        throw SoapError(QStringLiteral("Mensagem SOAP malformada (linha %1): %2").arg(r.lineNumber()).arg(r.errorString()));
    return c;
}

} // namespace trelm::soap
