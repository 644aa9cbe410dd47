#pragma once
// "Frete CTRC - Notas Fiscais Transportadas": one invoice carried by a freight document, over the
// editor's Q_FreteCTRCNota. The panels follow the model (NF-e or printed "1A") and, for an NF-e,
// whether it is the company's own; every carried invoice of a document shares one model.

#include "framework/forms/U_DetailGrid2.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace trelm {

class TF_Fretes_CTRC_Detalhe;

class TF_Frete_CTRC_Nota : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Frete_CTRC_Nota(TF_Fretes_CTRC_Detalhe& editor);

    QButtonGroup* cxDBRadioGroup1 = nullptr;
    QCheckBox* checkNotaPropria = nullptr;
    QWidget* PainelNFe = nullptr;
    QWidget* PainelNotaPropria = nullptr;
    QWidget* PainelChave = nullptr;
    QWidget* PainelModelo1A = nullptr;
    QLineEdit* DBEdit1 = nullptr; // own NF-e number
    QLabel* lbChaveAcesso = nullptr;
    QHash<QString, QLineEdit*> Campos; // printed-invoice fields and the third party's key

    void AtualizaPaineis();
    void cxDBRadioGroup1PropertiesChange();
    void b_nota_saidaClick();
    void DBEdit1Exit();
    void LimparCampos();

protected:
    void FormShow() override;

private:
    TF_Fretes_CTRC_Detalhe& editor_;
    QString modeloMostrado_; // the model the panels show
};

} // namespace trelm
