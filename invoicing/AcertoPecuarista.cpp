/*
 * Turns one settlement into a nested JSON document and posts it through the integration client.
 * The free function checks that the resource is active, then calls the class, whose posting method
 * gathers the data, wraps it in an envelope and hands it to the connection. Inside the class,
 * failures travel as exceptions up to the posting method, which turns them into text. The free
 * function turns any text but "OK" back into an exception, so its caller must be ready for a
 * throw.
 */
#include "invoicing/AcertoPecuarista.h"

#include "framework/api/LinhaJson.h"
#include "framework/api/TConexao.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/EncerramentoSQL.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Session.h"

#include <stdexcept>

namespace trelm::invoicing {

namespace {

// The text is kept as UTF-8 bytes, which textoDoErro decodes again, so the accents survive the
// trip through what().
std::runtime_error recusa(const char* texto)
{
    return std::runtime_error(texto);
}

// The two known error types are tried first because they carry their message as a QString;
// anything else falls back to what().
QString textoDoErro(const std::exception& e)
{
    if (const auto* api = dynamic_cast<const EIntegracaoAPI*>(&e))
        return api->message();
    if (const auto* banco = dynamic_cast<const db::DatabaseError*>(&e))
        return banco->message();
    return QString::fromUtf8(e.what());
}

} // namespace

TAcertoPecuarista::TAcertoPecuarista(db::Session& dataBase) : dataBase_(dataBase) {}

// The header row, at least one payment form and at least one document are required; each is
// checked before the next query runs.
nlohmann::ordered_json TAcertoPecuarista::DadosAcerto(long long idAcerto)
{
    const db::Params id = db::Params().set("id_acerto", idAcerto, db::FieldType::Float);
    const db::Result dados = dataBase_.execute(encerramento_sql::DadosAcerto(), id, QStringLiteral("TDadosAcerto"));
    if (dados.rowCount() == 0)
        throw recusa("Acerto não localizado, verifique!");
    nlohmann::ordered_json acerto = LinhaParaJson(dados, 0);

    const db::Params idLinha = db::Params().set("id_acerto", dados.value(0, QStringLiteral("ID_ACERTO")), db::FieldType::Float);
    const db::Result formas = dataBase_.execute(encerramento_sql::FormaPagamentoAcerto(), idLinha, QStringLiteral("TFormaPagamentoAcerto"));
    if (formas.rowCount() == 0)
        throw recusa("Acerto não existe forma de pagamento");
    acerto["forma_pagamento"] = LinhasParaJson(formas);

    const db::Result documentos = dataBase_.execute(encerramento_sql::DocumentoAcerto(), idLinha, QStringLiteral("TDocumentoAcerto"));
    if (documentos.rowCount() == 0)
        throw recusa("Não foi encontrado documento para o acerto informado");
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    for (int i = 0; i < documentos.rowCount(); ++i) {
        nlohmann::ordered_json documento = LinhaParaJson(documentos, i);
        // The key leaves only the JSON; the item query below still reads it from the result row.
        documento.erase("id_nota_fiscal");
        const db::Result itens = dataBase_.execute(
            encerramento_sql::ItemDocumentoAcerto(),
            db::Params().set("id_nota_fiscal", documentos.value(i, QStringLiteral("ID_NOTA_FISCAL")), db::FieldType::Float),
            QStringLiteral("TItemDocumentoAcerto"));
        // A document without items is still sent, just without the "itens" key.
        if (itens.rowCount() > 0)
            documento["itens"] = LinhasParaJson(itens);
        lista.push_back(std::move(documento));
    }
    acerto["documentos"] = std::move(lista);
    return acerto;
}

QString TAcertoPecuarista::Post_AcertoPecuarista(const QString& AId_Acerto, const QString& AOperacao, const QString& AJsonRetorno)
{
    const QString api = QString::fromLatin1(kApiWebhooks);
    const QString recurso = QString::fromLatin1(kRecursoAcertoPecuarista);
    try {
        TConexao conexao(dataBase_);
        // Tested before the id is parsed, so a disabled resource gives "OK" even for a malformed
        // id.
        if (!conexao.RecursoHabilitado(api, recurso))
            return QStringLiteral("OK");
        bool ok = false;
        // " 123 " gives 123, while an empty text or "12a" is refused.
        const long long id = AId_Acerto.trimmed().toLongLong(&ok);
        if (!ok)
            throw recusa("Acerto não localizado, verifique!");
        nlohmann::ordered_json dados = DadosAcerto(id);
        // Must be read before `dados` is moved into the envelope.
        const long long idIntegracao = dados.value("id_acerto", id);
        const QString operacao = TConexao::RetornaOperacao(AOperacao);
        const QString servico = conexao.RetornaNomeServico(api, recurso);
        const nlohmann::ordered_json envelope =
            MontaEnvelope(QStringLiteral("AcertoPecuarista"), operacao, idIntegracao, std::move(dados));
        int status = 0;
        return conexao.RequestJson(api, QStringLiteral("I"), servico, AId_Acerto, envelope, status, AOperacao, AJsonRetorno);
    } catch (const std::exception& e) {
        return textoDoErro(e);
    }
}

void EnviaWebhookAcertoPecuarista(const QString& idAcerto, const QString& operacao)
{
    if (!RecursoIntegracaoAtivo(QString::fromLatin1(kApiWebhooks), QString::fromLatin1(kRecursoAcertoPecuarista)))
        return;
    QString resultado;
    try {
        TAcertoPecuarista acerto(Database1());
        resultado = acerto.Post_AcertoPecuarista(idAcerto, operacao, QStringLiteral("N"));
    } catch (const std::exception& e) {
        resultado = textoDoErro(e);
    }
    // An empty result counts as a failure too.
    if (resultado != QLatin1String("OK"))
        throw std::runtime_error((QStringLiteral("Erro ao comunicar com o WebHooks \r") + resultado).toStdString());
}

} // namespace trelm::invoicing
