#include "sales_invoices/ConsultasFretes.h"

namespace trelm::sales_invoices {

namespace {

// The document's columns the editor writes (state columns set by the database or by the
// browse's own statements are left out).
const char* const kColunasFrete[] = {
    "CODIGO_EMPRESA", "NUMERO_CTRC", "SERIE", "DATA_EMISSAO", "CODIGO_FRETE", "EMPRESA_ORIGEM_FRETE", "LIBERADO",
    "SITUACAO_CTE", "ALTERADO", "USUARIO_ALTERACAO", "QUEMPAGA", "TIPO_PRECO", "TIPO_FRETE", "TIPO_VIAGEM", "TIPO_SERVICO",
    "TIPO_CONHECIMENTO", "ID_ENTIDADE_REMETENTE", "ID_ENTIDADE_DESTINATARIO", "ID_ENTIDADE_CONSIGNATARIO",
    "PROPRIEDADE_RURAL_REMETENTE", "PROPRIEDADE_RURAL_DESTINATARIO", "ID_PROPRIEDADE_REMETENTE", "ID_PROPRIEDADE_DESTINATARIO",
    "ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO", "UF_DESTINATARIO", "ENDERECO_CONSIGNATARIO", "CIDADE_CONSIGNATARIO",
    "UF_CONSIGNATARIO", "ID_CIDADE_COLETA", "ID_CIDADE_ENTREGA", "DATA_PREVISAO_ENTREGA", "DATA_RETORNO", "CODIGO_VEICULO",
    "MARCA_VEICULO", "PLACA", "PLACA_CARRETA", "ID_CIDADE_PLACA", "TRANSPORTADORA", "CODIGO_MOTORISTA",
    "ID_VIAGEM_TRANSPORTADORA", "ID_NATUREZA_CARGA", "QTDE_VOLUMES", "ESPECIE", "PESO_FATURA", "M3_LITROS", "TOTAL_FATURA",
    "UNIDADE_MEDIDA", "NOTA_PROPRIA", "SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA_TRANSPORTADA", "SERIE_NF_TRANSPORTADA",
    "EMISSAO_NF_TRANSPORTADA", "TOTAL_NF_TRANSPORTADA", "MODELO_NF_TRANSPORTADA", "ID_PRECO_FRETE", "PESO_FRETE",
    "VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS", "BASE_CALCULO", "ALIQUOTA",
    "ALIQUOTA_REDUCAO", "VALOR_ICMS", "VALOR_TOTAL", "SITUACAO_TRIBUTACAO_ICMS", "CODIGO_NATUREZA_OPERACAO", "NUMERO_RNTRC",
    "SEGURADORA", "NUMERO_APOLICE", "AVERBACAO", "RESPONSAVEL_SEGURO", "OBSERVACAO"};

QString valorGravado(const QString& coluna)
{
    if (coluna == QLatin1String("DATA_EMISSAO"))
        return QStringLiteral("TRUNC(:DATA_EMISSAO)");
    if (coluna == QLatin1String("CODIGO_FRETE") || coluna == QLatin1String("PROPRIEDADE_RURAL_REMETENTE") ||
        coluna == QLatin1String("PROPRIEDADE_RURAL_DESTINATARIO"))
        return QStringLiteral("NVL(:%1, 0)").arg(coluna);
    if (coluna == QLatin1String("CODIGO_NATUREZA_OPERACAO"))
        return QStringLiteral("TRUNC(:CODIGO_NATUREZA_OPERACAO)");
    return QLatin1Char(':') + coluna;
}

// The document's values, stored as 0 when left empty on a new document.
bool valorDoFrete(const QString& coluna)
{
    static const QStringList valores = {QStringLiteral("ID_PRECO_FRETE"), QStringLiteral("PESO_FRETE"),
                                        QStringLiteral("VALOR_SUBTOTAL"), QStringLiteral("VALOR_SEC_CAT"),
                                        QStringLiteral("VALOR_DESPESAS"), QStringLiteral("VALOR_PEDAGIO"),
                                        QStringLiteral("VALOR_OUTROS"), QStringLiteral("BASE_CALCULO"),
                                        QStringLiteral("ALIQUOTA"), QStringLiteral("ALIQUOTA_REDUCAO"),
                                        QStringLiteral("VALOR_ICMS"), QStringLiteral("VALOR_TOTAL")};
    return valores.contains(coluna);
}

const char* const kColunasNota[] = {"ID_FRETE_CTRC", "MODELO_NF", "NOTA_FISCAL_PROPRIA", "SEQUENCIAL_NOTA_SAIDA",
                                    "NUMERO_DOCUMENTO", "SERIE", "DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO",
                                    "BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST",
                                    "VALOR_PRODUTOS", "VALOR_TOTAL_NF", "CHAVE_ACESSO_NFE"};

} // namespace

QStringList SqlFretes()
{
    QStringList colunas;
    for (const char* c : kColunasFrete)
        colunas << QStringLiteral("F.") + QString::fromLatin1(c);
    const QString lista = colunas.join(QStringLiteral(", "))
                              .replace(QStringLiteral("F.VALOR_SUBTOTAL"), QStringLiteral("ROUND(F.VALOR_SUBTOTAL, 2) VALOR_SUBTOTAL"))
                              .replace(QStringLiteral("F.BASE_CALCULO"), QStringLiteral("ROUND(F.BASE_CALCULO, 2) BASE_CALCULO"))
                              .replace(QStringLiteral("F.VALOR_TOTAL"), QStringLiteral("ROUND(F.VALOR_TOTAL, 2) VALOR_TOTAL"))
                              .replace(QStringLiteral("F.NOTA_SAIDA_TRANSPORTADA"),
                                       QStringLiteral("NVL(F.NOTA_SAIDA_TRANSPORTADA, NVL(NS.NOTA_SAIDA, 0)) NOTA_SAIDA_TRANSPORTADA"))
                              .replace(QStringLiteral("F.CODIGO_NATUREZA_OPERACAO"),
                                       QStringLiteral("F.CODIGO_NATUREZA_OPERACAO, DECODE(MOD(TRUNC(F.CODIGO_NATUREZA_OPERACAO * 10), 10), 0,"
                                                      " TO_CHAR(F.CODIGO_NATUREZA_OPERACAO, 'FM0000'),"
                                                      " TO_CHAR(F.CODIGO_NATUREZA_OPERACAO, 'FM0000.0')) CFOP"));
    return {
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT /*PRG# 5128*/ F.ID_FRETE_CTRC, F.SITUACAO, F.DATA_INCLUSAO, F.USUARIO_INCLUSAO, F.USUARIO_CANCELAMENTO,"),
        QStringLiteral("       F.SEQUENCIAL_NOTA_ENTRADA, F.SEQUENCIAL_NOTA_SAIDA_FRETE, F.UF_PLACA UF_PLACA_V,"),
        QStringLiteral("       ") + lista + QLatin1Char(','),
        QStringLiteral("       ER.NOME NOME_REMETENTE, ER.ENDERECO || ' ' || ER.NUMERO END_REMETENTE, ER.CIDADE CID_REMETENTE,"),
        QStringLiteral("       ER.UF UF_REMETENTE, ER.CPF_CNPJ CPF_CNPJ_REMETENTE, ER.RG_INSCRICAO RG_INSC_REMETENTE,"),
        QStringLiteral("       ED.NOME NOME_DESTINATARIO, ED.ENDERECO || ' ' || ED.NUMERO END_DESTIN, ED.CIDADE CID_DESTIN, ED.UF UF_DESTIN,"),
        QStringLiteral("       ED.CPF_CNPJ CPF_CNPJ_DESTINATARIO, ED.RG_INSCRICAO RG_INSC_DESTINATARIO,"),
        QStringLiteral("       EC.NOME NOME_CONSIGNATARIO, EC.CPF_CNPJ CPF_CNPJ_CONSIGNATARIO, EC.RG_INSCRICAO RG_INSC_CONSIGNATARIO,"),
        QStringLiteral("       NC.DESCRICAO DESCRICAO_NATUREZA, CC.DESCRICAO CIDADE_COLETA, CC.UF UF_COLETA,"),
        QStringLiteral("       CE.DESCRICAO CIDADE_ENTREGA, CE.UF UF_ENTREGA, CP.DESCRICAO CIDADE_PLACA, CP.UF UF_PLACA,"),
        QStringLiteral("       NS.NOTA_SAIDA, NS.CODIGO_EMPRESA EMPRESA_NOTA, NS.SEQUENCIAL_ROMANEIO,"),
        QStringLiteral("       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,"),
        QStringLiteral("       T.CGC CNPJ_TRANSPORTADORA, ET.FONE FONE_TRANSPORTADORA,"),
        QStringLiteral("       M.NOME NOME_MOTORISTA, M.NUMERO_CNH CNH_MOTORISTA, EM.CPF_CNPJ CPF_MOTORISTA, EM.RG_INSCRICAO RG_MOTORISTA,"),
        QStringLiteral("       EM.FONE FONE_MOTORISTA,"),
        QStringLiteral("       SUBSTR(TRELM_FRO.DESCRICAO_EQUIPAMENTO(F.CODIGO_VEICULO), 1, 30) DESCRICAO_VEICULO,"),
        QStringLiteral("       DECODE(F.QUEMPAGA, 0, 'Pago', 1, 'A Pagar', 3, 'Pago por') PAGO_PAGAR,"),
        QStringLiteral("       DECODE(F.UNIDADE_MEDIDA, 0, 'M3', 1, 'KG', 2, 'TON', 3, 'UNIDADE', 4, 'LITROS') DESCRICAO_UNIDADE"),
        QStringLiteral("  FROM TRELM_PEC.FRETE_CTRC F"),
        QStringLiteral("  LEFT JOIN TRELM_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE"),
        QStringLiteral("  LEFT JOIN TRELM_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO"),
        QStringLiteral("  LEFT JOIN TRELM_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = F.ID_ENTIDADE_CONSIGNATARIO"),
        QStringLiteral("  LEFT JOIN TRELM_PEC.NATUREZA_CARGA NC ON NC.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA"),
        QStringLiteral("  LEFT JOIN TRELM_FIN.CIDADE CC ON CC.ID_CIDADE = F.ID_CIDADE_COLETA"),
        QStringLiteral("  LEFT JOIN TRELM_FIN.CIDADE CE ON CE.ID_CIDADE = F.ID_CIDADE_ENTREGA"),
        QStringLiteral("  LEFT JOIN TRELM_FIN.CIDADE CP ON CP.ID_CIDADE = F.ID_CIDADE_PLACA"),
        QStringLiteral("  LEFT JOIN TRELM_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("  LEFT JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = F.TRANSPORTADORA"),
        QStringLiteral("  LEFT JOIN TRELM_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE"),
        QStringLiteral("  LEFT JOIN TRELM_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = F.CODIGO_MOTORISTA"),
        QStringLiteral("  LEFT JOIN TRELM_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = M.ID_ENTIDADE"),
        QStringLiteral(" WHERE F.CODIGO_EMPRESA = :EMPRESA"),
        QStringLiteral("   AND F.SITUACAO IN (:Pendentes, :Impressos, :Cancelados)"),
        QStringLiteral("   AND F.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
        QStringLiteral(" ORDER BY F.NUMERO_CTRC, F.DATA_EMISSAO"),
        QStringLiteral(") FRETES"),
    };
}

dataset::UpdateSql UpdateFretes()
{
    QStringList colunas, valores, alteracao;
    for (const char* c : kColunasFrete) {
        const QString coluna = QString::fromLatin1(c);
        colunas << coluna;
        valores << (valorDoFrete(coluna) ? QStringLiteral("NVL(:%1, 0)").arg(coluna) : valorGravado(coluna));
        alteracao << coluna + QStringLiteral(" = ") + valorGravado(coluna);
    }
    colunas << QStringLiteral("UF_PLACA");
    valores << QStringLiteral(":UF_PLACA_V");
    alteracao << QStringLiteral("UF_PLACA = :UF_PLACA_V");
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral("INSERT /*PRG# 14960*/ INTO TRELM_PEC.FRETE_CTRC (ID_FRETE_CTRC, %1)").arg(colunas.join(QStringLiteral(", ")))
                << QStringLiteral("VALUES (:ID_FRETE_CTRC, %1)").arg(valores.join(QStringLiteral(", ")));
    u.modifySql << QStringLiteral("UPDATE /*PRG# 14960*/ TRELM_PEC.FRETE_CTRC SET %1").arg(alteracao.join(QStringLiteral(", ")))
                << QStringLiteral(" WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
    u.deleteSql << QStringLiteral("DELETE /*PRG# 14960*/ FROM TRELM_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
    return u;
}

QStringList SqlFreteCTRCNota()
{
    return {QStringLiteral("SELECT N.*, DECODE(N.NOTA_FISCAL_PROPRIA, 1, 'PRÓPRIA', 'TERCEIROS') NF_PROPRIA_DESCRICAO,"),
            QStringLiteral("       DECODE(N.MODELO_NF, '55', 'NFe', 'NF Modelo 1A') MODELO_DESCRICAO, NF.CHAVE_ACESSO"),
            QStringLiteral("  FROM TRELM_PEC.FRETE_CTRC_NOTA N"),
            QStringLiteral("  LEFT JOIN TRELM_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_SAIDA"),
            QStringLiteral(" WHERE N.ID_FRETE_CTRC = :ID_FRETE_CTRC"),
            QStringLiteral(" ORDER BY N.ID_FRETE_CTRC_NOTA")};
}

dataset::UpdateSql UpdateFreteCTRCNota()
{
    QStringList colunas, valores, alteracao;
    for (const char* c : kColunasNota) {
        const QString coluna = QString::fromLatin1(c);
        colunas << coluna;
        valores << QLatin1Char(':') + coluna;
        alteracao << coluna + QStringLiteral(" = :") + coluna;
    }
    dataset::UpdateSql u;
    u.insertSql << QStringLiteral("INSERT INTO TRELM_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, %1)").arg(colunas.join(QStringLiteral(", ")))
                << QStringLiteral("VALUES (:ID_FRETE_CTRC_NOTA, %1)").arg(valores.join(QStringLiteral(", ")));
    u.modifySql << QStringLiteral("UPDATE TRELM_PEC.FRETE_CTRC_NOTA SET %1").arg(alteracao.join(QStringLiteral(", ")))
                << QStringLiteral(" WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA");
    u.deleteSql << QStringLiteral("DELETE FROM TRELM_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA");
    return u;
}

QString SqlListaObjetoCustoFrete(bool daConta)
{
    return QStringLiteral("SELECT O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\" FROM TRELM_GER.OBJETO_CUSTO O"
                          " WHERE O.ATIVO = 1%1 ORDER BY O.CODIGO_OBJETO_CUSTO")
        .arg(daConta ? QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO"
                                      " FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                                      " JOIN TRELM_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL"
                                      " WHERE X.CODIGO_CONTA_CONTABIL = :CONTA_CONTABIL AND CC.CONTA = :CONTA)")
                     : QString());
}

QString SqlListaEspecieCobrancaFrete()
{
    return QStringLiteral("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM TRELM_FIN.ESPECIE_COBRANCA"
                          " ORDER BY ID_ESPECIE_COBRANCA");
}

QString SqlListaEmpenhoFrete(bool planoUnificado)
{
    const QString conta = planoUnificado
        ? QStringLiteral(" AND EXISTS (SELECT 1 FROM TRELM_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO"
                         " AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F"
                         " WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"
                         " AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CONTA, CC.CODIGO_EMPRESA) = 0)")
        : QString();
    return QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM TRELM_GER.EMPENHO E"
                          " JOIN TRELM_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                          " WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1%1"
                          " ORDER BY E.CODIGO_EMPENHO")
        .arg(conta);
}

} // namespace trelm::sales_invoices
