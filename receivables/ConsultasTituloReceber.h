#pragma once
// The statements of the receivables list: its query (with the optional sections that
// PesquisaTituloReceber switches and the sort marker), its update statements, the companies, and
// the single-title report's query.

#include "platform/dataset/Query.h"

#include <QString>
#include <QStringList>

namespace trelm::receivables {

QStringList SqlTituloReceber();
dataset::UpdateSql Upd_Titulo_Receber();
QString SqlEmpresaTituloReceber();
// :CHAVE, :HOJE.
QString SqlRelatorioTituloReceber();

} // namespace trelm::receivables
