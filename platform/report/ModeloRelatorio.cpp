/*
 * Converts report templates between JSON text and ModeloRelatorio, and builds a BandReport from a
 * template. carregaModelo and salvaModelo mirror each other key by key, so a key added to one
 * needs its counterpart in the other. montaRelatorio then turns the bands into report bands,
 * binding fields to the data sources in Pipelines. Those sources are kept as plain pointers in the
 * report and in its field callbacks, so they must outlive the report. Templates that break the
 * format are rejected through invalido, which throws ReportError.
 */
#include "platform/report/ModeloRelatorio.h"

#include "platform/format/Format.h"
#include "platform/report/ReportError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace trelm::report {

namespace {

// The kinds elementoDe accepts. A new kind also needs branches in elementoJson and
// elementoRelatorio, since the latter treats whatever it does not recognise as a field.
const QStringList kTipos{QStringLiteral("texto"), QStringLiteral("campo"), QStringLiteral("linha"),
                         QStringLiteral("caixa"), QStringLiteral("imagem")};

// Being noreturn lets callers use it as a last statement, as the const banda() does without
// returning a value.
[[noreturn]] void invalido(const QString& motivo)
{
    throw ReportError(QStringLiteral("Modelo de relatório inválido: ") + motivo);
}

// Writes only the keys that matter to the element's kind. Text left in a "linha", for example, is
// dropped on saving and does not come back on loading.
QJsonObject elementoJson(const ElementoModelo& e)
{
    QJsonObject o{{"tipo", e.tipo}, {"x", e.rect.x()}, {"y", e.rect.y()}, {"largura", e.rect.width()},
                  {"altura", e.rect.height()}};
    // Optional keys are left out when empty; elementoDe reads a missing key as an empty string, so
    // the round trip gives the same value.
    if (!e.nome.isEmpty())
        o["nome"] = e.nome;
    if (e.tipo == QLatin1String("texto"))
        o["texto"] = e.texto;
    if (e.tipo == QLatin1String("campo")) {
        o["pipeline"] = e.pipeline;
        o["campo"] = e.campo;
        if (!e.formato.isEmpty())
            o["formato"] = e.formato;
    }
    if (e.tipo == QLatin1String("texto") || e.tipo == QLatin1String("campo")) {
        o["fonte"] = QJsonObject{{"familia", e.fonte.family}, {"tamanho", e.fonte.pointSize},
                                 {"negrito", e.fonte.bold}, {"italico", e.fonte.italic}};
        o["alinhamento"] = e.alinhamento;
    }
    if (e.tipo == QLatin1String("linha") || e.tipo == QLatin1String("caixa"))
        o["espessura"] = e.espessura;
    if (e.tipo == QLatin1String("imagem"))
        o["imagem"] = QString::fromLatin1(e.imagemPng.toBase64());
    return o;
}

// A missing or null key gives the default, but a value of another type raises: "x": "5" is
// refused, not read as 5.
double numero(const QJsonObject& o, const char* chave, double padrao = 0)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (v.isUndefined() || v.isNull())
        return padrao;
    if (!v.isDouble())
        invalido(QStringLiteral("\"%1\" deve ser um número.").arg(QLatin1String(chave)));
    return v.toDouble();
}

// Reads every key whatever the kind and leaves the defaults where keys are missing. Only a known
// kind, and the field name of a "campo", are mandatory.
ElementoModelo elementoDe(const QJsonObject& o)
{
    ElementoModelo e;
    // A missing "tipo" reads as an empty string and is refused below, even though the struct
    // defaults to "texto".
    e.tipo = o.value("tipo").toString();
    if (!kTipos.contains(e.tipo))
        invalido(QStringLiteral("tipo de elemento \"%1\" desconhecido.").arg(e.tipo));
    e.nome = o.value("nome").toString();
    e.rect = QRectF(numero(o, "x"), numero(o, "y"), numero(o, "largura"), numero(o, "altura"));
    e.texto = o.value("texto").toString();
    e.pipeline = o.value("pipeline").toString();
    e.campo = o.value("campo").toString();
    e.formato = o.value("formato").toString();
    const QJsonObject f = o.value("fonte").toObject();
    // Without a font object the FontSpec defaults stay. Within one, a missing family or size also
    // keeps its default, while missing bold and italic become false.
    if (!f.isEmpty()) {
        e.fonte.family = f.value("familia").toString(e.fonte.family);
        e.fonte.pointSize = numero(f, "tamanho", e.fonte.pointSize);
        e.fonte.bold = f.value("negrito").toBool();
        e.fonte.italic = f.value("italico").toBool();
    }
    e.alinhamento = o.value("alinhamento").toString(e.alinhamento);
    e.espessura = numero(o, "espessura", e.espessura);
    e.imagemPng = QByteArray::fromBase64(o.value("imagem").toString().toLatin1());
    if (e.tipo == QLatin1String("campo") && e.campo.isEmpty())
        invalido(QStringLiteral("o elemento \"%1\" não informa o campo.").arg(e.nome));
    return e;
}

// Any unrecognised alignment falls back to left, so loading does not need to check the word.
int alinhamentoQt(const QString& a)
{
    if (a == QLatin1String("direita"))
        return Qt::AlignRight | Qt::AlignTop;
    if (a == QLatin1String("centro"))
        return Qt::AlignHCenter | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

// Scans the keys because a QHash lookup is case-sensitive: "rbpp_itemnota" must find
// "RBpp_ItemNota". Keys differing only in case would be ambiguous, as QHash has no defined order.
const DataSource* pipelineDe(const Pipelines& pipelines, const QString& nome)
{
    for (auto it = pipelines.begin(); it != pipelines.end(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.value();
    return nullptr;
}

// Fixed kinds return early and the rest is a field. A field either belongs to the detail pipeline
// `dados`, which may not have been supplied, or to another pipeline, of which row 0 is shown.
Element elementoRelatorio(const ElementoModelo& m, const QString& dados, const Pipelines& pipelines)
{
    const QString nome = m.nome.isEmpty() ? m.campo : m.nome;
    // The line is the rectangle's diagonal, so a horizontal rule has height 0: x 10, y 5, width
    // 50, height 0 runs from (10, 5) to (60, 5).
    if (m.tipo == QLatin1String("linha"))
        return Element::line(m.rect.topLeft(), m.rect.bottomRight(), m.espessura);
    if (m.tipo == QLatin1String("caixa"))
        return Element::box(m.rect, m.espessura);
    if (m.tipo == QLatin1String("imagem")) {
        QImage img;
        // Data that does not decode leaves a null image, and the element is still added.
        img.loadFromData(m.imagemPng, "PNG");
        return Element::picture(nome, m.rect, img, true);
    }
    if (m.tipo == QLatin1String("texto"))
        return Element::label(nome, m.rect, m.texto, m.fonte, alinhamentoQt(m.alinhamento));
    // Starts as a label with no text to reuse its rectangle, font and alignment, then is changed
    // into a field.
    Element e = Element::label(nome, m.rect, QString(), m.fonte, alinhamentoQt(m.alinhamento));
    e.kind = ElementKind::Field;
    e.field = m.campo;
    e.clip = true;
    const QString formato = m.formato;
    // An empty pipeline means the detail pipeline. Such a field stays bound by name through
    // e.field, with a formatter only when the template gives a format.
    if (m.pipeline.isEmpty() || m.pipeline.compare(dados, Qt::CaseInsensitive) == 0) {
        if (!formato.isEmpty())
            e.format = [formato](const QVariant& v) { return formataValor(v, formato); };
        // montaRelatorio puts an empty table in place of a missing detail pipeline; this callback
        // keeps the field blank in bands that print without rows too.
        if (!dados.isEmpty() && !pipelineDe(pipelines, dados))
            e.compute = [](const BandContext&) { return QString(); };
        return e;
    }
    const DataSource* fonte = pipelineDe(pipelines, m.pipeline);
    const QString campo = m.campo;
    // The source is looked up once, but its value is read when the callback runs. Field name and
    // format are captured by copy because the template may be gone by then; for the source only
    // the pointer is copied.
    e.compute = [fonte, campo, formato](const BandContext&) {
        // A missing source, an empty one and an unknown field all print blank instead of failing.
        if (!fonte || fonte->rowCount() == 0 || fonte->fieldIndex(campo) < 0)
            return QString();
        return formataValor(fonte->value(0, campo), formato);
    };
    return e;
}

Band bandaRelatorio(const BandaModelo& b, const QString& dados, const Pipelines& pipelines)
{
    Band banda;
    banda.height = b.altura;
    for (const ElementoModelo& m : b.elementos)
        banda.add(elementoRelatorio(m, dados, pipelines));
    return banda;
}

} // namespace

// Each name here must be accepted by banda(), because salvaModelo and vazio look up every one and
// an unknown name throws.
const QStringList& ModeloRelatorio::nomesBandas()
{
    static const QStringList nomes{QStringLiteral("cabecalho"), QStringLiteral("titulo"), QStringLiteral("detalhe"),
                                   QStringLiteral("sumario"), QStringLiteral("rodape")};
    return nomes;
}

BandaModelo& ModeloRelatorio::banda(const QString& nome)
{
    // Reuses the const lookup. The cast removes only the const added on this line, as the object
    // itself is not const here.
    return const_cast<BandaModelo&>(static_cast<const ModeloRelatorio&>(*this).banda(nome));
}

// Names match exactly, including case, so "Detalhe" raises. carregaModelo relies on this to refuse
// unknown bands.
const BandaModelo& ModeloRelatorio::banda(const QString& nome) const
{
    if (nome == QLatin1String("cabecalho"))
        return cabecalho;
    if (nome == QLatin1String("titulo"))
        return titulo;
    if (nome == QLatin1String("detalhe"))
        return detalhe;
    if (nome == QLatin1String("sumario"))
        return sumario;
    if (nome == QLatin1String("rodape"))
        return rodape;
    invalido(QStringLiteral("banda \"%1\" desconhecida.").arg(nome));
}

// Looks at elements alone: a template with a name, paper size or band heights but no elements
// still counts as empty.
bool ModeloRelatorio::vazio() const
{
    for (const QString& n : nomesBandas())
        if (!banda(n).elementos.empty())
            return false;
    return true;
}

bool ModeloRelatorio::operator==(const ModeloRelatorio& o) const
{
    // The margins are a plain array, which == would compare by address, hence std::equal.
    return nome == o.nome && dados == o.dados && papelMm == o.papelMm && formulario == o.formulario &&
           impressora == o.impressora &&
           std::equal(std::begin(margens), std::end(margens), std::begin(o.margens)) && titulo == o.titulo &&
           cabecalho == o.cabecalho && detalhe == o.detalhe && sumario == o.sumario && rodape == o.rodape;
}

QString salvaModelo(const ModeloRelatorio& modelo)
{
    QJsonObject bandas;
    for (const QString& n : ModeloRelatorio::nomesBandas()) {
        const BandaModelo& b = modelo.banda(n);
        // A band with neither height nor elements is omitted; on loading it keeps the default
        // height 0 and no elements.
        if (b.altura <= 0 && b.elementos.empty())
            continue;
        QJsonArray elementos;
        for (const ElementoModelo& e : b.elementos)
            elementos.append(elementoJson(e));
        bandas[n] = QJsonObject{{"altura", b.altura}, {"elementos", elementos}};
    }
    // Margins are stored by position (left, top, right, bottom), the order carregaModelo and
    // montaRelatorio read them in.
    QJsonObject papel{{"largura", modelo.papelMm.width()},
                      {"altura", modelo.papelMm.height()},
                      {"margens", QJsonArray{modelo.margens[0], modelo.margens[1], modelo.margens[2], modelo.margens[3]}}};
    if (!modelo.formulario.isEmpty())
        papel["formulario"] = modelo.formulario;
    // carregaModelo refuses any "formato" other than this 1, so both places must change together.
    QJsonObject raiz{{"formato", 1}, {"nome", modelo.nome}, {"dados", modelo.dados}, {"papel", papel},
                     {"bandas", bandas}};
    if (!modelo.impressora.isEmpty())
        raiz["impressora"] = modelo.impressora;
    return QString::fromUtf8(QJsonDocument(raiz).toJson(QJsonDocument::Indented));
}

ModeloRelatorio carregaModelo(const QString& texto)
{
    ModeloRelatorio m;
    if (texto.trimmed().isEmpty())
        return m;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    // Valid JSON that is not an object, such as [1, 2], has no parser error to quote and needs its
    // own reason.
    if (doc.isNull() || !doc.isObject())
        invalido(erro.error != QJsonParseError::NoError ? erro.errorString() : QStringLiteral("o texto não é um objeto."));
    const QJsonObject raiz = doc.object();
    // A missing "formato" reads as 0 and is refused as well.
    if (raiz.value("formato").toInt() != 1)
        invalido(QStringLiteral("formato não suportado."));
    m.nome = raiz.value("nome").toString();
    m.dados = raiz.value("dados").toString();
    const QJsonObject papel = raiz.value("papel").toObject();
    m.papelMm = QSizeF(numero(papel, "largura", 210), numero(papel, "altura", 297));
    const QJsonArray margens = papel.value("margens").toArray();
    // A short list leaves the other margins at their defaults and extra entries are ignored: [5,
    // 5] gives 5, 5, 10, 10.
    for (int i = 0; i < 4 && i < margens.size(); ++i)
        m.margens[i] = margens.at(i).toDouble();
    m.formulario = papel.value("formulario").toString();
    m.impressora = raiz.value("impressora").toString();
    const QJsonObject bandas = raiz.value("bandas").toObject();
    for (auto it = bandas.begin(); it != bandas.end(); ++it) {
        BandaModelo& b = m.banda(it.key());
        const QJsonObject ob = it.value().toObject();
        b.altura = numero(ob, "altura");
        // An entry that is not an object becomes an empty one, which elementoDe refuses for lack
        // of a kind.
        for (const QJsonValue& v : ob.value("elementos").toArray())
            b.elementos.push_back(elementoDe(v.toObject()));
    }
    return m;
}

QString formataValor(const QVariant& valor, const QString& formato)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    if (formato.isEmpty())
        return displayText(valor);
    // Dates are picked out by type before the numeric attempt, so their format is read as a date
    // pattern.
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime)
        return format::formatDateTime(formato, valor.toDateTime());
    bool ok = false;
    const double n = valor.toDouble(&ok);
    // Text that converts to a number is formatted like one. A format without 0 or #, such as
    // "dd/mm/yyyy" on a number, is passed over and the value is shown plainly.
    if (ok && (formato.contains('0') || formato.contains('#')))
        return format::formatFloat(formato, n);
    return displayText(valor);
}

BandReport montaRelatorio(const ModeloRelatorio& modelo, const Pipelines& pipelines)
{
    BandReport r;
    r.title = modelo.nome;
    r.setup.paperMm = modelo.papelMm;
    r.setup.orientation = Orientation::Portrait;
    r.setup.marginLeft = modelo.margens[0];
    r.setup.marginTop = modelo.margens[1];
    r.setup.marginRight = modelo.margens[2];
    r.setup.marginBottom = modelo.margens[3];
    r.data = modelo.dados.isEmpty() ? nullptr : pipelineDe(pipelines, modelo.dados);
    if (!modelo.dados.isEmpty() && !r.data) {
        // No rows to walk: an empty table keeps the detail from printing once with blank fields.
        static const TableData semLinhas;
        // Static, so the pointer stays valid after the report is returned.
        r.data = &semLinhas;
    }
    r.pageHeader = bandaRelatorio(modelo.cabecalho, modelo.dados, pipelines);
    r.titleBand = bandaRelatorio(modelo.titulo, modelo.dados, pipelines);
    r.detail() = bandaRelatorio(modelo.detalhe, modelo.dados, pipelines);
    // The summary is a list, so an unused one adds no band; the other four are set even when
    // empty.
    if (modelo.sumario.altura > 0 || !modelo.sumario.elementos.empty())
        r.summary.push_back(bandaRelatorio(modelo.sumario, modelo.dados, pipelines));
    r.pageFooter = bandaRelatorio(modelo.rodape, modelo.dados, pipelines);
    return r;
}

} // namespace trelm::report
