#pragma once
// "Listagem de Títulos a Receber": the list's rows as they stand with the situation marks, the
// company chosen, the totals of the value, received and updated columns, and the user.

#include "framework/reports/ListagemTitulos.h"

namespace trelm::receivables {

std::unique_ptr<ListagemDeTitulos> MontaListagemTitulosReceber(const dataset::Query& titulos, bool abertos, bool liquidados,
                                                                bool vencidos, const QString& empresa, const QString& usuario,
                                                                const QDateTime& emissao, const QImage& logotipo);

} // namespace trelm::receivables
