#pragma once
// The rules of road freight documents that need no window: the three emission modes and what
// the browse's buttons allow in each, the title-data decision and the arguments of the invoice
// generation, the panels of the title dialog, numbering and series of a new document, the freight
// arithmetic, the CFOP of a UF pair, the standard remarks and the one-model rule of the carried
// invoices.

#include "platform/db/Params.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

// ---- modes and buttons -------------------------------------------------------------------

enum class ModoFrete { CTRC, CTeHomologacao, CTeProducao };
// Plain CTRC unless UTILIZA_CTE is 1; then production only with environment 1.
ModoFrete ModoEmissaoFrete(int utilizaCte, int ambienteCte);

struct BotoesFrete {
    bool exclui = false;
    bool imprime = false;
    bool visualiza = false;
    bool cancelar = false;
    bool liberar = false;
    bool manifesto = false; // both manifest buttons
    bool liberarEmissao = false;
    QString legendaLiberarEmissao;
};
// The browse's buttons for the current row.
BotoesFrete EstadoBotoesFrete(ModoFrete modo, const QString& situacao, int liberado, bool direitoExcluir);

// ---- title data ---------------------------------------------------------------------------

struct CondicoesTitulo {
    bool coligada = false;    // the payer is a group company and so is the title supplier
    bool terceiros = false;   // the payer is outside the group and the company bills such freight
    bool configurado = false; // gerar_titulo_frete_ctrc = 1
    bool precisaDialogo() const { return coligada || configurado || terceiros; }
};
// The conditions of one document (its company's parameters and its paying party).
CondicoesTitulo CondicoesTituloFrete(db::Session& sessao, const QVariant& idFreteCtrc);

// What the title dialog hands back (the browse's public title fields).
struct DadosTituloFrete {
    QString objeto_custo;
    QString observacao;
    QDateTime vencimento_pagar;
    QString empenho_pagar;
    QString objeto_custo_receber;
    QString especie_cobranca_receber;
    QDateTime vencimento_receber;
    QString observacao_receber;
    QString empenho_receber;
};
// The refusal after the dialog was accepted (empty: the title data are complete).
QString RecusaDadosTitulo(const CondicoesTitulo& c, const DadosTituloFrete& d, bool incluiTituloPagar);
// The ten arguments of gera_nota, bound in their order.
db::Params ArgumentosGeraNota(const QVariant& idFreteCtrc, const CondicoesTitulo& c, const DadosTituloFrete& d,
                              const QDateTime& dataBanco);

// ---- title dialog panels ------------------------------------------------------------------

struct PaineisTitulo {
    bool pagar = true;
    bool receber = true;
    bool vencimentoPagar = true;
    int altura = 399;
    QString legendaPagar = QStringLiteral("Título a Pagar");
};
PaineisTitulo DecidePaineisTitulo(const CondicoesTitulo& c, bool incluiTituloPagar);

// ---- numbering and series -----------------------------------------------------------------

struct ParametrosFrete {
    QVariant fornecedorTituloFrete;
    int utilizaCte = 0;
    int ambienteCte = 0;
    int controlaCtrcEmpresa = 0;
    int icmsPagoTomador = 0;
    QString serieCte;
    QString observacaoCtrc;
};
// The freight parameters of a company; every switch 0 when it has no freight supplier.
ParametrosFrete LeParametrosFrete(db::Session& sessao, const QVariant& empresa);
// The number of a new document: environment 2 counts per company or over the companies sharing
// the numbering; CT-e production takes the company's CT-e counter; otherwise 1.
double NumeroNovoFrete(db::Session& sessao, const QVariant& empresa, const ParametrosFrete& p);
QString SerieNovoFrete(db::Session& sessao, const QVariant& empresa, const ParametrosFrete& p);

// ---- arithmetic ---------------------------------------------------------------------------

// Round(10^n × v) / 1000 for n = 3, else / 100; ties to even.
double ArredondaValor(int casas, double valor);
// The freight of a weight (kg) at a price per tonne, to three decimals and then two.
double SubtotalFrete(double pesoKg, double valorTonelada);

struct ValoresFrete {
    double subtotal = 0, secCat = 0, despesas = 0, pedagio = 0, outros = 0;
    double aliquota = 0;
    double icms = 0; // kept when base or rate is zero
};
struct TotaisFrete {
    double base = 0, icms = 0, total = 0;
};
// Base and total; the tax follows the base whenever base and rate are given, so the total never
// adds a tax of an older base.
TotaisFrete CalculaTotalFrete(const ValoresFrete& v, int icmsPagoTomador);

// ---- CFOP, remarks ------------------------------------------------------------------------

// The refusal of Frete_Natureza_Operacao's arguments (empty: they are usable).
QString RecusaNaturezaOperacao(int quemPaga, const QString& ufRemetente, const QString& ufDestinatario);
// The CFOP of the UF pair; null without a row.
QVariant CfopFrete(db::Session& sessao, const QString& ufRemetente, const QString& ufDestinatario);

// The remark with the standard remark appended as a new line; nothing when it has no room.
std::optional<QString> ComObservacaoPadrao(const QString& observacao, const QString& padrao);
// The conservation line of the carried goods ("CONGELADO" wins over "RESFRIADO"); empty.
QString CondicaoEspecialTransporte(db::Session& sessao, const QVariant& notaSaidaTransportada, int notaPropria);

// ---- carried invoices ---------------------------------------------------------------------

// The refusal of a carried invoice of `modelo` when the document's first stored one has another.
QString RecusaModeloNota(db::Session& sessao, const QVariant& idFreteCtrc, const QString& modelo);
QString DescricaoModeloNota(const QString& modelo);

} // namespace trelm::sales_invoices
