/*
 * Fills the single-phase ICMS columns of a note line in three steps: load the rates of the group
 * row, apply them by situation, then compute base and values. The steps share the LinhaMonofasica
 * record, and AplicaAliquotasMonofasicas must run before CalculaIcmsMonofasico, which reads the
 * rates and percents left on the line. The quantity given to the calculation is expected in the
 * taxable unit, as QuantidadeTributavel returns it.
 */
#include "sales_invoices/MonofasicoItemNota.h"

#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "sales_invoices/CalculoItemNota.h"

namespace trelm::sales_invoices {

namespace {

double r2(double v) { return RedondaValores(v, 2); }

// "053" gives "53": the leading digit takes no part in choosing the branch.
QString finalSituacao(const QString& cst) { return cst.trimmed().right(2); }

// A destination percent up to 2 is taken as a factor, above 2 as a percent.
double divisorDestino(double destino) { return destino > 2 ? 100 : 1; }

bool combustivelComDestino(const QVariant& anp)
{
    const qlonglong c = anp.toLongLong();
    return c == 420102004 || c == 420102005 || c == 420105001;
}

} // namespace

// A material can match several products and rows; the ordering makes row 0 the one with the lowest
// group item key. The value indexes follow the select list, so the two must change together.
AliquotasMonofasicas CarregaAliquotasMonofasicas(db::Session& sessao, const QVariant& codigoProduto, const QString& regiao,
                                                 const QString& codigoSituacao)
{
    db::Params p;
    p.set(QStringLiteral("codigo_produto"), codigoProduto.toDouble(), db::FieldType::Float);
    p.set(QStringLiteral("destino"), regiao, db::FieldType::String);
    p.set(QStringLiteral("cst"), codigoSituacao, db::FieldType::String);
    const db::Result r = sessao.execute(
        QStringLiteral("select nvl(i.adremicmsreten, 0), nvl(i.adremicmsret, 0), nvl(i.reducao, 0), nvl(i.motredadrem, 9),"
                       " nvl(i.icms_diferido, 0), nvl(i.aliquota, 0), nvl(i.aliquota_destino, 0), nvl(p.indice_mistura, 0),"
                       " nvl(p.codigo_produto_anp, 0)"
                       " from trelm_ven.produto p"
                       " join trelm_ven.produto g on g.codigo_material = p.codigo_material"
                       " join trelm_ven.item_grupo_icms i on i.sequencial_grupo_icms = g.sequencial_grupo_icms"
                       " where p.codigo_produto = :codigo_produto and i.destino = :destino"
                       " and i.codigo_situacao_tributaria = :cst"
                       " order by i.sequencial_item_grupo_icms"),
        p);
    AliquotasMonofasicas a;
    // Without a row the struct defaults stand, with reason 9 just as the query's nvl gives for a
    // null.
    if (r.rowCount() == 0)
        return a;
    a.adRemRetencao = r.value(0, 0).toDouble();
    a.adRemRetidoAnteriormente = r.value(0, 1).toDouble();
    a.reducaoAdRem = r.value(0, 2).toDouble();
    a.motivoReducaoAdRem = r.value(0, 3).toInt();
    a.icmsDiferido = r.value(0, 4).toDouble();
    a.adRem = r.value(0, 5).toDouble();
    a.destino = r.value(0, 6).toDouble();
    a.indiceMistura = r.value(0, 7).toDouble();
    a.codigoProdutoAnp = r.value(0, 8);
    return a;
}

// The ordinary ICMS columns are not cleared, so outside single-phase they keep their values.
// Situations 15 and 61 take their base and value back from the copy, since those come from the
// calculation and not from the rates.
void AplicaAliquotasMonofasicas(LinhaMonofasica& l, const AliquotasMonofasicas& a, const QString& cst, bool situacaoMonofasica)
{
    const QString s2 = finalSituacao(cst);
    // What every situation clears; each one below puts back what it sets or keeps.
    const LinhaMonofasica antes = l;
    l.qbcmonoreten = l.adremicmsreten = l.vicmsmonoreten = 0;
    l.qbcmonoret = l.adremicmsret = l.vicmsmonoret = 0;
    l.vicmsmonoop = l.vicmsmonodif = 0;
    l.percentual_indice_mistura = l.percentual_destino = 0;
    l.motredadrem = 9;
    if (!situacaoMonofasica)
        return;
    if (s2 == QLatin1String("02")) {
        l.icms = a.adRem;
    } else if (s2 == QLatin1String("15")) {
        // A rate of 1.50 reduced by 10 % gives 1.35.
        l.icms = a.adRem - a.adRem * a.reducaoAdRem / 100;
        // A destination of 40 on a rate of 1.50 gives 0.60; a destination of 1 gives 1.50.
        l.adremicmsreten = a.destino / divisorDestino(a.destino) * a.adRem;
        l.reducao_base_icms = a.reducaoAdRem;
        l.motredadrem = a.motivoReducaoAdRem;
        l.percentual_indice_mistura = a.indiceMistura;
        l.percentual_destino = a.destino;
        l.codigo_produto_anp = a.codigoProdutoAnp;
        l.qbcmonoreten = antes.qbcmonoreten;
        l.vicmsmonoreten = antes.vicmsmonoreten;
    } else if (s2 == QLatin1String("53")) {
        l.icms = a.adRem;
        l.reducao_base_icms = a.reducaoAdRem;
        l.icms_diferido = a.icmsDiferido;
    } else if (s2 == QLatin1String("61")) {
        l.icms = 0;
        l.adremicmsret = a.adRemRetidoAnteriormente;
        l.qbcmonoret = antes.qbcmonoret;
        l.vicmsmonoret = antes.vicmsmonoret;
    }
}

// 1500 KG become 1.5 TON, and 2 KG become 2000 G; zero or less gives 0 in both. Units are compared
// trimmed and in capitals.
double QuantidadeTributavel(const QString& unidade, const QString& unidadeTributavel, double quantidade)
{
    const QString u = unidade.trimmed().toUpper();
    const QString t = unidadeTributavel.trimmed().toUpper();
    if (t == QLatin1String("TON") && u == QLatin1String("KG"))
        return quantidade > 0 ? quantidade / 1000 : 0;
    if (t == QLatin1String("G") && u == QLatin1String("KG"))
        return quantidade > 0 ? quantidade * 1000 : 0;
    if (t == QLatin1String("KG") && u == QLatin1String("MC"))
        return 0;
    // Any other pair, the taxable unit itself included, is already counted in the taxable unit.
    return quantidade;
}

// A situation outside the four branches leaves the line untouched.
void CalculaIcmsMonofasico(LinhaMonofasica& l, const QString& cst, double q)
{
    const QString s2 = finalSituacao(cst);
    if (s2 == QLatin1String("02")) {
        l.base_calculo_icms = q;
        l.valor_icms_nfe = r2(l.icms * l.base_calculo_icms);
    } else if (s2 == QLatin1String("15")) {
        // With q 1000 and a 20 % blend the base is 800, and the blended part is 800 / 0.8 * 0.2 =
        // 200. Dividing by (1 - m) undoes the share taken off the base.
        const double m = l.percentual_indice_mistura / 100;
        l.base_calculo_icms = r2(q - q * m);
        l.valor_icms_nfe = r2(l.icms * l.base_calculo_icms);
        // A blend of 100 % leaves no pure fuel to gross up from.
        l.qbcmonoreten = m < 1 ? r2(l.base_calculo_icms / (1 - m) * m) : 0;
        l.vicmsmonoreten = r2(l.adremicmsreten * l.qbcmonoreten);
        if (combustivelComDestino(l.codigo_produto_anp))
            l.vicmsmonoreten = l.vicmsmonoreten * l.percentual_destino / divisorDestino(l.percentual_destino);
    } else if (s2 == QLatin1String("53")) {
        l.base_calculo_icms = q;
        // The tax is worked out in full before the deferred share comes off: 1000 units at 1.50
        // with 40 % deferred give 1500, 600 and 900.
        l.vicmsmonoop = r2(l.icms * l.base_calculo_icms);
        l.vicmsmonodif = l.icms_diferido > 0 ? r2(l.icms_diferido / 100 * l.vicmsmonoop) : 0;
        l.valor_icms_nfe = r2(l.vicmsmonoop - l.vicmsmonodif);
    } else if (s2 == QLatin1String("61")) {
        // The whole quantity goes to the retained pair, so the line's own base and tax are zero.
        l.base_calculo_icms = 0;
        l.valor_icms_nfe = 0;
        l.qbcmonoret = q;
        l.vicmsmonoret = r2(l.adremicmsret * l.qbcmonoret);
    }
}

// All three digits count here: 115 is calculated as 15 but does not change the captions.
bool CaptionsMonofasicas(const QString& cst)
{
    const QString c = cst.trimmed();
    return c == QLatin1String("002") || c == QLatin1String("015") || c == QLatin1String("053") || c == QLatin1String("061");
}

// An unchanged rate returns at once, so a value corrected by hand survives leaving the field
// again. With anterior 1.20, a rate of 1.50 on 100 units gives 150 and becomes the new anterior.
void SaidaAdRem(double adRem, double quantidade, double& valor, double& anterior, double& aliquota)
{
    if (adRem == anterior)
        return;
    valor = r2(adRem * quantidade);
    if (adRem > 0) {
        anterior = adRem;
        aliquota = adRem;
    } else {
        anterior = 0;
    }
}

} // namespace trelm::sales_invoices
