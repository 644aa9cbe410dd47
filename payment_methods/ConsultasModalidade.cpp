#include "payment_methods/ConsultasModalidade.h"


namespace trelm::payment_methods {

namespace {

// The favored party's account falls back to the supplier's, then to the first active account
// of the supplier's entity.
struct Fallback {
    const char* coluna;
    const char* fornecedor;
    const char* entidade;
};
constexpr Fallback kFallbacks[] = {
    {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO", "CODIGO_BANCO"},
    {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA", "AGENCIA"},
    {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA", "DIGITO_AGENCIA"},
    {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "CONTA"},
    {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE", "DIGITO_CONTA"},
};
constexpr Fallback kFallbacksFornecedor[] = {
    {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA", nullptr},
    {"TIPO_CHAVE", "TIPO_CHAVE", nullptr},
    {"CHAVE_PIX", "CHAVE_PIX", nullptr},
};

QString contaEntidade(const char* coluna)
{
    return QStringLiteral("(SELECT C.%1 FROM TRELM_FIN.CONTA_CORRENTE_ENTIDADE C"
                          " WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1"
                          " ORDER BY C.ID_CONTA_CORRENTE_ENTIDADE FETCH FIRST 1 ROWS ONLY)")
        .arg(QLatin1String(coluna));
}

} // namespace

const QStringList& ColunasModalidade()
{
    static const QStringList colunas = QStringLiteral(
        "ID_TITULO_PAGAR_MODALIDADE SEQUENCIAL_TITULO_PAGAR VALOR MODALIDADE_PAGAMENTO RAZAO_SOCIAL_FAVORECIDO "
        "TIPO_PESSOA_FAVORECIDO CNPJ_CPF_FAVORECIDO CODIGO_BANCO_FORNECEDOR CODIGO_AGENCIA_FORNECEDOR "
        "DIGITO_AGENCIA_FORNECEDOR CONTA_CORRENTE_FORNECEDOR DIGITO_CONTA_FORNECEDOR TIPO_DOCUMENTO CAMPO_LIVRE "
        "FINALIDADE_DOC TIPO_CONTA INSTRUCAO CARTEIRA VALOR_DOCUMENTO FATOR_VENCIMENTO CODIGO_BANCO "
        "CODIGO_EMPRESA_LOCAL DIGITO_CODIGO_BARRA NOSSO_NUMERO HORA_CONSULTA_SALDO CODIGO_BANCO_MODALIDADE "
        "CODIGO_COMPENSACAO ID_PARAMETRO_PAGAMENTO_INSS DESCRICAO_MODALIDADE TIPO_CONTRIBUINTE ID_CONTRIBUINTE "
        "NOME_CONTRIBUINTE CODIGO_RECEITA_TRIBUTO NUMERO_REFERENCIA_TRIBUTO CODIGO_DIVIDA_ATIVA INSCRICAO_ESTADUAL "
        "NUMERO_PARCELA_NOTIFICACAO EXERCICIO RENAVAM UNIDADE_FEDERATIVA CODIGO_MUNICIPIO PLACA "
        "VALOR_RECEITA_BRUTA_ACUMULADA PAGAMENTO_FGTS ID_FGTS NUMERO_LACRE_CONECT_SOCIAL DIGITO_LACRE_CONECT_SOCIAL "
        "CODIGO_FILIAL LINHA_DIGITAVEL_BOLETO VALOR_HONORARIO CODIGO_INDICE CODIGO_BARRA_BOLETO VALOR_OUTRAS_ENTIDADES "
        "ID_TIPO_CODBAR NOVO_RENAVAM CODIGO_RASTREAMENTO RECONHECIMENTO_DIVIDA CODIGO_MOTIVO_ALEGACAO MOEDA "
        "DATA_VENCIMENTO_BOLETO DATA_PAGAMENTO_BOLETO RAZAO_SOCIAL_PAGADOR TIPO_PESSOA_PAGADOR CNPJ_CPF_PAGADOR "
        "RAZAO_SOCIAL_SACADOR TIPO_PESSOA_SACADOR CNPJ_CPF_SACADOR TIPO_CHAVE CHAVE_PIX PIX_QRCODE "
        "INDICATIVO_FORMA_PAGAMENTO COMP_TIPO_SERVICO FINALIDADE_TED")
                                          .split(QLatin1Char(' '));
    return colunas;
}

QStringList SqlTituloModalidade()
{
    QStringList colunas;
    for (const QString& c : ColunasModalidade()) {
        bool substituida = false;
        for (const Fallback& f : kFallbacks)
            if (c == QLatin1String(f.coluna)) {
                colunas << QStringLiteral("       NVL(M.%1, NVL(F.%2, %3)) %1")
                               .arg(c, QLatin1String(f.fornecedor), contaEntidade(f.entidade));
                substituida = true;
            }
        for (const Fallback& f : kFallbacksFornecedor)
            if (c == QLatin1String(f.coluna)) {
                colunas << QStringLiteral("       NVL(M.%1, F.%2) %1").arg(c, QLatin1String(f.fornecedor));
                substituida = true;
            }
        if (!substituida)
            colunas << QStringLiteral("       M.") + c;
    }
    QStringList sql{QStringLiteral("SELECT /*PRG #4044*/")};
    sql << (colunas.join(QStringLiteral(",\n")) + QLatin1Char(',')).split(QLatin1Char('\n'));
    sql << QStringLiteral("       BC.NOME BANCO_CREDITO,")
        << QStringLiteral("       BM.NOME BANCO_MODALIDADE,")
        << QStringLiteral("       BM.LEIAUTE_PAGFOR,")
        << QStringLiteral("       INSS.CODIGO CODIGO_PARAMETRO_PAG_INSS,")
        << QStringLiteral("       SUBSTR(INSS.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,")
        << QStringLiteral("       NVL((SELECT SUM(X.VALOR) FROM TRELM_FIN.TITULO_PAGAR_MODALIDADE X"
                          " WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM"
                          " TRELM_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.ID_TITULO_PAGAR_MODALIDADE ="
                          " X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'O')), 0) VALOR_TOTAL_LIQUIDADO,")
        << QStringLiteral("       NVL((SELECT SUM(X.VALOR) FROM TRELM_FIN.TITULO_PAGAR_MODALIDADE X"
                          " WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1 FROM"
                          " TRELM_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.ID_TITULO_PAGAR_MODALIDADE ="
                          " X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R')), 0) VALOR_TOTAL_REJEITADO,")
        << QStringLiteral("       NVL((SELECT SUM(X.VALOR) FROM TRELM_FIN.TITULO_PAGAR_MODALIDADE X"
                          " WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR), 0) VALOR_TOTAL_LANCADO,")
        << QStringLiteral("       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,")
        << QStringLiteral("       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,")
        << QStringLiteral("       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,")
        << QStringLiteral("       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4")
        << QStringLiteral("  FROM TRELM_FIN.TITULO_PAGAR_MODALIDADE M")
        << QStringLiteral("  JOIN TRELM_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR")
        << QStringLiteral("  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR")
        << QStringLiteral("  LEFT JOIN TRELM_FIN.BANCO BC ON BC.CODIGO_BANCO = NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, ")
               + contaEntidade("CODIGO_BANCO") + QStringLiteral("))")
        << QStringLiteral("  LEFT JOIN TRELM_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE")
        << QStringLiteral("  LEFT JOIN TRELM_RH.PARAMETRO_PAGAMENTO_INSS INSS ON INSS.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS")
        << QStringLiteral(" WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR")
        << QStringLiteral(" ORDER BY M.ID_TITULO_PAGAR_MODALIDADE");
    return sql;
}

dataset::UpdateSql AtualizacaoTituloModalidade()
{
    return dataset::UpdateSql::forTable(QStringLiteral("TRELM_FIN.TITULO_PAGAR_MODALIDADE"),
                                        {QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")}, ColunasModalidade());
}

QStringList SqlTituloPagar()
{
    return {QStringLiteral("SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_FORNECEDOR, NVL(T.CODIGO_FAVORECIDO, 0) CODIGO_FAVORECIDO,"),
            QStringLiteral("       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.TIPO_PESSOA TIPO_PESSOA_FORNECEDOR,"),
            QStringLiteral("       F.CGC CGC_FORNECEDOR, FAV.CGC CGC_FAVORECIDO, FAV.RAZAO_SOCIAL RAZAO_FAVORECIDO,"),
            QStringLiteral("       CCE.CODIGO_BANCO CODIGO_BANCO_FAVORECIDO_CCE, CCE.AGENCIA AGENCIA_FAVORECIDO_CCE,"),
            QStringLiteral("       CCE.DIGITO_AGENCIA DIGITO_AGENCIA_CCE, CCE.CONTA CONTA_FAVORECIDO_CCE,"),
            QStringLiteral("       CCE.DIGITO_CONTA DIGITO_CONTA_FAVORECIDO_CCE, T.CODIGO_EMPRESA_LOCAL, T.DATA_EMISSAO,"),
            QStringLiteral("       T.OBSERVACAO_PAGFOR, T.FINALIDADE_DOC, T.VALOR, T.NUMERO_TITULO, T.DATA_VENCIMENTO"),
            QStringLiteral("  FROM TRELM_FIN.TITULO_PAGAR T"),
            QStringLiteral("  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
            QStringLiteral("  LEFT JOIN TRELM_MAT.FORNECEDOR FAV ON FAV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO"),
            QStringLiteral("  LEFT JOIN TRELM_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE = T.ID_CONTA_CORRENTE_ENTIDADE"),
            QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL")};
}

QString SqlBancoPadraoFavorecido()
{
    return QStringLiteral(
        "SELECT NVL((SELECT M.CODIGO_BANCO_FORNECEDOR FROM TRELM_FIN.TITULO_PAGAR_MODALIDADE M"
        "             WHERE M.ID_TITULO_PAGAR_MODALIDADE = :ID_TITULO_PAGAR_MODALIDADE FETCH FIRST 1 ROWS ONLY),"
        "       NVL(F.CODIGO_BANCO,"
        "           (SELECT C.CODIGO_BANCO FROM TRELM_FIN.CONTA_CORRENTE_ENTIDADE C"
        "             WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1 FETCH FIRST 1 ROWS ONLY))) CODIGO_BANCO"
        "  FROM TRELM_FIN.TITULO_PAGAR T"
        "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
}

QString SqlPesquisaBancoModalidade()
{
    return QStringLiteral("SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TRELM_FIN.BANCO"
                          " WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND UPPER(NOME) LIKE :WordSearch"
                          " ORDER BY NOME");
}

QString SqlModalidadePagFor()
{
    return QStringLiteral("SELECT modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao"
                          "  FROM TRELM_FIN.v_descricao_modalidade_pagto WHERE codigo_banco = :codigo_banco"
                          " ORDER BY descricao_modalidade");
}

QString SqlFinalidadeDocPagto()
{
    return QStringLiteral("SELECT finalidade_doc, descricao_finalidade_doc, codigo_banco"
                          "  FROM TRELM_FIN.v_finalidade_doc_pagto WHERE codigo_banco = :codigo_banco");
}

QString SqlCompTipoServicoPagto()
{
    return QStringLiteral("SELECT comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco"
                          "  FROM TRELM_FIN.v_comp_tipo_servico_pagto WHERE codigo_banco = :codigo_banco");
}

QString SqlFinalidadeTedPagto()
{
    return QStringLiteral("SELECT finalidade_ted, descricao_finalidade_ted, codigo_banco"
                          "  FROM TRELM_FIN.v_finalidade_ted_pagto WHERE codigo_banco = :codigo_banco");
}

QString SqlEmpresaLocal()
{
    return QStringLiteral("SELECT cgc, razao_social, tipo_pessoa FROM TRELM_FIS.EMPRESA WHERE codigo_empresa = :codigo_empresa");
}

QString SqlTipoDocUnb()
{
    // The published table of GPS payment codes gives each code its text; a code whose text is not
    // known here shows its number alone rather than a made-up description.
    struct Gps {
        int codigo;
        const char* descricao;
        const char* tipo;
    };
    static const Gps kGps[] = {
        {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1104, "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1120, "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45 % (Lei nº 9.876/99) - NIT/PIS/PASEP", "7"},
        {1147, "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45 % (Lei nº 9.876/99) - NIT/PIS/PASEP", "7"},
        {1201, "GRC Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
        {1406, "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1457, "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1503, "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1554, "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1600, "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
        {1651, "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
        {1708, "Ação Trabalhista - NIT/PIS/PASEP", "7"},
        {2003, "Empresas Optantes pelo Simples - CNPJ", "3"},
        {2011, "", "3"},
        {2020, "", "3"},
        {2100, "Empresas em Geral CNPJ", "3"},
        {2119, "Empresas em Geral - CNPJ - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)", "3"},
        {2208, "Empresas em Geral CEI", "6"},
        {2216, "Empresas em Geral - CEI - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)", "6"},
        {2305, "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ", "3"},
        {2321, "Entidades Filantrópicas com Isenção Total ou Parcial - CEI", "6"},
        {2402, "Órgãos do Poder Público - CNPJ", "3"},
        {2429, "Órgãos do Poder Público - CEI", "6"},
        {2437, "Órgãos do Poder Público - CNPJ - Recolhimento sobre aquisição de produto rural do Produtor Rural Pessoa Física", "3"},
        {2445, "", "3"},
        {2500, "Recolhimento sobre Receita Bruta de Espetáculos Desportivos e Contrato de Patrocínio - CNPJ", "3"},
        {2607, "Recolhimento sobre Comercialização de Produto Rural - CNPJ", "3"},
        {2615, "Recolhimento sobre Comercialização de Produto Rural - CNPJ - Recolhimento exclusivo para o SENAR", "3"},
        {2631, "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ", "3"},
        {2640, "Contribuição retida sobre NF/Fatura da Prestadora de Serviço - CNPJ (uso exclusivo do Órgão do Poder Público contratante)", "3"},
        {2658, "Contribuição retida sobre NF/Fatura da Empresa Prestadora de Serviço - CEI", "6"},
        {2682, "Contribuição retida sobre NF/Fatura da Prestadora de Serviço - CEI (uso exclusivo do Órgão do Poder Público contratante)", "6"},
        {2704, "Recolhimento sobre Comercialização de Produto Rural - CEI", "6"},
        {2712, "Recolhimento sobre Comercialização de Produto Rural - CEI - Recolhimento exclusivo para o SENAR", "6"},
        {2801, "Reclamatória Trabalhista - CEI", "6"},
        {2810, "Reclamatória Trabalhista - CEI - Recolhimento exclusivo para Outras Entidades", "6"},
        {2909, "Reclamatória Trabalhista - CNPJ", "3"},
        {2917, "Reclamatória Trabalhista - CNPJ - Recolhimento exclusivo para Outras Entidades", "3"},
        {3000, "", "3"},
        {3107, "", "6"},
        {3204, "", "1"},
        {4006, "Pagamento de Débito - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
        {4103, "", "3"},
        {4200, "", "9"},
        {4308, "", "9"},
        {4316, "", "3"},
        {5037, "", "3"},
        {5045, "", "3"},
        {5053, "", "3"},
        {5061, "", "3"},
        {5088, "", "3"},
        {5096, "", "3"},
        {5100, "", "3"},
        {5118, "", "3"},
        {5126, "", "3"},
        {5134, "", "3"},
        {6009, "", "2"},
        {6106, "", "2"},
        {6203, "", "2"},
        {6300, "", "2"},
        {6408, "", "3"},
        {6432, "", "6"},
        {6440, "", "1"},
        {6459, "", "8"},
        {6467, "", "7"},
        {8001, "", "2"},
        {8109, "", "2"},
        {8133, "", "2"},
        {8141, "", "2"},
        {8150, "", "2"},
        {8168, "", "2"},
        {8176, "", "2"},
        {8206, "", "2"},
        {8257, "", "2"},
        {9008, "", "8"},
        {9016, "", "8"},
    };
    QStringList linhas;
    for (const Gps& g : kGps)
        linhas << QStringLiteral("SELECT /*PRG #6018 */ %1 \"Código\", '%2' \"Descrição\", '%3' \"Tipo documento\" FROM DUAL")
                      .arg(g.codigo)
                      .arg(QString::fromUtf8(g.descricao), QLatin1String(g.tipo));
    return linhas.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\nORDER BY 3");
}

QString SqlFilialCitiBank()
{
    static const char* const kFiliais[][2] = {
        {"001", "SÃO PAULO"}, {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},       {"006", "RECIFE"},
        {"007", "SALVADOR"},  {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
        {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"}};
    QStringList linhas;
    for (const auto& f : kFiliais)
        linhas << QStringLiteral("SELECT /*PRG #6018 */ '%1' \"Código\", '%2' \"Filial\" FROM DUAL")
                      .arg(QLatin1String(f[0]), QString::fromUtf8(f[1]));
    return linhas.join(QStringLiteral("\nUNION ALL\n"));
}

QString SqlBoleto()
{
    return QStringLiteral("SELECT /*PRG #6018 */ CAST(:DESCRICAO_CAMPO AS VARCHAR2(100)) DESCRICAO_CAMPO,"
                          " CAST(:VALOR_CAMPO AS VARCHAR2(100)) VALOR_CAMPO, CAST(:NOME_CAMPO AS VARCHAR2(30)) NOME_CAMPO"
                          " FROM DUAL");
}

QString SqlAtualizaContaFornecedor()
{
    return QStringLiteral("UPDATE /*PRG #6018 */ TRELM_MAT.FORNECEDOR SET codigo_banco = :codigo_banco, codigo_agencia = :codigo_agencia,"
                          " digito_agencia = :digito_agencia, conta_corrente_fornecedor = :conta_corrente_fornecedor,"
                          " digito_conta_corrente = :digito_conta_corrente WHERE codigo_fornecedor = :fornecedor");
}

QString SqlAtualizaChavePixFornecedor()
{
    return QStringLiteral("UPDATE /*PRG #6018 */ TRELM_MAT.FORNECEDOR SET tipo_chave = :tipo_chave, chave_pix = :chave_pix"
                          " WHERE codigo_fornecedor = :fornecedor");
}

QString SqlPesquisaBancoFavorecido()
{
    return QStringLiteral("SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TRELM_FIN.BANCO"
                          " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME");
}

QString SqlParametroPerifericos()
{
    return QStringLiteral("SELECT /*PRG #6018 */ * FROM TRELM_PCP.PARAMETRO_BALANCA WHERE CODIGO_EMPRESA = :codigo_empresa"
                          " AND ESTACAO = :estacao");
}

QString SqlLeiauteBoleto()
{
    return QStringLiteral("SELECT NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO, ORDEM,"
                          " MAX(POSICAO + TAMANHO - 1) OVER () ULTIMA_POSICAO"
                          " FROM TRELM_FIN.V_CONFIG_BOLETO"
                          " WHERE ID_TIPO_CODBAR = :id_tipo_codbar AND TIPO = :tipo ORDER BY ORDEM");
}

QString SqlCamposBoleto()
{
    return QStringLiteral("SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM TRELM_FIN.V_CONFIG_BOLETO"
                          " WHERE ID_TIPO_CODBAR = :id_tipo_codbar AND TIPO = :tipo");
}

QString SqlDescricaoTipoCodBar()
{
    return QStringLiteral("SELECT DESCRICAO FROM TRELM_FIN.TIPO_CODBAR"
                          " WHERE ID_TIPO_CODBAR = :id_tipo_codbar AND CODIGO_BANCO = :codigo_banco");
}

QString SqlPesquisaTipoCodBar()
{
    return QStringLiteral("SELECT /*PRG #6018 */ DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM TRELM_FIN.TIPO_CODBAR"
                          " WHERE CODIGO_BANCO = :codigo_banco AND UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO");
}

QString SqlTipoCodBarPadrao()
{
    return QStringLiteral("SELECT ID_TIPO_CODBAR FROM TRELM_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :codigo_banco"
                          " AND CODIGO_BARRA_PADRAO = 1");
}

QString SqlFilialCitiBankPorCodigo(const QString& sqlFiliais)
{
    return QStringLiteral("SELECT /*PRG #6018 */ \"Filial\" FROM (") + sqlFiliais
           + QStringLiteral(") WHERE \"Código\" = :codigo");
}

} // namespace trelm::payment_methods
