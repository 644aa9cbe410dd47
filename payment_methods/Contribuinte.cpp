/*
 * Holds the one table that ties each tax or vehicle-tax page to its taxpayer encoding, and derives
 * the radio list, the CNPJ code and the FGTS default from it. The FGTS default goes from check box
 * or bank to that bank's tax page, then through the table to the code, so a changed encoding needs
 * changing in one place.
 */
#include "payment_methods/Contribuinte.h"

namespace trelm::payment_methods {

namespace {

struct PaginaContribuinte {
    const char* pagina;
    CodificacaoContribuinte codificacao;
};

using enum CodificacaoContribuinte;

// Banco do Brasil, Real and Bradesco CNAB 240 read "1" as a CNPJ, and so do the vehicle-tax
// pages of Itaú and Santander; the tax pages of Unibanco, Itaú, Santander, Sicoob, Sofisa and
// Banrisul read "2" as a CNPJ.
const PaginaContribuinte kPaginas[] = {
    {"TabTributoBB", CnpjUm},         {"TabTributoReal", CnpjUm},       {"TabIpvaReal", CnpjUm},
    {"TabIpvaItau", CnpjUm},          {"TabIpvaSantander", CnpjUm},     {"TabTributoBradesco", CnpjUm},
    {"TabIpvaBradeco", CnpjUm},       {"TabTributoUnb", CnpjDois},      {"TabTributoItau", CnpjDois},
    {"TabTributoSantander", CnpjDois}, {"TbSTributoSicoob", CnpjDois},  {"tabSofisaTributo", CnpjDois},
    {"tabBanrisulTributo", CnpjDois},
};

// The match is exact, including case, so the table must repeat the page names letter for letter.
// Null lets TemContribuinte tell an unlisted page from one that really uses CnpjUm.
const PaginaContribuinte* paginaDe(const QString& pagina)
{
    for (const PaginaContribuinte& p : kPaginas)
        if (pagina == QLatin1String(p.pagina))
            return &p;
    return nullptr;
}

} // namespace

QString ListaContribuinte(CodificacaoContribuinte codificacao)
{
    const QString comum =
        QStringLiteral("3=NIT / PIS / PASEP;4=CEI;6=NB;7=Nº do Título;8=DEBCAD;9=REFERÊNCIA");
    // Only codes 1 and 2 trade meaning; CNPJ comes first in both lists.
    return (codificacao == CnpjUm ? QStringLiteral("1=CNPJ;2=CPF;") : QStringLiteral("2=CNPJ;1=CPF;")) + comum;
}

QString CodigoCnpj(CodificacaoContribuinte codificacao)
{
    return codificacao == CnpjUm ? QStringLiteral("1") : QStringLiteral("2");
}

CodificacaoContribuinte CodificacaoDaPagina(const QString& pagina)
{
    const PaginaContribuinte* p = paginaDe(pagina);
    return p ? p->codificacao : CnpjUm;
}

bool TemContribuinte(const QString& pagina)
{
    return paginaDe(pagina) != nullptr;
}

// The box "ckPagFGTSBB" leads to TabTributoBB and gives "1"; an empty box with bank 756 leads to
// TbSTributoSicoob and gives "2".
QString ContribuinteDoFgts(const QString& caixa, int bancoModalidade)
{
    struct Caixa {
        const char* caixa;
        int banco;
        const char* paginaTributo;
    };
    static const Caixa kCaixas[] = {
        {"ckPagFGTSBB", 1, "TabTributoBB"},
        {"ckPagFGTSReal", 356, "TabTributoReal"},
        {"TbSContasTributosComCodigoBarrasSicoob_FGTS", 756, "TbSTributoSicoob"},
        {"tabSofisaContasTributosComCodigoBarras_FGTS", 637, "tabSofisaTributo"},
        {"tabBanrisulContasTributosComCodigoBarras_FGTS", 41, "tabBanrisulTributo"},
    };
    // The bank is compared only when the box name is empty. What matches no entry gets "2".
    for (const Caixa& c : kCaixas)
        if (caixa == QLatin1String(c.caixa) || (caixa.isEmpty() && bancoModalidade == c.banco))
            return CodigoCnpj(CodificacaoDaPagina(QLatin1String(c.paginaTributo)));
    return QStringLiteral("2");
}

} // namespace trelm::payment_methods
