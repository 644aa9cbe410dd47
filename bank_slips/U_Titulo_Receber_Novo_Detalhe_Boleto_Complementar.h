#pragma once
// The complementary and substitute slip dialog of a receivable: proposes the new title's number,
// accounting account, cobrança species, bank, account, due date and value basis, generates the
// new title through the database package (Gravar), undoes it while the new title has no stored
// slip (Desfazer), shows its details and prints its slip. Opened by the receivable detail
// (JanelasReceber.h) with v_origem_processo "C" or "S".

#include "framework/forms/U_Consult_Form5.h"
#include "framework/forms/U_Single_Form5.h"

#include <QVariant>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

namespace dataset {
class Query;
}

// "Detalhes Título Receber": the generated title, read only.
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(dataset::Query& titulo, QWidget* parent = nullptr);
    // The shown text of a field by its caption ("Número", "Valor" ...).
    QString Texto(const QString& rotulo) const;

private:
    QHash<QString, QLineEdit*> campos_;
};

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    QString v_origem_processo = QStringLiteral("C");
    QString v_numero_titulo;
    double v_sequencial_conta_corrente = 0;
    double OldCodBanco = 0;
    double NewCodBanco = 0;
    double mora = 0;
    double multa = 0;
    QString FSQLPlugBoleto;

    QLabel* txtCliente = nullptr;
    QLineEdit* edtTitulo = nullptr;
    QLineEdit* edtContaContabil = nullptr;
    QToolButton* btnContaContabil = nullptr;
    QLabel* txtDescricaoContaContabil = nullptr;
    QLineEdit* edtEspecieCobranca = nullptr;
    QToolButton* btnEspecieCobranca = nullptr;
    QLabel* txtDescricaoEspecieCobranca = nullptr;
    QLineEdit* edtBanco = nullptr;
    QToolButton* btnBanco = nullptr;
    QLabel* txtDescricaoBanco = nullptr;
    QLineEdit* edtContaCorrente = nullptr;
    QToolButton* btnContaCorrente = nullptr;
    QLabel* txtDescricaoContaCorrente = nullptr;
    QDateEdit* edtDataVencimento = nullptr;
    QLabel* txtValor = nullptr;
    QButtonGroup* cxRadioGroupValor = nullptr;
    QToolButton* B_Gravar = nullptr;

    // A title's number (:sequencial) with its company's installment separator, which the number
    // proposal splits.
    dataset::Query* Q_NumeroTitulo = nullptr;
    dataset::Query* Q_LocalizaTitulo = nullptr;
    dataset::Query* Q_TituloReceberGerado = nullptr;
    dataset::Query* Q_VerificaBoleto = nullptr;
    dataset::Query* Q_ParametrosPlugBoleto = nullptr;
    dataset::Query* Q_Obs_Banco = nullptr;
    dataset::Query* Q_SolicitaPlugBoleto = nullptr;

    void FormShow() override;
    void FormClose() override;
    void B_GravarClick();
    void b_imprimeClick() override;
    void b_detalheClick() override;
    void cxRadioGroupValorClick();
    void edtContaContabilExit();
    void edtEspecieCobrancaExit();
    void edtBancoEnter();
    void edtBancoExit();
    void edtContaCorrenteEnter() { edtBancoEnter(); }
    void edtContaCorrenteExit();
    void btnContaContabilClick();
    void btnEspecieCobrancaClick();
    void btnBancoClick();
    void btnContaCorrenteClick();
    QVariant pesquisaContaCorrente(int colunaRetorno);
    static QString TipoParametrizacao(double ATituloReceber);
    // The number proposed for the current title of the receivables list.
    QString NumeroProposto();

private:
    void reabreGerado();
    double tituloAtual() const;
    // The accounts that belong to a company of the title or to one of its branches ("" extra
    // condition when every company may use them); the company is the column of that name of the
    // list's current title, bound by its name when restricted. The accounts typed or searched
    // go by the title's local company; the bank's default account by its company.
    QString restricaoEmpresa(const QString& coluna = QStringLiteral("CODIGO_EMPRESA_LOCAL")) const;
    void habilitaBanco(bool habilitar);
    [[noreturn]] void recusa(QWidget* campo, const QString& aviso);
};

} // namespace trelm
