#pragma once
// "Nota Fiscal de Saída Manual": the manual outgoing notes of one company in a period, filtered
// by situation; new, change or view through the note editor, delete, the e-document manager, and
// four commands on the grid's pop-up menu (cancel, slips, duplicates, release for a new printing).
// Its query Q_Nota_Saida carries the notes' record rules (RegrasNotaAvulsa.h), whoever drives it;
// other windows use it unshown on one note (AbreNotaAvulsa in JanelasNotaAvulsa.h).

#include "framework/forms/U_EntryGrid2.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "platform/report/MatrixPrinter.h"
#include "sales_invoices/RegrasNotaAvulsa.h"

#include <QColor>
#include <QHash>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TF_Nota_Avulsa : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa(QWidget* parent = nullptr);
    ~TF_Nota_Avulsa() override;

    dataset::Query* Q_Nota_Saida = nullptr; // the base's MainTable
    // What every control of the note editor is bound to: the current note of Q_Nota_Saida.
    dataset::Query* DS_Nota_Saida() const { return Q_Nota_Saida; }
    dataset::Query* Q_Empresa = nullptr;
    // What a configured note printout reads: the notes under key 3 of TRELM.CLAUSULA_IN, and the
    // item and ISS lines of the current one (they follow Q_NotaSaida's row).
    dataset::Query* Q_NotaSaida = nullptr;
    dataset::Query* Q_Itens = nullptr;
    dataset::Query* Q_Tributacao = nullptr;
    // The matrix printer a configured note printout writes on; cancelling its set-up ends the
    // printout.
    report::MatrixPrinter RDprint;

    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    double Incide_ISS = 0;

    QComboBox* combo_empresas = nullptr;
    QDateEdit* ADTDataInicial = nullptr;
    QDateEdit* ADTDataFinal = nullptr;
    QCheckBox* CkbAbertas = nullptr;
    QCheckBox* CkbDivergentes = nullptr;
    QCheckBox* CkbEmEmissao = nullptr;
    QCheckBox* CkbEmitidas = nullptr;
    QCheckBox* CkbCanceladas = nullptr;
    QCheckBox* CkbDenegadas = nullptr;
    QToolButton* b_eDoc = nullptr;
    QAction* Localiza1 = nullptr;
    QAction* eDoc1 = nullptr;
    QAction* Cancelar1 = nullptr;
    QAction* Boletos1 = nullptr;
    QAction* Duplicatas1 = nullptr;
    QAction* LiberarImpressao1 = nullptr;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

    // The editor (none until its folder registers it) and the invoiced-notes window.
    std::unique_ptr<sales_invoices::EditorNotaAvulsa> F_Nota_Avulsa_Detalhe;
    QWidget* F_Nota_Faturada = nullptr;

    sales_invoices::ContextoNotaAvulsa Contexto() const;
    // The company chosen in combo_empresas.
    QVariant EmpresaEscolhida() const;

    // Fills combo_empresas from Q_Empresa and selects `empresa`.
    void AbreEmpresas(const QVariant& empresa);
    // The use without showing: the browse on one note of a company (every situation but 'F').
    void preparaNota(const QVariant& empresa, const QVariant& sequencialNotaSaida);
    // The tax lines of the current note when a Brazilian company's note has none (as on closing).
    void geraTributacaoQueFalta();
    // Opens the printout's queries over the notes under key 3; for the print routines.
    void AbreImpressao();

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void b_eDocClick();
    void b_cancelaClick();
    void b_imprime_boletoClick();
    void b_imprime_duplicataClick();
    void SpeedButton1Click();
    void ValidarCategoria_ComValidacao();
    void ValidarCategoria_SemValidacao();

    // The font colour of a situation letter's box.
    QColor CorSituacao(const QString& situacaoNota) const;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void Q_Nota_SaidaBeforeOpen();
    void Q_Nota_SaidaAfterScroll();
    void atualizaMantendoPosicao();
    void descricoesSituacao();
    QList<int> linhasSelecionadas() const;
};

} // namespace trelm
