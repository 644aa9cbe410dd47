#pragma once
// "Contas Bancárias do Favorecido": adds one payee account to the order, editing the accounts
// page's new link row in place. "&Grava" refuses an account the rancher's register marks
// inactive and an incomplete one, then, in one transaction, takes the registered account or
// registers the new one (active, without asking), refreshes the rancher's supplier record with
// it, gives that account the payee type and writes the link. "&Sair" or closing leaves the row to the page, which cancels it.

#include "framework/forms/Formulario.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

class TF_OrdemCompraDetalhe;
namespace dataset {
class Query;
}

class TF_OrdemCompraContaFavorecido : public TFormulario {
    Q_OBJECT
public:
    TF_OrdemCompraContaFavorecido(TF_OrdemCompraDetalhe& editor, dataset::Query& contas);

    TF_OrdemCompraDetalhe& Editor;
    dataset::Query& Q_AcertoContasBancarias;

    QGroupBox* GB_Favorecido = nullptr;
    QLineEdit* edtBanco = nullptr;
    QLineEdit* edtNomeBanco = nullptr;
    QLineEdit* edtAgencia = nullptr;
    QLineEdit* edtDigitoAgencia = nullptr;
    QLineEdit* edtConta = nullptr;
    QLineEdit* edtDigitoConta = nullptr;
    QGroupBox* rdgTipoConta = nullptr;
    QButtonGroup* GrupoTipoConta = nullptr;
    QGroupBox* rdgTipoFavorecido = nullptr;
    QButtonGroup* GrupoTipoFavorecido = nullptr;
    QLineEdit* edtFavorecido = nullptr;
    QLabel* lblCnpjCpf = nullptr;
    QLineEdit* edtCnpjCpf = nullptr;
    QToolButton* btnBanco = nullptr;
    QToolButton* btnConta = nullptr;
    QToolButton* B_Grava = nullptr;
    QToolButton* B_Sair = nullptr;

    void edtBancoExit();
    void btnBancoClick();
    void btnContaClick();
    void rdgTipoFavorecidoClick();
    void B_GravaClick();
    void B_SairClick();

private:
    QVariant entidade() const;
    void escreveTudo();
};

} // namespace trelm
