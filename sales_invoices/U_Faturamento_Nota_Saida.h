#pragma once
// "Detalhes Nota Fiscal": completes a note produced by invoicing a loading, on the invoiced-notes
// window's own note query. Each showing starts locked; a dealer's or a distributed loading whose
// lots were not distributed yet unlocks it, one with distributed lots leaves only "&Sair".

#include "receivables/JanelasTituloReceber.h"
#include "framework/forms/U_DetailGrid2.h"

#include <QPointer>

#include <optional>
#include <vector>

class QDateEdit;
class QFrame;
class QHideEvent;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
} // namespace ui

class TF_Nota_Faturada;
class TF_Faturamento_Nota_Saida_Item;

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Nota_Saida(TF_Nota_Faturada& notas);
    ~TF_Faturamento_Nota_Saida() override;

    TF_Nota_Faturada& F_Nota_Faturada;
    TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item = nullptr;
    dataset::Query* Q_Item_Saida = nullptr;
    dataset::Query* Q_Desconto_Nota = nullptr;
    dataset::Query* Q_Total_Desconto = nullptr;
    dataset::Query* Q_Tributacao = nullptr;
    dataset::Query* Q_Titulos = nullptr;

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
    // The client's RAZAO_SOCIAL and the category's DESCRICAO_CATEGORIA, read-only.
    QLineEdit* DBEdit_RazaoSocial = nullptr;
    QLineEdit* DBEdit_DescricaoCategoria = nullptr;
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
    QLineEdit* DBEdit_Transportadora = nullptr;
    QFrame* PanelDesconto = nullptr;
    QToolButton* b_adiciona_desconto = nullptr;
    QToolButton* b_modifica_desconto = nullptr;
    QToolButton* b_exclui_desconto = nullptr;
    ui::GridModel* ModeloDescontos = nullptr;
    ui::DataGrid* DBGridDescontos = nullptr;
    QLabel* LabelTotalDesconto = nullptr;
    QToolButton* b_gerar = nullptr;
    ui::GridModel* ModeloTributacao = nullptr;
    ui::DataGrid* DBGridTributacao = nullptr;
    // "Tít&ulos": collection species, sales agent and payment condition of the generation.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* DescricaoEspecie = nullptr;
    QLabel* DescricaoAgente = nullptr;
    QLabel* DescricaoCondicao = nullptr;
    QToolButton* b_especie_cobranca = nullptr;
    QToolButton* b_agente = nullptr;
    QToolButton* b_condicao = nullptr;
    QToolButton* b_GerarTitulo = nullptr;
    QToolButton* b_adicionartitulo = nullptr;
    QToolButton* b_modificartitulo = nullptr;
    ui::GridModel* ModeloTitulos = nullptr;
    ui::DataGrid* DBGridTitulos = nullptr;

    QString numero_pedido;
    double item_saida = 0;
    int plano_contas_unificado = 0;
    QString Log_Trelm;

    // Item commands; each writes its audit line.
    void B_AdicionaClick();
    void B_ModificaClick();
    void B_ExcluiClick();
    // Note discounts, written one by one.
    void b_adiciona_descontoClick();
    void b_modifica_descontoClick();
    void b_exclui_descontoClick();
    // Tax lines and receivables from the database.
    void b_gerarClick();
    void b_GerarTituloClick();
    // One receivable typed, or the current one changed, through the receivables list.
    void b_adicionartituloClick();
    void b_modificartituloClick();
    // Recomputes the note's totals from its items, discounts, freight and taxes.
    void Atualiza_Totais(bool reabreDescontos = true);
    // Reopens the receivables and sets the generation fields from them.
    void AbreTitulos();
    bool variante() const;
    QString calculoFaturamento() const;

    // Pick lists; a choice goes to its field and runs the field's exit.
    void b_pedidoClick();
    void b_clienteClick();
    void b_categoriaClick();
    void b_transportadoraClick();
    void b_especie_cobrancaClick();
    void b_agenteClick();
    void b_condicaoClick();
    QToolButton* b_transportadora = nullptr;

    // The exits of the order, client, category and carrier fields.
    void DBEdit_PedidoExit();
    void DBEdit_ClienteExit();
    void DBEdit_CategoriaExit();
    void DBEdit_TransportadoraExit();
    // Sets a name shown beside a code, only when it differs from the one shown.
    void mostraNome(const char* campoNome, const QVariant& nome);

    // Locks the header: freight, items, number, dates, order, client, category and discounts.
    void DesabilitaAlteracoes();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void hideEvent(QHideEvent* evento) override;

private:
    // Every control and menu item but "&Sair" off for this showing; given back when it hides.
    void travaMenosSair();
    void destrava();
    struct Travado {
        QPointer<QObject> objeto;
        bool habilitado;
    };
    std::vector<Travado> travados_;
    // Edits that only show a value; the unlock leaves them read-only.
    QList<QWidget*> somenteLeitura_;
    void usaTitulo(receivables::UsoTituloReceber uso);
    // F3 in the coded fields, the grids' pop-up menus with their keys, the item-grid sort.
    void ligaAtalhos(QLineEdit* transportadora);
    void defineCampo(const char* campo, const QVariant& valor);
    void habilitaCategoria(bool habilitar);
    void gravaNotaSeEditando();
    void log(const QString& texto, const QString& acao);
    QString pecasItem() const;
    void calculaPesoB();
    void reabre(dataset::Query& q);
    void Q_Item_SaidaNewRecord(dataset::Query& q);
    void Q_Item_SaidaBeforePost(dataset::Query& q);
    void Q_Item_SaidaAfterPost(dataset::Query& q);
    void Q_Item_SaidaAfterDelete(dataset::Query& q);
    void Q_Desconto_NotaBeforePost(dataset::Query& q);
    void Q_Desconto_NotaAfterPost(dataset::Query& q);
    int alturaCabecalho_ = 0;
};

namespace sales_invoices {
enum class ModoEditorNota;
// The editor of the invoiced-notes window (created with the window, kept as its child),
// shown on the window's note query; afterwards the window's invoiced total is read again.
void AbreFaturamentoNotaSaida(TF_Nota_Faturada& notas, dataset::Query& consulta, ModoEditorNota modo);
// What the invoiced-notes window brings to the receivables when it is created: while it lives the
// list links a title saved for no manual note to its current note and order, and its invoicing
// editor exists, hidden until a note is opened.
void CriaFaturamentoNotaSaida(TF_Nota_Faturada& notas);
// Deletes the current row of a cached query and writes the deletion at once; when the database
// refuses, the row comes back and its text is returned.
std::optional<QString> ExcluiLinhaJa(dataset::Query& q);
} // namespace sales_invoices

} // namespace trelm
