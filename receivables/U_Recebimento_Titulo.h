#pragma once
// "Liquidação de Títulos": the open receivables narrowed by a criterion, a settlement type, and
// "&Baixar", which proposes one line per chosen title into the session's scratch store and hands
// them to the step of the type's kind (bank account, pre-dated cheques, conversion, or a
// single-title receipt). The second tab lists the settled movements, undoes them and changes the
// accounts of a receipt. In a return the wizard supplies the open-title statement and the client,
// and owns the transaction.

#include "framework/forms/U_Single_Form.h"
#include "framework/trelm/U_TRELM.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QKeySequence;
class QLineEdit;
class QMenu;
class QTabWidget;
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

namespace receivables {
// The settlement windows' plain controls: a named line edit and a named search button ("...").
QLineEdit* NovoEdit(QWidget* pai, const char* nome);
QToolButton* NovoBotaoBusca(QWidget* pai, const char* nome);
// A named plain button with its caption.
QToolButton* NovoBotaoTexto(QWidget* pai, const char* nome, const QString& texto);
// A line edit made read-only (greyed) or writable again.
void SomenteLeitura(QLineEdit* e, bool sim);
// `tecla` within `onde` clicks `b` while it is enabled (`contexto`: where the key counts).
void AtalhoBotao(QWidget* onde, const QKeySequence& tecla, QToolButton* b,
                 Qt::ShortcutContext contexto = Qt::WidgetWithChildrenShortcut);
// The pick list of the deposit accounts a settlement type allows (active; of `empresaLocal` or
// its branches when that is not null), searched by the typed words in the name, with the bank's
// name too when `comBanco`; the chosen account number, or null.
QVariant PesquisaContaCorrente(QWidget* pai, const QVariant& tipoBaixa, const QVariant& empresaLocal, bool comBanco);
} // namespace receivables

class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo() override;

    // Criteria items, in the order of ComboBox1.
    enum Criterio { Chave, NumeroTitulo, Cliente, Periodo, CodigoBarras, Representante };

    QDateEdit* DataBase = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr; // "Local"
    QComboBox* DBLookupComboBox3 = nullptr; // "Empresa" (0 "<Todas>")
    QComboBox* ComboBox1 = nullptr;         // "&Critério"
    QLineEdit* Edit1 = nullptr;             // key
    QLineEdit* Edit4 = nullptr;             // number or barcode
    QLineEdit* Edit2 = nullptr;             // client or representative code
    QToolButton* b_cliente = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit_Mes = nullptr;          // "Mês &Vencimento"
    QLabel* lblMes = nullptr;
    QDateEdit* DateEdit1 = nullptr;
    QDateEdit* DateEdit2 = nullptr;
    QToolButton* b_executa = nullptr;
    QLineEdit* Edit3 = nullptr;             // "T&ipo Baixa"
    QToolButton* b_tipobaixa = nullptr;
    QLabel* Label4 = nullptr;
    QToolButton* b_baixar = nullptr;        // "&Baixar"
    QToolButton* b_detalhes = nullptr;      // "&Detalhes"
    QTabWidget* PageControl1 = nullptr;
    ui::DataGrid* DBGrid3 = nullptr;
    dataset::Query* Q_Titulo_Aberto = nullptr;

    // "Títulos Liquidados": the settled movements of a period and the receipts of the current one.
    QDateEdit* AdrockDateTimeEdit1 = nullptr;
    QDateEdit* AdrockDateTimeEdit2 = nullptr;
    QComboBox* DBLookupComboBox2 = nullptr; // "Tipo Baixa" (0 "<Todos>")
    QToolButton* SpeedButton1 = nullptr;    // runs the query (F9)
    QMenu* PopupMenuLiquidados = nullptr;   // the tab's pop-up: "&Sair", "Executa Consulta"
    ui::DataGrid* DBGrid1 = nullptr;        // movements
    QLabel* LbValorTotal = nullptr;
    QLabel* LbQuantidade = nullptr;
    QToolButton* b_cancelar = nullptr;      // "C&ancelar": undoes the movement
    QToolButton* B_Imprime = nullptr;       // "Im&prime"
    ui::DataGrid* DBGrid2 = nullptr;        // the movement's receipts
    QToolButton* SpeedButton2 = nullptr;    // "Ca&ncelar": takes one title out of a bank movement
    QToolButton* b_modifica = nullptr;      // "&Modifica": the receipt's accounts
    dataset::Query* Q_Baixa = nullptr;
    dataset::Query* Q_Detalhe = nullptr;    // the receipts of the current movement, by its kind

    bool devolucao = false;
    bool devolucao_integral = false;
    QString v_tipo_baixa;
    QDate v_data_base;
    QString clausula_in_titulo;
    int permite_cancelar = 0;
    QString sql_anterior_titulo;
    QString sql_devolucao; // the open-title statement a return supplies

    void ComboBox1Change();
    void Edit1Exit();
    void Edit4Exit();
    void Edit2Exit();
    void b_clienteClick();
    void b_executaClick();
    void DataBaseExit();
    void LocalEscolhido();
    void Reativa_Sql();
    bool Edit3Exit();
    void b_tipobaixaClick();
    void b_baixarClick();
    void b_detalhesClick();

    void MostraLiquidados();
    void SpeedButton1Click();
    void MovimentoAtual();
    void b_cancelarClick();
    void SpeedButton2Click();
    void b_modificaClick();
    void B_ImprimeClick();

    // Puts the window in return mode: the open titles of `cliente` through `sql`, every company,
    // today's date, the criterion "Cliente", the company, date, criterion and client locked.
    void PreparaDevolucao(const TrechoSQL& sql, bool integral, qlonglong cliente, const QString& razaoSocial);

    QTableView* gradeTitulos() const;

protected:
    void FormShow() override;

private:
    db::Session& sessao();
    QVariant empresaLocal() const; // the "Local" company, or the current title's in a return
    QVariant empresaSelecionada(const QComboBox* c) const;
    void mostraCriterio();
    void acrescentaChave(const TrechoSQL& coluna, const QVariant& valor, bool semBaixa, const char* mensagem);
    void abreTitulos(const TrechoSQL& condicoes, const db::Params& extra);
    void ligaBasicos(db::Params& p) const;
    QList<int> linhasSelecionadas() const;
    void baixaTituloUnico(qlonglong titulo);
    void baixaBanco(const QList<qlonglong>& titulos);

    QWidget* criaAbaLiquidados();
    void abreDetalhe();

    ui::GridModel* modelo_ = nullptr;
    ui::GridModel* modeloBaixa_ = nullptr;
    ui::GridModel* modeloDetalhe_ = nullptr;
    QString condicoes_;           // the conditions of the last search
    std::unique_ptr<db::Params> extra_;
};

} // namespace trelm
