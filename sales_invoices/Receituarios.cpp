/*
 * Finds, emits and prints the agronomic prescriptions tied to the items of an outgoing note.
 * SqlReceituario and SqlAgronomos only build statement text for the caller to run, while
 * ProdutosSemCultura, ReceitasEmitidas and EmiteReceituario run theirs at once on the given
 * session. ImprimeReceita depends on the column names of SqlReceituario, since it looks up each
 * field by name in the current row. The keys that SqlReceituario filters on must be in
 * TRELM.CLAUSULA_IN before its statement is opened.
 */
#include "sales_invoices/Receituarios.h"

#include "framework/utils/Utils.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/report/MatrixPrinter.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace trelm::sales_invoices {

namespace {

// The single bind shared by the statements about one note. It is returned by value, so
// EmiteReceituario can add to its own copy.
db::Params nota(const QVariant& n)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), n);
    return p;
}

// Formats with Brazilian separators and between minimo and maximo decimals. With 2 and 6, 12.5 is
// first written as "12,500000" and then cut to "12,50", while 0.123456 keeps all six places. When
// both limits are equal nothing is cut.
QString numero(double v, int minimo, int maximo)
{
    QString t = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', maximo);
    // Trailing decimals beyond the minimum go ("#" places).
    const QChar virgula = QLatin1Char(',');
    // Only characters at the end are removed, so the position of the comma stays valid during the
    // loop. Without a comma the loop must not run, or it would eat the zeros of a whole number.
    const int p = t.indexOf(virgula);
    if (p >= 0)
        while (t.size() - p - 1 > minimo && t.endsWith(QLatin1Char('0')))
            t.chop(1);
    return t;
}

// The text lines of a free text, each folded and split at 125 and 250 characters, at most `maximo`.
QStringList linhasLivres(const QString& texto, int maximo)
{
    QStringList saida;
    // "\r\n" comes first in the pattern so that a Windows line end counts as one break and not as
    // two with an empty line between them.
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A final line break would otherwise leave an empty last entry. Empty lines inside the text
    // are kept, since they space it out on paper.
    if (!texto.isEmpty() && texto.endsWith(QLatin1Char('\n')))
        linhas.removeLast();
    // The limit counts lines of the source text, before long ones are divided.
    for (int i = 0; i < linhas.size() && i < maximo; ++i) {
        // Folding comes before measuring, so the length tested is that of the text that is
        // printed.
        const QString l = utils::TiraAcentos(linhas.at(i));
        // A line of 125 characters stays whole; one of 130 becomes 125 and 5. The second piece
        // also holds at most 125, so it ends at character 250.
        if (l.size() >= 126) {
            saida << l.left(125) << l.mid(125, 125);
        } else {
            saida << l;
        }
    }
    return saida;
}

} // namespace

// Both uses share one column list, so ImprimeReceita can print rows from either. With porEmissao
// the keys are emission identifiers under key 0; without it they are note identifiers under key 1,
// and a note brings in each of its prescriptions.
QString SqlReceituario(bool porEmissao)
{
    // The quantity is divided by the box size for method 'E' and multiplied by it otherwise, with
    // a null box size taken as 1. Ten units with a box of 12 and a dose of 2 give 120 to acquire
    // and an area of 60. AREA and TOTAL_ADQUIRIR repeat this conversion and must change together.
    // A dose of 0 gives a null area instead of a division error. The left joins keep a
    // prescription whose crop, pest, property or client is absent.
    return QStringLiteral(
               "SELECT /*PRG#4492*/ E.NUMERO_RECEITA, ART.NUMERO_ART, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
               "       'Nota Fiscal Nr. ' || N.NOTA_SAIDA NOTA_SAIDA,\n"
               "       AP.NOME || ' / ' || AP.ENDERECO || ' - ' || AP.CIDADE NOME_PROPRIEDADE,\n"
               "       CU.DESCRICAO DESCRICAO_CULTURA, PG.NOME_VULGAR DIAGNOSTICO, R.NOME_COMERCIAL,\n"
               "       ROUND(CASE WHEN P.METODO_CONVERSAO = 'E' THEN I.QUANTIDADE / NVL(NULLIF(P.QUANTIDADE_CAIXA, 0), 1)\n"
               "                  ELSE I.QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1) END / NULLIF(R.DOSE, 0), 6) AREA,\n"
               "       R.UNIDADE_AREA UNIDADE_MEDIDA_AREA, UA.DESCRICAO DESCRICAO_UNIDADE_AREA,\n"
               "       TO_CHAR(R.DOSE, 'FM999990.000') || ' ' || R.UNIDADE_DOSE || '/' || R.UNIDADE_AREA DOSAGEM_APLICACAO,\n"
               "       R.NUMERO_APLICACAO, R.FORMULACAO, FA.DESCRICAO MODALIDADE_APLICACAO,\n"
               "       LPAD(P.CODIGO_PRODUTO, 8, '0') || ' - ' || P.DESCRICAO PRODUTO,\n"
               "       CASE WHEN P.METODO_CONVERSAO = 'E' THEN I.QUANTIDADE / NVL(NULLIF(P.QUANTIDADE_CAIXA, 0), 1)\n"
               "            ELSE I.QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1) END TOTAL_ADQUIRIR,\n"
               "       PR.CODIGO_UNIDADE_MEDIDA MEDIDA_ADQUIRIR, R.CONCENTRACAO, R.EPOCA_APLICACAO, R.INTERVALO_SEGURANCA,\n"
               "       R.MANEJO, R.RECOMENDACAO, A.NOME NOME_AGRONOMO,\n"
               "       A.ENDERECO || ', ' || A.BAIRRO || ' - ' || A.CIDADE || '/' || A.UF ENDERECO_AGRONOMO,\n"
               "       A.CPF CPF_AGRONOMO, A.CREA CREA_AGRONOMO, A.VISTO VISTO_AGRONOMO, N.DATA_EMISSAO,\n"
               "       N.SEQUENCIAL_NOTA_SAIDA, E.ID_EMISSAO_RECEITUARIO\n"
               "  FROM TRELM_AGR.EMISSAO_RECEITUARIO E\n"
               "  JOIN TRELM_AGR.RECEITUARIO R ON R.ID_RECEITUARIO = E.ID_RECEITUARIO\n"
               "  JOIN TRELM_AGR.AGRONOMO_ART ART ON ART.ID_AGRONOMO_ART = E.ID_AGRONOMO_ART\n"
               "  JOIN TRELM_AGR.AGRONOMO A ON A.ID_AGRONOMO = ART.ID_AGRONOMO\n"
               "  JOIN TRELM_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = E.ID_ITEM_SAIDA_PRODUTO\n"
               "  JOIN TRELM_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "  LEFT JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = R.SEQUENCIAL_PRODUTO\n"
               "  LEFT JOIN TRELM_AGR.CULTURA CU ON CU.ID_CULTURA = R.ID_CULTURA\n"
               "  LEFT JOIN TRELM_AGR.PRAGA PG ON PG.ID_PRAGA = R.ID_PRAGA\n"
               "  LEFT JOIN TRELM_AGR.FORMA_APLICACAO FA ON FA.ID_FORMA_APLICACAO = R.ID_FORMA_APLICACAO\n"
               "  LEFT JOIN TRELM_AGR.UNIDADE_AREA UA ON UA.CODIGO = R.UNIDADE_AREA\n"
               "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
               "  LEFT JOIN TRELM_AGR.PROPRIEDADE_RURAL AP ON AP.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n"
               " WHERE %1 IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = %2)\n"
               " ORDER BY N.NOTA_SAIDA, E.NUMERO_RECEITA")
        .arg(porEmissao ? QStringLiteral("E.ID_EMISSAO_RECEITUARIO") : QStringLiteral("N.SEQUENCIAL_NOTA_SAIDA"),
             porEmissao ? QStringLiteral("0") : QStringLiteral("1"));
}

// The order may hold the product under another packing, so the item is matched through the product
// of the same material and unit with a box size of 1. The joins are inner: an item without such a
// product or order line is not reported. An empty list therefore doesn't prove that every item has
// a crop.
QStringList ProdutosSemCultura(db::Session& sessao, const QVariant& sequencialNotaSaida)
{
    const db::Result r = sessao.execute(
        QStringLiteral("SELECT DISTINCT P.CODIGO_PRODUTO FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I\n"
                       "  JOIN TRELM_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
                       "  JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                       "  JOIN TRELM_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND PR.QUANTIDADE_CAIXA = 1\n"
                       "                           AND PR.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
                       "  JOIN TRELM_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
                       "                               AND IP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
                       " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND IP.ID_CULTURA IS NULL\n"
                       " ORDER BY P.CODIGO_PRODUTO"),
        nota(sequencialNotaSaida));
    QStringList codigos;
    for (int i = 0; i < r.rowCount(); ++i)
        codigos << r.value(i, 0).toString();
    return codigos;
}

// COUNT(*) without grouping returns one row even for a note with no prescriptions, so the first
// value can be read without checking the row count.
int ReceitasEmitidas(db::Session& sessao, const QVariant& sequencialNotaSaida)
{
    return sessao
        .execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_AGR.EMISSAO_RECEITUARIO E\n"
                                "  JOIN TRELM_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = E.ID_ITEM_SAIDA_PRODUTO\n"
                                " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"),
                 nota(sequencialNotaSaida))
        .value(0, 0)
        .toInt();
}

// Hands the work to the database package and reads nothing back. ReceitasEmitidas gives the number
// of prescriptions recorded for the note. No commit is issued here.
void EmiteReceituario(db::Session& sessao, const QVariant& idAgronomo, const QVariant& sequencialNotaSaida)
{
    db::Params p = nota(sequencialNotaSaida);
    p.set(QStringLiteral("ID_AGRONOMO"), idAgronomo);
    sessao.execute(QStringLiteral("BEGIN TRELM_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(:ID_AGRONOMO, :SEQUENCIAL_NOTA_SAIDA); END;"), p);
}

// The name is put in upper case but the bind is not, so :WordSearch must arrive in upper case with
// its own wildcards. EXISTS lists an agronomist once even with several open records.
QString SqlAgronomos()
{
    return QStringLiteral("SELECT A.NOME \"Nome\", A.ID_AGRONOMO \"Código\", A.CPF \"CPF\" FROM TRELM_AGR.AGRONOMO A\n"
                          " WHERE EXISTS (SELECT 1 FROM TRELM_AGR.AGRONOMO_ART R WHERE R.ID_AGRONOMO = A.ID_AGRONOMO AND R.ENCERRADO = 0)\n"
                          "   AND UPPER(A.NOME) LIKE :WordSearch\n"
                          " ORDER BY A.NOME");
}

// Prints at fixed line and column positions. It neither moves the query nor starts a page, so the
// caller does both between prescriptions.
void ImprimeReceita(report::MatrixPrinter& rd, const dataset::Query& q)
{
    using report::MatrixStyle;
    // Both helpers read the row that is current when they are called.
    auto t = [&q](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asString(); };
    auto f = [&q](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asFloat(); };
    const MatrixStyle comp = MatrixStyle::condensedText();
    // Padding on the left keeps the last digit in place: 1234 in a width of 8 gets four spaces.
    // Format 'f' with no decimals avoids an exponent in large numbers.
    rd.print(5, 49, QString::number(f("NUMERO_RECEITA"), 'f', 0).rightJustified(8));
    rd.print(5, 70, QString::number(f("NUMERO_ART"), 'f', 0).rightJustified(12));
    rd.print(8, 5, t("RAZAO_SOCIAL_CLIENTE"));
    rd.print(10, 60, t("NOTA_SAIDA"));
    rd.print(11, 5, t("NOME_PROPRIEDADE"));
    rd.print(14, 5, t("DESCRICAO_CULTURA"));
    rd.print(14, 30, t("DIAGNOSTICO"));
    rd.print(18, 5, t("NOME_COMERCIAL"), comp);
    rd.print(18, 30, numero(f("AREA"), 2, 6).rightJustified(12), comp);
    rd.print(18, 40, t("DESCRICAO_UNIDADE_AREA"), comp);
    rd.print(18, 50, t("DOSAGEM_APLICACAO"));
    rd.print(18, 78, t("NUMERO_APLICACAO").rightJustified(3));
    rd.print(21, 5, t("FORMULACAO"), comp);
    rd.print(21, 30, t("MODALIDADE_APLICACAO"));
    // Equal limits keep four decimals in every case, so 2.5 prints as "2,5000".
    rd.print(21, 71, numero(f("TOTAL_ADQUIRIR"), 4, 4));
    rd.print(21, 90, t("MEDIDA_ADQUIRIR"));
    rd.print(24, 5, t("CONCENTRACAO"), comp);
    rd.print(24, 30, t("EPOCA_APLICACAO"));
    rd.print(24, 71, t("INTERVALO_SEGURANCA"));
    // Eleven undivided lines fill 26 to 36, just up to the second text at 37. A change to either
    // limit or starting line has to respect the other, and the agronomist's name at 52.
    int linha = 26;
    for (const QString& l : linhasLivres(t("MANEJO"), 11))
        rd.print(linha++, 5, l, comp);
    linha = 37;
    for (const QString& l : linhasLivres(t("RECOMENDACAO"), 13))
        rd.print(linha++, 5, l, comp);
    rd.print(52, 26, t("NOME_AGRONOMO"));
    rd.print(54, 12, t("ENDERECO_AGRONOMO"));
    // Only the day is printed, and a missing date gives an empty string.
    rd.print(56, 7, q.fieldByName(QStringLiteral("DATA_EMISSAO")).value().toDate().toString(QStringLiteral("dd/MM/yyyy")));
    rd.print(56, 32, t("CPF_AGRONOMO"));
    rd.print(56, 60, t("CREA_AGRONOMO"));
    rd.print(56, 82, t("VISTO_AGRONOMO"));
}

} // namespace trelm::sales_invoices
