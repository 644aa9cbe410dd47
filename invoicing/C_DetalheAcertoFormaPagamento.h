#pragma once
// The designed form of the payment-line editors ("Detalhes da Forma de Pagamento") and what they
// share: the payment form with its due date, the title species, percentage and value, the
// expense account with its checks. Each member edits its host's payment query and says how a due
// date is counted, which account it proposes and which company the account search uses.

#include "framework/forms/U_DetailGrid5.h"

#include <QDate>
#include <QVariant>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

// What the payment-line editors of the other settlement windows (settlements without producer
// invoice, the settlements of an order, the recalculation over the tax price list) read of their
// host window.
class HospedeFormaPagamento {
public:
    virtual ~HospedeFormaPagamento() = default;
    virtual QVariant Empresa() const = 0;           // company of the account search
    virtual QVariant IdAcerto() const = 0;          // the host's settlement
    virtual double ValorLiquido() const = 0;        // its VALOR_LIQUIDO
    virtual QString SituacaoPagamento() const = 0;  // "N" including a line, "A" changing one
    virtual bool CompraTransferencia() const { return false; }
    virtual double EmpenhoTransferencia() const { return 0; }
};

class TCF_DetalheAcertoFormaPagamento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // `tag` marks the editor's statements, `tagContas` its account search.
    TCF_DetalheAcertoFormaPagamento(dataset::Query* linhas, QWidget* parent, const QString& tag = QStringLiteral("/*PRG# 3312*/"),
                                    const QString& tagContas = QStringLiteral("/*PRG# 3312*/"));

    QLineEdit* DBEdit1 = nullptr;          // CODIGO_FORMA_PAGAMENTO
    QToolButton* SpeedButton12 = nullptr;  // "Pesquisa Forma Pagamento"
    QLabel* L_FormaPagamento = nullptr;    // the form's description
    QComboBox* CB_EspecieTitulo = nullptr; // "Espécie Título"
    QDateEdit* DBDateEdit1 = nullptr;      // DATA, "Vencimento"
    QLineEdit* DBEdit3 = nullptr;          // PERCENTAGEM
    QLineEdit* DBEdit4 = nullptr;          // VALOR
    QLabel* L_Conta = nullptr;             // "Empenho" or "Conta Contábil"
    QLineEdit* DBEdit2 = nullptr;          // CODIGO_EMPENHO
    QToolButton* SpeedButton1 = nullptr;   // account search
    QLabel* L_Empenho = nullptr;           // the account's description
    dataset::Query* Q_EspecieTitulo = nullptr;

    int plano_contas_unificado = 0;
    double valor_anterior = 0;
    double porcentagem_anterior = 0;

    void SpeedButton12Click();
    void DBEdit1Exit();
    void SpeedButton1Click();
    void DBEdit2Exit();
    // SEQUENCIAL_ESPECIE_TITULO of the species chosen in the combo (null when none).
    QVariant EspecieEscolhida() const;
    dataset::Query* Linhas() const { return linhas_; }

protected:
    void FormShow() override;
    // The company of the account search and the working-day rule.
    virtual QVariant Empresa() const = 0;
    // The due date of a form counted in days: the database's date plus the days.
    virtual QDate Vencimento(int dias);
    // The account proposed when a form is chosen; none by default.
    virtual std::optional<double> EmpenhoProposto(std::optional<double> dias)
    {
        Q_UNUSED(dias);
        return std::nullopt;
    }
    // Whether the account description label follows the line's account.
    virtual bool MostraDescricaoConta() const { return true; }
    void poe(const char* campo, const QVariant& valor);
    QVariant campo(const char* nome) const;
    void mostraDescricoes();

private:
    dataset::Query* linhas_;

protected:
    QString tag_, tagContas_;
};

} // namespace trelm
