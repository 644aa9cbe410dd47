#include "receivables/ConsultasTituloReceber.h"

#include "receivables/PesquisaTituloReceber.h"

namespace trelm::receivables {

namespace {

// The title's own columns the list reads (those it computes apart: the key as CHAVE, the open and
// updated values, the approval and the related note).
const char* const kColunasTitulo[] = {
    "ABATIMENTO", "BANCO_CORRESPONDENTE", "CODIGO_BANCO", "CODIGO_CEDENTE", "CODIGO_CLIENTE", "CODIGO_CLIENTE_EMITENTE",
    "CODIGO_EMPENHO", "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA_ORIGEM", "CODIGO_ESPECIE", "CODIGO_INDICE",
    "CODIGO_INDICE_LUCRO_PERDA", "CODIGO_OBJETO_CUSTO", "CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE_BAIXA",
    "CODIGO_TIPO_BAIXA", "COMISSAO", "DATA_APROVACAO", "DATA_BAIXA", "DATA_BAIXA_PERDA", "DATA_COMISSAO", "DATA_CRIACAO",
    "DATA_DESCONTO", "DATA_EMISSAO", "DATA_FECHAMENTO_CAMBIO", "DATA_LUCRO_PERDA", "DATA_REABERTURA", "DATA_VENCIMENTO",
    "DATA_VENCIMENTO_ORIGINAL", "DESCONTO", "DESPESAS", "ID_CONTRATO", "ID_ESPECIE_COBRANCA", "JUSTIFICATIVA", "MANUAL",
    "MORA_DIARIA", "MULTA", "NUMERO_COBRANCA", "NUMERO_CONTA", "NUMERO_TITULO", "NUMERO_TITULO_BANCO", "OBSERVACAO", "ORIGEM",
    "PARCELA", "RETORNADO_CARTEIRA_COBRANCA", "SEQ_CONTA_CORRESPONDENTE", "SEQUENCIAL_BORDERO", "SEQUENCIAL_CONTA_CORRENTE",
    "SEQUENCIAL_ESPECIE_TITULO", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_ROMANEIO", "SEQUENCIAL_TITULO_ANTERIOR",
    "SEQUENCIAL_TITULO_RECEBER", "SITUACAO", "SITUACAO_APROVACAO", "SUPPLIER_CODIGO_AUTORIZACAO", "TERMO_RESPONSABILIDADE", "USUARIO_APROVACAO",
    "USUARIO_BAIXA", "USUARIO_CRIACAO", "USUARIO_REABERTURA", "VALOR", "VALOR_CAMBIO_FATURAMENTO", "VALOR_FECHAMENTO_CAMBIO",
    "VALOR_LUCRO_PERDA", "VALOR_RECEBIDO"};

// The columns the update statements write (the key apart); the second flag: written on insert only.
struct Gravada {
    const char* coluna;
    bool soInclusao;
};
const Gravada kGravadas[] = {
    {"CODIGO_EMPRESA", false}, {"CODIGO_EMPRESA_LOCAL", false}, {"CODIGO_EMPRESA_ORIGEM", false}, {"CODIGO_CLIENTE", false},
    {"CODIGO_CLIENTE_EMITENTE", false}, {"CODIGO_CEDENTE", false}, {"CODIGO_EMPENHO", false}, {"CODIGO_ESPECIE", false},
    {"SEQUENCIAL_ESPECIE_TITULO", false}, {"NUMERO_TITULO", false}, {"PARCELA", false}, {"DATA_EMISSAO", false},
    {"DATA_VENCIMENTO_ORIGINAL", false}, {"DATA_VENCIMENTO", false}, {"DATA_DESCONTO", false}, {"DATA_LUCRO_PERDA", false},
    {"DATA_BAIXA", true}, {"DATA_REABERTURA", false}, {"DATA_COMISSAO", false}, {"DATA_FECHAMENTO_CAMBIO", false},
    {"VALOR", false}, {"MULTA", false}, {"MORA_DIARIA", false}, {"DESCONTO", false}, {"VALOR_RECEBIDO", false},
    {"COMISSAO", false}, {"TERMO_RESPONSABILIDADE", false}, {"ABATIMENTO", true}, {"DESPESAS", false},
    {"NUMERO_COBRANCA", false}, {"VALOR_LUCRO_PERDA", false}, {"VALOR_FECHAMENTO_CAMBIO", false}, {"CODIGO_INDICE", false},
    {"CODIGO_INDICE_LUCRO_PERDA", false}, {"CODIGO_BANCO", false}, {"SEQUENCIAL_CONTA_CORRENTE", false},
    {"SEQ_CONTA_CORRESPONDENTE", false}, {"BANCO_CORRESPONDENTE", false}, {"ID_ESPECIE_COBRANCA", false},
    {"CODIGO_OBJETO_CUSTO", false}, {"CODIGO_REPRESENTANTE", false}, {"CODIGO_TIPO_BAIXA", false}, {"NUMERO_TITULO_BANCO", false},
    {"OBSERVACAO", false}, {"ORIGEM", false}, {"SITUACAO", false}, {"SITUACAO_APROVACAO", false}, {"USUARIO_CRIACAO", false},
    {"DATA_CRIACAO", false}, {"USUARIO_REABERTURA", false}, {"SEQUENCIAL_TITULO_ANTERIOR", false}, {"SEQUENCIAL_NOTA_SAIDA", false},
    {"ID_CONTRATO", true}, {"SEQUENCIAL_ROMANEIO", true}, {"VALOR_CAMBIO_FATURAMENTO", false}, {"JUSTIFICATIVA", false},
    {"MANUAL", true}};

QString valorGravado(const QString& c)
{
    static const QStringList dias = {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO",
                                     "DATA_LUCRO_PERDA"};
    static const QStringList zeros = {"VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "VALOR_RECEBIDO", "COMISSAO",
                                      "TERMO_RESPONSABILIDADE", "ABATIMENTO", "DESPESAS", "NUMERO_COBRANCA",
                                      "VALOR_LUCRO_PERDA", "VALOR_FECHAMENTO_CAMBIO"};
    if (dias.contains(c))
        return QStringLiteral("TRUNC(:%1)").arg(c);
    if (zeros.contains(c))
        return QStringLiteral("NVL(:%1, 0)").arg(c);
    // The record rules set it from the origin before a new row is stored (1 for "D", else 0).
    if (c == QLatin1String("MANUAL"))
        return QStringLiteral("NVL(:MANUAL, 0)");
    return QLatin1Char(':') + c;
}

QString criterio(const char* nome, const QString& condicao)
{
    return QStringLiteral("   /*CRITERIO-%1(I)*/ AND %2 /*CRITERIO-%1(F)*/").arg(QString::fromLatin1(nome), condicao);
}

// The values bound to the search fields (all but "Boleto Gerado" and the period), as columns.
QString copiasDosCampos()
{
    QStringList r;
    const auto& campos = CamposPesquisaTitulo();
    for (int i = 0; i < kCampoBoletoGerado; ++i) {
        const QString p = QString::fromLatin1(campos[size_t(i)].parametro);
        r << QStringLiteral(" :%1 P_%2").arg(p, p.toUpper());
    }
    return r.join(QLatin1Char(','));
}

} // namespace

QStringList SqlTituloReceber()
{
    QStringList colunas;
    for (const char* c : kColunasTitulo)
        colunas << QStringLiteral("T.") + QString::fromLatin1(c);
    const QString indiceNacional = QStringLiteral("(T.CODIGO_INDICE IN (CFG.MOEDA_NACIONAL, NVL(CFG.MOEDA_ESTRANGEIRA1, -1), "
                                                  "NVL(CFG.MOEDA_ESTRANGEIRA2, -1)))");
    QStringList s;
    s << QStringLiteral("SELECT /*PRG #4049*/ TITULO_RECEBER.* FROM (")
      << QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QLatin1Char(',')
      << QStringLiteral("       0 \"CHECK\", T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NOSSO_NUMERO_BCOCORRESPONDENTE,")
      << QStringLiteral("       SUBSTR(NVL(C.RAZAO_SOCIAL, EM.DESCRICAO), 1, 40) DESCRICAO_TITULO,")
      << QStringLiteral("       SUBSTR(NVL(C.RAZAO_SOCIAL, EM.DESCRICAO), 1, 40) FAVORECIDO,")
      << QStringLiteral("       NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO, EC.TIPO TIPO_COBRANCA,")
      << QStringLiteral("       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, ES.DESCRICAO DESCRICAO_ESPECIE_TITULO,")
      << QStringLiteral("       EM.DESCRICAO DESCRICAO_EMPENHO, C.NOME_FANTAZIA, C.CGC CGC_CLIENTE, CI.DESCRICAO CIDADE,")
      << QStringLiteral("       CE.RAZAO_SOCIAL EMITENTE, R.RAZAO_SOCIAL AGENTE, BO.NUMERO_BORDERO, I.CIFRA,")
      << QStringLiteral("       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CGC_EMPRESA, E.ENDERECO ENDERECO_EMPRESA, E.CEP CEP_EMPRESA,")
      << QStringLiteral("       E.UF UF_EMPRESA, E.CIDADE CIDADE_EMPRESA, EL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL,")
      << QStringLiteral("       IH.COTACAO_DIA,")
      // The names the editor shows beside the codes.
      << QStringLiteral("       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CD.RAZAO_SOCIAL RAZAO_SOCIAL_CEDENTE, R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,")
      << QStringLiteral("       EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, B.NOME NOME_BANCO, BC.NOME NOME_BANCO_CORRESPONDENTE,")
      << QStringLiteral("       CC.NOME NOME_CONTA_CORRENTE, CCO.NUMERO_CONTA NUMERO_CONTA_CORRES, CCO.NOME NOME_CONTA_CORRES,")
      << QStringLiteral("       I.DESCRICAO DESCRICAO_INDICE, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,")
      << QStringLiteral("       CASE WHEN T.ORIGEM = 'F' AND NVL(T.VALOR_CAMBIO_FATURAMENTO, 0) <> 0 THEN T.VALOR_CAMBIO_FATURAMENTO")
      << QStringLiteral("            ELSE TRELM_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO) END VALOR_CAMBIO,")
      << QStringLiteral("       TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') || ' - ' || TO_CHAR(TRELM_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO), 'FM9990D00000') COTACAO_EMISSAO,")
      << QStringLiteral("       CASE WHEN NVL(T.VALOR_LUCRO_PERDA, 0) <> 0 AND NVL(T.CODIGO_INDICE_LUCRO_PERDA, T.CODIGO_INDICE) <> T.CODIGO_INDICE")
      << QStringLiteral("            THEN TRELM_FIN.VALOR_TITULO_LUCRO_PERDA(T.SEQUENCIAL_TITULO_RECEBER, NVL(T.DATA_BAIXA, TRUNC(SYSDATE)))")
      << QStringLiteral("            WHEN T.CODIGO_INDICE <> CFG.MOEDA_NACIONAL")
      << QStringLiteral("            THEN T.VALOR * CASE WHEN T.ORIGEM = 'F' AND NVL(T.VALOR_CAMBIO_FATURAMENTO, 0) <> 0 THEN T.VALOR_CAMBIO_FATURAMENTO")
      << QStringLiteral("                                ELSE TRELM_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO) END")
      << QStringLiteral("            ELSE T.VALOR END VALOR_CONVERTIDO,")
      << QStringLiteral("       CASE WHEN NVL(T.VALOR_LUCRO_PERDA, 0) <> 0 AND NVL(T.CODIGO_INDICE_LUCRO_PERDA, T.CODIGO_INDICE) <> T.CODIGO_INDICE")
      << QStringLiteral("            THEN TRELM_FIN.VALOR_TITULO_LUCRO_PERDA(T.SEQUENCIAL_TITULO_RECEBER, NVL(T.DATA_BAIXA, TRUNC(SYSDATE)))")
      << QStringLiteral("            ELSE T.VALOR END VALOR_TOTAL_CONVERTIDO,")
      << QStringLiteral("       TRELM_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_CANCELADO,")
      << QStringLiteral("       CASE WHEN NOT ") + indiceNacional
      << QStringLiteral("            THEN ROUND(T.VALOR - TRELM_FIN.PKG_TITULO_RECEBER.LIQUIDADO_LINHA(T.VALOR_RECEBIDO, T.DATA_BAIXA, TRUNC(SYSDATE)), 2)")
      << QStringLiteral("                 * IH.VALOR_HOJE")
      << QStringLiteral("            ELSE TRELM_FIN.PKG_TITULO_RECEBER.ATUALIZADO_LINHA(T.VALOR, T.ABATIMENTO, T.VALOR_RECEBIDO, T.DATA_BAIXA, T.DATA_VENCIMENTO, T.MULTA, T.MORA_DIARIA, TRUNC(SYSDATE)) END VALOR_ATUALIZADO,")
      << QStringLiteral("       CASE WHEN NOT ") + indiceNacional
      << QStringLiteral("            THEN ROUND(T.VALOR - TRELM_FIN.PKG_TITULO_RECEBER.LIQUIDADO_LINHA(T.VALOR_RECEBIDO, T.DATA_BAIXA, TRUNC(SYSDATE)), 2)")
      << QStringLiteral("                 * IH.VALOR_HOJE")
      << QStringLiteral("            ELSE TRELM_FIN.PKG_TITULO_RECEBER.ABERTO_LINHA(T.VALOR, T.ABATIMENTO, T.VALOR_RECEBIDO, T.DATA_BAIXA, SYSDATE) END VALOR_ABERTO,")
      // In the title's own currency: the open difference, or the national amounts at the issue day's rate.
      << QStringLiteral("       CASE WHEN NOT ") + indiceNacional
      << QStringLiteral("            THEN ROUND(T.VALOR - TRELM_FIN.PKG_TITULO_RECEBER.LIQUIDADO_LINHA(T.VALOR_RECEBIDO, T.DATA_BAIXA, TRUNC(SYSDATE)), 2)")
      << QStringLiteral("            ELSE TRELM_FIN.PKG_TITULO_RECEBER.ATUALIZADO_LINHA(T.VALOR, T.ABATIMENTO, T.VALOR_RECEBIDO, T.DATA_BAIXA, T.DATA_VENCIMENTO, T.MULTA, T.MORA_DIARIA, TRUNC(SYSDATE))")
      << QStringLiteral("                 / NULLIF(TRELM_FIN.VALOR_INDICE(T.CODIGO_INDICE, NVL(T.DATA_EMISSAO, TRUNC(SYSDATE))), 0) END VALOR_ATUALIZADO_DOLAR,")
      << QStringLiteral("       CASE WHEN NOT ") + indiceNacional
      << QStringLiteral("            THEN ROUND(T.VALOR - TRELM_FIN.PKG_TITULO_RECEBER.LIQUIDADO_LINHA(T.VALOR_RECEBIDO, T.DATA_BAIXA, TRUNC(SYSDATE)), 2)")
      << QStringLiteral("            ELSE TRELM_FIN.PKG_TITULO_RECEBER.ABERTO_LINHA(T.VALOR, T.ABATIMENTO, T.VALOR_RECEBIDO, T.DATA_BAIXA, SYSDATE)")
      << QStringLiteral("                 / NULLIF(TRELM_FIN.VALOR_INDICE(T.CODIGO_INDICE, NVL(T.DATA_EMISSAO, TRUNC(SYSDATE))), 0) END VALOR_ABERTO_DOLAR,")
      << QStringLiteral("       TRELM_FIN.PKG_TITULO_RECEBER.LIQUIDADO_LINHA(T.VALOR_RECEBIDO, T.DATA_BAIXA, SYSDATE) VALOR_RECEBIDO_GRID,")
      << QStringLiteral("       IH.COTACAO_HOJE,")
      << QStringLiteral("       (SELECT IN_.CIFRA FROM TRELM_FIN.INDICE IN_ WHERE IN_.CODIGO_INDICE = CFG.MOEDA_NACIONAL) CIFRA_MOEDA_NACIONAL,")
      << QStringLiteral("       NVL(NS.NOTA_SAIDA, T.NOTA_SAIDA) NOTA_SAIDA, NS.ESPECIE ESPECIE_NOTA, NS.SERIE SERIE_NOTA,")
      << QStringLiteral("       INV.NUMERO_INVOICE, OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.NUMERO_REFERENCIA_CLIENTE,")
      << QStringLiteral("       NE.NOTA_ENTRADA, NE.ESPECIE, NE.SERIE,")
      << QStringLiteral("       DECODE(T.SITUACAO_APROVACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'R', 'Reprovado', 'Aprovado') DESCRICAO_SITUACAO_APROVACAO,")
      << QStringLiteral("       NVL(T.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA,")
      << QStringLiteral("       CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.DATA_CRIACAO WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL ELSE T.DATA_APROVACAO END DATA_APROVA,")
      << QStringLiteral("       CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.USUARIO_CRIACAO WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL ELSE T.USUARIO_APROVACAO END USUARIO_APROVA,")
      << QStringLiteral("       NVL(T.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC,")
      << QStringLiteral("       CASE WHEN NOT EXISTS (SELECT 1 FROM TRELM_FIN.TITULO_RECEB_INCONSISTENCIA X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)")
      << QStringLiteral("             AND EXISTS (SELECT 1 FROM TRELM_FIN.TITULO_RECEBER_BOLETO B2 WHERE B2.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)")
      << QStringLiteral("            THEN 'Sim' ELSE 'Não' END GERADO,")
      << QStringLiteral("       (SELECT COUNT(*) FROM TRELM_FIN.TITULO_RECEB_INCONSISTENCIA X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) QTDE_INCONSISTENCIAS,")
      << QStringLiteral("       (SELECT COUNT(*) FROM TRELM_FIN.TITULO_RECEBER_BOLETO B2 WHERE B2.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) QTDE_BOLETOS,")
      << QStringLiteral("       :ABERTO P_ABERTO, :LIQUIDADO P_LIQUIDADO, :VENCIDO P_VENCIDO,") + copiasDosCampos()
      << QStringLiteral("  FROM TRELM_FIN.TITULO_RECEBER T")
      << QStringLiteral("  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA")
      << QStringLiteral("  JOIN TRELM_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL")
      << QStringLiteral("  JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO")
      << QStringLiteral("  JOIN TRELM_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO")
      << QStringLiteral("  CROSS JOIN (SELECT MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1, MOEDA_ESTRANGEIRA2 FROM TRELM.CONFIG_TRELM FETCH FIRST 1 ROWS ONLY) CFG")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE")
      // Today's rate of each index, once per index rather than once per title.
      << QStringLiteral("  LEFT JOIN (SELECT X.CODIGO_INDICE, X.VALOR_HOJE,")
      << QStringLiteral("                    TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' || TO_CHAR(X.VALOR_HOJE, 'FM9990D00000') COTACAO_DIA,")
      << QStringLiteral("                    NVL(NULLIF(X.VALOR_HOJE, 0), TRELM_FIN.VALOR_INDICE(X.CODIGO_INDICE, TRUNC(SYSDATE) - 1)) COTACAO_HOJE")
      << QStringLiteral("               FROM (SELECT IX.CODIGO_INDICE, TRELM_FIN.VALOR_INDICE(IX.CODIGO_INDICE, TRUNC(SYSDATE)) VALOR_HOJE")
      << QStringLiteral("                       FROM TRELM_FIN.INDICE IX) X) IH ON IH.CODIGO_INDICE = T.CODIGO_INDICE")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.CLIENTE CD ON CD.CODIGO_CLIENTE = T.CODIGO_CEDENTE")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.CONTA_CORRENTE CCO ON CCO.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE")
      << QStringLiteral("  LEFT JOIN TRELM_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.CEP CP ON CP.CEP = C.CEP")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.BORDERO BO ON BO.SEQUENCIAL_BORDERO = T.SEQUENCIAL_BORDERO")
      // The first relation row of the title, the first container of its order, the first return of its note.
      << QStringLiteral("  LEFT JOIN (SELECT R2.SEQUENCIAL_TITULO_RECEBER, MIN(R2.CHAVE) CHAVE FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R2")
      << QStringLiteral("              GROUP BY R2.SEQUENCIAL_TITULO_RECEBER) RM ON RM.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER")
      << QStringLiteral("  LEFT JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.CHAVE = RM.CHAVE")
      << QStringLiteral("  LEFT JOIN (SELECT C2.SEQUENCIAL_PEDIDO, MIN(C2.ID_CONTAINER) ID_CONTAINER FROM TRELM_VEN.CONTAINER C2")
      << QStringLiteral("              GROUP BY C2.SEQUENCIAL_PEDIDO) CM ON CM.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO")
      << QStringLiteral("  LEFT JOIN TRELM_VEN.CONTAINER CT ON CT.ID_CONTAINER = CM.ID_CONTAINER")
      << QStringLiteral("  LEFT JOIN TRELM_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE")
      << QStringLiteral("  LEFT JOIN TRELM_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = CT.ID_ORDEM_VENDA")
      << QStringLiteral("  LEFT JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA")
      << QStringLiteral("  LEFT JOIN (SELECT D2.SEQUENCIAL_NOTA_SAIDA, MIN(D2.ID_NOTA_DEVOLUCAO) ID_NOTA_DEVOLUCAO FROM TRELM_MAT.NOTA_DEVOLUCAO D2")
      << QStringLiteral("              GROUP BY D2.SEQUENCIAL_NOTA_SAIDA) DM ON DM.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA")
      << QStringLiteral("  LEFT JOIN TRELM_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = DM.ID_NOTA_DEVOLUCAO")
      << QStringLiteral("  LEFT JOIN TRELM_MAT.ENTRADA_NOTA_DEVOLUCAO ED ON ED.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO")
      << QStringLiteral("  LEFT JOIN TRELM_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = ED.SEQUENCIAL_NOTA_ENTRADA")
      << QStringLiteral(" WHERE T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TRELM.EMPRESAS_PERMITIDAS P)")
      << criterio("00", QStringLiteral("T.NUMERO_TITULO == :NUMERO_TITULO"))
      << criterio("01", QStringLiteral("T.SEQUENCIAL_TITULO_RECEBER == :CHAVE"))
      << criterio("02", QStringLiteral("T.CODIGO_ESPECIE == :CODIGO_ESPECIE"))
      << criterio("03", QStringLiteral("T.NUMERO_TITULO_BANCO == :NUMERO_TITULO_BANCO"))
      << criterio("04", QStringLiteral("C.RAZAO_SOCIAL == :FAVORECIDO"))
      << criterio("05", QStringLiteral("C.NOME_FANTAZIA == :NOME_FANTAZIA"))
      << criterio("06", QStringLiteral("NS.NOTA_SAIDA == :nota_saida"))
      << criterio("07", QStringLiteral("T.DATA_EMISSAO == :DATA_EMISSAO"))
      << criterio("08", QStringLiteral("T.DATA_VENCIMENTO == :DATA_VENCIMENTO"))
      << criterio("09", QStringLiteral("T.DATA_VENCIMENTO_ORIGINAL == :DATA_VENCIMENTO_ORIGINAL"))
      << criterio("10", QStringLiteral("T.DATA_BAIXA == :DATA_BAIXA"))
      << criterio("11", QStringLiteral("T.VALOR == :VALOR"))
      << criterio("12", QStringLiteral("R.RAZAO_SOCIAL == :AGENTE"))
      << criterio("13", QStringLiteral("EM.DESCRICAO == :EMPENHO"))
      << criterio("14", QStringLiteral("BO.NUMERO_BORDERO == :BORDERO"))
      << criterio("15", QStringLiteral("TO_CHAR(T.CODIGO_CLIENTE) == :CODIGO_CLIENTE"))
      << criterio("16", QStringLiteral("INV.NUMERO_INVOICE == :NUMERO_INVOICE"))
      // The order number is stored as text: padded with zeros on the left it orders as the number
      // typed ("9" before "10") without a cast that a non-numeric number would break.
      << criterio("17", QStringLiteral("LPAD(TRIM(OV.NUMERO_ORDEM_VENDA), 40, '0') == LPAD(TO_CHAR(:NUMERO_ORDEM_VENDA), 40, '0')"))
      << criterio("18", QStringLiteral("OV.NUMERO_REFERENCIA_FRIGORIFICO == :NUMERO_REFERENCIA_FRIGORIFICO"))
      << criterio("19", QStringLiteral("OV.NUMERO_REFERENCIA_CLIENTE == :NUMERO_REFERENCIA_CLIENTE"))
      << criterio("21", QStringLiteral("T.DATA_VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL"))
      << criterio("A", QStringLiteral("T.DATA_BAIXA IS NULL"))
      << criterio("B", QStringLiteral("T.DATA_VENCIMENTO >= :HOJE"))
      << criterio("C", QStringLiteral("T.DATA_VENCIMENTO < :HOJE"))
      << criterio("D", QStringLiteral("T.DATA_BAIXA > '01/01/1500'"))
      << criterio("E", QStringLiteral("T.CODIGO_EMPRESA = :EMPRESA"))
      << criterio("F", QStringLiteral("(T.DATA_VENCIMENTO >= :HOJE OR T.DATA_BAIXA IS NOT NULL)"))
      << criterio("U", QStringLiteral("T.USUARIO_CRIACAO = :USUARIO"))
      << QStringLiteral(") TITULO_RECEBER")
      << QStringLiteral(" WHERE 1 = 1")
      << criterio("20", QStringLiteral("TITULO_RECEBER.GERADO == :GERADO"))
      << QStringLiteral("/*ORDENACAO*/");
    return s;
}

dataset::UpdateSql Upd_Titulo_Receber()
{
    QStringList colunas, valores, alteracao;
    for (const Gravada& g : kGravadas) {
        const QString c = QString::fromLatin1(g.coluna);
        colunas << c;
        valores << valorGravado(c);
        if (!g.soInclusao)
            alteracao << c + QStringLiteral(" = ") + valorGravado(c);
    }
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral("INSERT /*PRG #4049*/ INTO TRELM_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, %1)")
                       .arg(colunas.join(QStringLiteral(", ")))
                << QStringLiteral("VALUES (:CHAVE, %1)").arg(valores.join(QStringLiteral(", ")));
    u.modifySql << QStringLiteral("UPDATE /*PRG #4049*/ TRELM_FIN.TITULO_RECEBER SET %1").arg(alteracao.join(QStringLiteral(", ")))
                << QStringLiteral(" WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE");
    u.deleteSql << QStringLiteral("DELETE /*PRG #4049*/ FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE");
    return u;
}

QString SqlEmpresaTituloReceber()
{
    return QStringLiteral(
        "SELECT CODIGO_EMPRESA, DESCRICAO FROM (\n"
        "  SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, 'FM09') || ') ' || E.RAZAO_SOCIAL DESCRICAO\n"
        "    FROM TRELM_FIS.EMPRESA E WHERE TRELM.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
        "  UNION ALL SELECT 0, '<Todas>' FROM DUAL)\n"
        " ORDER BY DESCRICAO");
}

QString SqlRelatorioTituloReceber()
{
    return QStringLiteral(
        "SELECT '(' || TO_CHAR(T.CODIGO_EMPRESA_LOCAL, 'FM09') || ') ' || EL.RAZAO_SOCIAL EMPRESA_LOCAL,\n"
        "       '(' || TO_CHAR(T.CODIGO_EMPRESA, 'FM09') || ') ' || E.RAZAO_SOCIAL EMPRESA,\n"
        "       ES.CODIGO_ESPECIE || ' - ' || ES.DESCRICAO ESPECIE, T.NUMERO_TITULO, T.PARCELA,\n"
        "       T.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL CLIENTE, T.CODIGO_CLIENTE_EMITENTE || ' - ' || CE.RAZAO_SOCIAL EMITENTE,\n"
        "       T.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL AGENTE, T.CODIGO_EMPENHO || ' - ' || EM.DESCRICAO EMPENHO,\n"
        "       T.CODIGO_BANCO || ' - ' || B.NOME BANCO, CC.NUMERO_CONTA || ' - ' || CC.NOME CONTA_CORRENTE, T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO,\n"
        "       I.DESCRICAO INDICE, T.VALOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.DATA_DESCONTO, T.ABATIMENTO,\n"
        "       (SELECT IN_.CIFRA FROM TRELM_FIN.INDICE IN_ WHERE IN_.CODIGO_INDICE = CFG.MOEDA_NACIONAL) CIFRA_MOEDA_NACIONAL,\n"
        "       CASE WHEN T.CODIGO_INDICE <> CFG.MOEDA_NACIONAL\n"
        "            THEN ROUND(T.VALOR - TRELM_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, T.CODIGO_INDICE), 2)\n"
        "                 * TRELM_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)\n"
        "            ELSE TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE) END VALOR_ATUALIZADO,\n"
        "       T.USUARIO_CRIACAO, T.DATA_CRIACAO, T.OBSERVACAO,\n"
        "       'TR' || T.SEQUENCIAL_TITULO_RECEBER || '_' || TO_CHAR(SYSDATE, 'DDMMYYYY_HH24MISS') ARQUIVO\n"
        "  FROM TRELM_FIN.TITULO_RECEBER T\n"
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  CROSS JOIN (SELECT MOEDA_NACIONAL FROM TRELM.CONFIG_TRELM FETCH FIRST 1 ROWS ONLY) CFG\n"
        "  LEFT JOIN TRELM_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
        "  LEFT JOIN TRELM_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE\n"
        "  LEFT JOIN TRELM_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN TRELM_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        "  LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "  LEFT JOIN TRELM_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE");
}

} // namespace trelm::receivables
