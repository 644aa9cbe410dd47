#pragma once
// "Listagem de Títulos a Pagar": the list's rows as they stand, with the situation marks and the
// company chosen, the totals of the four money columns, and the footer with the user.

#include "framework/reports/ListagemTitulos.h"

#include <QDateTime>
#include <QImage>

#include <memory>

namespace trelm::payables {

struct CabecalhoListagemTitulos {
    bool abertos = false, liquidados = false, vencidos = false, pagfor = false;
    QString empresa;   // "(01) NAME" or "<Todas>"
    QString usuario;
    QDateTime emissao;
    QImage logotipo;
};

using ListagemTitulos = ListagemDeTitulos;
// The listing over the list's query (kept alive while the report is shown).
std::unique_ptr<ListagemTitulos> MontaListagemTitulos(const dataset::Query& titulos, const CabecalhoListagemTitulos& c);

} // namespace trelm::payables
