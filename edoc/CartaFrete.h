#pragma once
// The freight voucher of a subcontracted trip's CT-e ("carta frete", three copies on one page)
// and the trip's fuel orders (two on a sheet): their data, the printing log and the reports.

#include "platform/report/BandReport.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace trelm::edoc {

// The vouchers of the CT-e under `chave` that are also selected (key 1), one row per voucher;
// own-fleet subcontractors (a carrier with one of the companies' CNPJ) are left out.
QStringList SqlCartaFrete(int chave);

// The memo lines and captions a voucher prints by whether it carries a CIOT registration.
struct TextosCartaFrete {
    QStringList memos[3]; // advance, driver and contract copies
    QString contrato;     // the contract caption of every copy
    QString terceiraVia;  // the contract copy's caption
};
TextosCartaFrete textosCartaFrete(const QString& registroCiot);

// What a printing run decides for the whole report.
struct OpcoesCartaFrete {
    bool semValor = false; // the "Sem Valor" watermark of a draft reprint
    QImage logo;
};

// The voucher report over rows of SqlCartaFrete: a page per CT-e, three copies per voucher.
// The column RETIRAR_CABECALHO 1 prints the header only for a voucher with a CIOT registration.
report::BandReport relatorioCartaFrete(const report::DataSource& dados, const OpcoesCartaFrete& opcoes);

// True when the session user may print a valid second copy.
bool usuarioSegundaVia();
// One row of the printing log for the voucher, with the session user and the server's time.
void registrarEmissaoCartaFrete(const QVariant& sequencialCartaFrete);

// The fuel orders of the trips of the CT-e under key 5 (not manual, not cancelled, not yet
// turned into an incoming invoice), ordered by order code.
QStringList SqlAbastecimentoViagem();
// Two half-page orders to an A4 sheet, the dividing line under the first of each sheet.
report::BandReport relatorioAbastecimentoViagem(const report::DataSource& dados, const QImage& logo);

} // namespace trelm::edoc
