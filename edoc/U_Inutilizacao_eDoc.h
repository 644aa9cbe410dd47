#pragma once
// "Inutilização": voids a range of NF-e (or, set by setarTipoInutilizacao, NFS-e) numbers at the
// tax authority through the e-document manager and records it with its protocol; the grid lists
// the ranges voided so far. The CT-e dialog (U_Inutilizacao_CTe) builds on it.

#include "framework/forms/U_Single_Form5.h"

#include <QVariant>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace trelm {

namespace dataset {
class Query;
}
namespace ui {
class DataGrid;
class GridModel;
}

class TF_Inutilizacao_eDoc : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_eDoc(QWidget* parent = nullptr);

    // 1 for NFS-e, 0 for NF-e.
    void setarTipoInutilizacao(double pnota_servico_eletronica);
    void B_GravaClick();
    // The checks, the request and, on an accepted answer, the recorded range. False when nothing
    // was recorded.
    bool inutiliza();
    void setarProtocolo(const QString& numero_protocolo) { protocolo_ = numero_protocolo; }
    void setarRetorno(const QString& retorno_edoc) { retorno_ = retorno_edoc; }
    const QString& protocolo() const { return protocolo_; }
    const QString& retorno() const { return retorno_; }

    QLineEdit* edtSerie = nullptr;
    QLineEdit* edtFaixaInicial = nullptr;
    QLineEdit* edtFaixaFinal = nullptr;
    QLineEdit* edtMotivo = nullptr;
    QComboBox* cmbOperacao = nullptr;
    QToolButton* B_Grava = nullptr;
    dataset::Query* Q_Historico = nullptr;
    ui::GridModel* ModeloHistorico = nullptr;
    ui::DataGrid* GridHistorico = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // What the CT-e dialog changes.
    virtual bool cte() const { return false; }
    virtual QVariant empresa() const;
    virtual QVariant entidadeCnpj() const { return QVariant(); }
    virtual bool temEmitente() const { return true; }
    // CT-e: the company has an own carrier issuing CT-e.
    virtual bool temEmitentePadrao() const { return true; }
    virtual void novaLinha();
    virtual void atualizaGrid();
    // Reads the settings, asks the manager, checks and reads its answer, records the range.
    virtual void enviaEGrava();
    virtual void depoisDeGravar();

    // The row being typed: started by the first keystroke in a field.
    bool linhaIniciada_ = false;
    QVariant id_;
    int indicadorOperacao_ = 1;
    double nfse_ = 0;
    QString protocolo_;
    QString retorno_;

private:
    void iniciaLinha();
};

} // namespace trelm
