#pragma once
// The rules of a manual note's child lists that need no window: the header totals summed from
// the lines, the receivables' sum against the note's total, the tax lines' treatment texts,
// amount and manual tax types, the CFOP against the note's destination, a third party's access
// key and a container row.

#include <QString>

#include <vector>

namespace trelm::sales_invoices {

// The line columns the totals read.
struct ItemTotalNota {
    QString unidade;
    double quantidade = 0, peso = 0, valorUnitario = 0, valorTotal = 0;
    double descontoValor = 0, descontoPercentual = 0;
    double inss = 0, irrf = 0, iss = 0, ipi = 0, ipiValor = 0, valorIcmsSt = 0; // rates in percent
};

// What the totals read of the note and of the line editor.
struct CabecalhoTotalNota {
    double totalProdutos = 0; // as typed, kept when the lines give nothing
    double valorIpi = 0;
    double despesasAcessorias = 0;
    double descontoValor = 0;
    double descontosNota = 0; // sum of the note's discount rows
    bool incideIss = false;   // the company's ISS flag
    // Lines entered by their total on a complementary note: their stored total counts.
    bool totalDoItem = false;
};

// The header columns after the sum.
struct TotaisNota {
    double totalProdutos = 0, valorIpi = 0, valorTotal = 0, descontoValor = 0;
    double peso = 0, volumes = 0, valorIcmsSt = 0;
};

TotaisNota CalculaValores(const CabecalhoTotalNota& nota, const std::vector<ItemTotalNota>& itens);

// The warning when the receivables' sum and the note's total differ at two decimals; empty when
// they agree.
QString AvisoTotalTitulo(double somaTitulos, double totalNota);

// The treatment text stored with a tax line (1 to 5); other codes have none.
QString TextoTipoTributacao(int tipo);
// Tax amount of a line: rate × base / 100, the cents' halves to the even neighbour.
double ImpostoDebitado(double base, double aliquota);
// Tax types the database generates and that cannot be typed by hand.
bool TipoImpostoSomenteGerado(int tipo);

// The refusal of a CFOP kind ("DE" inside the state, "FE" outside, "EI" export/import) for a
// note of the company's state going to `ufNota` ("EX" abroad); empty when it fits.
QString RecusaNaturezaPorEstado(const QString& ufEmpresa, const QString& ufNota, const QString& tipoNatureza);

// A third party's access key typed for a referenced document; empty when it is accepted.
QString RecusaChaveTerceiro(const QString& chave);

// A container row: service order, container number and type, each required in that order.
QString RecusaContainer(const QString& numeroOs, const QString& numeroContainer, const QString& tipoContainer);

} // namespace trelm::sales_invoices
