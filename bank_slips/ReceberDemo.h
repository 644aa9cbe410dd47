#pragma once
// The receivables windows' part that the slip dialogs read, over the tables, for one title:
// what the host stand-in's menu entries "Impressão Boleto" and "Boleto Complementar" open the slip
// dialogs with while no receivables list is open (and what the tests open them with). Registered
// in the seam while it lives, when the seam is free.

#include "bank_slips/JanelasReceber.h"

#include <QObject>

#include <memory>

namespace trelm::bank_slips {

class ReceberDemo : public QObject, public ListaTitulosReceber, public DetalheTituloReceber {
public:
    explicit ReceberDemo(double titulo, QObject* dono = nullptr);
    ~ReceberDemo() override;

    // Shows another title as the current one.
    void mudaTitulo(double titulo);
    QVariant TituloAtual(const QString& coluna) const override;
    dataset::Query& MainTable() override { return *titulo_; }
    dataset::Query& Q_ParametrosVenda() override { return *venda_; }
    dataset::Query& qryTituloReceberBoleto() override { return *boletos_; }
    void verifica_conta_contabil(double codigo_empenho) override { contasVerificadas.push_back(codigo_empenho); }

    std::vector<double> contasVerificadas;

private:
    std::unique_ptr<dataset::Query> titulo_, venda_, boletos_;
    bool registrado_ = false;
};

// The first open title of the demo whose account sends slips through the service ("PM"), or
// else the first open "CO" title; 0 when there is none.
double PrimeiroTituloDemo(bool servico);

} // namespace trelm::bank_slips
