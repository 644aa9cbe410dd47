#pragma once
// The matrix layouts of road freight: the freight document form filled into the pre-printed
// CTRC form (48 × 100, 6 lpi, 10 cpi; the remark at 8 lpi) and the manifest conference report
// (51 × 170, 20 cpi, lines counted from 0), printed by the freight documents browse and by the
// cargo manifest list through the same routine. Data come as rows keyed by upper-case column.

#include "platform/report/MatrixPrinter.h"

#include <QDate>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace trelm::db {
class Result;
class Session;
}

namespace trelm::sales_invoices {

using Registro = QVariantMap;

// Carriage returns and line feeds among the first n characters replaced by blanks, n being the
// length of the text without its leading and trailing blanks; the length does not change.
QString RemoveChar(const QString& linha);

// The remark of the form: the document's remark, then its RNTRC, insurer, policy and
// endorsement and who bears the insurance, joined into one line and trimmed.
QString ObservacaoFormularioFrete(const Registro& frete);
inline constexpr int kLimiteObservacaoFormulario = 390;

// A rural property for the form: PROPRIEDADE, CIDADE, UF, ENDERECO, INSCRICAO, CPF. Nothing when
// the id is empty or not found.
std::optional<Registro> PropriedadeRuralFrete(db::Session& sessao, const QVariant& id);

void ConfiguraFormularioFrete(report::MatrixPrinter& rd);
// One document on the current page: `frete` a row of the browse's Q_Fretes, `cidadeEmpresa` the
// issuing company's city.
void ImprimeFormularioFrete(report::MatrixPrinter& rd, const Registro& frete, const QString& cidadeEmpresa,
                            const std::optional<Registro>& propriedadeRemetente,
                            const std::optional<Registro>& propriedadeDestinatario);

// Every invoice of every cargo manifest of a freight document, by note number.
QString SqlRelatorioManifesto();
std::vector<Registro> Registros(const db::Result& r);

void ConfiguraRelatorioManifesto(report::MatrixPrinter& rd);
// Header, rows on lines 9 to 41 and one footer per page; `cidadeRodape` the company box's city,
// `hoje` the computer's date. Returns the rows printed (0: nothing was printed).
int ImprimeRelatorioManifesto(report::MatrixPrinter& rd, const std::vector<Registro>& linhas, const QString& cidadeRodape,
                              const QDate& hoje);

} // namespace trelm::sales_invoices
