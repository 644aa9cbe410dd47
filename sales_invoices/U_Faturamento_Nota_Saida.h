#pragma once
// "Detalhes Nota Fiscal": completes a note produced by invoicing a loading, on the invoiced-notes
// window's own note query. Each showing starts locked; a dealer's or a distributed loading whose
// lots were not distributed yet unlocks it, one with distributed lots leaves only "&Sair".

#include "framework/forms/U_DetailGrid2.h"

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

class TF_Nota_Faturada;

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Nota_Saida(TF_Nota_Faturada& notas);

    TF_Nota_Faturada& F_Nota_Faturada;
    dataset::Query* Q_Item_Saida = nullptr;
    dataset::Query* Q_Desconto_Nota = nullptr;

    QFrame* PanelCabecalho = nullptr;
    QLineEdit* DBEdit_Nota = nullptr;
    QLineEdit* DBEdit_Especie = nullptr;
    QLineEdit* DBEdit_Serie = nullptr;
    QDateEdit* DBDate_Emissao = nullptr;
    QDateEdit* DBDate_Saida = nullptr;
    QLineEdit* DBEdit_Pedido = nullptr;
    QToolButton* b_pedido = nullptr;
    QLineEdit* DBEdit_Cliente = nullptr;
    QToolButton* b_cliente = nullptr;
    QLineEdit* DBEdit_Categoria = nullptr;
    QToolButton* b_categoria = nullptr;
    QLineEdit* DBEdit_SeloNumero = nullptr;
    QLineEdit* DBEdit_SeloDigito = nullptr;
    QLineEdit* DBEdit_SeloSerie = nullptr;
    QLabel* LabelSelo = nullptr;
    QLabel* LabelSeloSerie = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QFrame* PanelItens = nullptr;
    QToolButton* B_Adiciona = nullptr;
    QToolButton* B_Modifica = nullptr;
    QToolButton* B_Exclui = nullptr;
    ui::GridModel* ModeloItens = nullptr;
    ui::DataGrid* DBGridItens = nullptr;
    QLineEdit* DBEdit_Frete = nullptr;
    QLineEdit* DBEdit_AliquotaFrete = nullptr;
    QFrame* PanelDesconto = nullptr;
    QToolButton* b_adiciona_desconto = nullptr;
    QToolButton* b_modifica_desconto = nullptr;
    QToolButton* b_exclui_desconto = nullptr;

    QString numero_pedido;
    int plano_contas_unificado = 0;

    // The exits of the order and client fields.
    void DBEdit_PedidoExit();
    void DBEdit_ClienteExit();

    // Locks the header: freight, items, number, dates, order, client, category and discounts.
    void DesabilitaAlteracoes();

protected:
    void FormShow() override;

private:
    bool variante() const;
    void defineCampo(const char* campo, const QVariant& valor);
    void habilitaCategoria(bool habilitar);
    int alturaCabecalho_ = 0;
};

namespace sales_invoices {
enum class ModoEditorNota;
// The editor of the invoiced-notes window (created with it the first time, kept as its child),
// shown on the window's note query; afterwards the window's invoiced total is read again.
void AbreFaturamentoNotaSaida(TF_Nota_Faturada& notas, dataset::Query& consulta, ModoEditorNota modo);
} // namespace sales_invoices

} // namespace trelm
