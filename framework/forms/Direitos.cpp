/*
 * Asks the server package, in one query on the given session, which of insert, update and delete
 * are forbidden.
 */
#include "framework/forms/Direitos.h"

#include "platform/db/Session.h"

namespace trelm {

TDireitos LeDireitos(db::Session& sessao)
{
    const db::Result r = sessao.execute(QStringLiteral(
        "SELECT NVL(trelm.pkg_trelm.get_NO_INSERT,0) NO_INSERT, NVL(trelm.pkg_trelm.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(trelm.pkg_trelm.get_NO_DELETE,0) NO_DELETE from DUAL"));
    // NVL turns a null right into 0, so null, 0, 2 or a missing row allows and 1 forbids.
    const auto proibe = [&](const char* coluna) { return r.rowCount() > 0 && r.value(0, QString::fromLatin1(coluna)).toDouble() == 1.0; };
    return {proibe("NO_INSERT"), proibe("NO_UPDATE"), proibe("NO_DELETE")};
}

} // namespace trelm
