/*
 * Checks one payment line, held as a map from column to value, and corrects some of its columns in
 * the same pass. Small readers turn a column into text or a number, so a missing column behaves
 * like an empty one. The bank stage runs first and the value stage second; each stops at its first
 * refusal, and an empty result means the line passed. Both stages share the payee document check,
 * and amounts are rounded to cents before they are compared. The wallet calculation and the totals
 * query work on a payable's sums and do not touch the line.
 */
#include "payables/ModalidadesTituloPagar.h"

#include "framework/utils/CheckDigits.h"

#include <cmath>

namespace trelm::payables {

namespace {

// Looks up with find, since operator[] would insert the column and cannot be used on a const map.
// An absent column and a null value both come back as an empty string.
QString texto(const LinhaModalidade& l, const char* c)
{
    const auto i = l.find(QLatin1String(c));
    return i == l.end() ? QString() : i->second.toString();
}

// Absent, null and blank-only values all count as empty.
bool vazio(const LinhaModalidade& l, const char* c) { return texto(l, c).trimmed().isEmpty(); }

// An absent column, or a value that does not convert, reads as 0, so callers cannot tell "no
// amount" from a zero amount.
double numero(const LinhaModalidade& l, const char* c)
{
    const auto i = l.find(QLatin1String(c));
    return i == l.end() ? 0 : i->second.toDouble();
}

// Empty or non-numeric text gives 0. A bank code of 0 therefore means "not filled in", matching
// none of the banks tested below.
int inteiro(const LinhaModalidade& l, const char* c) { return texto(l, c).trimmed().toInt(); }

bool em(int v, std::initializer_list<int> lista)
{
    for (int x : lista)
        if (x == v)
            return true;
    return false;
}

// Compares the text exactly: "1" does not match "01", so the lists passed here must carry the
// leading zero. The integer overload above has no such concern.
bool em(const QString& v, std::initializer_list<const char*> lista)
{
    for (const char* x : lista)
        if (v == QLatin1String(x))
            return true;
    return false;
}

RecusaModalidade aviso(const QString& m, bool erro = false, RecusaModalidade::Foco f = RecusaModalidade::Foco::Nenhum)
{
    return RecusaModalidade{m, erro, f};
}

const QString kQuebra = QStringLiteral("\r\n");

// The PIX key of modality 45 (banks 237 and 341).
std::optional<RecusaModalidade> chavePix(LinhaModalidade& l)
{
    const QString tipo = texto(l, "TIPO_CHAVE").trimmed();
    const QString chave = texto(l, "CHAVE_PIX").trimmed();
    // A key type without a key is refused here. With both empty, or a key without a type, this
    // function can still pass the line; the caller's mandatory-field check then refuses it.
    if (!tipo.isEmpty() && chave.isEmpty())
        return aviso(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."));
    if (tipo == QLatin1String("02") && !chave.contains(QLatin1Char('@')))
        return aviso(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto") + kQuebra + QStringLiteral("Favor verificar."), true);
    if (tipo == QLatin1String("03") && chave.size() != 11 && chave.size() != 14)
        return aviso(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!") + kQuebra + QStringLiteral("Favor verificar."),
                     true);
    return std::nullopt;
}

// Turns "1" into "01" and "2" into "02" and leaves other values alone, so a second run changes
// nothing. The new value stays in the line even when a later rule refuses it.
void padTipoConta(LinhaModalidade& l)
{
    const QString t = texto(l, "TIPO_CONTA").trimmed();
    if (t == QLatin1String("1") || t == QLatin1String("2"))
        l[QStringLiteral("TIPO_CONTA")] = QStringLiteral("0") + t;
}

} // namespace

// Builds one row with two sums for a payable. EXISTS is used instead of joins so that a line with
// several items or payments counts once. Example: lines of 100, 200 and 300, where the 200 has an
// item with RETORNO 'R' and the 300 has a payment, give VALOR_TOTAL 600 - 200 = 400 and
// VALOR_MODALIDADE_BAIXADA 300. NVL turns the sums into 0 when there are no lines. The text is
// returned split into its lines.
QStringList SqlTotalModalidade()
{
    return QStringLiteral(
               "SELECT NVL(SUM(M.VALOR), 0)\n"
               "       - NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM TRELM_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
               "                                    WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R')\n"
               "                      THEN M.VALOR END), 0) VALOR_TOTAL,\n"
               "       NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM TRELM_FIN.PAGAMENTO_TITULO P\n"
               "                                  WHERE P.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE)\n"
               "                    THEN M.VALOR END), 0) VALOR_MODALIDADE_BAIXADA\n"
               "  FROM TRELM_FIN.TITULO_PAGAR_MODALIDADE M\n"
               " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR")
        .split(QLatin1Char('\n'));
}

// Worked values: 0.125 is 12.5 cents, whose base 12 is even, giving 0.12; 0.135 is 13.5 cents with
// base 13, giving 0.14. A product that lands on 101.49999999999999 still counts as a tie and
// becomes 102, where a plain round would give 101.
double ArredondaValor(double valor)
{
    // In cents, with a tolerance for the binary representation, ties to the even cent.
    const double centavos = valor * 100;
    const double base = std::floor(centavos);
    const double fracao = centavos - base;
    double r;
    if (std::fabs(fracao - 0.5) < 1e-7)
        r = std::fmod(base, 2) == 0 ? base : base + 1;
    else
        r = std::round(centavos);
    return r / 100;
}

// Example: updated 1000, paid outside 200, scheduled 500, rejected 100. Then a = 800 and restante
// = 800 - (500 - 100) = 400; the wallet becomes 400 with lines and 800 without. restante may go
// negative when too much is scheduled, while the wallet value stops at 0.
Carteira CalculaCarteira(double atualizado, double pagoFora, double lancado, double rejeitado, bool temLinhas)
{
    Carteira c;
    const double a = atualizado - pagoFora;
    c.restante = a - (lancado - rejeitado);
    if (!temLinhas)
        c.valorCarteira = std::max(0.0, a);
    else if (a > 0)
        c.valorCarteira = std::max(0.0, c.restante);
    return c;
}

std::optional<QString> ValidaDocumentoFavorecido(bool validar, const QString& razao, const QString& documento,
                                                 const QString& tipoPessoa)
{
    // The check is skipped only when name and document are both blank. A name without a document
    // goes on and is refused as invalid.
    if (!validar || (razao.trimmed().isEmpty() && documento.trimmed().isEmpty()))
        return std::nullopt;
    // Only an exact "J" selects the CNPJ check; an empty or different person type is checked as a
    // CPF.
    if (tipoPessoa == QLatin1String("J")) {
        if (documento.trimmed().isEmpty() || !utils::CnpjValido(documento))
            return QStringLiteral("CNPJ do Favorecido inválido !");
    } else if (documento.trimmed().isEmpty() || !utils::CpfValido(documento)) {
        return QStringLiteral("CPF do Favorecido inválido !");
    }
    return std::nullopt;
}

// Each bank has its own list of modalities that skip the payee document check; a bank without a
// branch here passes untouched. In the PIX modalities the account type is padded before the
// mandatory fields are tested.
std::optional<RecusaModalidade> ValidaBancoModalidade(const ContextoModalidade& c, LinhaModalidade& l)
{
    const int banco = inteiro(l, "CODIGO_BANCO_MODALIDADE");
    const QString modalidade = texto(l, "MODALIDADE_PAGAMENTO").trimmed();
    // As a number, "05" and "5" are the same modality, and empty text becomes 0, which is in none
    // of the lists.
    const int mod = modalidade.toInt();
    const auto documento = [&]() -> std::optional<RecusaModalidade> {
        if (const auto m = ValidaDocumentoFavorecido(c.validarDocumento, texto(l, "RAZAO_SOCIAL_FAVORECIDO"), texto(l, "CNPJ_CPF_FAVORECIDO"),
                                                     texto(l, "TIPO_PESSOA_FAVORECIDO")))
            return aviso(*m, true);
        return std::nullopt;
    };
    // 1. By paying bank.
    if (banco == 237) {
        if (mod == 45) {
            // For this bank the key and mandatory fields are judged before the payee document, so
            // their message wins when both are wrong.
            if (auto r = chavePix(l))
                return r;
            padTipoConta(l);
            if (vazio(l, "TIPO_CHAVE") || vazio(l, "CHAVE_PIX") || vazio(l, "TIPO_CONTA") || vazio(l, "FINALIDADE_DOC"))
                return aviso(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                                            "modalidade 45.") + kQuebra + QStringLiteral("Favor Verificar!"));
        } else if (mod == 47) {
            padTipoConta(l);
            if (vazio(l, "PIX_QRCODE") || vazio(l, "TIPO_CONTA") || vazio(l, "FINALIDADE_DOC"))
                return aviso(QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 47.") +
                             kQuebra + QStringLiteral("Favor Verificar!"));
        }
        if (auto r = documento())
            return r;
    } else if (banco == 399) {
        if (inteiro(l, "FINALIDADE_DOC") != 22)
            if (auto r = documento())
                return r;
    } else if (banco == 1) {
        if (!em(mod, {11, 16, 17, 18, 21, 22, 23, 24}))
            if (auto r = documento())
                return r;
    } else if (banco == 275) {
        if (!em(mod, {16, 17, 18, 22, 23, 24, 25, 26, 27}))
            if (auto r = documento())
                return r;
    } else if (banco == 409) {
        if (!em(mod, {5, 6, 7}))
            if (auto r = documento())
                return r;
    } else if (banco == 341) {
        // The order is the reverse of bank 237: the document comes first, then the PIX fields.
        // TIPO_CONTA is padded below but is not mandatory for this bank.
        if (!em(mod, {16, 17, 18, 19, 22, 25, 27, 28}))
            if (auto r = documento())
                return r;
        if (mod == 45) {
            if (auto r = chavePix(l))
                return r;
            padTipoConta(l);
            if (vazio(l, "TIPO_CHAVE") || vazio(l, "CHAVE_PIX") || vazio(l, "FINALIDADE_DOC"))
                return aviso(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45.") +
                             kQuebra + QStringLiteral("Favor Verificar!"));
        } else if (mod == 47) {
            padTipoConta(l);
            if (vazio(l, "PIX_QRCODE") || vazio(l, "FINALIDADE_DOC"))
                return aviso(QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.") + kQuebra +
                             QStringLiteral("Favor Verificar!"));
        }
    }
    return std::nullopt;
}

// Some steps look at the paying bank (CODIGO_BANCO_MODALIDADE) and others at the payee's bank
// (CODIGO_BANCO_FORNECEDOR); keep the two apart when changing a rule. Steps that write to the line
// run between the checks, so reordering them changes what a refused line keeps.
std::optional<RecusaModalidade> ValidaValoresModalidade(const ContextoModalidade& c, LinhaModalidade& l)
{
    const int banco = inteiro(l, "CODIGO_BANCO_MODALIDADE");
    const QString modalidade = texto(l, "MODALIDADE_PAGAMENTO").trimmed();
    const auto documento = [&]() -> std::optional<RecusaModalidade> {
        if (const auto m = ValidaDocumentoFavorecido(c.validarDocumento, texto(l, "RAZAO_SOCIAL_FAVORECIDO"), texto(l, "CNPJ_CPF_FAVORECIDO"),
                                                     texto(l, "TIPO_PESSOA_FAVORECIDO")))
            return aviso(*m, true);
        return std::nullopt;
    };
    // 3. The lines may not take more than the payable's net value.
    const double linha = numero(l, "VALOR");
    // An edited line is already inside valorTotal, so its stored value comes off before the new
    // one goes in. With total 900, settled 200, stored 300 and new 350, an edit gives 900 - 200 -
    // 300 + 350 = 750; a new line of 350 gives 1050. Both sides are rounded so that binary residue
    // cannot refuse an equal amount.
    const double total = c.nova ? c.valorTotal - c.valorBaixado + linha : c.valorTotal - c.valorBaixado - c.valorAnterior + linha;
    if (ArredondaValor(c.valorLiquido) < ArredondaValor(total))
        return aviso(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"), false, RecusaModalidade::Foco::Valor);
    // 4. A slip's value is one of the payable's values.
    const double documentoValor = ArredondaValor(numero(l, "VALOR_DOCUMENTO"));
    if (inteiro(l, "CODIGO_BANCO_FORNECEDOR") != 33 && documentoValor > 0
        && documentoValor != ArredondaValor(c.valor) && documentoValor != ArredondaValor(c.valorAberto)
        && documentoValor != ArredondaValor(c.valorAtualizado))
        return aviso(QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"),
                     false, RecusaModalidade::Foco::Modalidade);
    // 5. Bradesco modality 31: plain digits, check digits recomputed.
    if (inteiro(l, "CODIGO_BANCO_FORNECEDOR") == 237 && modalidade == QLatin1String("31")) {
        // This step depends on the payee's bank, whichever bank pays. The account is refused if it
        // holds a dot or hyphen, before any digit is computed from it.
        const QString conta = texto(l, "CONTA_CORRENTE_FORNECEDOR").trimmed();
        if (conta.contains(QLatin1Char('.')) || conta.contains(QLatin1Char('-')))
            return aviso(QStringLiteral("Atenção! A Conta Corrente informada(") + conta +
                         QStringLiteral(") possui caracteres especiais. Verifique o cadastro de Entidades!"));
        // Overwrites whatever check digits the line brought in.
        l[QStringLiteral("DIGITO_AGENCIA_FORNECEDOR")] = utils::DigitoVerificadoSete(texto(l, "CODIGO_AGENCIA_FORNECEDOR").trimmed());
        l[QStringLiteral("DIGITO_CONTA_FORNECEDOR")] = utils::DigitoVerificadoSete(conta);
    }
    // 6.
    if (vazio(l, "CODIGO_BANCO_MODALIDADE"))
        return aviso(QStringLiteral("É necessário informar o Banco! "), true);
    // 7. Same-bank and other-bank modalities.
    const int bancoFornecedor = inteiro(l, "CODIGO_BANCO_FORNECEDOR");
    // A blank payee bank reads as 0 and so counts as a different bank: it is refused for the
    // same-bank modalities and accepted for the others.
    if (banco == 399) {
        if (em(modalidade, {"01", "02", "05", "07", "34", "30"}) && bancoFornecedor != banco)
            return aviso(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"));
        if (em(modalidade, {"03", "31"}) && bancoFornecedor == banco)
            return aviso(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"));
    } else if (banco == 409 && em(modalidade, {"02", "03", "04"}) && bancoFornecedor != 409) {
        return aviso(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."));
    }
    // 8.
    if (banco == 33 && !em(modalidade, {"11", "30", "31"}))
        l[QStringLiteral("CODIGO_BARRA_BOLETO")] = QVariant();
    // 9-10. Slips paid through CNAB 240 need their barcode and dates.
    const auto boleto = [&]() -> std::optional<RecusaModalidade> {
        // The paying bank fills an empty CODIGO_BANCO for every modality that reaches this helper,
        // which is why this comes before the test for "11".
        if (vazio(l, "CODIGO_BANCO"))
            l[QStringLiteral("CODIGO_BANCO")] = QString::number(banco);
        if (modalidade != QLatin1String("11"))
            return std::nullopt;
        if (vazio(l, "CODIGO_BARRA_BOLETO"))
            return aviso(QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."), true);
        // A date holding the text "0" counts as not filled in, here and for the payment date.
        if (vazio(l, "DATA_VENCIMENTO_BOLETO") || texto(l, "DATA_VENCIMENTO_BOLETO") == QLatin1String("0"))
            return aviso(QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."), true);
        if (vazio(l, "DATA_PAGAMENTO_BOLETO") || texto(l, "DATA_PAGAMENTO_BOLETO") == QLatin1String("0"))
            return aviso(QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."), true);
        return std::nullopt;
    };
    if (banco == 237 && c.leiautePagfor == QLatin1String("CNAB 240")) {
        if (auto r = boleto())
            return r;
    }
    // Bank 756 has no branch in the bank stage; its payee document is checked here, ahead of the
    // slip fields.
    if (banco == 756) {
        if (auto r = documento())
            return r;
        if (auto r = boleto())
            return r;
        // Outside modality 16 these four columns are set to null, so values left from an earlier
        // choice of modality do not stay in the line.
        if (modalidade != QLatin1String("16"))
            for (const char* campo : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                      "ID_PARAMETRO_PAGAMENTO_INSS"})
                l[QLatin1String(campo)] = QVariant();
    }
    return std::nullopt;
}

// Runs both stages without a pause, so the barcode fields must already be in the line when this is
// called. A refusal from the bank stage means the value stage has changed nothing.
std::optional<RecusaModalidade> ValidaLinhaModalidade(const ContextoModalidade& c, LinhaModalidade& l)
{
    if (auto r = ValidaBancoModalidade(c, l))
        return r;
    return ValidaValoresModalidade(c, l);
}

} // namespace trelm::payables
