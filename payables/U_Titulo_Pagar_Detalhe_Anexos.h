#pragma once
// "Título Pagar Detalhe Anexos": one attachment of a payable, edited in the payable editor's
// attachment query; and "Titulo Pagar Detalhe Anexos Nota Entrada", the attachments of an
// incoming invoice together with those of its payables.

#include "framework/forms/U_DetailGrid5.h"
#include "framework/forms/U_Single_Form.h"

class QLineEdit;
class QPushButton;

namespace trelm {

namespace ui {
class DataGrid;
}

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Anexos(dataset::Query& anexos, QWidget* parent = nullptr);

    QLineEdit* edtArquivo = nullptr;
    QPushButton* B_Anexo = nullptr;
    QLineEdit* edtDescricao = nullptr;
    // The file chosen in this editing (its content is stored with the row), empty otherwise.
    QString arquivoAnexado;

    void B_AnexoClick();
    void B_NovoClick() override;

protected:
    void FormShow() override;

private:
    dataset::Query& anexos_;
};

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() override;

    dataset::Query* Q_NotaEntradaAnexos = nullptr;
    ui::DataGrid* Grade = nullptr;
    // Opens the invoice's list; true when it has rows.
    bool Abre(const QVariant& notaEntrada);
    // The attachment of a row written out and opened.
    void AbreLinha(int linha);
};

} // namespace trelm
