#pragma once
// The sanitary inspection certificate and the animal-product transit guide: what an installation
// configures of its pre-printed forms (the routine names that pick the page geometry, the fixed
// establishment texts, the positions of its totals blocks) and the totals blocks themselves,
// printed on the matrix printer from the data the certificate window gathers.
//
// The layout comes from built-in defaults overridden, key by key, by the installation's file of
// KEY=VALUE lines named by the setting TRELM_LAYOUT_CERTIFICADO.

#include "platform/report/MatrixPrinter.h"

#include <QDate>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace trelm::sales_invoices {

class LayoutCertificado {
public:
    // The defaults with the installation's file over them (a file that cannot be read leaves the
    // defaults).
    static LayoutCertificado instalacao();
    // The defaults with `texto` (KEY=VALUE lines) over them.
    static LayoutCertificado deTexto(const QString& texto);
    static QString textoPadrao();

    QString valor(const QString& chave) const { return valores_.value(chave); }
    // "linha,coluna" of a key; (0, 0), printed nowhere, when absent or malformed.
    QPoint posicao(const QString& chave) const;
    // The guide ("G1".."G10") or certificate ("C1".."C7") layout a routine name belongs to;
    // empty for any other name.
    QString layoutGuia(const QString& rotina) const { return layoutDe(QStringLiteral("guia."), 10, QStringLiteral("G"), rotina); }
    QString layoutCertificado(const QString& rotina) const { return layoutDe(QStringLiteral("certificado."), 7, QStringLiteral("C"), rotina); }

private:
    QString layoutDe(const QString& prefixo, int quantos, const QString& letra, const QString& rotina) const;
    QMap<QString, QString> valores_;
};

// Page geometry of a form; a value left out keeps what the printer had.
struct GeometriaFormulario {
    std::optional<int> linhas, colunas, linhasPorPolegada, cpi;
    void aplica(report::MatrixPrinter& rd) const;
};
// The guide's geometry for its layout; `comestivel` is asked only by the layouts that depend on
// whether the note's products are edible (G9, G10).
GeometriaFormulario GeometriaGuia(const QString& layout, int comestivel);
GeometriaFormulario GeometriaCertificado(const QString& layout);

// What the totals blocks print: the current row of the certificate query, the typed parameters,
// the routine's running fields and the e-document manager's row.
struct DadosTotaisCertificado {
    // Row.
    QString notas, pontoEmbarque, remetente, rariridoza, destino, estabelecimentoOrigem, cidade;
    QDate dataEmissao;
    // Typed.
    QString serie, grau1, grau2, horaLacre, numeroLacre, meioTransporte, sif, estabelecimentoDigitado;
    int vias = 0;
    // Fields of the routine.
    double totalPeso = 0, totalQuantidade = 0;
    QString consignatarioIni;
    bool imprimeDiversos = false;
    int col = 0;
    // The manager's selected note.
    QString cidadeEmpresaEdoc, nomeEmpresaEdoc;
    // Switches.
    bool imprimeDadosCertificado = false; // IMPRIME_DADOS_CERTIFICADO 1
    bool metodoC = false;                 // calculo_faturamento "METODO_C"
    QDate hoje;
};

// The document's data for one issued note (:NOTA_SAIDA, the note's key): one row per item
// description, unit, product and note. `porCodigoSif` groups also by the product's SIF code
// (CODIGO_PRODUTO_SIF) and leaves the emission date out.
QString SqlRelatorioCertificado(bool porCodigoSif);
// The distinct edible marks (0 when empty) of the products of the company's notes numbered
// :NOTA_SAIDA (every series), for :EMPRESA; the inedible mark first, so that a load mixing
// both takes the inedible form.
QString SqlProdutoComestivel();
// IMPRIME_DADOS_CERTIFICADO, and the series, degrees, copies and SIF switch with their defaults,
// of the company's sales parameters (:EMPRESA).
QString SqlVerificaImprimeDados();
QString SqlParametroImpressaoCertificado();

// The totals blocks, one per form layout.
void ImprimeTotaisCertificadoSanitario(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l);
void ImprimeTotaisCertificadoSanitarioModelo2(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l);
void ImprimeTotaisGuiaTransitoModelo1(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l);
void ImprimeTotaisGuiaTransitoModelo2(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l);
void ImprimeTotaisGuiaTransitoModelo3(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l);
void ImprimeTotaisGuiaTransitoModelo4(report::MatrixPrinter& rd, const DadosTotaisCertificado& d, const LayoutCertificado& l);

} // namespace trelm::sales_invoices
