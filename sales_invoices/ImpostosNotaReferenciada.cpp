#include "sales_invoices/ImpostosNotaReferenciada.h"

#include "platform/db/Session.h"

namespace trelm::sales_invoices {

db::Result ImpostosNotaComplemento(db::Session& sessao, const QVariant& idNotaFiscal)
{
    db::Params p;
    p.set(QStringLiteral("ID_NOTA_FISCAL"), idNotaFiscal, db::FieldType::Float);
    return sessao.execute(
        // The NF-e item keeps a deferral as its percent and the deferred amount, and a single-phase
        // item's ad-rem amount apart from the ordinary rate: the line takes them back as it keeps
        // them (the percent; the ad-rem amount in ICMS).
        QStringLiteral("SELECT /*PRG# 4489*/ I.CODIGO_PRODUTO, I.CFOP, TO_CHAR(I.CST_ICMS, 'FM000') CST_ICMS,\n"
                       "       NVL(I.ALIQUOTA_ADREM_ICMS, I.ALIQUOTA_ICMS) ALIQUOTA_ICMS,\n"
                       "       I.ALIQUOTA_REDUCAO, I.MODALIDADE_ICMS, I.PERCENTUAL_DIFERIMENTO ICMS_DIFERIDO, I.MODALIDADE_ICMS_ST,\n"
                       "       I.ALIQUOTA_ICMS_ST,\n"
                       "       I.ALIQUOTA_REDUCAO_ST, TO_CHAR(I.CST_IPI, 'FM000') CST_IPI, I.ALIQUOTA_IPI, '0' || I.CST_PIS CST_PIS,\n"
                       "       '0' || I.CST_COFINS CST_COFINS, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, I.IVA_INCISO,\n"
                       "       I.ALIQ_ICMS_INTERNA_UF_DESTINO, I.PERCENTUAL_ICMS_INTER_PART, I.ALIQ_INT_REDUCAO_DEST_DIFAL,\n"
                       "       I.ALIQUOTA_ICMS_INTER, I.PERCENTUAL_COMBATE_POBREZA\n"
                       "  FROM TRELM_NFE.ITEM_NOTA I\n"
                       " WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
                       " ORDER BY I.ID_ITEM_NOTA"),
        p);
}

int ItemReferenciado(const db::Result& itens, const QString& produto)
{
    if (itens.rowCount() == 0)
        return -1;
    for (int i = 0; i < itens.rowCount(); ++i)
        if (itens.value(i, QStringLiteral("CODIGO_PRODUTO")).toString() == produto)
            return i;
    return 0;
}

std::span<const ImpostoCopiado> ImpostosCopiados()
{
    static const ImpostoCopiado copiados[] = {
        {"CST_ICMS", "CODIGO_SITUACAO_TRIBUTARIA"},
        {"ALIQUOTA_ICMS", "ICMS"},
        {"ALIQUOTA_REDUCAO", "REDUCAO_BASE_ICMS"},
        {"MODALIDADE_ICMS", "MODALIDADE_ICMS"},
        {"ICMS_DIFERIDO", "ICMS_DIFERIDO"},
        {"MODALIDADE_ICMS_ST", "MODALIDADE_ICMS_ST"},
        {"ALIQUOTA_ICMS_ST", "ALIQUOTA_ICMS_ST"},
        {"ALIQUOTA_REDUCAO_ST", "REDUCAO_BASE_ICMS_ST"},
        {"CST_IPI", "SITUACAO_TRIBUTARIA_IPI"},
        {"ALIQUOTA_IPI", "IPI"},
        {"CST_PIS", "SITUACAO_TRIBUTARIA_PIS"},
        {"CST_COFINS", "SITUACAO_TRIBUTARIA_COFINS"},
        {"ALIQUOTA_PIS", "ALIQUOTA_PERCENTUAL_PIS"},
        {"ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_COFINS"},
        {"IVA_INCISO", "IVA_INCISO"},
        {"ALIQ_ICMS_INTERNA_UF_DESTINO", "ALIQ_ICMS_INTERNA_UF_DESTINO"},
        {"PERCENTUAL_ICMS_INTER_PART", "PERCENTUAL_ICMS_INTER_PART"},
        {"ALIQ_INT_REDUCAO_DEST_DIFAL", "ALIQ_INT_REDUCAO_DEST_DIFAL"},
        {"ALIQUOTA_ICMS_INTER", "ALIQUOTA_ICMS_INTER"},
        {"PERCENTUAL_COMBATE_POBREZA", "PERCENTUAL_COMBATE_POBREZA"},
    };
    return copiados;
}

} // namespace trelm::sales_invoices
