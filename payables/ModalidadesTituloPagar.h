#pragma once
// The payment-method lines of a payable: the totals, the amount paid outside the lines, the
// wallet value, the payee's document check and the rules a line passes before it is written, by
// paying bank. Without a widget: the rules read and change a plain record of the line's values.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>

namespace trelm::payables {

QStringList SqlTotalModalidade(); // :SEQUENCIAL_TITULO_PAGAR

// The value rounded to 2 decimals, halves to the even cent.
double ArredondaValor(double valor);

// The wallet: the part of the payable not scheduled in lines. A = updated value - paid outside
// the lines; with lines the scheduled (not rejected) lines come off too. Nothing when the wallet
// is not touched (lines and nothing left of A).
struct Carteira {
    double restante = 0;                // R: what new lines may still take
    std::optional<double> valorCarteira; // the new VALOR_CARTEIRA, never below 0
};
Carteira CalculaCarteira(double atualizado, double pagoFora, double lancado, double rejeitado, bool temLinhas);

// The payee's CPF or CNPJ ("J": CNPJ); nothing when the check is off or there is no payee.
std::optional<QString> ValidaDocumentoFavorecido(bool validar, const QString& razao, const QString& documento,
                                                 const QString& tipoPessoa);

// A refusal of a line, with the control of the payment-method window to focus.
struct RecusaModalidade {
    QString mensagem;
    bool erro = false;
    enum class Foco { Nenhum, Valor, Modalidade } foco = Foco::Nenhum;
};

// A line's values by column (upper case); the rules may change some (account type padding,
// cleared fields, recomputed check digits, the bank of a slip).
using LinhaModalidade = std::map<QString, QVariant>;
struct ContextoModalidade {
    bool validarDocumento = false; // validar_cnpj_cpf = 1
    QString leiautePagfor;         // of the paying bank, from the payment-method window
    bool nova = false;
    double valorAnterior = 0;      // the line's stored value (edit)
    double valorTotal = 0;         // Q_Total_Modalidade: lines less the rejected
    double valorBaixado = 0;       // lines already settled
    // The payable.
    double valor = 0, valorAberto = 0, valorAtualizado = 0, valorLiquido = 0;
};
// The rules in their order; the first refusal is returned (the line keeps the changes made up to it).
// The checks by paying bank come first; the payment-method window writes the barcode fields into
// the line before the amounts and the rest are checked.
std::optional<RecusaModalidade> ValidaBancoModalidade(const ContextoModalidade& c, LinhaModalidade& l);
std::optional<RecusaModalidade> ValidaValoresModalidade(const ContextoModalidade& c, LinhaModalidade& l);
std::optional<RecusaModalidade> ValidaLinhaModalidade(const ContextoModalidade& c, LinhaModalidade& l);

} // namespace trelm::payables
