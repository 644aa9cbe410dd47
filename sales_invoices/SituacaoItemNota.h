#pragma once
// Which tax fields of a manual note line may be typed, and which tax values are cleared, by the
// line's four situation codes (ICMS, IPI, PIS, COFINS) and their registers; and the finer rules
// of the single-phase fuel situations. Plain functions: the item editor applies the states to
// its controls and the cleared columns to the line.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

// A situation register row; a code without a row reads 0 everywhere.
struct SituacaoRegistro {
    int tipoTributacao = 0; // 1 taxed
    int tipoReducao = 0;    // ICMS: 0 without base reduction
    int substituicao = 0;   // ICMS: 1 with ICMS-ST
    int aliquotaZero = 0;   // IPI, PIS, COFINS: 1 taxed at a zero rate
};

struct EntradaSituacaoItem {
    QString codigoIcms;
    SituacaoRegistro icms, ipi, pis, cofins;
    bool notaComplementar = false;
    QString metodoPisCofins;     // "METODO_A" lets the PIS/COFINS situation be typed
    bool transferenciaIcms = false;
    double aliquotaIcms = 0;     // the line's ICMS rate
    double aliquotaIcmsSt = 0;
    bool modalidadeIcmsStNula = false;
};

// The fields by the names below: true open (white), false locked (grey); a field not named is
// left as it is. Columns to clear are named as the item's columns.
//   ICMS: reducaoIcms, reducaoIcmsCompl, liberaBaseIcms, liberaBaseIcmsCompl, aliquotaIcms,
//     aliquotaIcmsCompl, baseIcms, valorIcms, baseIcmsCompl, valorIcmsCompl;
//   ICMS-ST: grupoStComCredito, grupoStSemCredito, modalidadeStCompl, baseStCompl, valorStCompl,
//     aliquotaStCompl, reducaoStCompl;
//   IPI: aliquotaIpi, valorIpi, aliquotaIpiCompl, valorIpiCompl, baseIpiCompl;
//   PIS and COFINS: situacaoPisCofins, aliquotaPis, aliquotaCofins, liberaBasePis,
//     liberaBasePisCompl, liberaBaseCofins, liberaBaseCofinsCompl, situacaoPisCompl,
//     basePisCompl, aliquotaPisCompl, valorPisCompl, and the same for Cofins;
//   IVA: aliquotaIva, baseIva, valorIva.
struct EstadoSituacaoItem {
    QHash<QString, bool> campos;
    QStringList zerados;
    bool zeraReducaoAnterior = false;  // old_reducao_base_icms and old_aliquota_desoneracao := 0
    bool zeraBaseIcmsManual = false;
    bool reabreIcmsSt = false;         // the retained-format list
    bool copiaModalidadeIcmsSt = false; // MODALIDADE_ICMS_ST := MODALIDADE_ICMS
    bool rodaSaidaIpi = false;         // the IPI rate's exit (line arithmetic)
    bool liberaBaseIcms090 = false;    // the base-release box's click on a "090" transfer line
    bool monofasica = false;           // V_CSTTributacaoMonofasica
};

EstadoSituacaoItem VerificaSituacao(const EntradaSituacaoItem& entrada);

// The four register rows of the codes (ICMS in TRELM_FIS.SITUACAO_TRIBUTARIA, IPI in
// SITUACAO_TRIBUTARIA_IPI, PIS and COFINS in SITUACAO_TRIBUTARIA_PIS_COFINS).
void LeSituacoes(db::Session& sessao, const QString& icms, const QString& ipi, const QString& pis, const QString& cofins,
                 EntradaSituacaoItem& entrada);

// The single-phase fields by the last two digits of the ICMS code: nullopt leaves a field as it
// is. Without a single-phase situation the ICMS rate opens and the six single-phase fields lock.
struct CamposMonofasicos {
    std::optional<bool> aliquotaIcms, reducaoBase, diferimento, desoneracao, adremReten, adremRet, outros;
};
CamposMonofasicos HabilitarCamposMonofasicos(const QString& digitos, bool cstMonofasica);

} // namespace trelm::sales_invoices
