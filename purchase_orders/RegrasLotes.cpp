/*
 * Computes weights, prices and totals of slaughter batches and decides which buttons and columns
 * the editor enables, as functions of their arguments with no shared state. Net weight feeds the
 * line total, and the line totals and funrural feed the batch summary. Two roundings are in use
 * and are not interchangeable: Redonda sends ties to the even digit, while the contract price, the
 * batch bonuses and the arroba weight round ties away from zero. Several results are left
 * unrounded for the caller.
 */
#include "purchase_orders/RegrasLotes.h"

#include "platform/format/Format.h"

#include <algorithm>

namespace trelm::purchase_orders {

// The digits come first here and second in roundHalfEven. A tie such as 0.125 becomes 0.12, where
// roundHalfAway would give 0.13.
double Redonda(int digitos, double valor)
{
    return format::roundHalfEven(valor, digitos);
}

double TotalLinha(double pesoLiquido, double valorUnitario, bool porArroba)
{
    // The division by 15 comes before the rounding, so cents are cut once: 300 kg at 290 per
    // arroba is 87000 / 15 = 5800.00.
    double produto = pesoLiquido * valorUnitario;
    if (porArroba)
        produto /= kQuilosArroba;
    return Redonda(2, produto);
}

double PesoLiquidoVivo(double peso, double descontoEfetuado, double descontoTipificacao, double descontoPeso)
{
    // The two percentages are alternatives and are not added. For 500 kg with 2% applied, 5% from
    // the typification and 3 kg off, the result is 500 - 10 - 3 = 487; negative percentages count
    // as 0.
    const double d = descontoEfetuado > 0 ? descontoEfetuado : (descontoTipificacao > 0 ? descontoTipificacao : 0);
    return peso - peso * d / 100 - descontoPeso;
}

double PesoLiquidoCarcaca(double pesoPesagens, double descontoEfetuado, double descontoPeso)
{
    // Unlike the live-weight formula, there is no fallback to a typification discount, and the
    // percentage is used as given.
    return pesoPesagens - pesoPesagens * descontoEfetuado / 100 - descontoPeso;
}

double PesoLiquidoVivoGravacao(double peso, double descontoEfetuado, std::optional<double> aproveitamento,
                               double descontoPeso)
{
    if (!aproveitamento)
        return -descontoPeso;
    // The kilogram discount comes off after the yield, so the yield does not reduce it: 500 kg
    // less 2% is 490, at a 52% yield 254.8, less 3 kg 251.8.
    return (peso - peso * descontoEfetuado / 100) * *aproveitamento / 100 - descontoPeso;
}

std::optional<double> FunruralLinha(double total, double aliquotaOrdem, bool digitaFunrural, bool funruralLivre)
{
    // Returning nullopt rather than 0 lets the caller tell "leave the stored value" from a
    // funrural that really is zero.
    if (!digitaFunrural || funruralLivre)
        return std::nullopt;
    // A rate of 0 or below counts as not informed and takes the default, so a total of 1000 gives
    // 23. The result is not rounded here.
    const double aliquota = aliquotaOrdem > 0 ? aliquotaOrdem / 100 : kAliquotaFunruralPadrao / 100;
    return total * aliquota;
}

double ValorOuPercentual(double base, double valor, const QString& tipo)
{
    // The type is tested for "V" alone, so an empty or unknown type is read as a percentage.
    return tipo == QLatin1String("V") ? valor : base * valor / 100;
}

double UnitarioCalculado(double negociado, double descontoTipificacao, const QString& tipoBonus, double valorBonus)
{
    // Both percentages are taken from the negotiated price, not one from the result of the other:
    // 300 with a 2.5% discount and a bonus value of 4 is 300 - 7.50 + 4 = 296.50.
    return negociado - Redonda(2, negociado * descontoTipificacao / 100) +
           Redonda(2, ValorOuPercentual(negociado, valorBonus, tipoBonus));
}

double ValorBaseContrato(double baseMacho, double percentualFunrural, double ajuste, const QString& tipoAjuste)
{
    // Funrural and adjustment are both measured on baseMacho and do not compound: 300 with 1.5%
    // and 2% gives 300 + 4.50 + 6 = 310.50.
    return baseMacho + baseMacho * percentualFunrural / 100 + ValorOuPercentual(baseMacho, ajuste, tipoAjuste);
}

double ValorNegociadoContrato(double valorBase, double bonusDesconto, const QString& tipoValor, double acrescimo,
                              const QString& tipoAcrescimo)
{
    // The sum is rounded once at the end, unlike UnitarioCalculado, which rounds term by term. A
    // negative bonusDesconto lowers the price.
    return format::roundHalfAway(valorBase + ValorOuPercentual(valorBase, bonusDesconto, tipoValor) +
                                     ValorOuPercentual(valorBase, acrescimo, tipoAcrescimo),
                                 2);
}

bool QuantidadePermitida(double somaAcerto, double quantidadeAnterior, double quantidadeNova, double quantidadeInicial)
{
    // somaAcerto has to include the line's old quantity, which is swapped for the new one. With a
    // sum of 20, 8 going to 10 and 22 weighed, 20 - 8 + 10 = 22 still passes.
    return somaAcerto - quantidadeAnterior + quantidadeNova <= quantidadeInicial;
}

TotaisLote CalculaTotaisLote(double totalGeral, double funruralCalculado, double funruralAcertado,
                             const BonusLote& bonus, bool programaBonus, bool habilitadoUE)
{
    TotaisLote t;
    t.totalGeral = totalGeral;
    t.valorFunrural = funruralAcertado != 0 ? funruralAcertado : funruralCalculado;
    // The bonuses share this base, net of funrural, and do not build on one another. For 100000
    // with 1500 of funrural, a 1% bonus is 985.00.
    const double base = totalGeral - t.valorFunrural;
    const auto parte = [&](double percentual, bool aplica) {
        return aplica ? format::roundHalfAway(base * percentual / 100, 2) : 0.0;
    };
    t.bonusFidelidade = parte(bonus.fidelidade, programaBonus);
    t.bonusQualidade = parte(bonus.qualidade, programaBonus);
    t.bonusUE = parte(bonus.ue, programaBonus && habilitadoUE);
    t.valorLiquido = base + t.bonusFidelidade + t.bonusUE + t.bonusQualidade;
    return t;
}

// The early returns form a priority list, so their order matters. A carcass batch whose slaughter
// is still open stops with the romaneio button alone, while a live-weight batch goes on to the
// release tests.
BotoesAcerto BotoesPorLote(const EstadoLote& lote)
{
    BotoesAcerto b;
    if (!lote.existe) {
        b.desabilitaClassificacao = true;
        return b;
    }
    b.romaneio = true;
    if (lote.acertoEncerrado) {
        b.desabilitaClassificacao = true;
        return b;
    }
    if (!lote.encerradoAbate && lote.pesoMorto)
        return b;
    if (!lote.liberado) {
        b.alteraPrecos = b.liberacao = b.comissao = true;
        b.modo = ModoLiberacao::Liberar;
    } else if (!lote.acertoAtivo) {
        // A released batch with an active settlement matches neither branch, so the release button
        // stays off and the mode unchanged.
        b.liberacao = true;
        b.modo = ModoLiberacao::Desfazer;
    }
    return b;
}

BotoesCancelamento BotoesCancelamentoLote(bool alcadaAtiva, bool existe, double quantidade, bool temLinhas,
                                          const QString& situacaoLote)
{
    BotoesCancelamento b;
    if (!alcadaAtiva)
        return b;
    // Enabling and visibility are decided separately: the situation picks which button shows, "A"
    // for cancel and "C" for return, and the batch has to be empty for either to work.
    b.habilitados = existe && quantidade == 0 && !temLinhas;
    b.cancelaVisivel = situacaoLote == QLatin1String("A");
    b.retornaVisivel = situacaoLote == QLatin1String("C");
    return b;
}

ColunasEditaveis ColunasEditaveisPreco(const ContextoEdicao& c, bool entrando)
{
    ColunasEditaveis e;
    // Most live-weight columns need both the order and the line to be live, but the unit price and
    // especieNota look at the order alone.
    const bool vivo = c.ordemVivo && c.linhaVivo;
    const bool condenacaoViva = vivo && c.condenacao;
    e.funrural = true;
    e.quantidadeAcerto = !condenacaoViva;
    e.descontoEfetuado = c.controleDesconto == 0 && !condenacaoViva;
    e.especiePauta = entrando || !c.liberado || vivo;
    e.especieNota = entrando || !c.liberado || c.ordemVivo;
    e.classificacao = e.tipificacao = e.qualidade = vivo && !c.condenacao;
    e.quantidade = vivo && !c.condenacao && (entrando || c.pesagemItemRecebimento == 0);
    // Gross weight follows the weighing setting even on entering and on a condemnation line, which
    // is where it differs from quantidade above.
    e.pesoBruto = vivo && c.pesagemItemRecebimento == 0;
    // This has to come after the assignments above, because it takes back columns they may have
    // opened.
    if (c.ordemVivo && c.segmentarVivoDestino == 1)
        e.tipificacao = e.quantidade = e.pesoBruto = false;

    const bool cotaSemLiberacao = c.validarCotaOC == 1 && c.utilizaLiberacaoPreco == 0 && c.utilizaContratoMP == 0;
    if (c.ordemVivo) {
        if (cotaSemLiberacao)
            e.unitario = false;
        else if (c.validarCotaOC != 2)
            e.unitario = c.controleDesconto == 0;
        else
            e.unitario = entrando && c.permissao == 1 && c.controleDesconto == 0;
    } else if (entrando) {
        // On a carcass order the permission is worked out on entering and returned for the caller
        // to keep. Later calls receive it back in the context and read it in the last branch;
        // elsewhere the optional stays empty, meaning no new value.
        const bool permite = c.permissao == 1 && c.controleDesconto == 0;
        e.permiteAlterarPrecos = permite;
        e.unitario = permite && !cotaSemLiberacao;
    } else {
        e.unitario = c.permiteAlterarPrecos && !cotaSemLiberacao && c.validarCotaOC != 2;
    }
    return e;
}

double PesoArroba(double quilos)
{
    // For example 250 kg / 15 = 16.67, which becomes 16.7 arrobas.
    return format::roundHalfAway(quilos / kQuilosArroba, 1);
}

PrecosContrato CalculaPrecosContrato(double pesoAbate, double mediaIndicadores, double pesoHedge, double mediaHedge,
                                     double ajuste, const QString& tipoAjuste, double funrural, bool pagoAVista)
{
    PrecosContrato p;
    p.mediaIndicadores = mediaIndicadores;
    p.pesoHedge = pesoHedge;
    p.mediaHedge = mediaHedge;
    p.pesoIndicadores = pesoAbate - pesoHedge;
    const double soma = p.pesoHedge + p.pesoIndicadores;
    // The base is an average weighted by arrobas, with the part not hedged priced by the
    // indicators. For 100 arrobas, 40 of them hedged at 310 and the rest at 300, it is (60 * 300 +
    // 40 * 310) / 100 = 304; zero weight gives 0 instead of a division by zero.
    p.base = soma != 0 ? (p.pesoIndicadores * mediaIndicadores + p.pesoHedge * mediaHedge) / soma : 0;
    p.ajustePrazo = pagoAVista ? 0 : ajuste;
    p.percentualFunrural = funrural;
    p.tipoAjuste = tipoAjuste;
    const double b = p.base;
    // The settlement price takes the contract's term adjustment whatever the payment form.
    p.valorAcerto = tipoAjuste == QLatin1String("P") ? b + b * ajuste / 100 + b * funrural / 100
                                                     : b + ajuste + b * funrural / 100;
    return p;
}

std::optional<double> ArrobasAplicadas(double descobertas, double ofertadas)
{
    // With 60 uncovered and 100 offered, 60 are applied; the empty result tells the caller that
    // there is nothing to cover.
    if (descobertas <= 0)
        return std::nullopt;
    return std::min(descobertas, ofertadas);
}

ResultadoPreco ValidaPrecoLinha(const LinhaLiberacao& l, bool aVista, bool validaCota)
{
    double cota = 0;
    if (validaCota) {
        const std::optional<double> preco = aVista ? l.precoAVista : l.precoAPrazo;
        // The quota counts as missing when both prices are null. If just the one for this payment
        // kind is null, it is taken as 0 in the next step.
        if (!l.precoAVista && !l.precoAPrazo)
            return {FalhaPreco::SemCota, 0};
        cota = preco.value_or(0);
        if (l.valorOriginal > cota)
            return {FalhaPreco::AcimaCota, cota};
    }
    const bool abaixo = l.unitarioCalculado < l.valorUnitario;
    double liberado = l.liberado.value_or(0);
    // The release matters when the entered price is above the computed one. Without a release the
    // quota stands in for it: with a quota of 310 and a computed price of 300, 305 passes and 312
    // fails. When the quota is not checked cota is still 0, so a positive price in this position
    // needs a release.
    if (!l.liberado && abaixo) {
        if (l.valorUnitario > cota)
            return {FalhaPreco::SemLiberacao, cota};
        liberado = cota;
    }
    // An existing release is the limit even below the quota: with a release of 306 and a quota of
    // 310, a price of 308 fails and the message carries 306.
    if (abaixo && l.valorUnitario > liberado)
        return {FalhaPreco::AcimaLiberacao, liberado};
    return {};
}

} // namespace trelm::purchase_orders
