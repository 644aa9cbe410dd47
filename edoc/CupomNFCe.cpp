/*
 * Small stateless helpers for NFC-e receipts: one binds the receipt's key, one names the fields of
 * a consult, and one reads a receipt's row through the session the caller passes in.
 */
#include "edoc/CupomNFCe.h"

#include "platform/db/Session.h"

namespace trelm::edoc {

db::Params paramsCupom(double idCupom)
{
    db::Params p;
    p.set(QStringLiteral("ID_CUPOM"), idCupom, db::FieldType::Float);
    return p;
}

QString camposConsultaNFCe()
{
    return QStringLiteral("nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,"
                          "serie,nprotcanc,xmldestinatario");
}

CupomNFCe lerCupomNFCe(db::Session& pdv, double idCupom)
{
    const db::Result r =
        pdv.execute(QStringLiteral("SELECT SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER, TIPO_EMISSAO_NFCE,"
                                   " SITUACAO_CUPOM_IGNORADO FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
                    db::Params().set(QStringLiteral("P_ID_CUPOM"), idCupom, db::FieldType::Float),
                    QStringLiteral("Q_NFCe"));
    if (!r.rowCount())
        return {};
    // The values fill `CupomNFCe` by position, so their order must follow the struct's fields: all
    // four are strings, and a swap would still compile.
    return {r.value(0, QStringLiteral("SITUACAO")).toString(), r.value(0, QStringLiteral("CHAVE_ACESSO")).toString(),
            r.value(0, QStringLiteral("TIPO_EMISSAO_NFCE")).toString(),
            r.value(0, QStringLiteral("SITUACAO_CUPOM_IGNORADO")).toString()};
}

} // namespace trelm::edoc
