#pragma once
// The listing of a titles list ("Listagem de Títulos a Pagar", "... a Receber"): the list's rows
// as they stand, the situation marks and the company chosen in the header, the totals of the
// money columns, and the footer with the print time and the user. Each list gives its columns.

#include "platform/report/BandReport.h"
#include "platform/report/QueryData.h"

#include <QDateTime>
#include <QImage>

#include <memory>
#include <utility>
#include <vector>

namespace trelm::dataset {
class Query;
}

namespace trelm {

struct ColunaListagemTitulos {
    const char* titulo;
    const char* campo;
    double x, largura; // mm from the left margin
    bool dinheiro;     // right-aligned with two decimals, totalled
};

struct CabecalhoListagem {
    QString titulo;
    std::vector<std::pair<QString, bool>> marcas; // the situation boxes and whether they are checked
    QString empresa; // "(01) NAME" or "<Todas>"
    QString usuario;
    QDateTime emissao;
    QImage logotipo;
};

struct ListagemDeTitulos {
    std::unique_ptr<report::QueryData> dados;
    report::BandReport relatorio;
};
// The listing over the list's query (kept alive while the report is shown).
std::unique_ptr<ListagemDeTitulos> MontaListagemDeTitulos(const dataset::Query& titulos, const CabecalhoListagem& c,
                                                          const std::vector<ColunaListagemTitulos>& colunas);

} // namespace trelm
