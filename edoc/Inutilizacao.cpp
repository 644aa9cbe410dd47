#include "edoc/Inutilizacao.h"

#include "edoc/RetornoManager.h"

namespace trelm::edoc {

std::optional<FalhaInutilizacao> verificaFaixa(const FaixaInutilizacao& f)
{
    if (f.inicial.trimmed().isEmpty())
        return FalhaInutilizacao{QStringLiteral("O Campo faixa inicial deve ser preenchido!")};
    if (f.final.trimmed().isEmpty())
        return FalhaInutilizacao{QStringLiteral("O Campo faixa final deve ser preenchido!")};
    if (f.serie.trimmed().isEmpty())
        return FalhaInutilizacao{QStringLiteral("O Campo Série deve ser preenchido!")};
    if (f.cte && !f.temEmitente)
        return FalhaInutilizacao{QStringLiteral("O Emitente deve ser preenchido!")};
    if (f.final.trimmed().toLongLong() < f.inicial.trimmed().toLongLong())
        return FalhaInutilizacao{QStringLiteral("O campo faixa inicial não pode ser maior que o campo faixa final!"), true};
    if (f.motivo.size() < 15)
        return FalhaInutilizacao{QStringLiteral("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!")};
    return std::nullopt;
}

void validaRespostaInutilizacao(const QString& resposta)
{
    const bool recusada = resposta.contains(QLatin1String("EXCEPTION"))
                          || resposta.contains(QLatin1String("REJEICAO"), Qt::CaseInsensitive)
                          || resposta.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive)
                          || !resposta.contains(QLatin1String("|102|"));
    if (!recusada)
        return;
    QString texto = resposta;
    for (int i = 0; i < 2; ++i) {
        const qsizetype v = texto.indexOf(QLatin1Char(','));
        if (v >= 0)
            texto.remove(0, v + 1);
    }
    throw ErroManager(texto);
}

RetornoInutilizacao lerRetornoInutilizacao(const QString& resposta, bool cte)
{
    QString texto = resposta.trimmed();
    texto.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    RetornoInutilizacao r;
    const qsizetype b = texto.indexOf(QLatin1Char(' '));
    r.protocolo = b < 0 ? texto : texto.left(b);
    texto = b < 0 ? QString() : texto.mid(b + 1);
    const qsizetype s = texto.indexOf(cte ? QLatin1Char(' ') : QLatin1Char(','));
    if (s >= 0)
        texto.remove(0, s + 1);
    r.texto = texto;
    return r;
}

QStringList SqlParametrosInutilizacao()
{
    return {
        "SELECT P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA,",
        "       TO_CHAR(SYSDATE, 'YY') ANO,",
        "       CASE WHEN :ID_ENTIDADE IS NULL THEN E.CNPJ",
        "            ELSE (SELECT N.CPF_CNPJ FROM TRELM_VEN.ENTIDADE N WHERE N.ID_ENTIDADE = :ID_ENTIDADE) END CNPJ",
        "  FROM TRELM_NFE.PARAMETROS P",
        "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    };
}

QStringList SqlHistoricoNFe()
{
    return {
        "SELECT I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 250) MOTIVO, I.DATA_CRIACAO,",
        "       I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO,",
        "       DECODE(I.INDICADOR_OPERACAO, 0, '0 - Entrada', 1, '1 - Saída') OPERACAO",
        "  FROM TRELM_MAT.INUTILIZACAO_NFE I",
        " WHERE I.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND I.NUMERO_PROTOCOLO IS NOT NULL",
        "   AND (:NFSE = 0 OR I.SERIE = (SELECT V.SERIE_NFSE FROM TRELM_VEN.PARAMETROS V",
        "                                 WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA))",
        " ORDER BY I.DATA_CRIACAO DESC, I.ID_INUTILIZACAO_NFE DESC",
    };
}

QStringList SqlHistoricoCTe()
{
    return {
        "SELECT I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 250) MOTIVO, I.DATA_CRIACAO,",
        "       I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO",
        "  FROM TRELM_FIS.CTE_INUTILIZACAO I",
        " WHERE I.ID_ENTIDADE_EMIT = :ID_ENTIDADE_EMIT",
        "   AND I.NUMERO_PROTOCOLO IS NOT NULL",
        " ORDER BY I.DATA_CRIACAO DESC, I.ID_CTE_INUTILIZACAO DESC",
    };
}

QStringList SqlGravaInutilizacaoNFe()
{
    return {
        "INSERT INTO TRELM_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL,",
        "       DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO)",
        "VALUES (:ID, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO, :CODIGO_EMPRESA,",
        "        :NUMERO_PROTOCOLO, :INDICADOR_OPERACAO)",
    };
}

QStringList SqlGravaInutilizacaoCTe()
{
    return {
        "INSERT INTO TRELM_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL,",
        "       DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT)",
        "VALUES (:ID, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO, :CODIGO_EMPRESA,",
        "        :NUMERO_PROTOCOLO, :ID_ENTIDADE_EMIT)",
    };
}

QStringList SqlEmitentePadrao()
{
    return {
        "SELECT N.ID_ENTIDADE, N.CODIGO_ENTIDADE",
        "  FROM TRELM_VEN.ENTIDADE N",
        "  JOIN TRELM_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = N.ID_ENTIDADE",
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        " WHERE TRELM.SO_NUMERO(N.CPF_CNPJ) = TRELM.SO_NUMERO(E.CNPJ)",
        "   AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1",
        " ORDER BY N.ID_ENTIDADE",
    };
}

QStringList SqlEmitente()
{
    return {
        "SELECT N.ID_ENTIDADE, N.NOME",
        "  FROM TRELM_VEN.ENTIDADE N",
        "  JOIN TRELM_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = N.ID_ENTIDADE",
        " WHERE N.CODIGO_ENTIDADE = :CODIGO_ENTIDADE AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1",
        " ORDER BY N.ID_ENTIDADE",
    };
}

QStringList SqlPesquisaEmitente()
{
    return {
        "SELECT N.CODIGO_ENTIDADE \"Emitente\", N.NOME \"Razão Social\", N.ID_ENTIDADE",
        "  FROM TRELM_VEN.ENTIDADE N",
        "  JOIN TRELM_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = N.ID_ENTIDADE",
        " WHERE T.GERAR_CONHECIMENTO_TRANSPORTE = 1",
        " ORDER BY N.NOME",
    };
}

QStringList SqlEmpresasPermitidas()
{
    return {
        "SELECT E.CODIGO_EMPRESA, '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL NOME",
        "  FROM TRELM_FIS.EMPRESA E",
        " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TRELM.EMPRESAS_PERMITIDAS P)",
        " ORDER BY 2",
    };
}

} // namespace trelm::edoc
