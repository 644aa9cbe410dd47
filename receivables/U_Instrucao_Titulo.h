#pragma once
// "Instruções": one bank instruction given to many open receivables. The clerk picks the
// instruction (and, for a change of collection species, the species and the bank account),
// searches titles, adds them to a list kept in the window with the instruction's complement,
// observation and date, and confirms: every listed title gets its instruction row. In a return of
// goods the wizard hands over the order's titles and the preset instruction, the complements
// come from the return, each instruction is related to it and the wizard owns the transaction.

#include "framework/forms/U_Single_Form.h"
#include "receivables/InstrucaoTitulo.h"

#include <QString>
#include <QVariant>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

namespace trelm {

namespace dataset {
class Query;
}
namespace db {
class Params;
class Session;
}
namespace ui {
class DataGrid;
class GridModel;
}

class TF_Instrucao_Titulo_Detalhe;
namespace receivables {
struct InstrucaoCobranca;
}

class TF_Instrucao_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo(QWidget* parent = nullptr);
    ~TF_Instrucao_Titulo() override;

    QLineEdit* Edit_Instrucao = nullptr;
    QToolButton* b_instrucao = nullptr;
    QLabel* Lb_Instrucao = nullptr;
    QLineEdit* Edit_Especie = nullptr;
    QToolButton* b_especie = nullptr;
    QLabel* Lb_Especie = nullptr;
    QComboBox* ComboBox1 = nullptr; // the search column
    QComboBox* ComboBox2 = nullptr; // the operator
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr; // company (0 "<Todas>")
    QCheckBox* CheckBox1 = nullptr;         // "Período"
    QDateEdit* DateEdit1 = nullptr;
    QDateEdit* DateEdit2 = nullptr;
    QRadioButton* RadioVencimento = nullptr;
    QRadioButton* RadioEmissao = nullptr;
    QCheckBox* CheckBox2 = nullptr; // "Todos os Títulos de Pastas Fechadas"
    QCheckBox* cbEspecie = nullptr;
    QLineEdit* edEspecie = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* lbEspecieTitulo = nullptr;
    QToolButton* B_Pesquisa = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "Pesquisar e &Incluir"
    QToolButton* b_seleciona = nullptr;
    QToolButton* b_adiciona = nullptr;
    QToolButton* b_remove = nullptr;
    QToolButton* b_confirmar = nullptr;
    QFrame* pnlContaCorrente = nullptr;
    QLineEdit* EdtEmpresaLocal = nullptr;
    QToolButton* b_pesquisaEmpresaLocal = nullptr;
    QLabel* LbEmpresaLocal = nullptr;
    QLineEdit* EdtContaCorrente = nullptr;
    QToolButton* b_pesquisaContaCorrente = nullptr;
    QLabel* LbContaCorrente = nullptr;
    QLabel* LbBanco = nullptr;
    QLabel* LbAgencia = nullptr;
    ui::DataGrid* DBGrid1 = nullptr; // titles
    ui::DataGrid* DBGrid2 = nullptr; // the instruction list
    QLabel* LbTotal = nullptr;
    dataset::Query* Q_Titulo = nullptr;
    dataset::Query* Q_Instrucao = nullptr;

    QString sql_anterior_titulo;
    QString sql_apos_pesquisa;
    QString sql_apos_pesquisa2;
    QString filtro_pesquisar_incluir;
    bool devolucao = false;
    double valor_total = 0;
    receivables::TContaCorrente contaCorrenteSelecionada;

    // Return mode: the order's titles through `sqlTitulos` (bound SEQUENCIAL_PEDIDO; empty: the
    // open titles related to the order), the return, and the preset instruction. The search
    // controls lock: the field and operator lists, the period box, the company, "&Pesquisar" and
    // "Selecionar &Todos", or for a full return's own step only the two lists and "&Pesquisar".
    void PreparaDevolucao(const QString& sqlTitulos, double sequencialPedido, const receivables::DevolucaoInstrucao& d,
                          const QVariant& codigoInstrucao, const QString& descricaoInstrucao, bool integral = false);
    // The instructions this window wrote (return mode keeps them until the wizard commits).
    const std::vector<qlonglong>& instrucoesGravadas() const { return gravadas_; }

    bool Edit_InstrucaoExit();
    void b_instrucaoClick();
    bool Edit_EspecieExit();
    void b_especieClick();
    bool EdtEmpresaLocalExit();
    void b_pesquisaEmpresaLocalClick();
    bool VerificaContaCorrente(bool doBotao);
    void B_PesquisaClick();
    void SpeedButton2Click();
    void b_selecionaClick();
    void b_adicionaClick();
    void b_removeClick();
    void b_confirmarClick();
    void Montar_SQL_Titulo();
    void OrdenaPor(const QString& coluna);

    QTableView* gradeTitulos() const;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    db::Session& sessao();
    QVariant empresaSelecionada() const;
    QString textoBase() const;
    bool montaPesquisa(const QString& base, QString& sql);
    void ligaParametros(dataset::Query& q, const QString& texto) const;
    QString exclusaoListados(const QString& coluna) const;
    void abreTitulos(const QString& texto);
    void limpaConta();
    void mostraConta();
    void atualizaTotal();
    void atualizaBotoes();
    void abreListaVazia();
    QList<int> linhasSelecionadas() const;
    void preencheLinha(int linhaTitulo, const receivables::InstrucaoCobranca& i);

    TF_Instrucao_Titulo_Detalhe* detalhe_ = nullptr;
    ui::GridModel* modeloTitulos_ = nullptr;
    ui::GridModel* modeloInstrucoes_ = nullptr;
    QString valorPesquisa_;        // the bound value of the last search
    QString ordem_;                // the column the titles are sorted by
    QString sqlDevolucao_;         // return mode: the order's titles
    double sequencialPedido_ = 0;
    receivables::DevolucaoInstrucao dadosDevolucao_;
    receivables::ParametrosFinanceirosInstrucao parametros_;
    std::vector<qlonglong> gravadas_;
    bool excluiuPorFechamento_ = false;
};

} // namespace trelm
