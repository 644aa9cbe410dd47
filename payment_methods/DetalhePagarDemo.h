#pragma once
// A stand-in for the payable detail and the payables browse, to drive the window without them: the
// payable's row, its modality rows with their computed columns, the defaults a new modality row
// gets and the barcode fields written before each post. The host stand-in's menu opens the
// payment-method window over it; the tests and the benchmark drive the window through it.

#include "payment_methods/JanelasPagar.h"

#include <QObject>
#include <QPointer>

namespace trelm::payment_methods {

class DetalhePagarDemo : public QObject, public DetalheTituloPagar, public NavegacaoTituloPagar {
    Q_OBJECT
public:
    explicit DetalhePagarDemo(QObject* parent = nullptr);

    // Opens the payable and its modality rows.
    void Abre(qlonglong sequencialTituloPagar);

    dataset::Query& Q_Titulo_Modalidade() override { return *modalidade_; }
    bool v_nota_entrada_fechado() const override { return notaFechada; }
    int utiliza_devolucao() const override { return devolucao; }
    dataset::Query& Q_TituloPagar() override { return *titulo_; }

    // The payment-method window whose barcode fields reach the row before each post.
    void DefineJanela(TF_DetailGrid2* janela) { janela_ = janela; }

    bool notaFechada = false;
    int devolucao = 0;

private:
    dataset::Query* titulo_;
    dataset::Query* modalidade_;
    QPointer<TF_DetailGrid2> janela_;
};

// The first payable of the demo data that has modality rows (0 when none).
qlonglong PrimeiroTituloComModalidade();

} // namespace trelm::payment_methods
