#pragma once
// "Inutilização CTe": voids a range of CT-e numbers of an issuing carrier (by default the
// company's own carrier) and records it with its protocol; the grid lists the issuer's ranges.

#include "edoc/U_Inutilizacao_eDoc.h"

class QLabel;
class QPushButton;

namespace trelm {

class TF_Inutilizacao_CTe : public TF_Inutilizacao_eDoc {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_CTe(QWidget* parent = nullptr);

    QComboBox* DBLookupComboBox1 = nullptr; // "Empresa"
    QLineEdit* edtEmitente = nullptr;
    QPushButton* sbEmitente = nullptr;
    QLabel* lblNomeEmitente = nullptr;

    void setarEmitenteDefault();
    void edtEmitenteExit();
    void sbEmitenteClick();
    void DBLookupComboBox1CloseUp();
    QVariant idEntidadeEmit() const { return idEntidadeEmit_; }

protected:
    void FormShow() override;
    bool cte() const override { return true; }
    QVariant empresa() const override;
    QVariant entidadeCnpj() const override { return idEntidadeEmit_; }
    bool temEmitente() const override { return !idEntidadeEmit_.isNull(); }
    bool temEmitentePadrao() const override { return emitentePadrao_ != 0; }
    void atualizaGrid() override;
    void depoisDeGravar() override;

private:
    QVariant idEntidadeEmit_;
    double emitentePadrao_ = 0;
};

} // namespace trelm
