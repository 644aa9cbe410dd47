#pragma once
// "Detalhes Recebimento Título": one settlement line of the liquidation (gross or net typed, two
// surcharges and two discounts with their ledger accounts, the date, a note). "Grava" stores the
// line in the session's scratch store (in a return, inside the wizard's transaction) and
// confirms (Tag 1); "Sair" confirms nothing.

#include "framework/forms/U_Single_Form.h"
#include "receivables/RecebimentoTitulo.h"

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace trelm {

namespace db {
class Session;
}

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_Single_Form {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Banco_Detalhe(db::Session& sessao, QWidget* parent = nullptr);

    QLabel* DBText1 = nullptr;  // species and number
    QLabel* DBText3 = nullptr;  // due date
    QLabel* DBText4 = nullptr;  // value
    QLabel* DBText5 = nullptr;  // open value
    QRadioButton* Radio_Bruto = nullptr;
    QRadioButton* Radio_Liquido = nullptr;
    QLineEdit* DBEdit1 = nullptr;  // VALOR_BRUTO
    QLineEdit* DBEdit6 = nullptr;  // VALOR_LIQUIDO
    QLineEdit* DBEdit7 = nullptr;  // ACRESCIMO1
    QLineEdit* DBEdit8 = nullptr;  // ACRESCIMO2
    QLineEdit* DBEdit9 = nullptr;  // DESCONTO1
    QLineEdit* DBEdit10 = nullptr; // DESCONTO2
    QLineEdit* DBEdit11 = nullptr; // CONTA_CA1
    QLineEdit* DBEdit12 = nullptr; // CONTA_CA2
    QLineEdit* DBEdit13 = nullptr; // CONTA_CD1
    QLineEdit* DBEdit14 = nullptr; // CONTA_CD2
    QToolButton* b_ca1 = nullptr;
    QToolButton* b_ca2 = nullptr;
    QToolButton* b_cd1 = nullptr;
    QToolButton* b_cd2 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QToolButton* B_Grava = nullptr;

    int Tag = 0;
    bool devolucao = false;
    QVariant empresaLocal; // the "Local" company of the liquidation (return mode: the title's)
    // Where a save goes instead of the scratch store: a settled receipt whose accounts change.
    std::function<void(const receivables::LinhaRecebimento&)> gravaRecebimento;

    // Amounts shown but not typed: only the accounts change.
    bool somenteContas = false;

    // Opens the editor modally on `linha`; a stored change is written back into it. Answers Tag.
    int AlteraRegistro(receivables::LinhaRecebimento& linha);
    // "Deseja excluir registro?": Yes deletes the line from the store. Answers whether it did.
    bool ExcluiRegistro(const receivables::LinhaRecebimento& linha);

    void Verifica_Opcao();
    void Atualiza_Valor();
    void B_GravaClick();
    void B_SairClick() override;
    void contaExit(int indice);
    void contaClick(int indice);

protected:
    void FormShow() override;

private:
    receivables::LinhaRecebimento daTela() const;
    void mostra(const receivables::LinhaRecebimento& l);
    bool grava();

    db::Session& sessao_;
    receivables::LinhaRecebimento original_;
    receivables::LinhaRecebimento* linha_ = nullptr;
    QLineEdit* valores_[4] = {};
    QLineEdit* contas_[4] = {};
    QToolButton* botoes_[4] = {};
    QLabel* descricoes_[4] = {};
};

} // namespace trelm
