#pragma once
// "Notas Faturadas": the outgoing notes invoicing produced for the current loading of the
// invoicing window (framework/trelm/Faturamento.h), where the clerk completes, prints, releases,
// cancels and undoes them. The manual-note browse creates it hidden; the host stand-in's loading
// list shows it. The commands a note allows follow RegrasNotaFaturada.h.

#include "framework/forms/U_EntryGrid2.h"
#include "sales_invoices/RegrasNotaFaturada.h"

#include <QVariant>

#include <memory>

class QLabel;
class QPrinter;
class QTextStream;

namespace trelm {

namespace ui {
class DataGrid;
class GridModel;
} // namespace ui
namespace report {
class MatrixPrinter;
}

class TF_Nota_Faturada_Volumes;

class TF_Nota_Faturada : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada(QWidget* parent = nullptr);
    ~TF_Nota_Faturada() override;

    dataset::Query* Q_Nota_Fiscal = nullptr; // the base's MainTable
    dataset::Query* Q_Total = nullptr;
    dataset::Query* Q_Peso_Romaneio = nullptr;
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_Romaneio = nullptr;
    dataset::Query* Q_VerificaMarchant = nullptr;
    dataset::Query* Q_Distribuido = nullptr;
    // The print queries of the configured note routines (ConsultasNotaFaturada.h).
    dataset::Query* Q_Imprime_Nota = nullptr;
    dataset::Query* Q_Item_Nota = nullptr;
    dataset::Query* Q_Fatura = nullptr;
    dataset::Query* Q_Resumo = nullptr;
    dataset::Query* Q_Ipi = nullptr;
    // The rest of the print data (ConsultasImpressaoNota.h): item layouts, receivables with their
    // totals, remark lines, weights, freight, price and ICMS look-ups, the printed-note blocks and
    // the freight export, summed weight, manifest, company queries.
    dataset::Query* Q_Item_Nota_MetodoC = nullptr;
    dataset::Query* Q_Item_Nota_Frig = nullptr;
    dataset::Query* Q_Item_Nota_Geral = nullptr;
    dataset::Query* Q_Item_Pedido = nullptr;
    dataset::Query* Q_TituloNota = nullptr;
    dataset::Query* Q_Observacao = nullptr;
    dataset::Query* Q_Observacao_MetodoC = nullptr;
    dataset::Query* Q_ObservacaoMarchant = nullptr;
    dataset::Query* Q_PesoNota = nullptr;
    dataset::Query* Q_Frete = nullptr;
    dataset::Query* Q_TipoFrete = nullptr;
    dataset::Query* Q_Nota_Farinha = nullptr;
    dataset::Query* Q_PesoFrigorifico = nullptr;
    dataset::Query* Q_VerificaPauta = nullptr;
    dataset::Query* Q_VerificaReducao = nullptr;
    dataset::Query* Q_Atualiza_Nota = nullptr;
    dataset::Query* Q_Atualiza_NotaC = nullptr;
    dataset::Query* Q_Atualiza_Titulo = nullptr;
    dataset::Query* Q_Exportacao_Frete_Heronde = nullptr;
    dataset::Query* Q_SomaPesoNotas = nullptr;
    dataset::Query* Q_ManifestoCarga = nullptr;
    dataset::Query* Q_Empresa = nullptr;
    dataset::Query* Q_PesquisaEmpresa = nullptr;

    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    double controla_formulario = 0;
    QString forma_faturamento;
    bool Permite_Cancelar = false;
    int novo_registro = 0;
    // The payment-condition code typed in the invoicing editor ("0" when none): a dealer's note
    // saved without a condition takes it.
    QString condicao_editor = QStringLiteral("0");
    QVariant numero_nota;
    // What the configured print routines read.
    QString clausula_in;
    QString sql_impressao;       // the text of Q_Imprime_Nota
    QString sql_impressao_duplicata;
    QString SQL_Exportacao, SQL_Somas; // the texts of Q_Exportacao_Frete_Heronde and Q_SomaPesoNotas
    bool VerificouCondEspeciais = false;
    // Numbering of the pre-printed form: the proposed number, the typed one as text, the first
    // number of the run.
    double v_numero_aux = 0;
    QString v_aux;
    double numero_nota_inicial = 0;

    // What the configured print routines use: a text file and its line count, the amount in
    // words (Extenso1 in reais; Extenso2 in the index a routine chooses) and the six matrix
    // printers with their page geometry.
    QTextStream* F = nullptr;
    int num = 0;
    void pula_linha();
    static QString RetZero(const QString& texto, int largura);
    static QString RetRec(const QString& texto, int largura);
    static QString RetSpace(const QString& texto, int largura);
    QString Extenso1(double valor) const;
    QString Extenso2(double valor, int indice) const;
    std::unique_ptr<report::MatrixPrinter> RDprint, RDprint1, RDPrintDup, RDprint2, RDprint3, RDprint4;
    // The printer choice a routine asks the user for before printing on a page printer; false
    // when cancelled.
    bool PrintDialog1(QPrinter& impressora);

    // The volumes dialog, owned by the window.
    TF_Nota_Faturada_Volumes* F_Nota_Faturada_Volumes = nullptr;

    QToolButton* B_Desfazer = nullptr;
    QToolButton* b_imprime_nota = nullptr;
    QToolButton* b_imprime_boleto = nullptr;
    QToolButton* b_imprime_duplicata = nullptr;
    QToolButton* b_Selecionar = nullptr;
    QToolButton* b_volumes = nullptr;
    QToolButton* b_Exportacao_Frete = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "Alterar Obs"
    QToolButton* SpeedButton1 = nullptr; // "Liberar Notas"
    QToolButton* b_ordem_entrega = nullptr;
    QToolButton* b_Cancelar = nullptr;
    QToolButton* b_Adiciona = nullptr;
    QToolButton* b_modifica = nullptr;
    QToolButton* b_excluir = nullptr;
    QToolButton* b_receituario = nullptr;
    QAction* NotaFiscal1 = nullptr;
    // The pop-up items of add, change and delete, shown and hidden with their buttons.
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui2 = nullptr;
    ui::GridModel* Modelo = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QLabel* Label3 = nullptr;  // notes listed
    QLabel* DBText1 = nullptr; // the loading's weight
    QLabel* Label4 = nullptr;  // the loading's value
    QLabel* Legenda = nullptr;

    void Ativa_Query(const QVariant& sequencialRomaneio);
    void CalculaPeso();
    QColor CorSituacao(const QString& situacao) const;

    void b_AdicionaClick();
    void b_modificaClick();
    void b_excluirClick();
    void SpeedButton1Click();
    void B_DesfazerClick();
    void b_CancelarClick();
    void SpeedButton2Click();
    void b_imprime_notaClick();
    void b_receituarioClick();
    void b_ordem_entregaClick();
    // Prints the emitted prescriptions under key 0 of TRELM.CLAUSULA_IN, one page each.
    void Imprime_Receituario();
    std::unique_ptr<report::MatrixPrinter> RDReceituario;
    void b_imprime_duplicataClick();
    void b_imprime_boletoClick();
    void b_SelecionarClick();

    // The grid's selected rows, in selection order.
    QList<int> linhasSelecionadas() const;

protected:
    void FormShow() override;

private:
    void Q_Nota_FiscalAfterScroll();
    void Q_Nota_FiscalAfterInsert(dataset::Query& q);
    void Q_Nota_FiscalBeforePost(dataset::Query& q);
    void mostraTotais();
    QString ramoNota() const;
    bool revendaOuDistribuida() const;
    void log(const QString& texto, const QString& acao);
    bool exigeSelecao(const QString& mensagem);
    void imprimeDocumentoSemValidade();
    void criaImpressoras();
    QImage logotipo();
    QImage logotipo_;
    bool logotipoLido_ = false;
};

} // namespace trelm
