/*
 * Builds the laser layout of a slaughter batch's weighing report in two separate steps, reading
 * and drawing. The reader runs one query for the batch header and one for the carcasses, then
 * fills three in-memory tables (carcass lines, species totals, grouped totals) and the overall
 * sums in a single pass over the rows. The drawing step runs no query: it places those values in
 * bands and hangs the two totals tables under the carcass list as sub-reports. The report keeps
 * only raw pointers to the tables, so the data structure must outlive every report built from it.
 * The entry point at the end reads first, then hands the preview a callback that draws.
 */
#include "purchase_orders/RomaneioLaser.h"

#include "platform/format/Format.h"
#include "purchase_orders/RomaneioLaserComum.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace trelm::purchase_orders {

using report::Band;
using report::BandContext;
using report::Element;
using report::FontSpec;

namespace {

// Shared mask of the weight and mean columns, so that detail lines, totals and footers show the
// same two decimals.
const QString kPeso = QStringLiteral("##,###,##0.00");

// Turns the order's company code into the plant name of the heading. A code outside the list, or a
// null one read as 0, gives an empty text, and the heading then prints its caption without a
// value.
QString estabelecimento(int empresa)
{
    switch (empresa) {
    case 50: return QStringLiteral("CENTRAL");
    case 54: return QStringLiteral("PLANTA 4");
    case 55: return QStringLiteral("PLANTA 5");
    case 56: return QStringLiteral("PLANTA 35");
    default: return {};
    }
}

} // namespace

// A select-list expression, not a whole query: the statement that embeds it must expose the
// aliases L, O, EA and EP. The batch's own name wins, cut to 100 characters. Without it, an order
// with no owner id takes the name from EA, and an order with an owner takes the package's name for
// the order, then EP's name.
QString SqlPecuaristaLaser()
{
    return QStringLiteral("NVL(SUBSTR(TRELM_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 1, 100),\n"
                          "    CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN EA.NOME\n"
                          "         ELSE NVL(TRELM_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO), EP.NOME) END)");
}

// Rank of a species in the printed order, regardless of case and outer blanks: " vacas " gives 3.
// All unlisted species share the rank 4, so a sort key needs the species text next to the rank to
// keep them apart.
int OrdemEspecieRomaneio(const QString& especie)
{
    static const QStringList ordem{QStringLiteral("NOVILLOS"), QStringLiteral("TOROS"), QStringLiteral("VAQUILLAS"),
                                   QStringLiteral("VACAS")};
    const int i = ordem.indexOf(especie.trimmed().toUpper());
    return i >= 0 ? i : ordem.size();
}

// Reads everything the layout prints. With carcacasInteiras set, each carcass counts as one head
// in the grouped totals even if the company's parameter asks for halves.
DadosLayoutH LeDadosLayoutH(qlonglong lote, bool carcacasInteiras)
{
    DadosLayoutH d;
    // The addRow calls below fill these tables by position, so their values must follow the column
    // order given here; the report's bands then look the columns up by name.
    d.linhas = std::make_shared<report::TableData>(QStringList{"ESPECIE", "TIPIFICACAO", "SEQBANDA1", "PESO", "SEQBANDA2",
                                                               "PESO2", "TOTAL", "PESO_INICIAL", "PESO_FINAL"});
    d.especies = std::make_shared<report::TableData>(QStringList{"ESPECIE", "QUANTIDADE", "PESO", "MEDIA"});
    d.totalGeral = std::make_shared<report::TableData>(
        QStringList{"ESPECIE", "CG", "CLASSIFICACAO", "QUALIDADE", "QUANTIDADE", "PESO", "MEDIA"});

    // The columns are read below by index, so a change in the select list must be carried over
    // there. The order is an inner join and the rest are left joins: a batch without a farm, city
    // or currency still gives its row, while one without an order gives none and leaves the
    // heading texts empty.
    const db::Result h = laser::rodaLote(
        QStringLiteral(
            "SELECT ") + SqlPecuaristaLaser() + QStringLiteral(" PECUARISTA,\n"
            "       PR.DESCRICAO PROPRIEDADE, TRIM(CE.LOGRADOURO || ' ' || CE.BAIRRO) ENDERECO, CI.DESCRICAO CIDADE,\n"
            "       L.NUMERO_LOTE, TRELM_PEC.PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE, 1) CURRAL, O.ID_ORDEM_COMPRA_GADO,\n"
            "       I.DESCRICAO MOEDA, L.DATA, O.CODIGO_EMPRESA, NVL(P.UTILIZA_DESCLASSIFICACAO_BANDA, 0) POR_BANDA\n"
            "  FROM TRELM_PEC.LOTE_ABATE L\n"
            "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
            "  LEFT JOIN TRELM_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
            "  LEFT JOIN TRELM_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
            "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
            "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = PR.CEP\n"
            "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
            "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = O.CODIGO_INDICE\n"
            "  LEFT JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
            " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        lote);
    // Stays false when the header query finds no row, so the carcasses are then counted whole.
    bool porBanda = false;
    if (h.rowCount()) {
        const auto txt = [&h](int c) { return h.value(0, c).toString(); };
        d.pecuarista = txt(0);
        d.propriedade = txt(1);
        d.endereco = txt(2);
        d.cidade = txt(3);
        // The null test keeps a missing number blank; converted directly it would print as 0.
        d.lote = h.value(0, 4).isNull() ? QString() : format::floatToStr(h.value(0, 4).toDouble());
        d.curral = txt(5);
        d.ordem = h.value(0, 6).isNull() ? QString() : format::floatToStr(h.value(0, 6).toDouble());
        d.moeda = txt(7);
        d.data = format::formatDate(QStringLiteral("dd/mm/yyyy"), h.value(0, 8).toDate());
        d.estabelecimento = estabelecimento(h.value(0, 9).toInt());
        porBanda = h.value(0, 10).toInt() == 1 && !carcacasInteiras;
    }

    // The row order matters because the half numbers are derived from the row position. Null
    // weights become 0 here, so the sums need no null handling, and the left joins keep carcasses
    // that have no typification, quality or classification.
    const db::Result r = laser::rodaLote(
        QStringLiteral(
            "SELECT E.DESCRICAO ESPECIE, T.DESCRICAO TIPIFICACAO, T.SIGLA, Q.DESCRICAO QUALIDADE, C.DESCRICAO CLASSIFICACAO,\n"
            "       NVL(CP.PESO1, 0) PESO1, NVL(CP.PESO2, 0) PESO2, C.PESO_INICIAL, C.PESO_FINAL,\n"
            "       TB.SIGLA SIGLA_B, QB.DESCRICAO QUALIDADE_B\n"
            "  FROM TRELM_PEC.CARCACA_PESAGEM CP\n"
            "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
            "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO\n"
            "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO TB ON TB.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO_B\n"
            "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA\n"
            "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA QB ON QB.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA_B\n"
            "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
            " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
            " ORDER BY CP.ID_CARCACA_PESAGEM, CP.CARCACA1"),
        lote);

    struct Grupo {
        double quantidade = 0, peso = 0;
    };
    // Species order, typification sign, class start weight descending; then the texts.
    std::map<std::tuple<int, QString, QString, double, QString, QString>, Grupo> grupos;
    // The rank leads the key so that iteration gives the species in printed order; the text
    // separates species of equal rank.
    std::map<std::pair<int, QString>, Grupo> especies;
    // The start weight goes into the key negated, because the map sorts ascending: classes
    // starting at 18 and 15 become -18 and -15, so the heavier one comes first. A null start
    // weight was read as 0 and sorts after the positive ones.
    const auto soma = [&grupos](const QString& esp, const QString& sigla, double inicio, const QString& classe,
                                const QString& qualidade, double qtde, double peso) {
        Grupo& g = grupos[{OrdemEspecieRomaneio(esp), esp, sigla, -inicio, classe, qualidade}];
        g.quantidade += qtde;
        g.peso += peso;
    };
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString esp = r.value(i, 0).toString();
        const double p1 = r.value(i, 5).toDouble(), p2 = r.value(i, 6).toDouble(), total = p1 + p2;
        const double inicio = r.value(i, 7).toDouble();
        const QVariant fim = r.value(i, 8);
        // Each carcass takes two consecutive half numbers, 2n-1 and 2n: the third row gets "0005"
        // and "0006".
        const int n = i + 1;
        // An end weight above 999.98 marks an open-ended class and is stored as 0, so 999.99
        // becomes 0 while 280 stays 280. Null stays null, since the report prints the two cases
        // differently.
        d.linhas->addRow({esp, r.value(i, 1), format::formatFloat(QStringLiteral("0000"), 2 * n - 1), p1,
                          format::formatFloat(QStringLiteral("0000"), 2 * n), p2, total, r.value(i, 7),
                          fim.isNull() ? fim : QVariant(fim.toDouble() > 999.98 ? 0.0 : fim.toDouble())});
        d.pesoTotal1 += p1;
        d.pesoTotal2 += p2;
        d.total += total;
        // The species table counts whole heads even when the grouped totals below are split by
        // halves.
        Grupo& e = especies[{OrdemEspecieRomaneio(esp), esp}];
        e.quantidade += 1;
        e.peso += total;
        const QString classe = r.value(i, 4).toString();
        // By halves, each side adds 0.5 head under its own typification and quality, while the
        // classification is common to both. Sides of 120 and 118 kg with different signs make two
        // groups of 0.5 head with means of 240 and 236; with the same sign and quality they make
        // one group of 1 head and 238 kg. A second side without a typification falls under an
        // empty sign.
        if (porBanda) {
            soma(esp, r.value(i, 2).toString(), inicio, classe, r.value(i, 3).toString(), 0.5, p1);
            soma(esp, r.value(i, 9).toString(), inicio, classe, r.value(i, 10).toString(), 0.5, p2);
        } else {
            soma(esp, r.value(i, 2).toString(), inicio, classe, r.value(i, 3).toString(), 1, total);
        }
    }
    d.quantidade = r.rowCount();
    // The division needs no guard: an entry exists only once a carcass has been added to it, so
    // its quantity is at least 1.
    for (const auto& [k, g] : especies)
        d.especies->addRow({k.second, g.quantidade, g.peso, format::roundHalfAway(g.peso / g.quantidade, 2)});
    // The key starts with rank and species, so the rows of one species come out next to each
    // other, which the report's grouping by ESPECIE relies on. Quantities here are at least 0.5,
    // so the mean is always defined.
    for (const auto& [k, g] : grupos)
        d.totalGeral->addRow({std::get<1>(k), std::get<2>(k), std::get<4>(k), std::get<5>(k), g.quantidade, g.peso,
                              format::roundHalfAway(g.peso / g.quantidade, 2)});
    return d;
}

namespace {

// A data field at the top of its band, 4.5 high like the detail bands. Name and column are
// converted as Latin-1, so they should stay plain ASCII.
Element campo(const char* nome, double x, double w, const char* f, const QString& m = {})
{
    return laser::campo(QString::fromLatin1(nome), {x, 0, w, 4.5}, QString::fromLatin1(f), m);
}

// A fixed text whose value is set while the report is built. The text comes as a QString because
// captions carry accents.
Element rotulo(const QString& nome, double x, double y, double w, const QString& texto, bool negrito = false,
               bool direita = false, double tamanho = 8)
{
    return laser::rotulo(nome, {x, y, w, 4.5}, texto, negrito, direita, tamanho);
}

} // namespace

// Lays out the report from data already read. The returned report and its callbacks point into d's
// tables, so d must stay alive until the report has been printed or closed.
report::BandReport RelatorioLayoutH(const DadosLayoutH& d, const QImage& logo, const QString& usuario,
                                    const QDateTime& emissao)
{
    report::BandReport r;
    r.title = QStringLiteral("Romaneio de Abate");
    r.setup = report::PageSetup::a4();
    r.data = d.linhas.get();

    Band& ph = r.pageHeader;
    ph.height = 48;
    ph.add(Element::picture(QStringLiteral("Logo"), {0, 0, 35, 15}, {}, true));
    // The logo is captured by value because the callback runs at print time, after this function
    // has returned.
    ph.beforePrint = [logo](BandContext& ctx) { ctx.setImage(QStringLiteral("Logo"), logo); };
    ph.add(Element::label(QStringLiteral("Titulo"), {40, 2, 110, 8}, QStringLiteral("Romaneio de Abate"),
                          FontSpec{"Arial", 14, true}, Qt::AlignHCenter | Qt::AlignTop));
    // One caption and value pair of the heading, 28 + 62 = 90 wide: the left column ends at 90 and
    // the right one, starting at 100, ends at 190, the width of the rules. The parameter r hides
    // the report inside the lambda.
    const auto par = [&ph](const QString& nome, double x, double y, const QString& r, const QString& v) {
        ph.add(rotulo(nome + QStringLiteral("Rot"), x, y, 28, r, true));
        ph.add(rotulo(nome, x + 28, y, 62, v));
    };
    par(QStringLiteral("Pecuarista"), 0, 18, QStringLiteral("Pecuarista:"), d.pecuarista);
    par(QStringLiteral("Lote"), 100, 18, QStringLiteral("Lote:"), d.lote);
    par(QStringLiteral("Propriedade"), 0, 23, QStringLiteral("Propriedade:"), d.propriedade);
    par(QStringLiteral("Curral"), 100, 23, QStringLiteral("Curral:"), d.curral);
    par(QStringLiteral("Endereco"), 0, 28, QStringLiteral("Endereço:"), d.endereco);
    par(QStringLiteral("OC"), 100, 28, QStringLiteral("OC:"), d.ordem);
    par(QStringLiteral("Cidade"), 0, 33, QStringLiteral("Cidade:"), d.cidade);
    par(QStringLiteral("Moeda"), 100, 33, QStringLiteral("Moeda:"), d.moeda);
    par(QStringLiteral("Quantidade"), 0, 38, QStringLiteral("Quantidade:"), QString::number(d.quantidade));
    par(QStringLiteral("DataAbate"), 100, 38, QStringLiteral("Data de Abate:"), d.data);
    par(QStringLiteral("Estabelecimento"), 0, 43, QStringLiteral("Estabelecimento:"), d.estabelecimento);

    // Column heads over the carcass lines.
    Band& ch = r.columnHeader;
    ch.height = 6;
    // Positions and widths repeat those of the detail fields below; move a column in both places.
    const struct {
        const char* texto;
        double x, w;
        bool direita;
    } cabecas[] = {{"Categoria", 0, 30, false}, {"CG", 31, 25, false},     {"Banda Um", 57, 18, false},
                   {"Kilos", 75, 20, true},    {"Banda Dois", 98, 18, false}, {"Kilos", 116, 20, true},
                   {"Total", 137, 20, true},   {"Desde", 159, 15, true},    {"Até", 175, 15, true}};
    int k = 0;
    for (const auto& c : cabecas)
        ch.add(rotulo(QStringLiteral("Cab%1").arg(k++), c.x, 0.5, c.w, QString::fromUtf8(c.texto), true, c.direita));
    ch.add(Element::hline(0, 190, 5.5));

    Band& det = r.detail();
    det.height = 4.5;
    det.add(campo("Especie", 0, 30, "ESPECIE"));
    det.add(campo("Tipificacao", 31, 25, "TIPIFICACAO"));
    det.add(campo("SeqBanda1", 57, 18, "SEQBANDA1"));
    det.add(campo("Peso", 75, 20, "PESO", kPeso));
    det.add(campo("SeqBanda2", 98, 18, "SEQBANDA2"));
    det.add(campo("Peso2", 116, 20, "PESO2", kPeso));
    det.add(campo("Total", 137, 20, "TOTAL", kPeso));
    det.add(campo("Desde", 159, 15, "PESO_INICIAL", QStringLiteral("#0.00")));
    Element ate = campo("Ate", 175, 15, "PESO_FINAL", QStringLiteral("#0.00"));
    // An open-ended class (its end weight turned into 0) prints a dash.
    ate.format = [](const QVariant& v) {
        // A null end weight, as for a carcass without a classification, prints blank instead of
        // the dash.
        if (v.isNull())
            return QString();
        return v.toDouble() == 0 ? QStringLiteral("-") : format::formatFloat(QStringLiteral("#0.00"), v.toDouble());
    };
    det.add(ate);

    Band& pf = r.pageFooter;
    pf.height = 8;
    pf.add(Element::hline(0, 190, 0.5));
    pf.add(rotulo(QStringLiteral("Sistema"), 0, 2, 60, QStringLiteral("Tolvemar - Sistemas Corporativos")));
    pf.add(rotulo(QStringLiteral("Usuario"), 62, 2, 50, QStringLiteral("Usuário: ") + usuario));
    pf.add(rotulo(QStringLiteral("Emissao"), 112, 2, 45,
                  QStringLiteral("Emissão: ") + format::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), emissao)));
    pf.add(rotulo(QStringLiteral("Pagina"), 157, 2, 33,
                  report::pageNumberMark() + QStringLiteral("/") + report::pageCountMark(), false, true));

    // Summary: the totals, the species table and "Total Geral".
    Band total;
    // The sums sit at 75, 116 and 137, under the weight columns of the detail band. They come from
    // the totals gathered while reading, not from the table.
    total.height = 8;
    total.add(Element::hline(0, 190, 0.5));
    total.add(rotulo(QStringLiteral("TotalRot"), 0, 2, 30, QStringLiteral("TOTAL"), true));
    total.add(rotulo(QStringLiteral("PesoTotal1"), 75, 2, 20, format::formatFloat(kPeso, d.pesoTotal1), true, true));
    total.add(rotulo(QStringLiteral("PesoTotal2"), 116, 2, 20, format::formatFloat(kPeso, d.pesoTotal2), true, true));
    total.add(rotulo(QStringLiteral("TotalGeral"), 137, 2, 20, format::formatFloat(kPeso, d.total), true, true));
    // The band is copied into the list, so it must be complete by now. The summary prints in the
    // order of these calls: totals, species table, title, grouped table.
    r.summary.push_back(total);

    auto especies = std::make_shared<report::BandReport>();
    especies->data = d.especies.get();
    especies->columnHeader.height = 6;
    especies->columnHeader.add(rotulo(QStringLiteral("EspEspecie"), 0, 1, 40, QStringLiteral("Espécie"), true));
    especies->columnHeader.add(rotulo(QStringLiteral("EspQtde"), 40, 1, 25, QStringLiteral("Quantidade"), true, true));
    especies->columnHeader.add(rotulo(QStringLiteral("EspPeso"), 65, 1, 30, QStringLiteral("Peso"), true, true));
    especies->columnHeader.add(rotulo(QStringLiteral("EspMedia"), 95, 1, 25, QStringLiteral("Média"), true, true));
    Band& ed = especies->detail();
    ed.height = 4.5;
    ed.add(campo("EEspecie", 0, 40, "ESPECIE"));
    // No decimals, since this table counts whole heads; the grouped table uses one decimal for its
    // halves.
    ed.add(campo("EQtde", 40, 25, "QUANTIDADE", QStringLiteral("#,0")));
    ed.add(campo("EPeso", 65, 30, "PESO", kPeso));
    ed.add(campo("EMedia", 95, 25, "MEDIA", kPeso));
    Band es;
    es.height = 10;
    // Here the guard is needed: a batch without carcasses has a quantity of 0 and shows a mean of
    // 0. With 6 carcasses and 1500.50 kg the mean is 250.08.
    const double media = d.quantidade > 0 ? format::roundHalfAway(d.total / d.quantidade, 2) : 0;
    es.add(rotulo(QStringLiteral("QtdeAnimais"), 0, 1, 65,
                  QStringLiteral("Quantidade de Animais: ") + QString::number(d.quantidade), true));
    es.add(rotulo(QStringLiteral("TotalKg"), 65, 1, 55,
                  QStringLiteral("Total ") + format::formatFloat(kPeso, d.total) + QStringLiteral(" Kg"), true, true));
    es.add(rotulo(QStringLiteral("MediaKg"), 65, 5.5, 55, format::formatFloat(kPeso, media) + QStringLiteral(" Kg"), true, true));
    especies->summary.push_back(es);
    r.summary.push_back(laser::sub(especies));

    auto geral = std::make_shared<report::BandReport>();
    geral->data = d.totalGeral.get();
    geral->columnHeader.height = 6;
    const struct {
        const char* texto;
        double x, w;
        bool direita;
    } tg[] = {{"Espécie", 0, 30, false}, {"CG", 31, 25, false},        {"Classificação Kg", 57, 35, false},
              {"Quantidade", 92, 25, true}, {"Peso", 117, 30, true}, {"Média", 147, 25, true}};
    // Restarts the counter shared with the column heads above, so these names run from TG0.
    k = 0;
    for (const auto& c : tg)
        geral->columnHeader.add(rotulo(QStringLiteral("TG%1").arg(k++), c.x, 1, c.w, QString::fromUtf8(c.texto), true, c.direita));
    report::Group g;
    // A footer closes whenever this value changes between consecutive rows, so the table must
    // arrive sorted by species, as the reader leaves it.
    g.keyField = QStringLiteral("ESPECIE");
    g.keepTogether = true;
    g.footer.height = 6;
    const report::DataSource* tgd = d.totalGeral.get();
    // One footer cell of a species: qual 0 gives the heads, 1 the weight and 2 the mean. The table
    // pointer is copied into the callback, which runs only when the footer is printed.
    const auto rodape = [tgd](const char* nome, double x, double w, int qual) {
        Element e = rotulo(QString::fromLatin1(nome), x, 0.5, w, {}, true, true);
        e.compute = [tgd, qual](const BandContext& ctx) {
            // Only the rows of the current group are summed. The mean is taken from these sums and
            // not from the row means: 1 head with 200 kg and 3 heads with 660 kg give 860 / 4 =
            // 215, where averaging 200 and 220 would give 210.
            const double q = laser::somaColuna(tgd, ctx.groupFirstRow(), ctx.groupLastRow(), "QUANTIDADE");
            const double p = laser::somaColuna(tgd, ctx.groupFirstRow(), ctx.groupLastRow(), "PESO");
            if (qual == 0)
                return format::formatFloat(QStringLiteral("#,0.0"), q);
            if (qual == 1)
                return format::formatFloat(kPeso, p);
            return format::formatFloat(kPeso, q > 0 ? format::roundHalfAway(p / q, 2) : 0);
        };
        return e;
    };
    // Spans just the three numeric columns, from 92 to 147 + 25 = 172.
    g.footer.add(Element::hline(92, 172, 0.3));
    g.footer.add(rodape("GQtde", 92, 25, 0));
    g.footer.add(rodape("GPeso", 117, 30, 1));
    g.footer.add(rodape("GMedia", 147, 25, 2));
    geral->groups.push_back(g);
    Band& gd = geral->detail();
    gd.height = 4.5;
    gd.add(campo("GEspecie", 0, 30, "ESPECIE"));
    gd.add(campo("GCG", 31, 25, "CG"));
    gd.add(campo("GClassificacao", 57, 35, "CLASSIFICACAO"));
    gd.add(campo("GQuantidade", 92, 25, "QUANTIDADE", QStringLiteral("#,0.0")));
    gd.add(campo("GPesoLinha", 117, 30, "PESO", kPeso));
    gd.add(campo("GMediaLinha", 147, 25, "MEDIA", kPeso));
    Band tituloGeral;
    tituloGeral.height = 8;
    tituloGeral.add(rotulo(QStringLiteral("TituloGeral"), 0, 2, 60, QStringLiteral("Total Geral"), true, false, 10));
    r.summary.push_back(tituloGeral);
    Band sub2 = laser::sub(geral);
    sub2.keepTogether = false; // a long table goes on over pages; each species stays together
    r.summary.push_back(sub2);
    return r;
}

// Reads the batch once and previews it; the callback only draws from that data and does not query
// again.
void VisualizaRomaneioLayoutH(qlonglong lote, QWidget* parent)
{
    // Must remain in scope for the whole call below: the callback holds it by reference and the
    // report points into its tables.
    const DadosLayoutH d = LeDadosLayoutH(lote);
    laser::visualiza(
        *d.linhas, [&d](const QImage& logo, const QString& usuario, const QDateTime& emissao) {
            return RelatorioLayoutH(d, logo, usuario, emissao);
        },
        parent);
}

} // namespace trelm::purchase_orders
