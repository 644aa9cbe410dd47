/*
 * Previews the slaughter report of one batch, reading its data first and passing the logo, current
 * user and present time along with it.
 */
#include "purchase_orders/U_OrdemCompraDetalheRomaneioAbate.h"

#include "framework/trelm/U_TRELM.h"
#include "purchase_orders/RomaneioLaser.h"

#include <QDateTime>

namespace trelm {

TF_OrdemCompraDetalheRomaneioAbate::TF_OrdemCompraDetalheRomaneioAbate(QWidget* parent) : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRomaneioAbate"));
    setWindowTitle(QStringLiteral("Romaneio Abate"));
}

void TF_OrdemCompraDetalheRomaneioAbate::visualizarRomaneio(double id_lote_abate)
{
    // The id arrives as a double, and the cast drops any fraction before it is used as key.
    const purchase_orders::DadosLayoutN d = purchase_orders::LeDadosLayoutN(static_cast<qlonglong>(id_lote_abate));
    Preview(this, purchase_orders::RelatorioLayoutN(d, LogotipoEmpresa(), UsuarioAtual(), QDateTime::currentDateTime()));
}

} // namespace trelm
