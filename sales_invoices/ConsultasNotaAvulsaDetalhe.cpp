#include "sales_invoices/ConsultasNotaAvulsaDetalhe.h"

namespace trelm::sales_invoices {

QString SqlParametrosSessao()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, EXIBIR_PEDIDO_NOTA_AVULSA\n"
                          "  FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
}

QString SqlParametrosNota()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ IMPRIME_FRETE_NOTA, UTILIZA_SELO_FISCAL, PERCENTUAL_BASE, SERIE, ESPECIE,\n"
                          "       CONTROLA_NUMERACAO_NOTA, SERIE_NFE_SAI_PRODUTOR_RURAL, ESPECIE_NFE_SAI_PRODUTOR_RURAL,\n"
                          "       NVL(VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE\n"
                          "  FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

QString SqlCategoriaNota()
{
    return QStringLiteral(
        "SELECT /*PRG# 4488*/ DESCRICAO, NFE_TRANSMITIDA_FORA_SISTEMA, SUB_OPERACAO, OBRIGATORIO_TITULO_RECEBER,\n"
        "       NOTA_TRANSFERENCIA_ICMS, GERA_DOC_SEM_VALIDADE_FISCAL, NOTA_SERVICO_ELETRONICA, NFE_PRODUTOR_RURAL,\n"
        "       NOTA_COMPLEMENTO, CUPOM_FISCAL_REFERENCIADO, OPERACAO, INFORMAR_REF_NFE, INFORMAR_OS_TERCEIRO\n"
        "  FROM TRELM_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQ");
}

QString SqlModalidadeFrete()
{
    return QStringLiteral(
        "SELECT /*PRG# 4488*/ CASE WHEN CODIGO = 0 THEN 'C' WHEN CODIGO = 1 THEN 'F' ELSE TO_CHAR(CODIGO) END CHAVE, CODIGO,\n"
        "       SUBSTR(CODIGO || ' - ' || DESCRICAO, 1, 120) DESCRICAO\n"
        "  FROM TRELM_FIS.MODALIDADE_FRETE_NFE\n"
        " WHERE CODIGO IN (0, 1, 2, 3, 4, 9) OR :TODOS = 1\n"
        " ORDER BY CODIGO");
}

QString SqlDivergencias()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ * FROM TRELM_MAT.NOTA_SAIDA_DIVERGENCIA\n"
                          " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida");
}

QString SqlContaDivergencias()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ COUNT(*) TOTAL FROM TRELM_MAT.NOTA_SAIDA_DIVERGENCIA\n"
                          " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA");
}

QString SqlContaTitulosNota()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ COUNT(*) FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER\n"
                          " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
}

QString SqlSituacaoNFeNota()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ SITUACAO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
}

QString SqlPaisEmpresa()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ P.CODIGO_PAIS FROM TRELM_FIS.PAIS P\n"
                          "  JOIN TRELM_FIS.EMPRESA E ON E.ID_PAIS = P.ID_PAIS\n"
                          " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

QString SqlGeraTitulo()
{
    return QStringLiteral("BEGIN\n  TRELM_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(:SEQUENCIAL_NOTA_SAIDA);\nEND;");
}

QString SqlValidaNota()
{
    return QStringLiteral("BEGIN\n  TRELM_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(:SEQUENCIAL_NOTA);\nEND;");
}

QString SqlRateioFrete()
{
    return QStringLiteral("BEGIN\n  TRELM_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE(:SEQUENCIAL_NOTA);\nEND;");
}

QString SqlAutorizaNFeFora()
{
    return QStringLiteral("UPDATE /*PRG# 4488*/ TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A'\n"
                          " WHERE SEQUENCIAL_NOTA = :SEQUENCIAL_NOTA AND SERIE = :SERIE AND CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          "   AND NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO AND TIPO_DOCUMENTO = 1");
}

QString SqlIdNotaFiscal()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ ID_NOTA_FISCAL FROM TRELM_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
}

QString SqlCancelaNFe()
{
    return QStringLiteral("BEGIN\n"
                          "  TRELM.PKG_TRELM.SET_USUARIO(USER);\n"
                          "  trelm_nfe.pkg_nota_fiscal.cancelar_nfe(:id_nota_fiscal, :reimprime_nota, :justificativa,\n"
                          "                                         :data_cancelamento, :motivo_cancelamento,\n"
                          "                                         :id_recepcao_fisica, :sequencia_pedido_destino);\n"
                          "END;");
}

QString SqlCliente()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ RAZAO_SOCIAL, UF, ID_ENTIDADE FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
}

QString SqlRelacionamentoEntidade()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ COUNT(*) FROM TRELM_VEN.RELACIONAMENTO_ENTIDADE R\n"
                          "  JOIN TRELM_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
                          " WHERE R.ID_ENTIDADE = :ID_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = :TIPO");
}

QString SqlPropriedadeCliente()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ P.DESCRICAO FROM TRELM_VEN.V_PROPRIEDADE_RURAL P\n"
                          "  JOIN TRELM_FIN.CLIENTE C ON C.ID_ENTIDADE = P.ID_ENTIDADE\n"
                          " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
}

QString SqlTransportadora()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ RAZAO_SOCIAL, ID_ENTIDADE FROM TRELM_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :SEQ");
}

QString SqlCondicaoPagamento()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO, SEQUENCIAL_CONDICAO_PAGAMENTO FROM TRELM_VEN.CONDICAO_PAGAMENTO\n"
                          " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO");
}

QString SqlPedidoNota()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ DATA_EMISSAO, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM TRELM_VEN.PEDIDO\n"
                          " WHERE NUMERO_PEDIDO = :NUMERO_PEDIDO AND CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          "   AND SITUACAO NOT IN ('F', 'C', 'R')");
}

QString SqlPesagem()
{
    return QStringLiteral("SELECT ID_PESAGEM, PESO_LIQUIDO, PESO_BRUTO, PLACA, UF_PLACA, CANCELADO FROM TRELM_PEC.PESAGEM\n"
                          " WHERE ID_PESAGEM = :ID_PESAGEM");
}

QString SqlAtividade()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO FROM TRELM_MAT.CODIGO_ATIVIDADE WHERE CODIGO_ATIVIDADE = :CODIGO");
}

QString SqlPesquisaCategoria()
{
    return QStringLiteral(
        "SELECT /*PRG# 4488*/ CP.DESCRICAO \"Descrição\", CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Número\"\n"
        "  FROM TRELM_VEN.CATEGORIA_PEDIDO CP\n"
        " WHERE CP.PERMITE_NOTA_AVULSA = 1 AND CP.ATIVA = 1\n"
        "   AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0\n"
        "        OR EXISTS (SELECT 1 FROM TRELM_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
        "                    WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "                      AND CE.CODIGO_EMPRESA = :codigo_empresa))\n"
        " ORDER BY CP.DESCRICAO");
}

QString SqlPesquisaCliente()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CNPJ\"\n"
                          "  FROM TRELM_FIN.CLIENTE C JOIN TRELM_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                          " ORDER BY 1");
}

QString SqlPesquisaPropriedade()
{
    return QStringLiteral(
        "SELECT /*PRG# 4488*/ P.ID_PROPRIEDADE_RURAL \"Código\", P.INSCRICAO_PRODUTOR \"Inscrição\", P.DESCRICAO \"Nome\",\n"
        "       P.CEP \"Endereço\"\n"
        "  FROM TRELM_VEN.V_PROPRIEDADE_RURAL P\n"
        " WHERE P.ID_ENTIDADE = (SELECT C.ID_ENTIDADE FROM TRELM_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :codigo_cliente)\n"
        "   AND UPPER(P.DESCRICAO) LIKE :WordSearch\n"
        " ORDER BY 1");
}

QString SqlPesquisaTransportadora()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\"\n"
                          "  FROM TRELM_VEN.TRANSPORTADORA T JOIN TRELM_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE\n"
                          " WHERE UPPER(T.RAZAO_SOCIAL) LIKE :WordSearch\n"
                          " ORDER BY 1");
}

QString SqlPesquisaCondicao()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO \"Descrição\", CODIGO_CONDICAO_PAGAMENTO \"Código\"\n"
                          "  FROM TRELM_VEN.CONDICAO_PAGAMENTO ORDER BY 1");
}

QString SqlPesquisaEspecieCobranca()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\",\n"
                          "       CASE TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré'\n"
                          "                 WHEN 'AV' THEN 'À Vista' ELSE '' END \"Tipo\"\n"
                          "  FROM TRELM_FIN.ESPECIE_COBRANCA WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY 1");
}

QString SqlPesquisaPedido()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ DATA_EMISSAO \"Data Emissão\", NUMERO_PEDIDO \"Número\", SEQUENCIAL_ROMANEIO \"Romaneio\"\n"
                          "  FROM TRELM_VEN.PEDIDO\n"
                          " WHERE SEQUENCIAL_ROMANEIO IS NOT NULL AND CODIGO_EMPRESA = :codigo_empresa\n"
                          "   AND SITUACAO NOT IN ('F', 'C', 'R')\n"
                          " ORDER BY DATA_EMISSAO DESC, NUMERO_PEDIDO DESC");
}

QString SqlPesquisaIndice()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\" FROM TRELM_FIN.INDICE ORDER BY 1");
}

QString SqlPesquisaAtividade()
{
    return QStringLiteral("SELECT /*PRG# 4488*/ CODIGO_ATIVIDADE \"Código\", DESCRICAO \"Descrição\" FROM TRELM_MAT.CODIGO_ATIVIDADE\n"
                          " ORDER BY CODIGO_ATIVIDADE");
}

QString SqlPesquisaPesagem()
{
    return QStringLiteral("SELECT PLACA \"Placa\", UF_PLACA \"UF\", ID_PESAGEM \"Pesagem\", DATA_CRIACAO \"Data\", OBSERVACAO \"Observação\"\n"
                          "  FROM TRELM_PEC.PESAGEM\n"
                          " WHERE CODIGO_EMPRESA = :codigo_empresa AND PESO_BRUTO > 0 AND NVL(CANCELADO, 0) = 0\n"
                          " ORDER BY DATA_CRIACAO DESC, ID_PESAGEM");
}

QString SqlPesquisaPorto()
{
    return QStringLiteral("SELECT SEQUENCIAL_PORTO \"Código\", DESCRICAO \"Descrição\" FROM TRELM_VEN.PORTO\n"
                          " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO");
}

} // namespace trelm::sales_invoices
