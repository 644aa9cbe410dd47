#pragma once
// "Informações para o Título": the payable title (or incoming note) and receivable title data of
// a freight document, proposed from the company's sales parameters and the cargo nature, checked
// against the chart of accounts, and handed back to the freight documents browse on "&OK".
// Writes nothing to the database.

#include "framework/forms/U_Filter.h"
#include "sales_invoices/RegrasFretes.h"

#include <QDateTime>

#include <functional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace trelm {

class TF_Fretes_CTRC;

class TF_Fretes_CTRC_Titulo : public TFilter {
    Q_OBJECT
public:
    TF_Fretes_CTRC_Titulo(TF_Fretes_CTRC& fretes, const sales_invoices::CondicoesTitulo& condicoes);

    QGroupBox* GroupPagar = nullptr;
    QGroupBox* GroupReceber = nullptr;
    QLineEdit* Edit1 = nullptr; // payable cost object
    QLineEdit* Edit5 = nullptr; // payable account
    QDateEdit* Vencimento_Pagar = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit2 = nullptr; // receivable cost object
    QLineEdit* Edit3 = nullptr; // collection species
    QLineEdit* Edit4 = nullptr; // receivable account
    QDateEdit* Vencimento_Receber = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLabel* LabelContaReceber = nullptr;
    QLabel* DescricaoObjetoPagar = nullptr;
    QLabel* DescricaoContaPagar = nullptr;
    QLabel* DescricaoObjetoReceber = nullptr;
    QLabel* DescricaoEspecie = nullptr;
    QLabel* DescricaoContaReceber = nullptr;
    QToolButton* BotaoObjetoPagar = nullptr;
    QToolButton* BotaoContaPagar = nullptr;
    QToolButton* BotaoObjetoReceber = nullptr;
    QToolButton* BotaoEspecie = nullptr;
    QToolButton* BotaoContaReceber = nullptr;
    int Altura = 0;

    // The server's clock the due dates are checked against (DataServidor).
    std::function<QDateTime()> relogio;

    // The cargo nature's inclui_titulo_pagar (Q_NaturezaCarga).
    bool IncluiTituloPagar() const { return incluiTituloPagar_; }

    // "P" payable or "R" receivable.
    void verifica_conta_contabil(const QString& lado, const QString& conta);
    void ObjetoCustoExit(QLineEdit* edit);
    void EspecieExit();
    void ContaExit(const QString& lado);
    void VencimentoExit(QDateEdit* data);
    void B_OKClick() override;
    void B_CancelaClick() override;

private:
    void Pesquisa(QLineEdit* edit);
    QLineEdit* objetoDoLado(const QString& lado) const;
    QLabel* descricaoDe(QLineEdit* edit) const;
    QToolButton* botaoDe(QLineEdit* edit) const;
    void trava(QLineEdit* edit, bool travado);

    TF_Fretes_CTRC& fretes_;
    sales_invoices::CondicoesTitulo condicoes_;
    QVariant empresa_;
    int planoUnificado_ = 0;
    bool incluiTituloPagar_ = false;
    // Cost objects fixed by the cargo nature, per side.
    bool objetoPagarFixo_ = false;
    bool objetoReceberFixo_ = false;
};

} // namespace trelm
