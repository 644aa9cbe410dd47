#pragma once
// The statements of "Faturamento de Entrada" besides the order list (ListaFaturamento.h): the
// company list, the company's parameters, the search window's lists (its entity codes: framework/forms/CamposPesquisa.h), and the carcass
// view. One text per statement; every value goes as a bind, named in the comment.

#include <QStringList>

namespace trelm::invoicing {

// The companies the user may work on. No parameter.
QStringList SqlEmpresas();
// The company's row of TRELM_PEC.PARAMETROS, as the main and the shortcuts windows read it
// (RESSARCIMENTO_AUTOMATICO null read as "N"). :CODIGO_EMPRESA.
QStringList SqlParametros();
// The company's materials parameters. :CODIGO_EMPRESA.
QStringList SqlParametrosMateriais();
// How many producer invoices an order has (QUANTIDADE). :ID_ORDEM_COMPRA_GADO.
QStringList SqlNotasProdutor();
// The entity type ids of the adviser and the rancher codes. :ASSESSOR, :PECUARISTA.
QStringList SqlTipoEntidade();
// The species list with "<Todas>" (id 0) first. No parameter.
QStringList SqlEspecies();
// The classified carcasses of an order's slaughter batches. :ID_ORDEM_COMPRA_GADO.
QStringList SqlCarcacas();

} // namespace trelm::invoicing
