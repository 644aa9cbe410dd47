#pragma once
// "Faturamento de Entrada": the purchase orders of one company that are ready to be settled with
// their ranchers, coloured by the state of their settlements, with totals; the door to the
// settlement header. Its current list row is the current purchase order of every settlement
// window, and the current row of Q_Empresa the selected company.

#include "invoicing/C_OrdemCompra.h"
#include "invoicing/ListaFaturamento.h"

#include <QPointer>

namespace trelm {

class TF_FaturamentoPesquisa;
class TF_FaturamentoEntradaAtalhos;

class TF_FaturamentoEntrada : public TCF_OrdemCompra {
    Q_OBJECT
public:
    explicit TF_FaturamentoEntrada(QWidget* parent = nullptr);
    ~TF_FaturamentoEntrada() override;

    QPointer<TF_FaturamentoPesquisa> F_FaturamentoPesquisa;
    QPointer<TF_FaturamentoEntradaAtalhos> F_FaturamentoEntradaAtalhos;

    // The search with the search window's criteria. False when the dates were in the wrong order.
    bool Pesquisa();
    // The selected company (CODIGO_EMPRESA of Q_Empresa's current row).
    QVariant EmpresaSelecionada() const;
    // The company combo closed on a choice.
    void DBLookupComboBox1CloseUp();
    // Shows the shortcuts window with the main window's buttons (after a second login).
    void MostraAtalhos();
    // The hidden "Atalhos" entry of the main and search windows: the silent second login, then
    // the shortcuts window.
    void Atalhos1Click();

    void B_AlteraClick() override;
    void B_PrintClick() override;
    void B_Pesquisa_PrincipalClick();

protected:
    void FormShow() override;
    void MainTableAfterOpen() override;
    void MainTableAfterScroll();

private:
    void abreParametros();
    void posicionaEmpresa(const QVariant& codigo);
    bool linhaSelecionadaComFoco(int linha) const;
    // The shortcuts window's buttons of this window: view-all, and the real settlement for the
    // current order only when it has no producer invoice.
    void habilitaAtalhos();
    bool ajustouColunas_ = false;
    bool ordemSemNotas_ = false;
};

} // namespace trelm
