// The serial barcode reader of the payment-method window.

#include "payment_methods/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "payment_methods/ConsultasModalidade.h"
#include "payment_methods/ContasTributos.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace trelm {

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaLeitor()
{
    for (const payment_methods::LampadaLeitor& l : payment_methods::LampadasLeitor()) {
        QWidget* campo = Controle(l.campo);
        QWidget* pai = campo ? campo->parentWidget() : nullptr;
        if (!pai || !pai->layout())
            continue;
        auto* linha = new QWidget(pai);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        auto* lampada = new QLabel(linha);
        lampada->setObjectName(l.lampada);
        lampada->setFixedSize(12, 12);
        auto* rotulo = new QLabel(payment_methods::TextoLampada(l.mudaTexto, false), linha);
        rotulo->setObjectName(l.rotulo);
        h->addWidget(lampada);
        h->addWidget(rotulo);
        h->addStretch();
        if (auto* f = qobject_cast<QFormLayout*>(pai->layout()))
            f->addRow(linha);
        else if (auto* b = qobject_cast<QBoxLayout*>(pai->layout()))
            b->addWidget(linha);
        controles_.insert(l.lampada, lampada);
        controles_.insert(l.rotulo, rotulo);
    }
    connect(ComPortLeitor, &payment_methods::LeitorCodBar::mudouConexao, this, [this](bool c) { ComLedChange(c); });
    ComLedChange(false);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedChange(bool conectado)
{
    for (const payment_methods::LampadaLeitor& l : payment_methods::LampadasLeitor()) {
        if (auto* lampada = C<QLabel>(l.lampada)) {
            lampada->setProperty("aceso", conectado);
            lampada->setStyleSheet(conectado ? QStringLiteral("background: #22b14c; border-radius: 6px;")
                                             : QStringLiteral("background: #2f4f2f; border-radius: 6px;"));
        }
        if (auto* rotulo = C<QLabel>(l.rotulo))
            rotulo->setText(payment_methods::TextoLampada(l.mudaTexto, conectado));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitorCodBar()
{
    ComPortLeitor->fecha();
    try {
        const auto p = payment_methods::LeParametrosEstacao(Database1(), EmpresaAtual(), NomeEstacao(), ComPortLeitor->configuracao);
        if (!p)
            return;
        ComPortLeitor->configuracao = p->configuracao;
        ComPortLeitor->abre();
    } catch (const std::exception&) {
        ui::messageBox(payment_methods::MensagemErroLeitor(QStringLiteral("Leitor")), QString(), ui::Icon::Error, ui::Ok);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick()
{
    payment_methods::ConfiguraPortaLeitor(*ComPortLeitor);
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
    if (!e) {
        ui::messageBox(payment_methods::kInformeBancoLeitor, QString(), ui::Icon::Error, ui::Ok);
        return;
    }
    e->setText(texto.trimmed());
}

} // namespace trelm
