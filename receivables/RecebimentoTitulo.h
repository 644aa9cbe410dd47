#pragma once
// Settling receivables without a widget: the settlement types and their kinds, the company's
// receipt parameters, the line proposed for an open title, account numbers to ledger ids, the
// session's scratch lines (TRELM_FIN.WORK_RECEBIMENTO), the receipt rows and the bank settlement.
// Statements never commit unless said; the bank settlement is one all-or-nothing unit.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace trelm::db {
class Session;
}
namespace trelm::dataset {
class Query;
}

namespace trelm::receivables {

// --- settlement types ---------------------------------------------------------------------
// The kind letters the liquidation accepts and the name each shows.
QString NomeTipoBaixa(const QString& tipo); // empty for a letter outside B, C, V, D, F, N
// D, F and N settle the current title alone; B, C and V every selected one.
bool TipoBaixaTituloUnico(const QString& tipo);
extern const char* const kTipoBaixaInvalida;      // "Tipo de baixa inválida !"
extern const char* const kTiposBaixaPermitidos;   // the second line of the refusal

struct TipoBaixa {
    QString descricao;
    QString tipo;
};
// A type with RECEBER = 1 that the user may use; nothing otherwise.
std::optional<TipoBaixa> LeTipoBaixa(db::Session& s, const QVariant& codigo);

// --- parameters -------------------------------------------------------------------------
struct ParametrosRecebimento {
    QVariant contaCA1, contaCA2, contaCD1, contaCD2; // account numbers (CONTA) of Rec_Acrescimo1..Rec_Desconto2
    bool acrescimo1Multa = false, acrescimo1Mora = false, acrescimo2Multa = false, acrescimo2Mora = false;
    bool desconto1DescontoAte = false, desconto1Abatimento = false, desconto2DescontoAte = false, desconto2Abatimento = false;
};
extern const char* const kFaltaParametros; // "Atenção! É preciso configurar a tabela de parâmetros financeiros!"
std::optional<ParametrosRecebimento> LeParametrosRecebimento(db::Session& s, const QVariant& empresa);

// Which amount fields and account fields of the line editor may be used (all off without a row).
struct PermissoesLinha {
    bool conta[4] = {false, false, false, false}; // acréscimo 1, 2, desconto 1, 2
    bool valor[4] = {false, false, false, false};
};
PermissoesLinha LePermissoesLinha(db::Session& s, const QVariant& empresa);

// --- proposal ---------------------------------------------------------------------------
// What the proposal reads of an open title at the base date.
struct TituloAberto {
    qlonglong chave = 0;
    double valorAberto = 0;
    double valorAtualizado = 0;
    double valorMulta = 0;
    double valorMora = 0;
    int diasAtraso = 0;
    QDate dataDesconto;   // null: none
    double desconto = 0;  // percentage
    double abatimento = 0;
};

// One settlement line (a row of the scratch store). Account numbers are what the clerk sees;
// account ids what is stored.
struct LinhaRecebimento {
    qlonglong movimento = 1;
    qlonglong cheque = 1;
    qlonglong titulo = 0;
    QVariant tipoBaixa;
    QDate data;
    double bruto = 0, liquido = 0;
    double acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
    QVariant numeroCA1, numeroCA2, numeroCD1, numeroCD2;
    QVariant contaAcrescimo1, contaAcrescimo2, contaDesconto1, contaDesconto2;
    QString observacao;
};

// The line proposed for an open title: the open value as gross, fine and interest of an overdue
// title and the percentage discount up to its date under the company's switches, the abatement
// booked as a discount (and carried back into the gross, the open value being net of it), every
// amount in cents and the net = gross + surcharges - discounts. A full return's line is empty.
LinhaRecebimento PropoeLinha(const TituloAberto& t, const ParametrosRecebimento& p, const QVariant& tipoBaixa,
                             const QDate& dataBase, bool integralTituloUnico);

// Proposes and stores one line per title, in their order; the parameters' account numbers are
// resolved once for all of them (every line carries the same ones).
void GravaPropostas(db::Session& s, const std::vector<TituloAberto>& titulos, const ParametrosRecebimento& p,
                    const QVariant& tipoBaixa, const QDate& dataBase, bool integralTituloUnico, const QVariant& empresa);

// The ledger account id of an account number within the company or its branches; null for a
// number that is null, 0 or not found.
QVariant ContaContabilPorNumero(db::Session& s, const QVariant& numero, const QVariant& empresa);
// The description of that account; empty when not found.
QString DescricaoContaContabil(db::Session& s, const QVariant& numero, const QVariant& empresa);
// Turns the four account numbers into ids.
void ResolveContas(db::Session& s, LinhaRecebimento& l, const QVariant& empresa);

// An amount as the settlement windows show it ("1.234,50").
QString FormataValor(double valor);

// Gross from net or net from gross, with the surcharges and discounts; no rounding.
double LiquidoDoBruto(const LinhaRecebimento& l);
double BrutoDoLiquido(const LinhaRecebimento& l);

// The first amount that has no account: by number (`porId` false, as the line editor checks
// what is typed) or by resolved id (where receipts are written). Its message, or empty.
QString FaltaConta(const LinhaRecebimento& l, bool porId);

// --- scratch store ----------------------------------------------------------------------
// Empties this session's lines (and those of sessions gone). Never commits.
void PreparaLinhas(db::Session& s);
void InsereLinha(db::Session& s, const LinhaRecebimento& l);
// Updates the line by its three keys (`anterior` holds the keys it had).
void AtualizaLinha(db::Session& s, const LinhaRecebimento& anterior, const LinhaRecebimento& l);
void ExcluiLinha(db::Session& s, const LinhaRecebimento& l);
// The session's lines (optionally of one movement), in the order of `titulos` when given, with
// the account numbers of their ids.
std::vector<LinhaRecebimento> LeLinhas(db::Session& s, const QList<qlonglong>& titulos = {});

// The numbers of the titles whose collection species the type forbids (titles in key 1 of the
// key lists).
QStringList TitulosEspecieProibida(db::Session& s, const QVariant& tipoBaixa);
QString MensagemEspecieProibida(const QStringList& numeros);

// A column a settlement record (a cheque, a converted title) may not be stored without, and the
// message that names its field; `positivo`: the amount must be above 0.
struct CampoObrigatorio {
    const char* campo;
    const char* mensagem;
    bool positivo = false;
};
struct CampoFaltante {
    QString campo, mensagem;
};
// The first of `campos` left empty in the current row (blank text, no date or number, or an
// amount not above 0 where one is due).
std::optional<CampoFaltante> PrimeiroCampoFaltante(const dataset::Query& q, const std::vector<CampoObrigatorio>& campos);

// "ESP NUMERO" of a title, to name it in a message.
QString IdentificaTitulo(db::Session& s, qlonglong titulo);

// The species code of the receivable aliased T: through its species key, since installments and
// conversion titles are stored without the code itself.
extern const char* const kEspecieTituloT;

// One TRELM_FIN.RECEBIMENTO_FATURA row for a single-title line (of a conversion, when given).
// Refuses (runtime_error with the line editor's message) a surcharge or discount without a
// resolved account.
void GravaRecebimentoFatura(db::Session& s, const LinhaRecebimento& l, const QVariant& conversao = QVariant());
// One TRELM_FIN.RECEBIMENTO_TITULO_CHEQUE row for a line, refused alike; answers its key.
qlonglong GravaRecebimentoCheque(db::Session& s, const LinhaRecebimento& l);

// --- bank settlement --------------------------------------------------------------------
struct ContaCorrenteEncontrada {
    qlonglong id = 0;
    QString nome, codigoBanco, nomeBanco, codigoAgencia, nomeAgencia;
};
extern const char* const kContaCorrenteInvalida; // "Número de Conta Corrente Inválido !"
// The active account with that number the type allows, of `empresaLocal` or its branches when
// that is not null.
std::optional<ContaCorrenteEncontrada> ProcuraContaCorrente(db::Session& s, const QString& numero,
                                                            const QVariant& tipoBaixa, const QVariant& empresaLocal);
extern const char* const kDocumentoRepetido;
bool DocumentoRepetido(db::Session& s, qlonglong conta, const QString& documento, const QString& especie);

struct BaixaBanco {
    qlonglong conta = 0;
    QDate data;
    QVariant historico;
    QString especie;
    QString documento;
    qlonglong movimento = 0; // reserved key; 0 draws one
};
// Writes one movement for the total of the session's lines and one receipt per line, tied to it,
// as one unit; answers the movement key. Refuses no lines ("Falta Dados !") and a line whose
// amount has no account (the line editor's message, naming the title).
qlonglong GravaBaixaBanco(db::Session& s, const BaixaBanco& b, const QVariant& empresaMovimento);

} // namespace trelm::receivables
