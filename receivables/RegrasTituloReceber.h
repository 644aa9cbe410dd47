#pragma once
// The one place where a receivable gets its defaults, is checked before it is stored, is related
// to its note after it is stored, and where the installments of a note are related when the list
// goes, whatever window drives the list's query. Plain functions over the query's current row and
// the list's state; what they ask of the record editor goes through EditorTituloReceber (none:
// nothing to fill, focus or show).

#include <QDate>
#include <QVariant>

#include <functional>

namespace trelm::db {
class Session;
}
namespace trelm::dataset {
class Query;
}

namespace trelm::receivables {

// What the record rules ask of the receivable editor; the editor implements it.
class EditorTituloReceber {
public:
    virtual ~EditorTituloReceber() = default;
    virtual bool mostrando() const { return false; }
    // The local-company field's exit check (fills the local company's name).
    virtual void DBEdit11Exit() {}
    // The text of the cost-object field.
    virtual QString objetoCusto() const { return {}; }
    // Validates the bank account (shows its own message and stops the post when refused).
    virtual void ValidaContaCorrente() {}
    virtual void mostraPainelCorrespondente(bool mostra) { (void)mostra; }
    virtual void desabilitaDataEmissao() {}
    // Items of the origin group (0-based) on or off.
    virtual void habilitaOrigem(int item, bool habilitada) { (void)item; (void)habilitada; }
    // Replicated data: the company field read-only and grey, its pick button disabled.
    virtual void bloqueiaEmpresa() {}
    // The bank and account the title was saved with.
    virtual void lembraConta(const QVariant& banco, const QVariant& conta) { (void)banco; (void)conta; }
};

// The list's state the rules read and write.
struct EstadoTituloReceber {
    double empresaLista = 0;          // the company chosen in the list (0: "<Todas>")
    bool vSelecao = false;            // only the selection column is changing
    bool avulsa = false;              // the titles belong to the manual note vSeqNotaSaida
    double vSeqNotaSaida = 0;
    double id_adiantamento_fornecedor = 0;
    // The invoiced-notes window and its current note and order; empty: that window is not open.
    std::function<std::pair<QVariant, QVariant>()> notaFaturada;
    // The order-note invoicing editor exists (it may create titles of origin "F").
    bool faturamentoNotaSaida = false;
    QDate hoje;                       // the workstation's day (null: today)
    EditorTituloReceber* editor = nullptr;
    bool prorrogando = false;         // the after-store step is moving the due date
};

void PadroesNovoTitulo(db::Session& sessao, EstadoTituloReceber& estado, dataset::Query& titulo);
void AposEditarTitulo(db::Session& sessao, EstadoTituloReceber& estado, dataset::Query& titulo);
// The checks and derived values before a store, in their order; the first that fails shows its
// message and ends the post silently.
void AntesDeGravarTitulo(db::Session& sessao, EstadoTituloReceber& estado, dataset::Query& titulo);
// After a store: the relation to the invoiced or manual note, the saved account, the extended due
// date; clears vSelecao at the end whatever happened.
void AposGravarTitulo(db::Session& sessao, EstadoTituloReceber& estado, dataset::Query& titulo);

// "p$dias_emissao_titulo_avulso"; 0 when missing.
int DiasEmissaoTituloAvulso(db::Session& sessao);
// A typed title ("D...") being inserted while the window is above 0 days.
bool HabilitarDataEmissao(db::Session& sessao, dataset::Query& titulo);
// The titles under key 33 of TRELM.CLAUSULA_IN related to the note (one block).
void RelacionaParcelasNota(db::Session& sessao, double sequencialNotaSaida);
// An amount to two decimals, ties to even.
double ArredondaCentavos(double valor);

} // namespace trelm::receivables
