#pragma once
// "Tributação Nota Avulsa": one tax line of a manual note typed by hand, a record editor over the
// note editor's Q_Tributacao (the note editor checks the line before it is posted). The type of
// treatment decides which of rate and amount may be typed; the rate's exit computes the amount.

#include "framework/forms/U_DetailGrid2.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace trelm {

class TF_Nota_Avulsa_Detalhe;

class TF_Nota_Avulsa_Detalhe_Tributacao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Tributacao(TF_Nota_Avulsa_Detalhe& cabecalho, QWidget* parent = nullptr);

    QLineEdit* DBEdit1 = nullptr; // CFOP
    QPushButton* b_nop = nullptr;
    QLineEdit* edtNomeNatureza = nullptr;
    QLineEdit* DBEdit3 = nullptr; // tax type
    QPushButton* b_imposto = nullptr;
    QLineEdit* edtDescricaoImposto = nullptr;
    QGroupBox* AdrockDBRadioGroup2 = nullptr;
    QButtonGroup* TipoTributacao = nullptr; // ids 1, 2, 3, 5
    QLabel* lblBase = nullptr;
    QLineEdit* DBEdit4 = nullptr; // base
    QLineEdit* DBEdit5 = nullptr; // rate
    QLineEdit* DBEdit6 = nullptr; // amount
    QLineEdit* DBEdit7 = nullptr; // corresponding ICMS rate
    QPlainTextEdit* DBMemo1 = nullptr;

    void b_nopClick();
    void DBEdit1Exit();
    void b_impostoClick();
    void DBEdit3Exit();
    void AdrockDBRadioGroup2Click();
    void AdrockDBRadioGroup2Exit();
    void DBEdit5Exit();
    void HabilitaDesabilita();
    // The header's checks focus the CFOP field on a refusal.
    void focaNatureza();

protected:
    void FormShow() override;

private:
    QVariant valor(const char* campo) const;
    void define(const char* campo, const QVariant& v);
    bool editando() const;
    // "Substituição Tributária" only for tax type 1; a line without a type keeps it unless
    // `vazioNaoEIcms` (the tax field left empty).
    void substituicaoPorTipo(bool vazioNaoEIcms = false);

    TF_Nota_Avulsa_Detalhe& cabecalho_;
};

} // namespace trelm
