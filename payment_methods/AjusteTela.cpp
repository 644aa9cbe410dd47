/*
 * Works out how the payment entry screen must look for a bank, layout and payment code, as data
 * keyed by control name instead of by touching controls. AjustaTela picks the function of the
 * bank, which fills an EstadoTela with visibility, enabling, captions, active pages, column
 * defaults and an ordered list of actions for the caller to run. PaginasAoMostrar does the same
 * for the pages of two older layouts, and junta lays one state over another. AjustaFavorecido
 * works on the row instead: it asks the caller which controls are visible and returns the columns
 * to change, so it depends on the screen's current state.
 */
#include "payment_methods/AjusteTela.h"

#include "payment_methods/Codigos.h"

#include <algorithm>

namespace trelm::payment_methods {

namespace {

bool em(const QString& codigo, std::initializer_list<const char*> lista) { return CodigoEm(codigo, lista); }

// Null and empty text are both empty; a numeric 0 is not, because its text is "0".
bool vazio(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

// Goes in front of the payment's own text in the captions of the Santander tax and IPVA pages.
const QString kSemCodigoBarras = QStringLiteral("Tributos e Impostos SEM código de barras - ");
const QString kDDMMAAAA = QStringLiteral("Exercício (DDMMAAAA)");
const QString kMMAAAA = QStringLiteral("Exercício (MMAAAA)");
// The same two formats with the date pattern in quotes, used by the Santander and Real captions;
// Banco do Brasil, Itaú and Bradesco use the plain ones.
const QString kDDMMAAAAAspas = QStringLiteral("Exercício (\"DDMMAAAA\")");
const QString kMMAAAAAspas = QStringLiteral("Exercício (\"MMAAAA\")");

// Radio items enabled exactly for the codes listed.
struct ItemServico {
    const char* grupo;
    // Zero-based position in the radio group. aplicaItens joins it to grupo as "grupo:item", the
    // form in which a single radio item is named throughout this code.
    int item;
    std::vector<const char*> codigos;
};

// Built once on the first call and shared afterwards. Read it by code: "05" enables items 0, 2, 5
// and 8 of rgTipoServicoItau and nothing in rgTipoServicoDupItau. A new payment code has to be
// added to every row where it is allowed, since a code found in no row, such as "45", leaves all
// the items disabled.
const std::vector<ItemServico>& itensServicoItau()
{
    static const std::vector<ItemServico> itens{
        {"rgTipoServicoItau", 0, {"01", "02", "03", "05", "10", "41"}},
        {"rgTipoServicoItau", 1, {"01", "02", "03", "10", "41"}},
        {"rgTipoServicoItau", 2, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}},
        {"rgTipoServicoItau", 3, {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}},
        {"rgTipoServicoItau", 4, {"01", "02", "03", "10", "41", "60"}},
        {"rgTipoServicoItau", 5, {"01", "02", "03", "05", "10", "41"}},
        {"rgTipoServicoItau", 6, {"01", "02", "03", "10", "41"}},
        {"rgTipoServicoItau", 7, {"01", "02", "03", "10", "41"}},
        {"rgTipoServicoItau", 8, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}},
        {"rgTipoServicoDupItau", 0, {"13", "30", "31"}},
        {"rgTipoServicoDupItau", 1, {"13", "30", "31"}},
        {"rgTipoServicoDupItau", 2, {"19", "28"}},
    };
    return itens;
}

// Same shape as the Itaú table but with its own codes, so the two cannot be merged: "04" enables
// only item 4 of rgTipoServicoBradesco here and is absent from the Itaú rows, while "60" is found
// only there. It serves the CNAB 240 layout; the other Bradesco layout does not use it.
const std::vector<ItemServico>& itensServicoBradesco()
{
    static const std::vector<ItemServico> itens{
        {"rgTipoServicoBradesco", 0, {"01", "02", "03", "05", "10", "41"}},
        {"rgTipoServicoBradesco", 1, {"01", "02", "03", "10", "41"}},
        {"rgTipoServicoBradesco", 2, {"01", "02", "03", "05", "10", "30", "31", "41", "43"}},
        {"rgTipoServicoBradesco", 3, {"16", "17", "18", "19", "21", "22", "25", "27"}},
        {"rgTipoServicoBradesco", 4, {"01", "02", "03", "04", "10", "41"}},
        {"rgTipoServicoBradesco", 5, {"01", "02", "03", "05", "10", "41"}},
        {"rgTipoServicoBradesco", 6, {"01", "02", "03", "10", "41"}},
        {"rgTipoServicoBradesco", 7, {"01", "02", "03", "10", "41"}},
        {"rgTipoServicoBradesco", 8, {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}},
        {"rgTipoServicoDupBradesco", 0, {"30", "31"}},
        {"rgTipoServicoDupBradesco", 1, {"13", "30", "31"}},
        {"rgTipoServicoDupBradesco", 2, {"19", "28"}},
    };
    return itens;
}

void aplicaItens(EstadoTela& e, const std::vector<ItemServico>& itens, const QString& codigo)
{
    // Every item in the table is written, enabled or disabled, so that nothing enabled for an
    // earlier code stays so after the code changes.
    for (const ItemServico& i : itens) {
        const bool habilitado = std::any_of(i.codigos.begin(), i.codigos.end(),
                                            [&](const char* c) { return codigo == QLatin1String(c); });
        e.habilita(QStringLiteral("%1:%2").arg(QLatin1String(i.grupo)).arg(i.item), habilitado);
    }
}

// Code "11" where the title page is followed by a tax page that only an FGTS payment shows:
// paginas are the credit, title and tax pages.
void contasComFgts(EstadoTela& e, const EntradaTela& in, const QString& controle, const QStringList& paginas,
                   const char* painelFgts, std::initializer_list<const char*> outrosPaineis)
{
    // paginas needs at least three entries. paginaUnica has to come first because it marks the tax
    // page as hidden; the next line then shows it again for an FGTS payment. The title page stays
    // the active one in both cases.
    e.paginaUnica(controle, paginas, paginas[1]);
    e.mostra(paginas[2], in.fgts);
    e.mostra(QLatin1String(painelFgts), in.fgts);
    for (const char* p : outrosPaineis)
        e.mostra(QLatin1String(p), false);
    // The default purpose is offered only for payments that are not FGTS; with FGTS no default is
    // recorded for the column.
    if (!in.fgts)
        e.padroes[QStringLiteral("FINALIDADE_DOC")] = QStringLiteral("98");
    e.acoes.push_back({acoes::RefazGrade, {}});
}

// Banco do Brasil. The chain picks page and panels by code and the lines after it run for every
// code. A code outside the chain therefore leaves pages and panels as they are but still sets the
// account fields, the service types and the FGTS check box.
void bancoDoBrasil(EstadoTela& e, const EntradaTela& in)
{
    const QString& c = in.codigo;
    const QString pc = QStringLiteral("pgFormaLancBB");
    const QStringList paginas{QStringLiteral("TabCreditoCCBB"), QStringLiteral("TabDupBancariaBB"),
                              QStringLiteral("TabTributoBB")};
    const auto favorecido = [&](bool nome, bool dados) {
        e.mostra(QStringLiteral("pnlFavorecidoBB"), nome);
        e.mostra(QStringLiteral("pnlDadosFavorecidoBB"), dados);
    };
    if (em(c, {"01", "02", "03", "04", "05", "10"})) {
        e.paginaUnica(pc, paginas, paginas[0]);
        favorecido(true, true);
    } else if (em(c, {"30", "31"})) {
        e.paginaUnica(pc, paginas, paginas[1]);
        favorecido(true, true);
        e.acoes.push_back({acoes::RefazGrade, {}});
    } else if (c == QLatin1String("11")) {
        // The favored party's name is shown without its document and account panel. contasComFgts
        // then chooses between the title page alone and the title page with the tax page, and
        // hides the other tax panels either way.
        favorecido(true, false);
        contasComFgts(e, in, pc, paginas, "pnlFGTSBB",
                      {"pnlTipoServicoTributoBB", "pnlDataExercicioBB", "pnlParcelaTributoBB", "pnlReceitaTributoBB",
                       "pnlValorOutrasEntidadesBB", "pnlIeTributoBB", "pnlDividaAtivaTributoBB"});
    } else if (em(c, {"16", "17", "18", "21", "22", "23", "24"})) {
        e.paginaUnica(pc, paginas, paginas[2]);
        favorecido(false, false);
        e.mostra(QStringLiteral("pnlFGTSBB"), false);
        e.mostra(QStringLiteral("pnlTipoServicoTributoBB"), false);
        e.mostra(QStringLiteral("pnlDataExercicioBB"), true);
        // "22", "23" and "24" share one form: instalment, state registration and active debt
        // panels appear together. "21" borrows just the registration panel from it, as the
        // pnlIeTributoBB line shows.
        const bool p22 = em(c, {"22", "23", "24"});
        e.mostra(QStringLiteral("pnlParcelaTributoBB"), p22);
        e.mostra(QStringLiteral("pnlReceitaTributoBB"), c == QLatin1String("18"));
        e.mostra(QStringLiteral("pnlValorOutrasEntidadesBB"), c != QLatin1String("21"));
        e.mostra(QStringLiteral("pnlIeTributoBB"), p22 || c == QLatin1String("21"));
        e.mostra(QStringLiteral("pnlDividaAtivaTributoBB"), p22);
        // The caption tells the user which date format to type, so it has to follow the code: full
        // date for "16", month and year with an instalment number for "21", month and year for the
        // rest of this branch.
        e.legenda[QStringLiteral("lblExercicioBB")] =
            c == QLatin1String("16")   ? kDDMMAAAA
            : c == QLatin1String("21") ? QStringLiteral("Exercício (MMAAAA) / N° Parcela")
                                       : kMMAAAA;
    }
    e.habilita(QStringLiteral("dbeCodBancoForn"), c != QLatin1String("10"));
    // Codes "02" and "10" take no supplier account, so branch, account and their digits are
    // locked. The bank code above is locked for "10" only.
    for (const char* n : {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"})
        e.habilita(QLatin1String(n), !em(c, {"02", "10"}));
    e.habilita(QStringLiteral("rgTipoServicoBB:0"), c != QLatin1String("05"));
    e.habilita(QStringLiteral("rgTipoServicoDupBB"), !em(c, {"30", "31"}));
    e.mostra(QStringLiteral("pnlTipoServPagBB"), c != QLatin1String("04"));
    // The check box is offered for "11" alone, the one code whose layout here depends on in.fgts.
    e.mostra(QStringLiteral("ckPagFGTSBB"), c == QLatin1String("11"));
}

// Santander. Unlike the other banks, page captions are built from in.textoSantander, so the
// caption has to be rewritten whenever the code changes. One local flag collects whether the
// observation panel is wanted, and it is applied at the end.
void santander(EstadoTela& e, const EntradaTela& in)
{
    const QString& c = in.codigo;
    const QString& t = in.textoSantander;
    // Selects the bank's own tab in the outer page control, whatever the code;
    // pgFormaLancSantander is the inner control that holds the pages by payment form.
    e.paginaAtiva[QStringLiteral("PageControl1")] = QStringLiteral("TabSantander");
    const QString pc = QStringLiteral("pgFormaLancSantander");
    const QStringList paginas{QStringLiteral("TabCreditoCCSantander"), QStringLiteral("TabDupBancariaSantander"),
                              QStringLiteral("TabTributoSantander"), QStringLiteral("TabIpvaSantander"),
                              QStringLiteral("TabContasTributosComCodigoBarrasSantander")};
    // i indexes paginas, so the order of that list is part of the logic: 0 credit, 1 title, 2 tax,
    // 3 IPVA, 4 accounts with a bar code.
    const auto pagina = [&](int i, const QString& legenda) {
        e.paginaUnica(pc, paginas, paginas[i]);
        e.legenda[paginas[i]] = legenda;
    };
    const auto favorecido = [&](bool sim) {
        e.mostra(QStringLiteral("pnlFavorecidoSantander"), sim);
        e.mostra(QStringLiteral("pnlDadosFavorecidoSantander"), sim);
    };
    bool observacao = false;
    if (em(c, {"01", "05", "10", "20", "35"})) {
        pagina(0, t);
        favorecido(true);
        // "35" uses the credit page like its neighbors but without the observation panel.
        observacao = c != QLatin1String("35");
        e.mostra(QStringLiteral("pnlTipoContaSantander"), false);
        e.mostra(QStringLiteral("pnlCamaraCompensacaoSantander"), false);
        e.mostra(QStringLiteral("pnlTipoServicoSantander"), true);
        // For "20" and "35" the FGTS panel is not mentioned, so it keeps the visibility it had.
        if (em(c, {"01", "05", "10"}))
            e.mostra(QStringLiteral("pnlFGTSSantander"), false);
    } else if (c == QLatin1String("03")) {
        pagina(0, t);
        favorecido(true);
        observacao = true;
        // "03" is the only code here that shows the account type and clearing house panels; the
        // branch above hides them again when the user moves to another credit code.
        e.mostra(QStringLiteral("pnlTipoContaSantander"), true);
        e.mostra(QStringLiteral("pnlCamaraCompensacaoSantander"), true);
        e.mostra(QStringLiteral("pnlTipoServicoSantander"), true);
        e.mostra(QStringLiteral("pnlFGTSSantander"), false);
    } else if (em(c, {"30", "31"})) {
        pagina(1, t);
        favorecido(true);
        e.acoes.push_back({acoes::RefazGrade, {}});
    } else if (c == QLatin1String("11")) {
        pagina(4, t);
        favorecido(true);
        // Actions are kept in the order they are added, so the bar code accounts are handled
        // before the grid is rebuilt.
        e.acoes.push_back({acoes::ContasComCodigoBarras, {}});
        e.padroes[QStringLiteral("FINALIDADE_DOC")] = QStringLiteral("98");
        e.acoes.push_back({acoes::RefazGrade, {}});
    } else if (em(c, {"16", "17", "18", "22", "23", "24"})) {
        pagina(2, kSemCodigoBarras + t);
        favorecido(false);
        e.mostra(QStringLiteral("pnlFGTSSantander"), false);
        e.mostra(QStringLiteral("pnlDataExercicioSantander"), true);
        e.mostra(QStringLiteral("pnlTipoServicoTributoSantander"), true);
        const bool p22 = em(c, {"22", "23", "24"});
        for (const char* p : {"pnlParcelaTributoSantander", "pnlIeTributoSantander", "pnlDividaAtivaTributoSantander"})
            e.mostra(QLatin1String(p), p22);
        e.mostra(QStringLiteral("pnlReceitaTributoSantander"), c == QLatin1String("18"));
        // Within this branch the amount for other entities is the counterpart of the three panels
        // above: "16", "17" and "18" show it, "22", "23" and "24" show those panels instead.
        e.mostra(QStringLiteral("pnlValorOutrasEntidadesSantander"), !p22);
        e.legenda[QStringLiteral("lblExercicioSantander")] = em(c, {"16", "18"}) ? kDDMMAAAAAspas : kMMAAAAAspas;
        // The reference fields are enabled for "16" and disabled for "17". Other codes do not
        // write them, so they keep the last state.
        if (em(c, {"16", "17"}))
            for (const char* n : {"lblReferenciaTributoSantander", "dbeReferenciaTributoSantander"})
                e.habilita(QLatin1String(n), c == QLatin1String("16"));
    } else if (em(c, {"25", "26", "27"})) {
        pagina(3, kSemCodigoBarras + t);
        favorecido(false);
    }
    // The supplier's bank may be changed only when the payable names no favored party of its own
    // and the code is not "01". For example, "03" with codigoFavorecido 0 opens the field, and
    // "03" with codigoFavorecido 12 locks it. The search button follows the field so that it
    // cannot get round the lock.
    const bool bancoLivre = c != QLatin1String("01") && in.codigoFavorecido == 0;
    e.habilita(QStringLiteral("dbeCodBancoFornSantander"), bancoLivre);
    e.habilita(QStringLiteral("psqBancoSantander1"), bancoLivre);
    // AjustaTela has already hidden this panel; this line decides its final state for Santander.
    e.mostra(QStringLiteral("pnlObservacao"), observacao);
}

// Itaú. Pages are switched through the local ativa instead of paginaUnica, because each branch
// names the pages it hides. The account fields and the service type table at the end apply to
// every code, also to one that no branch knows.
void itau(EstadoTela& e, const EntradaTela& in)
{
    const QString& c = in.codigo;
    const QString pc = QStringLiteral("pgFormaLancItau");
    const QString credito = QStringLiteral("TabCreditoCCItau"), dup = QStringLiteral("TabDupBancariaItau"),
                  tributo = QStringLiteral("TabTributoItau"), ipva = QStringLiteral("TabIpvaItau"),
                  pix = QStringLiteral("tbPIX");
    const auto favorecido = [&](bool nome, bool dados) {
        e.mostra(QStringLiteral("pnlFavorecidoItau"), nome);
        e.mostra(QStringLiteral("pnlDadosFavorecidoItau"), dados);
    };
    // Touches only the pages it is given. A page that is neither the active one nor in ocultas
    // keeps its visibility, as the credit page does for the tax codes, so a new page has to be
    // added to the lists of the branches that should hide it.
    const auto ativa = [&](const QString& pagina, const QStringList& ocultas) {
        e.paginaAtiva[pc] = pagina;
        e.mostra(pagina);
        for (const QString& p : ocultas)
            e.mostra(p, false);
    };
    if (em(c, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"})) {
        ativa(credito, {dup, tributo, ipva, pix});
        favorecido(true, true);
    } else if (em(c, {"13", "19", "28", "30", "31"})) {
        ativa(dup, {credito, tributo, ipva, pix});
        favorecido(true, true);
        // The title page serves five codes, but the payer panel belongs to "30" and "31" and is
        // hidden for "13", "19" and "28".
        e.mostra(QStringLiteral("pnlPagadorItau"), em(c, {"30", "31"}));
        e.acoes.push_back({acoes::RefazGrade, {}});
    } else if (em(c, {"16", "17", "18", "22"})) {
        ativa(tributo, {dup, ipva, pix});
        favorecido(true, false);
        e.mostra(QStringLiteral("pnlDataExercicioItau"));
        e.mostra(QStringLiteral("pnlTipoServicoTributoItau"));
        // These four panels appear for "22" and are hidden for "16", "17" and "18", which show the
        // amount for other entities instead.
        for (const char* p : {"pnlParcelaTributoItau", "pnlIeTributoItau", "pnlDividaAtivaTributoItau", "pnlHonorarioItau"})
            e.mostra(QLatin1String(p), c == QLatin1String("22"));
        e.mostra(QStringLiteral("pnlReceitaTributoItau"), c == QLatin1String("18"));
        e.mostra(QStringLiteral("pnlValorOutrasEntidadesItau"), em(c, {"16", "17", "18"}));
        // The payment code and reference number panels go together and belong to "16" alone.
        e.mostra(QStringLiteral("pnlCodigoPagamento"), c == QLatin1String("16"));
        e.mostra(QStringLiteral("pnlNumReferenciaItau"), c == QLatin1String("16"));
        e.legenda[QStringLiteral("lblExercicioItau")] = em(c, {"16", "18"}) ? kDDMMAAAA : kMMAAAA;
    } else if (em(c, {"25", "27"})) {
        ativa(ipva, {credito, dup, tributo, pix});
        favorecido(true, false);
    } else if (em(c, {"45", "47"})) {
        // The PIX page is shown beside the credit page; the active page stays, unless it is one
        // hidden here, when the page control moves to a page still shown.
        e.mostra(pix);
        for (const QString& p : {dup, tributo, ipva})
            e.mostra(p, false);
        // The two PIX codes exclude each other's input: "47" opens the QR code text and locks key
        // type and key, "45" does the reverse.
        const bool qr = c == QLatin1String("47");
        e.habilita(QStringLiteral("memoQRCode"), qr);
        e.habilita(QStringLiteral("cxTipoChave"), !qr);
        e.habilita(QStringLiteral("memoChave"), !qr);
        // Preselects the third radio item, as positions start at 0.
        e.itemEscolhido[QStringLiteral("cxDBRG_itau_pix")] = 2;
    }
    for (const char* n : {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau", "lblAgFornItau",
                          "lblDigAgFornItau", "lblContaFornItau", "lblDigContaFornItau"})
        e.habilita(QLatin1String(n), !em(c, {"02", "10"}));
    aplicaItens(e, itensServicoItau(), c);
}

// Real. It follows the Banco do Brasil pattern, a chain that selects page and panels and then
// lines that run for every code, with a fourth page for IPVA and quoted date formats in the
// captions.
void real(EstadoTela& e, const EntradaTela& in)
{
    const QString& c = in.codigo;
    const QString pc = QStringLiteral("pgFormaLancReal");
    const QStringList paginas{QStringLiteral("TabCreditoCCReal"), QStringLiteral("TabDupBancariaReal"),
                              QStringLiteral("TabTributoReal"), QStringLiteral("TabIpvaReal")};
    const auto favorecido = [&](bool nome, bool dados) {
        e.mostra(QStringLiteral("pnlFavorecidoReal"), nome);
        e.mostra(QStringLiteral("pnlDadosFavorecidoReal"), dados);
    };
    if (em(c, {"01", "02", "03", "10", "20", "41", "43"})) {
        e.paginaUnica(pc, paginas, paginas[0]);
        favorecido(true, true);
        // Of the seven credit codes, "01", "02", "03" and "10" also hide the exercise and FGTS
        // panels; "20", "41" and "43" leave them unchanged.
        if (!em(c, {"20", "41", "43"})) {
            e.mostra(QStringLiteral("pnlDataExercicio"), false);
            e.mostra(QStringLiteral("pnlFGTSReal"), false);
        }
    } else if (em(c, {"30", "31"})) {
        e.paginaUnica(pc, paginas, paginas[1]);
        favorecido(true, true);
        e.acoes.push_back({acoes::RefazGrade, {}});
    } else if (c == QLatin1String("11")) {
        favorecido(true, false);
        contasComFgts(e, in, pc, paginas, "pnlFGTSReal",
                      {"pnlDataExercicio", "pnlParcelaTributoReal", "pnlIeTributoReal", "pnlDividaAtivaTributoReal",
                       "pnlReceitaTributoReal", "pnlValorOutrasEntidadesReal", "pnlTipoServicoTributoReal"});
    } else if (em(c, {"16", "17", "18", "19", "22", "23", "24"})) {
        e.paginaUnica(pc, paginas, paginas[2]);
        favorecido(false, false);
        e.mostra(QStringLiteral("pnlFGTSReal"), false);
        e.mostra(QStringLiteral("pnlTipoServicoTributoReal"), true);
        const bool p22 = em(c, {"22", "23", "24"});
        // "19" is the one tax code without an exercise date: its panel is hidden here, and its
        // caption is skipped further down because nobody would see it.
        e.mostra(QStringLiteral("pnlDataExercicio"), c != QLatin1String("19"));
        for (const char* p : {"pnlParcelaTributoReal", "pnlIeTributoReal", "pnlDividaAtivaTributoReal"})
            e.mostra(QLatin1String(p), p22);
        e.mostra(QStringLiteral("pnlReceitaTributoReal"), c == QLatin1String("18"));
        e.mostra(QStringLiteral("pnlValorOutrasEntidadesReal"), em(c, {"16", "17", "18"}));
        if (c != QLatin1String("19"))
            e.legenda[QStringLiteral("lblExercicio")] = em(c, {"16", "18"}) ? kDDMMAAAAAspas : kMMAAAAAspas;
        if (em(c, {"16", "17"}))
            for (const char* n : {"lblReferenciaTributo", "dbeReferenciaTributo"})
                e.habilita(QLatin1String(n), c == QLatin1String("16"));
    } else if (em(c, {"25", "26", "27"})) {
        e.paginaUnica(pc, paginas, paginas[3]);
        favorecido(false, false);
    }
    // Written for every code, not just the IPVA ones: the instalment panel is hidden by "27" and
    // shown again by any other code.
    e.mostra(QStringLiteral("pnlParcelaIpvaReal"), c != QLatin1String("27"));
    e.habilita(QStringLiteral("dbeCodBancoFornReal"), c != QLatin1String("01"));
    e.habilita(QStringLiteral("psqBancoReal1"), c != QLatin1String("01"));
    e.habilita(QStringLiteral("dbCcFornReal"), !em(c, {"02", "10"}));
    e.habilita(QStringLiteral("dbDigCcFornReal"), !em(c, {"02", "10"}));
    // The title service type is locked for "30" and "31", which are the codes that show the title
    // page alone.
    e.habilita(QStringLiteral("rgTipoServicoDupReal"), !em(c, {"30", "31"}));
    e.mostra(QStringLiteral("ckPagFGTSReal"), c == QLatin1String("11"));
}

// Unibanco numbers its payment forms differently: "05", "06" and "07" are taxes here, while "05"
// is a credit at Banco do Brasil and Itaú. The code lists therefore cannot be shared between
// banks.
void unibanco(EstadoTela& e, const EntradaTela& in)
{
    const QString& c = in.codigo;
    const QString pc = QStringLiteral("pgFormaLancUnb");
    const QStringList paginas{QStringLiteral("TabCreditoCCUnb"), QStringLiteral("TabDupBancariaUnb"),
                              QStringLiteral("TabTributoUnb")};
    const auto favorecido = [&](bool nome, bool dados) {
        e.mostra(QStringLiteral("pnlFavorecidoUnb"), nome);
        e.mostra(QStringLiteral("pnlDadosFavorecidoUnb"), dados);
    };
    if (em(c, {"01", "02", "03", "04"})) {
        e.paginaUnica(pc, paginas, paginas[0]);
        favorecido(true, true);
    } else if (em(c, {"30", "31"})) {
        e.paginaUnica(pc, paginas, paginas[1]);
        favorecido(true, true);
        e.acoes.push_back({acoes::RefazGrade, {}});
    } else if (em(c, {"05", "06", "07"})) {
        e.paginaUnica(pc, paginas, paginas[2]);
        favorecido(true, false);
        // The tax page holds more panels than these three codes need, so the unused ones are
        // hidden explicitly before the needed ones are shown.
        for (const char* p : {"pnlFGTSUnb", "pnlParcelaTributoUnb", "pnlIeTributoUnb", "pnlDividaAtivaTributoUnb"})
            e.mostra(QLatin1String(p), false);
        for (const char* p : {"pnlDataExercicioUnb", "pnlValorOutrasEntidadesUnb", "pnlTipoServicoTributoUnb"})
            e.mostra(QLatin1String(p), true);
        e.mostra(QStringLiteral("pnlTipoDocumentoTribUnb"), c == QLatin1String("07"));
        // Year comes first for this bank. The end of March 2024 is typed as 202403 for "07" and as
        // 20240331 for "05" and "06".
        e.legenda[QStringLiteral("lblExercicioUnb")] =
            c == QLatin1String("07") ? QStringLiteral("Exercício (AAAAMM)") : QStringLiteral("Exercício (AAAAMMDD)");
        for (const char* n : {"lblReferenciaTributoUnb", "dbeReferenciaTributoUnb"})
            e.habilita(QLatin1String(n), c != QLatin1String("05"));
    }
    e.mostra(QStringLiteral("pnlReceitaTributoUnb"), c == QLatin1String("05"));
    e.mostra(QStringLiteral("psqCodPagGPSUnb"), c == QLatin1String("07"));
    e.habilita(QStringLiteral("rgCamaraCompensacaoUnb:2"), c == QLatin1String("01"));
    // The six service type items fall into two groups: 0 to 3 for "01" and "02", 4 and 5 for "04".
    // An empty code, before a payment form is chosen, also enables the second group, while "03"
    // disables all six.
    for (int i = 0; i <= 3; ++i)
        e.habilita(QStringLiteral("rgTipoServicoUnb:%1").arg(i), em(c, {"01", "02"}));
    for (int i = 4; i <= 5; ++i)
        e.habilita(QStringLiteral("rgTipoServicoUnb:%1").arg(i), c == QLatin1String("04") || c.isEmpty());
}

// Bradesco in the CNAB 240 layout. Panels follow the Itaú rules closely, but pages go through
// paginaUnica, and "11" has a page of its own for accounts with a bar code.
void bradescoCnab240(EstadoTela& e, const EntradaTela& in)
{
    const QString& c = in.codigo;
    const QString pc = QStringLiteral("pgFormaLancBradesco");
    const QStringList paginas{QStringLiteral("TabCreditoCCBradesco"), QStringLiteral("TabDupBancariaBradesco"),
                              QStringLiteral("TabTributoBradesco"), QStringLiteral("TabIpvaBradeco"),
                              QStringLiteral("TabContasTributosComCodigoBarras")};
    const auto favorecido = [&](bool nome, bool dados) {
        e.mostra(QStringLiteral("pnlFavorecidoBradesco"), nome);
        e.mostra(QStringLiteral("pnlDadosFavorecidoBradesco"), dados);
    };
    if (em(c, {"01", "02", "03", "04", "05", "10", "41", "43"})) {
        e.paginaUnica(pc, paginas, paginas[0]);
        favorecido(true, true);
    } else if (em(c, {"19", "30", "31"})) {
        e.paginaUnica(pc, paginas, paginas[1]);
        favorecido(true, true);
        e.acoes.push_back({acoes::RefazGrade, {}});
    } else if (c == QLatin1String("11")) {
        e.paginaUnica(pc, paginas, paginas[4]);
        favorecido(true, true);
        // The title grid is not rebuilt for "11" at this bank; the bar code accounts action is the
        // only one queued.
        e.acoes.push_back({acoes::ContasComCodigoBarras, {}});
    } else if (em(c, {"16", "17", "18", "22"})) {
        e.paginaUnica(pc, paginas, paginas[2]);
        favorecido(true, false);
        e.mostra(QStringLiteral("pnlDataExercicioBradesco"));
        e.mostra(QStringLiteral("pnlTipoServicoTributoBradesco"));
        for (const char* p : {"pnlParcelaTributoBradesco", "pnlIeTributoBradesco", "pnlDividaAtivaTributoBradesco",
                              "pnlHonorarioBradesco"})
            e.mostra(QLatin1String(p), c == QLatin1String("22"));
        e.mostra(QStringLiteral("pnlReceitaTributoBradesco"), c == QLatin1String("18"));
        e.mostra(QStringLiteral("pnlValorOutrasEntidadesBradesco"), em(c, {"16", "17", "18"}));
        e.mostra(QStringLiteral("pnlCodigoPagamentoBradesco"), c == QLatin1String("16"));
        e.mostra(QStringLiteral("pnlNumReferenciaBradesco"), c == QLatin1String("16"));
        e.legenda[QStringLiteral("lblExercicioBradesco")] = em(c, {"16", "18"}) ? kDDMMAAAA : kMMAAAA;
    } else if (em(c, {"25", "27"})) {
        e.paginaUnica(pc, paginas, paginas[3]);
        favorecido(true, false);
    } else if (em(c, {"45", "47"})) {
        // TabPix is not in paginas, so paginaUnica cannot select it. The five regular pages are
        // hidden one by one and the PIX page is then shown and made active. For the other codes it
        // is AjustaTela that hides TabPix.
        for (const QString& p : paginas)
            e.mostra(p, false);
        e.mostra(QStringLiteral("TabPix"));
        e.paginaAtiva[pc] = QStringLiteral("TabPix");
        const bool qr = c == QLatin1String("47");
        // "45" pays by key and "47" by QR code; the fields of the form not in use are locked.
        e.habilita(QStringLiteral("cxDBRG_tipo_chave_pix"), !qr);
        e.habilita(QStringLiteral("DBM_chave_pix"), !qr);
        e.habilita(QStringLiteral("DBM_pix_qrcode"), qr);
        e.itemEscolhido[QStringLiteral("cxDBRG_tipo_do_pagamento")] = 0;
    }
    // Labels are disabled along with their fields, so that a locked supplier account also looks
    // locked.
    for (const char* n : {"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco",
                          "lblAgFornBradesco", "lblDigAgFornBradesco", "lblContaFornBradesco", "lblDigContaFornBradesco"})
        e.habilita(QLatin1String(n), !em(c, {"02", "10"}));
    aplicaItens(e, itensServicoBradesco(), c);
}

// Bradesco in any layout other than CNAB 240. The payment forms live in PageControl2, and the same
// control is laid out by PaginasAoMostrar when the screen is shown, so a change to a code's page
// or caption usually belongs in both functions.
void bradescoPagfor(EstadoTela& e, const EntradaTela& in)
{
    const QString& c = in.codigo;
    const QString pc = QStringLiteral("PageControl2");
    const QStringList paginas{QStringLiteral("TabSheet_cc"), QStringLiteral("TabSheet_doc"),
                              QStringLiteral("TabSheet_terceiro"), QStringLiteral("TabSheet_ChequeOp"),
                              QStringLiteral("TabDDA")};
    // An empty legenda keeps the page's present caption. mostraControle is false for "01" only,
    // where the visibility of PageControl2 is left as it is.
    const auto pagina = [&](int i, const QString& legenda, bool mostraControle = true) {
        e.paginaUnica(pc, paginas, paginas[i]);
        if (!legenda.isEmpty())
            e.legenda[paginas[i]] = legenda;
        if (mostraControle)
            e.mostra(pc);
    };
    if (c == QLatin1String("01")) {
        pagina(0, QStringLiteral("Crédito em Conta Corrente"), false);
        // Defaults are recorded only while a row is being inserted, so an existing payment does
        // not get its document type replaced.
        if (in.inserindo)
            e.padroes[QStringLiteral("TIPO_DOCUMENTO")] = QStringLiteral("05");
    } else if (c == QLatin1String("02")) {
        pagina(3, {});
    } else if (c == QLatin1String("03")) {
        pagina(1, QStringLiteral("DOC - Documento de Ordem de Crédito"));
    } else if (c == QLatin1String("05")) {
        pagina(0, QStringLiteral("Crédito em Conta Corrente Real Time"));
    } else if (c == QLatin1String("07")) {
        pagina(1, QStringLiteral("TED CIP"));
        if (in.inserindo)
            e.padroes[QStringLiteral("CAMPO_LIVRE")] = QStringLiteral("C");
    } else if (c == QLatin1String("08")) {
        pagina(1, QStringLiteral("TED STR"));
    } else if (c == QLatin1String("31")) {
        // Written without pagina: the third-party page is shown and three others hidden, but no
        // active page is set and TabDDA is not touched.
        e.mostra(paginas[2]);
        for (int i : {0, 1, 3})
            e.mostra(paginas[i], false);
        e.mostra(pc);
    } else if (c == QLatin1String("30")) {
        pagina(4, QStringLiteral("Rastreamento de Titulos (DDA)"));
        // Panel14 needs a known supplier bank other than Bradesco itself: 341 shows it, 237 and 0
        // hide it.
        e.mostra(QStringLiteral("Panel14"), in.bancoFornecedor != 0 && in.bancoFornecedor != 237);
    }
}

// Citibank codes have three digits, so "71" would match nothing here. The bank has just a credit
// and a title page.
void citibank(EstadoTela& e, const EntradaTela& in)
{
    const QString& c = in.codigo;
    const QString pc = QStringLiteral("pgFormaLancCtb");
    const QStringList paginas{QStringLiteral("TabCreditoCCCtb"), QStringLiteral("TabDupBancariaCtb")};
    const auto favorecido = [&] {
        e.mostra(QStringLiteral("pnlFavorecidoCtb"));
        e.mostra(QStringLiteral("pnlDadosFavorecidoCtb"));
    };
    if (em(c, {"071", "072", "073", "083"})) {
        e.paginaUnica(pc, paginas, paginas[0]);
        favorecido();
    } else if (c == QLatin1String("081")) {
        e.paginaUnica(pc, paginas, paginas[1]);
        favorecido();
        e.acoes.push_back({acoes::RefazGrade, {}});
    }
    e.mostra(QStringLiteral("pnlFilialCCCtb"), c == QLatin1String("073"));
    // Queued for every code, after any grid rebuild, with the credit page as its argument.
    e.acoes.push_back({acoes::dbeFilialCitiBankExit, paginas[0]});
}

// For banks whose screen is not described as state here. Only two actions are queued, named from
// the suffix: "Safra" gives AjustaTelaSafra and then LimpaCamposSafra. The suffix has to match the
// names the caller knows.
void bancoNovo(EstadoTela& e, const QString& sufixo)
{
    e.acoes.push_back({QStringLiteral("AjustaTela") + sufixo, {}});
    e.acoes.push_back({QStringLiteral("LimpaCampos") + sufixo, {}});
}

} // namespace

// Shows one page of a control and hides the others in the list. Each page gets an explicit entry,
// so later calls may override single pages. If pagina is not in paginas, every listed page ends up
// hidden although pagina is still recorded as active.
void EstadoTela::paginaUnica(const QString& controle, const QStringList& paginas, const QString& pagina)
{
    paginaAtiva[controle] = pagina;
    for (const QString& p : paginas)
        visivel[p] = p == pagina;
}

// Lays outro over this state. Where both set the same control, outro wins; entries found only here
// stay. Merging twice in the opposite order can thus give a different screen.
void EstadoTela::junta(const EstadoTela& outro)
{
    for (const auto& [k, v] : outro.visivel)
        visivel[k] = v;
    for (const auto& [k, v] : outro.habilitado)
        habilitado[k] = v;
    for (const auto& [k, v] : outro.somenteLeitura)
        somenteLeitura[k] = v;
    for (const auto& [k, v] : outro.legenda)
        legenda[k] = v;
    for (const auto& [k, v] : outro.paginaAtiva)
        paginaAtiva[k] = v;
    for (const auto& [k, v] : outro.itemEscolhido)
        itemEscolhido[k] = v;
    for (const auto& [k, v] : outro.padroes)
        padroes[k] = v;
    for (const auto& [k, v] : outro.tamanhoMaximo)
        tamanhoMaximo[k] = v;
    // Actions are appended after the existing ones and repeats are kept, so an action present in
    // both states is listed twice.
    acoes.insert(acoes.end(), outro.acoes.begin(), outro.acoes.end());
}

// Lists each tab that TabDoBanco can return, Bradesco with two. A bank added there needs its tab
// here as well.
const QStringList& TabsBancos()
{
    static const QStringList tabs{
        QStringLiteral("TabBrasil"),  QStringLiteral("TabSantander"), QStringLiteral("tabBanrisul"),
        QStringLiteral("TabBradesco"), QStringLiteral("TabBradescoCNAB240"), QStringLiteral("TabItau"),
        QStringLiteral("TabReal"),    QStringLiteral("TabHSBC"),      QStringLiteral("TabUnibanco"),
        QStringLiteral("tabSafra"),   QStringLiteral("tabSofisa"),    QStringLiteral("TabCitibank"),
        QStringLiteral("TbSSicoob")};
    return tabs;
}

// Bradesco is the only bank whose tab depends on the layout. An unknown bank gives a null string,
// which the caller has to expect.
QString TabDoBanco(int banco, const QString& leiaute)
{
    switch (banco) {
    case 1: return QStringLiteral("TabBrasil");
    case 33: return QStringLiteral("TabSantander");
    case 41: return QStringLiteral("tabBanrisul");
    case 237: return leiaute == kLeiauteCnab240 ? QStringLiteral("TabBradescoCNAB240") : QStringLiteral("TabBradesco");
    case 341: return QStringLiteral("TabItau");
    case 356: return QStringLiteral("TabReal");
    case 399: return QStringLiteral("TabHSBC");
    case 409: return QStringLiteral("TabUnibanco");
    case 745: return QStringLiteral("TabCitibank");
    case 637: return QStringLiteral("tabSofisa");
    case 756: return QStringLiteral("TbSSicoob");
    case 422: return QStringLiteral("tabSafra");
    default: return {};
    }
}

EstadoTela AjustaTela(const EntradaTela& in)
{
    EstadoTela e;
    // These two are hidden before the bank is looked at, because only some branches mention them.
    // The bank's function runs afterwards and may show them again, as Bradesco does with TabPix
    // for "45"; moving these lines below the switch would undo that.
    e.mostra(QStringLiteral("TabPix"), false);
    e.mostra(QStringLiteral("pnlObservacao"), false);
    switch (in.banco) {
    case 1: bancoDoBrasil(e, in); break;
    case 33: santander(e, in); break;
    case 341: itau(e, in); break;
    case 356: real(e, in); break;
    case 409: unibanco(e, in); break;
    case 237:
        if (in.leiaute == kLeiauteCnab240)
            bradescoCnab240(e, in);
        else
            bradescoPagfor(e, in);
        break;
    case 745: citibank(e, in); break;
    case 41: bancoNovo(e, QStringLiteral("Banrisul")); break;
    case 422: bancoNovo(e, QStringLiteral("Safra")); break;
    case 637: bancoNovo(e, QStringLiteral("Sofisa")); break;
    case 756: bancoNovo(e, QStringLiteral("Sicoob")); break;
    // A bank without a case, 399 among them, gets just the two hidden controls from above. The
    // pages of 399 come from PaginasAoMostrar.
    default: break;
    }
    return e;
}

// Gives the page layout for Bradesco outside CNAB 240 and for bank 399. For other banks the result
// is empty, so merging it with junta changes nothing. A code without a branch still shows the page
// control but leaves the pages in it alone.
EstadoTela PaginasAoMostrar(const EntradaTela& in)
{
    EstadoTela e;
    const QString& c = in.codigo;
    if (in.banco == 237 && in.leiaute != kLeiauteCnab240) {
        const QString pc = QStringLiteral("PageControl2");
        // TabDDA is not in this list, unlike the one in bradescoPagfor, so its visibility is not
        // decided here.
        const QStringList paginas{QStringLiteral("TabSheet_cc"), QStringLiteral("TabSheet_doc"),
                                  QStringLiteral("TabSheet_terceiro"), QStringLiteral("TabSheet_ChequeOp")};
        e.mostra(pc);
        const auto pagina = [&](int i, const QString& legenda, bool valorEditavel) {
            e.paginaUnica(pc, paginas, paginas[i]);
            if (!legenda.isEmpty())
                e.legenda[paginas[i]] = legenda;
            // The flag is stored as read-only, hence the negation: the amount is locked for "02",
            // "07" and "31" and open for "01", "03", "05" and "08".
            e.somenteLeitura[QStringLiteral("DBEdit1")] = !valorEditavel;
        };
        // Shared by the codes on the DOC page. The click action is queued so that whatever depends
        // on the radio group is brought up to date; horario adds the time field and its label,
        // which "07" and "08" use and "03" hides.
        const auto doc = [&](bool horario) {
            e.habilita(QStringLiteral("AdrockRadioGroup2"));
            e.acoes.push_back({acoes::AdrockRadioGroup2Click, {}});
            e.habilita(QStringLiteral("AdrockRadioGroup3"));
            e.habilita(QStringLiteral("AdrockRadioGroup4"));
            e.mostra(QStringLiteral("Label2"), horario);
            e.mostra(QStringLiteral("AdrockDBDateTimeEdit4"), horario);
        };
        if (c == QLatin1String("01")) {
            pagina(0, QStringLiteral("Crédito em Conta Corrente"), true);
            e.acoes.push_back({acoes::LimpaEdit1, {}});
            // "01" and "05" share a page and swap two pairs of controls: Label45 with its radio
            // group for "01", Label3 with its date and time field for "05". Each branch writes
            // both pairs so that changing between them leaves nothing behind.
            e.mostra(QStringLiteral("Label45"));
            e.mostra(QStringLiteral("AdrockRadioGroup5"));
            e.mostra(QStringLiteral("Label3"), false);
            e.mostra(QStringLiteral("AdrockDBDateTimeEdit1"), false);
            if (in.inserindo)
                e.padroes[QStringLiteral("TIPO_DOCUMENTO")] = QStringLiteral("05");
        } else if (c == QLatin1String("02")) {
            pagina(3, {}, false);
        } else if (c == QLatin1String("03")) {
            pagina(1, QStringLiteral("DOC - Documento de Ordem de Crédito"), true);
            doc(false);
        } else if (c == QLatin1String("05")) {
            pagina(0, QStringLiteral("Crédito em Conta Corrente Real Time"), true);
            e.mostra(QStringLiteral("Label45"), false);
            e.mostra(QStringLiteral("AdrockRadioGroup5"), false);
            e.mostra(QStringLiteral("Label3"));
            e.mostra(QStringLiteral("AdrockDBDateTimeEdit1"));
        } else if (c == QLatin1String("07")) {
            pagina(1, QStringLiteral("TED CIP"), false);
            doc(true);
        } else if (c == QLatin1String("08")) {
            pagina(1, QStringLiteral("TED STR"), true);
            doc(true);
        } else if (c == QLatin1String("31")) {
            pagina(2, {}, false);
            // Leaving the bank field is replayed only when the supplier has a bank.
            if (in.bancoFornecedor > 0)
                e.acoes.push_back({acoes::edBancoExit, {}});
        }
    } else if (in.banco == 399) {
        const QString pc = QStringLiteral("PageControl3");
        const QStringList paginas{QStringLiteral("TabSheet1"), QStringLiteral("TabSheet2")};
        // The order matters, because the entries are picked out by position further down to build
        // the lists for each code.
        const QStringList contas{QStringLiteral("AdrockDBRadioGroup12"), QStringLiteral("DBEdit7"),
                                 QStringLiteral("DBEdit9"), QStringLiteral("DBEdit8"), QStringLiteral("DBEdit10")};
        e.mostra(pc);
        // editaveis and fixos together have to cover all five entries of contas, as every call
        // below does; an omitted field would keep the lock of the previous code. valor only ever
        // unlocks DBEdit3, and with false the field is left as it was.
        const auto credito = [&](const QString& legenda, const QStringList& editaveis, const QStringList& fixos,
                                 bool inss, bool valor) {
            e.paginaUnica(pc, paginas, paginas[0]);
            e.legenda[paginas[0]] = legenda;
            for (const QString& n : editaveis)
                e.somenteLeitura[n] = false;
            for (const QString& n : fixos)
                e.somenteLeitura[n] = true;
            if (valor)
                e.somenteLeitura[QStringLiteral("DBEdit3")] = false;
            // These four controls appear for the tax code "34" alone and are hidden by the other
            // codes that use this page.
            for (const char* n : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"})
                e.mostra(QLatin1String(n), inss);
        };
        const QString r = contas[0], ag = contas[1], dag = contas[2], cc = contas[3], dcc = contas[4];
        if (c == QLatin1String("01"))
            credito(QStringLiteral("Crédito em Conta Corrente"), contas, {}, false, true);
        else if (c == QLatin1String("02"))
            credito(QStringLiteral("Crédito Administrativo"), {r, ag, dag}, {cc, dcc}, false, true);
        else if (c == QLatin1String("03"))
            credito(QStringLiteral("DOC - Documento de Ordem de Crédito"), contas, {}, false, true);
        else if (c == QLatin1String("05"))
            credito(QStringLiteral("Crédito em Conta Poupança"), {r, cc, dcc}, {ag, dag}, false, true);
        else if (c == QLatin1String("07"))
            credito(QStringLiteral("Emissão de Cheque Salário"), {r}, {ag, dag, cc, dcc}, false, false);
        else if (c == QLatin1String("34"))
            credito(QStringLiteral("Arrecadação de Tributos Federeais"), {}, contas, true, false);
        else if (em(c, {"30", "31"})) {
            // Both codes use the second page and differ only in the caption: titles held at the
            // bank itself for "30", at other banks for "31".
            e.paginaUnica(pc, paginas, paginas[1]);
            e.legenda[paginas[1]] = c == QLatin1String("30")
                                        ? QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC")
                                        : QStringLiteral("Liquidação de Títulos em Carteira em outros Bancos");
            if (in.bancoFornecedor > 0)
                e.acoes.push_back({acoes::DBEdit13Exit, {}});
        }
    }
    return e;
}

// Fills in or clears the favored party, drawer and payer of a payment row. The steps run in a
// fixed order and read a working copy, so a later step sees what an earlier one set. The row
// passed in is not changed; the result holds the assigned columns with their last value and is
// empty when nothing has to be done.
std::map<QString, QVariant> AjustaFavorecido(const EntradaFavorecido& in,
                                             const std::function<bool(const QString&)>& visivel)
{
    QVariantMap linha = in.linha;
    std::map<QString, QVariant> mudou;
    // Updates the working copy and the result together. Writing only mudou would hide the change
    // from the steps below. A column is listed even if the new value equals the old one.
    const auto define = [&](const QString& coluna, const QVariant& valor) {
        linha[coluna] = valor;
        mudou[coluna] = valor;
    };
    const auto algum = [&](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (visivel(QLatin1String(n)))
                return true;
        return false;
    };
    const auto t = [&](const char* c) { return in.titulo.value(QLatin1String(c)); };

    // 1. The supplier's name as the favored party of a new row.
    if (in.inserindo && vazio(linha.value("RAZAO_SOCIAL_FAVORECIDO"))
        && algum({"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal", "pnlFavorecidoSantander",
                  "pnlFavorecidoUnb", "pnlFavorecidoCtb", "PnlFavorecidoSicoob", "TabBradesco", "TabBradescoCNAB240",
                  "TabHSBC"}))
        define(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), t("RAZAO_SOCIAL_FORNECEDOR"));
    // 2. Itaú: drawer and payer.
    const bool itau = visivel(QStringLiteral("pnlFavorecidoItau"));
    // Depends on the visible panel, not on in.banco, and does not ask for a new row: the empty
    // drawer and payer fields of an existing payment are completed too.
    if (itau) {
        if (vazio(linha.value("RAZAO_SOCIAL_SACADOR")))
            define(QStringLiteral("RAZAO_SOCIAL_SACADOR"), linha.value("RAZAO_SOCIAL_FAVORECIDO"));
        // The payer's name alone decides. When it is empty, name, person type and document are all
        // taken from the company, so that they describe the same payer; without a company nothing
        // is filled.
        if (in.empresa && vazio(linha.value("RAZAO_SOCIAL_PAGADOR"))) {
            define(QStringLiteral("RAZAO_SOCIAL_PAGADOR"), in.empresa->value("RAZAO_SOCIAL"));
            define(QStringLiteral("TIPO_PESSOA_PAGADOR"), in.empresa->value("TIPO_PESSOA"));
            define(QStringLiteral("CNPJ_CPF_PAGADOR"), in.empresa->value("CGC"));
        }
    }
    // 3. The supplier's document.
    if (in.inserindo && vazio(linha.value("CNPJ_CPF_FAVORECIDO"))
        && algum({"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal", "pnlDadosFavorecidoUnb",
                  "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander", "pnlFavorecidoBradesco", "PnlFavorecidoSicoob"})) {
        define(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), t("TIPO_PESSOA_FORNECEDOR"));
        define(QStringLiteral("CNPJ_CPF_FAVORECIDO"), t("CGC_FORNECEDOR"));
    }
    // 4. Itaú: the drawer's document.
    if (itau && vazio(linha.value("CNPJ_CPF_SACADOR"))) {
        // Has to come after step 3, which may just have set the document being copied. Type and
        // document are copied as a pair.
        define(QStringLiteral("TIPO_PESSOA_SACADOR"), linha.value("TIPO_PESSOA_FAVORECIDO"));
        define(QStringLiteral("CNPJ_CPF_SACADOR"), linha.value("CNPJ_CPF_FAVORECIDO"));
    }
    // 5. A payable with a favored party of its own gives it with its account.
    if (in.inserindo && t("CODIGO_FAVORECIDO").toLongLong() != 0) {
        // Replaces what steps 1 and 3 took from the supplier, even when those columns were already
        // filled. The Itaú drawer was copied earlier and keeps the values from before this step.
        define(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), t("TIPO_PESSOA_FORNECEDOR"));
        // A null document stays null instead of turning into empty text, which matters because
        // step 7 tests for null.
        define(QStringLiteral("CNPJ_CPF_FAVORECIDO"), t("CGC_FAVORECIDO").isNull() ? QVariant() : QVariant(t("CGC_FAVORECIDO").toString()));
        define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), t("CODIGO_BANCO_FAVORECIDO_CCE"));
        define(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), t("AGENCIA_FAVORECIDO_CCE"));
        define(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), t("CONTA_FAVORECIDO_CCE"));
        define(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), t("DIGITO_AGENCIA_CCE"));
        define(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), t("DIGITO_CONTA_FAVORECIDO_CCE"));
        define(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), t("RAZAO_FAVORECIDO"));
    }
    // 6 and 7. What the bank's tab cannot show is not kept on a new row.
    const bool cnab240 = in.leiaute == kLeiauteCnab240;
    // Names of the controls that show the favored party's name and document for this bank. For
    // banks with one panel for both, the two are equal and both values stand or fall together. A
    // bank not listed leaves them empty, and then nothing is cleared.
    QString nome, documento;
    switch (in.banco) {
    case 341: nome = "pnlFavorecidoItau"; documento = "pnlDadosFavorecidoItau"; break;
    case 237:
        nome = documento = cnab240 ? QStringLiteral("pnlDadosFavorecidoBradesco") : QStringLiteral("TabBradesco");
        break;
    case 1: nome = "pnlFavorecidoBB"; documento = "pnlDadosFavorecidoBB"; break;
    case 33: nome = "pnlFavorecidoSantander"; documento = "pnlDadosFavorecidoSantander"; break;
    case 41: nome = documento = "PnlBanrisulFavorecido"; break;
    case 422: nome = documento = "PnlSafraFavorecido"; break;
    case 356: nome = "pnlFavorecidoReal"; documento = "pnlDadosFavorecidoReal"; break;
    case 409: nome = "pnlFavorecidoUnb"; documento = "pnlDadosFavorecidoUnb"; break;
    case 745: nome = "pnlFavorecidoCtb"; documento = "pnlDadosFavorecidoCtb"; break;
    case 399: nome = documento = "TabHSBC"; break;
    case 637: nome = documento = "pnlSofisaFavorecido"; break;
    case 756: nome = documento = "PnlFavorecidoCPF_CNPJSicoob"; break;
    default: break;
    }
    // Runs last so that it also covers values set by step 5. At Banco do Brasil with code "11",
    // pnlFavorecidoBB is shown and pnlDadosFavorecidoBB is not, so the name is kept while person
    // type and document are cleared. Existing rows are left alone.
    if (in.inserindo && !nome.isEmpty() && !linha.value("RAZAO_SOCIAL_FAVORECIDO").isNull() && !visivel(nome))
        define(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QVariant());
    if (in.inserindo && !documento.isEmpty() && !linha.value("CNPJ_CPF_FAVORECIDO").isNull() && !visivel(documento)) {
        define(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QVariant());
        // A null QVariant is an entry in the result like any other: it tells the caller to empty
        // the column, whereas a column missing from the result is to be left as it is.
        define(QStringLiteral("CNPJ_CPF_FAVORECIDO"), QVariant());
    }
    return mudou;
}

} // namespace trelm::payment_methods
