#pragma once
// "Ordens de Compra de Matéria Prima": the purchase orders of one production line on a calendar
// of slaughter dates (29 days around the "Data Base"), and the owner of the order dataset
// MainTable that the order editor edits in place. The record rules of an order live here as
// the dataset's events: the defaults of a new order, the header checks before a post
// (ValidacaoOrdem.h), and the removal of its modification requests before a delete. The
// window's global reference F_OrdemCompra() is how the editor and the dialogs reach it.

#include "framework/forms/U_EntryGrid5.h"
#include "purchase_orders/JanelasOrdemCompra.h"
#include "purchase_orders/ListaOrdemCompra.h"
#include "purchase_orders/SituacaoOrdem.h"

#include <QIcon>
#include <QPointer>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;

namespace trelm {

namespace ui {
class Planner;
}

class TF_OrdemCompraPesquisa;

class TF_OrdemCompra : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompra(QWidget* parent = nullptr);
    ~TF_OrdemCompra() override;

    // Above the calendar: the production line and the period's date.
    QComboBox* DBLookupComboBox1 = nullptr; // Q_Empresa through DS_Linha
    QDateEdit* E_DataBase = nullptr;         // "Data Base"
    ui::Planner* DBPlanner1 = nullptr;
    QLabel* L_Legenda = nullptr;
    // The state buttons under the calendar, and the forecast and re-planning entries.
    QWidget* ToolBar2 = nullptr;
    QToolButton* B_Fechar = nullptr;
    QToolButton* B_Cancelar = nullptr;
    QToolButton* B_Calcular = nullptr;
    QToolButton* B_Aprovar = nullptr;
    QToolButton* B_FecharPrevisao = nullptr;
    QToolButton* B_Reprogramar = nullptr;
    QToolButton* B_Enviar = nullptr;

    dataset::Query* Q_Empresa = nullptr;
    dataset::Query* Q_Parametro_Compra = nullptr;
    dataset::Query* Q_Parametros = nullptr;
    dataset::Query* Q_Permissao = nullptr;
    dataset::Query* Q_TotalOrdemCompra = nullptr;

    QPointer<TF_OrdemCompraPesquisa> F_OrdemCompraPesquisa;

    // "O": opened by itself; "F": opened by a settlement window.
    QString form;
    bool reposicionar_calendario = false;
    bool EntrouPrevisoes = false;
    QString SitOrdem;
    // The editor's state while it lives on MainTable.
    purchase_orders::EstadoEditor Editor;

    // The selected production line and its company.
    QVariant LinhaSelecionada() const;
    QVariant EmpresaSelecionada() const;
    // Opens Q_Parametros, Q_Parametro_Compra (for a company) and Q_Permissao (current user).
    void AbreParametros(const QVariant& empresa);
    // Selects the production line of Q_Empresa with that id (or of that company when the id is
    // null); the first line when there is none.
    void PosicionaLinha(const QVariant& linha, const QVariant& empresa = QVariant());

    void B_LocalizaClick() override;
    void B_NovoClick() override { AbreEditor(B_Novo); }
    void B_AlteraClick() override { AbreEditor(B_Altera); }
    void B_ExcluiClick() override { AbreEditor(B_Exclui); }
    void B_Pesquisa_PrincipalClick();
    void B_FecharPrevisaoClick();
    void B_ReprogramarClick();
    void DBLookupComboBox1CloseUp();
    void ReposicionarCalendario();
    // The calendar's item moved to another day.
    void MoveItem(const QVariant& ordem, const QDate& data);
    // The calendar's items from MainTable.
    void AtualizaCalendario();

    // What a settlement window does to open one order: the parameter queries of the company,
    // the list bound to that order while it is received, form "F", then "&Altera".
    void AbreParaAcerto(const QVariant& empresa, const QVariant& linha, const QVariant& ordem);

    // The record rules (MainTable's events).
    void MainTableAfterInsert();
    void MainTableBeforePost();
    void MainTableBeforeDelete();
    void MainTableAfterScroll();

    // "&Enviar": the selected order's printout e-mailed to the rancher (ListaEnvio.cpp).
    void b_enviarClick();
    // "&Imprime": the selected order's printout previewed.
    void B_PrintClick() override;
    // State buttons and steps of the state actions (ListaSituacao.cpp).
    QIcon ImageFechar, ImageCancelar, ImageCalcular, ImageAprovar, ImageRetorna;
    void AtivaBotoes(dataset::Query& M_Table);
    void B_FecharClick();
    void B_CancelarClick();
    void B_CalcularClick();
    void B_AprovarClick();
    void validaFormaPagamento(const QVariant& id_ordem_compra);
    bool ValidaPlanejamentos();
    bool validarParametrizacaoAprovacaoPrecoAcimaTabela();
    void InsereLog(const QString& tipo, const QVariant& ordem_compra);
    // The justification of prices above the table, asked before the order is closed: none when
    // no price needs it; a blank or cancelled answer aborts after its warning.
    std::optional<QString> PedeJustificativaPreco(const QVariant& ordem);
    // Completes a closing: the justification, the closing date and user, or the automatic
    // approval with its history row.
    void fecharOrdemCompraGado(const std::optional<QString>& justificativa);
    // Second login of the session user who approves orders of the company; false after its
    // warning.
    bool ConfirmaAprovador();
    // The order's fields and history row after an approval or its undoing (the record edited).
    void ConcluiAprovacao(const QVariant& ordem);
    // The futures answer back to pending (the record edited).
    void ReiniciaRespostaFuturo();
    bool ExisteAcerto(const QVariant& ordem);
    // The order document posted to the integration API ("I" approved, "D" approval undone).
    void EnviaWebhook(const QVariant& ordem, const QString& operacao);
    void AplicaBotao(QToolButton* botao, const purchase_orders::EstadoBotao& estado);
    // MainTable's record posted and written in one transaction.
    void GravaOrdem();
    // MainTable read again and placed on the order.
    void ReabreOrdem(const QVariant& ordem);
    // After a failed state action: pending changes dropped and the order read again.
    void DescartaOrdem(const QVariant& ordem);

protected:
    void FormShow() override;
    void MainTableAfterOpen() override;

private:
    void AbreEditor(QToolButton* botao);
};

// The order list window that the editor and the dialogs work with, while one exists.
TF_OrdemCompra* F_OrdemCompra();

} // namespace trelm
