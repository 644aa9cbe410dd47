#include "receivables/MovimentosLiquidados.h"

#include "platform/db/Session.h"

namespace trelm::receivables {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

db::Params chave(const char* nome, qlonglong valor)
{
    db::Params p;
    p.set(QString::fromLatin1(nome), valor, db::FieldType::Float);
    return p;
}

// The types, titles and period every kind of movement keeps.
const char* const kFiltroTitulo =
    "   AND TB.RECEBER = 1 AND TRELM_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(TB.CODIGO_TIPO_BAIXA) = 1\n"
    "   AND (T.CODIGO_EMPRESA = :empresa OR :empresa = 0)\n"
    "   AND (T.CODIGO_EMPRESA_LOCAL = :local OR :local = 0)\n"
    "   AND (TB.CODIGO_TIPO_BAIXA = :tipo_baixa OR :tipo_baixa = 0)\n";

const char* const kColunasDetalhe =
    "SELECT NVL((SELECT E.CODIGO_ESPECIE FROM TRELM_FIN.ESPECIE_TITULO E\n"
    "             WHERE E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO), T.CODIGO_ESPECIE) CODIGO_ESPECIE,\n"
    "       T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_CLIENTE,\n"
    "       SUBSTR(TRELM_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO,\n"
    "       R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS,\n"
    "       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO\n";

// A receipt's amounts with the numbers of its accounts.
const char* const kColunasRecebimento =
    "SELECT R.SEQUENCIAL_TITULO_RECEBER, R.CODIGO_TIPO_BAIXA, R.DATA, R.VALOR_BRUTO, R.VALOR_LIQUIDO,\n"
    "       NVL(R.ACRESCIMO1, 0), NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0), NVL(R.DESCONTO2, 0),\n"
    "       R.CONTA_ACRESCIMO1, R.CONTA_ACRESCIMO2, R.CONTA_DESCONTO1, R.CONTA_DESCONTO2,\n"
    "       CA1.CONTA, CA2.CONTA, CD1.CONTA, CD2.CONTA\n";
const char* const kContasRecebimento =
    "  LEFT JOIN TRELM_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = R.CONTA_ACRESCIMO1\n"
    "  LEFT JOIN TRELM_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = R.CONTA_ACRESCIMO2\n"
    "  LEFT JOIN TRELM_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = R.CONTA_DESCONTO1\n"
    "  LEFT JOIN TRELM_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = R.CONTA_DESCONTO2\n";

LinhaRecebimento linhaDe(const db::Result& r)
{
    LinhaRecebimento l;
    if (r.rowCount() == 0)
        return l;
    l.titulo = r.value(0, 0).toLongLong();
    l.tipoBaixa = r.value(0, 1);
    l.data = r.value(0, 2).toDate();
    l.bruto = r.value(0, 3).toDouble();
    l.liquido = r.value(0, 4).toDouble();
    l.acrescimo1 = r.value(0, 5).toDouble();
    l.acrescimo2 = r.value(0, 6).toDouble();
    l.desconto1 = r.value(0, 7).toDouble();
    l.desconto2 = r.value(0, 8).toDouble();
    l.contaAcrescimo1 = r.value(0, 9);
    l.contaAcrescimo2 = r.value(0, 10);
    l.contaDesconto1 = r.value(0, 11);
    l.contaDesconto2 = r.value(0, 12);
    l.numeroCA1 = r.value(0, 13);
    l.numeroCA2 = r.value(0, 14);
    l.numeroCD1 = r.value(0, 15);
    l.numeroCD2 = r.value(0, 16);
    return l;
}

db::Params contas(const LinhaRecebimento& l)
{
    db::Params p;
    p.set(QStringLiteral("CA1"), l.contaAcrescimo1, db::FieldType::Float);
    p.set(QStringLiteral("CA2"), l.contaAcrescimo2, db::FieldType::Float);
    p.set(QStringLiteral("CD1"), l.contaDesconto1, db::FieldType::Float);
    p.set(QStringLiteral("CD2"), l.contaDesconto2, db::FieldType::Float);
    return p;
}

} // namespace

const char* const kConfirmaCancelamentoBaixa = "Deseja Realmente Cancelar a Baixa ?";

QString SqlMovimentosLiquidados()
{
    return u("SELECT TRUNC(RF.DATA) DATA, 'T I T' ESPECIE, T.NUMERO_TITULO DOCUMENTO, RF.VALOR_LIQUIDO VALOR,\n"
             "       RF.SEQUENCIAL_RECEBIMENTO_FATURA, RF.SEQUENCIAL_TITULO_RECEBER TITULO, 0 MOVIMENTO_BANCARIO, 0 CHEQUE_PRE,\n"
             "       TB.DESCRICAO DESCRICAO_HISTORICO, TB.CODIGO_TIPO_BAIXA\n"
             "  FROM TRELM_FIN.RECEBIMENTO_FATURA RF, TRELM_FIN.TITULO_RECEBER T, TRELM_FIN.TIPO_BAIXA TB\n"
             " WHERE T.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER\n"
             "   AND TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA AND TB.TIPO <> 'V'\n"
             "   AND RF.DATA >= :data_inicial AND RF.DATA <= :data_final\n")
           + u(kFiltroTitulo)
           + u("UNION ALL\n"
               "SELECT TRUNC(M.DATA), M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.VALOR, 0, 0, M.SEQUENCIAL_MOVIMENTO_BANCARIO, 0,\n"
               "       H.DESCRICAO, R.CODIGO_TIPO_BAIXA\n"
               "  FROM TRELM_FIN.MOVIMENTO_BANCARIO M\n"
               "  JOIN (SELECT R.SEQUENCIAL_MOVIMENTO_BANCARIO, MIN(R.CODIGO_TIPO_BAIXA) CODIGO_TIPO_BAIXA\n"
               "          FROM TRELM_FIN.RECEBIMENTO_TITULO R, TRELM_FIN.TITULO_RECEBER T, TRELM_FIN.TIPO_BAIXA TB\n"
               "         WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
               "           AND TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND NVL(T.VALOR_RECEBIDO, 0) > 0\n"
               "           AND R.DATA >= :data_inicial AND R.DATA <= :data_final\n")
           + u(kFiltroTitulo)
           + u("         GROUP BY R.SEQUENCIAL_MOVIMENTO_BANCARIO) R ON R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
               "  LEFT JOIN TRELM_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO\n"
               "UNION ALL\n"
               "SELECT TRUNC(CP.DATA), 'P R E', CP.NUMERO_CHEQUE, CP.VALOR, 0, 0, 0, CP.SEQUENCIAL_CHEQUE_PRE,\n"
               "       R.DESCRICAO, R.CODIGO_TIPO_BAIXA\n"
               "  FROM TRELM_FIN.CHEQUE_PRE CP\n"
               "  JOIN (SELECT L.SEQUENCIAL_CHEQUE_PRE, MIN(TB.CODIGO_TIPO_BAIXA) CODIGO_TIPO_BAIXA, MIN(TB.DESCRICAO) DESCRICAO\n"
               "          FROM TRELM_FIN.LINK_RECEBIMENTO_CHEQUE L, TRELM_FIN.RECEBIMENTO_TITULO_CHEQUE R,\n"
               "               TRELM_FIN.TITULO_RECEBER T, TRELM_FIN.TIPO_BAIXA TB\n"
               "         WHERE R.SEQUENCIAL_RECEBIMENTO_CHEQUE = L.SEQUENCIAL_RECEBIMENTO_CHEQUE\n"
               "           AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
               "           AND TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND NVL(T.VALOR_RECEBIDO, 0) > 0\n"
               "           AND R.DATA >= :data_inicial AND R.DATA <= :data_final\n")
           + u(kFiltroTitulo)
           + u("         GROUP BY L.SEQUENCIAL_CHEQUE_PRE) R ON R.SEQUENCIAL_CHEQUE_PRE = CP.SEQUENCIAL_CHEQUE_PRE\n"
               "UNION ALL\n"
               "SELECT TRUNC(C.DATA), 'CONV.', TO_CHAR(C.SEQUENCIAL_CONVERSAO),\n"
               "       (SELECT NVL(SUM(D.VALOR), 0) FROM TRELM_FIN.ITEM_CONVERSAO_RECEBER I, TRELM_FIN.TITULO_RECEBER D\n"
               "         WHERE I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO\n"
               "           AND D.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO),\n"
               "       C.SEQUENCIAL_CONVERSAO, 0, 0, 0, 'CONVERSÃO DE TÍTULOS', R.CODIGO_TIPO_BAIXA\n"
               "  FROM TRELM_FIN.CONVERSAO_TITULO_RECEBER C\n"
               "  JOIN (SELECT RF.SEQUENCIAL_CONVERSAO, MIN(RF.CODIGO_TIPO_BAIXA) CODIGO_TIPO_BAIXA\n"
               "          FROM TRELM_FIN.RECEBIMENTO_FATURA RF, TRELM_FIN.TITULO_RECEBER T, TRELM_FIN.TIPO_BAIXA TB\n"
               "         WHERE T.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER\n"
               "           AND TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA AND TB.TIPO = 'V'\n")
           + u(kFiltroTitulo)
           + u("         GROUP BY RF.SEQUENCIAL_CONVERSAO) R ON R.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO\n"
               " WHERE C.DATA >= :data_inicial AND C.DATA <= :data_final\n"
               " ORDER BY 1");
}

QString SqlTiposBaixaLiquidados()
{
    return u("SELECT 0 CODIGO_TIPO_BAIXA, '<Todos>' DESCRICAO FROM DUAL\n"
             "UNION ALL\n"
             "SELECT CODIGO_TIPO_BAIXA, DESCRICAO FROM TRELM_FIN.TIPO_BAIXA\n"
             " WHERE RECEBER = 1 AND TIPO IN ('C', 'B', 'N', 'D', 'F', 'V')\n"
             "   AND TRELM_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(CODIGO_TIPO_BAIXA) = 1\n"
             " ORDER BY 1");
}

TipoMovimento TipoDoMovimento(qlonglong fatura, qlonglong titulo, qlonglong movimento, qlonglong cheque)
{
    if (titulo != 0 && movimento == 0 && cheque == 0)
        return TipoMovimento::Titulo;
    if (titulo == 0 && movimento != 0 && cheque == 0)
        return TipoMovimento::Banco;
    if (titulo == 0 && movimento == 0 && cheque != 0)
        return TipoMovimento::Cheque;
    if (fatura != 0 && titulo == 0 && movimento == 0 && cheque == 0)
        return TipoMovimento::Conversao;
    return TipoMovimento::Nenhum;
}

QString SqlDetalheRecebimentoFatura()
{
    return u(kColunasDetalhe)
           + u("  FROM TRELM_FIN.RECEBIMENTO_FATURA R, TRELM_FIN.TITULO_RECEBER T\n"
               " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE\n"
               " ORDER BY 1, 2");
}

QString SqlDetalheMovimento()
{
    return u(kColunasDetalhe)
           + u("  FROM TRELM_FIN.RECEBIMENTO_TITULO R, TRELM_FIN.TITULO_RECEBER T\n"
               " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE\n"
               " ORDER BY 1, 2");
}

QString SqlDetalheCheque()
{
    return u(kColunasDetalhe).chopped(1)
           + u(", R.ID_RECEBIMENTO_TITULO_CHEQUE\n"
               "  FROM TRELM_FIN.RECEBIMENTO_TITULO_CHEQUE R, TRELM_FIN.TITULO_RECEBER T\n"
               " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
               "   AND R.SEQUENCIAL_RECEBIMENTO_CHEQUE IN (SELECT L.SEQUENCIAL_RECEBIMENTO_CHEQUE FROM TRELM_FIN.LINK_RECEBIMENTO_CHEQUE L\n"
               "                                            WHERE L.SEQUENCIAL_CHEQUE_PRE = :CHAVE)\n"
               " ORDER BY 1, 2");
}

QString SqlDetalheConversao()
{
    return u(kColunasDetalhe)
           + u("  FROM TRELM_FIN.RECEBIMENTO_FATURA R, TRELM_FIN.TITULO_RECEBER T\n"
               " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_CONVERSAO = :CHAVE\n"
               " ORDER BY 1, 2");
}

void DesfazRecebimentoFatura(db::Session& s, qlonglong fatura)
{
    s.execute(QStringLiteral("DELETE FROM TRELM_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE"),
              chave("CHAVE", fatura));
}

void DesfazMovimento(db::Session& s, qlonglong movimento)
{
    const db::Params p = chave("MOVIMENTO", movimento);
    s.execute(QStringLiteral("DELETE FROM TRELM_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"), p);
    s.execute(QStringLiteral("DELETE FROM TRELM_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"), p);
}

void DesfazCheque(db::Session& s, qlonglong cheque)
{
    s.execute(QStringLiteral("BEGIN\n  TRELM_FIN.PKG_CHEQUE_PRE.EXCLUIR(:CHEQUE);\nEND;"), chave("CHEQUE", cheque));
}

bool RetiraTituloMovimento(db::Session& s, qlonglong movimento, qlonglong titulo)
{
    db::Params p = chave("MOVIMENTO", movimento);
    p.set(QStringLiteral("TITULO"), titulo, db::FieldType::Float);
    // Deleting the receipt is what reopens the title: its other receipts, if any, still count.
    s.execute(QStringLiteral("DELETE FROM TRELM_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO "
                             "AND SEQUENCIAL_TITULO_RECEBER = :TITULO"),
              p);
    const db::Params m = chave("MOVIMENTO", movimento);
    const db::Result soma = s.execute(QStringLiteral("SELECT COUNT(*), NVL(SUM(VALOR_LIQUIDO), 0) FROM TRELM_FIN.RECEBIMENTO_TITULO "
                                                     "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                                      m, QStringLiteral("Q_Soma_Liquido"));
    if (soma.value(0, 0).toInt() == 0) {
        s.execute(QStringLiteral("DELETE FROM TRELM_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"), m);
        return true;
    }
    db::Params v = chave("MOVIMENTO", movimento);
    v.set(QStringLiteral("VALOR"), soma.value(0, 1).toDouble(), db::FieldType::Float);
    s.execute(QStringLiteral("UPDATE TRELM_FIN.MOVIMENTO_BANCARIO SET VALOR = :VALOR WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"), v);
    return false;
}

LinhaRecebimento LeRecebimentoFatura(db::Session& s, qlonglong fatura)
{
    return linhaDe(s.execute(u(kColunasRecebimento) + QStringLiteral("  FROM TRELM_FIN.RECEBIMENTO_FATURA R\n") + u(kContasRecebimento)
                                 + QStringLiteral(" WHERE R.SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE"),
                             chave("CHAVE", fatura)));
}

LinhaRecebimento LeRecebimentoMovimento(db::Session& s, qlonglong movimento, qlonglong titulo)
{
    db::Params p = chave("MOVIMENTO", movimento);
    p.set(QStringLiteral("TITULO"), titulo, db::FieldType::Float);
    LinhaRecebimento l = linhaDe(s.execute(u(kColunasRecebimento) + QStringLiteral("  FROM TRELM_FIN.RECEBIMENTO_TITULO R\n")
                                               + u(kContasRecebimento)
                                               + QStringLiteral(" WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO "
                                                                "AND R.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                                           p));
    l.movimento = movimento;
    return l;
}

LinhaRecebimento LeRecebimentoCheque(db::Session& s, qlonglong recebimento)
{
    return linhaDe(s.execute(u(kColunasRecebimento) + QStringLiteral("  FROM TRELM_FIN.RECEBIMENTO_TITULO_CHEQUE R\n")
                                 + u(kContasRecebimento) + QStringLiteral(" WHERE R.ID_RECEBIMENTO_TITULO_CHEQUE = :CHAVE"),
                             chave("CHAVE", recebimento)));
}

void AtualizaContasRecebimentoCheque(db::Session& s, qlonglong recebimento, const LinhaRecebimento& l)
{
    db::Params p = contas(l);
    p.set(QStringLiteral("CHAVE"), recebimento, db::FieldType::Float);
    s.execute(QStringLiteral("UPDATE TRELM_FIN.RECEBIMENTO_TITULO_CHEQUE SET CONTA_ACRESCIMO1 = :CA1, CONTA_ACRESCIMO2 = :CA2, "
                             "CONTA_DESCONTO1 = :CD1, CONTA_DESCONTO2 = :CD2 WHERE ID_RECEBIMENTO_TITULO_CHEQUE = :CHAVE"),
              p);
}

void AtualizaContasRecebimentoFatura(db::Session& s, qlonglong fatura, const LinhaRecebimento& l)
{
    db::Params p = contas(l);
    p.set(QStringLiteral("CHAVE"), fatura, db::FieldType::Float);
    s.execute(QStringLiteral("UPDATE TRELM_FIN.RECEBIMENTO_FATURA SET CONTA_ACRESCIMO1 = :CA1, CONTA_ACRESCIMO2 = :CA2, "
                             "CONTA_DESCONTO1 = :CD1, CONTA_DESCONTO2 = :CD2 WHERE SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE"),
              p);
}

void AtualizaContasRecebimentoMovimento(db::Session& s, qlonglong movimento, qlonglong titulo, const LinhaRecebimento& l)
{
    db::Params p = contas(l);
    p.set(QStringLiteral("MOVIMENTO"), movimento, db::FieldType::Float);
    p.set(QStringLiteral("TITULO"), titulo, db::FieldType::Float);
    s.execute(QStringLiteral("UPDATE TRELM_FIN.RECEBIMENTO_TITULO SET CONTA_ACRESCIMO1 = :CA1, CONTA_ACRESCIMO2 = :CA2, "
                             "CONTA_DESCONTO1 = :CD1, CONTA_DESCONTO2 = :CD2 "
                             "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO AND SEQUENCIAL_TITULO_RECEBER = :TITULO"),
              p);
}

} // namespace trelm::receivables
