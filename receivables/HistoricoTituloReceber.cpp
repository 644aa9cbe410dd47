#include "receivables/HistoricoTituloReceber.h"

namespace trelm::receivables {

namespace {
// The invoice receipts of table `tabela` (alias F), with their situation.
QString faturas(const char* tabela, const char* filtro, const char* situacao)
{
    return QStringLiteral(
               "SELECT F.DATA, CAST(NULL AS DATE) DATA_CREDITO, F.CODIGO_TIPO_BAIXA TIPO_BAIXA, B.DESCRICAO DESCRICAO_BAIXA,\n"
               "       'FAT' ESPECIE, T.NUMERO_TITULO DOCUMENTO, 0 BANCO, CAST(NULL AS VARCHAR2(40)) AGENCIA, '0' CONTA,\n"
               "       '%3' SITUACAO, CASE WHEN NVL(F.ORIGEM_LANCAMENTO, 'LTR') = 'LTR' THEN 'Receber' ELSE 'Pagar' END ORIGEM,\n"
               "       TRELM_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(T.SEQUENCIAL_TITULO_RECEBER, B.TIPO) ID_TRANSACAO_LIQUIDACAO,\n"
               "       (SELECT I.CIFRA FROM TRELM_FIN.INDICE I WHERE I.CODIGO_INDICE =\n"
               "          CASE WHEN T.CODIGO_INDICE = CFG.MOEDA_ESTRANGEIRA2 THEN CFG.MOEDA_ESTRANGEIRA2\n"
               "               WHEN T.CODIGO_INDICE = CFG.MOEDA_ESTRANGEIRA1 THEN CFG.MOEDA_ESTRANGEIRA1 ELSE CFG.MOEDA_NACIONAL END) CIFRA,\n"
               "       NVL(F.VALOR_BRUTO, 0) VALOR, NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0) ACRESCIMOS,\n"
               "       NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0) DESCONTOS, NVL(F.VALOR_LIQUIDO, 0) VALOR_LIQUIDO,\n"
               "       NVL(F.VALOR_COTACAO, 0) VALOR_COTACAO, F.USUARIO, F.DATA_CRIACAO, F.NUMERO_COMPROVANTE_RETENCAO,\n"
               "       F.DATA_PAGAMENTO, F.NUMERO_FATURA, SUBSTR(F.OBSERVACAO, 1, 240) OBSERVACAO\n"
               "  FROM %1 F\n"
               "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER\n"
               "  LEFT JOIN TRELM_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
               " WHERE F.SEQUENCIAL_TITULO_RECEBER = :CHAVE%2\n")
        .arg(QString::fromLatin1(tabela), QString::fromLatin1(filtro), QString::fromUtf8(situacao));
}
} // namespace

QStringList SqlHistoricoRecebimento()
{
    const QString movimentos = QStringLiteral(
        "SELECT R.DATA, NVL(M.DATA, R.DATA) DATA_CREDITO, R.CODIGO_TIPO_BAIXA TIPO_BAIXA, B.DESCRICAO DESCRICAO_BAIXA,\n"
        "       M.CODIGO_ESPECIE_MOVIMENTO ESPECIE, NVL(M.DOCUMENTO, '0') DOCUMENTO, NVL(CC.CODIGO_BANCO, 0) BANCO,\n"
        "       AG.CODIGO_AGENCIA AGENCIA, NVL(CC.NUMERO_CONTA, '0') CONTA, 'Aprovação' SITUACAO, 'Receber' ORIGEM,\n"
        "       TRELM_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(R.SEQUENCIAL_TITULO_RECEBER, B.TIPO) ID_TRANSACAO_LIQUIDACAO,\n"
        "       I.CIFRA, R.VALOR_BRUTO VALOR, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS,\n"
        "       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO, R.VALOR_COTACAO, R.USUARIO, R.DATA_CRIACAO,\n"
        "       CAST(NULL AS VARCHAR2(60)) NUMERO_COMPROVANTE_RETENCAO, CAST(NULL AS DATE) DATA_PAGAMENTO,\n"
        "       CAST(NULL AS VARCHAR2(60)) NUMERO_FATURA, CAST(NULL AS VARCHAR2(240)) OBSERVACAO\n"
        "  FROM TRELM_FIN.RECEBIMENTO_TITULO R\n"
        "  LEFT JOIN TRELM_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "  LEFT JOIN TRELM_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN TRELM_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "  LEFT JOIN TRELM_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
        "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = R.MOEDA_RECEBIMENTO\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n");
    const QString cheques = QStringLiteral(
        "SELECT RC.DATA, CAST(NULL AS DATE) DATA_CREDITO, RC.CODIGO_TIPO_BAIXA TIPO_BAIXA, B.DESCRICAO DESCRICAO_BAIXA,\n"
        "       'PRE' ESPECIE, CP.NUMERO_CHEQUE DOCUMENTO, NVL(CP.CODIGO_BANCO, 0) BANCO,\n"
        "       NVL(CP.CODIGO_AGENCIA, CP.AGENCIA) AGENCIA, NVL(CP.NUMERO_CONTA, CP.CONTA) CONTA,\n"
        "       'Aprovação' SITUACAO, 'Receber' ORIGEM,\n"
        "       (SELECT MIN(TB.ID_TRANSACAO) FROM TRELM_FIN.TRANSACAO_BAIXAS_EFETUADAS E\n"
        "          JOIN TRELM_FIN.TRANSACAO_TIPO_BAIXA TB ON TB.ID_TRANSACAO = E.ID_TRANSACAO\n"
        "         WHERE E.SEQUENCIAL_RECEBIMENTO_CHEQUE = RC.SEQUENCIAL_RECEBIMENTO_CHEQUE) ID_TRANSACAO_LIQUIDACAO,\n"
        "       I.CIFRA, RC.VALOR_BRUTO VALOR, NVL(RC.ACRESCIMO1, 0) + NVL(RC.ACRESCIMO2, 0) ACRESCIMOS,\n"
        "       NVL(RC.DESCONTO1, 0) + NVL(RC.DESCONTO2, 0) DESCONTOS, RC.VALOR_LIQUIDO, RC.VALOR_COTACAO, RC.USUARIO,\n"
        "       RC.DATA_CRIACAO, CAST(NULL AS VARCHAR2(60)) NUMERO_COMPROVANTE_RETENCAO, CAST(NULL AS DATE) DATA_PAGAMENTO,\n"
        "       CAST(NULL AS VARCHAR2(60)) NUMERO_FATURA, CAST(NULL AS VARCHAR2(240)) OBSERVACAO\n"
        "  FROM TRELM_FIN.RECEBIMENTO_TITULO_CHEQUE RC\n"
        "  LEFT JOIN TRELM_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.SEQUENCIAL_RECEBIMENTO_CHEQUE = RC.SEQUENCIAL_RECEBIMENTO_CHEQUE\n"
        "  LEFT JOIN TRELM_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE\n"
        "  LEFT JOIN TRELM_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = RC.CODIGO_TIPO_BAIXA\n"
        "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = RC.MOEDA_RECEBIMENTO\n"
        " WHERE RC.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n");
    // A receivable settled without any receipt row: its own settlement.
    const QString baixa = QStringLiteral(
        "SELECT T.DATA_BAIXA DATA, CAST(NULL AS DATE) DATA_CREDITO, T.CODIGO_TIPO_BAIXA TIPO_BAIXA, B.DESCRICAO DESCRICAO_BAIXA,\n"
        "       'BAI' ESPECIE, T.NUMERO_TITULO DOCUMENTO, 0 BANCO, CAST(NULL AS VARCHAR2(40)) AGENCIA, '0' CONTA,\n"
        "       'Aprovação' SITUACAO, 'Receber' ORIGEM,\n"
        "       TRELM_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(T.SEQUENCIAL_TITULO_RECEBER, B.TIPO) ID_TRANSACAO_LIQUIDACAO,\n"
        "       I.CIFRA, T.VALOR, 0 ACRESCIMOS, 0 DESCONTOS, T.VALOR_RECEBIDO VALOR_LIQUIDO, 0 VALOR_COTACAO,\n"
        "       T.USUARIO_BAIXA USUARIO, T.DATA_BAIXA DATA_CRIACAO, CAST(NULL AS VARCHAR2(60)) NUMERO_COMPROVANTE_RETENCAO,\n"
        "       CAST(NULL AS DATE) DATA_PAGAMENTO, CAST(NULL AS VARCHAR2(60)) NUMERO_FATURA, CAST(NULL AS VARCHAR2(240)) OBSERVACAO\n"
        "  FROM TRELM_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN TRELM_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA\n"
        "  LEFT JOIN TRELM_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND T.DATA_BAIXA IS NOT NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM TRELM_FIN.RECEBIMENTO_TITULO X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
        "   AND NOT EXISTS (SELECT 1 FROM TRELM_FIN.RECEBIMENTO_TITULO_CHEQUE X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
        "   AND NOT EXISTS (SELECT 1 FROM TRELM_FIN.RECEBIMENTO_FATURA X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n");
    const QString config = QStringLiteral(
        "  CROSS JOIN (SELECT MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1, MOEDA_ESTRANGEIRA2 FROM TRELM.CONFIG_TRELM FETCH FIRST 1 ROWS ONLY) CFG\n");
    QString fat = faturas("TRELM_FIN.RECEBIMENTO_FATURA", "", "Aprovação");
    QString wf = faturas("TRELM_GER.RECEBIMENTO_FATURA_WF", " AND F.SITUACAO = 'P'", "Aguardando Aprovação");
    // The configuration's currencies join after the title.
    const QString tituloJoin = QStringLiteral("  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER\n");
    fat.replace(tituloJoin, tituloJoin + config);
    wf.replace(tituloJoin, tituloJoin + config);
    wf.replace(QStringLiteral("CASE WHEN NVL(F.ORIGEM_LANCAMENTO, 'LTR') = 'LTR' THEN 'Receber' ELSE 'Pagar' END ORIGEM"),
               QStringLiteral("'Receber' ORIGEM"));
    const QString sql = QStringLiteral("SELECT /*PRG #4049*/ H.* FROM (\n") + movimentos + QStringLiteral("UNION ALL\n") + cheques +
                        QStringLiteral("UNION ALL\n") + fat + QStringLiteral("UNION ALL\n") + wf + QStringLiteral("UNION ALL\n") + baixa +
                        QStringLiteral(") H\n ORDER BY H.DATA, H.BANCO");
    return sql.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString SqlNegociacaoTitulo()
{
    return QStringLiteral(
        "SELECT B.SEQUENCIAL_BORDERO, B.NUMERO_BORDERO, B.DATA_BORDERO, CA.CODIGO_CARTEIRA || ' - ' || CA.DESCRICAO CARTEIRA,\n"
        "       (SELECT COUNT(*) FROM TRELM_FIN.TITULO_RECEBER X WHERE X.SEQUENCIAL_BORDERO = B.SEQUENCIAL_BORDERO) QUANTIDADE_TITULOS,\n"
        "       B.TAXA, B.CUSTO_REGISTRO, B.CODIGO_EMPRESA_COLIGADA, B.CODIGO_FACTORING,\n"
        "       CASE WHEN F.CODIGO_FACTORING IS NOT NULL THEN F.CODIGO_FACTORING || ' - ' || F.RAZAO_SOCIAL END FACTORING,\n"
        "       B.CODIGO_BANCO, CASE WHEN BC.CODIGO_BANCO IS NOT NULL THEN BC.CODIGO_BANCO || ' - ' || BC.NOME END BANCO,\n"
        "       CASE WHEN AG.SEQUENCIAL_AGENCIA IS NOT NULL THEN 'Agência: ' || AG.CODIGO_AGENCIA || ' ' || CC.NOME END CONTA_CORRENTE,\n"
        "       CASE WHEN P.ID_PRODUTO_FINANCEIRO IS NOT NULL THEN P.ID_PRODUTO_FINANCEIRO || ' - ' || P.DESCRICAO END PRODUTO_FINANCEIRO,\n"
        "       NVL(B.VALOR_BRUTO, 0) VALOR_BRUTO, 0 TAXA_BANCO, NVL(B.VALOR_JUROS, 0) VALOR_JUROS, NVL(B.VALOR_TARIFA, 0) VALOR_TARIFA,\n"
        "       NVL(B.VALOR_RECOMPRA, 0) VALOR_RECOMPRA, NVL(B.VALOR_OUTRAS_TAXAS, 0) VALOR_OUTRAS_TAXAS,\n"
        "       NVL(B.VALOR_LIQUIDO, 0) VALOR_LIQUIDO\n"
        "  FROM TRELM_FIN.BORDERO B\n"
        "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_BORDERO = B.SEQUENCIAL_BORDERO\n"
        "  JOIN TRELM_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = TRELM_FIN.CARTEIRA_ATUAL(T.SEQUENCIAL_TITULO_RECEBER)\n"
        "  LEFT JOIN TRELM_FIN.FACTORING F ON F.CODIGO_FACTORING = B.CODIGO_FACTORING\n"
        "  LEFT JOIN TRELM_FIN.BANCO BC ON BC.CODIGO_BANCO = B.CODIGO_BANCO\n"
        "  LEFT JOIN TRELM_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN TRELM_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "  LEFT JOIN TRELM_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = B.ID_PRODUTO_FINANCEIRO\n"
        " WHERE B.SEQUENCIAL_BORDERO = :BORDERO AND T.SEQUENCIAL_TITULO_RECEBER = :CHAVE");
}

QString SqlConversoesTitulo()
{
    return QStringLiteral(
        "SELECT I.SEQUENCIAL_CONVERSAO FROM TRELM_FIN.ITEM_CONVERSAO_RECEBER I\n"
        " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :CHAVE\n"
        "UNION\n"
        "SELECT I.SEQUENCIAL_CONVERSAO FROM TRELM_FIN.ITEM_CONVERSAO_RECEBER I\n"
        " WHERE I.SEQUENCIAL_TITULO_DESTINO = :CHAVE\n"
        " ORDER BY 1");
}

namespace {
QString itensConversao(const char* coluna, const char* conversoes)
{
    return QStringLiteral(
               "SELECT I.SEQUENCIAL_ITEM_CONVERSAO, I.SEQUENCIAL_CONVERSAO, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA,\n"
               "       T.SEQUENCIAL_TITULO_RECEBER CHAVE, IX.DESCRICAO INDICE, ES.CODIGO_ESPECIE ESPECIE, T.NUMERO_TITULO,\n"
               "       T.DATA_VENCIMENTO, T.VALOR\n"
               "  FROM TRELM_FIN.ITEM_CONVERSAO_RECEBER I\n"
               "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.%1\n"
               "  LEFT JOIN TRELM_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
               "  LEFT JOIN TRELM_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE\n"
               " WHERE I.SEQUENCIAL_CONVERSAO %2\n"
               " ORDER BY I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_ITEM_CONVERSAO")
        .arg(QString::fromLatin1(coluna), QString::fromLatin1(conversoes));
}
} // namespace

QString SqlConversaoOrigens() { return itensConversao("SEQUENCIAL_TITULO_ORIGEM", "IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 50)"); }
QString SqlConversaoDestinos() { return itensConversao("SEQUENCIAL_TITULO_DESTINO", "= :CONVERSAO"); }

QString SqlComissaoTransferida()
{
    return QStringLiteral(
        "SELECT DISTINCT V.NUMERO_TITULO, V.SEQUENCIAL_TITULO_RECEBER\n"
        "  FROM TRELM_FIN.ITEM_CONVERSAO_RECEBER O\n"
        "  JOIN TRELM_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = O.TIPO_BAIXA AND B.GERAR_ESTORNO_COMISSAO = 2\n"
        "  JOIN TRELM_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO\n"
        "  JOIN TRELM_FIN.V_TITULO_RECEBER V ON V.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO\n"
        " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :CHAVE AND D.SEQUENCIAL_TITULO_DESTINO <> :CHAVE\n"
        " ORDER BY V.SEQUENCIAL_TITULO_RECEBER");
}

QString SqlComissaoTitulo()
{
    return QStringLiteral(
        "SELECT V.ID_CONTA_CORRENTE_AGENTE, V.CODIGO_EMPRESA, V.DATA_CRIACAO, V.DATA_LIBERACAO, V.STATUS, V.CODIGO_REPRESENTANTE,\n"
        "       R.RAZAO_SOCIAL, V.CODIGO_ESPECIE_COMISSAO, V.DESCRICAO_ESPECIE_COMISSAO, V.DOCUMENTO, V.VALOR_BASE, V.ALIQUOTA,\n"
        "       V.VALOR_COMISSAO, V.TIPO_COMISSAO, V.DESCRICAO_TIPO_COMISSAO, V.OPERACAO, V.SEQUENCIAL_PEDIDO,\n"
        "       V.CODIGO_INSTRUCAO_COBRANCA, V.DESCRICAO_INSTRUCAO, V.SEQUENCIAL_TITULO_PAGAR, V.DATA_EMISSAO_TITULO_PAGAR,\n"
        "       V.DATA_VENCIMENTO_TITULO_PAGAR\n"
        "  FROM TRELM_FIN.V_TITULO_CONTA_CORRENTE_AGENTE V\n"
        "  LEFT JOIN TRELM_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = V.CODIGO_REPRESENTANTE\n"
        " WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY V.ID_CONTA_CORRENTE_AGENTE");
}

QString SqlCancelamentoBaixa()
{
    return QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, DATA_CANCELAMENTO, USUARIO, DATA_BAIXA, VALOR\n"
                          "  FROM TRELM_FIN.V_CANCELAMENTO_TIT_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
                          " ORDER BY DATA_CANCELAMENTO");
}

QString SqlRecebimentosResumo()
{
    return QStringLiteral(
        "SELECT 0 FONTE, R.SEQUENCIAL_RECEBIMENTO_TITULO ORDEM, R.MOEDA_RECEBIMENTO MOEDA, NVL(R.VALOR_LIQUIDO, 0) LIQUIDO,\n"
        "       NVL(R.VALOR_COTACAO, 0) COTACAO, 0 CONTRATO, 0 CONVERTIDO, 0 VALOR_CONTRATO\n"
        "  FROM TRELM_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
        "UNION ALL\n"
        "SELECT 1, C.SEQUENCIAL_RECEBIMENTO_CHEQUE, C.MOEDA_RECEBIMENTO, NVL(C.VALOR_LIQUIDO, 0), NVL(C.VALOR_COTACAO, 0), 0, 0, 0\n"
        "  FROM TRELM_FIN.RECEBIMENTO_TITULO_CHEQUE C WHERE C.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
        "UNION ALL\n"
        "SELECT 2, F.SEQUENCIAL_RECEBIMENTO_FATURA, NULL, NVL(F.VALOR_LIQUIDO, 0), NVL(F.VALOR_COTACAO, 0),\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM TRELM_FIN.MOVIMENTO_CONTRATO_CAMBIO M\n"
        "                          WHERE M.SEQUENCIAL_RECEBIMENTO_FATURA = F.SEQUENCIAL_RECEBIMENTO_FATURA) THEN 1 ELSE 0 END,\n"
        "       NVL((SELECT SUM(ROUND(M.VALOR * M.TAXA_CONVERSAO, 2)) FROM TRELM_FIN.MOVIMENTO_CONTRATO_CAMBIO M\n"
        "             WHERE M.SEQUENCIAL_RECEBIMENTO_FATURA = F.SEQUENCIAL_RECEBIMENTO_FATURA), 0),\n"
        "       NVL((SELECT SUM(M.VALOR) FROM TRELM_FIN.MOVIMENTO_CONTRATO_CAMBIO M\n"
        "             WHERE M.SEQUENCIAL_RECEBIMENTO_FATURA = F.SEQUENCIAL_RECEBIMENTO_FATURA), 0)\n"
        "  FROM TRELM_FIN.RECEBIMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
        " ORDER BY 1, 2");
}

namespace {
bool mesma(const QVariant& a, const QVariant& b) { return !a.isNull() && !b.isNull() && a.toDouble() == b.toDouble(); }
double ouZero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
} // namespace

ResumoRecebimento CalculaResumoRecebimento(const QList<RecebimentoResumo>& recebimentos, const QVariant& indice,
                                           const ConfiguracaoMoedas& cfg)
{
    ResumoRecebimento r;
    const double e1 = ouZero(cfg.estrangeira1), e2 = ouZero(cfg.estrangeira2);
    const auto eh = [](const QVariant& v, double moeda) { return ouZero(v) == moeda; };
    // The receipts' foreign currencies, in the order the bank-movement receipts are read.
    for (const RecebimentoResumo& x : recebimentos) {
        if (x.fonte != RecebimentoResumo::Titulo || x.moeda.isNull() || mesma(x.moeda, cfg.nacional))
            continue;
        if (r.moedaR1.isNull())
            r.moedaR1 = x.moeda;
        else if (r.moedaR2.isNull() && !mesma(x.moeda, r.moedaR1))
            r.moedaR2 = x.moeda;
    }
    double somaE1 = 0, somaE2 = 0, somaR1 = 0, somaR2 = 0;
    const bool indiceEstrangeiro = eh(indice, e1) || eh(indice, e2);
    for (const RecebimentoResumo& x : recebimentos) {
        switch (x.fonte) {
        case RecebimentoResumo::Titulo:
            if (mesma(x.moeda, cfg.nacional)) {
                r.liquidoNacional += x.liquido;
                r.liquidoDolar += x.liquido;
            }
            somaE1 += eh(x.moeda, e1) ? x.liquido : 0;
            somaE2 += eh(x.moeda, e2) ? x.liquido : 0;
            somaR1 += mesma(x.moeda, r.moedaR1) ? x.liquido : 0;
            somaR2 += mesma(x.moeda, r.moedaR2) ? x.liquido : 0;
            break;
        case RecebimentoResumo::Cheque:
            if (!eh(x.moeda, e1) && !eh(x.moeda, e2)) {
                r.liquidoNacional += x.liquido;
                r.liquidoDolar += x.liquido;
            }
            somaE1 += eh(x.moeda, e1) ? x.liquido : 0;
            somaE2 += eh(x.moeda, e2) ? x.liquido : 0;
            break;
        case RecebimentoResumo::Fatura: {
            const bool nacional = indice.isNull() || mesma(indice, cfg.nacional);
            if (x.contrato && !nacional)
                r.liquidoNacional += x.contratoConvertido;
            else if (!indiceEstrangeiro)
                r.liquidoNacional += x.liquido;
            somaE1 += eh(indice, e1) ? x.liquido : 0;
            somaE2 += eh(indice, e2) ? x.liquido : 0;
            if (!indiceEstrangeiro) {
                if (indice.isNull() || indice.toDouble() == 1)
                    r.liquidoDolar += x.liquido;
                else if (x.contrato)
                    r.liquidoDolar += x.contratoValor;
                else if (x.cotacao != 0)
                    r.liquidoDolar += x.liquido / x.cotacao;
            }
            break;
        }
        }
    }
    if (cfg.contaMoedaInternacional == 0) {
        r.liquidoE1 = somaE1 != 0 ? somaE1 : somaR1;
        r.liquidoE2 = somaE2 != 0 ? somaE2 : somaR2;
    } else {
        r.liquidoE1 = somaR1;
        r.liquidoE2 = somaR2;
    }
    return r;
}

LinhasMoedaEstrangeira LinhasDoResumo(const ResumoRecebimento& r, const ConfiguracaoMoedas& cfg)
{
    LinhasMoedaEstrangeira l;
    const bool semRecebimentoEstrangeiro = r.moedaR1.isNull();
    if (cfg.estrangeira1.isNull() && cfg.contaMoedaInternacional == 0 && semRecebimentoEstrangeiro)
        return l;
    if (cfg.contaMoedaInternacional != 1 && semRecebimentoEstrangeiro) {
        l.visivel1 = l.visivel2 = true;
        l.moeda1 = cfg.estrangeira1;
        l.moeda2 = cfg.estrangeira2;
        return l;
    }
    l.visivel1 = !r.moedaR1.isNull();
    l.visivel2 = !r.moedaR2.isNull();
    l.moeda1 = r.moedaR1;
    l.moeda2 = r.moedaR2;
    return l;
}

} // namespace trelm::receivables
