#pragma once
// The slips of one receivable as its editor handles them: the stored slips, the sales
// parameters the slip actions read, when the slip buttons are enabled, and why a first,
// complementary or substitute slip is refused. Statements and rules without a widget.

#include <QString>

#include <optional>

namespace trelm::receivables {

QString SqlBoletosTitulo();        // :CHAVE, newest first
QString SqlParametrosVendaTitulo(); // :CODIGO_EMPRESA
// :CHAVE -> the checks of the slip actions (value-changing instruction with a slip, made from a
// slip's conversion, withdrawal instruction).
QString SqlSituacaoBoletoTitulo();

// The slip buttons are enabled for a receivable with a species of collection and no outgoing
// note under "METODO_A", one of a species of type "CO", or one of origin "F".
bool BotoesBoletoHabilitados(bool temEspecie, bool temNotaSaida, const QString& calculoFaturamento, const QString& tipoEspecie,
                             const QString& origem);

enum class AcaoBoleto { Atualizar, Complementar, Substituir };
struct SituacaoBoleto {
    bool temBoleto = false;
    std::optional<QString> notaNaoAutorizada; // the number of an electronic invoice not authorised
    bool temHistorico = false;                // receipts
    bool valorModificado = false;             // a value-changing instruction after a slip
    bool origemBoleto = false;                // made as a complementary or substitute slip's receivable
    bool retiradaBanco = false;               // carries the withdrawal instruction
    double valorAtualizado = 0;
    QString instrucaoCancelamento;            // the withdrawal instruction's code
};
// Why the action is refused, in the order the checks run (the first refusal), or nothing.
struct RecusaBoleto {
    QString mensagem;
    bool erro = false; // shown as an error, else as information
};
std::optional<RecusaBoleto> RecusaAcaoBoleto(AcaoBoleto acao, const SituacaoBoleto& s);

} // namespace trelm::receivables
