// The follow-ups of an authorised, cancelled or resolved NF-e: the customer's credit service
// (supplier pay, through its database package), the card pre-authorisations (through the card
// checkout client the integrations register), the trips at the monitoring services and the
// traceability remittance, and the carrier's e-mail queued for the notification sender.

#include "edoc/ConsultasSeguimentos.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QLocale>
#include <QPushButton>

#include <stdexcept>

namespace trelm {

namespace {

// Colours of the progress log: green for a finished step, red for an error, black for steps under
// way and plain notices.
const QColor kVerde(0, 128, 0);
const QColor kVermelho(Qt::red);
const QColor kPreto(Qt::black);
const QString kCrLf = QStringLiteral("\r\n");

db::Session& sessao() { return Database1(); }

// The supplier pay statements take the note under the name P_ID_NOTA_FISCAL. The query that looks
// for a note to cancel uses ID_NOTA_FISCAL, so this helper does not serve it.
db::Params daNota(const QVariant& id)
{
    db::Params p;
    p.set(QStringLiteral("P_ID_NOTA_FISCAL"), id, db::FieldType::Float);
    return p;
}

// The exception's text is read as UTF-8. Messages rethrown from here are written with toStdString,
// also UTF-8, so accents survive the round trip.
QString traduz(const std::exception& e) { return TraduzMensagemErro(QString::fromStdString(e.what())); }

// "#,##0.00" as the Brazilian workstation writes it.
QString valor(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// A placeholder replaced wherever it stands, whatever its case.
QString substitui(QString texto, const QString& marcador, const QString& valor)
{
    // The text is taken by value, so the caller's copy changes only when the result is assigned
    // back to it.
    return texto.replace(marcador, valor, Qt::CaseInsensitive);
}

} // namespace

// ---- Supplier pay ----------------------------------------------------------------------------

void TF_eDoc::supplierPayPreAutorizacao()
{
    // The three loops over customers' notes share this query; the pre-authorisation binds 0 to the
    // filter, the billing and the payment slips bind 1.
    const db::Result notas = sessao().execute(edoc::SqlSupplierPayClientes().join('\n'),
                                              db::Params().set("FILTRARAUTORIZADA", 0));
    // The try stands around the whole loop: the first note that fails stops the rest and the
    // translated error goes to the caller. The billing and the payment slips have it inside the
    // loop and carry on with the next note.
    try {
        for (int i = 0; i < notas.rowCount(); ++i) {
            exibirLog(QStringLiteral("Supplier Pay - Validando Pré-Autorizações...")
                          + notas.value(i, QStringLiteral("DOCUMENTO")).toString(),
                      kPreto);
            sessao().execute(edoc::SqlSupplierPay("REVALIDARPREAUTORIZACAO"),
                             daNota(notas.value(i, QStringLiteral("ID_NOTA_FISCAL"))));
            exibirLog(QString(), kPreto);
            exibirLog(QStringLiteral("Supplier Pay - Pré-Autorizações - Ok"), kVerde);
        }
    } catch (const std::exception& e) {
        // Thrown again with the translated text, as the original exception carries the database's
        // own wording.
        throw std::runtime_error(traduz(e).toStdString());
    }
}

void TF_eDoc::supplierPayFaturamento()
{
    const db::Result notas = sessao().execute(edoc::SqlSupplierPayClientes().join('\n'),
                                              db::Params().set("FILTRARAUTORIZADA", 1));
    // Each note has its own try, so one failure is logged and the following notes are still
    // billed.
    for (int i = 0; i < notas.rowCount(); ++i) {
        // Read outside the try because the catch needs it to put the note back in processing.
        const QVariant id = notas.value(i, QStringLiteral("ID_NOTA_FISCAL"));
        try {
            exibirLog(QStringLiteral("Supplier Pay - Enviando Faturamento ...")
                          + notas.value(i, QStringLiteral("DOCUMENTO")).toString(),
                      kPreto);
            sessao().execute(edoc::SqlSupplierPay("ENVIARFATURAMENTO"), daNota(id));
            exibirLog(QStringLiteral("Supplier Pay - Faturamento OK"), kVerde);
        } catch (const std::exception& e) {
            // Back in processing: the next "Resolve" finds it authorised and repeats this.
            setarSituacaoNFeProcessamento(id.toDouble());
            exibirLog(traduz(e), kVermelho);
        }
    }
}

void TF_eDoc::supplierPayBoletos()
{
    const db::Result notas = sessao().execute(edoc::SqlSupplierPayClientes().join('\n'),
                                              db::Params().set("FILTRARAUTORIZADA", 1));
    // A failed request for payment slips is just logged. Unlike a failed billing, it does not
    // change the note's situation, so nothing here puts the note forward for another attempt.
    for (int i = 0; i < notas.rowCount(); ++i) {
        try {
            exibirLog(QStringLiteral("Supplier Pay - Solicitando Boletos ...")
                          + notas.value(i, QStringLiteral("DOCUMENTO")).toString(),
                      kPreto);
            sessao().execute(edoc::SqlSupplierPay("SOLICITARBOLETOS"),
                             daNota(notas.value(i, QStringLiteral("ID_NOTA_FISCAL"))));
            exibirLog(QStringLiteral("Supplier Pay - Boletos Ok"), kVerde);
        } catch (const std::exception& e) {
            exibirLog(traduz(e), kVermelho);
        }
    }
}

void TF_eDoc::supplierPayCancelamento(double idNota)
{
    // Asks first whether this note has anything to cancel at the credit service. For a note
    // without it the method returns before writing a line in the log.
    db::Params nota;
    nota.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    if (!sessao().execute(edoc::SqlSupplierNotaCancelamento().join('\n'), nota).rowCount())
        return;
    exibirLog(QStringLiteral("Supplier Pay - Solicitando Cancelamento ..."), kPreto);
    try {
        // The scope lives inside the try, so on an exception it is closed before the catch starts.
        // The change of situation made there is therefore outside the failed transaction and is
        // not lost with it.
        db::TransactionScope t(sessao());
        sessao().execute(edoc::SqlSupplierPay("CANCELARFATURAMENTO"), daNota(idNota));
        t.commit();
    } catch (const std::exception& e) {
        setarSituacaoNFeProcessamento(idNota);
        // The caller must know that the cancellation failed, so the error is not only logged as in
        // the billing: it goes on, translated, and the closing "Ok" line is not reached.
        throw std::runtime_error(traduz(e).toStdString());
    }
    exibirLog(QStringLiteral("Supplier Pay - Cancelamento Ok"), kVerde);
}

// ---- Card sales --------------------------------------------------------------------------------

void TF_eDoc::consultarPagamentoCartao()
{
    // Asks the card client about each sale and then compares the note with the recorded
    // pre-authorisation. A sale that fails on any point is put back in processing and the next one
    // follows; a sale that passes writes no further line.
    const db::Result vendas = sessao().execute(edoc::SqlVendasCartao().join('\n'));
    const auto& consulta = edoc::Janelas_Edoc().consultarPagamentoCartao;
    for (int i = 0; i < vendas.rowCount(); ++i) {
        const double idNota = vendas.value(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble();
        // Written with 'f' and no decimals because the default form keeps six digits: 1234567
        // would become "1.23457e+06", which is no order number.
        const QString pedido = QString::number(vendas.value(i, QStringLiteral("SEQUENCIAL_PEDIDO")).toDouble(), 'f', 0);
        try {
            exibirLog(QStringLiteral("Integração Vendas Cartão - Consultando Pagamento ...")
                          + vendas.value(i, QStringLiteral("DOCUMENTO")).toString(),
                      kPreto);
            // Tested inside the loop so that the catch deals with each sale: without a card client
            // the sales are held in processing one by one rather than going on unchecked.
            if (!consulta)
                throw std::runtime_error(edoc::kCartaoIndisponivel);
            QString json;
            // The JSON is handed back but not used here; what decides is the returned text, where
            // "OK" alone is success.
            const QString resultado = consulta(pedido, json);
            if (resultado != QLatin1String("OK"))
                throw std::runtime_error(resultado.toStdString());
            // Read after the consult has answered "OK". The checks below rest on this row and not
            // on the client's answer.
            const db::Result h = sessao().execute(edoc::SqlHistoricoTransacaoCartao().join('\n'),
                                                  db::Params().set("SEQUENCIAL_PEDIDO", pedido.toDouble()));
            // A sale without a pre-authorisation row, or with one of no validity, has nothing that
            // covers it: it is held as an expired one rather than sent on unchecked.
            const QDateTime vigencia =
                h.rowCount() ? h.value(0, QStringLiteral("VIGENCIA_AUTORIZACAO")).toDateTime() : QDateTime();
            // The defaults for a sale without a row are never judged: its validity is invalid, so
            // the first test below already holds it. The same goes for the status description,
            // which is reached only when a row exists.
            const int status = h.rowCount() ? h.value(0, QStringLiteral("STATUS")).toInt() : 0;
            const double autorizado = h.rowCount() ? h.value(0, QStringLiteral("VALOR")).toDouble() : 0;
            const double total = vendas.value(i, QStringLiteral("VALOR_TOTAL")).toDouble();
            QString erro;
            // The tests run in order and the first one that fails gives the message: validity
            // against the server's clock, then status, then amount. With a valid term, status 2
            // and 1000.00 authorised, a note of 1000.00 passes and one of 1000.01 is held with
            // "1.000,01" in the message.
            if (!vigencia.isValid() || DataServidor() > vigencia)
                erro = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido
                       + QStringLiteral(" expirou!");
            else if (status != 2 && status != 7)
                erro = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido
                       + QStringLiteral(" está com status (") + h.value(0, QStringLiteral("DESCRICAO_STATUS")).toString()
                       + QStringLiteral(")");
            else if (total > autorizado)
                erro = QStringLiteral("O Valor da Nota Fiscal (") + valor(total)
                       + QStringLiteral(") ultrapassa o valor Pré Autorizado no Cartão de Crédito (") + valor(autorizado)
                       + QStringLiteral(")");
            if (!erro.isEmpty()) {
                // A refusal by the checks and an exception have the same outcome: back in
                // processing, with the reason in red.
                setarSituacaoNFeProcessamento(idNota);
                exibirLog(erro, kVermelho);
            }
        } catch (const std::exception& e) {
            setarSituacaoNFeProcessamento(idNota);
            exibirLog(traduz(e), kVermelho);
        }
    }
}

void TF_eDoc::capturarTransacaoCartao()
{
    // Uses the same list of sales as consultarPagamentoCartao and the same treatment of errors,
    // but calls the capture and makes no check of validity or amount itself. Those checks belong
    // to the consult.
    const db::Result vendas = sessao().execute(edoc::SqlVendasCartao().join('\n'));
    const auto& captura = edoc::Janelas_Edoc().capturarTransacaoCartao;
    for (int i = 0; i < vendas.rowCount(); ++i) {
        const double idNota = vendas.value(i, QStringLiteral("ID_NOTA_FISCAL")).toDouble();
        try {
            exibirLog(QStringLiteral("Integração Vendas Cartão - Atualizando valor da transação ...")
                          + vendas.value(i, QStringLiteral("DOCUMENTO")).toString(),
                      kPreto);
            // As in the consult, an unregistered client counts as a failure of each sale, so none
            // is taken as captured.
            if (!captura)
                throw std::runtime_error(edoc::kCartaoIndisponivel);
            QString json;
            // The order number goes as plain digits, in the same form as in the consult.
            const QString resultado =
                captura(QString::number(vendas.value(i, QStringLiteral("SEQUENCIAL_PEDIDO")).toDouble(), 'f', 0), json);
            if (resultado != QLatin1String("OK"))
                throw std::runtime_error(resultado.toStdString());
            exibirLog(QStringLiteral("Integração Vendas Cartão - Transação OK"), kVerde);
        } catch (const std::exception& e) {
            // The note goes back to processing when the capture is refused, so it does not stand
            // as settled while its transaction is not.
            setarSituacaoNFeProcessamento(idNota);
            exibirLog(traduz(e), kVermelho);
        }
    }
}

// ---- Trips and traceability -------------------------------------------------------------------

void TF_eDoc::enviarXMLViagemMonitoramento()
{
    const db::Result r = sessao().execute(edoc::SqlRomaneioEnvioXMLMonitoramento().join('\n'));
    const auto& envia = edoc::Janelas_Edoc().enviarViagemMonitoramento;
    for (int i = 0; i < r.rowCount(); ++i) {
        // A loading is sent when it uses the monitoring system, has no note still pending and its
        // status is "P". Waiting for the pending notes keeps a trip from being sent with part of
        // its documents.
        if (r.value(i, QStringLiteral("UTILIZA_SISTEMA_MONITORAMENTO")).toInt() != 1
            || r.value(i, QStringLiteral("POSSUI_NOTA_PENDENTES")).toInt() != 0
            || r.value(i, QStringLiteral("STATUS_MONITORAMENTO")).toString() != QLatin1String("P"))
            continue;
        const double romaneio = r.value(i, QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble();
        // Plain digits for the log; the service itself receives the number as a double.
        const QString numero = QString::number(romaneio, 'f', 0);
        try {
            exibirLog(QStringLiteral(" "), kPreto);
            exibirLog(QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: ") + numero, kPreto);
            // Thrown inside the try, so the lack of a registered service is logged for each
            // loading and does not end the loop.
            if (!envia)
                throw std::runtime_error(edoc::kMonitoramentoIndisponivel);
            // Starts at -1 so that a service that returns without filling it in counts as an
            // error. Success needs a protocol above zero; 0 is a failure too.
            int protocolo = -1;
            QString mensagem;
            envia(empresaAtiva().toDouble(), romaneio, protocolo, mensagem);
            if (protocolo <= 0)
                exibirLog(QStringLiteral("Erro: ") + mensagem, kVermelho);
            else
                exibirLog(QStringLiteral("Envio do XML Concluído!") + mensagem, kVerde);
        } catch (const std::exception& e) {
            // Failures with the trips are just logged, with the exception's own text. They do not
            // change the situation of the notes.
            exibirLog(QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + numero
                          + QStringLiteral(". Erro: ") + QString::fromStdString(e.what()),
                      kVermelho);
        }
    }
}

void TF_eDoc::cancelarViagemMonitoramento()
{
    // The same list that serves the sending, filtered the other way round: here the status must be
    // "A" or "M", there "P", so one row cannot qualify for both.
    const db::Result r = sessao().execute(edoc::SqlRomaneioEnvioXMLMonitoramento().join('\n'));
    const auto& cancela = edoc::Janelas_Edoc().cancelarViagemMonitoramento;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString status = r.value(i, QStringLiteral("STATUS_MONITORAMENTO")).toString();
        // Besides having no pending note, the loading must have no approved one left. A trip with
        // two notes of which one is still approved is kept; once both are out of that state it is
        // cancelled.
        if (r.value(i, QStringLiteral("UTILIZA_SISTEMA_MONITORAMENTO")).toInt() != 1
            || r.value(i, QStringLiteral("POSSUI_NOTA_PENDENTES")).toInt() != 0
            || (status != QLatin1String("A") && status != QLatin1String("M"))
            || r.value(i, QStringLiteral("POSSUI_NOTA_APROVADAS")).toInt() != 0)
            continue;
        const QString numero = QString::number(r.value(i, QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble(), 'f', 0);
        try {
            exibirLog(QString(), kPreto);
            exibirLog(QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."), kPreto);
            if (!cancela)
                throw std::runtime_error(edoc::kMonitoramentoIndisponivel);
            // Same convention as the protocol of the sending: -1 until the service fills it in,
            // and zero or less is an error.
            int resultado = -1;
            QString mensagem;
            // The service gets the protocol recorded for the loading and the loading's number as
            // text, while the sending passes the number as a double.
            cancela(r.value(i, QStringLiteral("PROTOCOLO_ENVIO_MONI")).toInt(), numero, empresaAtiva().toDouble(),
                    resultado, mensagem);
            if (resultado <= 0) {
                exibirLog(QStringLiteral("Erro: ") + mensagem, kVermelho);
            } else {
                exibirLog(QStringLiteral("Integração Viagem Cancelada! ") + mensagem, kVerde);
                exibirLog(mensagem, kVerde);
            }
        } catch (const std::exception& e) {
            exibirLog(QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + numero
                          + QStringLiteral(". Erro: ") + QString::fromStdString(e.what()),
                      kVermelho);
        }
    }
}

void TF_eDoc::integrarMonitoramentoViagem()
{
    const db::Result r = sessao().execute(edoc::SqlRomaneioEnvioMonitoramentoViagem().join('\n'));
    // The heading depends on the query having rows, before the filter below, so it can appear with
    // no trip sent after it.
    if (r.rowCount())
        exibirLog(QStringLiteral("Iniciando Integração"), kPreto);
    const auto& integra = edoc::Janelas_Edoc().monitoramentoViagem;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString status = r.value(i, QStringLiteral("STATUS_MONITORAMENTO")).toString();
        // This integration has its own switch column, apart from the one of the XML sending, and
        // takes the statuses "P" and "0". Pending notes hold the loading back here as well.
        if (r.value(i, QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM")).toInt() != 1
            || r.value(i, QStringLiteral("POSSUI_NOTA_PENDENTES")).toInt() != 0
            || (status != QLatin1String("P") && status != QLatin1String("0")))
            continue;
        // Kept as a QVariant because the integration takes it in that form; it is turned into
        // digits just for the error message.
        const QVariant romaneio = r.value(i, QStringLiteral("SEQUENCIAL_ROMANEIO"));
        try {
            exibirLog(QStringLiteral(" "), kPreto);
            if (!integra)
                throw std::runtime_error(edoc::kMonitoramentoIndisponivel);
            // The window's log is passed along as a function, so the integration can write its own
            // progress lines between the ones written here.
            const edoc::EnvioMonitoramento envio =
                integra(this, empresaAtiva(), romaneio, [this](const QString& t, const QColor& c) { exibirLog(t, c); });
            // The result depends on the viagemFaturada flag of the answer; the accompanying text
            // is shown in both cases and does not decide.
            if (envio.viagemFaturada)
                exibirLog(QStringLiteral("Envio da Integração Concluída!") + envio.texto, kVerde);
            else
                exibirLog(QStringLiteral("Erro: ") + envio.texto, kVermelho);
        } catch (const std::exception& e) {
            exibirLog(QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: ")
                          + QString::number(romaneio.toDouble(), 'f', 0) + QStringLiteral(". Erro: ")
                          + QString::fromStdString(e.what()),
                      kVermelho);
        }
    }
}

void TF_eDoc::enviarXMLSafeTrace()
{
    const db::Result r = sessao().execute(edoc::SqlRomaneioXMLSafeTrace().join('\n'));
    const edoc::JanelasEdoc& j = edoc::Janelas_Edoc();
    // Tested once and ahead of the loop, unlike in the trips: the catch below writes nothing, so
    // an error raised inside the loop for the same reason would go unseen. With no loading to send
    // there is no message either.
    if (r.rowCount() && !j.enviarRemessaSafeTrace) {
        exibirLog(QString::fromUtf8(edoc::kRastreabilidadeIndisponivel), kVermelho);
        return;
    }
    // Progress goes to the remittance's own log function when one is registered, written into
    // RichProgresso, and to the window's usual log otherwise.
    const auto linha = [&](const QString& texto, const QColor& cor) {
        if (j.adicionaLogSafeTrace)
            j.adicionaLogSafeTrace(RichProgresso, texto, cor);
        else
            exibirLog(texto, cor);
    };
    for (int i = 0; i < r.rowCount(); ++i) {
        // Read by position, so the query must keep the loading's number as its first column.
        const double romaneio = r.value(i, 0).toDouble();
        try {
            linha(QStringLiteral(" "), kPreto);
            linha(QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: ") + QString::number(romaneio, 'f', 0),
                  kPreto);
            QString texto;
            // The returned text is not read here. The remittance signals failure by throwing, and
            // the closing line is written whenever the call returns normally.
            j.enviarRemessaSafeTrace(texto, true, empresaAtiva(), romaneio);
            linha(QStringLiteral("Envio do XML Concluído!"), kVerde);
        } catch (const std::exception&) {
            // The remittance records and notifies its own failures; the next loading follows.
        }
    }
}

void TF_eDoc::BtnMonitoramentoClick()
{
    // Covers calls that do not come from the mouse: the method can be called directly while the
    // button is disabled, and must then do nothing.
    if (!btnMonitoramento->isEnabled())
        return;
    if (ui::confirm(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?")))
        enviarXMLViagemMonitoramento();
}

// ---- Carrier e-mail ----------------------------------------------------------------------------

void TF_eDoc::EnviarEmailTransportadora(dataset::Query* selecionadas)
{
    // Clears list 15 before filling it, so notes of an earlier sending do not stay in the
    // selection. The selection itself must not be null, as it is used without a test.
    LimpaClausulaIn(15);
    QVariant empresa, idNota;
    for (int i = 0; i < selecionadas->recordCount(); ++i) {
        // Authorised notes alone enter the list. The company and note read below are still taken
        // from rows in any situation.
        if (selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString() == QLatin1String("A"))
            InsereClausulaIn(15, selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")));
        // The company and the note the notifications are filed under: the last selected note's.
        empresa = selecionadas->valueAt(i, QStringLiteral("CODIGO_EMPRESA"));
        idNota = selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL"));
    }
    // Takes no parameters: the notes reach it through list 15, which must be filled by now. When
    // it finds no carrier the method ends without a word in the log.
    const db::Result q = sessao().execute(edoc::SqlTransportadora().join('\n'));
    if (!q.rowCount())
        return;
    exibirLog(QStringLiteral("Enviando e-mail para Transportadora ..."), kPreto);

    // These hold the e-mail being put together and live outside the loop because one e-mail spans
    // several rows.
    QString assunto, mensagem, lista;
    QVariant processo;
    bool temTexto = false;
    db::Result enderecos;
    int notasNoEmail = 0;
    const auto numero = [](const QVariant& v) { return QString::number(v.toDouble(), 'f', 0); };
    // Gathers consecutive rows of the same loading and carrier into e-mails of at most ten notes.
    // It compares each row with the next, so rows that belong together must come side by side.
    // With 23 notes for one carrier the result is three e-mails, of 10, 10 and 3 notes.
    for (int i = 0; i < q.rowCount(); ++i) {
        const QVariant romaneio = q.value(i, QStringLiteral("SEQUENCIAL_ROMANEIO"));
        const QVariant transportadora = q.value(i, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
        // A count of zero marks the first note of an e-mail, a continuation included. Text,
        // addresses and placeholders are then prepared anew from this row.
        if (notasNoEmail == 0) {
            const db::Result texto = sessao().execute(edoc::SqlAutoTexto().join('\n'),
                                                      db::Params().set("ID_AUTO_TEXTO", q.value(i, "ID_AUTO_TEXTO")));
            db::Params pe;
            pe.set(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), transportadora, db::FieldType::Float);
            pe.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
            enderecos = sessao().execute(edoc::SqlDadosEmailTransp().join('\n'), pe);
            temTexto = texto.rowCount() > 0;
            processo = temTexto ? texto.value(0, QStringLiteral("ID_PROCESSO_NOTIFICACAO")) : QVariant();
            assunto = temTexto ? texto.value(0, QStringLiteral("ASSUNTO")).toString() : QString();
            mensagem = temTexto ? texto.value(0, QStringLiteral("MENSAGEM")).toString() : QString();
            // The company's name comes with the address rows. Without addresses it is empty, which
            // has no effect, as such an e-mail is dropped further down.
            const QString razaoEmpresa =
                enderecos.rowCount() ? enderecos.value(0, QStringLiteral("RAZAO_SOCIAL")).toString() : QString();
            // Subject and message get the same replacements, with the vehicle and the carrier of
            // the e-mail's first row. The placeholder for the list of notes stays in the message,
            // since the list is not complete yet.
            for (QString* t : {&assunto, &mensagem}) {
                *t = substitui(*t, QStringLiteral("<placa_veiculo>"), q.value(i, "PLACA_VEICULO").toString());
                *t = substitui(*t, QStringLiteral("<sequencial_romaneio>"), numero(romaneio));
                *t = substitui(*t, QStringLiteral("<razao_social_empresa>"), razaoEmpresa);
                *t = substitui(*t, QStringLiteral("<razao_social_transportadora>"), q.value(i, "RAZAO_SOCIAL").toString());
            }
            lista.clear();
        }
        lista += QStringLiteral("     Pedido: ") + q.value(i, "NUMERO_PEDIDO").toString() + kCrLf
                 + QStringLiteral("     Nota: ") + q.value(i, "NUMERO_DOCUMENTO").toString() + kCrLf
                 + QStringLiteral("     Data: ") + q.value(i, "DATA_EMISSAO").toDateTime().toString("dd/MM/yyyy") + kCrLf
                 + QStringLiteral("     Chave de Acesso: ") + q.value(i, "CHAVE_ACESSO").toString() + kCrLf
                 + QStringLiteral("     Peso Bruto: ") + q.value(i, "PESO_BRUTO").toString() + QStringLiteral(" Kg ") + kCrLf
                 + QStringLiteral("     Valor Total: R$ ") + q.value(i, "VALOR_TOTAL").toString() + kCrLf + kCrLf;
        ++notasNoEmail;
        // Worked out first because the comparison with the next row must not be made on the last
        // one; the && below stops before reading past the end.
        const bool ultima = i + 1 == q.rowCount();
        const bool mesmoEnvio = !ultima && q.value(i + 1, "SEQUENCIAL_ROMANEIO") == romaneio
                                && q.value(i + 1, "SEQUENCIAL_TRANSPORTADORA") == transportadora;
        // Goes on collecting while the next note has the same destination and there is room. The
        // tenth note closes the e-mail even if more follow.
        if (mesmoEnvio && notasNoEmail < 10)
            continue;
        // Added when the e-mail was closed for being full, to tell the reader that more notes come
        // in another one. The last e-mail of the group does not get it.
        if (mesmoEnvio)
            lista += QStringLiteral("CONTINUE...");
        // Reset before the two checks below, which may leave the loop body early. Otherwise the
        // next group would go on with this one's list, text and addresses.
        notasNoEmail = 0;
        // Despite its name this is the carrier's number as digits, and that is what the log lines
        // show.
        const QString nomeTransportadora = numero(transportadora);
        // A carrier without a configured text, or below without an address, loses just this
        // e-mail; the loop goes on with the next group.
        if (!temTexto) {
            exibirLog(QStringLiteral("Texto de E-mail da Transportadora (") + nomeTransportadora
                          + QStringLiteral(") não configurado!"),
                      kPreto);
            continue;
        }
        if (!enderecos.rowCount()) {
            exibirLog(QStringLiteral("Nenhum e-mail da Transportadora (") + nomeTransportadora
                          + QStringLiteral(") configurado!"),
                      kPreto);
            continue;
        }
        // The list is put in last, into a copy, now that its notes are complete. The message keeps
        // its placeholder.
        const QString corpo = substitui(mensagem, QStringLiteral("<lista_dados_notas>"), lista);
        bool algum = false;
        // One notification is queued for each address, with its own number from the sequence. The
        // try is inside the loop, so an address that fails is logged and the others are still
        // queued.
        for (int e = 0; e < enderecos.rowCount(); ++e) {
            try {
                db::Params p;
                p.set(QStringLiteral("ID_NOTIFICACAO"), ProximoSequencial("TRELM.SQ_NOTIFICACAO"), db::FieldType::Float);
                p.set(QStringLiteral("ID_PROCESSO_NOTIFICACAO"), processo, db::FieldType::Float);
                p.set(QStringLiteral("USUARIO_CRIACAO"), UsuarioAtual().trimmed(), db::FieldType::String);
                p.set(QStringLiteral("REMETENTE"), enderecos.value(e, "REMETENTE"), db::FieldType::String);
                p.set(QStringLiteral("DESTINATARIO"), enderecos.value(e, "DESTINO"), db::FieldType::String);
                p.set(QStringLiteral("ASSUNTO"), assunto, db::FieldType::String);
                p.set(QStringLiteral("MENSAGEM"), corpo, db::FieldType::Memo);
                // The key is the last selected note, the same for each notification of this call,
                // whichever notes the e-mail lists.
                p.set(QStringLiteral("CHAVE"), numero(idNota), db::FieldType::String);
                p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
                sessao().execute(edoc::SqlInserirNotificacao().join('\n'), p);
                // Set after the insert, so it stands for a notification really queued. One address
                // that worked is enough for the line below, even if others failed.
                algum = true;
            } catch (const std::exception&) {
                exibirLog(QStringLiteral("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário"),
                          kPreto);
            }
        }
        if (algum)
            exibirLog(QStringLiteral("E-mail do Romaneio (") + numero(romaneio)
                          + QStringLiteral(") enviado para Transportadora (") + nomeTransportadora + QStringLiteral(")."),
                      kPreto);
    }
    // Written whenever some carrier row was found, also when the e-mails were dropped for lack of
    // text or address.
    exibirLog(QStringLiteral("Envio de email para Transportadora finalizado."), kPreto);
}

} // namespace trelm
