#pragma once
// The taxpayer identification type (TIPO_CONTRIBUINTE) of the tax and vehicle-tax pages. Banks
// read it in one of two encodings, so each page keeps its own: "1" is a CNPJ on some pages and a
// CPF on others. A default meant for the paying company is that page's CNPJ code, and the same
// stored value shows as what the page's bank reads.

#include <QString>

namespace trelm::payment_methods {

enum class CodificacaoContribuinte {
    CnpjUm,   // "1" CNPJ, "2" CPF
    CnpjDois, // "2" CNPJ, "1" CPF
};

// The radio list of a page, "value=caption;…" (CNPJ, CPF, then the codes both encodings share).
QString ListaContribuinte(CodificacaoContribuinte codificacao);
// The code that stands for a CNPJ.
QString CodigoCnpj(CodificacaoContribuinte codificacao);
// The encoding of a tax or vehicle-tax page by its name (TabTributoBB, TabIpvaItau, ...); pages
// that carry no taxpayer type are reported as CnpjUm.
CodificacaoContribuinte CodificacaoDaPagina(const QString& pagina);
// Whether the page is one of the pages with a taxpayer type.
bool TemContribuinte(const QString& pagina);
// The taxpayer an FGTS check box sets on a new row (`caixa`: ckPagFGTSBB and ckPagFGTSReal on the
// slip pages of Banco do Brasil and Real, "<page>_FGTS" on the bills pages of Sicoob, Sofisa and
// Banrisul): the company, in the encoding of that bank's tax page. Without a known box, the
// modality's bank decides.
QString ContribuinteDoFgts(const QString& caixa, int bancoModalidade);

} // namespace trelm::payment_methods
