#pragma once
// The data of a slaughter batch's weighing report: the batch's header row, its carcass list and
// the totals by species, classification, typification and quality. Plain functions on the
// module's session, so that every layout and every writer of the report (printed or as a text
// file) reads the same rows without an editor window.

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace trelm::purchase_orders {

// The batch's header row ("Q_PesagemCarcaca").
struct CabecalhoRomaneio {
    qlonglong lote = 0;
    QVariant numeroLote, sequencia, ordemCompra;
    QString pecuarista;  // the settlement invoice's supplier, else the owner of the batch's receiving
    QString propriedade; // the settlement's property, else the receiving's, else the order's
    QString cidade, uf;
    QVariant cabecas;    // heads placed in the batch's pens
    QString especie;     // the batch's species, as one text
    QString dataInicio;  // "DD/MM/YYYY", empty without a start
    QString horaInicio;  // "HH24:MI", empty without a start
    QDate dataAbate;     // the order's slaughter date
    QString destino;     // "SIGLA - DESCRICAO" of the batch's slaughter destination
    QString observacoes;
    QVariant codigoEmpresa; // the order's company
};
CabecalhoRomaneio LeCabecalhoRomaneio(qlonglong lote);

// One carcass weighing of the batch ("Q_Principal"), in weighing-id order.
struct CarcacaRomaneio {
    qlonglong id = 0;
    int item = 0; // position in the list, from 1
    QVariant carcaca1, carcaca2;
    double peso1 = 0, peso2 = 0, total = 0, pesoArroba = 0;
    QString sigla, tipificacao, qualidade, classificacao, especie;
    QVariant idTipificacao, idEspecie;
    bool pesagemUnica = false;   // species weighed as one piece ("U")
    qlonglong sequenciaAbate = 0;   // with only registered carcasses: the registration's sequence
    qlonglong sequenciaRegistro = 0; // otherwise: the registration's sequence where one exists
};
// Every carcass of the batch; with somenteRegistradas only those with a slaughter registration.
std::vector<CarcacaRomaneio> LeCarcacasRomaneio(qlonglong lote, bool somenteRegistradas);

// The range of the report: carcass weighings of the batch whose id lies between the two.
struct FaixaRomaneio {
    qlonglong lote = 0;
    double primeira = 0, ultima = 0;
};

// "Q_Totalizacao" of one species (0: every species), sanitary slaughters included.
struct TotalizacaoRomaneio {
    double totalFinal = 0, qtdeCabecas = 0, media = 0, mediaArroba = 0;
    double qtdeItens = 0, totalItens = 0, mediaItens = 0, mediaArrobaItem = 0, totalArroba = 0;
};
TotalizacaoRomaneio LeTotalizacao(const FaixaRomaneio& f, qlonglong especie);

struct EspecieRomaneio {
    qlonglong id = 0;
    QString descricao;
};
// The species of the carcasses in the range and of the sanitary slaughters ("Q_TotalEspecie").
std::vector<EspecieRomaneio> LeEspeciesRomaneio(const FaixaRomaneio& f);
// Distinct species among the carcasses in the range.
int ContaEspeciesRomaneio(const FaixaRomaneio& f);

// A row of a totals table.
struct LinhaTotalRomaneio {
    QString especie, classificacao, tipificacao, qualidade;
    double quantidade = 0, peso = 0, media = 0;
    double mediaArroba = 0, valorArroba = 0; // the classification table with prices
};

// How the typification, quality and per-class tables count a carcass: by halves of 0.5 head
// (each half under its own typification and quality) or whole, under the first ones.
enum class Contagem { PorBanda, PorCarcaca };

// Carcasses in the range by classification, descending ("Q_CalcTotalClassif").
std::vector<LinhaTotalRomaneio> LeTotalClassificacao(const FaixaRomaneio& f, qlonglong especie);
std::vector<LinhaTotalRomaneio> LeTotalTipificacao(const FaixaRomaneio& f, qlonglong especie, Contagem c);
std::vector<LinhaTotalRomaneio> LeTotalQualidade(const FaixaRomaneio& f, qlonglong especie, Contagem c);
// By species, classification, typification and quality, every species ("Q_TotalLayout_D").
std::vector<LinhaTotalRomaneio> LeTotalLayoutD(const FaixaRomaneio& f, Contagem c);
// By classification and unit price of the batch's price rows: each carcass counts once for each
// distinct unit price of its classification; a classification without a price row is missing.
std::vector<LinhaTotalRomaneio> LeClassificacaoPrecos(const FaixaRomaneio& f, qlonglong especie);

// First 30 characters of the company's name; empty when there is no such company.
QString RazaoSocialRomaneio(const QVariant& codigoEmpresa);

} // namespace trelm::purchase_orders

namespace trelm::purchase_orders {

// The configured layout of the weighing report as compared: the text upper-cased, Null empty.
QString LayoutRomaneio(const QVariant& configuracao);
// A text setting of the company's cattle parameters (TRELM_PEC.PARAMETROS); empty when missing.
QString TextoParametroRomaneio(const QVariant& codigoEmpresa, const char* coluna);

} // namespace trelm::purchase_orders
