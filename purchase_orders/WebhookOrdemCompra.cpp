#include "purchase_orders/WebhookOrdemCompra.h"

#include "framework/api/TConexao.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"

#include <QDateTime>

#include <exception>
#include <stdexcept>

namespace trelm::purchase_orders {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QString SqlDadosOrdemCompraAnimais()
{
    return u("SELECT O.CODIGO_EMPRESA, TO_CHAR(O.ID_ORDEM_COMPRA_GADO) DOCUMENTO, E.CPF_CNPJ CNPJ,"
             "  O.ID_PROPRIEDADE_RURAL, O.DATA_EMISSAO, O.DATA_EMBARQUE, O.DATA_ABATE, O.TIPO_ABATE,"
             "  NVL(O.RASTREADO, 0) RASTREADO, O.ID_DESTINO_ABATE ID_PROCEDENCIA, O.PESO_MORTO,"
             "  O.PESAR_BALANCA PESAR_BALANCAO, O.FUNRURAL_LIVRE,"
             "  (SELECT M.ID_MONITORAMENTO FROM TRELM_PEC.ORDEM_COMPRA_MONITORAMENTO M"
             "    WHERE M.ID_ORDEM_COMPRA_MONITORAMENTO ="
             "          (SELECT MAX(M2.ID_ORDEM_COMPRA_MONITORAMENTO) FROM TRELM_PEC.ORDEM_COMPRA_MONITORAMENTO M2"
             "            WHERE M2.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND M2.ID_MONITORAMENTO IS NOT NULL))"
             "    ID_MONITORAMENTO"
             "  FROM TRELM_PEC.ORDEM_COMPRA_GADO O"
             "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO"
             " WHERE O.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado");
}

QString SqlFormaPagamentoOrdemCompraAnimais()
{
    return u("SELECT F.CODIGO_FORMA_PAGAMENTO, F.SEQUENCIAL_ESPECIE_TITULO CODIGO_ESPECIE_TITULO,"
             "  F.DATA DATA_PAGAMENTO, F.PORCENTAGEM"
             "  FROM TRELM_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F"
             " WHERE F.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado"
             " ORDER BY F.ID_FORMA_PAGAMEN_ORDEM_COMPRA");
}

QString SqlItemOrdemCompraAnimal()
{
    return u("SELECT I.ID_RACA, G.CODIGO_MATERIAL_RECEBIMENTO CODIGO_PRODUTO, I.QUANTIDADE, I.PESO_MEDIO MEDIA_PESO,"
             "  I.VALOR_ARROBA VALOR_UNITARIO, ROUND(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE, 2) VALOR_TOTAL"
             "  FROM TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I"
             "  LEFT JOIN TRELM_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO"
             " WHERE I.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado"
             " ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO");
}

// One row as an object: lower-case keys; texts as strings (empty as ""), numbers as numbers
// (empty as 0), dates as "yyyy-mm-dd hh:nn:ss" (empty as null).
nlohmann::ordered_json linha(const db::Result& r, int i)
{
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (int c = 0; c < r.columnCount(); ++c) {
        const std::string chave = r.column(c).name.toLower().toStdString();
        const QVariant& v = r.value(i, c);
        switch (r.column(c).type) {
        case db::FieldType::Integer:
            o[chave] = v.isNull() ? 0LL : v.toLongLong();
            break;
        case db::FieldType::Float:
            o[chave] = v.isNull() ? 0.0 : v.toDouble();
            break;
        case db::FieldType::Boolean:
            o[chave] = v.isNull() ? 0 : (v.toBool() ? 1 : 0);
            break;
        case db::FieldType::DateTime:
            if (v.isNull())
                o[chave] = nullptr;
            else
                o[chave] = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
            break;
        default:
            o[chave] = v.isNull() ? std::string() : v.toString().toStdString();
            break;
        }
    }
    return o;
}

db::Result consulta(const QString& sql, long long ordem, const char* nome)
{
    db::Params p;
    p.set(QStringLiteral("id_ordem_compra_gado"), ordem, db::FieldType::Integer);
    return Database1().execute(sql, p, QString::fromLatin1(nome));
}

nlohmann::ordered_json linhas(const db::Result& r)
{
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (int i = 0; i < r.rowCount(); ++i)
        a.push_back(linha(r, i));
    return a;
}

} // namespace

nlohmann::ordered_json DocumentoOrdemCompraAnimais(const QString& idOrdem, const QString& operacao)
{
    bool ok = false;
    long long numero = idOrdem.trimmed().toLongLong(&ok);
    if (!ok)
        numero = 0;
    const db::Result dados = consulta(SqlDadosOrdemCompraAnimais(), numero, "TDadosOrdemCompraAnimais");
    if (dados.rowCount() == 0)
        throw std::runtime_error(u("Ordem de Compra Animais não foi encontrada, Verifique.").toStdString());
    const db::Result formas = consulta(SqlFormaPagamentoOrdemCompraAnimais(), numero, "TFormaPagamentoOrdemCompraAnimais");
    const db::Result itens = consulta(SqlItemOrdemCompraAnimal(), numero, "TItemOrdemCompraAnimal");
    nlohmann::ordered_json corpo = linha(dados, 0);
    if (formas.rowCount())
        corpo["forma_pagamento"] = linhas(formas);
    if (itens.rowCount())
        corpo["itens"] = linhas(itens);
    return MontaEnvelope(QString::fromLatin1(kRecursoOrdemCompraAnimais), operacao, numero, corpo);
}

QString Post_OrdemCompraAnimais(const QString& AId_OrdemCompraAnimais, const QString& AOperacao,
                                const QString& AJsonRetorno)
{
    const QString api = QString::fromLatin1(kApiWebhooks);
    const QString recurso = QString::fromLatin1(kRecursoOrdemCompraAnimais);
    try {
        TConexao conexao(Database1());
        if (!conexao.RecursoHabilitado(api, recurso))
            return QStringLiteral("OK");
        const nlohmann::ordered_json documento =
            DocumentoOrdemCompraAnimais(AId_OrdemCompraAnimais, TConexao::RetornaOperacao(AOperacao));
        int status = 0;
        return conexao.RequestJson(api, QStringLiteral("I"), conexao.RetornaNomeServico(api, recurso),
                                   AId_OrdemCompraAnimais, documento, status, AOperacao, AJsonRetorno);
    } catch (const EIntegracaoAPI& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

void EnviaOrdemCompraWebhook(const QString& ordem, const QString& operacao)
{
    if (!RecursoIntegracaoAtivo(QString::fromLatin1(kApiWebhooks), QString::fromLatin1(kRecursoOrdemCompraAnimais)))
        return;
    const QString resultado = Post_OrdemCompraAnimais(ordem, operacao, QStringLiteral("N"));
    if (resultado != QLatin1String("OK"))
        throw std::runtime_error((u("Erro ao comunicar com o WebHooks \r") + resultado).toStdString());
}

} // namespace trelm::purchase_orders
