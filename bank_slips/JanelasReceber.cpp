/*
 * Keeps one shared pair of pointers to the receivables windows and guards the access to them.
 * ListaReceber and DetalheReceber ask Janelas_Receber again on each call, so a pointer that is set
 * or cleared takes effect at once. The default InsereInconsistencia writes a batch message
 * straight to the database.
 */
#include "bank_slips/JanelasReceber.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Session.h"

#include <stdexcept>

namespace trelm::bank_slips {

JanelasReceber& Janelas_Receber()
{
    // Built on the first call with both pointers null. It holds plain pointers and owns neither
    // window.
    static JanelasReceber janelas;
    return janelas;
}

ListaTitulosReceber& ListaReceber()
{
    if (!Janelas_Receber().lista)
        throw std::runtime_error("A tela de Títulos a Receber não está aberta.");
    return *Janelas_Receber().lista;
}

DetalheTituloReceber& DetalheReceber()
{
    if (!Janelas_Receber().detalhe)
        throw std::runtime_error("A tela de Detalhe do Título a Receber não está aberta.");
    return *Janelas_Receber().detalhe;
}

void ListaTitulosReceber::InsereInconsistencia(double sequencial_titulo_receber, const QString& msg)
{
    // The row's key comes from the sequence. No commit is issued here.
    Database1().execute(QStringLiteral("INSERT INTO TRELM_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, "
                                       "SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (TRELM_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, "
                                       ":SEQUENCIAL_TITULO_RECEBER, :MSG)"),
                        db::Params()
                            .set(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), sequencial_titulo_receber, db::FieldType::Float)
                            .set(QStringLiteral("MSG"), msg, db::FieldType::String));
}

} // namespace trelm::bank_slips
