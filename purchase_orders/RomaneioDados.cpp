/*
 * Reads what the weighing reports of a slaughter batch print: header, carcass list, totals, and
 * lines grouped by species, classification, type, quality or price. The readers share the SQL
 * filters and the parameter set built from a batch, a carcass range and a species, where species 0
 * stands for every species. Totals by type and quality first turn the animals into uniform rows of
 * quantity and weight, then group them in one common query. Some figures cover weighed carcasses
 * alone and others add the sanitary slaughters, so two totals of the same batch can rightly
 * differ. Averages and arroba values are worked out here from the summed weights, not in SQL.
 */
#include "purchase_orders/RomaneioDados.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Params.h"
#include "platform/format/Format.h"

namespace trelm::purchase_orders {

namespace {

db::Result roda(const QString& sql, const db::Params& p)
{
    return Database1().execute(sql, p, QStringLiteral("TF_OrdemCompraDetalhe"));
}

// The names must match the placeholders of the two filters below. The range holds carcass ids, not
// positions in the list, and BETWEEN takes in both ends.
db::Params faixa(const FaixaRomaneio& f, qlonglong especie = 0)
{
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), f.lote, db::FieldType::Integer);
    p.set(QStringLiteral("PRIMEIRA_CABECA"), f.primeira, db::FieldType::Float);
    p.set(QStringLiteral("ULTIMA_CABECA"), f.ultima, db::FieldType::Float);
    p.set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer);
    return p;
}

double arredonda(double v, int casas) { return format::roundHalfAway(v, casas); }
// A zero divisor gives 0, so an empty group prints an average of 0 instead of infinity or NaN.
double divide(double a, double b) { return b != 0 ? a / b : 0; }

// Carcasses of the batch in the range, of one species or (0) every species.
const char* const kFiltroCarcaca = " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE"
                                   "   AND CP.ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA"
                                   "   AND (:ID_ESPECIE_GADO = 0 OR CP.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)";
// Sanitary slaughters are limited by batch and species only. The carcass range does not apply to
// them, so a report over part of a batch still counts every one of them.
const char* const kFiltroSanitario = " WHERE S.ID_LOTE_ABATE = :ID_LOTE_ABATE"
                                     "   AND (:ID_ESPECIE_GADO = 0 OR S.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)";

// The animals of the range as rows ESP, CLA, TIP, QUA, QTD, PESO: carcasses by halves or whole,
// then the sanitary slaughters, one head each with an empty classification. With qualidadeB the
// second half counts under the second quality when there is one.
QString animais(Contagem c, bool qualidadeB)
{
    const QString filtro = QString::fromLatin1(kFiltroCarcaca);
    QString sql;
    // Each carcass becomes two rows of half a head, so halves of different type can fall into
    // different groups and still add up to one animal. Halves of 120 and 118 give 0.5 with 120 and
    // 0.5 with 118. UNION ALL is needed because UNION would merge two equal halves into one row.
    // The column names come from the first SELECT, so the later ones must keep its order.
    if (c == Contagem::PorBanda) {
        sql = QStringLiteral("SELECT CP.ID_ESPECIE_GADO ESP, CP.ID_CLASSIFICACAO_PESAGEM CLA, CP.ID_TIPIFICACAO_GADO TIP,"
                             " CP.ID_QUALIDADE_CARCACA QUA, 0.5 QTD, NVL(CP.PESO1, 0) PESO"
                             " FROM TRELM_PEC.CARCACA_PESAGEM CP") +
              filtro +
              QStringLiteral(" UNION ALL SELECT CP.ID_ESPECIE_GADO, CP.ID_CLASSIFICACAO_PESAGEM,"
                             " NVL(CP.ID_TIPIFICACAO_GADO_B, CP.ID_TIPIFICACAO_GADO), ") +
              (qualidadeB ? QStringLiteral("NVL(CP.ID_QUALIDADE_CARCACA_B, CP.ID_QUALIDADE_CARCACA)")
                          : QStringLiteral("CP.ID_QUALIDADE_CARCACA")) +
              QStringLiteral(", 0.5, NVL(CP.PESO2, 0) FROM TRELM_PEC.CARCACA_PESAGEM CP") + filtro;
    } else {
        // The whole carcass is one row under the first half's type and quality: weights 120 and
        // 118 give 1 with 238. The second half's own type and quality are not read, so qualidadeB
        // has no effect here.
        sql = QStringLiteral("SELECT CP.ID_ESPECIE_GADO ESP, CP.ID_CLASSIFICACAO_PESAGEM CLA, CP.ID_TIPIFICACAO_GADO TIP,"
                             " CP.ID_QUALIDADE_CARCACA QUA, 1 QTD, NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0) PESO"
                             " FROM TRELM_PEC.CARCACA_PESAGEM CP") +
              filtro;
    }
    // Added in both counting modes with quantity 1, so a sanitary slaughter is a full head even
    // when carcasses are counted by halves. Its weight is PESO_MEDIO, or 0 when that is null.
    return sql + QStringLiteral(" UNION ALL SELECT S.ID_ESPECIE_GADO, NULL, S.ID_TIPIFICACAO_GADO, S.ID_QUALIDADE_CARCACA,"
                                " 1, NVL(S.PESO_MEDIO, 0) FROM TRELM_PEC.ABATE_SANITARIO S") +
           QString::fromLatin1(kFiltroSanitario);
}

QString texto(const db::Result& r, int linha, const char* coluna)
{
    return r.value(linha, QString::fromLatin1(coluna)).toString();
}
// A null column reads as 0 here and as an empty string in texto(), so callers cannot tell a
// missing value from a zero or blank one.
double numero(const db::Result& r, int linha, const char* coluna)
{
    return r.value(linha, QString::fromLatin1(coluna)).toDouble();
}

// A classification's row: DESCRICAO, QUANTIDADE, PESO and the average weight.
LinhaTotalRomaneio linhaClasse(const db::Result& r, int i)
{
    LinhaTotalRomaneio l;
    l.classificacao = texto(r, i, "DESCRICAO");
    l.quantidade = numero(r, i, "QUANTIDADE");
    l.peso = numero(r, i, "PESO");
    // The average is per head: 476 over 2 carcasses gives 238.00.
    l.media = arredonda(divide(l.peso, l.quantidade), 2);
    return l;
}

} // namespace

// The producer is the settlement supplier's entity name, else its company name, else the name the
// database package gives for the batch. The property is the settlement's, else the lowest id among
// the batch's receipts, else the order's. The head count takes only receipts of this order at that
// property, so it follows whichever property was chosen.
CabecalhoRomaneio LeCabecalhoRomaneio(qlonglong lote)
{
    // Settlements are grouped by batch with MIN, so several of them still leave one header row.
    // The NVL around the invoice's status and type keeps settlements without an invoice: a null
    // compared with 'C' would not be true and would drop them. The order is an inner join, so a
    // batch without one returns no row.
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
    // The settlement counts while it is active and its incoming invoice is neither cancelled nor of
    // type "C"; its supplier is the invoice's, through the supplier register.
    const db::Result r = roda(
        QStringLiteral(
            "SELECT L.ID_LOTE_ABATE, L.NUMERO_LOTE, L.SEQUENCIA, L.ID_ORDEM_COMPRA_GADO, O.CODIGO_EMPRESA,\n"
            "       NVL(AC.FORNECEDOR, TRELM_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE)) PECUARISTA,\n"
            "       PR.DESCRICAO PROPRIEDADE, CI.DESCRICAO CIDADE, CI.UF,\n"
            "       (SELECT SUM(LC.QUANTIDADE) FROM TRELM_PEC.LOTE_ABATE_CURRAL LC\n"
            "          JOIN TRELM_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO\n"
            "          JOIN TRELM_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO\n"
            "         WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND RG.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
            "           AND RG.ID_PROPRIEDADE_RURAL = PR.ID_PROPRIEDADE_RURAL) CABECAS,\n"
            "       SUBSTR(TRELM_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, O.ID_PROPRIEDADE_RURAL,\n"
            "              L.ID_LOTE_ABATE), 1, 200) ESPECIE,\n"
            "       TO_CHAR(L.DATA_INICIO, 'DD/MM/YYYY') DATA_INICIO, TO_CHAR(L.DATA_INICIO, 'HH24:MI') HORA_INICIO,\n"
            "       O.DATA_ABATE, D.SIGLA || ' - ' || D.DESCRICAO DESCRICAO_DESTINO, L.OBSERVACOES\n"
            "  FROM TRELM_PEC.LOTE_ABATE L\n"
            "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
            "  LEFT JOIN (SELECT AL.ID_LOTE_ABATE, MIN(NVL(E.NOME, F.RAZAO_SOCIAL)) FORNECEDOR, MIN(A.ID_PROPRIEDADE_RURAL) ID_PROPRIEDADE_RURAL\n"
            "               FROM TRELM_PEC.ACERTO_LOTE AL\n"
            "               JOIN TRELM_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0\n"
            "               LEFT JOIN TRELM_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n"
            "               LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
            "               LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
            "              WHERE NVL(N.SITUACAO, ' ') <> 'C' AND NVL(N.TIPO, ' ') <> 'C'\n"
            "              GROUP BY AL.ID_LOTE_ABATE) AC ON AC.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
            "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NVL(AC.ID_PROPRIEDADE_RURAL,\n"
            "       NVL((SELECT MIN(R.ID_PROPRIEDADE_RURAL) FROM TRELM_PEC.LOTE_ABATE_CURRAL LC\n"
            "              JOIN TRELM_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO\n"
            "              JOIN TRELM_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO\n"
            "             WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE), O.ID_PROPRIEDADE_RURAL))\n"
            "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = PR.CEP\n"
            "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
            "  LEFT JOIN TRELM_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
            " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        p);
    CabecalhoRomaneio c;
    // Set before the empty test, so an unknown batch still yields a header carrying the requested
    // id, with the other fields at their defaults.
    c.lote = lote;
    if (r.rowCount() == 0)
        return c;
    c.numeroLote = r.value(0, QStringLiteral("NUMERO_LOTE"));
    c.sequencia = r.value(0, QStringLiteral("SEQUENCIA"));
    c.ordemCompra = r.value(0, QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    c.codigoEmpresa = r.value(0, QStringLiteral("CODIGO_EMPRESA"));
    c.pecuarista = texto(r, 0, "PECUARISTA");
    c.propriedade = texto(r, 0, "PROPRIEDADE");
    c.cidade = texto(r, 0, "CIDADE");
    c.uf = texto(r, 0, "UF");
    // SUM over no rows is null in SQL, so a batch without matching receipts delivers null here and
    // not 0.
    c.cabecas = r.value(0, QStringLiteral("CABECAS"));
    c.especie = texto(r, 0, "ESPECIE");
    c.dataInicio = texto(r, 0, "DATA_INICIO");
    c.horaInicio = texto(r, 0, "HORA_INICIO");
    // The slaughter date belongs to the order, while the start date and time above belong to the
    // batch and arrive already formatted as text.
    c.dataAbate = r.value(0, QStringLiteral("DATA_ABATE")).toDate();
    const QString destino = texto(r, 0, "DESCRICAO_DESTINO");
    // Oracle joins nulls as empty text, so a batch without a destination arrives as the bare
    // separator and is blanked here. With only one of the two parts missing, the text is kept as
    // it is.
    c.destino = destino == QLatin1String(" - ") ? QString() : destino;
    c.observacoes = texto(r, 0, "OBSERVACOES");
    return c;
}

// The slaughter register is reduced to one row per carcass, with its lowest sequence, before the
// join; otherwise a carcass registered twice would be listed and weighed twice. With
// somenteRegistradas, carcasses absent from the register are left out.
std::vector<CarcacaRomaneio> LeCarcacasRomaneio(qlonglong lote, bool somenteRegistradas)
{
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), lote, db::FieldType::Integer);
    const db::Result r = roda(
        QStringLiteral("SELECT CP.ID_CARCACA_PESAGEM, CP.CARCACA1, CP.CARCACA2, NVL(CP.PESO1, 0) PESO1, NVL(CP.PESO2, 0) PESO2,\n"
                       "       T.SIGLA, T.DESCRICAO TIPIFICACAO, Q.DESCRICAO QUALIDADE, C.DESCRICAO CLASSIFICACAO,\n"
                       "       E.DESCRICAO ESPECIE, CP.ID_TIPIFICACAO_GADO, CP.ID_ESPECIE_GADO, E.PESAGEM,\n"
                       "       R.SEQUENCIA_ABATE\n"
                       "  FROM TRELM_PEC.CARCACA_PESAGEM CP\n"
                       "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO\n"
                       "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA\n"
                       "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
                       "  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
                       "  LEFT JOIN (SELECT ID_CARCACA_PESAGEM, MIN(SEQUENCIA_ABATE) SEQUENCIA_ABATE\n"
                       "               FROM TRELM_PEC.REGISTRO_ABATE GROUP BY ID_CARCACA_PESAGEM) R\n"
                       "    ON R.ID_CARCACA_PESAGEM = CP.ID_CARCACA_PESAGEM\n"
                       " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE") +
            (somenteRegistradas ? QStringLiteral("\n   AND R.ID_CARCACA_PESAGEM IS NOT NULL") : QString()) +
            QStringLiteral("\n ORDER BY CP.ID_CARCACA_PESAGEM"),
        p);
    std::vector<CarcacaRomaneio> lista;
    lista.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i) {
        CarcacaRomaneio c;
        c.id = r.value(i, QStringLiteral("ID_CARCACA_PESAGEM")).toLongLong();
        // Numbers the rows returned, in id order, and not the carcasses of the batch. If 501, 502
        // and 503 exist and 502 is filtered out as unregistered, 501 is item 1 and 503 is item 2.
        c.item = i + 1;
        c.carcaca1 = r.value(i, QStringLiteral("CARCACA1"));
        c.carcaca2 = r.value(i, QStringLiteral("CARCACA2"));
        c.peso1 = numero(r, i, "PESO1");
        c.peso2 = numero(r, i, "PESO2");
        c.total = c.peso1 + c.peso2;
        // An arroba is 15 kg: halves of 120.5 and 118.3 total 238.8, which is 15.92 arrobas.
        c.pesoArroba = arredonda(c.total / 15, 2);
        c.sigla = texto(r, i, "SIGLA");
        c.tipificacao = texto(r, i, "TIPIFICACAO");
        c.qualidade = texto(r, i, "QUALIDADE");
        c.classificacao = texto(r, i, "CLASSIFICACAO");
        c.especie = texto(r, i, "ESPECIE");
        c.idTipificacao = r.value(i, QStringLiteral("ID_TIPIFICACAO_GADO"));
        c.idEspecie = r.value(i, QStringLiteral("ID_ESPECIE_GADO"));
        // Only the exact value "U" counts; a carcass without a species gives false.
        c.pesagemUnica = texto(r, i, "PESAGEM") == QLatin1String("U");
        // A carcass missing from the register reads as 0. The flag decides which of the two fields
        // receives the number, and the other keeps its default, so a consumer must read the one
        // that fits how the list was loaded.
        const qlonglong seq = r.value(i, QStringLiteral("SEQUENCIA_ABATE")).toLongLong();
        if (somenteRegistradas)
            c.sequenciaAbate = seq;
        else
            c.sequenciaRegistro = seq;
        lista.push_back(std::move(c));
    }
    return lista;
}

// Four independent subqueries selected from DUAL give exactly one row even for an empty batch, so
// row 0 is read without a test. The item figures cover weighed carcasses, while the final ones add
// the sanitary slaughters.
TotalizacaoRomaneio LeTotalizacao(const FaixaRomaneio& f, qlonglong especie)
{
    const db::Result r = roda(
        QStringLiteral("SELECT (SELECT NVL(SUM(NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0)), 0) FROM TRELM_PEC.CARCACA_PESAGEM CP") +
            QString::fromLatin1(kFiltroCarcaca) +
            QStringLiteral(") PESO_ITENS,\n (SELECT COUNT(*) FROM TRELM_PEC.CARCACA_PESAGEM CP") + QString::fromLatin1(kFiltroCarcaca) +
            QStringLiteral(") QTDE_ITENS,\n (SELECT NVL(SUM(NVL(S.PESO_MEDIO, 0)), 0) FROM TRELM_PEC.ABATE_SANITARIO S") +
            QString::fromLatin1(kFiltroSanitario) +
            QStringLiteral(") PESO_SANITARIO,\n (SELECT COUNT(*) FROM TRELM_PEC.ABATE_SANITARIO S") +
            QString::fromLatin1(kFiltroSanitario) + QStringLiteral(") QTDE_SANITARIO FROM DUAL"),
        faixa(f, especie));
    TotalizacaoRomaneio t;
    t.totalItens = numero(r, 0, "PESO_ITENS");
    t.qtdeItens = numero(r, 0, "QTDE_ITENS");
    t.totalFinal = t.totalItens + numero(r, 0, "PESO_SANITARIO");
    t.qtdeCabecas = t.qtdeItens + numero(r, 0, "QTDE_SANITARIO");
    // Kept unrounded so that the arroba average does not start from a rounded figure. With 10
    // carcasses of 2450 kg in total and one sanitary slaughter of 200 kg, 2650 / 11 gives 240.91
    // kg and 16.06 arrobas.
    const double media = divide(t.totalFinal, t.qtdeCabecas);
    t.media = arredonda(media, 2);
    t.mediaArroba = arredonda(media / 15, 2);
    // Without carcasses the divisor becomes 1 and the average 0. In the same example, 2450 / 10
    // gives 245.00 kg and 16.33 arrobas, as the sanitary slaughter stays out.
    const double mediaItens = t.totalItens / (t.qtdeItens > 0 ? t.qtdeItens : 1);
    t.mediaItens = arredonda(mediaItens, 2);
    t.mediaArrobaItem = arredonda(mediaItens / 15, 2);
    // Truncated, unlike the averages: 2650 / 15 is 176.666..., which gives 176.66 and not 176.67.
    t.totalArroba = format::truncateTo(t.totalFinal / 15, 2);
    return t;
}

// Includes species found only among the sanitary slaughters. Each one appears once, by ascending
// id, and its id can be passed as the species of the total readers.
std::vector<EspecieRomaneio> LeEspeciesRomaneio(const FaixaRomaneio& f)
{
    const db::Result r = roda(
        QStringLiteral("SELECT E.ID_ESPECIE_GADO, E.DESCRICAO FROM TRELM_PEC.ESPECIE_GADO E\n"
                       " WHERE E.ID_ESPECIE_GADO IN (SELECT CP.ID_ESPECIE_GADO FROM TRELM_PEC.CARCACA_PESAGEM CP") +
            QString::fromLatin1(kFiltroCarcaca) +
            QStringLiteral("\n  UNION SELECT S.ID_ESPECIE_GADO FROM TRELM_PEC.ABATE_SANITARIO S") +
            QString::fromLatin1(kFiltroSanitario) + QStringLiteral(")\n ORDER BY E.ID_ESPECIE_GADO"),
        faixa(f));
    std::vector<EspecieRomaneio> v;
    for (int i = 0; i < r.rowCount(); ++i)
        v.push_back({r.value(i, 0).toLongLong(), r.value(i, 1).toString()});
    return v;
}

// Counts species among weighed carcasses only, so the result can be lower than the length of the
// list from LeEspeciesRomaneio. A batch with one species weighed and another only in a sanitary
// slaughter gives 1 here and two entries there.
int ContaEspeciesRomaneio(const FaixaRomaneio& f)
{
    const db::Result r = roda(QStringLiteral("SELECT COUNT(DISTINCT ID_ESPECIE_GADO) QTDE\n"
                                             "   FROM TRELM_PEC.CARCACA_PESAGEM \n"
                                             "  WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE \n"
                                             "    AND ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA "),
                              faixa(f));
    return r.value(0, 0).toInt();
}

// Counts whole carcasses and leaves sanitary slaughters out. Grouping is by description, so
// classifications sharing one text merge into a line. Carcasses without a classification form a
// line with an empty name, which Oracle puts first in descending order.
std::vector<LinhaTotalRomaneio> LeTotalClassificacao(const FaixaRomaneio& f, qlonglong especie)
{
    const db::Result r = roda(
        QStringLiteral("SELECT C.DESCRICAO, COUNT(*) QUANTIDADE, SUM(NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0)) PESO\n"
                       "  FROM TRELM_PEC.CARCACA_PESAGEM CP\n"
                       "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM") +
            QString::fromLatin1(kFiltroCarcaca) + QStringLiteral("\n GROUP BY C.DESCRICAO ORDER BY C.DESCRICAO DESC"),
        faixa(f, especie));
    std::vector<LinhaTotalRomaneio> v;
    for (int i = 0; i < r.rowCount(); ++i) {
        LinhaTotalRomaneio l = linhaClasse(r, i);
        v.push_back(l);
    }
    return v;
}

namespace {

// Wraps the animal rows as X and groups them. The columns must be aliased ESPECIE, CLASSIFICACAO,
// TIPIFICACAO or QUALIDADE to be picked up below. The group text serves both GROUP BY and ORDER
// BY, so it must name every selected column, without alias, in the order wanted on paper.
std::vector<LinhaTotalRomaneio> agrupa(const FaixaRomaneio& f, qlonglong especie, const QString& animaisSql,
                                       const QString& colunas, const QString& juncoes, const QString& grupo)
{
    const db::Result r = roda(QStringLiteral("SELECT ") + colunas +
                                  QStringLiteral(", SUM(X.QTD) QUANTIDADE, SUM(X.PESO) PESO\n  FROM (") + animaisSql +
                                  QStringLiteral(") X\n") + juncoes + QStringLiteral("\n GROUP BY ") + grupo +
                                  QStringLiteral("\n ORDER BY ") + grupo,
                              faixa(f, especie));
    std::vector<LinhaTotalRomaneio> v;
    for (int i = 0; i < r.rowCount(); ++i) {
        LinhaTotalRomaneio l;
        // A negative index means the caller did not select that column, and the field then stays
        // empty.
        const int ie = r.indexOf(QStringLiteral("ESPECIE")), ic = r.indexOf(QStringLiteral("CLASSIFICACAO")),
                  it = r.indexOf(QStringLiteral("TIPIFICACAO")), iq = r.indexOf(QStringLiteral("QUALIDADE"));
        if (ie >= 0)
            l.especie = r.value(i, ie).toString();
        if (ic >= 0)
            l.classificacao = r.value(i, ic).toString();
        if (it >= 0)
            l.tipificacao = r.value(i, it).toString();
        if (iq >= 0)
            l.qualidade = r.value(i, iq).toString();
        l.quantidade = numero(r, i, "QUANTIDADE");
        l.peso = numero(r, i, "PESO");
        // The divisor is in heads, so a lone half is scaled up to a whole animal: 118 over 0.5
        // gives 236. LeTotalLayoutD replaces this value.
        l.media = arredonda(divide(l.peso, l.quantidade), 2);
        v.push_back(l);
    }
    return v;
}

} // namespace

// Counted by halves, a carcass whose second half has a type of its own is split over two lines,
// each with 0.5 head. Sanitary slaughters are included, and the left join keeps animals without a
// type in a line with an empty name.
std::vector<LinhaTotalRomaneio> LeTotalTipificacao(const FaixaRomaneio& f, qlonglong especie, Contagem c)
{
    return agrupa(f, especie, animais(c, true), QStringLiteral("T.DESCRICAO TIPIFICACAO"),
                  QStringLiteral("  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = X.TIP"),
                  QStringLiteral("T.DESCRICAO"));
}

// Counted by halves, the second half goes under its second quality when it has one; counted whole,
// the carcass stays under the first quality.
std::vector<LinhaTotalRomaneio> LeTotalQualidade(const FaixaRomaneio& f, qlonglong especie, Contagem c)
{
    return agrupa(f, especie, animais(c, true), QStringLiteral("Q.DESCRICAO QUALIDADE"),
                  QStringLiteral("  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = X.QUA"),
                  QStringLiteral("Q.DESCRICAO"));
}

std::vector<LinhaTotalRomaneio> LeTotalLayoutD(const FaixaRomaneio& f, Contagem c)
{
    // Passes false so that the second half stays under the first quality, although its type may
    // still differ. Species is fixed at 0 because it is itself a grouping column. Sanitary
    // slaughters show up with an empty classification.
    auto v = agrupa(f, 0, animais(c, false),
                    QStringLiteral("E.DESCRICAO ESPECIE, C.DESCRICAO CLASSIFICACAO, T.DESCRICAO TIPIFICACAO, Q.DESCRICAO QUALIDADE"),
                    QStringLiteral("  LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = X.ESP\n"
                                   "  LEFT JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = X.CLA\n"
                                   "  LEFT JOIN TRELM_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = X.TIP\n"
                                   "  LEFT JOIN TRELM_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = X.QUA"),
                    QStringLiteral("E.DESCRICAO, C.DESCRICAO, T.DESCRICAO, Q.DESCRICAO"));
    // A lone half is averaged as a whole carcass.
    for (auto& l : v)
        l.media = arredonda(l.peso / (l.quantidade == 0.5 ? 1 : l.quantidade), 2);
    return v;
}

// Inner joins leave out carcasses without a classification or whose classification has no price in
// the batch. DISTINCT keeps a price recorded several times from multiplying the carcasses. A
// classification with two different prices gives one line per price, each with its full count and
// weight, so these lines are not parts of one total.
std::vector<LinhaTotalRomaneio> LeClassificacaoPrecos(const FaixaRomaneio& f, qlonglong especie)
{
    const db::Result r = roda(
        QStringLiteral("SELECT C.DESCRICAO, P.VALOR_UNITARIO, COUNT(*) QUANTIDADE,\n"
                       "       SUM(NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0)) PESO\n"
                       "  FROM TRELM_PEC.CARCACA_PESAGEM CP\n"
                       "  JOIN TRELM_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM\n"
                       "  JOIN (SELECT DISTINCT LP.ID_CLASSIFICACAO_PESAGEM, LP.VALOR_UNITARIO FROM TRELM_PEC.LOTE_ABATE_PRECO LP\n"
                       "         WHERE LP.ID_LOTE_ABATE = :ID_LOTE_ABATE) P\n"
                       "    ON P.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM") +
            QString::fromLatin1(kFiltroCarcaca) +
            QStringLiteral("\n GROUP BY C.DESCRICAO, P.VALOR_UNITARIO ORDER BY C.DESCRICAO, P.VALOR_UNITARIO"),
        faixa(f, especie));
    std::vector<LinhaTotalRomaneio> v;
    for (int i = 0; i < r.rowCount(); ++i) {
        LinhaTotalRomaneio l = linhaClasse(r, i);
        // Taken from the summed weight, not from the rounded average, and cut to three decimals:
        // 476 kg over 2 carcasses is 15.8666..., which gives 15.866.
        l.mediaArroba = format::truncateTo(divide(l.peso / 15, l.quantidade), 3);
        l.valorArroba = numero(r, i, "VALOR_UNITARIO");
        v.push_back(l);
    }
    return v;
}

// The name is cut to 30 characters in the query. An unknown company gives an empty string and no
// error.
QString RazaoSocialRomaneio(const QVariant& codigoEmpresa)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa, db::FieldType::Integer);
    const db::Result r = roda(QStringLiteral("SELECT substr(RAZAO_SOCIAL,1,30) RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA"
                                             " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                              p);
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

} // namespace trelm::purchase_orders

namespace trelm::purchase_orders {

// Callers compare the result with upper-case names such as "LAYOUT_H", hence the conversion.
// Spaces are not trimmed, so a padded setting matches none of them.
QString LayoutRomaneio(const QVariant& configuracao)
{
    return configuracao.isNull() ? QString() : configuracao.toString().toUpper();
}

// A column name cannot be bound as a parameter, so it is joined into the SQL text while the
// company code is bound. A company without a row gives an empty string, the same as a null column.
QString TextoParametroRomaneio(const QVariant& codigoEmpresa, const char* coluna)
{
    // The column is one of the program's own names, never outside input.
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa, db::FieldType::Integer);
    const db::Result r = roda(QStringLiteral("SELECT ") + QString::fromLatin1(coluna) +
                                  QStringLiteral(" FROM TRELM_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                              p);
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

} // namespace trelm::purchase_orders
