#pragma once
// The one place where a payable gets its defaults, is checked before it is written and is
// guarded against deletion, whatever window drives the list's query: the list itself, the
// payable editor over that query, or a window that created the list unshown to make a payable.
// Plain functions over the query's current row; what they ask of the editor goes through
// EditorTituloPagar (no editor: nothing to focus or adjust, no cost lines).

#include <QDate>
#include <QString>
#include <QVariant>

namespace trelm::db {
class Session;
}
namespace trelm::dataset {
class Query;
}

namespace trelm::payables {

// The items of the editor's origin group, in the group's order.
enum class OrigemTitulo { NotasEntrada, Contratos, Adiantamento, OutrasDespesas, Previsoes, Academico, Conversao,
                          FolhaPagamento };

// What the record rules ask of the payable editor; the editor implements it.
class EditorTituloPagar {
public:
    virtual ~EditorTituloPagar() = default;
    // Rows of the editor's cost lines.
    virtual int linhasCusto() const { return 0; }
    virtual void focaDataDesconto() {}
    virtual void focaEspecie() {}
    // The emission date was accepted: it becomes read-only and greyed.
    virtual void desabilitaDataEmissao() {}
    // After a post: the cost lines follow the payable.
    virtual void geraCustoTituloPagar() {}
    // Replicated data: the company field read-only and greyed, its button disabled.
    virtual void bloqueiaEmpresa() {}
    // The editor is open for a supplier advance.
    virtual bool adiantamentoFornecedor() const { return false; }
    // Enables or disables the whole origin group and each item.
    virtual void habilitaOrigens(bool grupo) { (void)grupo; }
    virtual void habilitaOrigem(OrigemTitulo origem, bool habilitada) { (void)origem; (void)habilitada; }
    virtual void desabilita_origem_avulso() {}
};

// The list's state the rules read.
struct ContextoTituloPagar {
    double empresaLista = 0;        // the company chosen in the list's combo (0 = all)
    QString v_origem = QStringLiteral("O"); // "O": the list serves another window, unshown
    QDate hoje;                     // the workstation's day (null: today)
    EditorTituloPagar* editor = nullptr;
};

// Defaults of a new payable (after insert).
void PadroesNovoTitulo(db::Session& sessao, const ContextoTituloPagar& contexto, dataset::Query& titulo);

// The checks and derived values before a payable is posted, in their order; the first that fails
// shows its message and ends the post silently (the row stays in insert or edit).
void AntesDeGravarTitulo(db::Session& sessao, const ContextoTituloPagar& contexto, dataset::Query& titulo);
// After a successful post: cost lines, replicated company, origin group.
void AposGravarTitulo(db::Session& sessao, const ContextoTituloPagar& contexto, dataset::Query& titulo);
// When a payable enters edit: the approval state and due date as stored now, origin group.
void AposEditarTitulo(db::Session& sessao, const ContextoTituloPagar& contexto, dataset::Query& titulo);
// The deletion guards: a payable owned by another window, approved, visaed or refused.
void AntesDeExcluirTitulo(db::Session& sessao, const ContextoTituloPagar& contexto, dataset::Query& titulo);

// "p$dias_emissao_titulo_avulso"; 0 when missing.
int DiasEmissaoTituloAvulso(db::Session& sessao);
// A typed payable ("D...") being inserted may have its emission date changed within that window.
bool HabilitarDataEmissao(db::Session& sessao, dataset::Query& titulo);
// False (after the message) when the emission date of a typed payable lies outside the window.
bool ValidaDataEmissao(db::Session& sessao, const ContextoTituloPagar& contexto, dataset::Query& titulo);

// The origin group after a post or an edit.
void AjustaOrigens(db::Session& sessao, const ContextoTituloPagar& contexto, dataset::Query& titulo);

// The decoded approval situation ("Pendente", "Vistado", "Aprovado", "Não Aprovado").
QString DescricaoSituacaoAprovacao(const QString& situacao);

} // namespace trelm::payables
