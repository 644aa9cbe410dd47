/*
 * Decides the amounts, field states and messages of the invoice editor from plain values, with no
 * database or widget access. The totals work on a header structure the caller owns: a full pass
 * fills it from the lines, and a lighter pass recomputes the final amount from what the header
 * already holds. Both start from the same activity test and share one net formula, so they agree
 * on the result. The remaining rules are independent lookups and checks, where an empty text means
 * there is no objection.
 */
#include "payables/RegrasNotaEntradaDetalhe.h"

#include <numeric>

namespace trelm::payables {

bool TitulosDaNotaTravados(const QString& situacao)
{
    return situacao.startsWith(QLatin1Char('C')) || situacao.startsWith(QLatin1Char('F')) ||
           situacao.startsWith(QLatin1Char('R'));
}

// A service invoice is always recomputed; an automatic one only until its settlement is closed,
// after which its amounts stay frozen.
bool TotaisAtivos(const ParametrosTotais& p)
{
    return p.servico || (p.automatica && !p.acertoEncerrado);
}

namespace {
// Products of 1000, discount 50, freight 80, other expenses 20, IPI 30 and withheld 15 give 1065.
// Other taxes of 40 lower that to 1025, but only when integracaoINAC is not 0.
double liquido(const ParametrosTotais& p, const ValoresNota& n, double produtos)
{
    double v = produtos - n.descontos + n.frete + n.despesas_acessorias + n.valor_ipi - p.retidos;
    if (p.integracaoINAC != 0)
        v -= p.outrosImpostos;
    return v;
}
} // namespace

bool CalculaValores(const ParametrosTotais& p, const LinhasTotais& linhas, ValoresNota& nota)
{
    if (!TotaisAtivos(p))
        return false;
    const double total = std::accumulate(linhas.valores.begin(), linhas.valores.end(), 0.0);
    double bruto = total;
    double icms = 0;
    double peso = 0;
    // For a cattle invoice with settlements, the gross comes from the settlements while `total`
    // remains the sum of the species lines, so the two may differ.
    if (p.servico) {
        peso = std::accumulate(linhas.pesos.begin(), linhas.pesos.end(), 0.0);
    } else if (linhas.temAcertos) {
        bruto = linhas.brutoAcertos;
        icms = linhas.icmsAcertos;
    }
    // In this mode the other expenses are overwritten with the settlements' ICMS, 0 when there are
    // none. Species lines of 1000, withheld 15, settlement gross 1050 and ICMS 70 give products
    // 985, expenses 70 and total 1050. In mode 1 the typed expenses are kept as an input to the
    // net, and a line sum of 0 leaves the amounts untouched.
    if (p.valorLiquidoTotalNota != 1) {
        nota.despesas_acessorias = icms;
        nota.total_produtos = total - p.retidos;
        nota.valor_total = bruto;
        if (p.integracaoINAC != 0)
            nota.valor_total -= p.outrosImpostos;
    } else if (total > 0) {
        nota.total_produtos = total;
        nota.valor_total = liquido(p, nota, total);
    }
    // Weights are written in both modes, and are 0 for anything but a service invoice.
    nota.peso_bruto = peso;
    nota.peso_liquido = peso;
    return true;
}

bool Valor_Total(const ParametrosTotais& p, ValoresNota& nota)
{
    if (!TotaisAtivos(p) || p.valorLiquidoTotalNota != 1)
        return false;
    // Starts from the products already in the header, not from the lines. With no products the
    // total is 0, even if freight or expenses are filled in.
    nota.valor_total = nota.total_produtos == 0 ? 0 : liquido(p, nota, nota.total_produtos);
    return true;
}

double ValorTotalItem(const QString& unidade, double quantidade, double peso, double valorUnitario)
{
    return valorUnitario * (unidade == QLatin1String("KG") ? peso : quantidade);
}

QString ValidaNaturezaOperacao(const NaturezaOperacao& natureza, const QString& ufFornecedor,
                               const QString& ufEmpresa)
{
    if (!natureza.existe)
        return QStringLiteral("Natureza de Operação inexistente !");
    // Equal states are tested first, so "EX" on both sides asks for "DE". Otherwise SP with SP
    // needs "DE", a supplier in "EX" needs "EI", and SP with MG needs "FE".
    if (ufFornecedor == ufEmpresa) {
        if (natureza.tipo != QLatin1String("DE"))
            return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!");
    } else if (ufFornecedor == QLatin1String("EX")) {
        if (natureza.tipo != QLatin1String("EI"))
            return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
    } else if (natureza.tipo != QLatin1String("FE")) {
        return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
    }
    return {};
}

CamposTributacao EstadoCamposTributacao(int tipoImposto, int tipoTributacao)
{
    CamposTributacao c;
    c.tipoTributacao = tipoTributacao;
    if (tipoImposto != 1 && tipoImposto != 2) {
        c.aplica = false;
        return c;
    }
    // The type is remapped before the switch, so tax 2 with type 5 ends up in case 1 and clears
    // the corresponding rate like any taxed line.
    if (tipoImposto == 2) {
        c.substituicaoDisponivel = false;
        if (tipoTributacao == 5)
            c.tipoTributacao = 1;
    }
    switch (c.tipoTributacao) {
    case 1:
        c.limpaCorrespondente = true;
        break;
    case 2:
    case 3:
    case 4:
        c.aliquotaEditavel = false;
        c.zeraAliquota = true;
        c.valorEditavel = false;
        c.zeraValor = true;
        c.correspondenteEditavel = true;
        break;
    case 5:
        c.aliquotaEditavel = false;
        break;
    default:
        c.aplica = false;
        break;
    }
    return c;
}

QString TextoTipoTributacao(int tipoTributacao)
{
    switch (tipoTributacao) {
    case 1: return QStringLiteral("Tributado");
    case 2: return QStringLiteral("Isentas");
    case 3: return QStringLiteral("Outras");
    case 4: return QStringLiteral("Diferença");
    case 5: return QStringLiteral("Substituição Tributária");
    }
    return {};
}

RegraOutroImposto RegraOutraTributacao(int tipoImposto, int utilizaNfe)
{
    RegraOutroImposto r;
    // The && binds tighter than the inner ||, so the block covers types 1 to 4 and 11, and only
    // when utilizaNfe is exactly 1.
    r.proibidoManual = utilizaNfe == 1 && (tipoImposto >= 1 && tipoImposto <= 4 || tipoImposto == 11);
    r.valorDigitado = tipoImposto == 5 || tipoImposto == 6;
    r.baseDoTotal = tipoImposto == 7;
    return r;
}

// Under any other method `campo` must hold a callable, since calling an empty std::function
// throws.
QString ValidaPisCofinsNota(const QString& metodoPisCofins, const std::function<QVariant(const QString&)>& campo)
{
    if (metodoPisCofins == QLatin1String("METODO_A"))
        return {};
    // The order of this table decides which missing field is reported first.
    static const std::pair<const char*, const char*> kCampos[] = {
        {"CODIGO_BASE_CREDITO_PISCOFINS", "a Base de Crédito"},
        {"CODIGO_TIPO_CREDITO_PISCOFINS", "o Tipo de Crédito"},
        {"SITUACAO_TRIBUTARIA_PIS", "a Situação Tributária"},
        {"BASE_CALCULO_PIS", "a Base de Cálculo"},
        {"ALIQUOTA_PERCENTUAL_PIS", "a Alíquota Pis"},
        {"VALOR_PIS_NFE", "o Valor do PIS"},
        {"ALIQUOTA_PERCENTUAL_COFINS", "a Alíquota Cofins"},
        {"VALOR_COFINS_NFE", "o Valor do Cofins"},
        {"CRED_PRESUMIDO_PISCOFINS", "o Crédito Presumido Pis/Cofins"},
    };
    for (const auto& [nome, texto] : kCampos) {
        const QVariant v = campo(QString::fromLatin1(nome));
        // Only an absent or null value fails; a typed 0 counts as informed.
        if (!v.isValid() || v.isNull())
            return QStringLiteral("É necessário informar %1 no Detalhes do Item da Nota de Entrada na Aba Pis/Cofins ! ")
                .arg(QString::fromUtf8(texto));
    }
    return {};
}

} // namespace trelm::payables
