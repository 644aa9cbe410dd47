#pragma once
// The outgoing invoicing window of a loading ("Faturamento de Saída") belongs to another module of
// the ERP; the windows of the invoiced notes read its current loading, its company selector and
// its two flags through this provider. Whoever plays that window (the other module, or the host
// stand-in's loading list) sets it while its loading is current and clears it afterwards.

#include <QVariant>

namespace trelm {

struct CarregamentoAtual {
    QVariant SEQUENCIAL_ROMANEIO;
    QVariant CODIGO_EMPRESA;
    // Orders whose representative is the customer's own entity with a commission of composition
    // "R"; above 0 marks a dealer loading.
    QVariant MARCHANT;
    QVariant DISTRIBUIR; // "C": a distributed loading
    QVariant FRETE;
};

class Faturamento {
public:
    virtual ~Faturamento() = default;
    virtual CarregamentoAtual carregamento() const = 0;
    // CODIGO_EMPRESA of the company selector's current row.
    virtual QVariant empresaSelecionada() const = 0;
    // The window's one-byte flag: 1 forbids adding invoiced notes by hand.
    virtual int bloqueiaInclusao() const { return 0; }
};

// The window playing F_Faturamento; null when none is open.
Faturamento* F_Faturamento();
void DefineFaturamento(Faturamento* faturamento);

// The invoicing module's global flag: nonzero lets a dealer or distributed loading whose lots
// are already distributed delete its notes.
int& FaturamentoPermiteExcluirDistribuido();

} // namespace trelm
