#pragma once
// Pieces the NF-e text file's queries share (ConsultasNFeTexto.cpp for the incoming kinds and the
// source itself, ConsultasNFeTextoSaida.cpp for the outgoing ones): money as the emitter reads it
// and in the Brazilian form of the remarks, and the column groups every kind writes alike.

#include <QStringList>

// Money with a point and two decimals, no group separator (an absent value is 0.00).
#define DINHEIRO(x) "TO_CHAR(NVL(" x ", 0), 'FM999999999999990.00')"
// Money in the remarks: a point for thousands, a comma for decimals.
#define BRASIL(x) "TRANSLATE(TO_CHAR(NVL(" x ", 0), 'FM999,999,999,990.00'), ',.', '.,')"

// A phone as the file carries it: digits only, its last ten (left-padded with blanks to eleven,
// the first dropped, blanks removed); an absent phone is one blank.
#define FONE(x) "NVL(TRANSLATE(SUBSTR(LPAD(TRELM.SO_NUMERO(" x "), 11, ' '), 2, 10), 'X ', 'X'), ' ')"

namespace trelm::edoc::texto {

// The issuing company E with its town CI.
// The company's columns; an incoming invoice of a cattle purchase leaves the municipal
// registration blank.
QStringList colunasEmitente(bool inscricaoMunicipal = true);
// The totals of an outgoing invoice NS (with its sales parameters P), up to VNF; the discount and
// the document total are the kind's own expressions.
QStringList totaisSaida(const QString& desconto = QStringLiteral("NS.DESCONTO_VALOR"),
                        const QString& total = QStringLiteral("NS.VALOR_TOTAL"));
// The carrier TR: name, registration (legal persons only), address, state, town, transport
// document line ("X04|" + CNPJ, "X05|" + CPF, "X05| " without either).
QStringList colunasTransportadora();
// Who stands in for the carrier TR of an outgoing invoice NS whose CNPJ has no digits: the
// customer on FOB, the company E (with its town CI) on CIF. The customer's columns are given as
// expressions, since each kind reaches its customer differently.
struct ClienteTransporte {
    const char* nome;
    const char* tipoPessoa;
    const char* documento;
    const char* inscricao;
    const char* endereco;
    const char* numero;
    const char* cidade;
    const char* uf;
};
// The carrier's columns (as colunasTransportadora) with the stand-in applied to every field.
QStringList colunasTransportadoraSaida(const ClienteTransporte& cliente);
// The item columns every kind shares after its own source `X` (ID for the order, CPROD, XPROD,
// NCM, CFOP, UCOM, Q, VU, VT, CST, BC, AL, RED, CST_IPI, VIPI, BIPI, AIPI, CST_PIS, BPIS, APIS,
// VPIS, CST_COFINS, BCOF, ACOF, VCOF; with `comNota` also INFADPROD, the item's note; with
// `semBase` the ICMS base is left blank). Ends with the select list: the caller adds FROM.
QStringList colunasItem(bool comNota = false, bool semBase = false);

} // namespace trelm::edoc::texto
