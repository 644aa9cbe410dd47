#pragma once
// "Título a Pagar": the payables of the companies the user may see, filtered by situation
// (open, settled, overdue), company, electronic-payment return and one search field. It owns the
// one query every payable is created, changed and deleted through (the editor edits it), so its
// record rules apply whatever window drives it; other windows use it unshown (JanelasTituloPagar.h).

#include "framework/forms/U_EntryGrid2.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/PesquisaTituloPagar.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace trelm {

class NavegacaoTituloPagar;

namespace ui {
class DataGrid;
class GridModel;
}

class TF_Titulo_Pagar_DataPagamento;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar() override;

    dataset::Query* Q_TituloPagar = nullptr; // the base's MainTable
    dataset::Query* Q_Empresa = nullptr;
    dataset::Query* Q_BloqueiaAlteracaoTitulo = nullptr;

    QComboBox* Combo_Empresa = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Abertos"
    QCheckBox* CheckBox2 = nullptr; // "Liquidados"
    QCheckBox* CheckBox3 = nullptr; // "Vencidos"
    QCheckBox* CheckBox4 = nullptr; // "PagFor"
    QComboBox* ComboBox1 = nullptr; // "&Campo"
    QComboBox* ComboBox2 = nullptr; // "&Operador"
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    QToolButton* B_Recibo = nullptr;
    QToolButton* b_solicitacao = nullptr; // hidden
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

    // The editor, created with the window (none when its folder did not register it).
    std::unique_ptr<payables::TituloPagarDetalhe> F_Titulo_Pagar_Detalhe;
    // The payment-date dialog of the receipts, owned by the window.
    TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

    QString v_origem = QStringLiteral("O");
    bool titulo = false;
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    QStringList sql_titulo_pagar;

    // The state the record rules read.
    payables::ContextoTituloPagar Contexto() const;
    // Fills the company combo from Q_Empresa and selects "<Todas>".
    void AbreEmpresas();
    // Opens Q_TituloPagar with its parameters as bound (chave, empresa, aberto...), switching
    // its sections first; the search field applies when `comPesquisa`.
    void AbreTitulos(bool comPesquisa);
    // Switches the list's sections (user, species, company, PagFor, situation) and binds today and
    // the user, before each opening of Q_TituloPagar.
    void Q_TituloPagarBeforeOpen(bool comPesquisa);
    // Binds the list's parameters and opens it from the statement as designed, with the search
    // field (the search, the company combo, the calling contract); `restaura`: "PagFor" is read
    // again (the combo keeps the last search's).
    void Pesquisa(double chave, double empresa, bool restaura);

    void B_PesquisaClick();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    // "Listagem de Títulos a Pagar" of the rows as they stand.
    void B_PrintClick() override;
    // The payment receipts of the selected payables; on screen when `tela`, else to the printer.
    void B_ReciboClick(bool tela = true);
    // The cheque request of the selected payables (behind the hidden button): after the printer is
    // chosen, marks them as requested.
    void b_solicitacaoClick();
    // The grid's selected rows.
    QList<int> LinhasSelecionadas() const;
    // Writes the audit text (action "ALTERAR" or "EXCLUIR") on its own and clears it.
    void Registra_Log_Trelm(QString& log, const QString& action, const QString& form);
    bool habilitarDataEmissao(dataset::Query& titulo);
    // The user sees only the payables he created.
    static bool RestringeTitulosUsuario();
    // Whether approved or visaed payables of a company may still be changed.
    bool AlteraTituloAprovado(const QVariant& empresa);
    // The list as the payment-method window reads it (its current payable, the return mode).
    NavegacaoTituloPagar& Navegacao();

protected:
    void FormShow() override;

private:
    void campoEscolhido();
    std::unique_ptr<NavegacaoTituloPagar> navegacao_;
    QString textoLog(bool comChave) const;
};

} // namespace trelm
