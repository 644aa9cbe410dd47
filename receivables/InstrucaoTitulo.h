#pragma once
// One bank instruction given to many receivables at once, without a widget: the bank account of
// a collection-species change, the return a batch may serve (its instruction codes and the
// complement each title gets), the search condition, the rows written on confirming and what a
// species change recomputes of a manual title, and the closing check of a full return.

#include "receivables/PesquisaTituloReceber.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace trelm::db {
class Session;
}

namespace trelm::receivables {

// One bank account: read by its key, or cleared.
class TContaCorrente {
public:
    qlonglong sequencialContaCorrente = 0;
    QString numeroConta;
    qlonglong codigoBanco = 0;
    QString descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;

    // Reads the account, its bank and its agency; clears every field when not found.
    void carregaDados(db::Session& s, qlonglong chave);
    void limpaDados();
    qlonglong getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

// The return of goods a batch serves, as the return wizard hands it over.
struct DevolucaoInstrucao {
    int modalidade = 0;  // 0 "Devolução" .. 8 "Devolução com Abatimento Outra Venda"
    int abrangencia = 0; // 0 "Parcial", 1 "Integral"
    bool quebraPeso = false;
    bool agrupado = false; // the order was invoiced within an order distribution
    QString composicao;    // the order's commission composition ("O": by the table price)
    double totalGeral = 0, totalDesconto = 0, totalDesconto2 = 0, totalValorIcmsSt = 0, descontoSobrepreco = 0;
    qlonglong pedido = 0;
    QVariant idDevolucao;
};

// The company's instruction codes a return presets (PARAMETROS).
struct ParametrosFinanceirosInstrucao {
    QVariant codigoInstrucaoParcial, codigoInstrucaoIntegral, instrucaoParcialDeposito, instrucaoIntegralDeposito;
    QVariant classificacaoSemEnvio, classificacaoComEnvio, devolucaoOutraVendaCEnvio, devolucaoOutraVendaSEnvio;
};
ParametrosFinanceirosInstrucao LeParametrosFinanceirosInstrucao(db::Session& s, const QVariant& empresa);
// The highest instruction code the company allows in the batch (null: any).
QVariant LimiteInstrucaoEmpresa(db::Session& s, const QVariant& empresa);

// The instruction a return presets once the collection species is chosen, by whether the
// species is collected electronically; null when the return's kind presets none.
QVariant InstrucaoPorEspecie(const ParametrosFinanceirosInstrucao& p, const DevolucaoInstrucao& d, bool eletronica);

// Rounds half up to cents the way the returns' complements do.
double Truncar(double valor);

// The complement a return gives one title, from the title's open value, value and abatement.
QString ComplementoDevolucao(const DevolucaoInstrucao& d, double valorAberto, double valor, double abatimento);

// --- the bank account of a species change ---------------------------------------------------
struct ContaCandidata {
    qlonglong chave = 0;
    QString numero, descricao;
};
// Why the species or local company cannot choose an account yet (the message; focus hint
// `naEspecie`), or nothing; `banco` receives the species' bank.
struct FalhaConta {
    QString mensagem;
    bool naEspecie = false;
};
std::optional<FalhaConta> VerificaBancoEspecie(db::Session& s, const QVariant& especie, const QVariant& empresaLocal,
                                              qlonglong& banco);
// The accounts of `banco` held by the local company or by a company that lists it as a branch,
// by bank and number; of that number and key when given.
std::vector<ContaCandidata> ContasCandidatas(db::Session& s, qlonglong banco, const QVariant& empresaLocal,
                                             const QString& numero = {}, qlonglong chave = 0);
// The pick list statement of the same accounts (:BANCO, :LOCAL bound by the caller).
QString SqlPesquisaContasCandidatas();
extern const char* const kContaNaoEncontrada;
extern const char* const kContaNaoInformada;

// --- search ------------------------------------------------------------------------------
// The operators of the search, in the order of the window's list.
QStringList OperadoresPesquisa();
// "<outer select> WHERE "col" op :VALOR"; `coluna` must be one of `colunas` (the query's own
// column names), or nothing. `valor` receives the value to bind as VALOR.
std::optional<QString> CondicaoPesquisa(const QStringList& colunas, const QString& coluna, int operador,
                                        const QString& texto, CaixaPesquisa caixa, QString& valor);

// --- confirming ----------------------------------------------------------------------------
struct LinhaInstrucao {
    qlonglong titulo = 0;
    QString numero, numeroBanco, favorecido;
    QDate vencimento;
    double valor = 0;
    QVariant codigoInstrucao;
    QString descricaoInstrucao;
    QDate data;
    QString complemento = QStringLiteral(".");
    QString observacao;
    QVariant especie;        // the new collection species, when the instruction changes it
    qlonglong contaCorrente = 0;
};

// Writes one instruction per row; in a return relates each to `idDevolucao` and lists its title
// under key 5 of the key lists. Never commits. Answers the new instruction keys, in order.
std::vector<qlonglong> GravaInstrucoes(db::Session& s, const std::vector<LinhaInstrucao>& linhas, const QVariant& idDevolucao);

// For each row with a species: a manual title moved to a collection species of another bank
// gets the species' daily interest and fine (as the record editor computes them from a
// species). Never commits.
void AtualizaMoraMultaEspecie(db::Session& s, const std::vector<LinhaInstrucao>& linhas);

// The confirmation of a batch outside a return, as one unit: the rows and the interest and fine
// they change, committed together or not at all.
std::vector<qlonglong> ConfirmaInstrucoes(db::Session& s, const std::vector<LinhaInstrucao>& linhas);

// --- closing a full return ---------------------------------------------------------------
// Whether the closing check applies to the return.
bool VerificaFechamentoDevolucao(const DevolucaoInstrucao& d);
// The sum of the complements of the instructions `codigo` on the order's titles.
double SomaInstrucoesPedido(db::Session& s, qlonglong pedido, const QVariant& codigo);
QString MensagemValorInstrucao(double soma, double total);
// Deletes the given instructions (those a window wrote) and their relation to the return.
void ExcluiInstrucoes(db::Session& s, const std::vector<qlonglong>& chaves);

} // namespace trelm::receivables
