// Layout N of the weighing report: the slaughter report of one batch ("Romaneio Abate").

#include "purchase_orders/RomaneioLaser.h"

#include "platform/format/Format.h"
#include "purchase_orders/RomaneioLaserComum.h"

#include <map>
#include <tuple>

namespace trelm::purchase_orders {

using report::Band;
using report::Element;
using report::FontSpec;

namespace {

// Used for money as well as for kilos: the unit value, gross, tax and net columns of the
// negotiation table take this mask too, so a change here affects both.
const QString kKg = QStringLiteral("#,##0.00");

// Rounds to two decimals. The summary figures go through it once, after the division and any
// multiplication by 100, so no rounding error is scaled up.
double r2(double v) { return format::roundHalfAway(v, 2); }
// Gives 0 when the divisor is zero or negative, so a batch without heads or without a weight
// prints zeros instead of infinities.
double razao(double a, double b) { return b > 0 ? a / b : 0; }
QString fmt(const QString& m, double v) { return format::formatFloat(m, v); }
// Expects a value already multiplied by 100; it only formats and appends the sign.
QString percentual(double v) { return fmt(QStringLiteral("#,##0.00"), v) + QStringLiteral(" %"); }

} // namespace

// Pure arithmetic, with no database access. Example: farm weight 10000, deduction 100, scale gross
// 9800 and net 9700, 20 heads, carcasses 5200, of which 5100 without the GRAXARIA ones. That gives
// a net farm weight of 9900, a loss of 200 (2 %, 10 per head), averages of 495, 485 and 260, and
// yields of 52.53 % and 52.58 %. Weights are stored as received or subtracted; averages and
// percentages are rounded.
ResumoLayoutN CalculaResumoLayoutN(double pesoFazenda, double descontoQuilos, double brutoBalancao,
                                   double liquidoBalancao, double cabecas, double pesoCarcacas,
                                   double pesoCarcacasSemGraxaria)
{
    ResumoLayoutN r;
    r.brutoPropriedade = pesoFazenda;
    r.liquidoPropriedade = pesoFazenda - descontoQuilos;
    r.brutoFrigorifico = brutoBalancao;
    r.liquidoFrigorifico = liquidoBalancao;
    // Without a farm weight there is nothing to compare, and the plain subtraction would report
    // the whole scale weight as a negative loss. With a farm weight the result may still be
    // negative, when the scale shows more than the farm did.
    r.quebra = pesoFazenda > 0 ? pesoFazenda - brutoBalancao : 0;
    r.pesoCarcaca = pesoCarcacas;
    r.cabecas = cabecas;
    r.mediaPropriedade = r2(razao(r.liquidoPropriedade, cabecas));
    r.mediaFrigorifico = r2(razao(liquidoBalancao, cabecas));
    r.mediaCarcaca = r2(razao(pesoCarcacas, cabecas));
    r.mediaQuebra = r2(razao(r.quebra, cabecas));
    r.rendimentoPropriedade = r2(razao(pesoCarcacas, r.liquidoPropriedade) * 100);
    // This yield divides the carcass weight without the GRAXARIA rows by the scale's net weight,
    // whereas the farm yield above takes the full carcass weight over the net farm weight.
    r.rendimentoFrigorifico = r2(razao(pesoCarcacasSemGraxaria, liquidoBalancao) * 100);
    r.percentualQuebra = r2(razao(r.quebra, pesoFazenda) * 100);
    return r;
}

// Runs four queries for the same batch: header, animals, occurrences and price rows. The header
// must come first, because its weights, weight kind, unit, tax rate and grouping flag steer the
// calculations on the later results. Rows are reshaped into in-memory tables, and the totals that
// RelatorioLayoutN prints are gathered on the way.
DadosLayoutN LeDadosLayoutN(qlonglong lote)
{
    DadosLayoutN d;
    // These names are the link to RelatorioLayoutN, whose columns look their fields up by them,
    // while addRow below fills them by position. A new or moved column has to be changed in both
    // places.
    d.linhas = std::make_shared<report::TableData>(QStringList{QString::fromUtf8("SEQ"), "PESO", "SEXO", "IDADE", "TIPIFICACAO", "QUALIDADE",
                                                               "CLASSIFICACAO", "OCORRENCIA", "DESTINO", "CAMARA"});
    d.ocorrencias = std::make_shared<report::TableData>(QStringList{QString::fromUtf8("SEQ"), "ESPECIE", "OCORRENCIA", "DESCRICAO", "DESCONTO"});
    d.resumoAbate = std::make_shared<report::TableData>(
        QStringList{QString::fromUtf8("ESPECIE"), "DESTINO", "CLASSIFICACAO", "IDADE", "QUALIDADE", "CABECAS", "PESO"});
    // The order matters beyond addRow: RelatorioLayoutN sums positions 2 to 10 of this table and
    // skips position 6, the unit value.
    d.negociacao = std::make_shared<report::TableData>(QStringList{QString::fromUtf8("ESPECIE"), "DESTINO", "CABECAS", "PESO_BRUTO", "DESCONTO",
                                                                   "PESO_LIQUIDO", "VALOR", "TOTAL_BRUTO", "FUNRURAL",
                                                                   "FUNDESA", "LIQUIDO"});
    // The outer joins keep the batch when its owner, adviser, farm, city, scale weighing or
    // parameters are missing. The deduction is summed in a subquery so that several occurrences do
    // not multiply the header row. The first two columns are read by position further down and
    // must stay first; the others are read by alias.
    const db::Result h = laser::rodaLote(
        QStringLiteral(
            "SELECT O.ID_ORDEM_COMPRA_GADO, O.DATA_ABATE, L.SEQUENCIA, L.NUMERO_LOTE,\n"
            "       TO_CHAR(EP.CODIGO_ENTIDADE, 'FM00000000') || ' - ' || EP.NOME FORNECEDOR,\n"
            "       TO_CHAR(EA.CODIGO_ENTIDADE, 'FM00000000') || ' - ' || EA.NOME ASSESSOR,\n"
            "       SUBSTR(TRELM_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE), 1, 200) PROCEDENCIA,\n"
            "       CI.DESCRICAO CIDADE, TRELM_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS(L.ID_LOTE_ABATE) NOTAS,\n"
            "       TRELM_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(O.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE, 0) GTAS,\n"
            "       NVL(L.PESO_FAZENDA, 0) PESO_FAZENDA, NVL(B.PESO_BRUTO_BALANCAO, 0) BRUTO, NVL(B.PESO_LIQUIDO_BALANCAO, 0) LIQUIDO,\n"
            "       NVL((SELECT SUM(RO.DESCONTO_QUILOS) FROM TRELM_PEC.REGISTRO_ABATE R\n"
            "              JOIN TRELM_PEC.REGISTRO_ABATE_OCORRENCIA RO ON RO.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
            "             WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE), 0) DESCONTO,\n"
            "       NVL(O.PESO_MORTO, 0) PESO_MORTO, NVL(P.AGRUPAR_ITENS_VALOR_UNITARIO, 0) AGRUPAR,\n"
            "       UPPER(TRELM_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(O.CODIGO_EMPRESA)) UNIDADE,\n"
            "       TRELM_PEC.PKG_PARAMETROS.ALIQUTA_FUNRURAL_PECUARISTA(O.ID_ORDEM_COMPRA_GADO) FUNRURAL\n"
            "  FROM TRELM_PEC.LOTE_ABATE L\n"
            "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
            "  LEFT JOIN TRELM_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
            "  LEFT JOIN TRELM_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
            "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
            "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = PR.CEP\n"
            "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
            "  LEFT JOIN TRELM_PEC.V_CARCACA_PESAGEM_BALANCAO B ON B.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
            "  LEFT JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
            "  LEFT JOIN TRELM_PEC.PARAMETRO_ORDEM_COMPRA_GADO PC ON PC.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
            " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        lote);
    // An unknown batch returns here with the four tables created but empty, so RelatorioLayoutN
    // can still dereference them.
    if (h.rowCount() == 0)
        return d;
    // These helpers read the first header row and hold the result by reference, so they are usable
    // only while it is in scope. A null number read through num becomes 0.
    const auto txt = [&h](const char* c) { return h.value(0, QString::fromLatin1(c)).toString(); };
    const auto num = [&h](const char* c) { return h.value(0, QString::fromLatin1(c)).toDouble(); };
    // Keeps a null apart from zero: a missing number prints as blank, not as "0".
    const auto inteiro = [&h](const char* c) {
        const QVariant v = h.value(0, QString::fromLatin1(c));
        return v.isNull() ? QString() : format::floatToStr(v.toDouble());
    };
    const qlonglong ordem = h.value(0, 0).toLongLong();
    d.ordem = inteiro("ID_ORDEM_COMPRA_GADO");
    d.dataAbate = format::formatDate(QStringLiteral("dd/mm/yyyy"), h.value(0, 1).toDate());
    d.sequencia = inteiro("SEQUENCIA");
    d.lote = inteiro("NUMERO_LOTE");
    d.fornecedor = txt("FORNECEDOR");
    d.assessor = txt("ASSESSOR");
    d.procedencia = txt("PROCEDENCIA");
    d.cidade = txt("CIDADE");
    d.notas = txt("NOTAS");
    d.gtas = txt("GTAS");
    // Decides which price rows are valued below (TIPO_PESO "M" or "V") and which title the
    // negotiation table gets.
    d.pesoMorto = num("PESO_MORTO") == 1;
    d.unidadeCompra = txt("UNIDADE");
    d.aliquotaFunrural = num("FUNRURAL");

    // The inner join with the weighing drops animals that have no carcass weighing, so they are
    // missing from the list, from the weight and from the head count alike. A null in PESO1 or
    // PESO2 counts as 0 instead of making the sum null. The result is read by position, so the
    // column order must not change.
    const db::Result r = laser::rodaLote(
        QStringLiteral(
            "SELECT R.SEQUENCIA_ABATE, NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0) PESO, R.SEXO,\n"
            "       I.CODIGO || ' - ' || I.DESCRICAO IDADE, T.DESCRICAO TIPIFICACAO,\n"
            "       CASE WHEN Q.ID_QUALIDADE_CARCACA IS NOT NULL THEN Q.ID_QUALIDADE_CARCACA || ' - ' || Q.DESCRICAO END QUALIDADE,\n"
            "       C.DESCRICAO CLASSIFICACAO, D.DESCRICAO DESTINO,\n"
            "       CASE WHEN EXISTS (SELECT 1 FROM TRELM_PEC.REGISTRO_ABATE_OCORRENCIA RO\n"
            "                          WHERE RO.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE) THEN 'Sim' ELSE 'Não' END OCORRENCIA,\n"
            "       CASE WHEN CA.ID_CAMARA IS NOT NULL THEN CA.CODIGO || ' - ' || CA.DESCRICAO END CAMARA,\n"
            "       NVL(T.GRAXARIA, 0) GRAXARIA\n"
            "  FROM TRELM_PEC.REGISTRO_ABATE R\n"
            "  JOIN TRELM_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
            "  LEFT JOIN TRELM_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE\n"
            "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO\n"
            "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA\n"
            "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
            "  LEFT JOIN TRELM_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = R.ID_DESTINO_ABATE\n"
            "  LEFT JOIN TRELM_PEC.CAMARA CA ON CA.ID_CAMARA = R.ID_CAMARA\n"
            " WHERE R.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
            " ORDER BY R.SEQUENCIA_ABATE, R.ID_REGISTRO_ABATE"),
        lote);
    // Two running sums over the same rows: the first takes in the full weight, the second leaves
    // out rows whose GRAXARIA is 1. With 250, 260 and a flagged 90 they end at 600 and 510.
    double carcacas = 0, semGraxaria = 0;
    for (int i = 0; i < r.rowCount(); ++i) {
        const double peso = r.value(i, 1).toDouble();
        carcacas += peso;
        if (r.value(i, 10).toInt() != 1)
            semGraxaria += peso;
        // Oracle treats a null as empty text when concatenating, so an animal without an age comes
        // back as exactly " - "; the row below turns that into a blank.
        const QString idade = r.value(i, 3).toString();
        // Source positions 8 and 7 are swapped on purpose of the target order: the query yields
        // DESTINO before OCORRENCIA, the table wants OCORRENCIA first.
        d.linhas->addRow({r.value(i, 0), peso,
                          r.value(i, 2).toString() == QLatin1String("F") ? QStringLiteral("FÊMEA") : QStringLiteral("MACHO"),
                          idade == QLatin1String(" - ") ? QString() : idade, r.value(i, 4), r.value(i, 5), r.value(i, 6),
                          r.value(i, 8), r.value(i, 7), r.value(i, 9)});
    }
    // One row is one animal, so the row count serves as the number of heads. The weights are the
    // header's, the carcass sums those of the loop above, which therefore has to run first.
    d.resumo = CalculaResumoLayoutN(num("PESO_FAZENDA"), num("DESCONTO"), num("BRUTO"), num("LIQUIDO"), r.rowCount(),
                                    carcacas, semGraxaria);

    // Three of the selected columns are called DESCRICAO and carry no alias, so the result has to
    // be read by position. Occurrences without a positive deduction are filtered out; an animal
    // can thus show "Sim" in the main list and not appear here.
    const db::Result o = laser::rodaLote(QStringLiteral("SELECT R.SEQUENCIA_ABATE, E.DESCRICAO, OC.DESCRICAO, RO.DESCRICAO, RO.DESCONTO_QUILOS\n"
                                             "  FROM TRELM_PEC.REGISTRO_ABATE R\n"
                                             "  JOIN TRELM_PEC.REGISTRO_ABATE_OCORRENCIA RO ON RO.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
                                             "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE\n"
                                             "  LEFT JOIN TRELM_PEC.OCORRENCIA OC ON OC.CODIGO_OCORRENCIA = RO.ID_OCORRENCIA\n"
                                             " WHERE R.ID_LOTE_ABATE = :ID_LOTE_ABATE AND NVL(RO.DESCONTO_QUILOS, 0) > 0\n"
                                             " ORDER BY R.SEQUENCIA_ABATE, RO.ID_REGISTRO_ABATE_OCORRENCIA"),
                              lote);
    // The total is summed from the same rows that are listed, so the closing line agrees with the
    // table above it.
    for (int i = 0; i < o.rowCount(); ++i) {
        d.ocorrencias->addRow({o.value(i, 0), o.value(i, 1), o.value(i, 2), o.value(i, 3), o.value(i, 4)});
        d.totalOcorrencias += o.value(i, 4).toDouble();
    }

    // The batch's price rows: the dead-weight ones summed up, those of the order's weight kind
    // valued per invoice species, destination and unit value.
    const db::Result p = laser::rodaLote(
        QStringLiteral("SELECT E.DESCRICAO ESPECIE, D.DESCRICAO DESTINO, C.DESCRICAO CLASSIFICACAO,\n"
                       "       I.CODIGO || ' - ' || I.DESCRICAO IDADE, Q.DESCRICAO QUALIDADE, NVL(LP.QUANTIDADE, 0),\n"
                       "       NVL(LP.PESO, 0), NVL(LP.DESCONTO_PESO, 0), NVL(LP.PESO_LIQUIDO, 0), NVL(LP.VALOR_UNITARIO, 0),\n"
                       "       LP.TIPO_PESO, NVL(LP.ID_ESPECIE_GADO_NOTA, C.ID_ESPECIE_GADO) ID_ESPECIE,\n"
                       "       TRELM_PEC.PKG_PARAMETROS.VALOR_FUNDESA_CABECA(LP.ID_ORDEM_COMPRA_GADO,\n"
                       "           NVL(LP.ID_ESPECIE_GADO_NOTA, C.ID_ESPECIE_GADO)) FUNDESA\n"
                       "  FROM TRELM_PEC.LOTE_ABATE_PRECO LP\n"
                       "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = LP.ID_CLASSIFICACAO_PESAGEM\n"
                       "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = NVL(LP.ID_ESPECIE_GADO_NOTA, C.ID_ESPECIE_GADO)\n"
                       "  LEFT JOIN TRELM_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = LP.ID_DESTINO_ABATE\n"
                       "  LEFT JOIN TRELM_PEC.IDADE I ON I.ID_IDADE = LP.ID_IDADE\n"
                       "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = LP.ID_QUALIDADE_CARCACA\n"
                       " WHERE LP.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
                       " ORDER BY E.DESCRICAO, D.DESCRICAO, C.DESCRICAO, LP.ID_LOTE_ABATE_PRECO"),
        lote);
    // The zero defaults matter: the map creates a group on its first access, and the loop then
    // adds to it straight away.
    struct Grupo {
        double cabecas = 0, bruto = 0, desconto = 0, liquido = 0, valorBruto = 0, fundesa = 0;
    };
    // The map also sets the print order: species, then destination, then unit value, whatever the
    // order of the query. The unit value is compared exactly, so rows at 10.00 and 10.01 stay on
    // separate lines.
    std::map<std::tuple<QString, QString, double>, Grupo> grupos;
    const QString tipo = d.pesoMorto ? QStringLiteral("M") : QStringLiteral("V");
    // A missing parameter row counts as 0 through the NVL in the header query. Without this flag
    // no group is formed, and the negotiation table is left out of the report.
    const bool agrupa = num("AGRUPAR") == 1;
    for (int i = 0; i < p.rowCount(); ++i) {
        const double qtde = p.value(i, 5).toDouble(), peso = p.value(i, 6).toDouble();
        // Dead-weight rows go into the slaughter summary whatever the order's weight kind and the
        // grouping flag, hence before the filter below. On a dead-weight order the same row may
        // then be valued too. These heads and weights come from the price rows, independently of
        // the animals counted earlier.
        if (p.value(i, 10).toString() == QLatin1String("M")) {
            const QString idade = p.value(i, 3).toString();
            d.resumoAbate->addRow({p.value(i, 0), p.value(i, 1), p.value(i, 2), idade == QLatin1String(" - ") ? QString() : idade,
                                   p.value(i, 4), qtde, peso});
            d.cabecasAbate += qtde;
            d.pesoAbate += peso;
        }
        // Valuing needs the grouping flag, a row of the order's own weight kind and a positive
        // weight; otherwise the row ends here.
        if (!agrupa || p.value(i, 10).toString() != tipo || peso <= 0)
            continue;
        const double valor = p.value(i, 9).toDouble(), liquido = p.value(i, 8).toDouble();
        // References into a std::map stay valid when other keys are inserted, so g can be filled
        // in place.
        Grupo& g = grupos[{p.value(i, 0).toString(), p.value(i, 1).toString(), valor}];
        g.cabecas += qtde;
        g.bruto += peso;
        g.desconto += p.value(i, 7).toDouble();
        g.liquido += liquido;
        // The price is per kilo when the unit is "KG", and otherwise per 15 kilos. For a net 300
        // at 20 per kilo this adds 6000; at 300 per 15 kilos, 300 / 15 = 20 units also give 6000.
        // The query returns the unit in upper case, which the exact comparison relies on.
        g.valorBruto += valor * (d.unidadeCompra == QLatin1String("KG") ? liquido : liquido / 15);
        // Overwritten by each valued row, so after the loop the field holds the amount of the last
        // one, which goes into the column title. The group sums use the amount of the row itself.
        d.fundesaCabeca = p.value(i, 12).toDouble();
        g.fundesa += qtde * d.fundesaCabeca;
    }
    for (const auto& [k, g] : grupos) {
        // The rate is a percentage, and the tax is rounded once per group, not per price row; the
        // printed total is the sum of these rounded amounts. With a gross value of 6000, a rate of
        // 1.5 and 25 of FUNDESA, the tax is 90 and the net value 5885.
        const double funrural = r2(g.valorBruto * d.aliquotaFunrural / 100);
        d.negociacao->addRow({std::get<0>(k), std::get<1>(k), g.cabecas, g.bruto, g.desconto, g.liquido, std::get<2>(k),
                              g.valorBruto, funrural, g.fundesa, g.valorBruto - funrural - g.fundesa});
    }
    return d;
}

namespace {

// Holds the default font size for this layout's labels and passes the rest on. The two flags are
// bold first, then right-aligned.
Element texto(const QString& nome, const QRectF& r, const QString& t, bool negrito = false, bool direita = false,
              double tamanho = 7.5)
{
    return laser::rotulo(nome, r, t, negrito, direita, tamanho);
}

// A table with its title and a closing line of totals under the given columns.
std::shared_ptr<report::BandReport> tabela(const report::DataSource* dados, const QString& nome, const QString& titulo,
                                           const std::vector<laser::Coluna>& colunas,
                                           const std::vector<std::pair<int, QString>>& totais)
{
    Band fecho;
    fecho.height = 6;
    fecho.add(Element::hline(0, 190, 0.5));
    // Each pair is a column index and a text already formatted by the caller. The index must exist
    // in colunas, as it picks the position and width. A column with a mask is numeric, so its
    // total is right-aligned to stand under the figures.
    for (const auto& [i, valor] : totais)
        fecho.add(texto(nome + QStringLiteral("Total%1").arg(i), {colunas[i].x, 1, colunas[i].w, 4.5}, valor, true,
                        !colunas[i].mascara.isEmpty()));
    return laser::tabela(dados, nome, titulo, colunas, fecho, 7.5);
}

} // namespace

// Builds the layout from data already read; it runs no query. The main list is the detail band,
// and the rest follows as summary bands in the order they are pushed: weight total, summary box,
// occurrences, slaughter summary, negotiation. Horizontal positions run from 0 to 190.
report::BandReport RelatorioLayoutN(const DadosLayoutN& d, const QImage& logo, const QString& usuario,
                                    const QDateTime& emissao)
{
    report::BandReport r;
    r.title = QStringLiteral("Romaneio Abate");
    r.setup = report::PageSetup::a4();
    // A bare pointer without ownership: the caller must keep the tables of d alive for as long as
    // the report uses them. The same goes for the pointers given to tabela further down.
    r.data = d.linhas.get();

    Band& t = r.titleBand;
    t.height = 36;
    t.add(Element::picture(QStringLiteral("Logo"), {0, 0, 35, 15}, logo, true));
    t.add(Element::label(QStringLiteral("Titulo"), {40, 2, 110, 8}, QStringLiteral("Romaneio Abate"), FontSpec{"Arial", 14, true},
                         Qt::AlignHCenter | Qt::AlignTop));
    // Places a bold label and, right where it ends, its value; the label's element name gets the
    // suffix "Rot" to keep the two distinct. For "Lote", 122 + 18 puts the value at 140, and its
    // width of 20 ends at 160, where "Sequência" begins.
    const auto par = [&t](const QString& nome, double x, double y, double wr, double wv, const QString& rotulo, const QString& valor) {
        t.add(texto(nome + QStringLiteral("Rot"), {x, y, wr, 4.5}, rotulo, true));
        t.add(texto(nome, {x + wr, y, wv, 4.5}, valor));
    };
    par(QStringLiteral("DataAbate"), 0, 17, 28, 35, QStringLiteral("Data Abate"), d.dataAbate);
    par(QStringLiteral("Ordem"), 65, 17, 30, 25, QStringLiteral("Ordem de Compra"), d.ordem);
    par(QStringLiteral("Lote"), 122, 17, 18, 20, QStringLiteral("Lote"), d.lote);
    par(QStringLiteral("Sequencia"), 160, 17, 18, 12, QStringLiteral("Sequência"), d.sequencia);
    par(QStringLiteral("Fornecedor"), 0, 22, 28, 92, QStringLiteral("Fornecedor"), d.fornecedor);
    par(QStringLiteral("Municipio"), 122, 22, 18, 50, QStringLiteral("Município"), d.cidade);
    par(QStringLiteral("Assessor"), 0, 27, 28, 92, QStringLiteral("Assessor Pecuário"), d.assessor);
    par(QStringLiteral("Procedencia"), 122, 27, 18, 50, QStringLiteral("Procedência"), d.procedencia);
    par(QStringLiteral("Notas"), 0, 32, 28, 92, QStringLiteral("NF Produtor"), d.notas);
    par(QStringLiteral("Gta"), 122, 32, 18, 50, QStringLiteral("GTA"), d.gtas);

    // Title, field, position, width and mask. A mask marks the column as numeric and right-aligns
    // its heading. The last column ends at 171 + 19 = 190, the full width, so widening one means
    // taking the space from another.
    const laser::Coluna colunas[] = {{QStringLiteral("Seq."), "SEQ", 0, 10, QStringLiteral("0")},
                                     {QStringLiteral("Peso"), "PESO", 11, 16, kKg},
                                     {QStringLiteral("Sexo"), "SEXO", 29, 13, {}},
                                     {QStringLiteral("Idade"), "IDADE", 43, 24, {}},
                                     {QStringLiteral("Tipificação"), "TIPIFICACAO", 68, 22, {}},
                                     {QStringLiteral("Qualidade"), "QUALIDADE", 91, 22, {}},
                                     {QStringLiteral("Classificação"), "CLASSIFICACAO", 114, 22, {}},
                                     {QStringLiteral("Ocorrência"), "OCORRENCIA", 137, 14, {}},
                                     {QStringLiteral("Destino"), "DESTINO", 152, 18, {}},
                                     {QStringLiteral("Câmara"), "CAMARA", 171, 19, {}}};
    r.columnHeader.height = 6;
    r.detail().height = 4.2;
    int k = 0;
    // Heading and detail cell come from the same entry, so they cannot drift apart; k only makes
    // the element names unique.
    for (const laser::Coluna& c : colunas) {
        r.columnHeader.add(texto(QStringLiteral("Cab%1").arg(k), {c.x, 0.5, c.w, 5}, c.titulo, true, !c.mascara.isEmpty()));
        r.detail().add(laser::campo(QStringLiteral("Col%1").arg(k), {c.x, 0, c.w, 4.2}, QString::fromLatin1(c.campo), c.mascara, 7.5));
        ++k;
    }
    r.columnHeader.add(Element::hline(0, 190, 5.8));

    Band& pf = r.pageFooter;
    pf.height = 8;
    pf.add(Element::hline(0, 190, 0.5));
    pf.add(texto(QStringLiteral("Sistema"), {0, 2, 45, 4.5}, QStringLiteral("TOLVEMAR Software")));
    pf.add(texto(QStringLiteral("Usuario"), {45, 2, 55, 4.5}, usuario));
    // In this mask mm is the month and nn the minutes.
    pf.add(texto(QStringLiteral("Emissao"), {100, 2, 55, 4.5},
                 QStringLiteral("Emissão: ") + format::formatDateTime(QStringLiteral("dd/mm/yyyy h:nn"), emissao)));
    pf.add(texto(QStringLiteral("Pagina"), {155, 2, 35, 4.5}, QStringLiteral("Pag.: ") + report::pageNumberMark(), false, true));

    // The carcass total under the weight column, then the box "Resumo".
    const ResumoLayoutN& s = d.resumo;
    Band total;
    total.height = 6;
    total.add(Element::hline(0, 190, 0.5));
    // Position 11 and width 16 repeat those of the "Peso" column above and must move along with
    // it.
    total.add(texto(QStringLiteral("TotalPeso"), {11, 1, 16, 4.5}, fmt(kKg, s.pesoCarcaca), true, true));
    r.summary.push_back(total);
    Band resumo;
    resumo.height = 34;
    // Asks for the box to stay on one page, so that the frame is not split from its figures.
    resumo.keepTogether = true;
    resumo.add(Element::box({0, 1, 160, 32}));
    resumo.add(texto(QStringLiteral("Resumo"), {2, 1.5, 40, 5}, QStringLiteral("Resumo"), true, false, 9));
    // Left edges of the five value columns, 24 apart for cells 22 wide, which leaves a gap of 2.
    // The last one ends at 158, inside the frame that closes at 160.
    const double xs[] = {40, 64, 88, 112, 136};
    const char* cabecas[] = {"Propriedade", "Frigorífico", "Quebra", "Peso Carcaça", "Cabeças"};
    for (int i = 0; i < 5; ++i)
        resumo.add(texto(QStringLiteral("ResumoCab%1").arg(i), {xs[i], 7, 22, 5}, QString::fromUtf8(cabecas[i]), true, true));
    // Each line needs exactly five values, one per heading, because the loop below indexes all
    // five without checking the size. An empty {} marks a cell that has no meaning for that line.
    // In the last line the first two values are yields and the third is the loss.
    const struct {
        const char* rotulo;
        std::vector<QString> valores;
    } linhas[] = {
        {"Peso Balança", {fmt(kKg, s.brutoPropriedade), fmt(kKg, s.brutoFrigorifico), fmt(kKg, s.quebra), fmt(kKg, s.pesoCarcaca),
                          fmt(QStringLiteral("0"), s.cabecas)}},
        {"Peso Liquido", {fmt(kKg, s.liquidoPropriedade), fmt(kKg, s.liquidoFrigorifico), {}, {}, {}}},
        {"Média Peso Liquido", {fmt(kKg, s.mediaPropriedade), fmt(kKg, s.mediaFrigorifico), fmt(kKg, s.mediaQuebra),
                                fmt(kKg, s.mediaCarcaca), {}}},
        {"Rendimento/Quebra", {percentual(s.rendimentoPropriedade), percentual(s.rendimentoFrigorifico),
                               percentual(s.percentualQuebra), {}, {}}},
    };
    for (int l = 0; l < 4; ++l) {
        // Lines are 5 apart: the fourth starts at 27.5 and ends at 32.5, just inside the frame,
        // which closes at 33. Another line would need a taller box and band.
        const double y = 12.5 + l * 5;
        resumo.add(texto(QStringLiteral("ResumoRot%1").arg(l), {2, y, 38, 5}, QString::fromUtf8(linhas[l].rotulo), true));
        for (int c = 0; c < 5; ++c)
            if (!linhas[l].valores[c].isEmpty())
                resumo.add(texto(QStringLiteral("Resumo%1_%2").arg(l).arg(c), {xs[c], y, 22, 5}, linhas[l].valores[c], false, true));
    }
    r.summary.push_back(resumo);

    // Added even when there are no occurrences, unlike the negotiation table. Index 4 in the
    // totals is the deduction column.
    r.summary.push_back(laser::sub(tabela(d.ocorrencias.get(), QStringLiteral("Ocorr"), QStringLiteral("Ocorrências Abate"),
                                   {{QString::fromUtf8("Seq."), "SEQ", 0, 12, QStringLiteral("0")},
                                    {QString::fromUtf8("Espécie"), "ESPECIE", 14, 30, {}},
                                    {QString::fromUtf8("Ocorrência"), "OCORRENCIA", 46, 50, {}},
                                    {QString::fromUtf8("Descrição"), "DESCRICAO", 98, 60, {}},
                                    {QString::fromUtf8("Desconto (Kg)"), "DESCONTO", 160, 30, kKg}},
                                   {{4, fmt(kKg, d.totalOcorrencias)}})));
    // The totals under columns 5 and 6 were summed in LeDadosLayoutN from the same dead-weight
    // rows, so nothing is added up again here.
    r.summary.push_back(laser::sub(tabela(d.resumoAbate.get(), QStringLiteral("ResAbate"), QStringLiteral("Resumo do Abate"),
                                   {{QString::fromUtf8("Espécie"), "ESPECIE", 0, 28, {}},
                                    {QString::fromUtf8("Destino"), "DESTINO", 29, 30, {}},
                                    {QString::fromUtf8("Classificação"), "CLASSIFICACAO", 60, 30, {}},
                                    {QString::fromUtf8("Idade"), "IDADE", 91, 28, {}},
                                    {QString::fromUtf8("Qualidade"), "QUALIDADE", 120, 24, {}},
                                    {QString::fromUtf8("Cabeças"), "CABECAS", 145, 18, QStringLiteral("#,##0")},
                                    {QString::fromUtf8("Peso"), "PESO", 164, 26, kKg}},
                                   {{5, fmt(QStringLiteral("#,##0"), d.cabecasAbate)}, {6, fmt(kKg, d.pesoAbate)}})));
    // Without valued rows the table is dropped together with its title and totals.
    if (d.negociacao->rowCount() > 0) {
        // Slot c - 2 holds the sum of column c, so column 7, the gross value, is in tot[5]. Column
        // 6 is a unit price, whose sum would mean nothing; tot[4] stays 0 and is not printed.
        double tot[9] = {};
        for (int i = 0; i < d.negociacao->rowCount(); ++i)
            for (int c = 2; c <= 10; ++c)
                if (c != 6)
                    tot[c - 2] += d.negociacao->value(i, c).toDouble();
        const QString titulo = QStringLiteral("Negociação ") +
                               (d.pesoMorto ? QStringLiteral("Peso de Carcaça (Morto)") : QStringLiteral("Peso Vivo"));
        const QString valorCab = QStringLiteral("Valor (") + d.unidadeCompra + QStringLiteral(")");
        const QString funrural = QStringLiteral("Funrural ") + fmt(QStringLiteral("0.00"), d.aliquotaFunrural) + QStringLiteral("%");
        const QString fundesa = QStringLiteral("Fundesa R$ ") + fmt(kKg, d.fundesaCabeca);
        // The columns stand in the same order as in the data table. This lets the totals use one
        // index for both: column i shows tot[i - 2], with 6 left out.
        r.summary.push_back(laser::sub(tabela(d.negociacao.get(), QStringLiteral("Neg"), titulo,
                                       {{QString::fromUtf8("Espécie"), "ESPECIE", 0, 20, {}},
                                        {QString::fromUtf8("Destino"), "DESTINO", 21, 20, {}},
                                        {QString::fromUtf8("Cabeças"), "CABECAS", 42, 11, QStringLiteral("#,##0")},
                                        {QString::fromUtf8("Peso Bruto"), "PESO_BRUTO", 54, 16, kKg},
                                        {QString::fromUtf8("Ocorrências (Kg)"), "DESCONTO", 71, 17, kKg},
                                        {QString::fromUtf8("Peso Líquido"), "PESO_LIQUIDO", 89, 16, kKg},
                                        {valorCab, "VALOR", 106, 14, kKg},
                                        {QString::fromUtf8("Total Bruto"), "TOTAL_BRUTO", 121, 18, kKg},
                                        {funrural, "FUNRURAL", 140, 16, kKg},
                                        {fundesa, "FUNDESA", 157, 15, kKg},
                                        {QString::fromUtf8("Valor Líquido"), "LIQUIDO", 173, 17, kKg}},
                                       {{2, fmt(QStringLiteral("#,##0"), tot[0])}, {3, fmt(kKg, tot[1])}, {4, fmt(kKg, tot[2])},
                                        {5, fmt(kKg, tot[3])}, {7, fmt(kKg, tot[5])}, {8, fmt(kKg, tot[6])},
                                        {9, fmt(kKg, tot[7])}, {10, fmt(kKg, tot[8])}})));
    }
    return r;
}

} // namespace trelm::purchase_orders
