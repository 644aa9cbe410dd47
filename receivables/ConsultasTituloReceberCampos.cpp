#include "receivables/ConsultasTituloReceberCampos.h"

namespace trelm::receivables {

namespace {
// The company or a company it is a branch of.
const char* const kEmpresaOuMatriz = "(%1 = :EMPRESA OR %1 IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F"
                                     " WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";
QString empresaOuMatriz(const QString& coluna, const QString& parametro = QStringLiteral("EMPRESA"))
{
    return QString::fromLatin1(kEmpresaOuMatriz).arg(coluna).replace(QStringLiteral(":EMPRESA"), QLatin1Char(':') + parametro);
}
} // namespace

QString SqlPesquisaEmpresa()
{
    return QStringLiteral("SELECT RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM TRELM_FIS.EMPRESA"
                          " WHERE TRELM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 AND UPPER(RAZAO_SOCIAL) LIKE :WordSearch"
                          " ORDER BY RAZAO_SOCIAL");
}

QString SqlPesquisaEspecieTitulo()
{
    return QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM TRELM_FIN.ESPECIE_TITULO ORDER BY DESCRICAO");
}

QString SqlPesquisaCliente(bool comCgc)
{
    return QStringLiteral("SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\"%1 FROM TRELM_FIN.CLIENTE C"
                          " JOIN TRELM_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
                          " WHERE UPPER(C.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY C.RAZAO_SOCIAL")
        .arg(comCgc ? QStringLiteral(", C.CGC \"CGC\"") : QString());
}

QString SqlPesquisaAgente(bool porCliente)
{
    return QStringLiteral("SELECT R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE \"Código\" FROM TRELM_FIN.REPRESENTANTE R"
                          " JOIN TRELM_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
                          " WHERE UPPER(R.RAZAO_SOCIAL) LIKE :WordSearch%1 ORDER BY R.RAZAO_SOCIAL")
        .arg(porCliente ? QStringLiteral(" AND R.CODIGO_REPRESENTANTE IN (SELECT CR.CODIGO_REPRESENTANTE"
                                         " FROM TRELM_FIN.CLIENTE_REPRESENTANTE CR WHERE CR.CODIGO_CLIENTE = :CLIENTE)")
                        : QString());
}

QString SqlPesquisaEmpenho(bool planoUnificado)
{
    QString conta;
    if (planoUnificado)
        conta = QStringLiteral(" AND EXISTS (SELECT 1 FROM TRELM_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO AND %1"
                               " AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CONTA, CC.CODIGO_EMPRESA) = 0)")
                    .arg(empresaOuMatriz(QStringLiteral("CC.CODIGO_EMPRESA")));
    return QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM TRELM_GER.EMPENHO E"
                          " JOIN TRELM_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                          " WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"
                          " AND UPPER(E.DESCRICAO) LIKE :WordSearch%1 ORDER BY E.CODIGO_EMPENHO")
        .arg(conta);
}

namespace {
// The active cost objects, with only those linked to the accounting account (:CONTA_CONTABIL)
// when asked; `resto` follows the conditions.
QString SqlObjetosCustoAtivos(bool daConta, const QString& resto)
{
    return QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM TRELM_GER.OBJETO_CUSTO O"
                          " WHERE O.ATIVO = 1%1%2")
        .arg(daConta ? QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM"
                                      " TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = :CONTA_CONTABIL)")
                     : QString(),
             resto);
}
} // namespace

QString SqlPesquisaObjetoCusto(bool daConta)
{
    return SqlObjetosCustoAtivos(daConta, QStringLiteral(" AND UPPER(O.DESCRICAO) LIKE :WordSearch ORDER BY O.DESCRICAO"));
}

QString SqlListaObjetoCusto(bool daConta) { return SqlObjetosCustoAtivos(daConta, QString()); }

QString SqlPesquisaEspecieCobranca()
{
    return QStringLiteral("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM TRELM_FIN.ESPECIE_COBRANCA"
                          " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO");
}

QString SqlPesquisaBanco()
{
    return QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TRELM_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME");
}

QString SqlPesquisaIndice()
{
    return QStringLiteral("SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM TRELM_FIN.INDICE ORDER BY DESCRICAO");
}

QString SqlPesquisaContaCorrente(bool porEmpresaLocal)
{
    return QStringLiteral("SELECT /*PRG #6025*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\","
                          " C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM TRELM_FIN.CONTA_CORRENTE C"
                          " JOIN TRELM_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
                          " JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
                          " WHERE A.CODIGO_BANCO = :BANCO AND UPPER(C.NOME) LIKE :WordSearch%1 ORDER BY C.NUMERO_CONTA")
        .arg(porEmpresaLocal ? QStringLiteral(" AND ") + empresaOuMatriz(QStringLiteral("C.CODIGO_EMPRESA"), QStringLiteral("EMPRESA_LOCAL"))
                             : QString());
}

QString SqlContaContabilTitulo()
{
    return QStringLiteral("SELECT CC.CONTA CODIGO_EMPENHO, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,"
                          " (SELECT COUNT(*) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                          "   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"
                          " (SELECT MAX(X.CODIGO_OBJETO_CUSTO) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                          "   WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,"
                          " CC.CODIGO_CONTA_CONTABIL, CC.CONTA,"
                          " (SELECT O.DESCRICAO FROM TRELM_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO ="
                          "   (SELECT MAX(X.CODIGO_OBJETO_CUSTO) FROM TRELM_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                          "     WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)) DESCRICAO"
                          " FROM TRELM_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA AND %1")
        .arg(empresaOuMatriz(QStringLiteral("CC.CODIGO_EMPRESA")));
}

QString SqlSituacaoContaContabil()
{
    return QStringLiteral("SELECT TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CONTA, CC.CODIGO_EMPRESA) POSSUI_FILHOS,"
                          " E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM TRELM_FIS.CONTA_CONTABIL CC"
                          " JOIN TRELM_GER.EMPENHO E ON E.CODIGO_EMPENHO = CC.CONTA WHERE CC.CONTA = :CONTA AND %1")
        .arg(empresaOuMatriz(QStringLiteral("CC.CODIGO_EMPRESA")));
}

QString SqlContaDoBanco(bool porEmpresa)
{
    return QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA FROM TRELM_FIN.BANCO B"
                          " JOIN TRELM_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"
                          " WHERE B.CODIGO_BANCO = :BANCO%1")
        .arg(porEmpresa ? QStringLiteral(" AND ") + empresaOuMatriz(QStringLiteral("C.CODIGO_EMPRESA")) : QString());
}

QString SqlContasComNumero(bool porEmpresaLocal)
{
    return QStringLiteral("SELECT COUNT(*) FROM TRELM_FIN.CONTA_CORRENTE C"
                          " JOIN TRELM_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
                          " WHERE A.CODIGO_BANCO = :BANCO AND C.NUMERO_CONTA = :NUMERO%1")
        .arg(porEmpresaLocal ? QStringLiteral(" AND ") + empresaOuMatriz(QStringLiteral("C.CODIGO_EMPRESA"), QStringLiteral("EMPRESA_LOCAL"))
                             : QString());
}

QString SqlCotacaoDia()
{
    return QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - R$ ' ||"
                          " TO_CHAR(TRELM_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 'FM9999D00000') FROM DUAL");
}

QString SqlCotacaoTitulo()
{
    // An invoiced title keeps the exchange rate it was invoiced at, as the list shows it.
    return QStringLiteral("SELECT CASE WHEN :ORIGEM = 'F' AND NVL(:CAMBIO_FATURAMENTO, 0) <> 0 THEN :CAMBIO_FATURAMENTO"
                          " ELSE TRELM_FIN.VALOR_INDICE(:INDICE, :HOJE) END VALOR_CAMBIO,"
                          " CASE WHEN NVL(TRELM_FIN.VALOR_INDICE(:INDICE, :HOJE), 0) = 0"
                          " THEN TRELM_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE) - 1) ELSE TRELM_FIN.VALOR_INDICE(:INDICE, :HOJE) END COTACAO_HOJE,"
                          " NVL(TRELM_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 0) VALOR_INDICE_HOJE FROM DUAL");
}

QString SqlValorLucroPerda()
{
    return QStringLiteral("SELECT TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)"
                          " * TRELM_FIN.VALOR_INDICE(:INDICE, T.DATA_VENCIMENTO) FROM TRELM_FIN.TITULO_RECEBER T"
                          " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE");
}

} // namespace trelm::receivables
