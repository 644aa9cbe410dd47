#pragma once
// The bank instructions of one receivable: the tab's query and its update statements, the
// instruction catalogue as the dialog and the save read it, the complement's form by the kind of
// argument, the refusals of a post and of a deletion (instructions that change the receivable
// come off last-in, first-out) and which buttons a row allows. Statements and rules without a
// widget.

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace trelm::db {
class Session;
}

namespace trelm::receivables {

QStringList SqlInstrucaoTitulo(); // :CHAVE, the receivable
dataset::UpdateSql UpdateInstrucaoTitulo();
QString SqlPesquisaInstrucaoCobranca(); // the instructions the user may give here, :WORDSEARCH

struct InstrucaoCobranca {
    bool existe = false;
    QString descricao;
    bool temComplemento = false;
    QString tipoComplemento; // "D" date, "C" text, "V" none, other (as "N") free
    QString campoModificacao;
    bool permitida = true; // PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO
    bool necessitaAprovacao = false;
    bool atualizaTitulo = false;
};
// The catalogue row of `codigo`; `soVisiveis`: only those offered in the receivable's tab.
InstrucaoCobranca LeInstrucaoCobranca(db::Session& s, const QVariant& codigo, bool soVisiveis);

// How the complement edit follows the chosen instruction.
struct ComplementoInstrucao {
    QString mascara;                     // the edit mask ("" none)
    std::optional<QString> complemento;  // value written to COMPLEMENTO at once
    bool habilitado = true;
    bool somenteLeitura = false;
};
ComplementoInstrucao ComplementoDaInstrucao(const InstrucaoCobranca& i);

QString MensagemInstrucaoNaoPermitida(const QString& usuario, const QString& descricao);
QString MensagemExclusaoInstrucaoNaoPermitida(const QString& usuario);
QString MensagemInstrucaoDeEspecie();
constexpr const char* kInstrucaoInvalida = "A instrução de cobrança informada não é válida.";
constexpr const char* kInformeInstrucao = "É necessário informar uma instrução de cobrança! Por Favor verifique! .";
constexpr const char* kInformeComplementoInstrucao = "É necessário preencher o complemento para esta instrução! Por Favor verifique! .";
constexpr const char* kInstrucaoDeDevolucao =
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira) para "
    "efetuar a manutenção da instrução.";
constexpr const char* kSemPermissaoExcluirInstrucao = "Usuário não possui permissão para excluir a Instrução !";

// Why the instruction in the current row of `instrucoes` may not be deleted, or nothing.
std::optional<QString> ImpedeExclusaoInstrucao(db::Session& s, const dataset::Query& instrucoes);

// "Exclui": neither sent in a remittance nor answered by a return.
bool InstrucaoExcluivel(const dataset::Query& instrucoes);
// "Modifica": an approved instruction of a code that needs approval stays as it is while
// payments are approved.
bool InstrucaoModificavel(const dataset::Query& instrucoes, bool aprovacaoPagamento);

// Whether the connected user may delete instructions (PERMITE_EXCLUIR_INSTRUCOES).
bool PermiteExcluirInstrucoes(db::Session& s);

} // namespace trelm::receivables
