/*
 * Works out payment-line amounts, percentages, due dates and default accounts from figures passed
 * in, without stored state. In CalculaLinhaPagamento either the percentage drives the value or the
 * value drives the percentage, depending on what was edited.
 */
#include "invoicing/RegrasPagamentoAcerto.h"

#include "invoicing/RegrasAcerto.h"

namespace trelm::invoicing {

bool PorcentagemExcedida(double somaGravada, double porcentagemLinha, bool alterando, double porcentagemAnterior)
{
    const double total = alterando ? somaGravada - porcentagemAnterior + porcentagemLinha : porcentagemLinha + somaGravada;
    return Redonda(2, total) > 100;
}

std::optional<LinhaPagamento> CalculaLinhaPagamento(const LinhaPagamento& linha, const EdicaoPagamento& e, double base,
                                                    double totalGravado)
{
    LinhaPagamento r = linha;
    auto partes = [&](LinhaPagamento& l) {
        l.valorAdiantamento = l.porcentagem * e.adiantamentoAcerto / 100;
        l.valorOcorrencia = l.porcentagem * e.valorOcorrenciaAcerto / 100;
    };
    // A typed percentage returns before the base ceiling below is tested.
    if (e.porcentagemDigitada) {
        partes(r);
        r.valor = Redonda(2, r.porcentagem * (base + e.valorOcorrenciaAcerto) / 100);
        return r;
    }
    // A line with an occurrence share is measured by its percentage of the base, leaving the
    // occurrence out of the ceiling: 50 % of 1000 counts as 500.
    const double v = linha.valorOcorrencia != 0 ? Redonda(2, linha.porcentagem * base / 100) : linha.valor;
    if (Redonda(2, totalGravado - e.valorAnterior + v) > base)
        return std::nullopt;
    if (linha.valor != e.valorAnterior) {
        r.porcentagem = base != 0 ? Redonda(2, v * 100 / base) : 0;
        partes(r);
    }
    return r;
}

bool OcorrenciasExcedemNota(double creditosOutras, double debitosOutras, const QString& tipo, double valor, double valorNota)
{
    const double saldo = creditosOutras - debitosOutras + (tipo == QLatin1String("D") ? -valor : valor);
    // Credits 100, debits 300 and a "D" of 50 leave -250: an invoice of 200 is exceeded, one of
    // 250 is not.
    return saldo < 0 && valorNota + saldo < 0;
}

QDate VencimentoForma(const QString& formaCalculo, const QDate& dataAbate, const QDate& dataAcerto, int dias)
{
    return (formaCalculo == QLatin1String("A") ? dataAbate : dataAcerto).addDays(dias);
}

double EmpenhoPadrao(bool transferencia, std::optional<double> dias, double empenhoTransferencia, double empenhoPrazo,
                     double empenhoVista)
{
    if (transferencia)
        return empenhoTransferencia;
    return dias && *dias > 10 ? empenhoPrazo : empenhoVista;
}

} // namespace trelm::invoicing
