#pragma once
// The shared routines every window uses: single values, configuration and sequences, the
// session's user, company and clock, the audit log, key lists, error texts, the integration
// console hooks, fiscal checks and small file and system routines. Each routine that touches the
// database runs its statements on the shared session (Database1) and never commits, except
// GravaLog and EscreveLogTrelm, whose audit row commits apart from the caller's work.

#include "framework/trelm/Consultas.h"
#include "framework/trelm/Controles.h"
#include "framework/trelm/Criptografia.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/TextoSQL.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace trelm {

// A piece of SQL written by the program (a table, column, key, condition or list of codes),
// pasted into a statement's text. It never holds text typed by a user: values go in as bound
// parameters. A literal converts implicitly; a piece the program builds at run time must be
// marked with TrechoSQL::doPrograma, so that reading the call shows where it came from.
class TrechoSQL {
public:
    TrechoSQL(const char* literal) : texto_(QString::fromUtf8(literal)) {}
    static TrechoSQL doPrograma(const QString& texto) { return TrechoSQL(texto, 0); }
    const QString& texto() const { return texto_; }
    bool isEmpty() const { return texto_.isEmpty(); }

private:
    TrechoSQL(const QString& texto, int) : texto_(texto) {}
    QString texto_;
};

// --- session, company and clock ----------------------------------------------------------
QString UsuarioAtual();
qlonglong CodigoUsuarioAtual();
// The session's working company (an integer variant).
QVariant EmpresaAtual();
// Upper-case name; "<Todas>" for 0 or less (no query); empty when the company does not exist.
QString NomeEmpresa(double empresa);
// The working company's logo; a null image when there is none or anything fails.
QImage LogotipoEmpresa();
QString RamoAtividade(double empresa);
QString NomeBancoDados();
QDateTime DataServidor();
// Reads the session hand-over rows into "name=value" lines (one a line) and deletes them.
QString LeParametrosSessao();

// --- generic lookups ---------------------------------------------------------------------
// SELECT campo FROM tabela WHERE chave = :1 [AND (condicao)]; the value bound as text.
// Null when there is no row.
QVariant BuscaCampo(const TrechoSQL& tabela, const TrechoSQL& campo, const TrechoSQL& chave,
                    const TrechoSQL& condicao, const QVariant& valor);
// The same statement with the value bound with its own type. Every column of the first row as
// an IN OUT parameter named and typed as the column, holding the column's text ("" for null);
// nothing when there is no row.
std::optional<db::Params> BuscaCampos(const TrechoSQL& tabela, const TrechoSQL& campos, const TrechoSQL& chave,
                                      const TrechoSQL& condicao, const QVariant& valor);
// One column of TRELM.CONFIG_TRELM; Null when the table is empty.
QVariant BuscaConfig(const TrechoSQL& campo);
// Next value of a sequence. A sequence the database does not know raises "Sequence <name> não
// existe!"; any other failure (a lost connection, no right) goes up as it is.
double ProximoSequencial(const TrechoSQL& sequencia);
QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

// --- audit ------------------------------------------------------------------------------
// Set by the browse bases when a browse window is created; never cleared.
void MarcaJanelaNavegacaoCriada();
bool JanelaNavegacaoCriada();
// Writes one audit row when auditing is on (ativa_log_auditoria = 0), the user is not the
// schema owner and a browse window has been created. The row commits on its own without
// committing the caller's open work; a failure is ignored.
void GravaLog(const QString& texto, const QString& acao, const QString& formulario);
// The audit row itself, whoever the user and whatever window exists: the values bound, the row
// committed on its own (through a second session when the shared one has work open), a
// failure ignored. For callers whose own rule decides when to audit.
void EscreveLogTrelm(const QString& texto, const QString& acao, const QString& formulario);

// --- key lists (TRELM.CLAUSULA_IN) ------------------------------------------------------
void LimpaClausulaIn(int chave);
// Numbers (int, double, float, short, byte; 64-bit integers of the database's results too) go
// to NUMERO, dates to DATA, texts to CARACTER; anything else raises "Tipo de dado inválido!".
void InsereClausulaIn(int chave, const QVariant& valor);

// --- error text --------------------------------------------------------------------------
// The database's translation of an error text, or the text itself when that is empty.
QString TraduzMensagemErro(const QString& mensagem);

// --- integration console ---------------------------------------------------------------
enum class TRecursoIntegracaoProtheus {
    riGRUPO, riFAMILIA, riPRODUTO, riRECEBIMENTOANIMAIS, riACERTOPECUARISTA, riABATE, riQUARTEIO,
    riDESOSSA, riRECLASSIFICACAO, riREPROCESSO, riINVENTARIO, riROMANEIOEXPEDICAO, riDEVOLUCAOFISICA,
    riRECEPCAOPRODUTO
};
// The resource's name in the console: the value's name without "ri".
QString NomeRecursoIntegracao(TRecursoIntegracaoProtheus recurso);
bool IntegracaoProtheusAtiva();
// operacao: 0 insert, 1 update, 2 delete. Runs the resource's registered procedure with the key,
// the operation letter and (for riRECLASSIFICACAO) the complement, all bound. The procedure
// name must be a routine that exists in the database. Shows the failure and returns false.
bool ExecutaIntegracaoProtheus(TRecursoIntegracaoProtheus recurso, const QString& chave, int operacao,
                               const QString& complemento = {});
bool RecursoIntegracaoAtivo(const QString& nomeApi, const QString& nomeRecurso);

} // namespace trelm
