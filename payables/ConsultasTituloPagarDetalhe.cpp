/*
 * Supplies the SQL text for editing one payable: the pick lists that offer values, the look-ups
 * that check or complete a value, the reads behind the tabs and closing, and the two statements
 * that detach it from invoices. The functions hold no state and run nothing; the caller binds the
 * named parameters and executes. A pick list and its look-up, such as PesquisaEspecieTitulo and
 * SqlEspeciePermitida, repeat the same permission test, so a change in one belongs in the other.
 * "Today" is always the database server's date, through SYSDATE.
 */
#include "payables/ConsultasTituloPagarDetalhe.h"

namespace trelm::payables {

QString PesquisaEmpresaTitulo()
{
    return QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\n"
                          "  FROM TRELM_FIS.EMPRESA E\n"
                          " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TRELM.EMPRESAS_PERMITIDAS P)");
}

// A kind is listed only if it has a row for the user in ESPECIE_TITULO_USUARIO. Only the bound
// name is trimmed and upper-cased, so the stored names have to be in upper case to match.
QString PesquisaEspecieTitulo()
{
    return QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\"\n"
                          "  FROM TRELM_FIN.ESPECIE_TITULO E\n"
                          " WHERE EXISTS (SELECT 1 FROM TRELM_FIN.ESPECIE_TITULO_USUARIO U\n"
                          "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO\n"
                          "                  AND U.USUARIO = UPPER(TRIM(:USUARIO)))\n"
                          " ORDER BY E.DESCRICAO");
}

// No column is taken from V_ENTIDADE: the inner join is there as a filter, and a supplier whose
// entity the view doesn't return drops out of the list.
QString PesquisaFornecedorTitulo()
{
    return QStringLiteral("SELECT F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\",\n"
                          "       F.NOME_FANTASIA \"Nome Fantasia\"\n"
                          "  FROM TRELM_MAT.FORNECEDOR F\n"
                          "  JOIN TRELM_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                          " WHERE F.SITUACAO = 'A'");
}

QString PesquisaIndice()
{
    return QStringLiteral("SELECT I.DESCRICAO \"Descricao\", I.CODIGO_INDICE \"Código\" FROM TRELM_FIN.INDICE I ORDER BY I.DESCRICAO");
}

// The bound text is used as the LIKE pattern as it stands, so the caller supplies the % signs. A
// null pattern matches no bank, since LIKE with null is never true in Oracle.
QString PesquisaBanco()
{
    return QStringLiteral("SELECT B.NOME \"Banco\", B.CODIGO_BANCO \"Código\" FROM TRELM_FIN.BANCO B\n"
                          " WHERE B.NOME LIKE :WORDSEARCH ORDER BY B.NOME");
}

// A contract without a supplier of its own takes the one set on its type. If the contract has null
// and the type has 50, it is listed for supplier 50; if the contract has 70, the type's 50 is
// ignored.
QString PesquisaContratoTitulo()
{
    return QStringLiteral("SELECT C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\",\n"
                          "       NVL(C.CODIGO_FORNECEDOR, T.CODIGO_FORNECEDOR_TIT) \"Fornecedor\",\n"
                          "       C.DATA_EMISSAO \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\"\n"
                          "  FROM TRELM_FIN.CONTRATO C\n"
                          "  JOIN TRELM_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                          " WHERE T.TIPO IN ('FO', 'DP', 'CG')\n"
                          "   AND NVL(C.CODIGO_FORNECEDOR, T.CODIGO_FORNECEDOR_TIT) = :CODIGO_FORNECEDOR\n"
                          " ORDER BY C.ID_CONTRATO");
}

// The enrolment row is not filtered by a company of its own: the company is reached through the
// series and its course, so an enrolment whose series or course is not found is left out.
QString PesquisaMatricula()
{
    return QStringLiteral("SELECT M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", P.ID_PESSOA \"Código\", P.NOME \"Aluno\",\n"
                          "       M.SITUACAO \"Situação\"\n"
                          "  FROM TRELM_ACAD.MATRICULA M\n"
                          "  JOIN TRELM_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA_CONTRATANTE\n"
                          "  JOIN TRELM_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\n"
                          "  JOIN TRELM_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
                          " WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          " ORDER BY P.NOME, M.ANO");
}

// FORNECEDOR is joined twice: F is the payable's supplier, who owns the account row, and FAV is
// the one who receives the money. There is one row per account, so the same payee can appear
// several times.
QString PesquisaFavorecido()
{
    return QStringLiteral("SELECT FAV.CODIGO_FORNECEDOR \"Código\", FAV.RAZAO_SOCIAL \"Razão Social\",\n"
                          "       C.CONTA || '-' || C.DIGITO_CONTA \"Conta\", C.AGENCIA || '-' || C.DIGITO_AGENCIA \"Agência\",\n"
                          "       NVL(C.CNPJ_CPF_FAVORECIDO, FAV.CGC) \"CNPJ\"\n"
                          "  FROM TRELM_FIN.CONTA_CORRENTE_ENTIDADE C\n"
                          "  JOIN TRELM_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE\n"
                          "  JOIN TRELM_MAT.FORNECEDOR FAV ON FAV.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO\n"
                          " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
}

QString PesquisaOrdemVenda()
{
    return QStringLiteral("SELECT /*PRG #7801*/ O.DESCRICAO \"Descrição\", O.ID_ORDEM_VENDA \"Nº Orden de Venda\",\n"
                          "       O.NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\", O.NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\"\n"
                          "  FROM TRELM_VEN.ORDEM_VENDA O");
}

// The answer is whether a row comes back, not its value: no row means that the session may not use
// the company.
QString SqlEmpresaPermitida()
{
    return QStringLiteral("SELECT 1 FROM TRELM.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// Returns no row when the user has no default for the company. The user name is compared without
// regard to case but is not trimmed, unlike in the queries on ESPECIE_TITULO_USUARIO.
QString SqlLocalCobrancaPadrao()
{
    return QStringLiteral("SELECT P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL\n"
                          "  FROM TRELM_FIN.PARAMETRO_LOCAL_COBRANCA P\n"
                          "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL\n"
                          " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND UPPER(P.USUARIO) = UPPER(:USUARIO)");
}

// Finds the kind by its code, under the same user test as the pick list. An unknown code and a
// forbidden one both give no row, so the caller can't tell them apart from the result.
QString SqlEspeciePermitida()
{
    return QStringLiteral("SELECT E.DESCRICAO, E.SEQUENCIAL_ESPECIE_TITULO FROM TRELM_FIN.ESPECIE_TITULO E\n"
                          " WHERE E.CODIGO_ESPECIE = :CODIGO_ESPECIE\n"
                          "   AND EXISTS (SELECT 1 FROM TRELM_FIN.ESPECIE_TITULO_USUARIO U\n"
                          "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO\n"
                          "                  AND U.USUARIO = UPPER(TRIM(:USUARIO)))");
}

QString SqlFornecedorTitulo()
{
    return QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.CGC,\n"
                          "       TRELM_MAT.SITUACAO_FORNECEDOR(F.CODIGO_FORNECEDOR) SITUACAO_FORNECEDOR,\n"
                          "       F.TIPO_PESSOA, F.ID_ENTIDADE\n"
                          "  FROM TRELM_MAT.FORNECEDOR F\n"
                          " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND F.SITUACAO = 'A'");
}

// An existence test: a row means that the contract is accepted for the supplier. A contract whose
// own supplier is null passes whatever supplier is bound.
QString SqlContratoFornecedor()
{
    return QStringLiteral("SELECT 1 FROM TRELM_FIN.CONTRATO C\n"
                          "  JOIN TRELM_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                          " WHERE C.ID_CONTRATO = :ID_CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG')\n"
                          "   AND (C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR OR C.CODIGO_FORNECEDOR IS NULL)");
}

// The account's own document and person type win over those in the payee's supplier record, which
// only fill nulls. A null ATIVA counts as active. Several accounts can link the same pair of
// suppliers; ordering by the account's key keeps the first row the same from one run to the next.
QString SqlFavorecido()
{
    return QStringLiteral("SELECT FAV.RAZAO_SOCIAL, NVL(C.CNPJ_CPF_FAVORECIDO, FAV.CGC) CGC, C.CODIGO_BANCO, B.NOME NOME_BANCO,\n"
                          "       C.AGENCIA, C.DIGITO_AGENCIA, C.CONTA, C.DIGITO_CONTA,\n"
                          "       NVL(C.TIPO_PESSOA_FAVORECIDO, FAV.TIPO_PESSOA) TIPO_PESSOA, C.ID_CONTA_CORRENTE_ENTIDADE\n"
                          "  FROM TRELM_FIN.CONTA_CORRENTE_ENTIDADE C\n"
                          "  JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
                          "  JOIN TRELM_MAT.FORNECEDOR FAV ON FAV.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO\n"
                          "  JOIN TRELM_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE\n"
                          " WHERE FAV.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                          "   AND NVL(C.ATIVA, 1) = 1\n"
                          " ORDER BY C.ID_CONTA_CORRENTE_ENTIDADE");
}

// Builds one display text, date first. The mask keeps three decimals and at least one digit before
// them, so 0.5 shows as 0.500 with the session's decimal separator; 10000 or more doesn't fit and
// comes out as # signs. A null rate leaves the date and the dash alone.
QString SqlCotacaoDia()
{
    return QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' ||\n"
                          "       TO_CHAR(TRELM_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(SYSDATE)), 'FM9990D000') COTACAO_DIA\n"
                          "  FROM DUAL");
}

QString SqlCotacaoMoeda() { return QStringLiteral("SELECT TRELM_FIN.VALOR_INDICE(:INDICE, :DATA) VALOR FROM DUAL"); }

QString SqlValorAtualizado()
{
    return QStringLiteral("SELECT /* PRG #4044 */ TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:CHAVE, TRUNC(SYSDATE)) "
                          "VALOR_ATUALIZADO FROM DUAL");
}

QString SqlPedidoCheque()
{
    return QStringLiteral("SELECT PEDIDO_CHEQUE FROM TRELM_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
}

// DIAS counts from today to the bound original due date, not to a date read from the row: due on
// the 20th and run on the 15th gives 5, and a past date gives a negative number.
QString SqlDadosIntegracao()
{
    return QStringLiteral("SELECT TRUNC(:DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE) DIAS, T.NUMERO_RECNO_DATAFLEX,\n"
                          "       T.DATA_INTEGRACAO, T.SITUACAO_APROVACAO\n"
                          "  FROM TRELM_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE");
}

// Takes no parameter because USER is the name of the connected Oracle user. It relies on each
// person having their own database login, and gives no row if no employee has that username.
QString SqlAlteraDistribuicao()
{
    return QStringLiteral("SELECT ALTERAR_DISTRIBUICAO FROM TRELM_RH.FUNCIONARIO WHERE USERNAME = USER");
}

// The joins can repeat a transaction once per matching receipt and settlement type; GROUP BY folds
// these back, so one transaction with two receipts counts as 1. There is always one row, with 0
// when nothing matches.
QString SqlOrdemVendaCompensada()
{
    return QStringLiteral("SELECT COUNT(*) FROM (\n"
                          "  SELECT TP.ID_TRANSACAO\n"
                          "    FROM TRELM_FIN.TRANSACAO_TITULO_PAGAR TP\n"
                          "    JOIN TRELM_FIN.TRANSACAO_RECEBER_PAGAR TR ON TR.ID_TRANSACAO = TP.ID_TRANSACAO\n"
                          "    JOIN TRELM_FIN.RECEBIMENTO_FATURA RF ON RF.SEQUENCIAL_RECEBIMENTO_FATURA = TR.SEQUENCIAL_RECEBIMENTO_FATURA\n"
                          "    JOIN TRELM_FIN.TRANSACAO_TIPO_BAIXA TB ON TB.ID_TRANSACAO = TP.ID_TRANSACAO\n"
                          "    JOIN TRELM_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = TB.CODIGO_TIPO_BAIXA\n"
                          "   WHERE TP.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND B.TIPO = 'CD'\n"
                          "   GROUP BY TP.ID_TRANSACAO) X");
}

// The modality is left-joined so that a cancellation without one still shows. DECODE has no
// default, so any other return code appears as null.
QString SqlHistoricoCancelamentoPagFor()
{
    return QStringLiteral(
        "SELECT PE.ID_PAGAMENTO_ELETRONICO, PE.NUMERO_PAGAMENTO, PE.DATA_PAGAMENTO, H.ID_TITULO_PAGAR_MODALIDADE,\n"
        "       DECODE(PE.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado') RETORNO,\n"
        "       H.USUARIO, H.DATA_CANCELAMENTO, M.MODALIDADE_PAGAMENTO, H.DATA_BAIXA\n"
        "  FROM TRELM_FIN.HISTORICO_CANCELAMENTO_PAGFOR H\n"
        "  JOIN TRELM_FIN.PAGAMENTO_ELETRONICO PE ON PE.ID_PAGAMENTO_ELETRONICO = H.ID_PAGAMENTO_ELETRONICO\n"
        "  LEFT JOIN TRELM_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE\n"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :CHAVE\n"
        " ORDER BY H.DATA_CANCELAMENTO DESC");
}

// A company of 0 or null takes in all companies and gives the highest requirement among them:
// null, 2 and 3 give 3, the null counting as 1. NVL sits inside MAX, so with no matching parameter
// row the single result is null, not 1.
QString SqlParametrosAprovacao()
{
    return QStringLiteral("SELECT MAX(NVL(P.QTDE_APROVACAO_FINANCEIRA, 1)) QTDE_APROVACAO_FINANCEIRA\n"
                          "  FROM TRELM_FIN.PARAMETROS P\n"
                          " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA OR NVL(:CODIGO_EMPRESA, 0) = 0");
}

// ORDEM puts the creation row first, ahead of the approval steps, which follow in key order. Any
// step type outside the four listed, null included, reads as "Pendente".
QString SqlHistoricoAprovacao()
{
    return QStringLiteral(
        "SELECT X.TIPO \"Tipo\", X.USUARIO \"Usuário\", X.DATA \"Data\" FROM (\n"
        "  SELECT 0 ORDEM, 0 ID, 'Criação' TIPO, T.USUARIO_CRIACAO USUARIO, T.DATA_CRIACAO DATA\n"
        "    FROM TRELM_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE\n"
        "  UNION ALL\n"
        "  SELECT 1, A.ID_TITULO_PAGAR_APROVACAO,\n"
        "         DECODE(A.TIPO, 'V', 'Visto', 'A', 'Aprovação', 'R', 'Redirecionada', 'N', 'Não Aprovado', 'Pendente'),\n"
        "         A.USUARIO, A.DATA\n"
        "    FROM TRELM_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = :CHAVE) X\n"
        " ORDER BY X.ORDEM, X.ID, X.DATA");
}

QString SqlConversoesDestinoDoTitulo()
{
    return QStringLiteral("SELECT I.SEQUENCIAL_CONVERSAO FROM TRELM_FIN.ITEM_CONVERSAO_PAGAR I\n"
                          " WHERE I.SEQUENCIAL_TITULO_DESTINO = :CHAVE");
}

// Anything other than 'J', including null, gets the CPF mask.
QString SqlMascaraDocumento()
{
    return QStringLiteral("SELECT DECODE(:TIPO_PESSOA, 'J', MASCARA_CNPJ, MASCARA_CPF) MASCARA FROM TRELM.CONFIG_TRELM");
}

// The aggregate guarantees one row even for a company without parameters, which then has a minimum
// of 0. Issued on the 10th and due on the 25th of the same month gives DIFERENCA 15; the
// comparison is left to the caller.
QString SqlPrazoMinimo()
{
    return QStringLiteral("SELECT NVL(MAX(P.DIAS_MINIMO_VENCIMENTO), 0) DIAS_MINIMO,\n"
                          "       TRUNC(:DATA_VENCIMENTO) - TRUNC(:DATA_EMISSAO) DIFERENCA\n"
                          "  FROM TRELM_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA_LOCAL");
}

// Takes the shortest limit among the empenhos in the payable's cost rows: 30 and 10 give 10. The
// result is -1 when none is configured, which keeps "no limit set" apart from a limit of 0. It
// reads saved cost rows, so unsaved ones don't count.
QString SqlPrazoMinimoEmpenho()
{
    return QStringLiteral("SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1)\n"
                          "  FROM TRELM_FIN.CUSTO_TITULO_PAGAR C\n"
                          "  JOIN TRELM_FIN.PARAMETROS_EMPENHO PE ON PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
                          " WHERE C.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND PE.CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// Contains no COMMIT, so the change belongs to the caller's transaction, as does the delete in
// SqlDesvinculaVencimentosNota.
QString SqlDesvinculaNotaTitulo()
{
    return QStringLiteral("UPDATE TRELM_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
}

// Removes the payable's instalment rows for every invoice, since the payable's key is the only
// condition.
QString SqlDesvinculaVencimentosNota()
{
    return QStringLiteral("DELETE FROM TRELM_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
}

} // namespace trelm::payables
