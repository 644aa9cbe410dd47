// Layout M of the weighing report: the carcasses by species with their arrobas, and the batch's
// tables by classification, typification and quality, its values and its condemned carcasses.

#include "purchase_orders/RomaneioLaser.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Params.h"
#include "platform/format/Format.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace trelm::purchase_orders {

using report::Band;
using report::BandContext;
using report::Element;
using report::FontSpec;

namespace {

const QString kKg = QStringLiteral("#,##0.00");
// Three decimals, matching the rounding of ArredondaLayoutM. Besides arrobas it also formats kilo
// figures kept at that precision, such as the averages per head and the typification weights, so a
// change here touches both kinds.
const QString kArroba = QStringLiteral("#,##0.000");
// Pads to four whole digits and keeps one decimal. The decimal is needed because one side of a
// carcass counts as 0.5 head in the typification and quality tables.
const QString kQtde = QStringLiteral("0000.0");

// Every query of this layout goes through here and is bound to the one parameter ID_LOTE_ABATE, so
// each SQL text must use exactly that name. The callers read the result by column position, which
// ties the order of each SELECT list to the indexes used below it.
db::Result roda(const QString& sql, qlonglong lote)
{
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
    return Database1().execute(sql, p, QStringLiteral("TF_OrdemCompraDetalhe"));
}

QString fmt(const QString& m, double v) { return format::formatFloat(m, v); }

struct Meia {
    qlonglong especie = 0;
    QString tipificacao, qualidade;
    bool graxaria = false;
    double quantidade = 0, peso = 0;
};

} // namespace

// Cuts the value to four decimals before rounding half away from zero to three, so digits past the
// fourth decimal have no say. For 100 kg, 100 / 15 = 6.66666... becomes 6.6666 and then 6.667.
// Where a mean divides an already truncated figure, the callers spell out the steps instead of
// using this function.
double ArredondaLayoutM(double valor) { return format::roundHalfAway(format::truncateTo(valor, 4), 3); }

// Runs four queries in turn: the batch header, the weighed carcasses, the sanitary slaughters and
// the price rows. The maps filled along the way are turned into tables at the end. The three batch
// tables are created before any query, so they exist, possibly without rows, even for a batch that
// is not found.
DadosLayoutM LeDadosLayoutM(qlonglong lote)
{
    DadosLayoutM d;
    d.linhas = std::make_shared<report::TableData>(
        QStringList{"NUMERO_CARCACA", "ID_ESPECIE", "ESPECIE", "PESO", "PESO2", "TOTAL", "TOTAL_ARROBA"});
    d.animais = std::make_shared<report::TableData>(QStringList{"ANIMAL", "VALOR"});
    d.condenados = std::make_shared<report::TableData>(
        QStringList{"ESPECIE", "CLASSIFICACAO", "TIPIFICACAO", "QUANTIDADE", "PESO", "MEDIA_ARROBA"});

    // The producer's name is an SQL expression supplied by SqlPecuaristaLaser() and set inside
    // TRIM. The aliases EA and EP are joined but not used in the text written here, so check that
    // expression before changing or dropping either join.
    const db::Result h = roda(
        QStringLiteral(
            "SELECT TRIM(") +
            SqlPecuaristaLaser() +
            QStringLiteral(
                ") PECUARISTA,\n"
                "       PR.DESCRICAO PROPRIEDADE, CI.DESCRICAO CIDADE, CI.UF,\n"
                "       TO_CHAR(L.DATA_INICIO, 'DD/MM/YYYY') DATA_INICIO, TO_CHAR(L.DATA_INICIO, 'HH24:MI') HORA_INICIO,\n"
                "       SUBSTR(TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, O.ID_PROPRIEDADE_RURAL,\n"
                "              L.ID_LOTE_ABATE), 1, 200) ESPECIE,\n"
                "       D.SIGLA || ' - ' || D.DESCRICAO DESTINO, L.OBSERVACOES, L.NUMERO_LOTE, O.ID_ORDEM_COMPRA_GADO,\n"
                "       NVL(O.PESO_MORTO, 0) PESO_MORTO\n"
                "  FROM TRELM_PEC.LOTE_ABATE L\n"
                "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                "  LEFT JOIN TRELM_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
                "  LEFT JOIN TRELM_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
                "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
                "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = PR.CEP\n"
                "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
                "  LEFT JOIN TRELM_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
                " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        lote);
    // The weight kind picks the price rows further down: "M" when the order's PESO_MORTO is 1,
    // otherwise "V". "V" also stands when the header query returns no row.
    QString tipoPeso = QStringLiteral("V");
    if (h.rowCount()) {
        const auto txt = [&h](int c) { return h.value(0, c).toString(); };
        d.pecuarista = txt(0);
        d.propriedade = txt(1);
        d.cidade = txt(2);
        d.uf = txt(3);
        d.data = txt(4);
        d.hora = txt(5);
        d.especie = txt(6);
        // Oracle concatenates a null as empty text, so a batch without a destination comes back as
        // just " - ". That remainder is turned into a blank.
        d.destino = txt(7) == QLatin1String(" - ") ? QString() : txt(7);
        d.observacoes = txt(8);
        d.lote = h.value(0, 9).isNull() ? QString() : format::floatToStr(h.value(0, 9).toDouble());
        d.ordem = h.value(0, 10).isNull() ? QString() : format::floatToStr(h.value(0, 10).toDouble());
        tipoPeso = h.value(0, 11).toInt() == 1 ? QStringLiteral("M") : QStringLiteral("V");
    }

    // The carcasses and the sanitary slaughters, as halves for the typification and quality tables.
    const db::Result r = roda(
        QStringLiteral(
            "SELECT CP.ID_CARCACA_PESAGEM, CP.ID_ESPECIE_GADO, E.DESCRICAO ESPECIE, NVL(CP.PESO1, 0) PESO1, NVL(CP.PESO2, 0) PESO2,\n"
            "       T.DESCRICAO TIPIFICACAO, NVL(T.GRAXARIA, 0) GRAXARIA, NVL(TB.DESCRICAO, T.DESCRICAO) TIPIFICACAO_B,\n"
            "       NVL(TB.GRAXARIA, NVL(T.GRAXARIA, 0)) GRAXARIA_B, Q.DESCRICAO QUALIDADE, NVL(QB.DESCRICAO, Q.DESCRICAO) QUALIDADE_B,\n"
            "       C.DESCRICAO CLASSIFICACAO, NVL(C.PESO_INICIAL, 0) PESO_INICIAL\n"
            "  FROM TRELM_PEC.CARCACA_PESAGEM CP\n"
            "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
            "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO\n"
            "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO TB ON TB.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO_B\n"
            "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA\n"
            "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA QB ON QB.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA_B\n"
            "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
            " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
            " ORDER BY CP.ID_CARCACA_PESAGEM"),
        lote);
    // A carcass as it will be printed on one detail line. The number is given in query order,
    // before the sort by species, so it still tells the carcass's place in the batch once the
    // lines are regrouped.
    struct Linha {
        int numero;
        qlonglong especie;
        QString descricao;
        double p1, p2;
    };
    std::vector<Linha> linhas;
    std::vector<Meia> meias;
    std::map<qlonglong, QString> nomes;
    // Starts with the weighed carcasses and is completed by the sanitary loop. Its keys later
    // decide which species get a section in the summary.
    std::map<qlonglong, std::pair<double, double>> totais; // species: heads, weight (with sanitary)
    struct Condenado {
        double quantidade = 0, peso = 0;
    };
    // The key is starting weight, classification, species and typification. With the weight first,
    // the map hands out the classifications from light to heavy rather than alphabetically, and
    // the description only separates classes that start at the same weight.
    std::map<std::tuple<double, QString, QString, QString>, Condenado> condenados;
    // Each carcass feeds four places at once: its printed line, two half entries, the species
    // totals and, when its typification is flagged GRAXARIA, the condemned table.
    for (int i = 0; i < r.rowCount(); ++i) {
        const qlonglong esp = r.value(i, 1).toLongLong();
        const double p1 = r.value(i, 3).toDouble(), p2 = r.value(i, 4).toDouble();
        nomes[esp] = r.value(i, 2).toString();
        linhas.push_back({i + 1, esp, r.value(i, 2).toString(), p1, p2});
        // PESO1 goes with the first typification and quality, PESO2 with the B ones, which the
        // query replaces by the first when B has none. A carcass of 120 and 118 kg with two
        // different typifications thus adds 0.5 head and 120 kg to one, 0.5 head and 118 kg to the
        // other.
        meias.push_back({esp, r.value(i, 5).toString(), r.value(i, 9).toString(), r.value(i, 6).toInt() == 1, 0.5, p1});
        meias.push_back({esp, r.value(i, 7).toString(), r.value(i, 10).toString(), r.value(i, 8).toInt() == 1, 0.5, p2});
        totais[esp].first += 1;
        totais[esp].second += p1 + p2;
        // The first typification's flag decides here, and the carcass counts whole: one head with
        // the weight of both sides. It stays in the printed lines and in the species totals as
        // well.
        if (r.value(i, 6).toInt() == 1) {
            Condenado& c = condenados[{r.value(i, 12).toDouble(), r.value(i, 11).toString(), r.value(i, 2).toString(),
                                       r.value(i, 5).toString()}];
            c.quantidade += 1;
            c.peso += p1 + p2;
        }
    }
    // Sanitary slaughters have a single weight, PESO_MEDIO, and no sides. They enter the species
    // totals and the typification and quality tables but not the carcass lines, so a species can
    // show more heads in its summary section than in the footer of its group of lines.
    const db::Result s = roda(QStringLiteral("SELECT S.ID_ESPECIE_GADO, E.DESCRICAO, T.DESCRICAO, NVL(T.GRAXARIA, 0), Q.DESCRICAO,\n"
                                             "       NVL(S.PESO_MEDIO, 0)\n"
                                             "  FROM TRELM_PEC.ABATE_SANITARIO S\n"
                                             "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = S.ID_ESPECIE_GADO\n"
                                             "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = S.ID_TIPIFICACAO_GADO\n"
                                             "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = S.ID_QUALIDADE_CARCACA\n"
                                             " WHERE S.ID_LOTE_ABATE = :ID_LOTE_ABATE ORDER BY S.ID_ABATE_SANITARIO"),
                              lote);
    for (int i = 0; i < s.rowCount(); ++i) {
        const qlonglong esp = s.value(i, 0).toLongLong();
        nomes[esp] = s.value(i, 1).toString();
        meias.push_back({esp, s.value(i, 2).toString(), s.value(i, 4).toString(), s.value(i, 3).toInt() == 1, 1,
                         s.value(i, 5).toDouble()});
        totais[esp].first += 1;
        totais[esp].second += s.value(i, 5).toDouble();
    }

    // The carcass lines, species after species so that each species is one group.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.especie < b.especie; });
    // The batch total is summed from the unrounded line weights, and the arrobas of the batch are
    // derived from that sum instead of adding the rounded TOTAL_ARROBA column.
    double soma = 0;
    for (const Linha& l : linhas) {
        const double total = l.p1 + l.p2;
        // The values must follow the column order given when the table was created. An arroba is
        // 15 kg: sides of 125.5 and 124.3 kg give a total of 249.8 and 249.8 / 15 = 16.6533...,
        // stored as 16.653.
        d.linhas->addRow({l.numero, l.especie, l.descricao, l.p1, l.p2, total, ArredondaLayoutM(total / 15)});
        soma += total;
    }
    d.quantidade = static_cast<int>(linhas.size());
    d.totalGeral = soma;
    // Without carcasses there is nothing to divide by, and the arroba total and both averages keep
    // their initial values.
    if (d.quantidade > 0) {
        // Converting the sum once can differ from the group footers, which add rounded lines.
        // Three carcasses of 100 kg give 300 / 15 = 20.000 here, while their lines of 6.667 add up
        // to 20.001.
        d.totalGeralArroba = ArredondaLayoutM(soma / 15);
        // The arrobas are truncated to four decimals before the division by heads, not after it.
        // With 500 kg and 3 heads, 33.3333 / 3 = 11.1111 gives 11.111.
        d.mediaArroba = format::roundHalfAway(format::truncateTo(soma / 15, 4) / d.quantidade, 3);
        d.media = ArredondaLayoutM(soma / d.quantidade);
    }

    // The batch's price rows of the order's weight kind.
    const db::Result p = roda(
        QStringLiteral("SELECT NVL(LP.ID_ESPECIE_GADO_NOTA, C.ID_ESPECIE_GADO) ESPECIE, E.DESCRICAO, C.DESCRICAO CLASSIFICACAO,\n"
                       "       NVL(C.PESO_INICIAL, 0), NVL(LP.VALOR_UNITARIO, 0), NVL(LP.QUANTIDADE, 0), NVL(LP.PESO, 0),\n"
                       "       NVL(T.GRAXARIA, 0), LP.TIPO_PESO\n"
                       "  FROM TRELM_PEC.LOTE_ABATE_PRECO LP\n"
                       "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = LP.ID_CLASSIFICACAO_PESAGEM\n"
                       "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = NVL(LP.ID_ESPECIE_GADO_NOTA, C.ID_ESPECIE_GADO)\n"
                       "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = LP.ID_TIPIFICACAO_GADO\n"
                       " WHERE LP.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
                       " ORDER BY NVL(C.PESO_INICIAL, 0), C.DESCRICAO, LP.VALOR_UNITARIO"),
        lote);
    // Accumulator of heads and weight for the classification lines, used again below for the
    // typification and quality tables.
    struct Classe {
        double quantidade = 0, peso = 0;
    };
    // Keyed by species, then by starting weight, classification and unit price. The price is part
    // of the key, so one classification paid at two prices gives two lines, while rows equal in
    // all three are merged.
    std::map<qlonglong, std::map<std::tuple<double, QString, double>, Classe>> classes;
    std::map<QString, std::map<double, double>> valores; // species description: unit value, weight
    for (int i = 0; i < p.rowCount(); ++i) {
        // Rows of the other weight kind are left out of every figure below, as are rows without a
        // TIPO_PESO, whose null reads as empty text.
        if (p.value(i, 8).toString() != tipoPeso)
            continue;
        const double qtde = p.value(i, 5).toDouble(), peso = p.value(i, 6).toDouble(), valor = p.value(i, 4).toDouble();
        // The batch totals and the values by species are taken before the GRAXARIA test, so they
        // include the flagged rows that the classification tables leave out. Moving the test up
        // would change the total value of the report.
        d.quantidadeClassi += qtde;
        d.pesoClassi += peso;
        valores[p.value(i, 1).toString()][valor] += peso;
        if (p.value(i, 7).toInt() == 1)
            continue;
        Classe& c = classes[p.value(i, 0).toLongLong()][{p.value(i, 3).toDouble(), p.value(i, 2).toString(), valor}];
        c.quantidade += qtde;
        c.peso += peso;
    }
    d.arrobaClassi = ArredondaLayoutM(d.pesoClassi / 15);
    double romaneio = 0;
    for (const auto& [especie, porValor] : valores) {
        double v = 0;
        // Weights at the same price are already added together, and the price is per arroba. The
        // arrobas are not rounded on the way; only the product is, once for each price: 1000 kg at
        // 310 give 66.666... * 310 = 20666.666..., kept as 20666.667.
        for (const auto& [unitario, peso] : porValor)
            v += format::roundHalfAway(peso / 15 * unitario, 3);
        d.animais->addRow({especie, v});
        romaneio += v;
    }
    d.totalRomaneio = format::roundHalfAway(romaneio, 3);

    // One section for each species that has at least one carcass or sanitary slaughter, in
    // ascending id. A price row whose species has neither still counts in the batch totals and
    // values but gets no section.
    for (const auto& [id, t] : totais) {
        EspecieLayoutM e;
        e.id = id;
        e.descricao = nomes[id];
        e.cabecas = t.first;
        e.peso = ArredondaLayoutM(t.second);
        // The head count cannot be zero here, because an entry of the map comes into being
        // together with its first head. All four figures start from the unrounded weight, so no
        // rounding is carried from one to the next.
        e.media = ArredondaLayoutM(t.second / t.first);
        e.mediaArroba = ArredondaLayoutM(t.second / t.first / 15);
        e.totalArroba = ArredondaLayoutM(t.second / 15);
        e.classificacao = std::make_shared<report::TableData>(QStringList{
            "CLASSIFICACAO", "QUANTIDADE", "PESO", "MEDIA", "TOTAL_ARROBA", "MEDIA_ARROBA", "VALOR_ARROBA"});
        // A species without price rows gets an empty inner map from the [] operator, and so a
        // classification table without lines.
        for (const auto& [k, c] : classes[id]) {
            // QUANTIDADE comes from the price rows and may be zero, hence the tests before
            // dividing. For 2 heads and 500 kg the mean is 250.00 kg and the arrobas per head are
            // 33.3333 / 2 = 16.66665, rounded to 16.667.
            e.classificacao->addRow({std::get<1>(k), c.quantidade, c.peso,
                                     c.quantidade ? format::roundHalfAway(c.peso / c.quantidade, 2) : 0.0,
                                     ArredondaLayoutM(c.peso / 15),
                                     c.quantidade ? format::roundHalfAway(format::truncateTo(c.peso / 15, 4) / c.quantidade, 3) : 0.0,
                                     std::get<2>(k)});
            e.quantidadeClassificacao += c.quantidade;
        }
        std::map<QString, Classe> tipos, qualidades;
        // Counts entries rather than heads, as the divisor of the quality mean: a side counts one,
        // and so does a whole sanitary slaughter.
        std::map<QString, int> linhasQualidade;
        for (const Meia& m : meias) {
            if (m.especie != id)
                continue;
            // Entries flagged GRAXARIA are kept out of the typification table but stay in the
            // quality table, so the head counts of the two tables can differ for the same species.
            if (!m.graxaria) {
                tipos[m.tipificacao].quantidade += m.quantidade;
                tipos[m.tipificacao].peso += m.peso;
            }
            qualidades[m.qualidade].quantidade += m.quantidade;
            qualidades[m.qualidade].peso += m.peso;
            ++linhasQualidade[m.qualidade];
        }
        e.tipificacao = std::make_shared<report::TableData>(QStringList{"TIPIFICACAO", "QUANTIDADE", "PESO"});
        for (const auto& [t2, c] : tipos)
            e.tipificacao->addRow({t2, c.quantidade, ArredondaLayoutM(c.peso)});
        e.qualidade = std::make_shared<report::TableData>(QStringList{"QUALIDADE", "QUANTIDADE", "PESO", "MEDIA"});
        // MEDIA is the weight per entry, not per head. Two carcasses of one quality with sides of
        // 120, 118, 122 and 120 kg show 2 heads and 480 kg, but a mean of 480 / 4 = 120.000.
        for (const auto& [q, c] : qualidades)
            e.qualidade->addRow({q, c.quantidade, c.peso,
                                 format::roundHalfAway(format::truncateTo(c.peso, 4) / linhasQualidade[q], 3)});
        d.especies.push_back(e);
    }

    // The key holds starting weight, classification, species and typification, whereas the table
    // wants species, classification, typification; the starting weight only sets the order of the
    // rows. The count is at least 1, as each entry was created by a carcass.
    for (const auto& [k, c] : condenados) {
        d.condenados->addRow({std::get<2>(k), std::get<1>(k), std::get<3>(k), c.quantidade, c.peso,
                              ArredondaLayoutM(c.peso / 15 / c.quantidade)});
        d.quantidadeCondenados += c.quantidade;
        d.pesoCondenados += c.peso;
    }
    return d;
}

namespace {

Element texto(const QString& nome, double x, double y, double w, const QString& t, bool negrito = false,
              bool direita = false, double tamanho = 8)
{
    return Element::label(nome, {x, y, w, 4.5}, t, FontSpec{"Arial", tamanho, negrito},
                          direita ? (Qt::AlignRight | Qt::AlignTop) : (Qt::AlignLeft | Qt::AlignTop));
}

// A column cell at the top of its band. With a mask the value is formatted as a number and a null
// prints as blank instead of zero; without one the field is left to its default text. The mask is
// captured by copy because the function runs later, when the band is printed.
Element campo(const QString& nome, double x, double w, const char* f, const QString& m = {}, bool direita = true)
{
    Element e = Element::dataField(nome, {x, 0, w, 4.5}, QString::fromLatin1(f), FontSpec{"Arial", 8},
                                   direita ? (Qt::AlignRight | Qt::AlignTop) : (Qt::AlignLeft | Qt::AlignTop));
    if (!m.isEmpty())
        e.format = [m](const QVariant& v) { return v.isNull() ? QString() : format::formatFloat(m, v.toDouble()); };
    return e;
}

// A table of its own rows: heads, one line a row, and a closing band when given.
std::shared_ptr<report::BandReport> tabela(const report::DataSource* dados, const QString& nome,
                                           const std::vector<std::tuple<const char*, const char*, double, double, QString>>& colunas,
                                           Band fecho = {})
{
    auto t = std::make_shared<report::BandReport>();
    // Only a plain pointer is kept, so the table's rows must outlive the returned report.
    t->data = dados;
    t->columnHeader.height = 6;
    t->detail().height = 4.5;
    int k = 0;
    for (const auto& [titulo, f, x, w, m] : colunas) {
        // A mask marks a column as numeric, and both its head and its cells are then aligned
        // right. Passing {} as the mask therefore also means left-aligned text.
        const bool direita = !m.isEmpty();
        // The caller's prefix and the column index form the element names, for instance
        // E0ClasseCab0 and E0ClasseCol0, which keeps apart the many tables of one report.
        t->columnHeader.add(texto(nome + QStringLiteral("Cab%1").arg(k), x, 1, w, QString::fromUtf8(titulo), true, direita));
        t->detail().add(campo(nome + QStringLiteral("Col%1").arg(k), x, w, f, m, direita));
        ++k;
    }
    if (!fecho.isEmpty())
        t->summary.push_back(fecho);
    return t;
}

Band sub(std::shared_ptr<report::BandReport> r)
{
    Band b;
    b.subReport = std::move(r);
    b.keepTogether = true;
    return b;
}

// "Qtd. de Animais:", "Total Kg:", "Média Kg:", "Total @:", "Média por cabeça @:" on one band.
Band cincoFiguras(const QString& nome, double qtde, double total, double media, double arrobas, double mediaArroba)
{
    Band b;
    b.height = 6;
    // Takes the plain number instead of kQtde, so twelve animals read "12" without leading zeros.
    b.add(texto(nome + QStringLiteral("Qtd"), 0, 1, 40, QStringLiteral("Qtd. de Animais: ") + QString::number(qtde), true));
    b.add(texto(nome + QStringLiteral("Total"), 40, 1, 40, QStringLiteral("Total Kg: ") + fmt(kKg, total), true));
    b.add(texto(nome + QStringLiteral("Media"), 80, 1, 35, QStringLiteral("Média Kg: ") + fmt(kArroba, media), true));
    b.add(texto(nome + QStringLiteral("Arroba"), 115, 1, 35, QStringLiteral("Total @: ") + fmt(kArroba, arrobas), true));
    b.add(texto(nome + QStringLiteral("MediaArroba"), 150, 1, 46,
                QStringLiteral("Média por cabeça @: ") + fmt(kArroba, mediaArroba), true));
    return b;
}

// Adds one column over the rows from de to ate, both included. A negative start or an end before
// the start gives 0.
double soma(const report::DataSource* ds, int de, int ate, const char* coluna)
{
    double s = 0;
    for (int i = de; i >= 0 && i <= ate; ++i)
        s += ds->value(i, QString::fromLatin1(coluna)).toDouble();
    return s;
}

} // namespace

// Lays out the figures already computed by LeDadosLayoutM; only the group footers calculate
// anything, while the report is printed. The report and its subreports point into the tables of d
// without owning them, so d must stay alive until printing is over.
report::BandReport RelatorioLayoutM(const DadosLayoutM& d, const QImage& logo, const QString& usuario,
                                    const QDateTime& emissao)
{
    report::BandReport r;
    r.title = QStringLiteral("Romaneio de Abate");
    r.setup = report::PageSetup::letter();
    r.data = d.linhas.get();

    Band& t = r.titleBand;
    t.height = 44;
    t.add(Element::picture(QStringLiteral("Logo"), {0, 0, 35, 15}, logo, true));
    t.add(Element::label(QStringLiteral("Titulo"), {40, 2, 120, 8}, QStringLiteral("Romaneio de Abate"),
                         FontSpec{"Arial", 14, true}, Qt::AlignHCenter | Qt::AlignTop));
    // A bold caption of width wr and its value right after it, 90 wide together whatever the
    // caption takes. A caption of 22 leaves 68 for the value.
    const auto par = [&t](const QString& nome, double x, double y, double wr, const QString& rotulo, const QString& valor) {
        t.add(texto(nome + QStringLiteral("Rot"), x, y, wr, rotulo, true));
        t.add(texto(nome, x + wr, y, 90 - wr, valor));
    };
    par(QStringLiteral("Pecuarista"), 0, 18, 22, QStringLiteral("Pecuarista:"), d.pecuarista);
    par(QStringLiteral("Lote"), 110, 18, 22, QStringLiteral("Lote:"), d.lote);
    par(QStringLiteral("Propriedade"), 0, 23, 22, QStringLiteral("Propriedade:"), d.propriedade);
    par(QStringLiteral("OC"), 110, 23, 22, QStringLiteral("OC:"), d.ordem);
    par(QStringLiteral("Cidade"), 0, 28, 22, QStringLiteral("Cidade:"), d.cidade);
    par(QStringLiteral("UF"), 110, 28, 22, QStringLiteral("UF:"), d.uf);
    par(QStringLiteral("Quantidade"), 0, 33, 22, QStringLiteral("Quantidade:"), fmt(kQtde, d.quantidade));
    par(QStringLiteral("Data"), 55, 33, 12, QStringLiteral("Data:"), d.data);
    par(QStringLiteral("Hora"), 110, 33, 22, QStringLiteral("Hora:"), d.hora);
    par(QStringLiteral("Especie"), 0, 38, 22, QStringLiteral("Espécie:"), d.especie);
    par(QStringLiteral("Destino"), 110, 38, 22, QStringLiteral("Destino:"), d.destino);
    // The observations start at 43 and are 4.5 high, ending at 47.5, so the band has to be taller
    // than the 44 set above.
    t.height = 49;
    par(QStringLiteral("Obs"), 0, 43, 22, QStringLiteral("OBS:"), d.observacoes);

    // The group relies on the lines of one species being adjacent, which the sort in
    // LeDadosLayoutM provides.
    report::Group g;
    g.keyField = QStringLiteral("ID_ESPECIE");
    g.header.height = 11;
    Element cab = texto(QStringLiteral("GrupoEspecie"), 0, 0.5, 100, {}, true, false, 9);
    cab.compute = [](const BandContext& ctx) {
        return format::floatToStr(ctx.value(QStringLiteral("ID_ESPECIE")).toDouble()) + QStringLiteral(" - ") +
               ctx.value(QStringLiteral("ESPECIE")).toString();
    };
    g.header.add(cab);
    // The x positions and widths repeat those of the detail cells below; a column moved in one
    // place must be moved in the other to keep heads and values aligned.
    const struct {
        const char* t;
        double x, w;
        bool direita;
    } heads[] = {{"Seq", 0, 12, true},         {"Produto", 16, 50, false},      {"Peso A", 70, 25, true},
                 {"Peso B", 97, 25, true},     {"Peso Liquído", 124, 28, true}, {"Peso @", 154, 25, true}};
    int k = 0;
    for (const auto& h : heads)
        g.header.add(texto(QStringLiteral("GH%1").arg(k++), h.x, 6, h.w, QString::fromUtf8(h.t), true, h.direita));
    g.footer.height = 7;
    const report::DataSource* ds = d.linhas.get();
    // Builds one of the five footer figures, chosen by qual. The text is computed at print time
    // because the group's row range is only known then, and the lambda keeps just the table
    // pointer and the number.
    const auto figura = [ds](const char* nome, double x, double w, int qual) {
        Element e = texto(QString::fromLatin1(nome), x, 1, w, {}, true);
        e.compute = [ds, qual](const BandContext& ctx) {
            // Both row numbers belong to the group, hence the + 1: rows 3 to 7 are 5 animals. The
            // arrobas here are the sum of the lines' rounded values, so the footer agrees with the
            // column printed above it.
            const int a = ctx.groupFirstRow(), b = ctx.groupLastRow();
            const double n = b - a + 1, total = soma(ds, a, b, "TOTAL"), arrobas = soma(ds, a, b, "TOTAL_ARROBA");
            switch (qual) {
            case 0: return QStringLiteral("Qtd. de Animais: ") + QString::number(n);
            case 1: return QStringLiteral("Total Kg: ") + fmt(kKg, total);
            case 2: return QStringLiteral("Média Kg: ") + fmt(kArroba, format::roundHalfAway(total / n, 3));
            case 3: return QStringLiteral("Total @: ") + fmt(kArroba, ArredondaLayoutM(arrobas));
            default: return QStringLiteral("Média por cabeça @: ") + fmt(kArroba, ArredondaLayoutM(arrobas / n));
            }
        };
        return e;
    };
    g.footer.add(figura("GQtd", 0, 40, 0));
    g.footer.add(figura("GTotal", 40, 40, 1));
    g.footer.add(figura("GMedia", 80, 35, 2));
    g.footer.add(figura("GArroba", 115, 35, 3));
    g.footer.add(figura("GMediaArroba", 150, 46, 4));
    r.groups.push_back(g);

    Band& det = r.detail();
    det.height = 4.5;
    det.add(campo(QStringLiteral("Seq"), 0, 12, "NUMERO_CARCACA", QStringLiteral("0")));
    Element produto = texto(QStringLiteral("Produto"), 16, 0, 50, {});
    produto.compute = [](const BandContext& ctx) {
        return format::floatToStr(ctx.value(QStringLiteral("ID_ESPECIE")).toDouble()) + QStringLiteral(" - ") +
               ctx.value(QStringLiteral("ESPECIE")).toString();
    };
    det.add(produto);
    det.add(campo(QStringLiteral("PesoA"), 70, 25, "PESO", kKg));
    det.add(campo(QStringLiteral("PesoB"), 97, 25, "PESO2", kKg));
    det.add(campo(QStringLiteral("PesoLiquido"), 124, 28, "TOTAL", kKg));
    det.add(campo(QStringLiteral("PesoArroba"), 154, 25, "TOTAL_ARROBA", kArroba));

    Band& pf = r.pageFooter;
    pf.height = 8;
    pf.add(Element::hline(0, 196, 0.5));
    pf.add(texto(QStringLiteral("Sistema"), 0, 2, 45, QStringLiteral("TOLVEMAR Software")));
    pf.add(texto(QStringLiteral("Usuario"), 45, 2, 60, QStringLiteral("Nome Usuário: ") + usuario));
    pf.add(texto(QStringLiteral("Emissao"), 105, 2, 55,
                 QStringLiteral("Emissão: ") + format::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), emissao)));
    pf.add(texto(QStringLiteral("Pagina"), 160, 2, 36, QStringLiteral("Pag.: ") + report::pageNumberMark(), false, true));

    // Summary: the batch's figures, then species after species its three tables.
    r.summary.push_back(cincoFiguras(QStringLiteral("Lote"), d.quantidade, d.totalGeral, d.media, d.totalGeralArroba,
                                     d.mediaArroba));
    // The running number gives each species its own prefix, E0, E1 and so on, since the same bands
    // and tables are repeated for every species.
    int n = 0;
    for (const EspecieLayoutM& e : d.especies) {
        const QString p = QStringLiteral("E%1").arg(n++);
        Band h;
        h.height = 12;
        h.add(texto(p + QStringLiteral("Nome"), 0, 2, 100, format::floatToStr(static_cast<double>(e.id)) + QStringLiteral(" - ") + e.descricao,
                    true, false, 9));
        h.add(texto(p + QStringLiteral("Totais"), 0, 7, 196,
                    QStringLiteral("Cabeças: ") + fmt(kQtde, e.cabecas) + QStringLiteral("   Peso: ") + fmt(kKg, e.peso) +
                        QStringLiteral("   Média: ") + fmt(kArroba, e.media) + QStringLiteral("   Média @: ") +
                        fmt(kArroba, e.mediaArroba) + QStringLiteral("   Total @: ") + fmt(kArroba, e.totalArroba)));
        r.summary.push_back(h);
        // The closing line under the classification table adds up the heads of its lines alone,
        // and so leaves out the price rows flagged GRAXARIA.
        Band fechoClasse;
        fechoClasse.height = 6;
        fechoClasse.add(texto(p + QStringLiteral("TotalProduto"), 0, 1, 100,
                              QStringLiteral("Total Produto: ") + fmt(kQtde, e.quantidadeClassificacao), true));
        r.summary.push_back(sub(tabela(e.classificacao.get(), p + QStringLiteral("Classe"),
                                       {{"Classificação", "CLASSIFICACAO", 0, 50, {}},
                                        {"Qtd", "QUANTIDADE", 50, 20, kQtde},
                                        {"Peso", "PESO", 70, 25, kKg},
                                        {"Média", "MEDIA", 95, 22, kKg},
                                        {"Total@", "TOTAL_ARROBA", 117, 25, kArroba},
                                        {"Média@", "MEDIA_ARROBA", 142, 25, kArroba},
                                        {"Valor@", "VALOR_ARROBA", 167, 25, kKg}},
                                       fechoClasse)));
        r.summary.push_back(sub(tabela(e.tipificacao.get(), p + QStringLiteral("Tipo"),
                                       {{"Tipificação", "TIPIFICACAO", 0, 50, {}},
                                        {"Qtd", "QUANTIDADE", 50, 20, kQtde},
                                        {"Peso", "PESO", 70, 25, kArroba}})));
        r.summary.push_back(sub(tabela(e.qualidade.get(), p + QStringLiteral("Qualidade"),
                                       {{"Qualidade", "QUALIDADE", 0, 50, {}},
                                        {"Qtd", "QUANTIDADE", 50, 20, kQtde},
                                        {"Peso", "PESO", 70, 25, kKg},
                                        {"Média", "MEDIA", 95, 22, kArroba}})));
    }
    // These totals come from all the price rows of the chosen weight kind, the GRAXARIA ones
    // included, so they can exceed the sum of the "Total Produto" lines above.
    Band geral;
    geral.height = 7;
    geral.add(texto(QStringLiteral("TotalGeralClassi"), 0, 1.5, 196,
                    QStringLiteral("Total Geral: ") + fmt(kQtde, d.quantidadeClassi) + QStringLiteral("   ") +
                        fmt(kKg, d.pesoClassi) + QStringLiteral(" Kg   ") + fmt(kArroba, d.arrobaClassi) + QStringLiteral(" @"),
                    true));
    r.summary.push_back(geral);

    // Each line of this table is already a sum of values rounded to three decimals, so the total
    // printed here agrees with the lines above it.
    Band fechoValor;
    fechoValor.height = 6;
    fechoValor.add(texto(QStringLiteral("TotalRomaneioRot"), 0, 1, 60, QStringLiteral("Total Romaneio"), true));
    fechoValor.add(texto(QStringLiteral("TotalRomaneio"), 60, 1, 35, fmt(QStringLiteral("#,##0.000"), d.totalRomaneio), true, true));
    r.summary.push_back(sub(tabela(d.animais.get(), QStringLiteral("Valor"),
                                   {{"Animal", "ANIMAL", 0, 60, {}}, {"Valor T.", "VALOR", 60, 35, QStringLiteral("#,##0.000")}},
                                   fechoValor)));

    // The condemned carcasses by species; without any the closing line reads "0" and "0,0".
    auto cond = tabela(d.condenados.get(), QStringLiteral("Cond"),
                       {{"Classificação", "CLASSIFICACAO", 0, 50, {}},
                        {"Tipificação", "TIPIFICACAO", 50, 40, {}},
                        {"Qtd", "QUANTIDADE", 90, 20, kQtde},
                        {"Peso", "PESO", 110, 25, kKg},
                        {"Media@", "MEDIA_ARROBA", 135, 25, kArroba}});
    report::Group ge;
    ge.keyField = QStringLiteral("ESPECIE");
    ge.header.height = 5;
    ge.header.add(Element::dataField(QStringLiteral("CondEspecie"), {0, 0.5, 80, 4.5}, QStringLiteral("ESPECIE"),
                                     FontSpec{"Arial", 8, true}));
    cond->groups.push_back(ge);
    Band fechoCond;
    fechoCond.height = 6;
    // With no condemned carcasses kQtde would turn the zero into "0000.0"; the fixed texts avoid
    // that.
    const bool vazio = d.condenados->rowCount() == 0;
    fechoCond.add(texto(QStringLiteral("CondTotalRot"), 0, 1, 50, QStringLiteral("Total Condenados:"), true));
    fechoCond.add(texto(QStringLiteral("CondTotalQtd"), 90, 1, 20, vazio ? QStringLiteral("0") : fmt(kQtde, d.quantidadeCondenados),
                        true, true));
    fechoCond.add(texto(QStringLiteral("CondTotalPeso"), 110, 1, 25, vazio ? QStringLiteral("0,0") : fmt(kKg, d.pesoCondenados),
                        true, true));
    cond->summary.push_back(fechoCond);
    Band tituloCond;
    tituloCond.height = 7;
    tituloCond.add(texto(QStringLiteral("CondTitulo"), 0, 2, 60, QStringLiteral("Condenados"), true, false, 9));
    // Bands of the summary print in the order they are added, so the title has to go in before its
    // table.
    r.summary.push_back(tituloCond);
    r.summary.push_back(sub(cond));
    return r;
}

// Reads the batch, builds the report and shows it in the preview. Only carcass lines count as
// data: a batch with nothing but sanitary slaughters gets the message and no preview.
void VisualizaRomaneioLayoutM(qlonglong lote, QWidget* parent)
{
    const DadosLayoutM d = LeDadosLayoutM(lote);
    if (d.linhas->rowCount() == 0) {
        ui::information(QStringLiteral("Não há dados para impressão do relatório!"));
        return;
    }
    // The report points into d, so both are locals of this function and remain in place while
    // Execute runs. If the preview were ever to go on after this function returns, the tables
    // would have to be kept alive elsewhere.
    const report::BandReport r = RelatorioLayoutM(d, LogotipoEmpresa(), UsuarioAtual(), QDateTime::currentDateTime());
    TF_Preview preview(parent);
    preview.Execute(r);
}

} // namespace trelm::purchase_orders
