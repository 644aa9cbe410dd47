#pragma once
// "Conhecimento de Transportes Rodoviário de Cargas": the road freight documents of one company
// and period by situation. New, change and delete through the document editor; print or preview
// (a configured routine, else the built-in form), release for electronic emission or back for
// change, back to pending, cancellation, and the manifest commands. Printing and release generate
// the freight's invoices and titles in the database, with the title data typed in "Informações
// para o Título".

#include "framework/forms/U_EntryGrid2.h"
#include "sales_invoices/RegrasFretes.h"

#include <QDateTime>

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
}

class TF_Fretes_CTRC : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC(QWidget* parent = nullptr);
    ~TF_Fretes_CTRC() override;

    dataset::Query* Q_Fretes = nullptr; // the base's MainTable
    dataset::Query* Q_Empresa = nullptr;
    // Q_Parametros of the company in the box.
    sales_invoices::ParametrosFrete Q_Parametros;

    QComboBox* DBLookupComboBox1 = nullptr;
    QDateEdit* AdrockDateTimeEdit1 = nullptr;
    QDateEdit* AdrockDateTimeEdit2 = nullptr;
    QCheckBox* cbPendentes = nullptr;
    QCheckBox* cbImpressos = nullptr;
    QCheckBox* cbCancelados = nullptr;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Cancelar = nullptr;
    QToolButton* B_Liberar = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "&Manifesto"
    QToolButton* SpeedButton2 = nullptr; // "&Imprime Manifesto"
    QToolButton* b_liberar_emissao = nullptr;

    // The title fields, written by the title dialog.
    QString objeto_custo;
    QString observacao;
    QDateTime vencimento_pagar;
    QString empenho_pagar;
    QString objeto_custo_receber;
    QString especie_cobranca_receber;
    QDateTime vencimento_receber;
    QString observacao_receber;
    QString empenho_receber;
    // Set by the loading view: the window keeps the company and period its caller gave.
    bool editar_frete = false;
    // The result of the last print: True printed, False preview.
    bool Imprimir = false;

    // The company chosen in the box.
    QVariant EmpresaEscolhida() const;
    // The loading view: the documents of one loading, every situation, from the first issue date.
    void MostraRomaneio(const QVariant& empresa, const QVariant& sequencialRomaneio);

    void FiltrarTipo();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_VisualizaClick();
    void B_CancelarClick();
    void B_LiberaClick();
    void b_liberar_emissaoClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ExcluirFretes();
    // The documents chosen in the grid, by row, in the list's order.
    QList<int> linhasSelecionadas() const;

protected:
    void FormShow() override;

private:
    void AbreEmpresas(const QVariant& empresa);
    void AbreParametros();
    // Binds the list's company, situations, period and loading.
    void ParametrosLista();
    void Q_FretesAfterScroll();
    void Imprime(bool imprimir);
    // The title data of the document under the cursor: false when the action must stop.
    bool DadosTitulo(sales_invoices::CondicoesTitulo& condicoes, bool& dialogoAceito);
    bool GeraNotaFretes(const sales_invoices::CondicoesTitulo& condicoes, bool impressao);
    void ExecutaPorDocumento(const QList<int>& linhas, const QString& bloco);
    sales_invoices::DadosTituloFrete Titulo() const;
    void AbreEditor(int modo);
    QVariant chave(int linha) const;

    QString sqlBase_;
    QVariant romaneio_;
};

} // namespace trelm
