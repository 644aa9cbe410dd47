#pragma once
// "Recebimento Título": the liquidation's proposed lines settled through one bank current
// account: one bank movement for their total and one receipt per line, as one unit.

#include "framework/forms/U_Filter.h"
#include "receivables/RecebimentoTitulo.h"

#include <QDate>
#include <QList>

#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace trelm {

namespace db {
class Session;
}
class TF_Recebimento_Titulo;

class TF_Recebimento_Titulo_Banco : public TFilter {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Banco(TF_Recebimento_Titulo& liquidacao, db::Session& sessao, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr; // "Títulos Selecionados"
    QToolButton* b_modifica = nullptr;
    QToolButton* b_exclui = nullptr;
    QLineEdit* Edit3 = nullptr;      // "Conta"
    QToolButton* b_conta = nullptr;
    QLabel* LabelBanco = nullptr;
    QLabel* LabelAgencia = nullptr;
    QLabel* LabelConta = nullptr;
    QLineEdit* Edit6 = nullptr;      // "Espécie"
    QToolButton* b_especie = nullptr;
    QDateEdit* DateEdit1 = nullptr;  // "Data"
    QLabel* Label9 = nullptr;        // "Total"
    QLabel* Label14 = nullptr;       // currency
    QLineEdit* Edit5 = nullptr;      // "Histórico"
    QToolButton* b_historico = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* Edit7 = nullptr;      // "Documento"

    qlonglong seq_conta = 0;
    qlonglong seq_movimento_bancario = 0;
    QString operacao = QStringLiteral("N");

    // The liquidation's presets: the titles in their order, the date and the company of lookups
    // (the "Local" one, or the title's in a return).
    void Prepara(const QList<qlonglong>& titulos, const QDate& data, const QVariant& empresaLocal);

    bool Edit3Exit();                 // the account check
    bool Edit7Exit();                 // the document check
    void Edit5Exit(bool comMensagem = true);
    void b_contaClick();
    void b_historicoClick();
    void b_especieClick();
    void b_modificaClick();
    void b_excluiClick();
    void B_OKClick() override;

    const std::vector<receivables::LinhaRecebimento>& linhas() const { return linhas_; }

protected:
    void FormShow() override;

private:
    void carregaLinhas();
    QString total() const;

    TF_Recebimento_Titulo& liquidacao_;
    db::Session& sessao_;
    QList<qlonglong> titulos_;
    QVariant empresaLocal_;
    QVariant tipoBaixa_;
    bool geraDocSequencial_ = false;
    bool utilizaEmpresaLocal_ = false;
    std::vector<receivables::LinhaRecebimento> linhas_;
    std::vector<QVariant> empresas_; // company of each line's title
};

} // namespace trelm
