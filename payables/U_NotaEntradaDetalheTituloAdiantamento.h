#pragma once
// "Título Adiantamento": the supplier's open advance and contract payables that may pay the
// invoice; "Adiciona no Vencimento" links the selected ones to it. The dialog stays open until
// the user closes it.

#include "payables/C_OrdemCompraTituloAdiantamento.h"

#include <QVariant>

namespace trelm {

class TF_NotaEntradaDetalhe;

class TF_NotaEntradaDetalheTituloAdiantamento : public TCF_OrdemCompraTituloAdiantamento {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheTituloAdiantamento(TF_NotaEntradaDetalhe& editor);

    // Opens the candidates of the supplier's tax id and the company; their count.
    int Abre(const QVariant& cgc, const QVariant& empresa);
    void B_AdicionaClick();

private:
    TF_NotaEntradaDetalhe& editor_;
    QVariant cgc_;
    QVariant empresa_;
};

} // namespace trelm
