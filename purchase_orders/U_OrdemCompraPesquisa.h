#pragma once
// "Pesquisa Ordem de Compra": sets the filters of the order list (TF_OrdemCompra) and re-runs
// its list and totals; it stays open on top of the list for further searches.

#include "purchase_orders/C_OrdemCompraPesquisa.h"
#include "purchase_orders/ListaOrdemCompra.h"

namespace trelm {

namespace dataset {
class Query;
}

class TF_OrdemCompra;
struct CodigoEntidade;

class TF_OrdemCompraPesquisa : public TCF_OrdemCompraPesquisa {
    Q_OBJECT
public:
    explicit TF_OrdemCompraPesquisa(TF_OrdemCompra* lista);

    dataset::Query* Q_Tipo_Entidade = nullptr;
    dataset::Query* Q_Entidade = nullptr;
    dataset::Query* Q_EspecieGado = nullptr;

    // Entity ids of the chosen assessor and rancher (order or invoice).
    double assessor = 0;
    double proprietario = 0;

    // The filter the controls hold, for the list's selected company and line.
    purchase_orders::FiltroOrdens Filtro() const;

    void SpeedButton1Click();
    void CheckBox7Click();
    void NumEdit4Exit();
    void NumEdit5Exit();
    void NumEdit1Exit();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

protected:
    void FormShow() override;

private:
    CodigoEntidade codigoAssessor();
    CodigoEntidade codigoPecuarista(QLineEdit* campo, QLabel* nome);
    // The two rancher codes exclude each other: a filled one disables the other.
    void alternaPecuarista(QLineEdit* preenchido, QLineEdit* outro, QToolButton* botaoOutro);
    TF_OrdemCompra* lista_;
    qlonglong idAssessor_ = 0, idProprietario_ = 0, tipoAssessor_ = 0, tipoPecuarista_ = 0;
};

} // namespace trelm
