#pragma once
// The designed controls of "Gerenciador e-Doc": the eight document tabs with their grids and
// record views, the operations panel, the progress log, the communication-failure, certificate
// and EPEC alert panels, the printing preference and the window's queries. TF_eDoc adds the
// behaviour.

#include "framework/forms/U_Single_Form5.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
class GridModel;
}

class TC_eDoc : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TC_eDoc(QWidget* parent = nullptr);

    // Tabs of PageControl1. "In the tab row" is the tab's visibility, "showing" the current page.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetNFe = nullptr;
    QWidget* TabSheetCTe = nullptr;
    QWidget* TabSheetNFSe = nullptr;
    QWidget* TabSheetRomaneio = nullptr;
    QWidget* TabSheetOrdemCompra = nullptr;
    QWidget* TabSheetViagem = nullptr;
    QWidget* TabSheetMDFe = nullptr;
    QWidget* TabSheetDFe = nullptr;

    // Record view of the NFe tab (Q_NFe), its cancellation group; the DF-e view (Q_NotasDestinadas).
    QLabel* lblChaveAcesso = nullptr;
    QGroupBox* gbCancelamento = nullptr;
    QLabel* lblChaveAcessoDFe = nullptr;

    // Grids of the list tabs.
    ui::GridModel* ModeloOrdemCompra = nullptr;
    ui::DataGrid* DBTVOrdemCompra = nullptr;
    ui::GridModel* ModeloRomaneio = nullptr;
    ui::DataGrid* DBTVRomaneio = nullptr;
    ui::GridModel* ModeloCTe = nullptr;
    ui::DataGrid* cxGridDBTCTeAvulso = nullptr;
    ui::GridModel* ModeloNFSe = nullptr;
    ui::DataGrid* cxGridNFSeDBTb = nullptr;
    ui::GridModel* ModeloViagem = nullptr;
    ui::DataGrid* cxGridDBTViagem = nullptr;
    ui::GridModel* ModeloMDFe = nullptr;
    ui::DataGrid* cxGridDBTVMDFe = nullptr;

    // Buttons of the tabs.
    QPushButton* btnAverbarSeguroCTe = nullptr;
    QPushButton* btnObservacoesRomaneio = nullptr;
    QPushButton* btnDesfazer = nullptr;
    QPushButton* btnExportarExcel = nullptr;
    QPushButton* btnObservacoesOrdemCompra = nullptr;
    QPushButton* btnDesfazerManifestacao = nullptr;
    QPushButton* btnObservacoesViagem = nullptr;
    QPushButton* btnAverbarSeguroViagem = nullptr;
    QPushButton* btnObservacoesMDFe = nullptr;
    QPushButton* btnInserirCondutor = nullptr;
    QWidget* Panel4 = nullptr; // the selection buttons
    QFrame* Pnl_Impressao = nullptr;
    QPushButton* BtnCancelaFormulario = nullptr;
    QPushButton* b_SelecionarTodos = nullptr;
    QPushButton* b_DesmarcarTodos = nullptr;
    QPushButton* b_InverterSelecao = nullptr;

    // The operations panel "Gerenciador e-Doc".
    QGroupBox* gbGerenciador = nullptr;
    QGroupBox* GroupBoxEdoc = nullptr;
    QPushButton* btnEnvia = nullptr;
    QPushButton* btnResolve = nullptr;
    QPushButton* btnCancela = nullptr;
    QPushButton* btnInutiliza = nullptr;
    QPushButton* btnReenvia = nullptr;
    QPushButton* btnExporta = nullptr;
    QPushButton* btnAtualizaStatus = nullptr;
    QPushButton* btnEncerra = nullptr;
    QPushButton* btnMonitoramento = nullptr;
    QComboBox* comboModo = nullptr;
    QGroupBox* gbMotivoContingencia = nullptr;
    QComboBox* comboMotivoContingencia = nullptr;
    QLabel* lblAmbiente = nullptr;
    QLabel* lblScan = nullptr;
    QLabel* lblSefaz = nullptr;

    // The printing panel.
    QLabel* lblImprime = nullptr;
    QPushButton* btnImprime = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnDocumentos = nullptr;
    QPushButton* btnCertificados = nullptr;
    QPushButton* btnComprovantes = nullptr;
    QPushButton* btnTermoCompromisso = nullptr;
    QCheckBox* CheckUtilizaImpressaoEdoc = nullptr;
    QComboBox* ComboBoxImpressoras = nullptr;

    // Progress log, failure panel, certificate panel, EPEC alert.
    QGroupBox* gbProgresso = nullptr;
    QTextEdit* RichProgresso = nullptr;
    QFrame* pnlStatusComunicacaoManager = nullptr;
    QTextEdit* memoFalhaComunicacao = nullptr;
    QFrame* pnlVerificaCertificado = nullptr;
    QLabel* lblInfoCertificado = nullptr;
    QLabel* lblInfoDataCertificado = nullptr;
    QFrame* pnlAlerta = nullptr;
    QLabel* lblAlerta = nullptr;
    QPushButton* btnAlertaEpec = nullptr;

    QMenu* ppChaveAcesso = nullptr;
    QAction* CopiarChaveAcesso1 = nullptr;

    // Queries.
    dataset::Query* Q_NFe = nullptr;
    dataset::Query* Q_OrdemCompra = nullptr;
    dataset::Query* Q_Romaneio = nullptr;
    dataset::Query* Q_Cte = nullptr;
    dataset::Query* Q_Viagem = nullptr;
    dataset::Query* Q_NFSe = nullptr;
    dataset::Query* Q_MDFe = nullptr;
    dataset::Query* Q_NotasDestinadas = nullptr;
    dataset::Query* Q_NFeSelecionada = nullptr;
    dataset::Query* Q_UsuarioPreferencias = nullptr;
    dataset::Query* Q_ParametrosPlugBoleto = nullptr;

    // The data labels of the record views, by field name, refreshed from their query.
    void MostraRegistro(QWidget* aba, dataset::Query* query);
};

} // namespace trelm
