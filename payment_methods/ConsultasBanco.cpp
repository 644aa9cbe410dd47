#include "payment_methods/ConsultasBanco.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"

namespace trelm::payment_methods {

const QStringList& ColunasCheque()
{
    static const QStringList colunas = QStringLiteral(
        "QUANTIDADE_LINHAS LARGURA IMPRESSAO_OITAVOS QUANTIDADE_CHEQUES LINHA_VALOR COLUNA_VALOR COLUNA_VALOR_CHEQUE2 "
        "COLUNA_VALOR_CHEQUE3 LINHA_EXTENSO1 COLUNA_EXTENSO1 COLUNA_EXTENSO1_CHEQUE2 COLUNA_EXTENSO1_CHEQUE3 "
        "LINHA_EXTENSO2 COLUNA_EXTENSO2 COLUNA_EXTENSO2_CHEQUE2 COLUNA_EXTENSO2_CHEQUE3 LINHA_NOMINAL COLUNA_NOMINAL "
        "COLUNA_NOMINAL_CHEQUE2 COLUNA_NOMINAL_CHEQUE3 LINHA_DATA COLUNA_DATA COLUNA_DATA_CHEQUE2 COLUNA_DATA_CHEQUE3 "
        "LINHA_ANO COLUNA_ANO COLUNA_ANO_CHEQUE2 COLUNA_ANO_CHEQUE3")
                                          .split(QLatin1Char(' '));
    return colunas;
}

const QStringList& ColunasBanco()
{
    static const QStringList colunas = QStringList{QStringLiteral("CODIGO_BANCO"), QStringLiteral("NOME"),
                                                   QStringLiteral("HOME_PAGE"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                                   QStringLiteral("PROCEDURE_IMPRIME_BOLETO")}
                                       + ColunasCheque();
    return colunas;
}

QStringList SqlBancos()
{
    QStringList cheque;
    for (const QString& c : ColunasCheque())
        cheque << QStringLiteral("B.") + c;
    return {QStringLiteral("SELECT B.CODIGO_BANCO, B.NOME, B.HOME_PAGE, B.SEQUENCIAL_CONTA_CORRENTE, B.PROCEDURE_IMPRIME_BOLETO,"),
            QStringLiteral("       ") + cheque.join(QStringLiteral(", ")) + QLatin1Char(','),
            QStringLiteral("       B.TAXA, B.ENDERECO, B.CIDADE, B.CEP, B.SEQUENCIAL_CONTA_GARANTIDA, B.INCIDE_FLUXO,"),
            QStringLiteral("       B.SEQUENCIAL_CONTA_COBRANCA, C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE"),
            QStringLiteral("  FROM TRELM_FIN.BANCO B"),
            QStringLiteral("  LEFT JOIN TRELM_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"),
            QStringLiteral("/* Clausula WHERE */"),
            QStringLiteral("/* Clausula ORDER BY */"),
            QStringLiteral(" ORDER BY B.CODIGO_BANCO")};
}

dataset::UpdateSql AtualizacaoBanco()
{
    return dataset::UpdateSql::forTable(QStringLiteral("TRELM_FIN.BANCO"), {QStringLiteral("CODIGO_BANCO")}, ColunasBanco());
}

QStringList SqlConfigBoleto()
{
    return {QStringLiteral("SELECT DISTINCT SEQUENCIAL_CONFIG_BOLETO, CODIGO_BANCO, TIPO, ORDEM, NOME_CAMPO, POSICAO,"),
            QStringLiteral("       TAMANHO, DESCRICAO"),
            QStringLiteral("  FROM TRELM_FIN.V_CONFIG_BOLETO"),
            QStringLiteral(" WHERE CODIGO_BANCO = :CODIGO_BANCO"),
            QStringLiteral(" ORDER BY TIPO, ORDEM")};
}

dataset::UpdateSql AtualizacaoConfigBoleto()
{
    return dataset::UpdateSql::forTable(
        QStringLiteral("TRELM_FIN.CONFIG_BOLETO"), {QStringLiteral("SEQUENCIAL_CONFIG_BOLETO")},
        {QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), QStringLiteral("CODIGO_BANCO"), QStringLiteral("TIPO"),
         QStringLiteral("ORDEM"), QStringLiteral("NOME_CAMPO"), QStringLiteral("POSICAO"), QStringLiteral("TAMANHO"),
         QStringLiteral("DESCRICAO")});
}

QString SqlContasDoBanco()
{
    return QStringLiteral("SELECT C.NOME \"Conta Corrente\", C.NUMERO_CONTA \"Número Conta\""
                          "  FROM TRELM_FIN.CONTA_CORRENTE C"
                          "  JOIN TRELM_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
                          " WHERE A.CODIGO_BANCO = :CODIGO_BANCO");
}

QString SqlPesquisaBancos()
{
    return QStringLiteral("SELECT Nome \"Nome\", codigo_banco \"CÓDIGO\" FROM TRELM_FIN.BANCO");
}

QString SqlCamposTituloPagar()
{
    return QStringLiteral("SELECT COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS"
                          " WHERE OWNER = 'TRELM_FIN' AND TABLE_NAME = 'TITULO_PAGAR' ORDER BY COLUMN_NAME");
}

QVariant ContaPadrao(const QVariant& numeroConta, const QVariant& chaveAnterior)
{
    if (numeroConta.isNull() || numeroConta.toString().isEmpty())
        return chaveAnterior;
    const QVariant chave = BuscaCampo("TRELM_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "",
                                      numeroConta);
    return chave.isNull() ? chaveAnterior : chave;
}

qlonglong ProximaOrdemConfigBoleto()
{
    const db::Result r = Database1().execute(QStringLiteral("SELECT MAX(ORDEM) FROM TRELM_FIN.CONFIG_BOLETO"));
    if (r.rowCount() == 0 || r.value(0, 0).isNull())
        return 0;
    return r.value(0, 0).toLongLong() + 1;
}

bool CampoDoTituloPagar(const QString& nome)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'TRELM_FIN' AND TABLE_NAME = 'TITULO_PAGAR'"
                       " AND COLUMN_NAME = UPPER(:NOME)"),
        db::Params().set(QStringLiteral("NOME"), nome.trimmed()));
    return r.rowCount() > 0 && r.value(0, 0).toInt() > 0;
}

int QuantidadeConfigBoleto(qlonglong banco, int tipo)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT COUNT(*) FROM TRELM_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :BANCO AND TIPO = :TIPO"),
        db::Params().set(QStringLiteral("BANCO"), banco).set(QStringLiteral("TIPO"), tipo));
    return r.value(0, 0).toInt();
}

void CopiaConfigBoleto(qlonglong origem, qlonglong destino, bool codigoBarras, bool linhaDigitavel)
{
    QStringList tipos;
    if (codigoBarras)
        tipos << QStringLiteral("0");
    if (linhaDigitavel)
        tipos << QStringLiteral("1");
    if (tipos.isEmpty())
        return;
    const QString emTipos = QStringLiteral("TIPO IN (%1)").arg(tipos.join(QStringLiteral(", ")));
    db::Session& sessao = Database1();
    db::TransactionScope transacao(sessao);
    sessao.execute(QStringLiteral("DELETE FROM TRELM_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :DESTINO AND ") + emTipos,
                   db::Params().set(QStringLiteral("DESTINO"), destino));
    sessao.execute(QStringLiteral("INSERT INTO TRELM_FIN.CONFIG_BOLETO (CODIGO_BANCO, ORDEM, NOME_CAMPO, POSICAO, TAMANHO,"
                                  " DESCRICAO, TIPO)"
                                  " SELECT :DESTINO, ORDEM, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, TIPO"
                                  "   FROM TRELM_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :ORIGEM AND ")
                       + emTipos + QStringLiteral(" ORDER BY TIPO, ORDEM"),
                   db::Params().set(QStringLiteral("DESTINO"), destino).set(QStringLiteral("ORIGEM"), origem));
    transacao.commit();
}

} // namespace trelm::payment_methods
