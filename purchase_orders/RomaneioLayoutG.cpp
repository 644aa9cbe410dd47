// Layout G: the carcasses sorted by grade in two columns of compressed print on an 80-column
// page, and a summary of weights by product with the condemned carcasses apart.

#include "purchase_orders/RomaneioMatricial.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Params.h"
#include "platform/format/Format.h"
#include "purchase_orders/RomaneioFolha.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace trelm::purchase_orders {

using format::formatFloat;
using report::MatrixStyle;

namespace {

// One carcass ready to print: `especie` is the text of its line in the columns, `descricaoResumo`
// the text it is grouped under in the summary, and `ordenacao`, from 0 to 5, ranks it in both.
struct CarcacaG {
    qlonglong id = 0;
    QString especie; // exactly 20 characters
    QString descricaoResumo;
    int ordenacao = 5;
    bool condenado = false;
    QString tipificacao;
    double peso1 = 0, peso2 = 0, total = 0;
};

db::Params loteParam(qlonglong lote)
{
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
    return p;
}

// Values are read by position, so the SELECT list and the indexes below must change together. The
// outer joins keep a carcass that has no quality or typification; it prints with those texts
// empty.
std::vector<CarcacaG> leCarcacas(qlonglong lote)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT CP.ID_CARCACA_PESAGEM, E.DESCRICAO ESPECIE, C.DESCRICAO CLASSIFICACAO, Q.DESCRICAO QUALIDADE,\n"
                       "       T.DESCRICAO TIPIFICACAO, NVL(T.CONDENACAO, 0) CONDENACAO, NVL(T.DESCONTO, 0) DESCONTO,\n"
                       "       NVL(CP.PESO1, 0) PESO1, NVL(CP.PESO2, 0) PESO2\n"
                       "  FROM TRELM_PEC.CARCACA_PESAGEM CP\n"
                       "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
                       "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
                       "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA\n"
                       "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO\n"
                       " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE ORDER BY CP.ID_CARCACA_PESAGEM"),
        loteParam(lote), QStringLiteral("TF_OrdemCompraDetalhe"));
    std::vector<CarcacaG> v;
    for (int i = 0; i < r.rowCount(); ++i) {
        CarcacaG c;
        c.id = r.value(i, 0).toLongLong();
        const QString qualidade = r.value(i, 3).toString();
        const QString tip = r.value(i, 4).toString();
        const bool condena = r.value(i, 5).toInt() == 1;
        const double desconto = r.value(i, 6).toDouble();
        // A quality other than NORMAL takes the place of the classification, so a cow of quality
        // FRACO reads VACAS FRACO whatever its classification.
        const QString base =
            (r.value(i, 1).toString() + QLatin1Char(' ') + (qualidade == QLatin1String("NORMAL") ? r.value(i, 2).toString() : qualidade))
                .left(18);
        // Exactly 20 characters keep the weights behind it aligned. NOVILLOS REGULAR has 16; with
        // typification TF it reaches 19 and gets one space of padding.
        c.especie = (condena && desconto != 0 ? base + QLatin1Char(' ') + tip : base).leftJustified(20, QLatin1Char(' '), true);
        c.condenado = condena && desconto > 0;
        // The summary text is cut at 18, so the same carcass ends in "-T" here. resumoDe keeps the
        // typification in its key, which holds groups apart even when the cut makes their texts
        // equal.
        c.descricaoResumo = c.condenado ? (base + QLatin1Char('-') + tip).left(18) : base;
        c.tipificacao = tip;
        // Carcasses that are not condemned rank 0 to 2 by quality and condemned ones 3 or 4 by
        // typification; an unlisted value ranks 5 on either side.
        if (!c.condenado)
            c.ordenacao = qualidade == QLatin1String("NORMAL") ? 0 : qualidade == QLatin1String("REGULAR") ? 1 : qualidade == QLatin1String("FRACO") ? 2 : 5;
        else
            c.ordenacao = tip == QLatin1String("TF") ? 3 : tip == QLatin1String("CONSERVA") ? 4 : 5;
        c.peso1 = r.value(i, 7).toDouble();
        c.peso2 = r.value(i, 8).toDouble();
        c.total = c.peso1 + c.peso2;
        v.push_back(c);
    }
    // Within a grade and text the heaviest comes first, and the stable sort leaves equal ones in
    // the query's id order. The SEQ printed later is the position in this order, not an id.
    std::stable_sort(v.begin(), v.end(), [](const CarcacaG& a, const CarcacaG& b) {
        if (a.ordenacao != b.ordenacao)
            return a.ordenacao < b.ordenacao;
        if (a.especie != b.especie)
            return a.especie < b.especie;
        return a.total > b.total;
    });
    return v;
}

struct CabecalhoG {
    QDate dataAbate;
    QString assessor, pecuarista, horaInicio, horaFim;
    double lote = 0;
};

// An unknown batch gives number 0, a null date and empty texts. The times come as text from the
// query, so a missing end is an empty string, which makes cabecalho leave out TERMINO with its
// label.
CabecalhoG leCabecalho(qlonglong lote)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT O.DATA_ABATE, EA.NOME ASSESSOR, EP.NOME PECUARISTA, L.NUMERO_LOTE LOTE,\n"
                       "       TO_CHAR(L.DATA_INICIO, 'HH24:MI') HORA_INICIO, TO_CHAR(L.DATA_FIM, 'HH24:MI') HORA_FIM\n"
                       "  FROM TRELM_PEC.LOTE_ABATE L\n"
                       "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                       "  LEFT JOIN TRELM_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
                       "  LEFT JOIN TRELM_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
                       " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        loteParam(lote), QStringLiteral("TF_OrdemCompraDetalhe"));
    CabecalhoG c;
    if (r.rowCount() == 0)
        return c;
    c.dataAbate = r.value(0, 0).toDate();
    c.assessor = r.value(0, 1).toString();
    c.pecuarista = r.value(0, 2).toString();
    c.lote = r.value(0, 3).toDouble();
    c.horaInicio = r.value(0, 4).toString();
    c.horaFim = r.value(0, 5).toString();
    return c;
}

// A batch without a start prints its heading without the start time.
void cabecalho(FolhaMatricial& f, const CabecalhoG& c)
{
    // Lines are set outright rather than advanced, so the heading lands in the same place on each
    // page and leaves `linha` at 6 for what follows.
    f.linha = 1;
    f.imp(20, QStringLiteral("RELATORIO DE PESAGENS"), MatrixStyle::expandedText());
    f.linha = 3;
    f.imp(1, QStringLiteral("DATA......:"));
    f.imp(14, format::formatDate(QStringLiteral("dd/mm/yyyy"), c.dataAbate));
    f.imp(60, QStringLiteral("LOTE...:"));
    f.imp(70, formatFloat(QStringLiteral("0000"), c.lote));
    f.linha = 4;
    f.imp(1, QStringLiteral("FORNECEDOR:"));
    f.imp(14, c.assessor);
    f.imp(60, QStringLiteral("INICIO.:"));
    f.imp(70, c.horaInicio);
    f.linha = 5;
    f.imp(1, QStringLiteral("PECUARISTA:"));
    f.imp(14, c.pecuarista);
    if (!c.horaFim.isEmpty()) {
        f.imp(60, QStringLiteral("TERMINO:"));
        f.imp(70, c.horaFim);
    }
    f.linha = 6;
}

struct LinhaResumoG {
    QString descricao;
    bool condenado = false;
    double quantidade = 0, peso = 0, media = 0;
};

std::vector<LinhaResumoG> resumoDe(const std::vector<CarcacaG>& carcacas)
{
    // Grouped by description, condemned mark, grade and typification; ordered by the mark, the
    // grade and the description.
    std::map<std::tuple<bool, int, QString, QString>, LinhaResumoG> grupos;
    for (const CarcacaG& c : carcacas) {
        // The key is also the printing order. As false sorts before true, the condemned rows come
        // last in one block, and the summary loop needs the two blocks unmixed for its titles and
        // totals.
        LinhaResumoG& l = grupos[{c.condenado, c.ordenacao, c.descricaoResumo, c.tipificacao}];
        l.descricao = c.descricaoResumo;
        l.condenado = c.condenado;
        l.quantidade += 1;
        l.peso += c.total;
    }
    std::vector<LinhaResumoG> v;
    for (auto& [chave, l] : grupos) {
        // The weight is rounded first and the average taken from the rounded figure, so it agrees
        // with the printed one: 500.5 over 2 carcasses is 250.25 and prints 250.3. A group exists
        // only once a carcass is in it, so the quantity is at least 1.
        l.peso = format::roundHalfAway(l.peso, 1);
        l.media = format::roundHalfAway(l.peso / l.quantidade, 1);
        v.push_back(l);
    }
    return v;
}

} // namespace

// Gives the number of the last carcass in the left column of the last page, where a full page
// holds 112. For 150 carcasses there are 2 pages with 38 on the second, so the change comes after
// 150 - 19 = 131, leaving 19 on each side. An odd count puts the extra one on the left: 5 gives 3.
int LinhaTrocaColuna(int n)
{
    if (n <= 0)
        return 0;
    const int paginas = (n + 111) / 112;
    const int ultima = n - 112 * (paginas - 1);
    return n - ultima / 2;
}

// Prints the sorted carcasses down the left half and then the right half of each page, then the
// summary over the full width. `posicao` counts the rows of the current column in the first part
// and the rows of the current group in the second, which is why each part has its own `aoQuebrar`.
void ImprimeRomaneioLayoutG(report::MatrixPrinter& rd, qlonglong lote, bool quantidadesInteiras)
{
    const CabecalhoG cab = leCabecalho(lote);
    const std::vector<CarcacaG> carcacas = leCarcacas(lote);
    FolhaMatricial f(rd);
    cabecalho(f, cab);
    const auto novaPagina = [&f, &cab] {
        // Going back to position 1 in the left half is what makes the loop print the column heads
        // again on the new page.
        f.posicao = 1;
        f.deslocamento = 0;
        f.metadeDireita = false;
        cabecalho(f, cab);
    };
    f.aoQuebrar = novaPagina;
    const MatrixStyle comp = MatrixStyle::condensedText();

    // The carcass columns.
    const int n = static_cast<int>(carcacas.size());
    const int troca = LinhaTrocaColuna(n);
    int salva = 0;
    f.metadeDireita = false;
    f.posicao = 1;
    f.deslocamento = 0;
    for (int i = 1; i <= n; ++i) {
        const CarcacaG& c = carcacas[i - 1];
        if (f.posicao == 1) {
            f.linha = 6;
            f.impD(1, QString(40, QLatin1Char('=')));
            f.linha = 7;
            f.impD(1, QStringLiteral("SEQ  PRODUTO             PESO KGS"), comp);
            f.linha = 8;
            f.impD(1, QString(40, QLatin1Char('=')));
            f.linha = 9;
        }
        f.impD(1,
               formatFloat(QStringLiteral("000"), i) + QStringLiteral("  ") + c.especie +
                   formatFloat(QStringLiteral("000.0"), c.peso1) + QStringLiteral(" + ") +
                   formatFloat(QStringLiteral("000.0"), c.peso2) + QStringLiteral(" = ") +
                   formatFloat(QStringLiteral("000.0"), c.total),
               comp);
        f.posicao++;
        if (!f.metadeDireita && ((n + 1) / 2 < f.posicao || f.linha >= 64 || i == troca)) {
            // Remembers the line below the left column, then starts the right half 40 characters
            // along; position 1 brings its heads.
            salva = f.linha + 1;
            f.linha = 8;
            f.posicao = 1;
            f.deslocamento = 40;
            f.metadeDireita = true;
        }
        f.QuebraPaginaRomaneio();
        f.linha++;
    }
    // On the last page the left column is at least as long as the right, so the closing rule goes
    // below the left one.
    f.linha = salva;
    f.imp(1, QString(80, QLatin1Char('=')));

    // The summary.
    const std::vector<LinhaResumoG> linhas = resumoDe(carcacas);
    double qtdeTotal = 0, pesoTotal = 0;
    for (const auto& l : linhas) {
        qtdeTotal += l.quantidade;
        // Adds the rounded weights of the rows, so the grand total matches what is printed above
        // it.
        pesoTotal += l.peso;
    }
    const QString fq = quantidadesInteiras ? QStringLiteral("0000") : QStringLiteral("0000.0");
    const auto valores = [&](const QString& rotulo, double qtde, double peso, double media) {
        f.imp(1, rotulo, comp);
        f.imp(25, formatFloat(fq, qtde), comp);
        f.imp(41, formatFloat(QStringLiteral("00000.0"), peso), comp);
        f.imp(60, formatFloat(QStringLiteral("0000.0"), media), comp);
    };
    // A group that goes on over a page keeps its count of rows, so its totals still print.
    f.aoQuebrar = [&f, &cab] {
        f.deslocamento = 0;
        cabecalho(f, cab);
    };
    f.QuebraPaginaRomaneio();
    f.linha++;
    f.deslocamento = 0;
    f.posicao = 1;
    int i = 1;
    bool tituloCondenados = false, tituloPesagens = false;
    const int ultimaLinha = static_cast<int>(linhas.size());
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        const LinhaResumoG& l = linhas[k];
        f.QuebraPaginaRomaneio();
        // Each block prints its title and heads once, before its first row.
        if (l.condenado ? !tituloCondenados : !tituloPesagens) {
            if (l.condenado) {
                tituloCondenados = true;
                f.imp(10, QStringLiteral("RESUMO DE ANIMAIS SEQUESTRADOS"), MatrixStyle::expandedText());
            } else {
                tituloPesagens = true;
                f.imp(20, QStringLiteral("RESUMO DE PESAGENS"), MatrixStyle::expandedText());
            }
            f.linha++;
            f.regua(80, QLatin1Char('='));
            f.linha++;
            f.imp(1, QStringLiteral("TIPO"), comp);
            f.imp(21, QStringLiteral("QTD.ANIMAIS"), comp);
            f.imp(41, QStringLiteral("PESO KGS"), comp);
            f.imp(60, QStringLiteral(" MEDIA"), comp);
            f.linha++;
            f.regua(80, QLatin1Char('='));
            f.linha++;
        }
        valores(l.descricao, l.quantidade, l.peso, l.media);
        double qtdeGrupo = 0, pesoGrupo = 0;
        int totalLinha = 0;
        // Totals of the whole block are recomputed at each row; `totalLinha` is its number of
        // rows. When `posicao` reaches it, the row just printed was the last: with 3 rows the
        // totals follow the third, and the 0 set below becomes 1 again for the next block.
        for (const auto& g : linhas)
            if (g.condenado == l.condenado) {
                qtdeGrupo += g.quantidade;
                pesoGrupo += g.peso;
                ++totalLinha;
            }
        if (totalLinha == f.posicao) {
            f.linha++;
            f.regua(80);
            f.linha++;
            valores(QStringLiteral("TOTAIS:"), qtdeGrupo, pesoGrupo, format::roundHalfAway(pesoGrupo / qtdeGrupo, 1));
            f.linha++;
            f.regua(80, QLatin1Char('='));
            f.posicao = 0;
        }
        // Tries the break one line further down. When there is none the step is taken back, so the
        // advance at the end of the loop moves a single line.
        f.linha++;
        if (!f.QuebraPaginaRomaneio())
            f.linha--;
        // `i` runs with the rows, so this is the last one. An empty batch does not enter the loop,
        // and its averages are not divided by zero.
        if (ultimaLinha == i) {
            f.linha++;
            valores(QStringLiteral("TOTAL GERAL:"), qtdeTotal, pesoTotal, format::roundHalfAway(pesoTotal / qtdeTotal, 1));
            f.linha++;
            f.regua(80, QLatin1Char('*'));
            i = 1;
        }
        f.posicao++;
        f.linha++;
        i++;
    }
}

} // namespace trelm::purchase_orders
