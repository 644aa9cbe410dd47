#pragma once
// "Detalhes Serviços Exportação" of an export through a formation batch: one authorised
// remittance that sent the goods to the exporter's batch, with the export registration and the
// quantity taken from the batch, edited in the line editor's list of such links.

#include "framework/forms/U_DetailGrid5.h"

class QLineEdit;
class QPushButton;

namespace trelm {

class TF_NotaAvulsaDetalheItemExportacaoRemessa : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_NotaAvulsaDetalheItemExportacaoRemessa(dataset::Query& vinculos, QWidget* parent = nullptr);

    QLineEdit* DBEditnota = nullptr; // SEQUENCIAL_NOTA_SAIDA
    QPushButton* btnNE = nullptr;
    QLineEdit* edtNumeroRe = nullptr;
    QLineEdit* edtQuantidadeExportada = nullptr;
    QLineEdit* edtNotaSaida = nullptr;
    QLineEdit* edtSerie = nullptr;
    QLineEdit* edtDataEmissao = nullptr;
    QLineEdit* edtCliente = nullptr;
    // The remittance of the row when the dialog was shown: keeping it is no new reference.
    QVariant vOldSequencialNotaSaida;

    void btnNEClick();
    void DBEditnotaExit();

protected:
    void FormShow() override;

private:
    dataset::Query& vinculos_;
};

} // namespace trelm
