#pragma once
// The payment receipts of the selected payables: which layout the installation prints, the date
// window of the typed payment date, the wording of a receipt of the payments of one date, the
// closing sentence, and the receipts themselves as a page model (one receipt per supplier and
// settled flag, or per payable in layout A), read from the statements below. No widget.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace trelm::db {
class Session;
}

namespace trelm::payables {

enum class LayoutRecibo { A, B, C, D, E, F };

// IMPRIME_RECIBO_PAGAR: "LAYOUT_B" .. "LAYOUT_F"; anything else is layout A.
LayoutRecibo LayoutDoRecibo(const QString& imprimeReciboPagar);
// Layouts C and D print the payments of one date and ask for it.
bool PedeDataPagamento(LayoutRecibo layout);
// Copies on each page ("1ª Via", "2ª Via").
int ViasDoRecibo(LayoutRecibo layout);

// The date bound to the receipts: the typed one when it lies between 01/01/1970 and today plus
// 3650 days (both included), else none (the receipt is dated with the database's date).
QVariant DataDoRecibo(const QDate& digitada, const QDate& hoje);

// "referente ao pagamento total/final/parcial do(s):" from the number of payments of the payable
// and whether it was settled on the payment date; empty without payments.
QString TextoReferente(int qtdBaixas, const QDate& dataBaixa, const QDate& dataPagamento);
// The closing sentence; layout F closes an unsettled payables' receipt without the discharge.
QString FechoRecibo(LayoutRecibo layout, bool baixaLiquidada);

// One receipt (one page copy is printed per via).
struct Recibo {
    double codigoFornecedor = 0;   // the supplier's code, or the customer's when `cliente`
    bool cliente = false;
    QVariant codigoEmpresa;
    bool baixaLiquidada = true;
    bool todasAsSituacoes = false; // settled and open payables in one receipt (layout D)
    double valorPago = 0;          // paid on the receipt's payables, of any date (Q_Pagamento)
    QString razaoSocial, endereco, cidade, cgc;
    QString titulos, emissoes, vencimentos, observacao;
    QString dataExtenso;           // "05 de MARÇO de 2026"
    double valor = 0;              // the value received
    QString valorExtenso;          // in words, without parentheses
    QString referente;             // the wording line
    QString fecho;
    QStringList formasPagamento;   // C, D: descriptions; F: the four-part lines
    QStringList observacoes;       // C
    // Layout A.
    double valorTitulo = 0, acrescimos = 0, descontos = 0, liquido = 0;
    QString recebemosDe, dataVencimentoDesc, banco, agencia, conta, uf, fone;
};

// The company block of the receipts (the company of the current payable).
struct EmpresaRecibo {
    QString razaoSocial, filial, endereco, cidade, cidadeUf, fone, cgc, inscricao, cgcFormatado, inscricaoFormatada;
};
EmpresaRecibo LeEmpresaRecibo(db::Session& sessao, const QVariant& empresa);

// The latest paying payment date of a payable (layouts C and D); null when it has none.
QVariant UltimaDataPagamento(db::Session& sessao, double chave);

// The receipts of the payables listed in key 0 of the key lists (the caller fills it). `data` is
// the bound receipt date (null: none). Layouts B, C, E and F: one per company, supplier (or
// customer) and settled flag, stating what was paid on its own payables; D: one per company and
// supplier; A: one per payable.
std::vector<Recibo> MontaRecibos(db::Session& sessao, LayoutRecibo layout, const QVariant& data);
// VALOR_PAGO of the payables of one receipt (Q_Pagamento).
double ValorPagoRecibo(db::Session& sessao, const Recibo& recibo);

} // namespace trelm::payables
