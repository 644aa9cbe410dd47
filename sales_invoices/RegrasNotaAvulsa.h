#pragma once
// The record rules of a manual outgoing note, whatever drives the browse's query: the defaults of
// a new note, the checks and derived values before a post in their order (a note printed by hand
// is written as issued), and the numbering when the note's category is chosen. Plain
// functions over the query's current row; what they read of the note editor goes through
// EditorNotaAvulsa (none: every panel hidden, nothing to focus).

#include <QString>
#include <QVariant>

namespace trelm::db {
class Session;
}
namespace trelm::dataset {
class Query;
}

namespace trelm::sales_invoices {

class EditorNotaAvulsa;

// The browse's state the rules read.
struct ContextoNotaAvulsa {
    QVariant empresa;  // the company chosen in the browse
    int utiliza_nfe = 0;
    int tipo_ambiente = 0; // 1 production, 2 homologation
    EditorNotaAvulsa* editor = nullptr;
    bool nfeProducao() const { return utiliza_nfe == 1 && tipo_ambiente == 1; }
};

// Defaults of a new note (after insert).
void PadroesNovaNota(db::Session& sessao, const ContextoNotaAvulsa& contexto, dataset::Query& nota);

// The checks and derived values before a post, in their order. A refusal shown as a message box
// ends the post silently; one raised as an error ends the save, which rolls back. A new note
// takes its number here: an NF-e number from its series' counter, held by the save's transaction
// (undone with it); any other number checked again in both tables of its own series under the
// series' numbering lock, held until the save ends. A number another save took meanwhile gives
// the next one, and the user is told.
void AntesDeGravarNota(db::Session& sessao, const ContextoNotaAvulsa& contexto, dataset::Query& nota);
// The user is told of a number changed by the last post once its save has committed (after the
// locks are gone); a save that failed drops the message.
void MostraAvisoNumero();
void DescartaAvisoNumero();

// Species, series and number of the note when its category is chosen: from the category's own
// series, the NF-e numbering (only looked up: nothing is taken from the series until the save),
// the note's key or the highest number used plus one.
void ValidarCategoria_ComValidacao(db::Session& sessao, const ContextoNotaAvulsa& contexto, dataset::Query& nota);
// Documents without fiscal validity: the category's species and series, the highest number plus one.
void ValidarCategoria_SemValidacao(db::Session& sessao, const ContextoNotaAvulsa& contexto, dataset::Query& nota);

} // namespace trelm::sales_invoices
