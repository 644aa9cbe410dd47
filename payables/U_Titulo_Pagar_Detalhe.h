#pragma once
// The editor of one payable. It has no dataset of its own: its controls are bound to the payables
// list's query, so every payable it saves passes through the list's defaults, checks and guards.
// The list creates it once and opens it modally for a new payable, a change or a view.

#include "framework/forms/U_DetailGrid2.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/ValorTituloPagar.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace trelm {

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2, public payables::TituloPagarDetalhe {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar& lista, QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe() override;

    // Header.
    QLineEdit* DBText1 = nullptr;  // key
    QLineEdit* DBEdit20 = nullptr; // company
    QLineEdit* DBEdit13 = nullptr; // collection place
    QLineEdit* DBEdit1 = nullptr;  // number
    QLineEdit* DBEdit2 = nullptr;  // supplier
    QGroupBox* RG_Origem = nullptr;
    QButtonGroup* GrupoOrigem = nullptr;
    QList<QRadioButton*> ItensOrigem; // in the group's order
    QPushButton* b_parcela = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    // "Documento".
    QDateEdit* DBDateEdit1 = nullptr; // emission
    QDateEdit* DBDateEdit2 = nullptr; // original due date
    QDateEdit* DBDateEdit3 = nullptr; // due date
    QLineEdit* DBEdit7 = nullptr;     // value
    QLineEdit* DBEdit4 = nullptr;     // currency
    QLineEdit* AdrockDBCalcEdit4 = nullptr; // discount
    QComboBox* DBComboBox1 = nullptr;       // "%" / "$"
    QDateEdit* DBDateEdit4 = nullptr;       // discount's last day
    QLineEdit* DBEdit16 = nullptr;          // daily discount
    QLineEdit* DBEdit8 = nullptr;           // fine
    QLineEdit* dbMultaPerc = nullptr;
    QLineEdit* DBEdit9 = nullptr;           // daily interest
    QLineEdit* dbMoraPerc = nullptr;
    QLineEdit* DBEdit12 = nullptr;          // fixed interest
    QLineEdit* DBEdit14 = nullptr;          // expenses
    QLineEdit* DBText26 = nullptr;          // abatement
    QLineEdit* dbEdtTaxaBoleto = nullptr;
    QLineEdit* DBText7 = nullptr;           // updated value
    QPlainTextEdit* edmObservacao = nullptr;

    // The origin values in the group's order: seven, or eight with "Acadêmico".
    static QStringList ValoresOrigem(bool academico);

    // The database's updated value and the amount to pay today, written in edit or insert only.
    void Calcula_Valor_Liquido();

    // The list's calls.
    void NovoRegistro(dataset::Query& titulo) override;
    void AlteraRegistro(dataset::Query& titulo) override;
    void Visualiza(dataset::Query& titulo) override;
    void ExcluiRegistro(dataset::Query& titulo) override;
    void MostraNovo(dataset::Query& titulo) override;
    void habilitaParcela(bool habilitado) override;

    // What the record rules ask.
    void focaDataDesconto() override;
    void desabilitaDataEmissao() override;
    void habilitaOrigens(bool grupo) override;
    void habilitaOrigem(payables::OrigemTitulo origem, bool habilitada) override;

protected:
    void FormShow() override;

private:
    bool emEdicao() const;
    payables::EncargosTituloPagar encargos() const;
    void gravaEncargos(const payables::EncargosTituloPagar& e);
    // A charge field was left: its rule (edit or insert only), then the recomputation.
    void saiEncargo(void (*regra)(payables::EncargosTituloPagar&));
    void verificaDataDesconto();

    TF_Titulo_Pagar& lista_;
    bool academico_ = false;
};

} // namespace trelm
