#pragma once
// The numbering of an incoming invoice and the rules of its header row: the next number, the
// renumbering when species or series change, the "Acerto Pessoa Jurídica" switch, the accounting
// account of an empenho, the defaults of a new header and the checks made before the header is
// posted. They work on the list's main query and the list's state, with no widget, so that the
// list window, its editor and the tests share them.

#include <QString>
#include <QVariant>

#include <optional>

namespace trelm::db {
class Session;
}
namespace trelm::dataset {
class Query;
}

namespace trelm::payables {

enum class FiltroNotaEntrada { Servico, Automatica, Canceladas, Denegadas };

// What the list read when it was shown (a list used unshown keeps zeros and empty texts).
struct EstadoNotaEntrada {
    QVariant empresa;               // the list's company
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;          // 1 production, 2 homologation
    int plano_contas_unificado = 0;
    QString tipo_nota;              // 'NE' once shown; 'DEM' numbers the return species and series
    FiltroNotaEntrada filtro = FiltroNotaEntrada::Servico;

    bool nfeProducao() const { return utiliza_nfe == 1 && tipo_ambiente == 1; }
};

// The editor's controls that the checks read (no editor: none checked, nothing typed).
struct EditorNotaEntrada {
    bool devolucao = false;
    bool condenacao = false;
};

// CALCULO_FATURAMENTO of the installation ("" when unset).
QString CalculoFaturamento(db::Session& sessao);

// The next number of an incoming invoice of the list's company (0 when no rule finds one).
double ProximoNumeroNF(db::Session& sessao, const EstadoNotaEntrada& estado);

// Species, series and number of the editor when "species" or "series" is left.
struct Renumeracao {
    QVariant empresa;
    QString especie;
    QString serie;
    QString especie_inicial;
    QString serie_inicial;
    QVariant nota_inicial;
    // The supplier's own invoice ("Acerto Pessoa Jurídica"): its number is typed from the
    // supplier's document and never replaced by one of the company's series.
    bool acertoPessoaJuridica = false;
};
// The number the invoice takes, or nothing when the company does not control its numbering or
// the invoice is the supplier's own.
std::optional<QVariant> RenumeraNotaEntrada(db::Session& sessao, const Renumeracao& r);

// The "Acerto Pessoa Jurídica" switch of the editor.
struct AcertoPessoaJuridica {
    bool numeracaoPropria = false; // fields disabled, focus on the supplier
    QVariant nota_entrada;         // null: cleared for typing
    QVariant especie;
    QVariant serie;
};
AcertoPessoaJuridica AcertoPessoaJuridicaClicado(db::Session& sessao, const EstadoNotaEntrada& lista,
                                                 const EstadoNotaEntrada& editor, bool marcado);

// The accounting account of an empenho for the header's company (verifica_conta_contabil).
struct ContaContabil {
    bool encontrada = false;
    int possui_centro_custo = 0;
    int possui_objeto_custo = 0;
    QVariant codigo_objeto_custo;   // the only cost object, when there is exactly one
    QVariant descricao_objeto_custo;
    // The editor's cost-object field and pick button.
    bool objetoCustoEditavel = false;
};
// Puts the header into edit mode when needed and sets or clears its cost object.
ContaContabil VerificaContaContabil(db::Session& sessao, dataset::Query& nota, const QVariant& empenho);

// Defaults of a new header (after insert).
void PadroesNovaNota(db::Session& sessao, const EstadoNotaEntrada& estado, dataset::Query& nota);

// The checks and derived values before the header is posted; a failure shows its message and
// ends the post (silent abort). A new invoice of the company's own numbering takes the numbering
// lock of its series until the save ends and moves to the next free number when another save
// took its number meanwhile.
void AntesDeGravar(db::Session& sessao, const EstadoNotaEntrada& estado, const EditorNotaEntrada& editor,
                   dataset::Query& nota);

// Under the numbering lock of the company's series: the number itself when no incoming invoice
// of the company, species and series (origin "F" or "D") has it, else the next number.
double NumeroLivre(db::Session& sessao, const EstadoNotaEntrada& estado, const QVariant& empresa,
                   const QString& especie, const QString& serie, double numero);

} // namespace trelm::payables
