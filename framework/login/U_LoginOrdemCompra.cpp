/*
 * Holds a login dialog that lets the user try again, and a check that can refuse a purchase
 * order's destination. The two share no state: the dialog reports through the fields of TCF_Login,
 * the check through its return value.
 */
#include "framework/login/U_LoginOrdemCompra.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>

namespace trelm {

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget* parent) : TCF_Login(parent)
{
    setObjectName(QStringLiteral("F_LoginOrdemCompra"));
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}

// Unlike the base handler, this accepts only after a successful login; a failure keeps the dialog
// open with the focus on the password.
void TF_LoginOrdemCompra::B_OkClick()
{
    if (ConectaUsuario()) {
        conectou = true;
        accept();
        return;
    }
    conectou = false;
    ui::error(QStringLiteral("Senha e usuário não combinam !"));
    // ConectaUsuario() doesn't touch current_user when it fails, so a name from an earlier success
    // is removed here.
    current_user.clear();
    Edit2->setFocus();
}

bool VerificaProcedencia(dataset::Query& ordem)
{
    const QVariant destino = ordem.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).value();
    const QVariant exige = BuscaCampo("trelm_pec.destino_abate", "exige_conferencia_assinatura",
                                      "id_destino_abate", "", destino);
    // Only the value 1 turns the check on; null or another number lets the order pass.
    if (exige.isNull() || exige.toInt() != 1)
        return true;
    const bool inserindo = ordem.state() == dataset::State::Insert;
    // An edit that keeps its destination passes unchecked: a change from 3 to 5 is examined, 5
    // left at 5 is not.
    const bool mudouDestino = ordem.state() == dataset::State::Edit &&
                              ordem.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).oldValue() != destino;
    if (!inserindo && !mudouDestino)
        return true;

    const QVariant idOrdem = ordem.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).value();
    db::Params p;
    p.set(QStringLiteral("id_ordem_compra_gado"), idOrdem);
    // Takes the highest acceptance over the order's receipts, with a missing signature record
    // counted as 0: receipts with 0 and 1 give 1 and pass, 0 and a missing one give 0 and stop.
    // The GROUP BY matters: without it an order with no receipts would return one null row, read
    // as 0, instead of no row.
    const db::Result r = Database1().execute(
        QStringLiteral("select max(nvl(ras.documentacao_aceita,0)) documentacao_aceita\n"
                       "  from trelm_pec.recebimento_gado rg\n"
                       "  left join trelm_pec.recebimento_gado_assinatura ras\n"
                       "    on ras.id_recebimento_gado_assinatura = rg.id_recebimento_gado_assinatura\n"
                       " where rg.id_ordem_compra_gado = :id_ordem_compra_gado\n"
                       " group by rg.id_ordem_compra_gado"),
        p, QStringLiteral("VerificaProcedencia"));
    if (r.rowCount() == 0 || r.value(0, 0).toInt() != 0)
        return true;
    const QString sigla = BuscaCampo("trelm_pec.destino_abate", "sigla", "id_destino_abate", "", destino).toString();
    ui::warning(QStringLiteral("Atenção! Não é permitido informar a Procedência ") + sigla +
                QStringLiteral(" pois a Ordem de Compra ") + idOrdem.toString() +
                QStringLiteral(" possui Recebimento sem Conferência de Assinatura ou com a Documentação Recusada."));
    return false;
}

} // namespace trelm
