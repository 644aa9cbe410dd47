#pragma once
// The designed controls of "Detalhe do Acerto": the identification panel (date, rancher,
// property), the producer invoices and slaughter batches tabs, the totals panel, the invoices
// issued by others, the payment/advance/occurrence/return tabs, the ICMS statement and the
// window's lists. TF_ItemFaturamentoDetalhe adds the behaviour; the settlement row's controls
// are bound to the header's settlement query when the window adopts it.

#include "framework/forms/U_DetailGrid5.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace trelm {

class TF_AbaDevolucoes;
namespace ui {
class DataGrid;
class GridModel;
}

class TCF_ItemFaturamentoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_ItemFaturamentoDetalhe(QWidget* parent = nullptr);

    // The guard of a change of the settlement's batches, shared by the ordinary and the real
    // detail: while `lancados` (the list just reopened) has rows, the warning "Operação não
    // Permitida!" asks to delete first `oQue` ("os Adiantamentos Lançados", "as Devoluções
    // Lançadas") and its tab `aba` comes to front. True when the change is refused.
    bool RecusaComLancamentos(const dataset::Query& lancados, const QString& oQue, QWidget* aba);

    // Identification.
    QDateEdit* DBDateEdit1 = nullptr;     // DATA
    QLineEdit* DBEdit1 = nullptr;         // CODIGO_ENTIDADE
    QToolButton* SpeedButton12 = nullptr; // "Pesquisa Pecuarista"
    QLabel* DBText1 = nullptr;            // PROPRIETARIO
    QLineEdit* DBEdit2 = nullptr;         // ID_PROPRIEDADE_RURAL
    QToolButton* SpeedButton9 = nullptr;  // "Pesquisa Propriedade Rural"
    QLabel* DBText2 = nullptr;            // DESCRICAO

    // "Documentos Referenciados" and "Lotes Abatidos".
    QTabWidget* PageControl1 = nullptr;
    QWidget* TS_Documentos = nullptr;
    QWidget* TS_Lotes = nullptr;
    ui::DataGrid* DBGridNFP = nullptr;
    QToolButton* SpeedButton18 = nullptr;
    QToolButton* SpeedButton20 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;      // the slaughter batches
    QToolButton* SpeedButton4 = nullptr;  // "Inclui Item na Oferta"
    QToolButton* SpeedButton6 = nullptr;  // "Exclui Item da Oferta"
    QAction* AdicionaLote1 = nullptr;     // "&Adiciona" (Insert)
    QAction* ExcluiLote1 = nullptr;       // "&Exclui" (Ctrl+Del)
    QAction* ModificaLote1 = nullptr;     // "&Modifica" (Enter), disabled

    // Totals: value labels, each named after its column.
    QGroupBox* GB_Faturamento = nullptr;
    // The totals panel: each value names its column in the property "campo"; RotulosTotais holds
    // their captions in the same order.
    QList<QLabel*> ValoresTotais;
    QList<QLabel*> RotulosTotais;
    QLabel* L_Ressarcimento = nullptr;
    QLabel* V_Ressarcimento = nullptr;
    QLabel* L_AliquotaPecuarista = nullptr; // hidden: the rancher's rate as text
    QPushButton* B_CalcularTFSA = nullptr;
    QPushButton* btnFundepec = nullptr;

    // "NF de Terceiros (NFe, NF Modelo 1, NFPe) / NFe Própria".
    QGroupBox* GB_NotaTerceiros = nullptr;
    QToolButton* SpeedButton17 = nullptr;
    QToolButton* SpeedButton19 = nullptr;
    ui::DataGrid* DBGridNotas = nullptr;  // the settlement invoices
    QLineEdit* E_NotaEntrada = nullptr;
    QLineEdit* E_EspecieNota = nullptr;
    QLineEdit* E_SerieNota = nullptr;
    QLineEdit* E_ValorNota = nullptr;
    QCheckBox* CheckBox2 = nullptr;       // "Complemento"
    QLineEdit* E_NotaComplemento = nullptr;
    QLineEdit* E_EspecieComplemento = nullptr;
    QLineEdit* E_SerieComplemento = nullptr;
    QLineEdit* E_ValorComplemento = nullptr;
    QList<QWidget*> CamposNotaTerceiros;  // the edits, the box and their labels

    // "Pagamento", "Adiantamentos", "Ocorrências", "Devoluções".
    QTabWidget* PageControl2 = nullptr;
    QWidget* TS_Pagamento = nullptr;
    QWidget* TS_Adiantamentos = nullptr;
    QWidget* TS_Ocorrencias = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;      // payment lines
    ui::DataGrid* DBGrid3 = nullptr;      // advances
    ui::DataGrid* DBGrid4 = nullptr;      // occurrences
    QToolButton* SpeedButton1 = nullptr;  // "Inclui Pagamento"
    QToolButton* SpeedButton5 = nullptr;  // "Altera Pagamento"
    QToolButton* SpeedButton2 = nullptr;  // "Exclui Pagamento"
    QToolButton* SpeedButton3 = nullptr;  // "Inclui Adiantamento"
    QToolButton* SpeedButton8 = nullptr;  // "Exclui Adiantamentos"
    QToolButton* SpeedButton7 = nullptr;  // "Inclui Ocorrência"
    QToolButton* SpeedButton10 = nullptr; // "Exclui Ocorrência"
    QToolButton* SpeedButton11 = nullptr; // "Altera Item da Oferta" (occurrences; hidden unless a window uses it)
    QWidget* TS_Devolucoes = nullptr;     // filled by the window with its returns tab
    TF_AbaDevolucoes* AbaDevolucoes = nullptr;
    QPushButton* btnDisponibilidadeCaixa = nullptr;
    QLabel* P_SemFinanceiro = nullptr;    // "Operação configurada para não gerar Financeiro"

    // "Demonstrativo de ICMS".
    QGroupBox* GB_ICMS = nullptr;
    QDateEdit* E_DataIcms = nullptr;
    QLineEdit* E_CidadeIcms = nullptr;
    QLineEdit* E_EspecieIcms = nullptr;
    QLineEdit* E_SerieIcms = nullptr;
    QPlainTextEdit* M_DocumentoIcms = nullptr;

    QAction* Atalhos1 = nullptr;

    // Lists.
    dataset::Query* Q_LotesAbatidos = nullptr;
    dataset::Query* Q_NotaFiscalProdutor = nullptr;
    dataset::Query* Q_Estado = nullptr;
    dataset::Query* Q_Entidade = nullptr;
    dataset::Query* Q_Adiantamentos = nullptr;
    dataset::Query* Q_AcertoNotaFiscal = nullptr;
    dataset::Query* Q_FormaPagamento = nullptr;
    dataset::Query* Q_AdiantamentosNotaEntrada = nullptr;
    dataset::Query* Q_OcorrenciaAcerto = nullptr;
};

} // namespace trelm
