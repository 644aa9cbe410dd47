/*
 * Prints the totals block of sanitary certificates and transit guides on pre-printed matrix forms,
 * and supplies the page geometry and SQL these documents use. Built-in KEY=VALUE text is loaded
 * first and the installation's file is laid over it; the result gives routine names, fixed texts
 * and positions. A routine name leads to a layout code, and that code to a page geometry. Each
 * totals function picks a table of places for its form and sends the contents through one small
 * printing object. Places are QPoints used unusually: x is the line and y the column.
 */
#include "sales_invoices/CertificadoInspecao.h"

#include "framework/trelm/TextoSQL.h"
#include "platform/Settings.h"
#include "platform/format/Format.h"

#include <QFile>

namespace trelm::sales_invoices {

namespace {

// Routine names, fixed texts and the positions ("linha,coluna") of the totals blocks whose forms
// differ per installation. Column positions are added to the routine's Col.
const char* const kLayoutPadrao = R"(
guia.G1=GUIA_TRANSITO_G1
guia.G2=GUIA_TRANSITO_G2A,GUIA_TRANSITO_G2B,GUIA_TRANSITO_G2C
guia.G3=GUIA_TRANSITO_G3
guia.G4=GUIA_TRANSITO_G4
guia.G5=GUIA_TRANSITO_G5
guia.G6=GUIA_TRANSITO_G6
guia.G7=GUIA_TRANSITO_G7
guia.G8=GUIA_TRANSITO_G8
guia.G9=GUIA_TRANSITO_G9
guia.G10=GUIA_TRANSITO_G10
certificado.C1=CERTIFICADO_C1A,CERTIFICADO_C1B
certificado.C2=CERTIFICADO_C2A,CERTIFICADO_C2B,CERTIFICADO_C2C,CERTIFICADO_C2D,CERTIFICADO_C2E
certificado.C3=CERTIFICADO_C3
certificado.C4=CERTIFICADO_C4
certificado.C5=CERTIFICADO_C5
certificado.C6=CERTIFICADO_C6
certificado.C7=CERTIFICADO_C7
texto.nome_estabelecimento=FRIGORIFICO
texto.registro_inspecao=SIF 0000
modelo2.notas=38,20
modelo2.serie=38,60
modelo2.graus=38,100
modelo2.ponto_embarque=41,20
modelo2.remetente=41,90
modelo2.consignatario=42,20
modelo2.origem=43,20
modelo2.expedidor=43,90
modelo2.transporte=44,20
modelo2.destino=44,90
modelo2.hora_lacre=45,40
modelo2.numero_lacre=46,40
modelo2.vias=47,40
modelo2.cidade=51,40
modelo2.dia=51,66
modelo2.mes=51,72
modelo2.ano=51,90
)"
                                  // The guide forms print the standard contents, each on its own places.
                                  R"(
guia1.notas=23,32
guia1.serie=23,60
guia1.peso=23,76
guia1.quantidade=23,97
guia1.graus=23,113
guia1.estabelecimento=27,33
guia1.diversos_consignatario=27,103
guia1.consignatario=26,95
guia1.transporte=29,35
guia1.diversos_destino=29,96
guia1.destino=29,96
guia1.hora_lacre=30,47
guia1.numero_lacre=30,100
guia1.vias=31,87
guia1.dia=34,94
guia1.mes=34,106
guia1.ano=34,135
guia1_c.notas=23,24
guia1_c.serie=23,44
guia1_c.peso=23,66
guia1_c.quantidade=23,87
guia1_c.graus=23,103
guia1_c.ponto_embarque=25,31
guia1_c.remetente=25,95
guia1_c.origem=26,31
guia1_c.estabelecimento=27,25
guia1_c.diversos_consignatario=27,89
guia1_c.consignatario=27,99
guia1_c.transporte=29,28
guia1_c.diversos_destino=29,96
guia1_c.destino=29,92
guia1_c.hora_lacre=30,38
guia1_c.numero_lacre=30,89
guia1_c.vias=31,79
guia1_c.cidade=32,60
guia1_c.dia=32,87
guia1_c.mes=32,97
guia1_c.ano=32,122
guia2.notas=24,32
guia2.serie=24,60
guia2.peso=24,76
guia2.quantidade=24,97
guia2.graus=24,113
guia2.remetente=27,95
guia2.estabelecimento=28,33
guia2.diversos_consignatario=28,95
guia2.consignatario=28,95
guia2.transporte=30,35
guia2.diversos_destino=30,96
guia2.destino=30,96
guia2.hora_lacre=31,47
guia2.numero_lacre=31,100
guia2.vias=32,87
guia2.dia=35,94
guia2.mes=35,106
guia2.ano=35,135
guia2_c.notas=24,24
guia2_c.serie=24,44
guia2_c.peso=24,66
guia2_c.quantidade=24,87
guia2_c.graus=24,103
guia2_c.ponto_embarque=27,31
guia2_c.remetente=27,95
guia2_c.estabelecimento=28,33
guia2_c.diversos_consignatario=28,95
guia2_c.consignatario=28,95
guia2_c.transporte=30,28
guia2_c.diversos_destino=30,96
guia2_c.destino=30,92
guia2_c.hora_lacre=31,38
guia2_c.numero_lacre=31,89
guia2_c.vias=32,79
guia2_c.dia=35,87
guia2_c.mes=35,97
guia2_c.ano=35,122
guia4.notas=24,32
guia4.serie=24,60
guia4.peso=24,76
guia4.quantidade=24,97
guia4.graus=24,113
guia4.origem=26,31
guia4.estabelecimento=28,33
guia4.diversos_consignatario=28,103
guia4.consignatario=27,95
guia4.transporte=30,35
guia4.diversos_destino=30,96
guia4.destino=30,96
guia4.hora_lacre=31,47
guia4.numero_lacre=31,100
guia4.vias=32,87
guia4.dia=35,94
guia4.mes=35,106
guia4.ano=35,135
guia4_c.notas=24,24
guia4_c.serie=24,44
guia4_c.peso=24,66
guia4_c.quantidade=24,87
guia4_c.graus=24,103
guia4_c.ponto_embarque=27,31
guia4_c.remetente=27,95
guia4_c.origem=26,31
guia4_c.estabelecimento=28,25
guia4_c.diversos_consignatario=28,89
guia4_c.consignatario=28,99
guia4_c.transporte=30,28
guia4_c.diversos_destino=30,96
guia4_c.destino=30,92
guia4_c.hora_lacre=31,38
guia4_c.numero_lacre=31,89
guia4_c.vias=32,79
guia4_c.dia=35,87
guia4_c.mes=35,97
guia4_c.ano=35,122
)";

// The standard certificate's positions, the same in every installation: (line, column) per
// content, in the set of any calculation profile and in the "METODO_C" set.
struct Posicoes {
    QMap<QString, QPoint> p;
    QPoint operator[](const char* chave) const { return p.value(QString::fromLatin1(chave)); }
};

// The two sets differ in contents as well as in places: sender, boarding point and rariridoza have
// a place only with metodoC. Neither set has "origem" or "cidade", because the standard
// certificate is printed with the default Opcoes, which leave both off.
Posicoes posicoesPadrao(bool metodoC)
{
    Posicoes r;
    auto& p = r.p;
    if (!metodoC) {
        p = {{"notas", {23, 32}}, {"serie", {23, 60}}, {"peso", {23, 76}}, {"quantidade", {23, 97}}, {"graus", {23, 113}},
             {"estabelecimento", {27, 33}}, {"diversos_consignatario", {27, 103}}, {"consignatario", {26, 95}},
             {"transporte", {29, 35}}, {"diversos_destino", {29, 96}}, {"destino", {29, 96}}, {"hora_lacre", {30, 47}},
             {"numero_lacre", {30, 100}}, {"vias", {31, 87}}, {"dia", {34, 94}}, {"mes", {34, 106}}, {"ano", {34, 135}}};
    } else {
        p = {{"notas", {23, 24}}, {"serie", {23, 44}}, {"peso", {23, 66}}, {"quantidade", {23, 87}}, {"graus", {23, 103}},
             {"ponto_embarque", {26, 31}}, {"remetente", {26, 95}}, {"rariridoza", {28, 97}}, {"estabelecimento", {27, 25}},
             {"diversos_consignatario", {27, 89}}, {"consignatario", {27, 99}}, {"transporte", {29, 28}},
             {"diversos_destino", {29, 96}}, {"destino", {29, 92}}, {"hora_lacre", {30, 38}}, {"numero_lacre", {30, 89}},
             {"vias", {31, 79}}, {"dia", {34, 87}}, {"mes", {34, 97}}, {"ano", {34, 122}}};
    }
    // With the certificate data switch on, in both sets.
    p.insert(QStringLiteral("dados_cidade"), {26, 37});
    p.insert(QStringLiteral("dados_empresa"), {26, 103});
    p.insert(QStringLiteral("dados_registro"), {28, 47});
    p.insert(QStringLiteral("dados_empresa2"), {28, 103});
    p.insert(QStringLiteral("dados_transporte"), {29, 39});
    return r;
}

// Collects the places of one block from the layout keys, so "guia1" and "notas" read
// "guia1.notas", 23,32 by default. A new content needs its name in this list as well as a key in
// the layout text, otherwise its key is never looked up.
Posicoes posicoesLayout(const LayoutCertificado& l, const QString& bloco)
{
    static const char* const campos[] = {"notas", "serie", "peso", "quantidade", "graus", "ponto_embarque", "remetente",
                                         "rariridoza", "origem", "estabelecimento", "diversos_consignatario",
                                         "consignatario", "transporte", "diversos_destino", "destino", "hora_lacre",
                                         "numero_lacre", "vias", "cidade", "dia", "mes", "ano", "expedidor",
                                         "dados_cidade", "dados_empresa", "dados_registro", "dados_empresa2",
                                         "dados_transporte"};
    Posicoes r;
    for (const char* c : campos) {
        const QPoint p = l.posicao(bloco + QLatin1Char('.') + QString::fromLatin1(c));
        if (p.x() > 0)
            r.p.insert(QString::fromLatin1(c), p);
    }
    return r;
}

// Style for contents that name none; the city and the date pass the normal style instead.
const report::MatrixStyle kCondensado = report::MatrixStyle::condensedText();

// Prints at a position of the table; one the table does not hold is not printed on this form.
struct Impressor {
    // Both references are only borrowed: the printer and the table of places must outlive this
    // object.
    report::MatrixPrinter& rd;
    const Posicoes& pos;
    int col;
    void operator()(const char* chave, const QString& texto, report::MatrixStyle estilo = kCondensado) const
    {
        const QPoint p = pos[chave];
        if (p.x() > 0)
            rd.print(p.x(), col + p.y(), texto, estilo);
    }
};

QString graus(const DadosTotaisCertificado& d) { return d.grau1 + QLatin1Char(' ') + d.grau2; }
// Pads to at least two digits: 3 copies print as "03", 12 as "12". A longer number is not cut.
QString vias(const DadosTotaisCertificado& d) { return QString::number(d.vias).rightJustified(2, QLatin1Char('0')); }
QString origemSif(const DadosTotaisCertificado& d) { return d.estabelecimentoOrigem + QStringLiteral("- S.I.F ") + d.sif; }

// The defaults are the standard certificate; each guide turns on what its form adds. An option
// only makes the content eligible: it still needs a place in the table to be printed.
struct Opcoes {
    bool origem = false;       // origin establishment with its SIF
    bool origemDigitada = false; // the typed origin establishment first, when filled
    bool cidadeData = false;   // the company city before the date
    int corte = 0;             // sender and manager's company name cut to this many characters
    bool anoCurto = false;     // year "YY"
    bool dataEmissao = false;  // the note's date instead of today
    bool registroNoNome = false; // the establishment's name followed by its registration
};

// The contents of the standard certificate on the places of one form.
void blocoPadrao(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l,
                 const Posicoes& pos, const Opcoes& o)
{
    const Impressor imprime{rd, pos, d.col};
    // A corte of 0 means no limit, not an empty text. Only the sender and the e-document company
    // name pass through here.
    const auto corta = [&](const QString& s) { return o.corte > 0 ? s.left(o.corte) : s; };
    imprime("notas", d.notas);
    imprime("serie", d.serie);
    // Padding to a fixed width, 15 here and 10 for the quantity, lines the figures up at the right
    // edge of their boxes. A longer text is not cut and would run on to the right.
    imprime("peso", format::formatFloat(QStringLiteral(",0.000"), d.totalPeso).rightJustified(15));
    imprime("quantidade", format::formatFloat(QStringLiteral(",0.00"), d.totalQuantidade).rightJustified(10));
    imprime("graus", graus(d));
    // The table alone does not decide these three: without metodoC they stay off the paper even if
    // the installation's file gives them a place.
    if (d.metodoC) {
        imprime("ponto_embarque", d.pontoEmbarque);
        imprime("remetente", corta(d.remetente));
        imprime("rariridoza", d.rariridoza);
    }
    // A typed origin made only of blanks counts as empty and falls back to the row's establishment
    // with its SIF. A filled one is printed exactly as typed, without the SIF.
    if (o.origem)
        imprime("origem", o.origemDigitada && !d.estabelecimentoDigitado.trimmed().isEmpty() ? d.estabelecimentoDigitado
                                                                                              : origemSif(d));
    QString estabelecimento = l.valor(QStringLiteral("texto.nome_estabelecimento"));
    // With the default texts this gives "FRIGORIFICO SIF 0000"; both halves can be replaced in the
    // installation's file.
    if (o.registroNoNome)
        estabelecimento += QLatin1Char(' ') + l.valor(QStringLiteral("texto.registro_inspecao"));
    imprime("estabelecimento", estabelecimento);
    // The fixed word has a key of its own because it may sit elsewhere than a name: on guide 4 it
    // goes to 28,103 by default, while a consignee goes to 27,95.
    if (d.imprimeDiversos)
        imprime("diversos_consignatario", QStringLiteral("DIVERSOS"));
    else
        imprime("consignatario", d.consignatarioIni);
    // The certificate data take the place of the plain transport line, so the two branches must
    // stay exclusive: by default "transporte" and "dados_transporte" lie on the same line and
    // would overprint each other.
    if (!d.imprimeDadosCertificado) {
        imprime("transporte", d.meioTransporte);
    } else {
        imprime("dados_cidade", d.cidadeEmpresaEdoc);
        imprime("dados_empresa", corta(d.nomeEmpresaEdoc));
        imprime("dados_registro", l.valor(QStringLiteral("texto.registro_inspecao")));
        imprime("dados_empresa2", corta(d.nomeEmpresaEdoc));
        imprime("dados_transporte", QStringLiteral("Rodoviário - ") + d.meioTransporte);
    }
    if (d.imprimeDiversos)
        imprime("diversos_destino", QStringLiteral("DIVERSOS"));
    else
        imprime("destino", d.destino);
    imprime("hora_lacre", d.horaLacre);
    imprime("numero_lacre", d.numeroLacre);
    imprime("vias", vias(d));
    // QDate::toString gives an empty text for an invalid date, so the day and year boxes simply
    // stay blank.
    const QDate data = o.dataEmissao ? d.dataEmissao : d.hoje;
    const report::MatrixStyle normal = report::MatrixStyle::normal();
    if (o.cidadeData)
        imprime("cidade", d.cidade, normal);
    imprime("dia", data.toString(QStringLiteral("dd")), normal);
    // The month needs its own check, since month() of an invalid date is 0, which names no month.
    imprime("mes", data.isValid() ? NomeMes(data.month()) : QString(), normal);
    imprime("ano", data.toString(o.anoCurto ? QStringLiteral("yy") : QStringLiteral("yyyy")), normal);
}

// The standard positions for the data switch, over a guide's table that does not name them.
Posicoes comDados(Posicoes pos, bool metodoC)
{
    const Posicoes padrao = posicoesPadrao(metodoC);
    for (const char* c : {"dados_cidade", "dados_empresa", "dados_registro", "dados_empresa2", "dados_transporte"})
        if (!pos.p.contains(QString::fromLatin1(c)))
            pos.p.insert(QString::fromLatin1(c), padrao[c]);
    return pos;
}

// With metodoC the places come from the block's "_c" twin, for example "guia2_c" instead of
// "guia2". There is no fallback between the two: a key set only under "guia2" has no effect on the
// metodoC form.
Posicoes posicoesGuia(const LayoutCertificado& l, const QString& bloco, bool metodoC)
{
    return comDados(posicoesLayout(l, metodoC ? bloco + QStringLiteral("_c") : bloco), metodoC);
}

} // namespace

// The order of the two loops is the override rule: QMap::insert replaces an existing value, so the
// defaults must go in first. A file that changes only "guia1.notas" keeps every other default.
LayoutCertificado LayoutCertificado::deTexto(const QString& texto)
{
    LayoutCertificado l;
    for (const auto& [k, v] : platform::Settings::parse(std::string(kLayoutPadrao)))
        l.valores_.insert(QString::fromStdString(k), QString::fromStdString(v));
    for (const auto& [k, v] : platform::Settings::parse(texto.toStdString()))
        l.valores_.insert(QString::fromStdString(k), QString::fromStdString(v));
    return l;
}

// Gives the built-in text as it stands, without the installation's overrides.
QString LayoutCertificado::textoPadrao() { return QString::fromUtf8(kLayoutPadrao); }

// The file is opened and read again on every call, so keep the returned object for a whole print
// run rather than asking for it per field.
LayoutCertificado LayoutCertificado::instalacao()
{
    // An empty setting and a file that cannot be opened both leave the text empty, and deTexto
    // then returns the plain defaults. No error reaches the caller.
    const std::string caminho = platform::Settings::instance().value("TRELM_LAYOUT_CERTIFICADO", "");
    QString texto;
    if (!caminho.empty()) {
        QFile f(QString::fromStdString(caminho));
        if (f.open(QIODevice::ReadOnly))
            texto = QString::fromUtf8(f.readAll());
    }
    return deTexto(texto);
}

QPoint LayoutCertificado::posicao(const QString& chave) const
{
    // "38,20" becomes QPoint(38, 20). A missing key splits into a single empty part, so it fails
    // the size test just like "38" or "38,20,1".
    const QStringList partes = valores_.value(chave).split(QLatin1Char(','));
    if (partes.size() != 2)
        return {};
    bool okL = false, okC = false;
    const int linha = partes[0].trimmed().toInt(&okL);
    const int coluna = partes[1].trimmed().toInt(&okC);
    // Only the line must be above 0; the column is accepted as it is, zero and negative included,
    // because the routine's offset is added to it later.
    return okL && okC && linha > 0 ? QPoint(linha, coluna) : QPoint();
}

// Turns a routine name into its layout code by searching the comma-separated name lists in number
// order. "guia_transito_g2b" is found under "guia.G2" and gives "G2", as case and surrounding
// blanks are ignored. If a name appears in two lists, the lower number wins.
QString LayoutCertificado::layoutDe(const QString& prefixo, int quantos, const QString& letra, const QString& rotina) const
{
    const QString nome = rotina.trimmed();
    if (nome.isEmpty())
        return {};
    // The bound comes from the header's wrappers, 10 guides and 7 certificates. An extra key such
    // as "guia.G11" in the installation's file is not reached until that bound is raised and a
    // geometry is added for it.
    for (int i = 1; i <= quantos; ++i) {
        const QString layout = letra + QString::number(i);
        for (const QString& n : valores_.value(prefixo + layout).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (n.trimmed().compare(nome, Qt::CaseInsensitive) == 0)
                return layout;
    }
    return {};
}

// Values left out are not reset, so a printer object used for a second form still carries what the
// first one set.
void GeometriaFormulario::aplica(report::MatrixPrinter& rd) const
{
    if (linhas)
        rd.lines = *linhas;
    if (colunas)
        rd.columns = *colunas;
    if (linhasPorPolegada)
        rd.linesPerInch = *linhasPorPolegada;
    if (cpi) {
        // Only 12, 17 and 20 have a case of their own; any other number selects 10 characters per
        // inch.
        switch (*cpi) {
        case 12: rd.pitch = report::MatrixPitch::Cpi12; break;
        case 17: rd.pitch = report::MatrixPitch::Cpi17; break;
        case 20: rd.pitch = report::MatrixPitch::Cpi20; break;
        default: rd.pitch = report::MatrixPitch::Cpi10; break;
        }
    }
}

GeometriaFormulario GeometriaGuia(const QString& layout, int comestivel)
{
    // Every guide starts from 44 lines of 136 columns.
    GeometriaFormulario g{44, 136, {}, {}};
    // Some layouts change single values and keep the rest of the starting geometry: G1 ends as 51
    // lines of 136 columns with density and pitch left to the printer. The braced assignments
    // replace all four values. An unknown or empty layout keeps the start unchanged.
    if (layout == QLatin1String("G1"))
        g.linhas = 51;
    else if (layout == QLatin1String("G2"))
        g = {57, 155, 8, 20};
    else if (layout == QLatin1String("G3"))
        g.linhasPorPolegada = 6, g.cpi = 20;
    else if (layout == QLatin1String("G4"))
        g = {64, 160, 8, 17};
    else if (layout == QLatin1String("G5"))
        g = {51, 136, 6, 17};
    else if (layout == QLatin1String("G6"))
        g = {48, 133, 6, 17};
    else if (layout == QLatin1String("G7"))
        g = {64, 133, 8, 17};
    else if (layout == QLatin1String("G8"))
        g.linhas = 48;
    else if (layout == QLatin1String("G9"))
        g = comestivel == 1 ? GeometriaFormulario{63, 140, 8, 17} : GeometriaFormulario{44, 136, 6, 17};
    else if (layout == QLatin1String("G10"))
        g = {44, 136, 6, 17};
    return g;
}

// Unlike the guides, C1 and unknown layouts set only the number of lines, 51 or 44, and leave the
// width, line density and pitch to the printer.
GeometriaFormulario GeometriaCertificado(const QString& layout)
{
    if (layout == QLatin1String("C1"))
        return {51, {}, {}, {}};
    if (layout == QLatin1String("C2"))
        return {57, 155, 8, 20};
    if (layout == QLatin1String("C3"))
        return {64, 160, 8, 17};
    if (layout == QLatin1String("C4"))
        return {48, 133, 6, 17};
    if (layout == QLatin1String("C5"))
        return {64, 133, 8, 17};
    if (layout == QLatin1String("C6"))
        return {44, 136, 6, 17};
    if (layout == QLatin1String("C7"))
        return {48, 136, 6, 17};
    return {44, {}, {}, {}};
}

// Takes its places from the code, not from the layout, so position keys in the installation's file
// do not move this block. The layout still supplies the establishment name and registration.
void ImprimeTotaisCertificadoSanitario(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l)
{
    blocoPadrao(rd, d, l, posicoesPadrao(d.metodoC), {});
}

// Has its own list of contents instead of using blocoPadrao, and one set of places whatever
// metodoC says. Weight and quantity are not among its contents, so giving them "modelo2" keys
// prints nothing.
void ImprimeTotaisCertificadoSanitarioModelo2(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l)
{
    const Posicoes pos = posicoesLayout(l, QStringLiteral("modelo2"));
    const Impressor imprime{rd, pos, d.col};
    imprime("notas", d.notas);
    imprime("serie", d.serie);
    imprime("graus", graus(d));
    imprime("ponto_embarque", d.pontoEmbarque);
    imprime("remetente", d.remetente);
    // Here "DIVERSOS" shares the place of the name it replaces, unlike the standard block with its
    // separate keys.
    imprime("consignatario", d.imprimeDiversos ? QStringLiteral("DIVERSOS") : d.consignatarioIni);
    // With the certificate data switch on, the same place shows the registration text and the
    // e-document company instead of the row's establishment and SIF.
    if (!d.imprimeDadosCertificado)
        imprime("origem", origemSif(d));
    else
        imprime("origem", l.valor(QStringLiteral("texto.registro_inspecao")) + QLatin1Char(' ') + d.nomeEmpresaEdoc);
    imprime("expedidor", d.rariridoza);
    imprime("transporte", d.meioTransporte);
    imprime("destino", d.imprimeDiversos ? QStringLiteral("DIVERSOS") : d.destino);
    imprime("hora_lacre", d.horaLacre);
    imprime("numero_lacre", d.numeroLacre);
    imprime("vias", vias(d));
    const report::MatrixStyle normal = report::MatrixStyle::normal();
    // Right justification keeps the comma next to the day whatever the city's length. With the
    // default places the 24 characters and the comma start at column 40 and end just before the
    // day at 66.
    imprime("cidade", d.cidade.rightJustified(24) + QLatin1Char(','), normal);
    imprime("dia", d.hoje.toString(QStringLiteral("dd")), normal);
    // The caller must fill hoje with a valid date, since its month number goes straight to
    // NomeMes.
    imprime("mes", NomeMes(d.hoje.month()), normal);
    imprime("ano", d.hoje.toString(QStringLiteral("yyyy")), normal);
}

void ImprimeTotaisGuiaTransitoModelo1(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l)
{
    Opcoes o;
    // Only the metodoC form has places for the origin and the city by default, so both options
    // follow that switch.
    o.origem = o.cidadeData = d.metodoC;
    blocoPadrao(rd, d, l, posicoesGuia(l, QStringLiteral("guia1"), d.metodoC), o);
}

void ImprimeTotaisGuiaTransitoModelo2(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l)
{
    Opcoes o;
    // The cut applies to the sender and the e-document company, whose boxes start near column 95
    // or 103.
    o.corte = 35;
    // The metodoC form takes a two-digit year: 2031 prints as "31".
    o.anoCurto = d.metodoC;
    blocoPadrao(rd, d, l, posicoesGuia(l, QStringLiteral("guia2"), d.metodoC), o);
}

void ImprimeTotaisGuiaTransitoModelo3(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l)
{
    // One form serves the third guide and the second certificate.
    ImprimeTotaisCertificadoSanitarioModelo2(rd, d, l);
}

void ImprimeTotaisGuiaTransitoModelo4(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l)
{
    Opcoes o;
    // This guide is dated with the note's emission date, so the data passed in must carry
    // dataEmissao; if it is invalid, the date boxes stay blank.
    o.origem = o.origemDigitada = o.dataEmissao = o.registroNoNome = true;
    blocoPadrao(rd, d, l, posicoesGuia(l, QStringLiteral("guia4"), d.metodoC), o);
}

} // namespace trelm::sales_invoices

namespace trelm::sales_invoices {

// Groups the note's items, then takes totals over the groups: the OVER () functions run after
// GROUP BY, so QUANTIDADE_TOTAL counts result rows, not items. Items of 10 and 5 in one group and
// 20 in another give two rows, each with PESO_TOTAL 35. Where the smallest and largest value
// differ, the outer query shows 'DIVERSOS', or a range such as "100 a 105" for the note numbers. A
// note whose SITUACAO is not 'I' gives no rows.
QString SqlRelatorioCertificado(bool porCodigoSif)
{
    // For product 12 and SIF 345 the extra column reads "12/345"; the SIF is the one of the note's
    // company.
    const QString sif = porCodigoSif ? QStringLiteral(",\n       X.PRODUTO || '/' || X.SIF CODIGO_PRODUTO_SIF") : QString();
    const QString data = porCodigoSif ? QString() : QStringLiteral(" N.DATA_EMISSAO,");
    // Must change together with the selected column above: Oracle rejects a plain column that is
    // selected in a grouped query but missing from GROUP BY.
    const QString grupoData = porCodigoSif ? QString() : QStringLiteral(", N.DATA_EMISSAO");
    return QStringLiteral(
               "SELECT X.*,\n"
               "       CASE WHEN X.NOTA_INI = X.NOTA_FIM THEN TO_CHAR(X.NOTA_INI) ELSE X.NOTA_INI || ' a ' || X.NOTA_FIM END NOTAS,\n"
               "       CASE WHEN X.CONSIGNATARIO_INI = X.CONSIGNATARIO_FIM THEN X.CONSIGNATARIO_INI ELSE 'DIVERSOS' END CONSIGNATARIO,\n"
               "       CASE WHEN X.DESTINO_INI = X.DESTINO_FIM THEN X.DESTINO_INI ELSE 'DIVERSOS' END DESTINO,\n"
               "       CASE WHEN X.ENDERECO_DESTINO_INI = X.ENDERECO_DESTINO_FIM THEN X.ENDERECO_DESTINO_INI ELSE 'DIVERSOS' END ENDERECO_DESTINO,\n"
               "       CASE WHEN X.PRODUTO IS NULL THEN X.VOLUME1 ELSE X.VOLUME2 END NATUREZA_VOLUME%1\n"
               "  FROM (SELECT NVL(P.DESCRICAO_CERTIFICADO, I.DESCRICAO) DESCRICAO, I.CODIGO_UNIDADE_MEDIDA VOLUME1,\n"
               "               E.CIDADE || ' - ' || E.UF PONTO_EMBARQUE, E.CIDADE, E.ENDERECO ENDERECO_ORIGEM,\n"
               "               E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL RARIRIDOZA,\n"
               "               (SELECT NVL(MAX(M.MARCA), ' ') FROM TRELM_MAT.NOTA_SAIDA M\n"
               "                 WHERE M.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA) MARCA,\n"
               "               MIN(C.RAZAO_SOCIAL) OVER () CONSIGNATARIO_INI, MAX(C.RAZAO_SOCIAL) OVER () CONSIGNATARIO_FIM,\n"
               "               E.RAZAO_SOCIAL ESTABELECIMENTO_ORIGEM,\n"
               "               MIN(C.CIDADE || ' - ' || C.UF) OVER () DESTINO_INI, MAX(C.CIDADE || ' - ' || C.UF) OVER () DESTINO_FIM,\n"
               "               MIN(C.ENDERECO) OVER () ENDERECO_DESTINO_INI, MAX(C.ENDERECO) OVER () ENDERECO_DESTINO_FIM,\n"
               "               MIN(N.NOTA_SAIDA) OVER () NOTA_INI, MAX(N.NOTA_SAIDA) OVER () NOTA_FIM,\n"
               "               SUM(I.QUANTIDADE) QUANTIDADE, SUM(I.PESO) PESO,%2\n"
               "               COUNT(*) OVER () QUANTIDADE_TOTAL, SUM(SUM(I.PESO)) OVER () PESO_TOTAL,\n"
               "               P.ESPECIE_VOLUME VOLUME2, E.SIF, P.CODIGO_PRODUTO PRODUTO, N.NOTA_SAIDA\n"
               "          FROM TRELM_MAT.NOTA_SAIDA N\n"
               "          JOIN TRELM_MAT.ITEM_NOTA_SERVICO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "          LEFT JOIN TRELM_VEN.PRODUTO P ON TO_CHAR(P.CODIGO_PRODUTO) = I.CODIGO_PRODUTO\n"
               "          JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
               "          LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
               "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA\n"
               "           AND N.SITUACAO = 'I'\n"
               "         GROUP BY NVL(P.DESCRICAO_CERTIFICADO, I.DESCRICAO), I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_PRODUTO, N.NOTA_SAIDA,\n"
               "                  E.CIDADE, E.UF, E.ENDERECO, E.RAZAO_SOCIAL, E.SIF, C.RAZAO_SOCIAL, C.CIDADE, C.UF, C.ENDERECO,\n"
               "                  P.ESPECIE_VOLUME%3) X\n"
               " ORDER BY X.DESCRICAO")
        .arg(sif, data, grupoData);
}

// Here :NOTA_SAIDA is the note's number, while in SqlRelatorioCertificado the same name binds its
// key, so the two values must not be swapped. An item without a matching product also counts as 0.
// The product code is converted to text for the join, so a non-numeric item code just finds no
// product instead of raising a conversion error.
QString SqlProdutoComestivel()
{
    return QStringLiteral("SELECT /*PRG#8939*/ DISTINCT NVL(P.COMESTIVEL, 0) COMESTIVEL\n"
                          "  FROM TRELM_MAT.NOTA_SAIDA N\n"
                          "  JOIN TRELM_MAT.ITEM_NOTA_SERVICO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
                          "  LEFT JOIN TRELM_VEN.PRODUTO P ON TO_CHAR(P.CODIGO_PRODUTO) = I.CODIGO_PRODUTO\n"
                          " WHERE N.NOTA_SAIDA = :NOTA_SAIDA\n"
                          "   AND N.CODIGO_EMPRESA = :EMPRESA\n"
                          " ORDER BY 1");
}

// Returns no row for a company without parameters, so the caller has to treat an empty result as a
// case of its own.
QString SqlVerificaImprimeDados()
{
    return QStringLiteral("SELECT IMPRIME_DADOS_CERTIFICADO FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
}

// MAX without GROUP BY is what guarantees the single row, and NVL then supplies series '1',
// degrees '0' and 3 copies. INFORMAR_NUMERO_SIF has no default and can come back null.
QString SqlParametroImpressaoCertificado()
{
    // One row even for a company without parameters, so that the defaults always apply.
    return QStringLiteral("SELECT /*PRG 6005*/ NVL(MAX(SERIE_CERTIFICADO), '1') SERIE, NVL(MAX(GRAUS_CERTIFICADO), '0') GRAUS,\n"
                          "       NVL(MAX(VIAS_CERTIFICADO), 3) VIAS, MAX(INFORMAR_NUMERO_SIF) INFORMAR_NUMERO_SIF\n"
                          "  FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
}

} // namespace trelm::sales_invoices
