/*
 * Adds up the lines of a manual note into its header totals and decides whether typed entries are
 * acceptable. The functions keep no state between calls and work on their arguments alone, so they
 * can be called in any order. CalculaValores makes one pass over the lines, then falls back on
 * some header values where the sums give nothing. The functions that refuse or warn return the
 * text to show, and an empty string means there is nothing to object to.
 */
#include "sales_invoices/RegrasItensNotaAvulsa.h"

#include "framework/utils/Utils.h"
#include "platform/format/Format.h"
#include "sales_invoices/CalculoItemNota.h"

namespace trelm::sales_invoices {

TotaisNota CalculaValores(const CabecalhoTotalNota& nota, const std::vector<ItemTotalNota>& itens)
{
    // The discount starts from the note's own discount rows, so line discounts come on top of it.
    double produtos = 0, desconto = nota.descontosNota, peso = 0, volumes = 0;
    double inss = 0, irrf = 0, iss = 0, ipi = 0, icmsSt = 0;
    for (const ItemTotalNota& i : itens) {
        const bool kg = i.unidade == QLatin1String("KG");
        // The stored total wins over the unit. Otherwise KG lines price the weight and go through
        // Truncar, while other lines price the quantity, rounded to two decimals: 3 × 1.115 style
        // products are rounded line by line, before the sum.
        if (nota.totalDoItem)
            produtos += i.valorTotal;
        else if (kg)
            produtos += Truncar(i.peso * i.valorUnitario);
        else
            produtos += utils::Arredonda(2, i.quantidade * i.valorUnitario);
        // The percent discount is taken on the weight whatever the unit.
        if (i.descontoValor > 0)
            desconto += i.descontoValor;
        else if (i.descontoPercentual > 0)
            desconto += i.descontoPercentual * Truncar(i.peso * i.valorUnitario) / 100;
        peso += i.peso;
        volumes += i.quantidade;
        // INSS, IRRF and ISS are taken on the stored line total, even when the products sum above
        // was worked out from weight or quantity.
        if (i.inss > 0)
            inss += i.valorTotal * i.inss / 100;
        if (i.irrf > 0)
            irrf += i.valorTotal * i.irrf / 100;
        if (i.iss > 0)
            iss += i.valorTotal * i.iss / 100;
        // A positive rate takes precedence over the fixed amount in ipiValor, so a line never
        // counts both.
        if (i.ipi > 0)
            ipi += (kg ? i.peso : i.quantidade) * i.valorUnitario * i.ipi / 100;
        else
            ipi += i.ipiValor;
        icmsSt += i.valorIcmsSt;
    }
    TotaisNota t;
    // With no lines the sum is 0 and the typed products total is kept.
    t.totalProdutos = produtos <= 0 ? nota.totalProdutos : produtos;
    t.valorIpi = ipi >= 0 ? ipi : nota.valorIpi;
    // IRRF of 10.00 or less is not withheld.
    double base = irrf > 10.0 ? t.totalProdutos + ipi - irrf - inss - desconto : t.valorIpi + t.totalProdutos - inss - desconto;
    // With products 1000, IPI 50, INSS 20 and discount 30, the base here is 1000 when IRRF is 10,
    // and 985 when IRRF is 15.
    if (nota.incideIss)
        base -= iss;
    if (icmsSt > 0)
        base += icmsSt;
    t.valorTotal = nota.despesasAcessorias > 0 ? base + nota.despesasAcessorias : base;
    // Deductions larger than the products give a total of 0, not a negative one.
    if (t.valorTotal < 0)
        t.valorTotal = 0;
    t.descontoValor = desconto > 0 ? desconto : nota.descontoValor;
    t.peso = peso;
    t.volumes = volumes;
    t.valorIcmsSt = icmsSt;
    return t;
}

QString AvisoTotalTitulo(double somaTitulos, double totalNota)
{
    // Comparing the formatted texts hides differences below a cent: 100.001 and 100.00 both read
    // 100.00 and give no warning.
    const QString formato = QStringLiteral("##,###,###,##0.00");
    const QString soma = format::formatFloat(formato, somaTitulos);
    const QString total = format::formatFloat(formato, totalNota);
    if (soma == total)
        return {};
    return QString::fromUtf8("AVISO: O valor total das duplicatas ( %1 ) não confere com o total da nota ( %2 ) !").arg(soma, total);
}

QString TextoTipoTributacao(int tipo)
{
    switch (tipo) {
    case 1:
        return QStringLiteral("Tributado");
    case 2:
        return QStringLiteral("Isentas");
    case 3:
        return QStringLiteral("Outras");
    case 5:
        return QStringLiteral("Substituicao");
    default:
        return {};
    }
}

double ImpostoDebitado(double base, double aliquota) { return utils::Arredonda(0, aliquota * base) / 100; }

bool TipoImpostoSomenteGerado(int tipo) { return tipo == 1 || tipo == 2 || tipo == 3 || tipo == 4 || tipo == 11; }

QString RecusaNaturezaPorEstado(const QString& ufEmpresa, const QString& ufNota, const QString& tipoNatureza)
{
    if (ufEmpresa == ufNota && tipoNatureza != QLatin1String("DE"))
        return QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!");
    if (ufNota == QLatin1String("EX") && tipoNatureza != QLatin1String("EI"))
        return QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
    // "EX" is left out here because the test above has already judged it. A note abroad with kind
    // "EI" therefore passes, although its state differs from the company's.
    if (ufEmpresa != ufNota && tipoNatureza != QLatin1String("FE") && ufNota != QLatin1String("EX"))
        return QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
    return {};
}

QString RecusaChaveTerceiro(const QString& chave)
{
    if (chave.trimmed().isEmpty())
        return QString::fromUtf8("Informe uma chave de acesso para Confirmar a Inserção de Documentos Referenciados");
    // The length is that of the text as typed: 44 characters followed by a space count as 45 and
    // are refused.
    if (chave.length() != 44)
        return QString::fromUtf8("Chave de Acesso deve possuir 44 dígitos");
    return {};
}

QString RecusaContainer(const QString& numeroOs, const QString& numeroContainer, const QString& tipoContainer)
{
    if (numeroOs.trimmed().isEmpty())
        return QString::fromUtf8("O Número OS deve ser informado!");
    if (numeroContainer.trimmed().isEmpty())
        return QString::fromUtf8("O Número Container deve ser informado!");
    if (tipoContainer.trimmed().isEmpty())
        return QString::fromUtf8("O Tipo Container deve ser informado!");
    return {};
}

} // namespace trelm::sales_invoices
