/*
 * Decides whether advances may be deducted from a settlement, using only the values passed in and
 * touching neither database nor window. The Recusa functions return the refusal text, or nullopt
 * when the values pass, and leave showing it to the caller. SomaEscolhidos splits the chosen lines
 * into the two kinds of total that RecusaAdiantamentoBruto takes.
 */
#include "invoicing/RegrasDescontoAcerto.h"

#include "invoicing/RegrasAcerto.h"
#include "platform/format/Format.h"

namespace trelm::invoicing {

namespace {
QString dinheiro(double v) { return format::formatFloat(QStringLiteral("#,###,##0.00"), v); }
const QString kAjuste = QStringLiteral("! Ajuste a coluna \"Valor\" em Adiantamentos - Nota Fiscal de Entrada");
} // namespace

// A valid write-off date accepts at once. An open advance passes only if its type contains "ICMS"
// and it is not overdue: a due date of today, or none, is accepted.
std::optional<QString> RecusaInclusaoAdiantamento(const QString& tipo, const QDate& dataBaixa, const QDate& vencimento,
                                                  const QDate& hoje, const QString& numeroTitulo)
{
    if (dataBaixa.isValid())
        return std::nullopt;
    if (!tipo.contains(QLatin1String("ICMS")))
        return QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título para poder inclui-lo no acerto!");
    if (vencimento.isValid() && vencimento < hoje)
        return QStringLiteral("O adiantamento está vencido! Efetue a liquidação do título ") + numeroTitulo +
               QStringLiteral(" para poder inclui-lo no acerto!");
    return std::nullopt;
}

// Only the exact texts "COMPRA" and "FINANCEIRO" count as purchase; any other type, an empty one
// included, goes to the ICMS total.
TotaisEscolhidos SomaEscolhidos(const std::vector<LinhaEscolhida>& linhas)
{
    TotaisEscolhidos t;
    for (const LinhaEscolhida& l : linhas) {
        if (l.tipo == QLatin1String("COMPRA") || l.tipo == QLatin1String("FINANCEIRO"))
            t.compra += l.valor;
        else
            t.icms += l.valor;
    }
    return t;
}

std::optional<QString> RecusaValorMaximo(double valor, double maximo)
{
    // A deduction below zero would pay the advance back to the rancher on the net value and
    // raise what the advance still holds for the next settlements.
    if (valor < 0)
        return QStringLiteral("Operação não permitida! O Valor informado ") + dinheiro(valor) + QStringLiteral(" é menor que zero.");
    // Equality passes: against a maximum of 500.00, a value of 500.00 is accepted and 500.01
    // refused.
    if (maximo >= valor)
        return std::nullopt;
    return QStringLiteral("Operação não permitida! O Valor informado ") + dinheiro(valor) + QStringLiteral(" é maior que o valor máximo ") +
           dinheiro(maximo) + QStringLiteral(" (Valor - Ressarcimento em Aberto).");
}

// The invoice is tested before the net value. Advances of 900 against an invoice of 1000 and a net
// value of 800 pass the first test and fail the second, whose text reuses the same opening.
std::optional<QString> RecusaAdiantamentoPessoaJuridica(double adiantamentos, double valorNota, double valorLiquido)
{
    const QString inicio = QStringLiteral("Operação não permitida! O Valor do Adiantamento (") + dinheiro(adiantamentos) +
                           QStringLiteral(") é maior que o Valor da Nota Fiscal Pessoa Jurídica (") + dinheiro(valorNota) + QLatin1Char(')');
    if (valorNota < adiantamentos)
        return inicio + kAjuste;
    if (valorLiquido < adiantamentos)
        return inicio + QStringLiteral(" e/ou maior que o valor liquido do Acerto (") + dinheiro(valorLiquido) + QLatin1Char(')') + kAjuste;
    return std::nullopt;
}

std::optional<QString> RecusaAdiantamentoBruto(double bruto, double despesa, double compra, double icms, bool arredonda)
{
    double esquerda = bruto + despesa, direita = compra + icms + despesa;
    // Rounding both sides to cents keeps binary residue in the sums from causing a refusal; equal
    // sides pass.
    if (arredonda) {
        esquerda = Redonda(2, esquerda);
        direita = Redonda(2, direita);
    }
    if (!(esquerda < direita))
        return std::nullopt;
    QString texto = QStringLiteral("Operação não permitida! O Valor do Adiantamento (") + dinheiro(compra + icms);
    if (despesa != 0)
        texto += QStringLiteral(") mais o Valor das Despesas (") + dinheiro(despesa);
    return texto + QStringLiteral(") é maior que o Valor Bruto do Acerto (") + dinheiro(bruto) + QLatin1Char(')') + kAjuste;
}

QString PerguntaRessarcimento(double saldo)
{
    return QStringLiteral("O(s) adiantamento(s) selecionado(s) possui(em) um saldo de (R$ ") + dinheiro(saldo) +
           QStringLiteral(").\r\n Deseja gerar um ressarcimento com base nesse valor?");
}

} // namespace trelm::invoicing
