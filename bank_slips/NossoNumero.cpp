#include "bank_slips/NossoNumero.h"

#include "platform/db/TransactionScope.h"

namespace trelm::bank_slips {

QString GeraNossoNumero(db::Session& sessao, double sequencialTituloReceber)
{
    {
        // The block's COMMIT belongs to the scope: it commits only a transaction it started
        // itself, and joins the caller's one through a savepoint otherwise.
        db::TransactionScope transacao(sessao);
        sessao.execute(QStringLiteral("BEGIN "
                                      "TRELM_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(P_SEQUENCIAL_TITULO_RECEBER => :P_SEQUENCIAL_TITULO_RECEBER); "
                                      "COMMIT; "
                                      "END;"),
                       db::Params().set(QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"), sequencialTituloReceber,
                                        db::FieldType::Float),
                       QStringLiteral("GeraNossoNumero"));
        transacao.commit();
    }
    const db::Result numero = sessao.execute(
        QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TRELM_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :1"),
        db::Params().set(QStringLiteral("1"), sequencialTituloReceber, db::FieldType::Float),
        QStringLiteral("GeraNossoNumero"));
    if (numero.rowCount() == 0 || numero.isNull(0, 0))
        return {};
    return numero.value(0, 0).toString();
}

} // namespace trelm::bank_slips
