#include "sales_invoices/GeracaoFrete.h"

#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "sales_invoices/Auxiliares.h"

namespace trelm::sales_invoices {

namespace {

// The tare of one unit of a product: individual packaging × packages + packaging + production tare.
const char* const kTaraProduto =
    "(NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(EM.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0))";

} // namespace

PesoNota PesoNotaSaida(db::Session& sessao, const QVariant& sequencialNotaSaida)
{
    const db::Result r = sessao.execute(
        QStringLiteral("SELECT /*PRG#4492*/ SUM(I.PESO) PESO_NOTA, SUM(I.QUANTIDADE) QTDE_ITENS\n"
                       "  FROM TRELM_VEN.ITEM_SAIDA_PRODUTO I, TRELM_MAT.NOTA_SAIDA N\n"
                       " WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
                       "   AND N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                       "   AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')"),
        param({{"SEQUENCIAL_NOTA_SAIDA", sequencialNotaSaida}}));
    if (r.rowCount() == 0)
        return {};
    return {r.value(0, 0).toDouble(), r.value(0, 1).toDouble()};
}

QString SqlFretePedidoAutomatico()
{
    const QString tara = QString::fromLatin1(kTaraProduto);
    return QStringLiteral(
               "SELECT R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL, CI.DESCRICAO CIDADE,\n"
               "       CI.UF ESTADO, MAX(NVL(P.VALOR_FRETE, 0)) VALOR_FRETE, SUM(X.PESO_BRUTO) PESO_BRUTO\n"
               "  FROM TRELM_VEN.PEDIDO P\n"
               "  JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
               "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
               "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = C.CEP\n"
               "  LEFT JOIN TRELM_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
               "  JOIN (SELECT IP.SEQUENCIAL_PEDIDO,\n"
               "               NVL(L.PESO, 0) + CASE WHEN NVL(PR.TIPO_CLASSIFICACAO, ' ') = 'CCO' THEN 0\n"
               "                                     WHEN NVL(LE.TARA_TOTAL, 0) <> 0 THEN LE.TARA_TOTAL\n"
               "                                     ELSE %1 END PESO_BRUTO\n"
               "          FROM TRELM_VEN.ITEM_PEDIDO_LOTE L\n"
               "          JOIN TRELM_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
               "          LEFT JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = NVL(L.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_PRODUTO)\n"
               "          LEFT JOIN TRELM_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PR.ID_EMBALAGEM\n"
               "          LEFT JOIN TRELM_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE\n"
               "        UNION ALL\n"
               "        SELECT IP.SEQUENCIAL_PEDIDO,\n"
               "               NVL(IP.QUANTIDADE_PESO, 0) + CASE WHEN NVL(PR.TIPO_CLASSIFICACAO, ' ') = 'CCO' THEN 0\n"
               "                                                 ELSE %1 * NVL(IP.QUANTIDADE_FATURAR, 0) END\n"
               "          FROM TRELM_VEN.ITEM_PEDIDO IP\n"
               "          LEFT JOIN TRELM_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
               "          LEFT JOIN TRELM_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PR.ID_EMBALAGEM\n"
               "         WHERE NOT EXISTS (SELECT 1 FROM TRELM_VEN.ITEM_PEDIDO_LOTE L\n"
               "                            WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)) X\n"
               "    ON X.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
               " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
               "   AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0)\n"
               " GROUP BY R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL, CI.DESCRICAO, CI.UF\n"
               " ORDER BY P.NUMERO_PEDIDO")
        .arg(tara);
}

FretePedidos FretePedidoAutomatico(dataset::Query& consulta, const QVariant& sequencialRomaneio)
{
    consulta.close();
    consulta.setParam(QStringLiteral("SEQUENCIAL_ROMANEIO"), sequencialRomaneio, db::FieldType::Float);
    consulta.open();
    FretePedidos f;
    f.quantidadePedidos = consulta.recordCount();
    for (int i = 0; i < consulta.recordCount(); ++i) {
        f.pesoBrutoTotal += consulta.valueAt(i, QStringLiteral("PESO_BRUTO")).toDouble();
        f.valorFreteTotal += consulta.valueAt(i, QStringLiteral("VALOR_FRETE")).toDouble();
    }
    if (consulta.recordCount() > 0)
        f.transportadora = consulta.valueAt(0, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    return f;
}

bool RomaneioTemNotaSemFrete(db::Session& sessao, const QVariant& sequencialRomaneio)
{
    return sessao
               .execute(QStringLiteral("SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA FROM TRELM_MAT.NOTA_SAIDA N\n"
                                       " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                                       "   AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')\n"
                                       "   AND NVL(N.ORIGEM, ' ') <> 'M'\n"
                                       "   AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.FRETE_CTRC F\n"
                                       "                    WHERE F.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n"
                                       "   AND NOT EXISTS (SELECT 1 FROM TRELM_PEC.FRETE_CTRC_NOTA FN\n"
                                       "                    WHERE FN.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"),
                        param({{"SEQUENCIAL_ROMANEIO", sequencialRomaneio}}))
               .rowCount() > 0;
}

QString LegendaBotaoFrete(bool notaSemFrete) { return notaSemFrete ? QStringLiteral("Gerar CTRC") : QStringLiteral("CTRC"); }

QVariant EntidadePropriaEmpresa(db::Session& sessao, const QVariant& empresa)
{
    const db::Result r = sessao.execute(QStringLiteral("SELECT E.ID_ENTIDADE FROM TRELM_VEN.ENTIDADE E, TRELM_FIS.EMPRESA EM\n"
                                                       " WHERE EM.CODIGO_EMPRESA = :EMPRESA AND E.CPF_CNPJ = EM.CGC\n"
                                                       " ORDER BY E.ID_ENTIDADE"),
                                        param({{"EMPRESA", empresa}}));
    return r.rowCount() ? r.value(0, 0) : QVariant();
}

QString ObservacaoTransporte(const QString& atual, const QString& transportadora, const QString& marca, const QString& placa,
                             const QString& ufPlaca)
{
    return atual + QStringLiteral("TRANSPORTE SUBCONTRATADO COM ") + transportadora + QStringLiteral(", PROPRIETARIA DO VEICULO MARCA ") +
           marca + QStringLiteral(", PLACA ") + placa + QStringLiteral(", UF ") + ufPlaca;
}

db::Params ArgumentosGerarFrete(const DadosGerarFrete& d)
{
    const QString transportadora = d.transportadora.trimmed();
    const double codigoTransportadora = transportadora.isEmpty() ? 0 : double(format::toInt(transportadora));
    return param({{"sequencial_romaneio", d.sequencialRomaneio},
                  {"id_entidade_remetente", d.remetente},
                  {"id_preco_frete", d.automatico ? 0.0 : d.precoFrete},
                  {"id_natureza_carga", d.automatico ? d.naturezaAutomatica : d.naturezaManual},
                  {"quem_paga", d.quemPaga},
                  {"observacao", d.observacao},
                  {"sequencial_transportadora", codigoTransportadora},
                  {"considerar_peso", d.considerarPeso},
                  {"valor_frete", d.valorFrete},
                  {"peso_nota", d.pesoNota},
                  {"tipo_frete", d.automatico ? d.tipoFreteAutomatico + 1 : 1}});
}

} // namespace trelm::sales_invoices
