#pragma once
// "Títulos a Receber": the receivables of the companies the user may see, searched by one of 22
// fields and by situation, selected with a check column, exported to CSV and listed. It owns the
// one query every receivable is created, changed and deleted through (the record editor edits its
// current row), so the record rules of RegrasTituloReceber.h apply whatever window drives it;
// other windows use it unshown (JanelasTituloReceber.h).

#include "bank_slips/JanelasReceber.h"
#include "framework/forms/U_EntryGrid2.h"
#include "receivables/JanelasTituloReceber.h"
#include "receivables/PesquisaTituloReceber.h"
#include "receivables/RegrasTituloReceber.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    dataset::Query* Q_Titulo_Receber = nullptr; // the base's MainTable
    // The defaults of a new title; a caller's own insert handler runs it first.
    void Q_Titulo_ReceberAfterInsert(dataset::Query& titulo);
    dataset::Query* Q_Empresa = nullptr;

    QString CALCULO_FATURAMENTO;
    QStringList sql_anterior;
    QString OrdenacaoCxGrid;
    int plano_contas_unificado = 0;
    // The record rules' state: vSelecao, avulsa, vSeqNotaSaida, id_adiantamento_fornecedor...
    receivables::EstadoTituloReceber Estado;

    QComboBox* DBLookupComboBox1 = nullptr; // "Empresa"
    QCheckBox* CheckBox1 = nullptr;         // "Abertos"
    QCheckBox* CheckBox2 = nullptr;         // "Liquidados"
    QCheckBox* CheckBox3 = nullptr;         // "Vencidos"
    // "Opções de filtragem": on, the grid offers its own column filters over the loaded rows
    // (right click on a title); off, every filter is dropped and the grid shows the query.
    QCheckBox* ToggleSwitchFiltros = nullptr;
    QComboBox* ComboBox1 = nullptr;         // "Campo"
    QComboBox* ComboBox2 = nullptr;         // "Operador"
    QLineEdit* Edit1 = nullptr;             // the search text
    QDateEdit* DataInicial = nullptr;
    QDateEdit* DataFinal = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    QToolButton* b_exportar = nullptr;
    QToolButton* b_Boleto = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    QToolButton* b_reabertura = nullptr;    // hidden and disabled as designed
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* view_TituloReceber = nullptr;

    std::unique_ptr<receivables::TituloReceberDetalhe> F_Titulo_Receber_Novo_Detalhe;

    // The list as the slip dialogs see it while it lives: its current title, the choices of a
    // slip batch (ImprimeVisualiza, ImpressaoBoletoDataBase...) and the inconsistency log.
    bank_slips::ListaTitulosReceber& ListaBoletos() { return *listaBoletos_; }

    // Fills the company list and selects `empresa` ("<Todas>" is 0).
    void AbreEmpresas(const QVariant& empresa = 0);
    // Opens Q_Titulo_Receber with its parameters as bound (EMPRESA, CHAVE, ABERTO...), the search
    // applied when `comPesquisa`.
    void AbreTitulos(bool comPesquisa);
    void B_PesquisaClick();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    // A new typed title reopening the current one (number + "-1"), opened in the editor.
    void b_reaberturaClick();
    void B_ExcluiClick() override;
    // "Listagem de Títulos a Receber" of the rows as they stand, previewed.
    void B_PrintClick() override;
    void b_exportarClick();
    void b_BoletoClick();
    // Records a slip batch's message against a title. The row commits apart from any work open on
    // the session, so that a later rollback cannot lose it.
    void InsereInconsistencia(const QString& msg, double sequencial_titulo_receber);
    // "Detalhes Inconsistência" of the current title.
    void MostraInconsistencias();
    int BoletosNovos = 0;
    // 1 on every row the grid shows, 0 on each, or each turned over; posted at once, no record rule.
    void MarcaSelecao(int modo);
    // A click (or the space bar) anywhere in a row's "Gerar" cell turns that row over the same way.
    void AlternaSelecao(int linha);
    // Rows whose selection column reads 1.
    QList<int> Selecionados() const;
    bool habilitarDataEmissao(dataset::Query& titulo);

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void marcaLinha(int novo); // the current row's selection column, posted without the record rules
    int colunaSelecao() const;
    void mostraIndicadorOrdenacao(const QString& campo);
    std::unique_ptr<bank_slips::ListaTitulosReceber> listaBoletos_;
    bank_slips::ListaTitulosReceber* listaAnterior_ = nullptr; // a list open before this one
    void campoEscolhido();
    void situacaoDesmarcada(QCheckBox* desmarcada);
    bool ordenacaoAcrescenta_ = false; // Shift held on the last press on a column title
};

} // namespace trelm
