#pragma once
// "Documentos em Contingência EPEC não Autorizados": the NF-e issued in EPEC contingency still
// waiting for their normal transmission. The user ticks them and transmits or resolves them
// through the e-document window's resolve; the notes handled stay listed (key 2 of
// TRELM.CLAUSULA_IN) so that the counters show how they ended.

#include "framework/forms/U_Single_Form5.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
class GridModel;
}
class TF_eDoc;

class TF_eDocContingenciaEPEC : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocContingenciaEPEC(TF_eDoc& janela, QWidget* parent = nullptr);

    QToolButton* B_Grava = nullptr;     // "&Transmitir"
    QToolButton* B_Gravar = nullptr;    // "&Grava"
    QToolButton* b_Resolver = nullptr;
    QToolButton* b_localiza = nullptr;
    QPushButton* b_SelecionarTodos = nullptr;
    QPushButton* b_DesmarcarTodos = nullptr;
    QPushButton* b_InverterSelecao = nullptr;
    QPushButton* btnExportaRomaneioExcel = nullptr;   // "Exportar para Excel", hidden
    QLabel* lblEnviados = nullptr;
    QLabel* lblAutorizados = nullptr;
    QLabel* lblErros = nullptr;
    QTextEdit* RichProgresso = nullptr;
    dataset::Query* Q_Nota = nullptr;
    ui::GridModel* ModeloNota = nullptr;
    ui::DataGrid* GridNota = nullptr;

    // 0 clear, 1 mark, 2 invert, over the rows the grid shows.
    void marcarNotas(int modo);
    // The ticked notes (regenerated first when resolving) handed to the window's resolve.
    void processarSelecionadas(bool resolver);
    // The note's data rebuilt in the database from its source document, committed.
    void regerarNFe(double idNota);
    void b_localizaClick();
    void btnExportaRomaneioExcelClick();
    void Q_NotaAfterOpen();

    bool vEnviandoSefaz = false;
    int qtdEnvio = 0;

protected:
    void FormShow() override;

private:
    void habilitarControles(bool ligar);
    void exibirLogContingencia(const QString& texto, const QColor& cor);
    void copiarLogGerenciador();
    void contaEnvio();

    TF_eDoc& janela_;
};

} // namespace trelm
