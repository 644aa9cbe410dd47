#pragma once
// "Parâmetros para o Acerto": which of the rancher's paid advances are deducted on the settlement
// being edited, with an extra expense. The available advances (the order's, the rancher group's
// other orders' and the financial advance payables) with what is left of them; the chosen ones
// are the order's rows of the connection's work table, carried into the incoming invoice when it
// is generated. "&Ok" recomputes and writes the settlement.

#include "framework/forms/U_Single_Form5.h"
#include "invoicing/AcertoDesconto.h"

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
}

class TF_ItemFaturamentoDetalhe;

class TF_FaturamentoDetalheDesconto : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_FaturamentoDetalheDesconto(std::unique_ptr<invoicing::AcertoDesconto> acerto, QWidget* parent);
    ~TF_FaturamentoDetalheDesconto() override;

    // The ordinary settlement of the header that owns the detail.
    static std::unique_ptr<invoicing::AcertoDesconto> AcertoComum(TF_ItemFaturamentoDetalhe* detalhe);

    QString situacao_lote;               // "C" ordinary (also when empty), "R" real
    QString Adiantamento_compra_gado;    // the key of the last advance added
    bool confirmado = false;

    QToolButton* B_Ok = nullptr;
    QToolButton* B_Adiciona = nullptr;
    QToolButton* B_Remove = nullptr;
    QLineEdit* E_Despesa = nullptr;
    QLabel* L_AdiantamentoIcms = nullptr;
    QLabel* L_AdiantamentoCompra = nullptr;
    ui::DataGrid* DBGridDisponiveis = nullptr;
    ui::DataGrid* DBGridEscolhidos = nullptr;
    dataset::Query* Q_Adiantamento = nullptr;
    dataset::Query* Q_TempAdiantamentoNotaEntrada = nullptr;

    double AdiantamentoIcms() const { return icms_; }
    double AdiantamentoCompra() const { return compra_; }
    double Despesa() const;

    void B_AdicionaClick();
    void B_RemoveClick();
    void B_OkClick();
    void AbreListas();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool ordinario() const { return situacao_lote != QLatin1String("R"); }
    bool emEdicao() const;
    void leTotais();
    void habilitaBotoes();
    void ressarcimento(double& r);

    std::unique_ptr<invoicing::AcertoDesconto> acerto_;
    double icms_ = 0, compra_ = 0;
};

} // namespace trelm
