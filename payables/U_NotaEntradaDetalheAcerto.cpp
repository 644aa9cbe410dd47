// The "Acerto" tab of the incoming invoice editor: the settlement rows of a cattle invoice, each
// edited in "Detalhes do Acerto" after the header is saved.
#include "payables/U_NotaEntradaDetalhe.h"

#include "payables/U_NotaEntradaAcerto.h"
#include "platform/dataset/Query.h"

#include <QPushButton>

namespace trelm {

void TF_NotaEntradaDetalhe::AcaoAcerto(Acao acao)
{
    SalvaCabecalho();
    if (!B_IncluiAcerto->isEnabled())
        return;
    if (!Q_Acerto->isActive())
        reabre(*Q_Acerto);
    {
        TF_NotaEntradaAcerto dialogo(*this);
        switch (acao) {
        case Acao::Novo:
            novo_acerto = true;
            dialogo.NovoRegistro(*Q_Acerto);
            break;
        case Acao::Altera:
            novo_acerto = false;
            if (!Q_Acerto->isEmpty())
                dialogo.AlteraRegistro(*Q_Acerto);
            break;
        case Acao::Exclui:
            if (!Q_Acerto->isEmpty())
                dialogo.ExcluiRegistro(*Q_Acerto, true, 0);
            break;
        }
    }
    reabre(*Q_Acerto);
}

} // namespace trelm
