// The serial barcode reader of the payment-method window.

#include "payment_methods/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "payment_methods/ConsultasModalidade.h"
#include "payment_methods/ContasTributos.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QToolButton>

namespace trelm {

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitorCodBar()
{
    ComPortLeitor->fecha();
    try {
        const db::Result r = Database1().execute(payment_methods::SqlParametroPerifericos(),
                                                 db::Params()
                                                     .set(QStringLiteral("codigo_empresa"), EmpresaAtual())
                                                     .set(QStringLiteral("estacao"), NomeEstacao().toUpper()));
        if (r.rowCount() == 0)
            return;
        ComPortLeitor->configuracao = payment_methods::AplicaParametrosLeitor(
            ComPortLeitor->configuracao, [&](const char* c) { return r.value(0, QString::fromLatin1(c).toUpper()); });
        ComPortLeitor->abre();
    } catch (const std::exception&) {
        ui::messageBox(payment_methods::MensagemErroLeitor(QStringLiteral("Leitor")), QString(), ui::Icon::Error, ui::Ok);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick()
{
    // The port chosen here lasts while the window is open; the settings row is not changed.
    try {
        ComPortLeitor->fecha();
        const QString porta = ui::inputBox(QStringLiteral("Leitor CodBar"), QStringLiteral("Porta do leitor:"),
                                           ComPortLeitor->configuracao.porta);
        if (porta.isEmpty())
            return;
        ComPortLeitor->configuracao.porta = porta;
        if (!ComPortLeitor->conectado())
            ComPortLeitor->abre();
    } catch (const std::exception&) {
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& texto)
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    const QString campo = payment_methods::CampoDoLeitor(
        int(q.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).asInteger()),
        q.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString(), leiaute_pagfor);
    auto* e = campo.isEmpty() ? nullptr : C<QLineEdit>(campo);
    // The bills pages name their barcode edit after the page.
    for (const payment_methods::PaginaContas& p : payment_methods::PaginasContas())
        if (!e && p.campoLeitor == campo)
            e = C<QLineEdit>(p.codBarra());
    if (!e) {
        ui::messageBox(payment_methods::kInformeBancoLeitor, QString(), ui::Icon::Error, ui::Ok);
        return;
    }
    e->setText(texto.trimmed());
}

} // namespace trelm
