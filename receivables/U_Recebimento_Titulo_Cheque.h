#pragma once
// "Detalhes Recebimento" of kind "C": the receivables being settled (the session's scratch
// lines, each changed or removed through the line editor), the deposit account, and the
// pre-dated cheques received for them, saved one by one in the cheque dialog. One receivable
// may be paid by several cheques, several receivables only by one. "OK" (totals compared as
// shown) writes one cheque receipt per receivable linked to every cheque, as one unit;
// "Cancela" removes the cheques and the lines.

#include "framework/forms/U_Filter.h"
#include "receivables/RecebimentoTitulo.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace trelm {

namespace dataset {
class Query;
}
namespace db {
class Session;
}
namespace ui {
class DataGrid;
class GridModel;
}

class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Cheque_Detalhe;

class TF_Recebimento_Titulo_Cheque : public TFilter {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Cheque(TF_Recebimento_Titulo& liquidacao, db::Session& sessao, QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo_Cheque() override;

    QTableWidget* DBGrid1 = nullptr; // the receivables
    QLabel* LbTotal = nullptr;
    QToolButton* b_modificaLinha = nullptr;
    QToolButton* b_excluiLinha = nullptr;
    QLineEdit* Edit3 = nullptr; // the deposit account number
    QToolButton* b_conta = nullptr;
    QLabel* LabelConta = nullptr;
    QLabel* LabelBanco = nullptr;
    QLabel* LabelAgencia = nullptr;
    ui::DataGrid* DBGrid2 = nullptr; // "Cheques"
    QLabel* LbTotalCheques = nullptr;
    QToolButton* b_adiciona = nullptr;
    QToolButton* b_modifica = nullptr;
    QToolButton* b_exclui = nullptr;
    dataset::Query* Q_Cheque_Pre = nullptr;
    TF_Recebimento_Titulo_Cheque_Detalhe* detalhe = nullptr;

    QString operacao_cheque = QStringLiteral("N");
    QString operacao;

    // Opens the cheques drawn from now on for the settlement date and reads the lines.
    void Prepara(const QDate& data, const QVariant& empresaLocal);
    bool Edit3Exit(bool comMensagem = true);
    void b_contaClick();
    void b_modificaLinhaClick();
    void b_excluiLinhaClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void B_OKClick() override;
    void B_CancelaClick() override;

    double totalCheques() const;
    const std::vector<receivables::LinhaRecebimento>& linhas() const { return linhas_; }

protected:
    void reject() override; // no close box, no Esc: "OK" or "Cancela"
    void closeEvent(QCloseEvent* e) override;

private:
    void carregaLinhas();
    void mostraCheques();
    void novoCheque(dataset::Query& q);

    TF_Recebimento_Titulo& liquidacao_;
    db::Session& sessao_;
    ui::GridModel* modelo_ = nullptr;
    std::vector<receivables::LinhaRecebimento> linhas_;
    std::vector<QVariantList> titulos_; // per line: species, number, client, expense item, agent
    QDate data_;
    QVariant empresaLocal_;
    qlonglong tipoBaixa_ = 0;
    qlonglong seq_conta_ = 0;
    bool utilizaEmpresaLocal_ = false;
    bool terminando_ = false;
};

} // namespace trelm
