#pragma once
// "Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados": picks the NF-e of the
// system (incoming or outgoing, of one recipient, category and period) or types the access key
// of a third party's document, and stores the references of the note at once, all or nothing.

#include "framework/forms/U_Consult_Form.h"

#include <QVariant>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trelm {

namespace dataset {
class Query;
}

namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

class TF_Nota_Avulsa_Detalhe_Documentos_Referenciados : public TF_Consult_Form {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QWidget* parent = nullptr);

    double vSeqeuncialNotaSaida = 0; // the note's key
    QVariant codigoCliente;          // the note's client, the recipient shown first

    QToolButton* blocaliza = nullptr;
    QToolButton* bConfirmar = nullptr;
    QToolButton* bCancelar = nullptr;
    QRadioButton* RBNotaEntrada = nullptr;
    QRadioButton* RBNotaSaida = nullptr;
    QRadioButton* rdbTerceiro = nullptr;
    QWidget* pnlFiltro = nullptr;
    QLineEdit* EdtCategora = nullptr;
    QPushButton* BCategoria = nullptr;
    QLabel* lblCategoria = nullptr;
    QLineEdit* EdtEntidade = nullptr;
    QPushButton* BEntidade = nullptr;
    QLabel* lblEntidade = nullptr;
    QDateEdit* dtInicial = nullptr;
    QDateEdit* dtFinal = nullptr;
    QWidget* pnlChave = nullptr;
    QLineEdit* edtChave = nullptr;
    dataset::Query* Q_Documentos = nullptr;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

    void RBNotaEntradaClick();
    void RBNotaSaidaClick();
    void rdbTerceiroClick();
    void BCategoriaClick();
    void EdtCategoraExit();
    void BEntidadeClick();
    void EdtEntidadeExit();
    void blocalizaClick();
    void bConfirmarClick();
    void limparCategoria();
    void alternarModoChave(bool chave);

protected:
    void FormShow() override;
};

} // namespace trelm
