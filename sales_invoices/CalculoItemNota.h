#pragma once
// The arithmetic of one line of a manual outgoing note, without a window: the line total from
// quantity or weight and unit price (Valor_Total) or the unit price from a typed total
// (Valor_Unitario), the discount, the line's share of the note's accessory expenses, IPI, the
// ICMS base with its reduction, ICMS, PIS and COFINS, the deduction of ICMS and the poverty fund
// from the PIS/COFINS bases, and the reset of the interstate-destination base. The item editor
// copies the line and its context in and the results back.

#include <QString>
#include <QVariant>

#include <functional>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

// Two decimals, half up with a tolerance of 0.0001 on the cents; exact values are kept.
double Truncar(double valor);
// `casas` decimals, halves to the even neighbour.
double RedondaValores(double valor, int casas);
// Decimals of the note's currency: none for a company of country 5860 invoicing in its national
// currency, else two.
int CasasMoeda(const QVariant& codigoPaisEmpresa, const QVariant& indiceNota, const QVariant& moedaNacional);
// The database's rounding of a value to `casas` decimals.
double arredondarValorMoeda(db::Session& sessao, double valor, int casas);

// The item columns the arithmetic reads and writes.
struct LinhaItemNota {
    QString unidade;
    double quantidade = 0, peso = 0, valor_unitario = 0, valor_total = 0;
    double desconto_valor = 0, desconto_percentual = 0, despesas_acessorias = 0;
    double ipi = 0, ipi_valor = 0, base_calculo_ipi = 0;
    bool base_icms_manual = false, base_pis_manual = false, base_cofins_manual = false;
    double base_calculo_icms = 0, reducao_base_icms = 0, icms = 0, valor_icms_nfe = 0, icms_diferido = 0;
    double base_calculo_pis = 0, aliquota_percentual_pis = 0, valor_pis_nfe = 0;
    double base_calculo_cofins = 0, aliquota_percentual_cofins = 0, valor_cofins_nfe = 0;
    double base_calculo_icms_uf_destino = 0, aliq_icms_interna_uf_destino = 0, percentual_combate_pobreza = 0;
    double valor_combate_pobreza = 0;
};

// What the line's arithmetic reads of the note, the company, the recipient and the editor.
struct ContextoLinhaNota {
    QString ramoAtividade;       // the company's line of business ("AGRI" multiplies the quantity)
    QString campoDesconto;       // "VALOR", "PERC" or empty: the discount field last left
    double despesasNota = 0;     // the note's accessory expenses
    double totalProdutosNota = 0; // the header's products total (valorTotalProdutosNota)
    bool notaPdv = false;        // a point-of-sale note keeps the gross value
    bool notaComplementar = false;
    bool somaIpiBaseIcms = false;
    bool paginaIva = false;      // the IVA page is in the tab row
    bool transferenciaIcms = false;
    // Quantity, weight or unit price changed since their field was entered.
    bool valoresMudaram = false;
    // The recipient is a taxpayer (INDICADOR 1) buying as final consumer.
    bool contribuinteConsumidorFinal = false;
    bool deduzIcmsPis = false, deduzFcpPis = false, deduzIcmsCofins = false, deduzFcpCofins = false;
    double baseCheiaAnterior = 0; // v_base_cheia of the last computation
    // The note currency's rounding (arredondarValorMoeda with CasasMoeda).
    std::function<double(double)> arredondaMoeda;
};

struct ResultadoLinhaNota {
    double totalProdutosNota = 0; // valorTotalProdutosNota after the line
    double baseCheia = 0;         // v_base_cheia
    // The double destination base ran: an empty internal rate and poverty-fund percentage
    // were taken as 0 and are written back to the line as 0.
    bool baseDuplaDestino = false;
};

ResultadoLinhaNota Valor_Total(LinhaItemNota& linha, const ContextoLinhaNota& contexto);
// Nothing on an ICMS-transfer note.
ResultadoLinhaNota Valor_Unitario(LinhaItemNota& linha, const ContextoLinhaNota& contexto);

} // namespace trelm::sales_invoices
