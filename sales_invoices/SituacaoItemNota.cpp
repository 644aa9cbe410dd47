/*
 * Works out, for one manual note line, which tax fields open or lock, which columns are cleared
 * and which follow-up steps the caller must run. LeSituacoes fills the codes' register rows into
 * an EntradaSituacaoItem, the caller adds the note's flags and rates, and VerificaSituacao
 * computes the answer from that structure without touching the database or any control. Its
 * sections write into one hash and one list in a fixed order, so where two of them name the same
 * field the later one decides. HabilitarCamposMonofasicos is a separate table lookup for the
 * single-phase fields.
 */
#include "sales_invoices/SituacaoItemNota.h"

#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"

namespace trelm::sales_invoices {

namespace {

// Taxed at a real rate: type 1 with the zero-rate mark at 0. Type 1 with mark 1 fails, and so does
// a code without a register row, whose type reads 0.
bool tributada(const SituacaoRegistro& s) { return s.tipoTributacao == 1 && s.aliquotaZero == 0; }

} // namespace

EstadoSituacaoItem VerificaSituacao(const EntradaSituacaoItem& e)
{
    EstadoSituacaoItem r;
    auto& c = r.campos;
    // Several sections may ask for the same column, as sections 1 and 5 both do with ICMS on an
    // untaxed line, so a name already listed is not added again.
    const auto zera = [&](std::initializer_list<const char*> colunas) {
        for (const char* col : colunas)
            if (!r.zerados.contains(QLatin1String(col)))
                r.zerados << QString::fromLatin1(col);
    };
    const bool icmsTributado = e.icms.tipoTributacao == 1;
    // A transfer line with a rate above zero, say 12, keeps its ICMS values even under an untaxed
    // situation. Sections 1 and 5 both test this, so the two must stay in step or one would clear
    // what the other spared.
    const bool mantemIcmsTransferencia = e.transferenciaIcms && e.aliquotaIcms > 0;

    // 1. ICMS.
    if (icmsTributado) {
        const bool reducao = e.icms.tipoReducao != 0;
        c[QStringLiteral("reducaoIcms")] = c[QStringLiteral("reducaoIcmsCompl")] = reducao;
        if (!reducao) {
            zera({"REDUCAO_BASE_ICMS"});
            r.zeraReducaoAnterior = true;
        }
        for (const char* n : {"liberaBaseIcms", "liberaBaseIcmsCompl", "aliquotaIcms", "aliquotaIcmsCompl"})
            c[QString::fromLatin1(n)] = true;
        // On an ordinary note these two are not named, which leaves them in the state they had.
        if (e.notaComplementar)
            c[QStringLiteral("baseIcmsCompl")] = c[QStringLiteral("valorIcmsCompl")] = true;
    } else {
        for (const char* n : {"reducaoIcms", "reducaoIcmsCompl", "aliquotaIcms", "aliquotaIcmsCompl", "valorIcmsCompl", "liberaBaseIcms",
                              "liberaBaseIcmsCompl"})
            c[QString::fromLatin1(n)] = false;
        r.zeraBaseIcmsManual = true;
        if (e.notaComplementar)
            c[QStringLiteral("baseIcmsCompl")] = true;
        // The fields above are locked in either case; the transfer exception spares the stored
        // values, not the editing.
        if (!mantemIcmsTransferencia) {
            zera({"ICMS", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS", "ALIQUOTA_ICMS_NFE"});
            r.zeraReducaoAnterior = true;
        }
    }

    // 2. ICMS-ST.
    if (e.icms.substituicao == 1) {
        r.reabreIcmsSt = true;
        c[QStringLiteral("grupoStComCredito")] = c[QStringLiteral("grupoStSemCredito")] = true;
        // Without a positive ST rate the retained columns go too. With one, nothing is cleared
        // here, though the untaxed branch below still clears rate, reduction and value.
        if (e.aliquotaIcmsSt <= 0)
            zera({"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
                  "ALIQUOTA_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"});
        r.copiaModalidadeIcmsSt = e.modalidadeIcmsStNula;
        c[QStringLiteral("modalidadeStCompl")] = true;
        if (icmsTributado) {
            const bool reducao = e.icms.tipoReducao != 0;
            c[QStringLiteral("reducaoStCompl")] = reducao;
            if (!reducao)
                zera({"REDUCAO_BASE_ICMS_ST"});
            for (const char* n : {"baseStCompl", "valorStCompl", "aliquotaStCompl"})
                c[QString::fromLatin1(n)] = true;
        } else {
            // ST without taxed ICMS: both groups stay open from above while the complement fields
            // lock. With an ST rate of 18 the rate, reduction and value are cleared all the same,
            // but BASE_CALCULO_ICMS_ST is kept.
            for (const char* n : {"baseStCompl", "valorStCompl", "aliquotaStCompl", "reducaoStCompl"})
                c[QString::fromLatin1(n)] = false;
            zera({"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
        }
    } else {
        for (const char* n : {"modalidadeStCompl", "baseStCompl", "valorStCompl", "aliquotaStCompl", "reducaoStCompl", "grupoStComCredito",
                              "grupoStSemCredito"})
            c[QString::fromLatin1(n)] = false;
        zera({"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
    }

    // 3. IPI.
    if (e.ipi.tipoTributacao == 1 && e.ipi.aliquotaZero != 1) {
        c[QStringLiteral("aliquotaIpi")] = c[QStringLiteral("valorIpi")] = c[QStringLiteral("aliquotaIpiCompl")] = true;
        if (e.notaComplementar)
            c[QStringLiteral("baseIpiCompl")] = c[QStringLiteral("valorIpiCompl")] = true;
    } else {
        for (const char* n : {"aliquotaIpi", "valorIpi", "aliquotaIpiCompl", "valorIpiCompl"})
            c[QString::fromLatin1(n)] = false;
        if (e.notaComplementar)
            c[QStringLiteral("baseIpiCompl")] = true;
        // The IPI amounts are part of the line's arithmetic, so clearing them also asks the caller
        // to run the IPI rate's exit again.
        zera({"IPI", "IPI_VALOR", "VALOR_IPI_NFE", "ALIQUOTA_IPI_NFE"});
        r.rodaSaidaIpi = true;
    }

    // 4. PIS and COFINS.
    if (e.metodoPisCofins == QLatin1String("METODO_A")) {
        // Typed by hand under this method: a lock left by another line's rules goes.
        for (const char* n : {"situacaoPisCofins", "situacaoPisCompl", "situacaoCofinsCompl"})
            c[QString::fromLatin1(n)] = true;
        struct Imposto {
            const char *nome, *aliquota, *valor, *base;
        };
        // COFINS goes by its own type unless the PIS call below returns true; then the PIS type
        // takes its place. With PIS at type 4 and COFINS at type 1, COFINS is judged as type 4 and
        // is locked and cleared as well.
        int tipoParaCofins = e.cofins.tipoTributacao;
        // Opens or locks one tax's rate and base-release fields, with their complement twins, and
        // clears its columns. Type 1 at a real rate opens them and clears nothing; types 2 and 3
        // lock them and clear rate and value but keep the base; whatever is left locks them and
        // clears the base too. Returns true in that last case alone.
        const auto aplica = [&](const Imposto& i, int tipo, int aliquotaZero) {
            const QString n = QString::fromLatin1(i.nome);
            const auto campos = [&](bool sim) {
                c[QStringLiteral("aliquota") + n] = c[QStringLiteral("aliquota") + n + QStringLiteral("Compl")] = sim;
                c[QStringLiteral("liberaBase") + n] = c[QStringLiteral("liberaBase") + n + QStringLiteral("Compl")] = sim;
            };
            if (tipo == 1 && aliquotaZero == 0) {
                campos(true);
                return false;
            }
            campos(false);
            if (tipo == 2 || tipo == 3) {
                zera({i.aliquota, i.valor});
                return false;
            }
            zera({i.aliquota, i.valor, i.base});
            return true;
        };
        if (aplica({"Pis", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "BASE_CALCULO_PIS"}, e.pis.tipoTributacao, e.pis.aliquotaZero))
            tipoParaCofins = e.pis.tipoTributacao;
        aplica({"Cofins", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", "BASE_CALCULO_COFINS"}, tipoParaCofins, e.cofins.aliquotaZero);
    } else if (!e.notaComplementar) {
        for (const char* n : {"aliquotaPis", "aliquotaCofins", "aliquotaPisCompl", "aliquotaCofinsCompl"})
            c[QString::fromLatin1(n)] = false;
        // Method B fills the situation, so it is not typed; under no method at all nothing fills
        // it and the save asks for it, so it stays open to be typed.
        const bool metodoB = e.metodoPisCofins == QLatin1String("METODO_B");
        for (const char* n : {"situacaoPisCofins", "situacaoPisCompl", "situacaoCofinsCompl"})
            c[QString::fromLatin1(n)] = !metodoB;
        c[QStringLiteral("liberaBasePis")] = c[QStringLiteral("liberaBasePisCompl")] = tributada(e.pis);
        c[QStringLiteral("liberaBaseCofins")] = c[QStringLiteral("liberaBaseCofinsCompl")] = tributada(e.cofins);
    } else {
        c[QStringLiteral("situacaoPisCompl")] = c[QStringLiteral("basePisCompl")] = true;
        c[QStringLiteral("liberaBasePisCompl")] = tributada(e.pis);
        // For the rate and value on a complementary note the zero-rate mark alone decides,
        // whatever the tax type is.
        const bool pisAberto = e.pis.aliquotaZero != 1;
        c[QStringLiteral("aliquotaPisCompl")] = c[QStringLiteral("valorPisCompl")] = c[QStringLiteral("liberaBasePis")] = pisAberto;
        c[QStringLiteral("situacaoCofinsCompl")] = c[QStringLiteral("baseCofinsCompl")] = true;
        c[QStringLiteral("liberaBaseCofins")] = c[QStringLiteral("liberaBaseCofinsCompl")] = tributada(e.cofins);
        c[QStringLiteral("aliquotaCofinsCompl")] = c[QStringLiteral("valorCofinsCompl")] = e.cofins.aliquotaZero != 1;
    }

    // 5. IVA page.
    if (icmsTributado) {
        c[QStringLiteral("aliquotaIva")] = true;
        if (e.notaComplementar)
            c[QStringLiteral("baseIva")] = c[QStringLiteral("valorIva")] = true;
    } else {
        c[QStringLiteral("aliquotaIva")] = c[QStringLiteral("valorIva")] = false;
        if (e.notaComplementar)
            c[QStringLiteral("baseIva")] = true;
        if (!mantemIcmsTransferencia)
            zera({"ICMS", "VALOR_ICMS_NFE", "ALIQUOTA_ICMS_NFE"});
    }

    // 6. "090" on an ICMS-transfer note: base, rate and value typed by hand.
    if (e.codigoIcms == QLatin1String("090") && e.transferenciaIcms) {
        // Has to stay after section 1, which locks aliquotaIcms and liberaBaseIcms for an untaxed
        // code; these entries overwrite that lock.
        for (const char* n : {"baseIcms", "aliquotaIcms", "valorIcms", "liberaBaseIcms"})
            c[QString::fromLatin1(n)] = true;
        r.liberaBaseIcms090 = true;
    }

    // 7.
    r.monofasica = QStringList{QStringLiteral("002"), QStringLiteral("015"), QStringLiteral("053"), QStringLiteral("061")}.contains(e.codigoIcms);
    return r;
}

// Fills the codes' part of the entry and leaves the note flags and rates as they are. A code
// without a row resets its record to zeros, so an entry used again does not carry over the
// previous code's row.
void LeSituacoes(db::Session& s, const QString& icms, const QString& ipi, const QString& pis, const QString& cofins, EntradaSituacaoItem& e)
{
    const auto le = [&](const QString& sql, const QString& codigo) {
        db::Params p;
        // Bound as text, so that a code such as 090 keeps its leading zero in the comparison.
        p.set(QStringLiteral("CODIGO"), codigo, db::FieldType::String);
        return s.execute(sql, p);
    };
    e.codigoIcms = icms;
    const db::Result ri = le(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(CODIGO_TIPO_REDUCAO, 0), NVL(SUBSTITUICAO_TRIBUTARIA, 0)\n"
                                            "  FROM TRELM_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
                             icms);
    // The initialiser goes by member order. The ICMS register supplies the first three members,
    // and the zero-rate mark, which does not apply to it, is fixed at 0.
    e.icms = ri.rowCount() ? SituacaoRegistro{ri.value(0, 0).toInt(), ri.value(0, 1).toInt(), ri.value(0, 2).toInt(), 0} : SituacaoRegistro{};
    const auto tipo = [&](const QString& sql, const QString& codigo) {
        const db::Result r = le(sql, codigo);
        // These registers have two columns, which go to the first and fourth members; the two ICMS
        // members between them stay 0.
        return r.rowCount() ? SituacaoRegistro{r.value(0, 0).toInt(), 0, 0, r.value(0, 1).toInt()} : SituacaoRegistro{};
    };
    e.ipi = tipo(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(TRIBUTADO_ALIQUOTA_ZERO, 0)\n"
                                "  FROM TRELM_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO"),
                 ipi);
    const QString pisCofins = QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(TRIBUTADO_ALIQUOTA_ZERO, 0)\n"
                                             "  FROM TRELM_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO");
    e.pis = tipo(pisCofins, pis);
    e.cofins = tipo(pisCofins, cofins);
}

// Each returned list follows the member order aliquotaIcms, reducaoBase, diferimento, desoneracao,
// adremReten, adremRet, outros, so reordering the struct would silently change every case.
CamposMonofasicos HabilitarCamposMonofasicos(const QString& digitos, bool cstMonofasica)
{
    if (!cstMonofasica)
        return {true, std::nullopt, std::nullopt, std::nullopt, false, false, false};
    bool ok = false;
    // Read as a number, so 02 arrives as 2. Text that is not a number counts as 0 and falls to the
    // default, which changes no field.
    const int n = digitos.toInt(&ok);
    switch (ok ? n : 0) {
    case 2:
        return {std::nullopt, false, false, false, false, false, false};
    case 15:
        return {std::nullopt, false, false, false, true, false, false};
    case 53:
        // Code 53 opens diferimento alone; 15 above opens adremReten and 61 below adremRet. Code
        // 61 is also the one case here that locks the ICMS rate.
        return {std::nullopt, false, true, false, false, false, false};
    case 61:
        return {false, false, false, false, false, true, false};
    default:
        return {};
    }
}

} // namespace trelm::sales_invoices
