#pragma once
// "Detalhes Serviços Exportação" of an indirect export: one incoming invoice bought for export that
// a line of a manual note exports from, with the export registration and the quantity, edited in
// the line editor's list of such links.

#include "framework/forms/U_DetailGrid5.h"

class QLineEdit;
class QPushButton;

namespace trelm {

class TF_Nota_Avulsa_Detalhe_item_exportacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // `vinculos`: the line's links to incoming invoices; `codigoProduto` gives the line's product
    // and `item` the line's key when the search opens.
    TF_Nota_Avulsa_Detalhe_item_exportacao(dataset::Query& vinculos, std::function<QVariant()> codigoProduto,
                                           std::function<QVariant()> item, QWidget* parent = nullptr);

    QLineEdit* DBEditnota = nullptr; // SEQUENCIAL_NOTA_ENTRADA
    QPushButton* btnNE = nullptr;
    QLineEdit* edtNumeroRe = nullptr;
    QLineEdit* edtQuantidadeExportada = nullptr;
    QLineEdit* edtNotaEntrada = nullptr;
    QLineEdit* edtSerie = nullptr;
    QLineEdit* edtDataEntrada = nullptr;
    QLineEdit* edtFornecedor = nullptr;

    void btnNEClick();
    void DBEditnotaExit();

private:
    dataset::Query& vinculos_;
    std::function<QVariant()> codigoProduto_, item_;
};

} // namespace trelm
