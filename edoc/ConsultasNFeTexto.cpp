/*
 * Builds the Oracle statements behind the NF-e text, and runs them for ConsultasNFeTexto through
 * its session. A statement is a list of lines put together from shared column blocks, whose
 * aliases become the field names of the rows handed back. kConsultas pairs a kind code such as
 * "DS" with its header, item and reference statements. cabecalhos() comes first: the header
 * statements here take their invoices from CLAUSULA_IN, which has to be filled beforehand. Keys
 * read from a header row, such as SEQUENCIAL_NOTA or ID_ACERTO, then feed the calls made for that
 * one invoice. The two report statements at the middle stand apart and only supply SQL.
 */
#include "edoc/ConsultasNFeTexto.h"
#include "edoc/ConsultasNFeTextoComum.h"

#include "platform/Settings.h"
#include "platform/db/Session.h"

#include <QRegularExpression>

namespace trelm::edoc {

namespace {

// Copies a result into rows that outlive it, one LinhaNFe for each record and in the order the
// statement gave, so an ORDER BY in the SQL is what decides the order the callers see. A result
// without records gives an empty vector, not an error.
std::vector<LinhaNFe> linhas(const db::Result& r)
{
    std::vector<LinhaNFe> saida;
    saida.reserve(size_t(r.rowCount()));
    for (int i = 0; i < r.rowCount(); ++i) {
        LinhaNFe l;
        // The column's alias is the key under which its value is stored. Renaming an alias in a
        // statement therefore changes what later lookups by name, such as "ID_NOTA_FISCAL" or
        // "SEQUENCIAL_NOTA", can find, and the compiler cannot notice it.
        for (int c = 0; c < r.columnCount(); ++c) {
            // An absent key (no order, no settlement) stays empty rather than reading as 0.
            const QVariant& v = r.value(i, c);
            l.set(r.column(c).name, v.isNull() ? QString() : v.toString());
        }
        saida.push_back(std::move(l));
    }
    return saida;
}

// Ends the lookup of an unlisted kind with an exception whose text names the code asked for. It is
// marked noreturn because consultas() calls it as its last statement and has no reference to give
// back; if it ever returned, that function would run off its end, which is undefined behaviour.
[[noreturn]] void indisponivel(const QString& tpnf)
{
    throw std::runtime_error(QStringLiteral("O arquivo NF-e não tem notas do tipo \"%1\".").arg(tpnf).toStdString());
}

} // namespace

namespace texto {

// The select lines of the issuing company. The caller's FROM must supply E (the company) and CI
// (its city), and the last line ends in a comma, so more columns have to follow. Absent values
// become one blank instead of '', because Oracle takes '' for NULL. The X in TRANSLATE(E.CEP,
// 'X-', 'X') is there for the same reason: an empty third argument would turn the whole result
// into NULL, while this form drops just the hyphen, so '12345-678' gives '12345678'. With
// inscricaoMunicipal false the IM column is still selected, but blank.
QStringList colunasEmitente(bool inscricaoMunicipal)
{
    // The municipal registration (no activity code is registered for the company, so CNAE stays
    // blank); the company's telephone.
    return QStringList{
        "       TRIM(E.RAZAO_SOCIAL) XNOME, NVL(TRIM(E.NOME_FANTASIA), ' ') XFANT,",
        QStringLiteral("       TRELM.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, 'J') IE, ' ' IEST, %1 IM, ' ' CNAE,")
            .arg(inscricaoMunicipal ? QStringLiteral("NVL(TRIM(E.INSCRICAO_MUNICIPAL), ' ')") : QStringLiteral("' '")),
        "       LPAD(TRELM.SO_NUMERO(E.CNPJ), 14, '0') CNPJ,",
        "       NVL(TRIM(E.ENDERECO), ' ') XLGR, NVL(TRIM(E.NUMERO), 'SN') NRO, ' ' XCPL, NVL(TRIM(E.BAIRRO), ' ') XBAIRRO,",
        "       NVL(CI.CODIGO_MUNICIPIO_IBGE, ' ') CMUN, NVL(INITCAP(CI.DESCRICAO), ' ') XMUN, E.UF UF,",
        "       TRANSLATE(E.CEP, 'X-', 'X') CEP, '1058' CPAIS, 'BRASIL' XPAIS,",
        "       " FONE("E.TELEFONE") " FONE,",
    };
}

// The select lines of an outgoing invoice's totals, over the aliases NS (the invoice) and P (the
// company's parameters). Both arguments are SQL expressions pasted into the text, not values, and
// may be NULL at run time, which prints as 0.00. The last line ends in a comma, so another column
// has to follow.
QStringList totaisSaida(const QString& desconto, const QString& total)
{
    // DINHEIRO is glued to its neighbours as a string literal at compile time, so it cannot take
    // an expression known only at run time; this lambda does the formatting for those. The mask
    // has a literal dot and no padding: 1234.5 gives '1234.50' and NULL gives '0.00', whatever
    // decimal sign the session uses. A number with more than 15 digits before the dot would print
    // as # signs.
    const auto dinheiro = [](const QString& x) { return QStringLiteral("TO_CHAR(NVL(%1, 0), 'FM999999999999990.00')").arg(x); };
    // The order functions and the two tax subqueries are evaluated once for each invoice. Tax type
    // 3 fills VPIS and type 4 fills VCOFINS, each as a sum because an invoice may have several tax
    // rows; with no row the sum is NULL and ends as zero. Freight is the one amount that can be
    // hidden: EXIBE_VALOR_FRETE_NFE must be exactly 0, so a company without a parameter row still
    // shows it.
    return QStringList{
        "       " DINHEIRO("TRELM_FIS.BASE_ICMS(NS.SEQUENCIAL_NOTA_SAIDA)") " VBC_ICMS,",
        "       " DINHEIRO("TRELM_FIS.VALOR_ICMS(NS.SEQUENCIAL_NOTA_SAIDA)") " VICMS,",
        "       " DINHEIRO("TRELM_FIS.BASE_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA)") " VBCST_ICMS,",
        "       " DINHEIRO("TRELM_FIS.VALOR_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA)") " VST,",
        "       " DINHEIRO("NS.TOTAL_PRODUTOS") " VPROD,",
        "       CASE WHEN NVL(P.EXIBE_VALOR_FRETE_NFE, 1) = 0 THEN ' ' ELSE " DINHEIRO("NS.FRETE") " END VFRETE,",
        QStringLiteral("       ' ' VSEG, %1 VDESC, ' ' VII, " DINHEIRO("NS.VALOR_IPI") " VIPI,").arg(dinheiro(desconto)),
        "       " DINHEIRO("(SELECT SUM(T.IMPOSTO_DEBITADO) FROM TRELM_FIS.TRIBUTACAO_SAIDA T"
        "                    WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND T.CODIGO_TIPO_IMPOSTO = 3)")
        " VPIS,",
        "       " DINHEIRO("(SELECT SUM(T.IMPOSTO_DEBITADO) FROM TRELM_FIS.TRIBUTACAO_SAIDA T"
        "                    WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND T.CODIGO_TIPO_IMPOSTO = 4)")
        " VCOFINS,",
        QStringLiteral("       " DINHEIRO("NS.DESPESAS_ACESSORIAS") " VOUTRO, %1 VNF,").arg(dinheiro(total)),
    };
}

namespace {

// A street with its number ("SN" when none); one blank without a street.
QString enderecoComNumero(const QString& rua, const QString& numero)
{
    // Both arguments are SQL expressions; %1 is written twice and filled in both places. The two
    // texts go in through one arg() call, which replaces the markers in a single pass, so nothing
    // inside the first text can be mistaken for a marker of the second. A street ' RUA A ' with
    // number '12' gives 'RUA A 12', and with a NULL number 'RUA A SN'.
    return QStringLiteral("CASE WHEN TRIM(%1) IS NULL THEN ' ' ELSE TRIM(%1) || ' ' || NVL(TRIM(%2), 'SN') END")
        .arg(rua, numero);
}

// The carrier row keeps no street number: its entity's.
const char* kNumeroTransportadora =
    "(SELECT EN_TR.NUMERO FROM TRELM_VEN.ENTIDADE EN_TR WHERE EN_TR.ID_ENTIDADE = TR.ID_ENTIDADE)";

} // namespace

// The carrier's columns when only the carrier row counts, for the incoming invoices. It needs the
// alias TR, which those statements join with LEFT JOIN, so an invoice without a carrier still
// comes out, with a blank name, state and city. The column names are the same as in
// colunasTransportadoraSaida(), so whoever reads the rows need not know which of the two built
// them; keep both lists in step.
QStringList colunasTransportadora()
{
    // The length of the document decides its kind. More than 11 digits is a company: 13 digits get
    // one zero in front and come out as 'X04|' plus 14 digits. From 1 to 11 digits is a person: 10
    // digits become 'X05|' plus 11. Without digits the value is 'X05| '. The prefix travels with
    // the number because the record to write depends on the same test. A state registration is
    // given for companies only.
    return QStringList{
        "       NVL(TRIM(TR.RAZAO_SOCIAL), ' ') XNOME_TRANS,",
        "       CASE WHEN LENGTH(TRELM.SO_NUMERO(TR.CGC)) > 11 THEN TRELM.COMPLETAR_IE(TR.INSCRICAO_ESTADUAL, TR.UF, 'J')",
        "            ELSE ' ' END IE_TRANS,",
        QStringLiteral("       %1 XENDER_TRANS,").arg(enderecoComNumero(QStringLiteral("TR.ENDERECO"),
                                                                       QString::fromLatin1(kNumeroTransportadora))),
        "       NVL(TR.UF, ' ') UF_TRANS, NVL(INITCAP(TR.CIDADE), ' ') XMUN_TRANS,",
        "       CASE WHEN LENGTH(TRELM.SO_NUMERO(TR.CGC)) > 11 THEN 'X04|' || LPAD(TRELM.SO_NUMERO(TR.CGC), 14, '0')",
        "            WHEN LENGTH(TRELM.SO_NUMERO(TR.CGC)) > 0 THEN 'X05|' || LPAD(TRELM.SO_NUMERO(TR.CGC), 11, '0')",
        "            ELSE 'X05| ' END CPF_CNPJ_TRANS,",
    };
}

// The members of c are SQL expressions for the customer's columns, so statements that read the
// customer from different tables can share this text. Besides those, the caller's FROM must supply
// TR (the carrier), NS (the invoice), E (the issuing company) and CI (the company's city).
QStringList colunasTransportadoraSaida(const ClienteTransporte& c)
{
    // Every field comes from the one who carries: the carrier when its CNPJ has digits, else the
    // company on CIF ("C") and the customer otherwise; nothing when the invoice names no carrier.
    const auto quem = [](const QString& transportadora, const QString& empresa, const QString& cliente) {
        // CASE stops at the first true branch, so the order carries the rule. A carrier with a
        // document wins whatever the freight type is. For a carrier row without one, TIPO_FRETE
        // 'C' gives the company, while any other value, NULL included, gives the customer. With no
        // carrier row no branch holds and the missing ELSE yields NULL, which the NVL around each
        // use turns into a blank. All fields go through this one test, so that name, address and
        // document always belong to the same party.
        return QStringLiteral("CASE WHEN LENGTH(TRELM.SO_NUMERO(TR.CGC)) > 0 THEN %1"
                              " WHEN TR.SEQUENCIAL_TRANSPORTADORA IS NOT NULL AND NS.TIPO_FRETE = 'C' THEN %2"
                              " WHEN TR.SEQUENCIAL_TRANSPORTADORA IS NOT NULL THEN %3 END")
            .arg(transportadora, empresa, cliente);
    };
    const QString nome = QString::fromLatin1(c.nome), tipo = QString::fromLatin1(c.tipoPessoa),
                  documento = QString::fromLatin1(c.documento), inscricao = QString::fromLatin1(c.inscricao),
                  uf = QString::fromLatin1(c.uf);
    // Only a legal person has a registration to show. For anyone else the CASE has no ELSE and
    // gives NULL, which the NVL of the IE_TRANS line turns into a blank.
    const QString ieCliente =
        QStringLiteral("CASE WHEN %1 = 'J' THEN TRELM.COMPLETAR_IE(%2, %3, 'J') END").arg(tipo, inscricao, uf);
    // Unlike the carrier's document, the customer's is classed by the registered person type and
    // not by its length, so a company's number goes out under X04 with 14 digits even when it was
    // stored without its leading zeros. A person without digits gives NULL, and the line that uses
    // it falls back to 'X05| '.
    const QString docCliente =
        QStringLiteral("CASE WHEN %1 = 'J' THEN 'X04|' || LPAD(TRELM.SO_NUMERO(%2), 14, '0')"
                       " WHEN LENGTH(TRELM.SO_NUMERO(%2)) > 0 THEN 'X05|' || LPAD(TRELM.SO_NUMERO(%2), 11, '0') END")
            .arg(tipo, documento);
    // In the carrier's branch of the document, digits are already known to exist, because the
    // first test of quem() asked for them. The inner ELSE thus covers just 1 to 11 digits and
    // needs no blank case of its own. The city passes through INITCAP after the choice, so the
    // three sources come out in the same letter case.
    return QStringList{
        QStringLiteral("       NVL(TRIM(%1), ' ') XNOME_TRANS,")
            .arg(quem(QStringLiteral("TR.RAZAO_SOCIAL"), QStringLiteral("E.RAZAO_SOCIAL"), nome)),
        QStringLiteral("       NVL(%1, ' ') IE_TRANS,")
            .arg(quem(QStringLiteral("CASE WHEN LENGTH(TRELM.SO_NUMERO(TR.CGC)) > 11"
                                     " THEN TRELM.COMPLETAR_IE(TR.INSCRICAO_ESTADUAL, TR.UF, 'J') END"),
                      QStringLiteral("TRELM.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, 'J')"), ieCliente)),
        QStringLiteral("       NVL(%1, ' ') XENDER_TRANS,")
            .arg(quem(enderecoComNumero(QStringLiteral("TR.ENDERECO"), QString::fromLatin1(kNumeroTransportadora)),
                      enderecoComNumero(QStringLiteral("E.ENDERECO"), QStringLiteral("E.NUMERO")),
                      enderecoComNumero(QString::fromLatin1(c.endereco), QString::fromLatin1(c.numero)))),
        QStringLiteral("       NVL(%1, ' ') UF_TRANS,").arg(quem(QStringLiteral("TR.UF"), QStringLiteral("E.UF"), uf)),
        QStringLiteral("       NVL(INITCAP(%1), ' ') XMUN_TRANS,")
            .arg(quem(QStringLiteral("TR.CIDADE"), QStringLiteral("CI.DESCRICAO"), QString::fromLatin1(c.cidade))),
        QStringLiteral("       NVL(%1, 'X05| ') CPF_CNPJ_TRANS,")
            .arg(quem(QStringLiteral("CASE WHEN LENGTH(TRELM.SO_NUMERO(TR.CGC)) > 11"
                                     " THEN 'X04|' || LPAD(TRELM.SO_NUMERO(TR.CGC), 14, '0')"
                                     " ELSE 'X05|' || LPAD(TRELM.SO_NUMERO(TR.CGC), 11, '0') END"),
                      QStringLiteral("'X04|' || LPAD(TRELM.SO_NUMERO(E.CNPJ), 14, '0')"), docCliente)),
    };
}

} // namespace texto

using namespace texto;

namespace {

// The header of an incoming invoice of kinds "ES", "EC" and "DS" (the company and the totals are
// read alike; the addressee, operation, payment indicator, model, volumes and remarks differ). A
// cooperative member's invoice ("EC") is a supply invoice addressed at the member's property (PX),
// whose CNPJ makes the addressee a legal person.
enum class Entrada { Suprimento, Cooperado, DevolucaoCliente };

// Builds the header statement in three steps that must stay in this order: the columns with the
// fixed part of the FROM, the joins that depend on the kind, then the shared joins with WHERE and
// ORDER BY. It takes no parameter: the invoices are those whose sequences are in CLAUSULA_IN under
// key 1. The common columns name the aliases C, FO, PX and EN for all three kinds, so each kind
// has to define each of them, if need be by a join that matches nothing.
QStringList cabecalhoEntrada(Entrada tipo)
{
    // A customer's return reads no category, document model or payment condition. Its columns must
    // therefore not mention CE, MDE or CPG, which are joined for the other kinds alone; that is
    // why INDPAG and MOD are constants for it.
    const bool devolucao = tipo == Entrada::DevolucaoCliente;
    // The addressee is looked up from the property (PX), then the customer (C), then the supplier
    // (FO). The join to the company's CEP is an inner one, so that CEP must be registered for the
    // invoice to appear at all, whereas a missing parameter row only brings the defaults, such as
    // environment 2. Weights are rounded to the company's number of decimals and still printed
    // with three: with 2 decimals, 12.345 becomes 12.35 and prints as '12.350'. The check digit
    // CDV is the 44th character of the access key.
    QStringList q = QStringList{
        "/*PRG #8110*/ SELECT NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA, NE.CODIGO_EMPRESA, NE.ID_NOTA_FISCAL,",
        "       EN.ID_ENTIDADE, NVL(TRIM(P.VERSAO_XML_NFE), ' ') VERSAO,",
        "       'NFe' || TRELM_MAT.CHAVE_ACESSO_NFE(NE.SEQUENCIAL_NOTA_ENTRADA, 'E') ID,",
        "       TRELM.CODIGO_UF_IBGE(E.UF) CUF, LPAD(NE.SEQUENCIAL_NOTA_ENTRADA, 9, '0') CNF,",
        devolucao ? "       NVL(SUBSTR(TRELM_MAT.CONCATENA_CFOP_ENTRADA(NE.SEQUENCIAL_NOTA_ENTRADA), 1, 60), ' ') NATOP,"
                  : "       NVL(SUBSTR(TRELM_MAT.CONCATENA_CFOP_ENTRADA(NE.SEQUENCIAL_NOTA_ENTRADA), 1, 60), ' ') NATOP,",
        devolucao ? "       '0' INDPAG, '55' MOD,"
                  : "       NVL(TO_CHAR(CPG.TIPO_CONDICAO), '0') INDPAG, NVL(MDE.CODIGO, '55') MOD,",
        "       NVL(NULLIF(TRELM.SO_NUMERO(NE.SERIE), ''), '1') SERIE, NE.NOTA_ENTRADA NNF,",
        "       NVL(TO_CHAR(NE.DATA_EMISSAO, 'YYYY-MM-DD'), ' ') DEMI, NVL(TO_CHAR(NE.DATA_ENTRADA, 'YYYY-MM-DD'), ' ') DSAIENT,",
        "       '0' TPNF, NVL(CI.CODIGO_MUNICIPIO_IBGE, ' ') CMUNFG, TO_CHAR(NVL(P.FORMATO_IMPRESSAO_DANFE, 1)) TPIMP,",
        "       '1' TPEMIS, SUBSTR(TRELM_MAT.CHAVE_ACESSO_NFE(NE.SEQUENCIAL_NOTA_ENTRADA, 'E'), 44, 1) CDV,",
        "       TO_CHAR(NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2)) TPAMB, '1' FINNFE, '3' PROCEMI,",
        "       NVL(TRIM(P.VERSAO_PROCESSO_EMISSAO_NFE), ' ') VERPROC,",
    } + colunasEmitente() + QStringList{
        "       NVL(TRIM(NVL(C.RAZAO_SOCIAL, NVL(FO.RAZAO_SOCIAL, EN.NOME))), ' ') XNOMEDEST,",
        "       CASE WHEN TRIM(PX.INSCRICAO_ESTADUAL) IS NOT NULL THEN TRELM.COMPLETAR_IE(PX.INSCRICAO_ESTADUAL, PX.UF, 'J')",
        "            ELSE TRELM.COMPLETAR_IE(NVL(C.INSCRICAO_ESTADUAL, FO.INSCRICAO_ESTADUAL), NVL(C.UF, FO.UF), 'J') END IEDEST,",
        "       NVL(SUBSTR(C.SUFRAMA, 1, 9), ' ') ISUF,",
        "       CASE WHEN LENGTH(TRELM.SO_NUMERO(PX.CNPJ)) > 0 OR NVL(C.TIPO_PESSOA, FO.TIPO_PESSOA) = 'J' THEN '02'",
        "            ELSE '03' END TAG_E02_03,",
        "       CASE WHEN LENGTH(TRELM.SO_NUMERO(PX.CNPJ)) > 0 THEN LPAD(TRELM.SO_NUMERO(PX.CNPJ), 14, '0')",
        "            WHEN NVL(C.TIPO_PESSOA, FO.TIPO_PESSOA) = 'J' THEN LPAD(TRELM.SO_NUMERO(NVL(C.CGC, FO.CGC)), 14, '0')",
        "            ELSE LPAD(TRELM.SO_NUMERO(NVL(NVL(C.CGC, FO.CGC), EN.CPF_CNPJ)), 11, '0') END CNPJDEST,",
        "       NVL(TRIM(NVL(PX.ENDERECO, NVL(C.ENDERECO, FO.ENDERECO))), ' ') XLGRDEST,",
        "       CASE WHEN PX.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'SN' ELSE NVL(TRIM(NVL(C.NUMERO, FO.NUMERO)), 'SN') END",
        "         NRODEST,",
        "       ' ' XCPLDEST,",
        "       CASE WHEN PX.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(TRIM(PX.BAIRRO), 'Sem bairro')",
        "            ELSE NVL(TRIM(NVL(C.BAIRRO, FO.BAIRRO)), ' ') END XBAIRRODEST,",
        "       NVL(CID.CODIGO_MUNICIPIO_IBGE, ' ') CMUNDEST,",
        "       NVL(INITCAP(NVL(CID.DESCRICAO, NVL(PX.CIDADE, NVL(C.CIDADE, FO.CIDADE)))), ' ') XMUNDEST,",
        "       NVL(NVL(PX.UF, NVL(C.UF, FO.UF)), ' ') UFDEST,",
        "       NVL(TRANSLATE(NVL(PX.CEP, C.CEP), 'X-', 'X'), ' ') CEPDEST, '1058' CPAISDEST, 'BRASIL' XPAISDEST,",
        "       " FONE("FO.FONE") " FONEDEST,",
        devolucao ? "       " DINHEIRO("TRELM_MAT.F_BASE_ICMS(NE.SEQUENCIAL_NOTA_ENTRADA)") " VBC_ICMS,"
                  : "       " DINHEIRO("NE.BASE_ICMS") " VBC_ICMS,",
        devolucao ? "       " DINHEIRO("TRELM_MAT.F_VALOR_ICMS(NE.SEQUENCIAL_NOTA_ENTRADA)") " VICMS,"
                  : "       " DINHEIRO("NE.VALOR_ICMS") " VICMS,",
        "       " DINHEIRO("TRELM_MAT.F_BASE_ICMS_SUBSTITUICAO_ENTR(NE.SEQUENCIAL_NOTA_ENTRADA)") " VBCST_ICMS,",
        "       " DINHEIRO("TRELM_MAT.F_VALOR_ICMS_SUBSTITUICAO_ENTR(NE.SEQUENCIAL_NOTA_ENTRADA)") " VST,",
        "       " DINHEIRO("NE.TOTAL_PRODUTOS") " VPROD, " DINHEIRO("NE.FRETE") " VFRETE, ' ' VSEG,",
        "       " DINHEIRO("NE.DESCONTOS") " VDESC, ' ' VII, " DINHEIRO("NE.VALOR_IPI") " VIPI,",
        "       " DINHEIRO("(SELECT SUM(T.IMPOSTO_CREDITADO) FROM TRELM_MAT.TRIBUTACAO_ENTRADA T"
        "                    WHERE T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 3)")
        " VPIS,",
        "       " DINHEIRO("(SELECT SUM(T.IMPOSTO_CREDITADO) FROM TRELM_MAT.TRIBUTACAO_ENTRADA T"
        "                    WHERE T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 4)")
        " VCOFINS,",
        "       " DINHEIRO("NE.DESPESAS_ACESSORIAS") " VOUTRO, " DINHEIRO("NE.VALOR_TOTAL") " VNF,",
        "       NE.SEQUENCIAL_TRANSPORTADORA, CASE WHEN NE.TIPO_FRETE = 'C' THEN '0' ELSE '1' END MODFRETE,",
    } + colunasTransportadora() + QStringList{
        devolucao ? "       ' ' PLACA, ' ' UF_PLACA, ' ' RNTC,"
                  : "       NVL(TRANSLATE(NE.PLACA_VEICULO, 'X- .', 'X'), ' ') PLACA, NVL(NE.UF_PLACA, ' ') UF_PLACA, ' ' RNTC,",
        devolucao ? "       TO_CHAR(NVL((SELECT SUM(I.PESO) FROM TRELM_VEN.DEVOLUCAO_CLIENTE_ITEM I"
                    "                     WHERE I.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE), 0)) QVOL,"
                  : "       TO_CHAR(NVL((SELECT SUM(I.QUANTIDADE) FROM TRELM_MAT.ITEM_ENTRADA I"
                    "                     WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA), 0)) QVOL,",
        "       NVL(TRIM(NE.ESPECIE_VOLUMES), ' ') ESP, ' ' MARCA, ' ' NVOL,",
        "       CASE WHEN NVL(P.EXIBE_PESO_NFE_ENTRADA, 1) = 0 THEN ' '",
        "            ELSE TO_CHAR(ROUND(NVL(NE.PESO_LIQUIDO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END PESOL,",
        "       CASE WHEN NVL(P.EXIBE_PESO_NFE_ENTRADA, 1) = 0 THEN ' '",
        "            ELSE TO_CHAR(ROUND(NVL(NE.PESO_BRUTO, 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000') END PESOB,",
        devolucao ? "       NVL(TRIM(SUBSTR(NE.OBSERVACOES, 1, 255)), ' ') INFADFISCO,"
                  : "       ' ' INFADFISCO,",
        devolucao ? "       NVL(TRANSLATE(NE.OBSERVACOES_ADICIONAIS, 'X' || CHR(13) || CHR(10), 'X'), ' ') INFCPL,"
                  : "       NVL(TRANSLATE(CASE WHEN NE.OBSERVACOES_ADICIONAIS IS NOT NULL THEN NE.OBSERVACOES_ADICIONAIS || '. ' END"
                    "                     || SUBSTR(NE.OBSERVACOES, 1, 255), 'X' || CHR(13) || CHR(10), 'X'), ' ') INFCPL,",
        devolucao                  ? "       CASE WHEN DC.TIPO_DEVOLUCAO = 'T' THEN '1' ELSE '0' END EMITENTE"
        : tipo == Entrada::Cooperado ? "       '0' EMITENTE"
                                     : "       CASE WHEN NVL(CE.IMPRIME_NOTA_DEVOLUCAO, 0) = 1 THEN '0' ELSE '1' END EMITENTE",
        "  FROM TRELM_MAT.NOTA_ENTRADA NE",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
        "  JOIN TRELM_FIN.CEP CEPE ON CEPE.CEP = E.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CEPE.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
    };
    // For a return, FO is joined on 1 = 0: the alias stays valid, its columns are all NULL, and
    // each NVL(C.x, FO.x) ends at the customer. The inner join to DC leaves out an incoming
    // invoice without a return record. For the other kinds NVL would prefer the customer, so C is
    // joined only where the invoice has no supplier code; without that condition an invoice
    // carrying both codes would be addressed to the customer.
    if (devolucao)
        q << "  JOIN TRELM_VEN.DEVOLUCAO_CLIENTE DC ON DC.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"
          << "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(NE.CODIGO_CLIENTE, DC.CODIGO_CLIENTE)"
          << "  LEFT JOIN TRELM_MAT.FORNECEDOR FO ON 1 = 0";
    else
        q << "  LEFT JOIN TRELM_MAT.CATEGORIA_NOTA_ENTRADA CE"
             "         ON CE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA"
          << "  LEFT JOIN TRELM_FIS.MODELO_DOCUMENTO_EFD MDE ON MDE.ID_MODELO_DOCUMENTO_EFD = CE.ID_MODELO_DOCUMENTO_EFD"
          << "  LEFT JOIN TRELM_VEN.CONDICAO_PAGAMENTO CPG"
             "         ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = NE.SEQUENCIAL_CONDICAO_PAGAMENTO"
          << "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE AND NE.CODIGO_FORNECEDOR IS NULL"
          << "  LEFT JOIN TRELM_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR";
    // These joins come last because an ON clause may name only tables already joined: EN needs C
    // and FO, and CEPD needs PX and C. Outside the cooperative kind, PX matches nothing, so its
    // tests on ID_PROPRIEDADE_RURAL fail and the address comes from the customer or supplier. The
    // number is padded for the sort because it is compared as text: unpadded, '10' would come
    // before '9'.
    q << (tipo == Entrada::Cooperado
              ? "  LEFT JOIN TRELM_COOP.PROPRIEDADE_RURAL PX ON PX.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL"
              : "  LEFT JOIN TRELM_COOP.PROPRIEDADE_RURAL PX ON 1 = 0")
      << "  LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NVL(C.ID_ENTIDADE, FO.ID_ENTIDADE)"
      << "  LEFT JOIN TRELM_FIN.CEP CEPD ON CEPD.CEP = NVL(PX.CEP, C.CEP)"
      << "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEPD.CODIGO_CIDADE"
      << "  LEFT JOIN TRELM_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = NE.SEQUENCIAL_TRANSPORTADORA"
      << " WHERE NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT C1.NUMERO FROM TRELM.CLAUSULA_IN C1 WHERE C1.CHAVE = 1)"
      << " ORDER BY LPAD(NE.NOTA_ENTRADA, 15, '0')";
    return q;
}

} // namespace

// The outer select shared by the item statements. The caller appends a FROM with an inline view
// named X that supplies ID and the codes, amounts and rates read here, plus INFADPROD when comNota
// is true; a column missing there makes the statement fail. Items are numbered from 1 by X.ID, so
// the final ORDER BY must use X.ID too or the numbers come out of order. semBase leaves VBC blank
// rather than zero. The last line has no comma because the FROM follows it directly.
QStringList texto::colunasItem(bool comNota, bool semBase)
{
    // The TAG columns turn a tax status into the number of the record to write. X.CST has to
    // arrive as two characters: '00' gives '02', '40' gives '06', and a status not in the list
    // gives '06' as well. For PIS and COFINS '01' gives '02' and unlisted ones give '04'. VICMS is
    // worked out here and not read from the item: a base of 200 at 12 per cent gives '24.00'. MAX
    // over CONFIG_TRELM keeps that subquery to one value and makes an empty table read as 'NAO'.
    return QStringList{
        comNota ? "/*PRG #8110*/ SELECT TO_CHAR(ROW_NUMBER() OVER (ORDER BY X.ID)) NITEM, NVL(X.INFADPROD, ' ') INFADPROD,"
                : "/*PRG #8110*/ SELECT TO_CHAR(ROW_NUMBER() OVER (ORDER BY X.ID)) NITEM, ' ' INFADPROD,",
        "       X.CPROD, ' ' CEAN, X.XPROD, X.NCM, ' ' EX_TIPI, ' ' GENERO, X.CFOP, X.UCOM,",
        "       TO_CHAR(NVL(X.Q, 0), 'FM999999999990.0000') QCOM, TO_CHAR(NVL(X.VU, 0), 'FM999999999990.0000') VUNCOM,",
        "       " DINHEIRO("X.VT") " VPROD, ' ' CEANTRIB, X.UCOM UTRIB,",
        "       TO_CHAR(NVL(X.Q, 0), 'FM999999999990.0000') QTRIB, TO_CHAR(NVL(X.VU, 0), 'FM999999999990.0000') VUNTRIB,",
        "       ' ' VFRETE, ' ' VSEG, ' ' VDESC,",
        "       DECODE(X.CST, '00', '02', '10', '03', '20', '04', '30', '05', '40', '06', '51', '07', '60', '08',",
        "              '70', '09', '90', '10', '06') TAG_N,",
        semBase ? "       '0' ORIG, X.CST, '3' MODBC, ' ' VBC, TO_CHAR(NVL(X.AL, 0), 'FM99990.00') PICMS,"
                : "       '0' ORIG, X.CST, '3' MODBC, " DINHEIRO("X.BC") " VBC, TO_CHAR(NVL(X.AL, 0), 'FM99990.00') PICMS,",
        "       " DINHEIRO("X.BC * X.AL / 100") " VICMS,",
        "       CASE WHEN NVL(X.RED, 0) = 0 THEN ' ' ELSE TO_CHAR(X.RED, 'FM99990.00') END PREDBC,",
        "       ' ' MODBCST, ' ' PMVAST, ' ' PREDBCST, ' ' VBCST, ' ' PICMSST, ' ' VICMSST,",
        "       CASE WHEN NVL((SELECT MAX(CT.RECUPERA_IPI) FROM TRELM.CONFIG_TRELM CT), 0) = 1 THEN 'SIM' ELSE 'NAO' END",
        "         CRIA_TAG_O,",
        "       ' ' CLENQ, ' ' CNPJPROD, ' ' CSELO, ' ' QSELO, '999' CENQ,",
        "       CASE WHEN X.CST_IPI IN ('00', '49', '50', '99') THEN '07' ELSE '08' END TAG_O07_O08, X.CST_IPI,",
        "       " DINHEIRO("X.VIPI") " VIPI, " DINHEIRO("X.BIPI") " VBCIPI, TO_CHAR(NVL(X.AIPI, 0), 'FM99990.00') PIPI,",
        "       DECODE(X.CST_PIS, '01', '02', '02', '02', '03', '03', '04', '04', '06', '04', '07', '04', '08', '04',",
        "              '09', '04', '99', '05', '04') TAG_Q,",
        "       X.CST_PIS, " DINHEIRO("X.BPIS") " VBC_PIS, TO_CHAR(NVL(X.APIS, 0), 'FM99990.00') PPIS,",
        "       " DINHEIRO("X.VPIS") " VPIS, TO_CHAR(NVL(X.Q, 0), 'FM999999999990.0000') QBCPROD,",
        "       TO_CHAR(NVL(X.APIS, 0), 'FM999999999990.0000') VALIQPROD,",
        "       DECODE(X.CST_COFINS, '01', '02', '02', '02', '03', '03', '04', '04', '06', '04', '07', '04', '08', '04',",
        "              '09', '04', '99', '05', '04') TAG_S,",
        "       X.CST_COFINS CST_CONFINS, " DINHEIRO("X.BCOF") " VBC_COFINS, TO_CHAR(NVL(X.ACOF, 0), 'FM99990.00') PCOFINS,",
        "       " DINHEIRO("X.VCOF") " VCOFINS, TO_CHAR(NVL(X.Q, 0), 'FM999999999990.0000') QBCPROD_COFINS,",
        "       TO_CHAR(NVL(X.ACOF, 0), 'FM999999999990.0000') VALIQPROD_COFINS",
    };
}


// The joins are built so that they neither multiply nor lose the invoice. The settlement is the
// highest ID linked to it, the reception the lowest ID of the order, and PW the first weighing. PW
// may find nothing and is joined with LEFT, while PS, RT and PG give exactly one row even without
// data, so CROSS JOIN suits them. INDPAG traced: payment forms due 30 days after issue give '1', a
// condition with days '0' gives '0', and since they disagree the result is '2'. When the plate
// comes from the order, its state is the carrier's.
QStringList SqlNFTextoFaturamentoEntrada()
{
    // The settlement (A) when there is one; its order's first cattle reception (RG) gives the
    // carrier and, through the order's first truck weighing with a plate, the plate; the order's
    // weighings give the weights. Either falls back to the invoice's own.
    return QStringList{
        "/*PRG #8110*/ SELECT NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA, NE.CODIGO_EMPRESA, NE.ID_NOTA_FISCAL,",
        "       EN.ID_ENTIDADE, A.ID_ACERTO, NE.ID_PROPRIEDADE_RURAL, NE.ID_ORDEM_COMPRA_GADO,",
        "       NVL(TRIM(P.VERSAO_XML_NFE), ' ') VERSAO,",
        "       'NFe' || TRELM_MAT.CHAVE_ACESSO_NFE(NE.SEQUENCIAL_NOTA_ENTRADA, 'EG') ID,",
        "       TRELM.CODIGO_UF_IBGE(E.UF) CUF, LPAD(NE.SEQUENCIAL_NOTA_ENTRADA, 9, '0') CNF,",
        "       NVL(SUBSTR((SELECT X.CODIGO || ' ' || NO.NOME",
        "                     FROM (SELECT MAX(T.CODIGO_NATUREZA_OPERACAO) CODIGO FROM TRELM_MAT.TRIBUTACAO_ENTRADA T",
        "                            WHERE T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA) X",
        "                     LEFT JOIN TRELM_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = X.CODIGO),",
        "                   1, 60), ' ') NATOP,",
        // Cash (0) when the days add up to 0, term (1) when more; the settlement's payment forms
        // and the invoice's payment condition each say so when present, and 2 ("others") when
        // neither is present or they disagree.
        "       CASE WHEN PG.FORMAS IS NULL AND PG.CONDICAO IS NULL THEN '2'",
        "            WHEN PG.FORMAS IS NOT NULL AND PG.CONDICAO IS NOT NULL AND PG.FORMAS <> PG.CONDICAO THEN '2'",
        "            ELSE NVL(PG.FORMAS, PG.CONDICAO) END INDPAG,",
        "       '55' MOD, NVL(NULLIF(TRELM.SO_NUMERO(NE.SERIE), ''), '1') SERIE, NE.NOTA_ENTRADA NNF,",
        "       NVL(TO_CHAR(NE.DATA_EMISSAO, 'YYYY-MM-DD'), ' ') DEMI, NVL(TO_CHAR(NE.DATA_ENTRADA, 'YYYY-MM-DD'), ' ') DSAIENT,",
        "       '0' TPNF, NVL(CI.CODIGO_MUNICIPIO_IBGE, ' ') CMUNFG, TO_CHAR(NVL(P.FORMATO_IMPRESSAO_DANFE, 1)) TPIMP,",
        "       '1' TPEMIS, SUBSTR(TRELM_MAT.CHAVE_ACESSO_NFE(NE.SEQUENCIAL_NOTA_ENTRADA, 'EG'), 44, 1) CDV,",
        "       TO_CHAR(NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2)) TPAMB, '1' FINNFE, '3' PROCEMI,",
        "       NVL(TRIM(P.VERSAO_PROCESSO_EMISSAO_NFE), ' ') VERPROC,",
    } + colunasEmitente(false) + QStringList{
        "       NVL(TRIM(EN.NOME), NVL(TRIM(FO.RAZAO_SOCIAL), ' ')) XNOMEDEST,",
        "       CASE WHEN PR.INSCRICAO_PRODUTOR IS NOT NULL",
        "            THEN TRELM.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(CIP.UF, EN.UF), 'P')",
        "            ELSE TRELM.COMPLETAR_IE(EN.RG_INSCRICAO, EN.UF, 'J') END IEDEST,",
        "       ' ' ISUF,",
        "       CASE WHEN LENGTH(TRELM.SO_NUMERO(PC.CNPJ)) > 0 OR NVL(FO.TIPO_PESSOA, ' ') = 'J' THEN '02' ELSE '03' END",
        "         TAG_E02_03,",
        "       CASE WHEN LENGTH(TRELM.SO_NUMERO(PC.CNPJ)) > 0 THEN LPAD(TRELM.SO_NUMERO(PC.CNPJ), 14, '0')",
        "            WHEN NVL(FO.TIPO_PESSOA, ' ') = 'J' THEN LPAD(TRELM.SO_NUMERO(NVL(FO.CGC, EN.CPF_CNPJ)), 14, '0')",
        "            ELSE LPAD(TRELM.SO_NUMERO(NVL(EN.CPF_CNPJ, FO.CGC)), 11, '0') END CNPJDEST,",
        "       NVL(TRIM(NVL(CEPP.LOGRADOURO, EN.ENDERECO)), ' ') XLGRDEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN 'SN' ELSE NVL(TRIM(EN.NUMERO), 'SN') END NRODEST,",
        "       ' ' XCPLDEST,",
        "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN NVL(TRIM(CEPP.BAIRRO), 'Sem bairro')",
        "            ELSE NVL(TRIM(EN.BAIRRO), ' ') END XBAIRRODEST,",
        "       NVL(NVL(CIP.CODIGO_MUNICIPIO_IBGE, CIE.CODIGO_MUNICIPIO_IBGE), ' ') CMUNDEST,",
        "       NVL(INITCAP(NVL(CIP.DESCRICAO, EN.CIDADE)), ' ') XMUNDEST, NVL(NVL(CIP.UF, EN.UF), ' ') UFDEST,",
        "       NVL(TRANSLATE(CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.CEP ELSE EN.CEP END, 'X-', 'X'), ' ') CEPDEST,",
        "       '1058' CPAISDEST, 'BRASIL' XPAISDEST,",
        "       " FONE("EN.FONE") " FONEDEST,",
        "       " DINHEIRO("NE.BASE_ICMS") " VBC_ICMS, " DINHEIRO("NE.VALOR_ICMS") " VICMS,",
        "       '0.00' VBCST_ICMS, '0.00' VST, " DINHEIRO("NE.TOTAL_PRODUTOS") " VPROD,",
        "       " DINHEIRO("NE.FRETE") " VFRETE, ' ' VSEG, " DINHEIRO("NE.DESCONTOS") " VDESC, ' ' VII,",
        "       " DINHEIRO("NE.VALOR_IPI") " VIPI,",
        "       " DINHEIRO("(SELECT SUM(T.IMPOSTO_CREDITADO) FROM TRELM_MAT.TRIBUTACAO_ENTRADA T"
        "                    WHERE T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 3)")
        " VPIS,",
        "       " DINHEIRO("(SELECT SUM(T.IMPOSTO_CREDITADO) FROM TRELM_MAT.TRIBUTACAO_ENTRADA T"
        "                    WHERE T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 4)")
        " VCOFINS,",
        "       " DINHEIRO("NE.DESPESAS_ACESSORIAS") " VOUTRO, " DINHEIRO("NE.VALOR_TOTAL") " VNF,",
        "       TR.SEQUENCIAL_TRANSPORTADORA, CASE WHEN NE.TIPO_FRETE = 'C' THEN '0' ELSE '1' END MODFRETE,",
    } + colunasTransportadora() + QStringList{
        "       NVL(TRANSLATE(CASE WHEN A.ID_ACERTO IS NOT NULL THEN NVL(NVL(PW.PLACA, RG.PLACA), NE.PLACA_VEICULO)",
        "                          ELSE NE.PLACA_VEICULO END, 'X- .', 'X'), ' ') PLACA,",
        "       NVL(CASE WHEN A.ID_ACERTO IS NOT NULL AND NVL(PW.PLACA, RG.PLACA) IS NOT NULL THEN TR.UF",
        "                ELSE NE.UF_PLACA END, ' ') UF_PLACA, ' ' RNTC,",
        "       TO_CHAR(NVL(NVL((SELECT SUM(I.QUANTIDADE_CABECAS) FROM TRELM_PEC.ITEM_ESPECIE_NOTA I",
        "                         WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA),",
        "                       (SELECT SUM(D.QUANTIDADE) FROM TRELM_PEC.ITEM_DESCRICAO_NOTA D",
        "                         WHERE D.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)), 0), 'FM999999999990') QVOL,",
        "       NVL(TRIM(NVL((SELECT MAX(G.DESCRICAO)",
        "                       FROM (SELECT I.ID_ESPECIE_GADO FROM TRELM_PEC.ITEM_ESPECIE_NOTA I",
        "                              WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA",
        "                             UNION ALL",
        "                             SELECT D.ID_ESPECIE_GADO FROM TRELM_PEC.ITEM_DESCRICAO_NOTA D",
        "                              WHERE D.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA) S",
        "                       JOIN TRELM_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = S.ID_ESPECIE_GADO",
        "                       JOIN TRELM_PEC.GRUPO_ESPECIE G ON G.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE),",
        "                     NE.ESPECIE_VOLUMES)), ' ') ESP, ' ' MARCA, ' ' NVOL,",
        "       CASE WHEN NVL(P.EXIBE_PESO_NFE_ENTRADA, 1) = 0 THEN ' '",
        "            ELSE TO_CHAR(ROUND(NVL(NVL(PS.LIQUIDO, NE.PESO_LIQUIDO), 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)),",
        "                         'FM999999999990.000') END PESOL,",
        "       CASE WHEN NVL(P.EXIBE_PESO_NFE_ENTRADA, 1) = 0 THEN ' '",
        "            ELSE TO_CHAR(ROUND(NVL(NVL(PS.BRUTO, NE.PESO_BRUTO), 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)),",
        "                         'FM999999999990.000') END PESOB,",
        "       NVL(TRIM(SUBSTR(NE.OBSERVACOES, 1, 255)), ' ') INFADFISCO,",
        "       NVL(CASE WHEN NVL(NE.DESCONTOS, 0) > 0 THEN 'Desconto: ' || " BRASIL("NE.DESCONTOS") " || ' ' END",
        // The Funrural shown on the invoice when the rancher has it detached from the price.
        "           || CASE WHEN NVL(PC.DESTACA_FUNRURAL, 0) = 1 AND NVL(A.VALOR_FUNRURAL, 0) > 0",
        "                   THEN NVL(TRIM(PP.DESCRICAO_FUNRURAL), 'FUNRURAL') || ' ' || " BRASIL("A.ALIQUOTA_FUNRURAL")
        "                        || '% : ' || " BRASIL("A.VALOR_FUNRURAL") " || ' ' END",
        "           || CASE WHEN NVL(NE.ICMS_REC_ORIGEM, 0) > 0",
        "                   THEN 'ICMS rec. na origem: ' || " BRASIL("NE.ICMS_REC_ORIGEM") " || ' ' END",
        "           || CASE WHEN NVL(A.VALOR_ADIANTAMENTO, 0) > 0",
        "                   THEN 'Adiantamento: ' || " BRASIL("A.VALOR_ADIANTAMENTO") " || ' ' END",
        "           || CASE WHEN RT.IRRF > 0 THEN 'IRRF: ' || " BRASIL("RT.IRRF") " || ' ' END",
        "           || CASE WHEN RT.INSS > 0 THEN 'INSS: ' || " BRASIL("RT.INSS") " || ' ' END",
        "           || CASE WHEN RT.CSLL > 0 THEN 'CSLL: ' || " BRASIL("RT.CSLL") " || ' ' END",
        // The settlement's producer invoices: one number, two joined by "e", a range by "a".
        "           || (SELECT 'NFP n. ' || MIN(N.NUMERO_NOTA_FISCAL_PRODUTOR)",
        "                      || CASE WHEN COUNT(*) = 2 THEN ' e ' || MAX(N.NUMERO_NOTA_FISCAL_PRODUTOR)",
        "                              WHEN COUNT(*) > 2 THEN ' a ' || MAX(N.NUMERO_NOTA_FISCAL_PRODUTOR) END",
        "                      || ' de ' || TO_CHAR(MIN(N.DATA_EMISSAO), 'DD/MM/YYYY')",
        "                      || CASE WHEN EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_LOTE AL",
        "                                             JOIN TRELM_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE",
        "                                            WHERE AL.ID_ACERTO = A.ID_ACERTO AND NVL(L.INTEGRAL, 1) = 0)",
        "                              THEN ' ENTRADA PARCIAL' END || '; '",
        "                 FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ACERTO = A.ID_ACERTO HAVING COUNT(*) > 0)",
        "           || CASE WHEN NE.OBSERVACOES_ADICIONAIS IS NOT NULL",
        "                   THEN TRANSLATE(NE.OBSERVACOES_ADICIONAIS, 'X' || CHR(13) || CHR(10), 'X') || '. ' END,",
        "           ' ') INFCPL,",
        "       TO_CHAR(NVL(A.ACERTO_PESSOA_JURIDICA, 0)) EMITENTE",
        "  FROM TRELM_MAT.NOTA_ENTRADA NE",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
        "  JOIN TRELM_FIN.CEP CEPE ON CEPE.CEP = E.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CEPE.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_PEC.PARAMETROS PP ON PP.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR",
        "  LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = FO.ID_ENTIDADE",
        "  LEFT JOIN TRELM_FIN.CIDADE CIE ON CIE.DESCRICAO = EN.CIDADE AND CIE.UF = EN.UF",
        "  LEFT JOIN TRELM_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = EN.ID_ENTIDADE",
        "  LEFT JOIN TRELM_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL",
        "  LEFT JOIN TRELM_FIN.CEP CEPP ON CEPP.CEP = PR.CEP",
        "  LEFT JOIN TRELM_FIN.CIDADE CIP ON CIP.ID_CIDADE = CEPP.CODIGO_CIDADE",
        "  LEFT JOIN TRELM_PEC.ACERTO A",
        "         ON A.ID_ACERTO = (SELECT MAX(AN.ID_ACERTO) FROM TRELM_PEC.ACERTO_NOTA_FISCAL AN",
        "                            WHERE AN.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)",
        "  LEFT JOIN TRELM_PEC.RECEBIMENTO_GADO RG",
        "         ON RG.ID_RECEBIMENTO_GADO = (SELECT MIN(R.ID_RECEBIMENTO_GADO) FROM TRELM_PEC.RECEBIMENTO_GADO R",
        "                                       WHERE R.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO)",
        "  LEFT JOIN LATERAL (SELECT W.PLACA FROM TRELM_PEC.PESAGEM_GADO W",
        "                      WHERE W.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND TRIM(W.PLACA) IS NOT NULL",
        "                      ORDER BY W.DATA_PESAGEM, W.ID_PESAGEM_GADO FETCH FIRST 1 ROWS ONLY) PW ON 1 = 1",
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA TR",
        "         ON TR.SEQUENCIAL_TRANSPORTADORA = CASE WHEN A.ID_ACERTO IS NOT NULL",
        "                                                THEN NVL(RG.SEQUENCIAL_TRANSPORTADORA, NE.SEQUENCIAL_TRANSPORTADORA)",
        "                                                ELSE NE.SEQUENCIAL_TRANSPORTADORA END",
        "  CROSS JOIN LATERAL (SELECT SUM(W.PESO_LIQUIDO) LIQUIDO, SUM(W.PESO_BRUTO) BRUTO FROM TRELM_PEC.PESAGEM_GADO W",
        "                       WHERE W.ID_ORDEM_COMPRA_GADO = NE.ID_ORDEM_COMPRA_GADO) PS",
        "  CROSS JOIN LATERAL (SELECT SUM(CASE WHEN T.CODIGO_TIPO_IMPOSTO = 5 THEN T.IMPOSTO_CREDITADO END) IRRF,",
        "                             SUM(CASE WHEN T.CODIGO_TIPO_IMPOSTO = 6 THEN T.IMPOSTO_CREDITADO END) INSS,",
        "                             SUM(CASE WHEN T.CODIGO_TIPO_IMPOSTO = 11 THEN T.IMPOSTO_CREDITADO END) CSLL",
        "                        FROM TRELM_MAT.TRIBUTACAO_ENTRADA T",
        "                       WHERE T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA) RT",
        "  LEFT JOIN TRELM_VEN.CONDICAO_PAGAMENTO CPG",
        "         ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = NE.SEQUENCIAL_CONDICAO_PAGAMENTO",
        // A condition's days are a list such as "28/35/42": they add up to 0 when no digit but 0.
        "  CROSS JOIN LATERAL (SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F",
        "                                                    WHERE F.ID_ACERTO = A.ID_ACERTO) THEN NULL",
        "                                  WHEN (SELECT SUM(TRUNC(F.DATA) - TRUNC(NE.DATA_EMISSAO))",
        "                                          FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F",
        "                                         WHERE F.ID_ACERTO = A.ID_ACERTO) = 0 THEN '0' ELSE '1' END FORMAS,",
        "                             CASE WHEN TRIM(CPG.DIAS) IS NULL THEN NULL",
        "                                  WHEN NVL(LENGTH(TRIM(TRANSLATE(CPG.DIAS, 'X0/;, ', 'X'))), 0) = 0 THEN '0'",
        "                                  ELSE '1' END CONDICAO FROM DUAL) PG",
        " WHERE NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 1)",
        " ORDER BY LPAD(NE.NOTA_ENTRADA, 15, '0')",
    };
}

// PARTE times 10^12 plus the row's own ID keeps the three groups in order and their IDs apart:
// species item 57 becomes 1000000000057 and description item 57 becomes 2000000000057. This holds
// while the IDs stay below 10^12. Only the first SELECT of the union names the columns and the
// others match by position, so a column added to one has to be added at the same place in all
// three. N gives one row for the invoice, so its CFOP and its no-ICMS mark apply to every item
// alike.
QStringList SqlNFTextoItemFaturamentoEntrada()
{
    // Cattle species items (NCM of the species group), description items (NCM of their own
    // classification, else of their species group), then the ICMS paid at origin as one more item;
    // the CFOP is the invoice's highest operation, and an invoice without ICMS shows no base.
    return colunasItem() + QStringList{
        "  FROM (SELECT Y.PARTE * 1000000000000 + Y.IDP ID, Y.CPROD, Y.XPROD, Y.NCM, N.CFOP_NOTA CFOP, Y.UCOM, Y.Q, Y.VU,",
        "               Y.VT, Y.CST, CASE WHEN N.SEM_ICMS = 1 THEN 0 ELSE Y.BC END BC, Y.AL, Y.RED, Y.CST_IPI, Y.VIPI,",
        "               Y.BIPI, Y.AIPI, Y.CST_PIS, Y.BPIS, Y.APIS, Y.VPIS, Y.CST_COFINS, Y.BCOF, Y.ACOF, Y.VCOF",
        "          FROM (SELECT 1 PARTE, I.ID_ITEM_ESPECIE_NOTA IDP, NVL(TO_CHAR(I.ID_ESPECIE_GADO), ' ') CPROD,",
        "                       NVL(G.DESCRICAO, ' ') XPROD, LPAD(NVL(TRANSLATE(CF.CODIGO_NCM, 'X.', 'X'), '0'), 8, '0') NCM,",
        "                       NVL(I.CODIGO_UNIDADE_MEDIDA, 'CB') UCOM,",
        "                       I.QUANTIDADE Q, I.VALOR_UNITARIO VU, I.VALOR_TOTAL VT,",
        "                       SUBSTR(LPAD(NVL(I.SITUACAO_TRIBUTARIA_ICMS, '040'), 3, '0'), 2, 2) CST,",
        "                       I.BASE_CALCULO_ICMS BC, I.ALIQUOTA_ICMS AL, I.REDUCAO_BASE_ICMS RED,",
        "                       NVL(I.SITUACAO_TRIBUTARIA_IPI, '52') CST_IPI, I.VALOR_IPI_NFE VIPI, I.BASE_CALCULO_IPI BIPI,",
        "                       I.ALIQUOTA_IPI_NFE AIPI, NVL(I.SITUACAO_TRIBUTARIA_PIS, '07') CST_PIS, I.BASE_CALCULO_PIS BPIS,",
        "                       I.ALIQUOTA_PERCENTUAL_PIS APIS, I.VALOR_PIS_NFE VPIS,",
        "                       NVL(I.SITUACAO_TRIBUTARIA_COFINS, '07') CST_COFINS, I.BASE_CALCULO_COFINS BCOF,",
        "                       I.ALIQUOTA_PERCENTUAL_COFINS ACOF, I.VALOR_COFINS_NFE VCOF",
        "                  FROM TRELM_PEC.ITEM_ESPECIE_NOTA I",
        "                  LEFT JOIN TRELM_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO",
        "                  LEFT JOIN TRELM_PEC.GRUPO_ESPECIE GE ON GE.ID_GRUPO_ESPECIE = G.ID_GRUPO_ESPECIE",
        "                  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = GE.ID_CLASSIFICACAO_FISCAL",
        "                 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
        "                UNION ALL",
        "                SELECT 2, D.ID_ITEM_DESCRICAO_NOTA, NVL(TO_CHAR(D.ID_ESPECIE_GADO), ' '),",
        "                       NVL(SUBSTR(NVL(D.DESCRICAO_ITEM, D.DESCRICAO), 1, 120), ' '),",
        "                       LPAD(NVL(TRANSLATE(NVL(CFD.CODIGO_NCM, CF.CODIGO_NCM), 'X.', 'X'), '0'), 8, '0'),",
        "                       NVL(D.CODIGO_UNIDADE_MEDIDA, 'CB'), NVL(D.QUANTIDADE, D.PESO), D.VALOR_UNITARIO,",
        "                       D.VALOR_TOTAL_ITEM, SUBSTR(LPAD(NVL(D.SITUACAO_TRIBUTARIA_ICMS, '040'), 3, '0'), 2, 2),",
        "                       D.VALOR_TOTAL_ITEM, D.ALIQUOTA_ICMS, D.REDUCAO_ICMS, NVL(D.SITUACAO_TRIBUTARIA_IPI, '52'),",
        "                       D.VALOR_IPI, NULL, D.ALIQUOTA_IPI_NFE, NVL(D.SITUACAO_TRIBUTARIA_PIS, '07'), D.BASE_CALCULO_PIS,",
        "                       D.ALIQUOTA_PERCENTUAL_PIS, D.VALOR_PIS_NFE, NVL(D.SITUACAO_TRIBUTARIA_COFINS, '07'),",
        "                       D.BASE_CALCULO_COFINS, D.ALIQUOTA_PERCENTUAL_COFINS, D.VALOR_COFINS_NFE",
        "                  FROM TRELM_PEC.ITEM_DESCRICAO_NOTA D",
        "                  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CFD ON CFD.ID_CLASSIFICACAO_FISCAL = D.ID_CLASSIFICACAO_FISCAL",
        "                  LEFT JOIN TRELM_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = D.ID_ESPECIE_GADO",
        "                  LEFT JOIN TRELM_PEC.GRUPO_ESPECIE GE ON GE.ID_GRUPO_ESPECIE = G.ID_GRUPO_ESPECIE",
        "                  LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = GE.ID_CLASSIFICACAO_FISCAL",
        "                 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
        "                UNION ALL",
        "                SELECT 3, 0, 'CFOP' || NVL(TO_CHAR((SELECT MAX(T.CODIGO_NATUREZA_OPERACAO)",
        "                                                     FROM TRELM_MAT.TRIBUTACAO_ENTRADA T",
        "                                                    WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA)), ''),",
        "                       'DESPESAS ACESSORIAS-ADICIONAL DE CUSTO', '00000000', 'UN', 1, A.ICMS_ORIGEM, A.ICMS_ORIGEM,",
        "                       '90', A.ICMS_ORIGEM, 0, 0, '52', 0, 0, 0, '07', 0, 0, 0, '07', 0, 0, 0",
        "                  FROM TRELM_PEC.ACERTO A",
        "                 WHERE A.ID_ACERTO = (SELECT MAX(AN.ID_ACERTO) FROM TRELM_PEC.ACERTO_NOTA_FISCAL AN",
        "                                       WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA)",
        "                   AND NVL(A.ICMS_ORIGEM, 0) > 0) Y",
        "          CROSS JOIN (SELECT CASE WHEN NVL(NE.VALOR_ICMS, 0) = 0 THEN 1 ELSE 0 END SEM_ICMS,",
        "                             NVL(LPAD(TO_CHAR((SELECT MAX(T.CODIGO_NATUREZA_OPERACAO)",
        "                                                 FROM TRELM_MAT.TRIBUTACAO_ENTRADA T",
        "                                                WHERE T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)), 4, '0'),",
        "                                 ' ') CFOP_NOTA",
        "                        FROM TRELM_MAT.NOTA_ENTRADA NE WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA) N) X",
        " ORDER BY X.ID",
    };
}







// These three take no argument so that their addresses fit the function pointers of kConsultas;
// the kind is fixed here in place of being passed through the table.
QStringList SqlNFTextoEntradaSuprimento() { return cabecalhoEntrada(Entrada::Suprimento); }
// It differs from the supply invoice in two places only: the rural property that may replace the
// addressee's data, and EMITENTE, which is always '0' instead of following the invoice's category.
QStringList SqlNFTextoCooperados() { return cabecalhoEntrada(Entrada::Cooperado); }
// Volumes are the summed weight of the return's items, not a quantity of pieces, and EMITENTE is
// '1' only when the return's type is 'T'.
QStringList SqlNFTextoDevolucaoSaida() { return cabecalhoEntrada(Entrada::DevolucaoCliente); }

// The item's own details serve as its description, and the material's registered name is looked up
// only when they are blank; either is cut at 120 characters. IPI amounts are fixed at zero, so the
// IPI columns carry just the status.
QStringList SqlNFTextoItemEntradaSuprimento()
{
    // The CFOP belongs to the invoice and not to the item: it is the highest operation code among
    // the invoice's tax rows, repeated on each item. The NCM loses its dots and is padded to eight
    // digits, so '0402.10.10' becomes '04021010' and a missing code '00000000'. ICMS status is
    // stored with three characters and the last two are kept: '040' gives '40', while a stored
    // '40' is padded first and gives the same.
    return colunasItem() + QStringList{
        "  FROM (SELECT I.ID_ITEM_ENTRADA ID, NVL(TO_CHAR(I.CODIGO_MATERIAL), ' ') CPROD,",
        "               NVL(SUBSTR(NVL(TRIM(I.DETALHES), (SELECT MA.NOME FROM TRELM_MAT.MATERIAL MA",
        "                                                  WHERE MA.CODIGO_MATERIAL = I.CODIGO_MATERIAL)), 1, 120), ' ') XPROD,",
        "               LPAD(NVL(TRANSLATE(I.CODIGO_NCM, 'X.', 'X'), '0'), 8, '0') NCM,",
        "               NVL(LPAD(TO_CHAR((SELECT MAX(T.CODIGO_NATUREZA_OPERACAO) FROM TRELM_MAT.TRIBUTACAO_ENTRADA T",
        "                                  WHERE T.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA)), 4, '0'), ' ') CFOP,",
        "               NVL(I.CODIGO_UNIDADE_MEDIDA, 'UN') UCOM, I.QUANTIDADE Q, I.VALOR_UNITARIO VU, I.VALOR_TOTAL VT,",
        "               SUBSTR(LPAD(NVL(I.SITUACAO_TRIBUTARIA_ICMS, '040'), 3, '0'), 2, 2) CST, I.BASE_CALCULO_ICMS BC,",
        "               I.ALIQUOTA_ICMS AL, 0 RED, NVL(I.SITUACAO_TRIBUTARIA_IPI, '52') CST_IPI, 0 VIPI, 0 BIPI, 0 AIPI,",
        "               NVL(I.SITUACAO_TRIBUTARIA_PIS, '07') CST_PIS, I.BASE_CALCULO_PIS BPIS, I.ALIQUOTA_PIS APIS,",
        "               I.VALOR_PIS VPIS, NVL(I.SITUACAO_TRIBUTARIA_COFINS, '07') CST_COFINS, I.BASE_CALCULO_COFINS BCOF,",
        "               I.ALIQUOTA_COFINS ACOF, I.VALOR_COFINS VCOF",
        "          FROM TRELM_MAT.ITEM_ENTRADA I",
        "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA) X",
        " ORDER BY X.ID",
    };
}

// Traced with 100.4 received and a conversion factor of 1.5: the quantity printed is 150.6000, but
// the total uses 151 liters, so at a unit value of 2.00 it is 302.00 and not 301.20. A missing
// factor counts as 1. The inner join on TIPO_LEITE drops the milk types not marked for printing,
// and rows with zero quantity are left out before it. The tax fields are constants with status 40,
// and the base is asked for as a blank.
QStringList SqlNFTextoItemCooperados()
{
    // The milk the invoice pays: the received items and the composition items priced on them, of
    // milk types printed on the invoice, in liters (the received quantity by the type's
    // conversion factor); the total is the liters rounded to whole ones by the unit value.
    return colunasItem(false, true) + QStringList{
        "  FROM (SELECT Y.PARTE * 1000000000000 + Y.IDP ID, TO_CHAR(TL.CODIGO_TIPO_LEITE) CPROD,",
        "               NVL(SUBSTR(TL.DESCRICAO, 1, 120), ' ') XPROD,",
        "               LPAD(NVL(TRANSLATE(CF.CODIGO_NCM, 'X.', 'X'), '0'), 8, '0') NCM,",
        "               NVL(LPAD(TO_CHAR((SELECT MAX(T.CODIGO_NATUREZA_OPERACAO) FROM TRELM_MAT.TRIBUTACAO_ENTRADA T",
        "                                  WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA)), 4, '0'), ' ') CFOP,",
        "               'LT' UCOM, Y.QUANTIDADE * NVL(TL.FATOR_CONVERSAO, 1) Q, Y.VALOR_UNITARIO VU,",
        "               ROUND(ROUND(Y.QUANTIDADE * NVL(TL.FATOR_CONVERSAO, 1)) * NVL(Y.VALOR_UNITARIO, 0), 2) VT,",
        "               '40' CST, 0 BC, 0 AL, 0 RED, '52' CST_IPI, 0 VIPI, 0 BIPI, 0 AIPI,",
        "               '07' CST_PIS, 0 BPIS, 0 APIS, 0 VPIS, '07' CST_COFINS, 0 BCOF, 0 ACOF, 0 VCOF",
        "          FROM (SELECT 1 PARTE, R.ID_ITEM_RECEBIMENTO IDP, R.CODIGO_TIPO_LEITE, R.QUANTIDADE, R.VALOR_UNITARIO",
        "                  FROM TRELM_COOP.ITEM_RECEBIMENTO R",
        "                 WHERE R.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND R.QUANTIDADE > 0",
        "                UNION ALL",
        "                SELECT 2, C.ID_ITEM_RECEBIMENTO_COMPOSICAO, C.CODIGO_TIPO_LEITE, C.QUANTIDADE, C.VALOR_UNITARIO",
        "                  FROM TRELM_COOP.ITEM_RECEBIMENTO_COMPOSICAO C",
        "                  JOIN TRELM_COOP.ITEM_RECEBIMENTO R ON R.ID_ITEM_RECEBIMENTO = C.ID_ITEM_RECEBIMENTO",
        "                 WHERE R.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND C.QUANTIDADE > 0) Y",
        "          JOIN TRELM_COOP.TIPO_LEITE TL ON TL.CODIGO_TIPO_LEITE = Y.CODIGO_TIPO_LEITE AND TL.IMPRIME_NOTA = 1",
        "          LEFT JOIN TRELM_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = TL.ID_CLASSIFICACAO_FISCAL) X",
        " ORDER BY X.ID",
    };
}

// Items of a customer's return are sold by weight: PESO is the quantity and the total is worked
// out here from weight and unit value, so 12.5 at 8.40 gives 105.00. A missing weight or value
// counts as zero instead of making the total NULL. NCM, bases and rates are constants; only the
// tax statuses come from the item.
QStringList SqlNFTextoItemDevolucaoSaida()
{
    // The item knows its return but not the incoming invoice, so DC is joined to reach
    // SEQUENCIAL_NOTA_ENTRADA, for the filter as well as for the CFOP. The product is a LEFT JOIN:
    // an item whose product is gone still prints, with a blank code and description and the unit
    // 'KG'.
    return colunasItem() + QStringList{
        "  FROM (SELECT I.ID_DEVOLUCAO_CLIENTE_ITEM ID, NVL(TO_CHAR(PR.CODIGO_PRODUTO), ' ') CPROD,",
        "               NVL(SUBSTR(PR.DESCRICAO, 1, 120), ' ') XPROD, '00000000' NCM,",
        "               NVL(LPAD(TO_CHAR((SELECT MAX(T.CODIGO_NATUREZA_OPERACAO) FROM TRELM_MAT.TRIBUTACAO_ENTRADA T",
        "                                  WHERE T.SEQUENCIAL_NOTA_ENTRADA = DC.SEQUENCIAL_NOTA_ENTRADA)), 4, '0'), ' ') CFOP,",
        "               NVL(TRIM(PR.CODIGO_UNIDADE_MEDIDA), 'KG') UCOM, I.PESO Q, I.VALOR_UNITARIO VU,",
        "               NVL(I.PESO, 0) * NVL(I.VALOR_UNITARIO, 0) VT,",
        "               SUBSTR(LPAD(NVL(I.SITUACAO_TRIBUTARIA_ICMS, '040'), 3, '0'), 2, 2) CST, 0 BC, 0 AL, 0 RED,",
        "               '52' CST_IPI, 0 VIPI, 0 BIPI, 0 AIPI, NVL(I.SITUACAO_TRIBUTARIA_PIS, '07') CST_PIS, 0 BPIS, 0 APIS,",
        "               0 VPIS,",
        "               NVL(I.SITUACAO_TRIBUTARIA_COFINS, '07') CST_COFINS, 0 BCOF, 0 ACOF, 0 VCOF",
        "          FROM TRELM_VEN.DEVOLUCAO_CLIENTE_ITEM I",
        "          JOIN TRELM_VEN.DEVOLUCAO_CLIENTE DC ON DC.ID_DEVOLUCAO_CLIENTE = I.ID_DEVOLUCAO_CLIENTE",
        "          LEFT JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "         WHERE DC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA) X",
        " ORDER BY X.ID",
    };
}

// The sale invoices that a customer's return gives back. Several returned items often come from
// the same sale, and DISTINCT folds them into one reference; it works because all the selected
// columns belong to the sale invoice, its company or its customer, so adding an item column would
// bring the repeats back.
QStringList SqlNFTextoReferenciadasDevSaida()
{
    // A sale without an access key has a blank REFNFE, and the remaining columns still identify it
    // by state, year and month, document, series and number. TRANSLATE removes the hyphen and the
    // letter U from the series, so 'U-1' becomes '1'. With DISTINCT, Oracle accepts only selected
    // expressions in ORDER BY, hence the alias NNF; being text, it puts '10' before '9'.
    return QStringList{
        "/*PRG #8110*/ SELECT DISTINCT NVL(NS.CHAVE_ACESSO_NFE, ' ') REFNFE, TRELM.CODIGO_UF_IBGE(E.UF) CUF,",
        "       TO_CHAR(NS.DATA_EMISSAO, 'YYMM') AAMM,",
        "       CASE WHEN C.TIPO_PESSOA = 'J' THEN TRELM.SO_NUMERO(C.CGC) ELSE TRELM.SO_NUMERO(E.CNPJ) END CNPJ,",
        "       '01' MOD, TRANSLATE(TO_CHAR(NS.SERIE), 'X-U', 'X') SERIE, TO_CHAR(NS.NOTA_SAIDA) NNF,",
        "       ' Nota fiscal Nro. ' || TO_CHAR(NS.NOTA_SAIDA) || ' emitida em: ' || TO_CHAR(NS.DATA_EMISSAO, 'DD/MM/YYYY')",
        "         OBSERVACAO, 'D' TIPO",
        "  FROM TRELM_VEN.DEVOLUCAO_CLIENTE DC",
        "  JOIN TRELM_VEN.DEVOLUCAO_CLIENTE_ITEM I ON I.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE",
        "  JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
        " WHERE DC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
        " ORDER BY NNF",
    };
}



// Feeds the checking report with one row for each item, the invoice's data repeated on each of
// them. The invoices are picked by ID_NOTA from CLAUSULA_IN under key 2, apart from key 1 that the
// text's headers use, so the two selections do not disturb each other.
QStringList SqlRelatorioConferencia()
{
    // The LEFT JOIN keeps an invoice without items, as one row whose item columns are NULL. Codes
    // are shifted for the report: document type 0 becomes 2 and any other 1; freight 0 becomes 1
    // and 1 becomes 2, while other freight codes give NULL because DECODE has no default. Dates
    // are cut to their first ten characters before conversion, which drops the time. HORA_SAIDA is
    // the database's clock when the report runs, not a stored time. Rows must stay sorted by
    // invoice for its items to come out together.
    return QStringList{
        "/*PRG #8110*/ SELECT N.ID_NOTA ID_NOTA_FISCAL, N.NOME_EMIT, N.ENDERECO_EMIT || ', ' || N.NUMERO_EMIT || ' - '",
        "       || N.BAIRRO_EMIT ENDERECO_EMIT, N.MUNICIPIO_EMIT || ' - ' || N.UF_EMIT || ' - CEP ' || N.CEP_EMIT MUNICIPIO_EMIT,",
        "       N.NUMERO_DOCUMENTO, N.SERIE, TRELM.FORMATA_CNPJ(N.CNPJ_EMIT) CNPJ_EMIT_F, N.NATUREZA_OPERACAO, N.CHAVE_ACESSO,",
        "       N.NOME_DEST, TRELM.FORMATA_CNPJ(N.DOCUMENTO_DEST) CNPJ_DEST_F,",
        "       N.ENDERECO_DEST || ', ' || N.NUMERO_DEST || ' - ' || N.BAIRRO_DEST ENDERECO_DEST,",
        "       N.MUNICIPIO_DEST || ' - ' || N.UF_DEST || ' - CEP ' || N.CEP_DEST MUNICIPIO_DEST,",
        "       CASE WHEN N.TIPO_DOCUMENTO = 0 THEN 2 ELSE 1 END TIPO_NOTA, LPAD(N.ID_NOTA, 8, '0') NOTA_SAIDA,",
        "       TO_CHAR(TO_DATE(SUBSTR(N.DH_EMISSAO, 1, 10), 'YYYY-MM-DD'), 'DD/MM/YYYY') DATA_EMISSAO,",
        "       TO_CHAR(TO_DATE(SUBSTR(N.DH_SAIDA_ENTRADA, 1, 10), 'YYYY-MM-DD'), 'DD/MM/YYYY') DATA_SAIDA,",
        "       TO_CHAR(SYSDATE, 'HH24:MI') HORA_SAIDA,",
        "       DECODE(N.FORMA_PAGAMENTO, 0, 'PAGAMENTO A VISTA', 1, 'PAGAMENTO A PRAZO', 2, 'OUTROS') DESCRICAO_FATURAMENTO,",
        "       DECODE(N.MODALIDADE_FRETE, 0, 1, 1, 2) MODALIDADE_FRETES, TRELM.FORMATA_CNPJ(N.DOCUMENTO_TRANSP) CNPJ_TRANSP_F,",
        "       N.BASE_ICMS, N.VALOR_ICMS, N.VPROD, N.VFRETE, N.VNF, N.PESO_BRUTO, N.PESO_LIQUIDO,",
        "       I.CODIGO_PRODUTO, I.DESCRICAO, I.UNIDADE_TRIBUTAVEL, I.QUANTIDADE, I.VALOR_UNITARIO VALOR_UNITARIO_N,",
        "       I.TOTAL_ITEM, I.CST_ICMS",
        "  FROM TRELM_NFE.VW_NFE2 N",
        "  LEFT JOIN TRELM_NFE.VW_ITEM_NFE2 I ON I.ID_NOTA_FISCAL = N.ID_NOTA",
        " WHERE N.ID_NOTA IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 2)",
        " ORDER BY N.ID_NOTA, I.NUMERO_ITEM",
    };
}

// The instalments of one invoice for the same report, bound as :NOTA with the value that the other
// statement returns as ID_NOTA_FISCAL. The earliest due date comes first, and NDUP settles the
// order of instalments due on the same day.
QStringList SqlRelatorioFatura()
{
    return QStringList{
        "/*PRG #8110*/ SELECT F.NFAT, F.NDUP, F.DATA_VENCIMENTO, F.VDUP",
        "  FROM TRELM_NFE.VW_FATURA2 F",
        " WHERE F.ID_NOTA_FISCAL = :NOTA",
        " ORDER BY F.DATA_VENCIMENTO, F.NDUP",
    };
}

namespace {

// The loading invoices of the companies the installation names (TRELM_NFE_PRODUZIDA_POR_CNPJS, a
// comma list of CNPJs) open their remarks with the producer and its SIF; a company may have a
// fixed producer name (TRELM_NFE_PRODUTOR_<CNPJ digits>).
std::vector<LinhaNFe> comProdutora(std::vector<LinhaNFe> notas)
{
    // Settings are read at each call, so the list of companies is taken as it stands when the
    // headers are fetched.
    const platform::Settings& cfg = platform::Settings::instance();
    QStringList cnpjs;
    // Splitting an empty setting still gives one empty piece. Skipping blank pieces keeps it out
    // of the list, where it would otherwise match an invoice whose CNPJ is empty. Both sides of
    // the comparison are cut to digits, so '12.345.678/0001-95' in the setting matches
    // '12345678000195' in the row. With nothing configured the list is empty and the invoices pass
    // through unchanged.
    for (const QString& c : QString::fromStdString(cfg.value("TRELM_NFE_PRODUZIDA_POR_CNPJS", "")).split(QLatin1Char(',')))
        if (!c.trimmed().isEmpty())
            cnpjs << c.trimmed().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    for (LinhaNFe& n : notas) {
        const QString cnpj = n[QStringLiteral("CNPJ_EMPRESA")].remove(QRegularExpression(QStringLiteral("[^0-9]")));
        const QString sif = n[QStringLiteral("SIF")].trimmed();
        // Both conditions are needed: an invoice without a SIF number stays as it is even when its
        // company is listed, since the sentence would end without the number it is there to give.
        if (sif.isEmpty() || !cnpjs.contains(cnpj))
            continue;
        // The setting's name ends in the digits of the CNPJ, without dots, slash or hyphen; a name
        // written with them is not found, and the company's registered name is used instead.
        const QString fixo = QString::fromStdString(cfg.value("TRELM_NFE_PRODUTOR_" + cnpj.toStdString(), ""));
        const QString nome = fixo.isEmpty() ? n[QStringLiteral("RAZAO_EMPRESA")].trimmed() : fixo;
        const QString resto = n[QStringLiteral("infCpl")].trimmed();
        // For a producer 'X' with SIF 123 and remarks 'Lote 7' the field becomes 'MERCADORIA
        // PRODUZIDA POR X SIF 123. Lote 7'. The new text goes in front of what the field already
        // holds, so running this twice over the same rows would repeat the sentence.
        n.set(QStringLiteral("infCpl"), QStringLiteral("MERCADORIA PRODUZIDA POR ") + nome + QStringLiteral(" SIF ") + sif
                                            + QStringLiteral(". ") + resto);
    }
    return notas;
}

} // namespace

namespace {

// The queries of each kind: header, items and, for the kinds that reference other invoices, the
// references.
struct ConsultasTipo {
    // The code of the kind as the callers pass it; it is compared whole and with its letter case.
    const char* tpnf;
    // Pointers to the builders, not finished SQL, so a statement's text is put together only when
    // its kind is asked for.
    QStringList (*cabecalho)();
    // Runs with one bind, SEQUENCIAL_NOTA, supplied by daNota().
    QStringList (*itens)();
    // Null for the kinds that reference no other invoice. referencias() tests it before the call,
    // and any new use has to do the same.
    QStringList (*referencias)();
};

// The one place where a kind gets its statements for cabecalhos(), itens() and referencias(). A
// new kind needs a row here, and also a look at exibicao(), which chooses its SQL by its own tests
// and does not consult this table.
const ConsultasTipo kConsultas[] = {
    {"F", SqlNFTextoFaturamento, SqlNFTextoItemFaturamento, nullptr},
    {"A", SqlNFTextoAvulsa, SqlNFTextoItemAvulsa, SqlNFTextoReferenciadasAvulsa},
    {"DE", SqlNFTextoDevolucaoEntrada, SqlNFTextoItemDevolucaoEntrada, SqlNFTextoReferenciadasDevEntrada},
    {"DS", SqlNFTextoDevolucaoSaida, SqlNFTextoItemDevolucaoSaida, SqlNFTextoReferenciadasDevSaida},
    {"FE", SqlNFTextoFaturamentoEntrada, SqlNFTextoItemFaturamentoEntrada, nullptr},
    {"ES", SqlNFTextoEntradaSuprimento, SqlNFTextoItemEntradaSuprimento, nullptr},
    {"EC", SqlNFTextoCooperados, SqlNFTextoItemCooperados, nullptr},
};

// Finds the statements of a kind, or throws when the code is not listed, so callers never get an
// empty entry to check for. The reference stays valid for the whole run because the table is
// static.
const ConsultasTipo& consultas(const QString& tpnf)
{
    // The comparison takes the whole code, so 'F' does not pick up 'FE', and the order of the rows
    // in the table has no effect.
    for (const ConsultasTipo& c : kConsultas)
        if (tpnf == QLatin1String(c.tpnf))
            return c;
    indisponivel(tpnf);
}

db::Params daNota(const QString& sequencia)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA"), sequencia.toDouble(), db::FieldType::Float);
    return p;
}

} // namespace

// Gives number, series and party of one invoice for display. The kind decides two things apart
// from each other: the table the invoice is in, and who the party is. A return to a supplier
// ("DE") is an outgoing invoice with a supplier, and a customer's return ("DS") an incoming one
// with a customer, which is why both are tested by name. "DE" must be tested before the general
// outgoing case, which would look for a customer. An unknown kind does not throw here;
// tipoEntrada() alone decides its branch.
std::optional<NotaSolicitada> ConsultasNFeTexto::exibicao(const QString& tpnf, double sequencia)
{
    db::Params p;
    p.set(QStringLiteral("SEQ"), sequencia, db::FieldType::Float);
    QString sql;
    if (tpnf == QLatin1String("DE"))
        sql = QStringLiteral("SELECT LPAD(NS.NOTA_SAIDA, 9, '0'), LPAD(NS.SERIE, 3, '0'),"
                             " NS.CODIGO_FORNECEDOR || ' - ' || SUBSTR(F.RAZAO_SOCIAL, 1, 40)"
                             " FROM TRELM_MAT.NOTA_SAIDA NS LEFT JOIN TRELM_MAT.FORNECEDOR F"
                             " ON F.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ");
    else if (!tipoEntrada(tpnf))
        sql = QStringLiteral("SELECT LPAD(NS.NOTA_SAIDA, 9, '0'), LPAD(NS.SERIE, 3, '0'),"
                             " NS.CODIGO_CLIENTE || ' - ' || SUBSTR(C.RAZAO_SOCIAL, 1, 40)"
                             " FROM TRELM_MAT.NOTA_SAIDA NS LEFT JOIN TRELM_FIN.CLIENTE C"
                             " ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ");
    else if (tpnf == QLatin1String("DS"))
        sql = QStringLiteral("SELECT LPAD(NE.NOTA_ENTRADA, 9, '0'), LPAD(NE.SERIE, 3, '0'),"
                             " NE.CODIGO_CLIENTE || ' - ' || SUBSTR(C.RAZAO_SOCIAL, 1, 40)"
                             " FROM TRELM_MAT.NOTA_ENTRADA NE LEFT JOIN TRELM_FIN.CLIENTE C"
                             " ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQ");
    else
        sql = QStringLiteral("SELECT LPAD(NE.NOTA_ENTRADA, 9, '0'), LPAD(NE.SERIE, 3, '0'),"
                             " NVL(TO_CHAR(EN.ID_ENTIDADE), TO_CHAR(NE.CODIGO_FORNECEDOR)) || ' - '"
                             " || SUBSTR(NVL(EN.NOME, F.RAZAO_SOCIAL), 1, 40)"
                             " FROM TRELM_MAT.NOTA_ENTRADA NE"
                             " LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR"
                             " LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE"
                             " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQ");
    // All four texts use the same bind :SEQ and return number, series and party in the same order,
    // because the values are read by position. Number 1234 comes back as '000001234' and series
    // '1' as '001'; the party is a code, ' - ' and up to 40 characters of the name.
    const db::Result r = sessao_.execute(sql, p);
    // No row means that the sequence does not exist in the table chosen for this kind. Since the
    // party is a LEFT JOIN, an invoice whose party is not registered still counts as found.
    if (!r.rowCount())
        return std::nullopt;
    // The cast to an integer matters: QString::number() on a double keeps six significant digits,
    // so 1234567 would read '1.23457e+06' and could no longer be used as a key.
    return NotaSolicitada{QString::number(qint64(sequencia)), r.value(0, 0).toString(), r.value(0, 1).toString(),
                          r.value(0, 2).toString()};
}

// Reads the headers of all the selected invoices at once, one row each. Nothing is bound, so the
// caller must have written the sequences to CLAUSULA_IN before this call, where this session can
// see them. An unlisted kind throws before anything is sent to the database.
std::vector<LinhaNFe> ConsultasNFeTexto::cabecalhos(const QString& tpnf)
{
    std::vector<LinhaNFe> notas = linhas(sessao_.execute(consultas(tpnf).cabecalho().join('\n')));
    // Kind "F" alone gets the producer's sentence, because comProdutora() depends on the fields
    // CNPJ_EMPRESA, SIF and RAZAO_EMPRESA of its header rows. The rows are moved only when this
    // branch is taken, so for the other kinds the list is still whole when it is returned.
    return tpnf == QLatin1String("F") ? comProdutora(std::move(notas)) : notas;
}

// Runs the item statement of the kind for one invoice. The sequence is the SEQUENCIAL_NOTA of a
// header row of the same kind; incoming and outgoing invoices are numbered in separate tables, so
// a sequence paired with the wrong kind would read another invoice.
std::vector<LinhaNFe> ConsultasNFeTexto::itens(const QString& tpnf, const QString& sequencia)
{
    return linhas(sessao_.execute(consultas(tpnf).itens().join('\n'), daNota(sequencia)));
}

std::vector<LinhaNFe> ConsultasNFeTexto::referencias(const QString& tpnf, const QString& sequencia)
{
    const ConsultasTipo& c = consultas(tpnf);
    // A kind without references answers with an empty list and no trip to the database. An
    // unlisted kind never gets this far, because the lookup above has already thrown, so an empty
    // list always means a known kind.
    if (!c.referencias)
        return {};
    return linhas(sessao_.execute(c.referencias().join('\n'), daNota(sequencia)));
}

// Returns the extra remarks as separate texts, one for each row and taken from the first column,
// in the order of the statement; joining them is left to the caller. The kind is bound as a value,
// so one statement serves all kinds, and a code missing from kConsultas is not refused here.
QStringList ConsultasNFeTexto::infCpl(const QString& sequencia, const QString& empresa, const QString& tpnf)
{
    db::Params p = daNota(sequencia);
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa.toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("TPNF"), tpnf, db::FieldType::String);
    const db::Result r = sessao_.execute(SqlNFTextoInfCpl().join('\n'), p);
    QStringList saida;
    for (int i = 0; i < r.rowCount(); ++i)
        saida << r.value(i, 0).toString();
    return saida;
}

// Gives the finished sentence 'Total NFP.: ...;' or an empty text. The header must have the order
// and the property among its fields, as the one of kind "FE" does; when they are empty they bind
// as 0.
QString ConsultasNFeTexto::totalNFP(const LinhaNFe& cabecalho)
{
    // Only the producer invoices that carry a cattle species of this invoice.
    db::Params p = daNota(cabecalho[QStringLiteral("SEQUENCIAL_NOTA")]);
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), cabecalho[QStringLiteral("ID_ORDEM_COMPRA_GADO")].toDouble(),
          db::FieldType::Float);
    p.set(QStringLiteral("ID_PROPRIEDADE_RURAL"), cabecalho[QStringLiteral("ID_PROPRIEDADE_RURAL")].toDouble(),
          db::FieldType::Float);
    // EXISTS is used instead of a join so that a producer invoice counts once however many of its
    // items match: joined, one of 1000.00 with two matching items would add 2000.00. HAVING
    // COUNT(*) > 0 removes the row that a SUM without GROUP BY gives even when nothing matches,
    // which would otherwise print a total without an amount.
    const db::Result r = sessao_.execute(
        QStringLiteral("/*PRG #8110*/ SELECT 'Total NFP.: ' || " BRASIL("SUM(N.VALOR_TOTAL)") " || ';' NFP_VALOR_TOTAL"
                       " FROM TRELM_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
                       " AND N.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"
                       " AND EXISTS (SELECT 1 FROM TRELM_PEC.ITEM_NOTA_FISCAL_PRODUTOR I"
                       " WHERE I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR"
                       " AND I.ID_ESPECIE_GADO IN (SELECT E.ID_ESPECIE_GADO FROM TRELM_PEC.ITEM_ESPECIE_NOTA E"
                       " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA)) HAVING COUNT(*) > 0"),
        p);
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

// One text for each payment form of the settlement, with its amount and due date, earliest first.
// Forms due on the same day follow their ID, so the order is the same on each run.
QStringList ConsultasNFeTexto::npr(const QString& idAcerto)
{
    QStringList saida;
    // An invoice without a settlement has an empty ID_ACERTO. Returning here avoids turning that
    // into a query for settlement 0.
    if (idAcerto.trimmed().isEmpty())
        return saida;
    db::Params p;
    p.set(QStringLiteral("ID_ACERTO"), idAcerto.toDouble(), db::FieldType::Float);
    const db::Result r = sessao_.execute(
        QStringLiteral("/*PRG #8110*/ SELECT ' Vlr.: ' || " BRASIL("F.VALOR") " || ' Venc.: ' || TO_CHAR(F.DATA, 'DD/MM/YYYY')"
                       " || ';' NPR FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.ID_ACERTO = :ID_ACERTO"
                       " ORDER BY F.DATA, F.ID_ACERTO_FORMA_PAGAMENTO"),
        p);
    for (int i = 0; i < r.rowCount(); ++i)
        saida << r.value(i, 0).toString();
    return saida;
}

// The last step for an invoice, and one that writes: for a customer's return it fills
// INSCRICAO_SUBST_TRIBUTARIO in the NF-e record. Other kinds pass through without effect, so the
// caller can call it for each invoice without asking for the kind.
void ConsultasNFeTexto::depoisDaNota(const QString& tpnf, const LinhaNFe& cabecalho)
{
    // ID_NOTA_FISCAL is empty while the incoming invoice has no NF-e record linked to it. There is
    // then nothing to update, and the empty text would bind as 0.
    if (tpnf != QLatin1String("DS") || cabecalho[QStringLiteral("ID_NOTA_FISCAL")].trimmed().isEmpty())
        return;
    db::Params p;
    p.set(QStringLiteral("ID"), cabecalho[QStringLiteral("ID_NOTA_FISCAL")].toDouble(), db::FieldType::Float);
    // The COMMIT inside the block ends the session's whole open transaction, not just this update.
    // Anything the caller has written and not yet confirmed on the same session becomes permanent
    // at this point and can no longer be rolled back. The ID is used twice in the text but bound
    // once by its name.
    sessao_.execute(QStringLiteral("/*PRG #8110*/ BEGIN\n"
                                   "  UPDATE TRELM_NFE.NOTA_FISCAL\n"
                                   "     SET INSCRICAO_SUBST_TRIBUTARIO = TRELM_MAT.PKG_NOTA_ENTRADA.BUSCA_INSCRICAO(:ID)\n"
                                   "   WHERE ID_NOTA_FISCAL = :ID;\n"
                                   "  COMMIT;\n"
                                   "END;"),
                    p);
}

// Reads the invoice's titles for one sequence. The number nfat is bound as text and the sequence
// as a number, so leading zeros in nfat reach the statement as they were given. An invoice without
// titles gives an empty list.
std::vector<LinhaNFe> ConsultasNFeTexto::titulos(const QString& sequencia, const QString& nfat)
{
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_NOTA"), sequencia.toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("NFAT"), nfat, db::FieldType::String);
    return linhas(sessao_.execute(SqlNFTextoTitulo().join('\n'), p));
}

} // namespace trelm::edoc
