#include "sales_invoices/CalculoItemNota.h"

#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"

namespace trelm::sales_invoices {

namespace {

constexpr int kPaisSemCentavos = 5860;

bool ehKg(const QString& unidade) { return unidade.trimmed().toUpper() == QLatin1String("KG"); }

// The discount on a line value: by value, by percent, or none. A zero line value gives a
// percent of 0 rather than a division by zero.
void aplicaDesconto(LinhaItemNota& l, const QString& campo, double base)
{
    double d = 0, dp = 0;
    if (campo == QLatin1String("VALOR")) {
        dp = l.desconto_valor > 0 && base != 0 ? l.desconto_valor * 100 / base : 0;
        d = l.desconto_valor;
    } else if (campo == QLatin1String("PERC")) {
        d = l.desconto_percentual > 0 ? l.desconto_percentual * base / 100 : 0;
        dp = l.desconto_percentual;
    }
    l.desconto_percentual = dp;
    l.desconto_valor = d;
}

double arredonda(const ContextoLinhaNota& c, double v) { return c.arredondaMoeda ? c.arredondaMoeda(v) : RedondaValores(v, 2); }

// The destination base of a taxpayer buying for its own use: the ICMS taken out and the base
// grossed up by the internal rate and the poverty fund. Rates adding to 100 or more leave it.
void baseDuplaDestino(LinhaItemNota& l)
{
    const double taxa = l.aliq_icms_interna_uf_destino + l.percentual_combate_pobreza;
    if (taxa >= 100)
        return;
    l.base_calculo_icms_uf_destino = (l.base_calculo_icms_uf_destino - l.valor_icms_nfe) / (1 - taxa / 100);
}

} // namespace

double Truncar(double valor) { return format::roundHalfUpTolerant(valor); }
double RedondaValores(double valor, int casas) { return format::roundHalfEven(valor, casas); }

int CasasMoeda(const QVariant& codigoPaisEmpresa, const QVariant& indiceNota, const QVariant& moedaNacional)
{
    return codigoPaisEmpresa.toInt() == kPaisSemCentavos && !indiceNota.isNull() && indiceNota.toDouble() == moedaNacional.toDouble()
               ? 0
               : 2;
}

double arredondarValorMoeda(db::Session& sessao, double valor, int casas)
{
    db::Params p;
    p.set(QStringLiteral("VALOR"), valor, db::FieldType::Float);
    p.set(QStringLiteral("CASAS"), casas, db::FieldType::Integer);
    return sessao.execute(QStringLiteral("SELECT ROUND(:VALOR,:CASAS) VALOR_ARREDONDADO FROM DUAL"), p).value(0, 0).toDouble();
}

ResultadoLinhaNota Valor_Total(LinhaItemNota& l, const ContextoLinhaNota& c)
{
    ResultadoLinhaNota r;
    r.baseCheia = c.baseCheiaAnterior;
    // 2. The line value.
    if (c.ramoAtividade != QLatin1String("AGRI") && ehKg(l.unidade))
        l.valor_total = Truncar(l.peso * l.valor_unitario);
    else
        l.valor_total = l.quantidade * l.valor_unitario;
    const double b = l.valor_total;
    // 3. The discount.
    aplicaDesconto(l, c.campoDesconto, b);
    const double d = l.desconto_valor;
    // 4. The expense share; a line of no value takes none (and divides by nothing).
    r.totalProdutosNota = c.totalProdutosNota + (b - d) - b;
    if (r.totalProdutosNota == 0)
        r.totalProdutosNota = b;
    const double p = b != 0 && (b - d) != 0 && r.totalProdutosNota != 0 ? 100 * (b - d) / r.totalProdutosNota : 0;
    const double e = c.despesasNota * p / 100;
    // 5. IPI.
    const double i = l.ipi != 0 ? l.ipi / 100 * (b + e - d) : 0;
    const double s = c.somaIpiBaseIcms ? i : 0;
    // 6.
    l.valor_total = c.notaPdv ? b : b - d;
    const double x = b - d + e + s;
    const double reducao = RedondaValores(l.reducao_base_icms * x / 100, 2);
    // 7. A complementary note keeps its typed bases and values.
    if (!c.notaComplementar) {
        l.base_calculo_ipi = b + e - d;
        l.ipi_valor = i;
        r.baseCheia = x;
        if (!l.base_icms_manual)
            l.base_calculo_icms = x - reducao;
        l.valor_icms_nfe = l.base_calculo_icms * l.icms / 100;
        if (!l.base_pis_manual)
            l.base_calculo_pis = b - d;
        l.valor_pis_nfe = l.base_calculo_pis * l.aliquota_percentual_pis / 100;
        if (!l.base_cofins_manual)
            l.base_calculo_cofins = b - d;
        l.valor_cofins_nfe = l.base_calculo_cofins * l.aliquota_percentual_cofins / 100;
        if ((l.base_calculo_icms_uf_destino > 0 || l.aliq_icms_interna_uf_destino > 0) && c.valoresMudaram) {
            l.base_calculo_icms_uf_destino = r.baseCheia;
            if (c.contribuinteConsumidorFinal) {
                baseDuplaDestino(l);
                r.baseDuplaDestino = true;
            }
        }
        if (l.icms_diferido > 0)
            l.valor_icms_nfe = l.valor_icms_nfe * (1 - l.icms_diferido / 100);
    }
    // 8. ICMS.
    if (l.icms == 0) {
        l.valor_icms_nfe = 0;
        if (!l.base_icms_manual)
            l.base_calculo_icms = arredonda(c, x - reducao);
        r.baseCheia = x;
    } else if (!c.notaComplementar || b > 0) {
        double iv = 0;
        if (c.paginaIva) {
            const double y = b - d + e + i;
            iv = arredonda(c, l.icms * (y - RedondaValores(l.reducao_base_icms * y / 100, 2)) / 100);
        }
        if (!l.base_icms_manual) {
            l.base_calculo_icms = arredonda(c, x - reducao - iv);
            l.valor_icms_nfe = arredonda(c, l.icms * (x - reducao) / 100);
        } else {
            l.valor_icms_nfe = arredonda(c, l.base_calculo_icms * l.icms) / 100;
        }
        if (l.icms_diferido > 0)
            l.valor_icms_nfe = l.valor_icms_nfe * (1 - l.icms_diferido / 100);
        r.baseCheia = x;
    }
    // 9. ICMS and the poverty fund out of the PIS and COFINS bases.
    const double dp = (c.deduzIcmsPis ? l.valor_icms_nfe : 0) + (c.deduzFcpPis ? l.valor_combate_pobreza : 0);
    if (dp > 0) {
        if (!l.base_pis_manual)
            l.base_calculo_pis -= dp;
        l.valor_pis_nfe = l.base_calculo_pis * l.aliquota_percentual_pis / 100;
    }
    const double dc = (c.deduzIcmsCofins ? l.valor_icms_nfe : 0) + (c.deduzFcpCofins ? l.valor_combate_pobreza : 0);
    if (dc > 0) {
        if (!l.base_cofins_manual)
            l.base_calculo_cofins -= dc;
        l.valor_cofins_nfe = l.base_calculo_cofins * l.aliquota_percentual_cofins / 100;
    }
    // 10.
    l.despesas_acessorias = e;
    return r;
}

ResultadoLinhaNota Valor_Unitario(LinhaItemNota& l, const ContextoLinhaNota& c)
{
    ResultadoLinhaNota r{c.totalProdutosNota, c.baseCheiaAnterior};
    if (c.transferenciaIcms)
        return r;
    const double t = l.valor_total;
    aplicaDesconto(l, c.campoDesconto, t);
    const double d = l.desconto_valor;
    if (r.totalProdutosNota == 0)
        r.totalProdutosNota = t;
    const double p = t != 0 && r.totalProdutosNota != 0 ? 100 * t / r.totalProdutosNota : 0;
    const double e = c.despesasNota * p / 100;
    const double v = t + d - e;
    if (c.ramoAtividade != QLatin1String("AGRI") && ehKg(l.unidade)) {
        if (l.peso != 0)
            l.valor_unitario = Truncar(v / l.peso);
    } else if (l.quantidade != 0) {
        l.valor_unitario = v / l.quantidade;
    }
    l.ipi_valor = l.ipi != 0 ? v * l.ipi / 100 : l.ipi_valor;
    l.despesas_acessorias = e;
    if (l.base_calculo_icms_uf_destino > 0 && c.valoresMudaram)
        l.base_calculo_icms_uf_destino = r.baseCheia;
    return r;
}

} // namespace trelm::sales_invoices
