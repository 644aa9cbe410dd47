// Bills with a barcode (utility and tax) on the payment-method window: the barcode or the typed
// line's four blocks fill each other, the value and the due date.

#include "payment_methods/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payment_methods/ContasTributos.h"
#include "payment_methods/FocoModalidade.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace trelm {

using payment_methods::PaginaContas;

namespace {

const PaginaContas* paginaDe(const QString& nome)
{
    for (const PaginaContas& p : payment_methods::PaginasContas())
        if (p.pagina == nome)
            return &p;
    return nullptr;
}

void somenteLeitura(QWidget* w, bool sim)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(sim);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        s->setReadOnly(sim);
    else if (w)
        for (auto* e : w->findChildren<QLineEdit*>())
            e->setReadOnly(sim);
}


QString textoDe(QWidget* w)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    return e ? e->text() : QString();
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaContas()
{
    for (const PaginaContas& p : payment_methods::PaginasContas()) {
        if (QWidget* c = Controle(p.codBarra()))
            DefineOnExit(c, [this, n = p.pagina](QWidget*) { ContasCodBarraExit(n); });
        for (int i = 0; i < 4; ++i)
            if (QWidget* b = Controle(p.bloco(i)))
                DefineOnExit(b, [this, n = p.pagina, i](QWidget*) { ContasBlocoExit(n, i); });
        if (QButtonGroup* g = Grupo(p.leiaute))
            connect(g, &QButtonGroup::idClicked, this,
                    ui::guarded([this](int id) { AjustaLayoutContasTributos(id == 1 ? QStringLiteral("L") : QStringLiteral("B")); }));
        if (auto* b = C<QToolButton>(p.limpaCodBarra))
            connect(b, &QToolButton::clicked, this, ui::guarded([this, n = p.pagina] { ContasLimpaCodBarra(n); }));
        if (auto* b = C<QToolButton>(p.limpaBlocos))
            connect(b, &QToolButton::clicked, this, ui::guarded([this, n = p.pagina] { ContasLimpaBlocos(n); }));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ContasLimpaCodBarra(const QString& pagina)
{
    const PaginaContas* p = paginaDe(pagina);
    if (!p)
        return;
    if (auto* e = C<QLineEdit>(p->codBarra())) {
        e->clear();
        e->setFocus();
    }
    defineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), QVariant());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ContasLimpaBlocos(const QString& pagina)
{
    const PaginaContas* p = paginaDe(pagina);
    if (!p)
        return;
    // The block columns go too: emptied edits over kept values would be saved back.
    for (int i = 0; i < 4; ++i) {
        if (auto* e = C<QLineEdit>(p->bloco(i)))
            e->clear();
        defineCampo(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1), QVariant());
    }
    defineCampo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"), QVariant());
}

QDate TF_Titulo_Pagar_Detalhe_Modalidade::emissaoTitulo() const
{
    // The modality query carries the payable's issue date; the payables browse holds it too.
    for (dataset::Query* t : {&detalhe_.Q_Titulo_Modalidade(), &titulos_.Q_TituloPagar()}) {
        if (!t->isActive() || t->isEmpty())
            continue;
        if (dataset::Field* f = t->findField(QStringLiteral("DATA_EMISSAO")); f && !f->isNull())
            return f->asDateTime().date();
    }
    return {};
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ContasCodBarraExit(const QString& pagina)
{
    const PaginaContas* p = paginaDe(pagina);
    if (!p)
        return;
    const QString texto = textoDe(Controle(p->codBarra()));
    if (texto.isEmpty())
        return;
    const payment_methods::DecomposicaoFEBRABAN r = payment_methods::DecompoeCodBarFEBRABAN(texto, emissaoTitulo());
    if (!r.erro.isEmpty()) {
        ui::messageBox(r.erro, QString(), ui::Icon::Error, ui::Ok);
        platform::silentAbort();
    }
    const payment_methods::TCodBarFEBRABAN& c = r.codigo;
    defineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), texto);
    if (c.DataVencimento.isValid())
        defineCampo(QStringLiteral("DATA_VENCIMENTO_BOLETO"), QDateTime(c.DataVencimento, QTime()));
    const QString blocos[] = {c.linhaDigitavelBloco1, c.linhaDigitavelBloco2, c.linhaDigitavelBloco3,
                              c.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i) {
        defineCampo(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1), blocos[i]);
        if (auto* e = C<QLineEdit>(p->bloco(i)))
            e->setText(blocos[i]);
    }
    defineCampo(QStringLiteral("LINHA_DIGITAVEL_BOLETO"), c.linhaDigitavel());
    defineCampo(QStringLiteral("VALOR"), c.Valor);
    if (p->valorDocumento)
        defineCampo(QStringLiteral("VALOR_DOCUMENTO"), c.Valor);
    somenteLeitura(Controle(p->vencimento()), c.DataVencimento.isValid());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ContasBlocoExit(const QString& pagina, int bloco)
{
    const PaginaContas* p = paginaDe(pagina);
    QButtonGroup* g = p ? Grupo(p->leiaute) : nullptr;
    if (!g || g->checkedId() != 1)
        return;
    std::array<QString, 4> blocos;
    for (int i = 0; i < 4; ++i)
        blocos[size_t(i)] = textoDe(Controle(p->bloco(i)));
    const payment_methods::SaidaBloco s = payment_methods::VerificaBloco(blocos, bloco);
    if (!s.erro.isEmpty()) {
        ui::messageBox(s.erro, QString(), s.aviso ? ui::Icon::Warning : ui::Icon::Error, ui::Ok);
        QWidget* foco = Controle(p->bloco(bloco));
        if (p->moveFoco && s.focoNoCodigo)
            foco = Controle(p->codBarra());
        else if (p->moveFoco && s.focoNoBloco1)
            foco = Controle(p->bloco(0));
        payment_methods::FocoDeVolta(foco);
        platform::silentAbort();
    }
    if (s.codigoBarra.isEmpty())
        return;
    defineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"), s.codigoBarra);
    if (auto* e = C<QLineEdit>(p->codBarra()))
        e->setText(s.codigoBarra);
    ContasCodBarraExit(pagina);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaLayoutContasTributos(const QString& tipo)
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    const PaginaContas* p = payment_methods::PaginaContasDoBanco(
        int(q.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).asInteger()), leiaute_pagfor);
    if (!p)
        return;
    const bool codigo = tipo == u"B";
    somenteLeitura(Controle(p->codBarra()), !codigo);
    for (int i = 0; i < 4; ++i)
        somenteLeitura(Controle(p->bloco(i)), codigo);
    somenteLeitura(Controle(p->vencimento()),
                   payment_methods::CodBarTemVencimento(q.fieldByName(QStringLiteral("CODIGO_BARRA_BOLETO")).asString(),
                                                        emissaoTitulo()));
    somenteLeitura(Controle(p->valor()), true);
}

} // namespace trelm
