/*
 * Builds the Safe Trace consignment: reads the orders of a romaneio from the Oracle database,
 * fills a tree of romaneio, pedido, caixa and entrada objects, and writes it as XML.
 * MontaRemessaSafeTrace drives the reading; for each order the boxes come first, because they
 * yield the production tables from which the entries are searched. Entries join boning rows to
 * slaughter records, found locally or over a database link, and a map keyed on their contents
 * drops repeats. GeraXMLSafeTrace then walks the finished tree without touching the database. A
 * database or standard exception during reading surfaces as a runtime_error, and no partial tree
 * is returned.
 */
#include "integrations/RemessaSafeTrace.h"

#include "framework/trelm/Database1.h"
#include "platform/db/DbLink.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"

#include <QDateTime>
#include <QXmlStreamWriter>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

namespace trelm::integrations {

namespace {

// The order's client, or any client sharing its head office's CNPJ, takes part in traceability.
const char* kMatrizAtiva =
    "   AND EXISTS (SELECT 1 FROM TRELM_FIN.CLIENTE CA\n"
    "                WHERE NVL(CA.ATIVO_SAFE_TRACE, 0) = 1\n"
    "                  AND NVL(CA.CGC_MATRIZ, CA.CGC) = NVL(C.CGC_MATRIZ, C.CGC))\n";

// A null QVariant converts to an empty string, so a missing column ends up as an empty element in
// the XML and not as an error.
QString texto(const db::Result& r, int linha, const char* coluna) { return r.value(linha, coluna).toString(); }

// "YYYY-MM-DD HH24:MI:SS UTC" (or without the time); empty without a date.
QString dataUtc(const QVariant& v, bool comHora)
{
    // For example, a value of 5 March 2024 14:07:09 gives "2024-03-05 14:07:09 UTC" with comHora
    // and "2024-03-05 UTC" without it.
    const QDateTime d = v.toDateTime();
    if (v.isNull() || !d.isValid())
        return {};
    return d.toString(comHora ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" UTC");
}

// Strips the punctuation of a CNPJ or CPF: "12.345.678/0001-95" becomes "12345678000195". Input
// without digits gives an empty string, which InteiroSafeTrace rejects, so callers that chain the
// two fail on a missing number.
QString digitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// "IN (:t0, :t1, ...)" for a list of values, each bound.
QString listaBinds(const char* prefixo, const std::vector<QVariant>& valores, db::Params& p)
{
    // With prefix "t" and three values the result is "(:t0, :t1, :t2)". An empty list would give
    // "()", which is not valid SQL, so callers make sure there is at least one value.
    QStringList nomes;
    for (size_t i = 0; i < valores.size(); ++i) {
        const QString nome = QString::fromLatin1(prefixo) + QString::number(i);
        p.set(nome, valores[i], db::FieldType::Float);
        nomes << QLatin1Char(':') + nome;
    }
    // Only the parenthesised list is returned; the word IN belongs to the caller's SQL. As the
    // binds are named, the same text may appear twice in one statement with a single set of values
    // in p.
    return QStringLiteral("(") + nomes.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// A boning row: what the production side of an entry holds, and the slaughter record it came from.
struct Desossa {
    QString numeroPedido, nomeQuarto, dataDesossa, loteDesossa, banda, sifDesossa;
    // Null when the boning row names no slaughter record; juntaEntradas skips such rows.
    QVariant registroAbate;
};

// Serves both boning queries, which is why they must keep returning the same column aliases. The
// caller appends the bind list to the SQL and passes the matching parameters.
std::vector<Desossa> leDesossa(db::Session& s, const QString& sql, const db::Params& p)
{
    const db::Result r = s.execute(sql, p);
    std::vector<Desossa> linhas;
    linhas.reserve(size_t(r.rowCount()));
    for (int i = 0; i < r.rowCount(); ++i)
        linhas.push_back({texto(r, i, "NUMERO_PEDIDO"), texto(r, i, "NOME_QUARTO"), dataUtc(r.value(i, "DATA_MOVIMENTO"), true),
                          texto(r, i, "LOTE_DESOSSA"), texto(r, i, "BANDA"), texto(r, i, "SIF_DESOSSA"),
                          r.value(i, "ID_REGISTRO_ABATE")});
    return linhas;
}

// The production side of the local and linked parts: the quarters weighed in the boning of the
// listed production tables.
const char* kDesossaLocal =
    "SELECT TP.ID_TABELA_PCP NUMERO_PEDIDO, F.DESCRICAO NOME_QUARTO, PD.DATA_MOVIMENTO, PD.ID_PESAGEM_DESOSSA LOTE_DESOSSA,\n"
    "       Q.BANDA, LE.CODIGO_SIF SIF_DESOSSA, Q.ID_REGISTRO_ABATE\n"
    "  FROM TRELM_PCP.TABELA_PCP TP\n"
    "  JOIN TRELM_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA\n"
    "  JOIN TRELM_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = TP.ID_TABELA_PCP\n"
    "  JOIN TRELM_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO\n"
    "  JOIN TRELM_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
    "  JOIN TRELM_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA\n"
    " WHERE TP.ID_TABELA_PCP IN ";

// The second-level boning: quarters boned in an earlier production order into a batch that the
// listed production boned again, without a slaughter record.
const char* kDesossaSegundoNivel =
    "SELECT OPCMENOR.ID_TABELA_PCP NUMERO_PEDIDO, F.DESCRICAO NOME_QUARTO, PDCMENOR.DATA_MOVIMENTO,\n"
    "       PDCMENOR.ID_PESAGEM_DESOSSA LOTE_DESOSSA, Q.BANDA,\n"
    "       (SELECT MAX(LF.CODIGO_SIF) FROM TRELM_PCP.LOTE_ENTRADA LF WHERE LF.ID_TABELA_PCP = TP.ID_TABELA_PCP) SIF_DESOSSA,\n"
    "       Q.ID_REGISTRO_ABATE\n"
    "  FROM TRELM_PCP.TABELA_PCP TP\n"
    "  JOIN TRELM_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = TP.ID_TABELA_PCP\n"
    "  JOIN TRELM_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO AND PD.ID_REGISTRO_ABATE IS NULL\n"
    "  JOIN TRELM_PCP.LOTE_ENTRADA LCMENOR ON LCMENOR.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
    "  JOIN TRELM_PCP.ORDEM_PRODUCAO OPCMENOR ON OPCMENOR.ID_TABELA_PCP = LCMENOR.ID_TABELA_PCP\n"
    "  JOIN TRELM_PCP.TABELA_PCP TPCMENOR ON TPCMENOR.ID_TABELA_PCP = OPCMENOR.ID_TABELA_PCP\n"
    "  JOIN TRELM_PCP.FAMILIA F ON F.ID_FAMILIA = TPCMENOR.ID_FAMILIA\n"
    "  JOIN TRELM_PEC.PESAGEM_DESOSSA PDCMENOR ON PDCMENOR.ID_ORDEM_PRODUCAO = OPCMENOR.ID_ORDEM_PRODUCAO\n"
    "  JOIN TRELM_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = PDCMENOR.ID_LOTE_ENTRADA\n"
    " WHERE TP.ID_TABELA_PCP IN ";

// The slaughter and purchase side of entries, for a list of slaughter records, on the local copy
// or (every name with {L}) on a plant's database. {P}: the property owner's column; {J}: the
// join of postal code and city.
const char* kAbate =
    "SELECT RA.ID_REGISTRO_ABATE, LA.DATA, LA.SEQUENCIA LOTE_ABATE, RA.SEQUENCIA_ABATE SEQUENCIAL_ABATE_LOTE, RA.SEXO,\n"
    "       NVL(RA.NUMERO_DENTES, 0) QTDE_DENTES, QC.DESCRICAO ACABAMENTO, CP.PESO1, CP.PESO2,\n"
    "       E.SIF SIF_FRIGORIFICO, E.RAZAO_SOCIAL RAZAO_SOCIAL_FRIGORIFICO, E.CGC CNPJ_FRIGORIFICO, E.UF UF_FRIGORIFICO,\n"
    "       E.CIDADE MUNICIPIO_FRIGORIFICO, PRR.DESCRICAO NOME_PROPRIEDADE,\n"
    "       CASE WHEN PRR.CNPJ_PROPRIEDADE IS NULL THEN EN.NOME ELSE PRR.DESCRICAO END RAZAO_SOCIAL_PROPRIEDADE,\n"
    "       NVL(PRR.CNPJ_PROPRIEDADE, EN.CPF_CNPJ) CNPJ_PROPRIEDADE, CI.UF UF_PROPRIEDADE, PRR.NIRF NIRF_PROPRIEDADE,\n"
    "       CI.DESCRICAO MUNICIPIO_PROPRIEDADE, CI.LATITUDE LATITUDE_PROPRIEDADE, CI.LONGITUDE LONGITUDE_PROPRIEDADE,\n"
    "       PRR.NUMERO_CAR CAR, PRR.ID_PROPRIEDADE_RURAL CODIGO_PROPRIEDADE,\n"
    "       (SELECT MAX(NF.NUMERO_NOTA_FISCAL_PRODUTOR) FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR{L} NF, TRELM_PEC.RECEBIMENTO_GADO{L} RG\n"
    "         WHERE NF.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO AND RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) NF_PROPRIEDADE,\n"
    "       (SELECT MAX(G.NUMERO_GTA) FROM TRELM_PEC.GTA{L} G, TRELM_PEC.RECEBIMENTO_GADO{L} RG\n"
    "         WHERE G.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO AND RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) GTA,\n"
    "       (SELECT MAX(GE.DESCRICAO) FROM TRELM_PEC.RECEBIMENTO_GADO{L} RG, TRELM_PEC.ITEM_RECEBIMENTO_GADO{L} IR,\n"
    "               TRELM_PEC.ESPECIE_GADO{L} EG, TRELM_PEC.GRUPO_ESPECIE{L} GE\n"
    "         WHERE IR.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO AND EG.ID_ESPECIE_GADO = IR.ID_ESPECIE_GADO\n"
    "           AND GE.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE AND RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) TIPO_PROTEINA\n"
    "  FROM TRELM_PEC.REGISTRO_ABATE{L} RA\n"
    "  JOIN TRELM_PEC.CARCACA_PESAGEM{L} CP ON CP.ID_CARCACA_PESAGEM = RA.ID_CARCACA_PESAGEM\n"
    "  JOIN TRELM_PEC.QUALIDADE_CARCACA{L} QC ON QC.ID_QUALIDADE_CARCACA = RA.ID_QUALIDADE\n"
    "  JOIN TRELM_PEC.LOTE_ABATE{L} LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE\n"
    "  JOIN TRELM_PEC.ORDEM_COMPRA_GADO{L} OC ON OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN TRELM_PEC.PROPRIEDADE_RURAL{L} PRR ON PRR.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL\n"
    "  JOIN TRELM_VEN.ENTIDADE{L} EN ON EN.ID_ENTIDADE = {P}\n"
    "  {J} TRELM_FIN.CEP{L} CE ON CE.CEP = PRR.CEP\n"
    "  {J} TRELM_FIN.CIDADE{L} CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
    "  JOIN TRELM_FIS.EMPRESA{L} E ON E.CODIGO_EMPRESA = RA.CODIGO_EMPRESA\n"
    " WHERE RA.ID_REGISTRO_ABATE IN ";

using Chave = std::tuple<QString, QString, QString, QString, QString, QString, QString, QString, QString, QString, QString,
                         QString, QString, QString, QString, QString, QString, QString, QString, QString, QString, QString,
                         QString, QString, QString, QString, QString, QString, QString, QString>;

// Joins boning rows to their slaughter records (found by `abate` for the records they name) and
// adds the entries, without repeats, to `unicas`.
void juntaEntradas(db::Session& s, const std::vector<Desossa>& desossa, const QString& link, bool segundoNivel,
                   std::map<Chave, std::unique_ptr<entrada>>& unicas)
{
    // Many quarters can come from one animal, so each slaughter record number is collected once,
    // in order of first appearance. This keeps the IN lists short; the boning rows themselves are
    // not reduced.
    std::set<qlonglong> vistos;
    std::vector<QVariant> registros;
    for (const Desossa& d : desossa)
        if (!d.registroAbate.isNull() && vistos.insert(d.registroAbate.toLongLong()).second)
            registros.push_back(d.registroAbate);
    // Without any record number there is nothing to join, and an empty bind list would break the
    // statement.
    if (registros.empty())
        return;
    // A link name cannot be a bind variable in Oracle, so it is written into the text: link "ABC"
    // turns each {L} into "@ABC", and an empty link removes the marker. With segundoNivel the
    // owner comes from the purchase order and postal code and city are inner joins, so a record
    // whose property lacks them yields no entry; otherwise it stays, with those columns null.
    QString sql = QString::fromLatin1(kAbate);
    sql.replace(QLatin1String("{L}"), link.isEmpty() ? QString() : QLatin1Char('@') + link)
        .replace(QLatin1String("{P}"), segundoNivel ? QStringLiteral("OC.ID_ENTIDADE_PROPRIETARIO") : QStringLiteral("PRR.ID_ENTIDADE"))
        .replace(QLatin1String("{J}"), segundoNivel ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"));
    // A bounded number of values per statement.
    constexpr size_t kPorVez = 1000;
    std::vector<db::Result> partes;
    for (size_t de = 0; de < registros.size(); de += kPorVez) {
        // A fresh parameter set for each slice: the names restart at r0 every time, and a shorter
        // last slice must not carry binds left over from the previous one.
        db::Params p;
        const std::vector<QVariant> fatia(registros.begin() + long(de), registros.begin() + long(std::min(registros.size(), de + kPorVez)));
        partes.push_back(s.execute(sql + listaBinds("r", fatia, p), p));
    }
    // Index from slaughter record to result rows. It is a multimap because the joins may return
    // several rows for one record. It points into partes, so partes must not grow or move once
    // this is being filled.
    std::multimap<qlonglong, std::pair<const db::Result*, int>> doRegistro;
    for (const db::Result& a : partes)
        for (int i = 0; i < a.rowCount(); ++i)
            doRegistro.emplace(a.value(i, "ID_REGISTRO_ABATE").toLongLong(), std::make_pair(&a, i));
    for (const Desossa& d : desossa) {
        if (d.registroAbate.isNull())
            continue;
        // A record that was not found in the queried database gives an empty range and adds
        // nothing. That is what lets preencheEntradas run the same boning rows first locally and
        // then over a link.
        const auto [de, ate] = doRegistro.equal_range(d.registroAbate.toLongLong());
        for (auto it = de; it != ate; ++it) {
            {
                const db::Result& a = *it->second.first;
                const int i = it->second.second;
                // From here on an entry mixes two sources: production fields come from the boning
                // row d, while animal, plant and property fields come from the slaughter row i of
                // a.
                auto e = std::make_unique<entrada>();
                e->numeroPedido = d.numeroPedido;
                e->dataAbate = dataUtc(a.value(i, "DATA"), true);
                e->loteAbate = texto(a, i, "LOTE_ABATE");
                e->sequencialAbateLote = texto(a, i, "SEQUENCIAL_ABATE_LOTE");
                e->sexo = texto(a, i, "SEXO");
                e->idBanda = d.banda;
                e->qtdeDentes = a.value(i, "QTDE_DENTES").toInt();
                e->acabamento = texto(a, i, "ACABAMENTO");
                // PESO1 belongs to side "1"; any other value of banda, an empty one included,
                // takes PESO2.
                const QVariant peso = a.value(i, d.banda == QLatin1String("1") ? "PESO1" : "PESO2");
                // An unknown weight stays empty, so it can be told apart from a weighed zero,
                // which is written as "0.000".
                e->pesoCarcacaQuente = peso.isNull() ? QString() : PesoSafeTrace(peso.toDouble());
                e->dataDesossa = d.dataDesossa;
                e->loteDesossa = d.loteDesossa;
                e->nomeQuarto = d.nomeQuarto;
                e->sifFrigorifico = texto(a, i, "SIF_FRIGORIFICO");
                e->razaosocialFrigorifico = texto(a, i, "RAZAO_SOCIAL_FRIGORIFICO");
                // A missing CNPJ leaves no digits, so InteiroSafeTrace throws and the whole
                // consignment is abandoned. As the value is a number, leading zeros do not survive
                // into the XML.
                e->cnpjFrigorifico = InteiroSafeTrace(digitos(texto(a, i, "CNPJ_FRIGORIFICO")));
                e->ufFrigorifico = texto(a, i, "UF_FRIGORIFICO");
                e->municipioFrigorifico = texto(a, i, "MUNICIPIO_FRIGORIFICO");
                e->nomePropriedade = texto(a, i, "NOME_PROPRIEDADE");
                e->razaoSocialPropriedade = texto(a, i, "RAZAO_SOCIAL_PROPRIEDADE");
                // Here the SQL falls back to the owner's CPF or CNPJ when the property has none of
                // its own; if both are missing, this throws as well.
                e->cnpjPropriedade = InteiroSafeTrace(digitos(texto(a, i, "CNPJ_PROPRIEDADE")));
                e->ufPropriedade = texto(a, i, "UF_PROPRIEDADE");
                e->nirfPropriedade = texto(a, i, "NIRF_PROPRIEDADE");
                e->municipioPropriedade = texto(a, i, "MUNICIPIO_PROPRIEDADE");
                e->latitudePropriedade = texto(a, i, "LATITUDE_PROPRIEDADE");
                e->longitudePropriedade = texto(a, i, "LONGITUDE_PROPRIEDADE");
                e->CAR = texto(a, i, "CAR");
                e->codPropriedade = texto(a, i, "CODIGO_PROPRIEDADE");
                e->nfPropriedade = texto(a, i, "NF_PROPRIEDADE");
                e->GTA = texto(a, i, "GTA");
                e->sifDesossa = d.sifDesossa;
                // The protein type travels with the entry's key: two rows differing only there are two rows.
                const QString proteina = texto(a, i, "TIPO_PROTEINA");
                // The key holds every field set above, so an entry counts as a repeat only if all
                // of them agree. A field added to the entry has to be added here too, or rows
                // differing only there would collapse. GTA and sifDesossa share one element, with
                // a separator so that "12" with "3" does not equal "1" with "23". The protein type
                // must stay last, at index 29, where preencheEntradas reads it.
                Chave k{e->numeroPedido, e->dataAbate, e->loteAbate, e->sequencialAbateLote, e->sexo, e->idBanda,
                        QString::number(e->qtdeDentes), e->acabamento, e->pesoCarcacaQuente, e->dataDesossa, e->loteDesossa,
                        e->nomeQuarto, e->sifFrigorifico, e->razaosocialFrigorifico, QString::number(e->cnpjFrigorifico),
                        e->ufFrigorifico, e->municipioFrigorifico, e->nomePropriedade, e->razaoSocialPropriedade,
                        QString::number(e->cnpjPropriedade), e->ufPropriedade, e->nirfPropriedade, e->municipioPropriedade,
                        e->latitudePropriedade, e->longitudePropriedade, e->CAR, e->codPropriedade, e->nfPropriedade,
                        e->GTA + QLatin1Char('\x1f') + e->sifDesossa, proteina};
                // When the key is already present, emplace keeps the existing entry and the new
                // one is freed. The key was built from copies of the fields, so moving e
                // afterwards does not affect it.
                unicas.emplace(std::move(k), std::move(e));
            }
        }
    }
}

// The plant database the order's raw material came from, when some of it was received from
// another plant: the first link name, which must be configured.
QString linkDaOrigem(db::Session& s, const std::vector<QVariant>& tabelas)
{
    // The bind list appears twice in the statement below, once for material boned directly into
    // the listed tables with a slaughter record, and once for material without one that was boned
    // again into them.
    db::Params p;
    const QString lista = listaBinds("t", tabelas, p);
    const db::Result r = s.execute(QStringLiteral(
        "SELECT DISTINCT U.DBLINK FROM TRELM.UNIDADE U\n"
        " WHERE U.DBLINK IS NOT NULL\n"
        "   AND U.CODIGO_EMPRESA IN (\n"
        "     SELECT CIR.CODIGO_EMPRESA_ORIGEM\n"
        "       FROM TRELM_VEN.CONSISTENCIA_ITEM_RECEPCAO CIR, TRELM_PCP.LOTE_ENTRADA LR, TRELM_PEC.PESAGEM_DESOSSA PR,\n"
        "            TRELM_PCP.ORDEM_PRODUCAO ORP\n"
        "      WHERE LR.ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL AND CIR.NUMERO_CAIXA = LR.NUMERO_CAIXA\n"
        "        AND PR.ID_LOTE_ENTRADA = LR.ID_LOTE_ENTRADA AND ORP.ID_ORDEM_PRODUCAO = PR.ID_ORDEM_PRODUCAO\n"
        "        AND ((PR.ID_REGISTRO_ABATE IS NOT NULL AND ORP.ID_TABELA_PCP IN ") + lista + QStringLiteral(")\n"
        "             OR (PR.ID_REGISTRO_ABATE IS NULL\n"
        "                 AND EXISTS (SELECT 1 FROM TRELM_PCP.LOTE_ENTRADA LI, TRELM_PEC.PESAGEM_DESOSSA PD2, TRELM_PCP.ORDEM_PRODUCAO OP2\n"
        "                              WHERE LI.ID_TABELA_PCP = ORP.ID_TABELA_PCP AND PD2.ID_LOTE_ENTRADA = LI.ID_LOTE_ENTRADA\n"
        "                                AND OP2.ID_ORDEM_PRODUCAO = PD2.ID_ORDEM_PRODUCAO AND OP2.ID_TABELA_PCP IN ") + lista +
        QStringLiteral("))))\n ORDER BY U.DBLINK"), p);
    // An empty name means that no received material leads to a plant with a link, and the caller
    // then skips the remote query.
    if (r.rowCount() == 0)
        return {};
    const QString link = texto(r, 0, "DBLINK").trimmed();
    // juntaEntradas writes this name into SQL text, so it must have the form of a link name and be
    // among the configured links. Otherwise the consignment stops with an error instead of going
    // out without the remote entries.
    if (!db::isLinkName(link) || !VinculoConfigurado(link))
        throw std::runtime_error(QStringLiteral("O vínculo de banco de dados \"%1\" da unidade de origem da matéria-prima não está "
                                                "configurado nesta instalação.").arg(link).toStdString());
    return link.toUpper();
}

// Fills the order's boxes and, as a second result, appends their production tables to tabelas for
// preencheEntradas. abatedouro chooses where a box's slaughter date and SIF come from.
void preencheCaixas(db::Session& s, pedido& p, bool abatedouro, std::vector<QVariant>& tabelas)
{
    db::Params prm;
    prm.set(QStringLiteral("pedido"), p.numeroPedido, db::FieldType::Float);
    const db::Result r = s.execute(QStringLiteral(
        "SELECT LE.ID_LOTE_ENTRADA, LE.ID_TABELA_PCP, SUBSTR(TO_CHAR(P.SEQUENCIAL_PEDIDO), 1, 10) NUMERO_PEDIDO,\n"
        "       SUBSTR(NVL((SELECT MAX(PE.CODIGO_EAN) FROM TRELM_VEN.PRODUTO_EAN PE\n"
        "                    WHERE PE.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND PE.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "                      AND PE.PADRAO = '13'), PR.CODIGO_BARRA), 1, 13) CODIGO_PRODUTO,\n"
        "       SUBSTR(PR.DESCRICAO, 1, 25) NOME_PRODUTO, L.PESO, SUBSTR(LE.NUMERO_CAIXA, 1, 15) ID_CAIXA, LE.DATA_PRODUCAO,\n"
        "       LE.DATA_ABATE, LE.CODIGO_SIF, NS.NOTA_SAIDA, LE.ID_PALLET_EXPEDICAO, C.CGC\n"
        "  FROM TRELM_PCP.LOTE_ENTRADA LE\n"
        "  JOIN TRELM_VEN.ITEM_PEDIDO_LOTE L ON L.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE\n"
        "  JOIN TRELM_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
        "  JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "  JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :pedido\n") + QString::fromLatin1(kMatrizAtiva) +
        QStringLiteral(" ORDER BY LE.ID_LOTE_ENTRADA, NS.NOTA_SAIDA"), prm);
    std::vector<std::unique_ptr<caixa>> caixas;
    caixas.reserve(size_t(r.rowCount()));
    // The query pairs boxes with the order's outgoing notes, so a row stands for one box on one
    // note: 10 boxes and 2 notes would give 20 caixa objects. An order without a note gives none.
    for (int i = 0; i < r.rowCount(); ++i) {
        auto c = std::make_unique<caixa>();
        c->numeroPedido = texto(r, i, "NUMERO_PEDIDO");
        // The SQL prefers the product's default EAN and falls back to its own bar code, cut to 13
        // characters. If neither exists or the text holds a non-digit, this throws.
        c->codigoProduto = InteiroSafeTrace(texto(r, i, "CODIGO_PRODUTO"));
        c->nomeProduto = texto(r, i, "NOME_PRODUTO");
        c->pesoLiquidoProduto = r.value(i, "PESO").isNull() ? QString() : PesoSafeTrace(r.value(i, "PESO").toDouble());
        c->idCaixa = texto(r, i, "ID_CAIXA");
        c->dataDesossa = dataUtc(r.value(i, "DATA_PRODUCAO"), true);
        c->numeroNota = texto(r, i, "NOTA_SAIDA");
        c->palete = texto(r, i, "ID_PALLET_EXPEDICAO");
        c->cnpjDestino = InteiroSafeTrace(digitos(texto(r, i, "CGC")));
        if (abatedouro) {
            // loteDesossa is used without being created here, so a new caixa must already own one.
            // The date is written without its time, unlike dataDesossa above.
            c->loteDesossa->inter = dataUtc(r.value(i, "DATA_ABATE"), false);
            c->sifFrigorifico = texto(r, i, "CODIGO_SIF");
        } else {
            // A boning-only plant: the raw material's slaughter date and SIF, from its production
            // order or from the item it was received as.
            db::Params lote;
            // One bind serves both halves of the UNION ALL. The halves exclude each other: the
            // first wants a box with no reception item, the second joins on that item.
            lote.set(QStringLiteral("lote"), r.value(i, "ID_LOTE_ENTRADA"), db::FieldType::Float);
            const db::Result m = s.execute(QStringLiteral(
                "SELECT NVL(LE.DATA_ABATE, OP.DATA_ABATE) DATA_ABATE, OP.SIF FROM TRELM_PCP.LOTE_ENTRADA LE\n"
                "  JOIN TRELM_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = LE.ID_TABELA_PCP\n"
                " WHERE LE.ID_LOTE_ENTRADA = :lote AND LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL\n"
                "UNION ALL\n"
                "SELECT NVL(LE.DATA_ABATE, IR.DATA_ABATE) DATA_ABATE, IR.SIF FROM TRELM_PCP.LOTE_ENTRADA LE\n"
                "  JOIN TRELM_VEN.ITEM_RECEPCAO_PRODUTO IR ON IR.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO\n"
                " WHERE LE.ID_LOTE_ENTRADA = :lote"), lote);
            // When neither half finds the box, the date and SIF keep the values a new caixa starts
            // with. If several rows come back, the first is used.
            if (m.rowCount() > 0) {
                c->loteDesossa->inter = dataUtc(m.value(0, "DATA_ABATE"), false);
                c->sifFrigorifico = texto(m, 0, "SIF");
            }
        }
        // Boxes of one production share a table number, so repeats are expected here and removed
        // in preencheEntradas. Boxes without a table are still sent but lead to no entries.
        if (!r.value(i, "ID_TABELA_PCP").isNull())
            tabelas.push_back(r.value(i, "ID_TABELA_PCP"));
        caixas.push_back(std::move(c));
    }
    // Ownership of the boxes passes to the order in a single step, after all rows were read
    // without error.
    p.caixas.atribui(std::move(caixas));
}

// Gathers entries in three passes that share one map, so a row found by more than one pass is kept
// once. The passes are local boning, the same boning rows against the origin plant's database, and
// second-level boning. It needs a non-empty tabelas.
void preencheEntradas(db::Session& s, pedido& p, const std::vector<QVariant>& tabelas)
{
    std::map<Chave, std::unique_ptr<entrada>> unicas;
    std::vector<QVariant> distintas;
    std::set<qlonglong> vistas;
    // An order with 500 boxes from 3 production tables needs only 3 binds. The order of first
    // appearance is kept.
    for (const QVariant& t : tabelas)
        if (vistas.insert(t.toLongLong()).second)
            distintas.push_back(t);
    db::Params prm;
    // lista and prm belong together and are reused unchanged for the second-level query below, so
    // both queries cover the same tables.
    const QString lista = listaBinds("t", distintas, prm);
    const std::vector<Desossa> local = leDesossa(s, QString::fromLatin1(kDesossaLocal) + lista, prm);
    juntaEntradas(s, local, {}, false, unicas);
    const QString link = linkDaOrigem(s, distintas);
    // The boning happened here, but the slaughter records of received material are looked up at
    // the origin, so local is joined again instead of being read remotely.
    if (!link.isEmpty())
        juntaEntradas(s, local, link, false, unicas);
    juntaEntradas(s, leDesossa(s, QString::fromLatin1(kDesossaSegundoNivel) + lista, prm), {}, true, unicas);
    std::vector<std::unique_ptr<entrada>> entradas;
    entradas.reserve(unicas.size());
    // Iteration follows the key, not the order in which rows were read. Keys compare as text, so a
    // lote "100" comes before "20". The map's values may be moved out because only its keys are
    // const.
    for (auto& [chave, e] : unicas) {
        p.tipoProteina = std::get<29>(chave);  // the last row's
        entradas.push_back(std::move(e));
    }
    p.entradas.atribui(std::move(entradas));
}

// The element is written even when valor is empty, and the writer escapes special characters in
// the text.
void escreveTexto(QXmlStreamWriter& xml, const char* nome, const QString& valor) { xml.writeTextElement(QLatin1String(nome), valor); }
void escreveNumero(QXmlStreamWriter& xml, const char* nome, qint64 valor) { xml.writeTextElement(QLatin1String(nome), QString::number(valor)); }

// The document under Envelope/Body, then the envelope cut off.
template <class T>
QString documento(const T& objeto)
{
    // The object is written by the AdicionaObjetoXML overload that matches T. The cuts below look
    // for tags that touch each other, so automatic formatting must stay off on this writer.
    QString saida;
    QXmlStreamWriter xml(&saida);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("Envelope"));
    xml.writeStartElement(QStringLiteral("Body"));
    AdicionaObjetoXML(xml, objeto);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The longer cuts must run first. A romaneio loses Envelope, Body and its own tag, leaving
    // pedidos as the root; a single pedido matches only the last two cuts and keeps its tag. In
    // the reverse order the romaneio tag would remain. Field values cannot match, since the writer
    // escapes their angle brackets.
    for (const char* corte : {"<Envelope><Body><romaneio>", "</romaneio></Body></Envelope>", "<Envelope><Body>", "</Body></Envelope>"})
        saida.remove(QLatin1String(corte));
    return saida;
}

} // namespace

// Formats a weight with three decimals, a comma between thousands and a point before the decimals:
// 1234.5 gives "1,234.500" and 0.005 gives "0.005".
QString PesoSafeTrace(double peso)
{
    // Built by hand: the database's own masks follow the session's Brazilian separators.
    const qint64 milesimos = qRound64(std::abs(peso) * 1000.0);
    QString inteiro = QString::number(milesimos / 1000);
    // Working from the right keeps the remaining positions valid after each insertion: "1234567"
    // becomes "1234,567" at 4 and then "1,234,567" at 1.
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char(','));
    // The sign is added only if something is left after rounding, so -0.0004 gives "0.000" without
    // a minus. The remainder is padded to three digits, 5 becoming "005".
    return (peso < 0 && milesimos != 0 ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char('.') +
           QStringLiteral("%1").arg(milesimos % 1000, 3, 10, QLatin1Char('0'));
}

// Converts text made only of the digits 0 to 9 and throws for everything else, including empty
// text. "007" gives 7.
qint64 InteiroSafeTrace(const QString& texto)
{
    bool ok = !texto.isEmpty();
    // toLongLong alone would also accept a sign or surrounding spaces, so each character is
    // checked beforehand.
    for (QChar c : texto)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // The conversion sets ok again, so a number too large for 64 bits reaches the throw below as
    // well.
    const qint64 v = ok ? texto.toLongLong(&ok) : 0;
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1' não é um número inteiro válido").arg(texto).toStdString());
    return v;
}

// Returns one row for each qualifying order of the romaneio; numeroPedido 0 selects them all. An
// order qualifies if its company has the integration switched on and its client passes
// kMatrizAtiva. That fragment starts with AND and refers to alias C, so it has to follow a WHERE
// clause in a query that names the client table C.
db::Result ConsultaPedidosSafeTrace(db::Session& s, double numeroPedido, double romaneioNumero)
{
    db::Params prm;
    prm.set(QStringLiteral("romaneio"), romaneioNumero, db::FieldType::Float);
    prm.set(QStringLiteral("pedido"), numeroPedido, db::FieldType::Float);
    return s.execute(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, PA.DESTINATARIO_SAFE_TRACE, E.SIF\n"
        "  FROM TRELM_VEN.PEDIDO P, TRELM_FIN.CLIENTE C, TRELM_VEN.PARAMETROS PA, TRELM_FIS.EMPRESA E\n"
        " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "   AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND NVL(E.INTEGRA_SAFE_TRACE, 0) = 1\n"
        "   AND P.SEQUENCIAL_ROMANEIO = :romaneio AND (:pedido = 0 OR P.SEQUENCIAL_PEDIDO = :pedido)\n") +
        QString::fromLatin1(kMatrizAtiva) + QStringLiteral(" ORDER BY P.SEQUENCIAL_PEDIDO"), prm);
}

void ConsultaDadosSafeTrace(db::Session& s, romaneio& raiz, double numeroPedido, double romaneioNumero)
{
    // A database with at least one slaughter record counts as a slaughtering plant. The answer is
    // fetched once and applies to every order of the call.
    const bool abatedouro =
        s.execute(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM TRELM_PEC.REGISTRO_ABATE) THEN 1 ELSE 0 END N FROM DUAL"))
            .value(0, "N")
            .toInt() == 1;
    const db::Result r = ConsultaPedidosSafeTrace(s, numeroPedido, romaneioNumero);
    std::vector<std::unique_ptr<pedido>> pedidos;
    for (int i = 0; i < r.rowCount(); ++i) {
        auto p = std::make_unique<pedido>();
        p->numeroPedido = texto(r, i, "SEQUENCIAL_PEDIDO");
        p->emailRetorno = texto(r, i, "DESTINATARIO_SAFE_TRACE");
        p->sifFrigorifico = texto(r, i, "SIF");
        std::vector<QVariant> tabelas;
        // The boxes must be read first, since this call fills tabelas. The vector is new for each
        // order, so tables of one order never produce entries in the next.
        preencheCaixas(s, *p, abatedouro, tabelas);
        // With no production table the bind lists would be empty. The order is still sent, with
        // its boxes and no entries.
        if (!tabelas.empty())
            preencheEntradas(s, *p, tabelas);
        pedidos.push_back(std::move(p));
    }
    // raiz receives the orders only after all were filled, so an exception on the way leaves it as
    // it was.
    raiz.pedidos.atribui(std::move(pedidos));
}

// Entry point for building the tree. The caller owns the result; on failure the half-built root is
// freed and the error is rethrown as a runtime_error with a common prefix, so a caller needs to
// catch just one type.
std::unique_ptr<romaneio> MontaRemessaSafeTrace(db::Session& s, double numeroPedido, double romaneioNumero)
{
    auto raiz = std::make_unique<romaneio>();
    try {
        // Database errors have a catch of their own so that their message() text is used. It comes
        // ahead of the general catch, which takes the remaining standard exceptions, such as a
        // rejected number or an unconfigured link.
        ConsultaDadosSafeTrace(s, *raiz, numeroPedido, romaneioNumero);
    } catch (const db::DatabaseError& e) {
        throw std::runtime_error(("Erro na geração dos dados de Integração Safe Trace: " + e.message()).toStdString());
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Erro na geração dos dados de Integração Safe Trace: ") + e.what());
    }
    return raiz;
}

// Writes its own enclosing element, as the other overloads do; the caller decides what surrounds
// it.
void AdicionaObjetoXML(QXmlStreamWriter& xml, const loteDesossa& o)
{
    xml.writeStartElement(QStringLiteral("loteDesossa"));
    escreveTexto(xml, "inter", o.inter);
    xml.writeEndElement();
}

void AdicionaObjetoXML(QXmlStreamWriter& xml, const caixa& o)
{
    xml.writeStartElement(QStringLiteral("caixa"));
    escreveNumero(xml, "codigoArquivo", o.codigoArquivo);
    escreveTexto(xml, "numeroPedido", o.numeroPedido);
    escreveNumero(xml, "codigoProduto", o.codigoProduto);
    escreveTexto(xml, "nomeProduto", o.nomeProduto);
    escreveTexto(xml, "pesoLiquidoProduto", o.pesoLiquidoProduto);
    escreveTexto(xml, "idCaixa", o.idCaixa);
    escreveTexto(xml, "dataDesossa", o.dataDesossa);
    // The overload called here opens a loteDesossa element as well, so the box carries one inside
    // the other, with inter in the innermost. In an entry, loteDesossa is plain text instead.
    xml.writeStartElement(QStringLiteral("loteDesossa"));
    AdicionaObjetoXML(xml, *o.loteDesossa);
    xml.writeEndElement();
    escreveTexto(xml, "sifFrigorifico", o.sifFrigorifico);
    escreveTexto(xml, "numeroNota", o.numeroNota);
    escreveTexto(xml, "palete", o.palete);
    escreveNumero(xml, "cnpjDestino", o.cnpjDestino);
    xml.writeEndElement();
}

// The elements appear in the order of these calls. Texts go out as they were formatted during
// reading, while the CNPJs and the tooth count are written as plain integers without separators.
void AdicionaObjetoXML(QXmlStreamWriter& xml, const entrada& o)
{
    xml.writeStartElement(QStringLiteral("entrada"));
    escreveNumero(xml, "codigoArquivo", o.codigoArquivo);
    escreveTexto(xml, "numeroPedido", o.numeroPedido);
    escreveTexto(xml, "dataAbate", o.dataAbate);
    escreveTexto(xml, "loteAbate", o.loteAbate);
    escreveTexto(xml, "sequencialAbateLote", o.sequencialAbateLote);
    escreveTexto(xml, "sexo", o.sexo);
    escreveTexto(xml, "idBanda", o.idBanda);
    escreveNumero(xml, "qtdeDentes", o.qtdeDentes);
    escreveTexto(xml, "acabamento", o.acabamento);
    escreveTexto(xml, "pesoCarcacaQuente", o.pesoCarcacaQuente);
    escreveTexto(xml, "dataDesossa", o.dataDesossa);
    escreveTexto(xml, "loteDesossa", o.loteDesossa);
    escreveTexto(xml, "nomeQuarto", o.nomeQuarto);
    escreveTexto(xml, "sifFrigorifico", o.sifFrigorifico);
    escreveTexto(xml, "razaosocialFrigorifico", o.razaosocialFrigorifico);
    escreveNumero(xml, "cnpjFrigorifico", o.cnpjFrigorifico);
    escreveTexto(xml, "ufFrigorifico", o.ufFrigorifico);
    escreveTexto(xml, "municipioFrigorifico", o.municipioFrigorifico);
    escreveTexto(xml, "nomePropriedade", o.nomePropriedade);
    escreveTexto(xml, "razaoSocialPropriedade", o.razaoSocialPropriedade);
    escreveNumero(xml, "cnpjPropriedade", o.cnpjPropriedade);
    escreveTexto(xml, "ufPropriedade", o.ufPropriedade);
    escreveTexto(xml, "nirfPropriedade", o.nirfPropriedade);
    escreveTexto(xml, "municipioPropriedade", o.municipioPropriedade);
    escreveTexto(xml, "latitudePropriedade", o.latitudePropriedade);
    escreveTexto(xml, "longitudePropriedade", o.longitudePropriedade);
    escreveTexto(xml, "CAR", o.CAR);
    escreveTexto(xml, "codPropriedade", o.codPropriedade);
    escreveTexto(xml, "nfPropriedade", o.nfPropriedade);
    escreveTexto(xml, "GTA", o.GTA);
    escreveTexto(xml, "sifDesossa", o.sifDesossa);
    xml.writeEndElement();
}

// Writes the order's own fields, then entries, then boxes, although the boxes were read first.
// siglaWebService is not assigned while the order is filled, so it carries the value pedido itself
// provides.
void AdicionaObjetoXML(QXmlStreamWriter& xml, const pedido& o)
{
    xml.writeStartElement(QStringLiteral("pedido"));
    escreveTexto(xml, "tipoProteina", o.tipoProteina);
    escreveTexto(xml, "numeroPedido", o.numeroPedido);
    escreveTexto(xml, "emailRetorno", o.emailRetorno);
    escreveTexto(xml, "sifFrigorifico", o.sifFrigorifico);
    escreveTexto(xml, "siglaWebService", o.siglaWebService);
    xml.writeStartElement(QStringLiteral("entradas"));
    // The list elements are written even when they hold nothing, so an order without entries still
    // has an entradas element.
    for (const auto& e : o.entradas.itens())
        AdicionaObjetoXML(xml, *e);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("caixas"));
    for (const auto& c : o.caixas.itens())
        AdicionaObjetoXML(xml, *c);
    xml.writeEndElement();
    xml.writeEndElement();
}

// The outer romaneio element written here is the one documento removes again, so a change to its
// name has to be made in the cuts there too.
void AdicionaObjetoXML(QXmlStreamWriter& xml, const romaneio& o)
{
    xml.writeStartElement(QStringLiteral("romaneio"));
    xml.writeStartElement(QStringLiteral("pedidos"));
    for (const auto& p : o.pedidos.itens())
        AdicionaObjetoXML(xml, *p);
    xml.writeEndElement();
    xml.writeEndElement();
}

// The two overloads differ in the root that is left: the whole load ends up under pedidos, a
// single order under pedido.
QString GeraXMLSafeTrace(const romaneio& raiz) { return documento(raiz); }
QString GeraXMLSafeTrace(const pedido& umPedido) { return documento(umPedido); }

} // namespace trelm::integrations
