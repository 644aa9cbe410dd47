#pragma once
// The cost apportionment of a payable ("Distribuição Financeira"): its lines' query and update
// statements, the totals, who may change the lines, the checks a line must pass before it is
// written (in their order), the total check against the payable's value and the regeneration of
// the lines from the payable's incoming invoice. Statements and rules without a widget.

#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace trelm::db {
class Session;
}

namespace trelm::payables {

QStringList SqlCustoTitulo(); // :SEQUENCIAL_TITULO_PAGAR
dataset::UpdateSql UpdateCustoTitulo();
QStringList SqlTotalCusto(); // :SEQUENCIAL_TITULO_PAGAR
QString PesquisaTabelaRateio();

// A refusal: the message and its kind.
struct RecusaCusto {
    QString mensagem;
    ui::Icon icone = ui::Icon::Warning;
};

// The guard of the three buttons. operacao: 0 add, 1 change, 2 delete.
struct PermissaoDistribuicao {
    std::optional<bool> permiteExcluir; // PERMITE_EXCLUIR_DISTRIB_FIN of the user's row (none: no row)
    std::optional<bool> alterarDistribuicao; // ALTERAR_DISTRIBUICAO of the user's row
    bool aprovacaoPagamento = false;
    QString situacaoAprovacao, origem;
};
std::optional<RecusaCusto> VerificaPermissaoDistribuicao(const PermissaoDistribuicao& p, int operacao);
PermissaoDistribuicao LePermissaoDistribuicao(db::Session& s, const QString& situacao, const QString& origem);

// The lines must add up to the payable's value to the cent, compared as their texts.
std::optional<RecusaCusto> VerificaRateio(double somaLinhas, double valorTitulo);
QString FormataRateio(double valor); // "##,###,###,##0.00"

// What the save of a line reads of the payable and of the switches.
struct TituloDaLinha {
    QVariant chave, empresa, empresaLocal, fornecedor, numero, notaEntrada;
    QString origem;
    QDate emissao, vencimento;
    bool baixado = false;
};
struct LinhaCusto {
    QVariant empenho, objeto, historico; // codes; a null object binds 0
    bool nova = false;
    QVariant empenhoAnterior, objetoAnterior;
};
struct ContextoCusto {
    bool metodoC = false;
    bool unificadoEditor = false;  // the editor's plano_contas_unificado not 0
    bool unificadoDialogo = false; // the dialog's plano_contas_unificado = 1
    QDate dataSistemaCustoNE;      // invalid: not set
};
// The checks before a line is written, in their order; the first that fails is returned. On
// success `idHistorico` holds the history's key for the line (null without one) and
// `limpaObjeto` says the account keeps no cost centre.
struct ResultadoLinhaCusto {
    std::optional<RecusaCusto> recusa;
    QVariant idHistorico;
    bool limpaObjeto = false;
};
ResultadoLinhaCusto ValidaLinhaCusto(db::Session& s, const ContextoCusto& c, const TituloDaLinha& t, const LinhaCusto& l);
// Lines of an invoice payable entered after the invoice apportionment date follow the invoice.
bool LinhasSeguemNota(db::Session& s, const ContextoCusto& c, const TituloDaLinha& t);
constexpr const char* kLinhasDaNota =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
    "necessário ajustar a Distribuição Financeira da Nota!";

// Whether the payable's lines must be made again from its invoice.
bool GeraCustoDaNota(const QVariant& notaEntrada, int linhas, bool valorMudou, const QDate& dataSistemaCustoNE,
                     const QDate& emissao);
// The invoice's apportionment written as the payable's lines (a block that commits when run
// alone; inside a save its commit is the save's).
void GeraCustoTituloPagar(db::Session& s, const QVariant& notaEntrada, const QVariant& chave, const QDate& vencimento);
// The lines of a stored apportionment table added to the payable.
void IncluiCustoTabela(db::Session& s, const QVariant& tabela, const QVariant& chave);

} // namespace trelm::payables
