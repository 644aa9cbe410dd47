// How the payables list narrows its query: the situation flags, one payable by key, the user
// sections and each kind of search field, checked on the statement produced and on the rows the
// opened list shows.
#include "tests/payables/TituloPagarFixture.h"

#include "payables/ListagemTituloPagar.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using payables::PesquisaTituloPagar;

// Tells whether a section of the statement is switched on. A section's opening mark is a comment
// that closes at once when the section is on, so the condition after it is live SQL; when it is
// off, the condition stays inside the comment and this exact text is not found.
bool ligada(const QStringList& sql, const QString& secao)
{
    return sql.join('\n').contains(QStringLiteral("/*CRITERIO-%1(I)*/").arg(secao));
}

// Gives the short names of all sections that are on, such as "A" for "CRITERIO-A". The result is
// sorted so that comparisons do not depend on the order in which the sections are declared.
QStringList ligadas(const QStringList& sql)
{
    QStringList r;
    for (const QString& s : payables::SecoesTituloPagar()) {
        const QString nome = s.mid(QStringLiteral("CRITERIO-").size());
        if (ligada(sql, nome))
            r << nome;
    }
    r.sort();
    return r;
}

// Builds a search from the three situation flags (open, settled, overdue, each "S" or "N"). The
// day is fixed so that the statement does not depend on when the test runs. The user name carries
// blanks on purpose: the parameter is expected without them.
PesquisaTituloPagar pesquisa(const char* a, const char* l, const char* v)
{
    PesquisaTituloPagar p;
    p.hoje = QDate(2026, 3, 15);
    p.usuario = QStringLiteral(" JOAO ");
    p.aberto = QString::fromLatin1(a);
    p.liquidado = QString::fromLatin1(l);
    p.vencido = QString::fromLatin1(v);
    return p;
}

// Used only by the tests that need the database. The tests of the statement text use another suite
// name, because GoogleTest does not allow TEST and TEST_F in one suite.
class PesquisaTituloPagarTest : public TituloPagarTest {};

TEST(PesquisaTituloPagarTexto, SecoesPorSituacaoChaveEUsuario)
{
    struct Caso {
        const char* a; const char* l; const char* v; QStringList secoes;
    };
    // Each row gives the flags and the sections they must leave on. Open alone needs A and B;
    // adding overdue drops B; with all three flags set no situation section remains, and the same
    // holds with none set. U2 stays on in every case.
    const std::vector<Caso> casos = {
        {"S", "N", "N", {"A", "B", "U2"}}, {"S", "S", "N", {"F", "U2"}}, {"S", "N", "S", {"A", "U2"}},
        {"N", "S", "N", {"D", "U2"}},      {"N", "S", "S", {"C", "U2"}}, {"N", "N", "S", {"A", "C", "U2"}},
        {"S", "S", "S", {"U2"}},           {"N", "N", "N", {"U2"}},
    };
    for (const auto& c : casos) {
        // A fresh copy for each case, since the preparation rewrites the statement it is given.
        QStringList sql = payables::SqlListaTituloPagar();
        const db::Params v = payables::PreparaTituloPagar(sql, pesquisa(c.a, c.l, c.v));
        QStringList esperado = c.secoes;
        // ligadas returns sorted names, so the expected ones must be sorted too.
        esperado.sort();
        EXPECT_EQ(ligadas(sql), esperado) << c.a << c.l << c.v;
        EXPECT_EQ(v.value(QStringLiteral("USUARIO")).toString(), QStringLiteral("JOAO"));
    }
    // One payable by key: only the key and the user sections; company and return add theirs.
    PesquisaTituloPagar p = pesquisa("S", "S", "S");
    // With a key the situation flags no longer count. Open and overdue without settled would
    // otherwise switch on A, as the table above shows, but only 01 is expected beside the sections
    // for company, return and user.
    p.chave = 1002;
    p.restringeUsuario = true;
    p.empresa = 2;
    p.retornoPagfor = 1;
    p.aberto = QStringLiteral("S");
    p.liquidado = QStringLiteral("N");
    QStringList sql = payables::SqlListaTituloPagar();
    payables::PreparaTituloPagar(sql, p);
    EXPECT_EQ(ligadas(sql), (QStringList{"01", "E", "R", "U", "U2"}));
    // A switched-off section keeps its condition out of the statement: the search parameter
    // stands there only as its echoed column.
    QString ativo = sql.join('\n');
    // Removes every comment, and with it the switched-off conditions, leaving the SQL the database
    // would run. The match is lazy so that it ends at the nearest close, and it crosses line
    // breaks because a section may span several lines.
    ativo.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    EXPECT_FALSE(ativo.contains(QStringLiteral("= :NUMERO_TITULO")));
    EXPECT_EQ(ativo.count(QStringLiteral(":NUMERO_TITULO ")), 1);
    // Over the whole text the name is still found as a parameter, as its echoed column remains.
    EXPECT_TRUE(dataset::Query::paramNamesOf(sql.join('\n')).contains(QStringLiteral("NUMERO_TITULO")));
}

TEST(PesquisaTituloPagarTexto, CamposOperadoresECaixa)
{
    struct Caso {
        int campo; const char* operador; payables::CaixaPesquisa caixa; const char* texto;
        const char* linha; const char* parametro; QVariant valor;
    };
    using C = payables::CaixaPesquisa;
    // Each row pairs a search with the condition and the value it must produce. "Iniciado" puts
    // the % after the text, "Finalizado" before it and "Contendo" on both sides; the text is
    // trimmed and put in the chosen case, so " Joao " becomes "joao%". Numbers are read in
    // Brazilian notation, 1.000,50 giving 1000.5, and a date becomes midnight of that day.
    const std::vector<Caso> casos = {
        {4, "Iniciado", C::Minusculas, " Joao ", "F.RAZAO_SOCIAL LIKE :FAVORECIDO", "FAVORECIDO", QStringLiteral("joao%")},
        {0, "Contendo", C::Maiusculas, "100/", "T.NUMERO_TITULO LIKE :NUMERO_TITULO", "NUMERO_TITULO", QStringLiteral("%100/%")},
        {5, "Finalizado", C::Identico, " Boi Gordo ", "F.NOME_FANTASIA LIKE :NOME_FANTASIA", "NOME_FANTASIA", QStringLiteral("%Boi Gordo")},
        {3, "<>", C::Maiusculas, "x1", "T.NUMERO_TITULO_BANCO <> :NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO", QStringLiteral("X1")},
        {9, ">=", C::Maiusculas, "1.000,50", "T.VALOR >= :VALOR", "VALOR", 1000.5},
        {1, "=", C::Maiusculas, "1002", "T.SEQUENCIAL_TITULO_PAGAR = :CHAVE", "CHAVE", 1002.0},
        {7, "<", C::Maiusculas, "20/03/2026", "T.DATA_VENCIMENTO < :DATA_VENCIMENTO", "DATA_VENCIMENTO",
         QDateTime(QDate(2026, 3, 20), QTime(0, 0))},
    };
    for (const auto& c : casos) {
        PesquisaTituloPagar p = pesquisa("S", "N", "N");
        p.campo = c.campo;
        p.operador = QString::fromLatin1(c.operador);
        p.caixa = c.caixa;
        p.texto = QString::fromUtf8(c.texto);
        QStringList sql = payables::SqlListaTituloPagar();
        const db::Params v = payables::PreparaTituloPagar(sql, p);
        // Section names have two digits, so field 4 is looked for as "04".
        const QString secao = QStringLiteral("%1").arg(c.campo, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(ligada(sql, secao)) << c.campo;
        EXPECT_TRUE(sql.join('\n').contains(QString::fromLatin1(c.linha))) << c.linha;
        EXPECT_EQ(v.value(QString::fromLatin1(c.parametro)), c.valor) << c.parametro;
    }
    // The operators offered depend on the field: field 9, a value, gets comparisons only, while
    // the text field 4 starts with "Contendo".
    EXPECT_EQ(payables::OperadoresPesquisaTitulo(9), QStringLiteral("=,<,<=,>,>=,<>").split(','));
    EXPECT_EQ(payables::OperadoresPesquisaTitulo(4).first(), QStringLiteral("Contendo"));
    // A text that is not of the field's kind stops the opening.
    for (int campo : {1, 6, 9}) {
        PesquisaTituloPagar p = pesquisa("S", "N", "N");
        p.campo = campo;
        p.operador = QStringLiteral("=");
        p.texto = QStringLiteral("abc");
        QStringList sql = payables::SqlListaTituloPagar();
        // The error must come while the statement is being prepared, before any query is opened
        // with it.
        EXPECT_THROW(payables::PreparaTituloPagar(sql, p), std::runtime_error) << campo;
    }
}

TEST_F(PesquisaTituloPagarTest, ListaAbertaMostraAsMesmasLinhas)
{
    // Only the list's own fixture: the invoices' payables are of a species nobody may see.
    db().adminExec("update trelm_fin.titulo_pagar set sequencial_especie_titulo = 3 where sequencial_titulo_pagar >= 2000");
    // Its species is hidden from the user, so 3001 may not appear in any of the lists below, not
    // even when asked for by key.
    titulo(3001, 1, 3, "date '2099-01-01'");                      // species not allowed
    titulo(3002, 1, 1, "date '2099-01-01'", "null", usuario_);     // his own
    // Moves one payable to company 2, so that the company filter further down has exactly one row
    // to find.
    db().adminExec("update trelm_fin.titulo_pagar set codigo_empresa = 2, codigo_empresa_local = 2 where sequencial_titulo_pagar = 1007");
    struct Caso {
        const char* a; const char* l; const char* v; QList<int> chaves;
    };
    // The keys are compared in the order of the rows, so these cases check the sorting as well as
    // the filter. Adding the overdue flag to the open one brings in 1005, and only the settled
    // flag brings in 1003.
    const std::vector<Caso> casos = {
        {"S", "N", "N", {1006, 1007, 3002, 1001, 1002, 1004}},
        {"S", "N", "S", {1005, 1006, 1007, 3002, 1001, 1002, 1004}},
        {"N", "S", "N", {1003}},
        {"N", "N", "S", {1005}},
        {"N", "S", "S", {1003, 1005}},
        {"S", "S", "S", {1003, 1005, 1006, 1007, 3002, 1001, 1002, 1004}},
    };
    for (const auto& c : casos) {
        PesquisaTituloPagar p = pesquisa(c.a, c.l, c.v);
        // Replaces the helper's fixed name with the session's user, since the rows were prepared
        // for that user.
        p.usuario = UsuarioAtual();
        auto q = abre(p);
        EXPECT_EQ(chaves(*q), c.chaves) << c.a << c.l << c.v;
    }
    // One company; a user restricted to his own payables.
    PesquisaTituloPagar p = pesquisa("S", "N", "N");
    p.usuario = UsuarioAtual();
    p.empresa = 2;
    EXPECT_EQ(chaves(*abre(p)), QList<int>{1007});
    // Zero lifts the company filter, so the next check narrows by user alone.
    p.empresa = 0;
    p.restringeUsuario = true;
    EXPECT_EQ(chaves(*abre(p)), QList<int>{3002});
    // One payable by key: the one he may not see gives no row.
    p.restringeUsuario = false;
    p.chave = 3001;
    EXPECT_TRUE(abre(p)->isEmpty());
    // 1003 is settled and the flags still ask for open payables only, yet it is found: a key
    // overrides the situation.
    p.chave = 1003;
    auto q = abre(p);
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString(), QStringLiteral("JOAO PECUARISTA DA SILVA"));
}

// Checks the sales orders shown beside each payable. 1002 points to invoice 9001 like 1001 does,
// but its due-date row names 9002, and so it must show that invoice's order, OV-20.
TEST_F(PesquisaTituloPagarTest, OrdensDeVendaDoTitulo)
{
    // 1001 by its own invoice, linked to two export invoices of two orders; 1002 by the due-date
    // row of another invoice, whose order is the one that counts.
    db().adminExec(
        "update trelm_fin.titulo_pagar set sequencial_nota_entrada = 9001 where sequencial_titulo_pagar in (1001, 1002);"
        "insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada, sequencial_titulo_pagar) "
        "values (9001, 9002, 1002);"
        "insert into trelm_ven.ordem_venda (id_ordem_venda, numero_ordem_venda, numero_referencia_frigorifico, "
        "numero_referencia_cliente) values (1, 'OV-10', 'FR-1', 'CL-1'), (2, 'OV-11', 'FR-2', 'CL-1'), (3, 'OV-20', 'FR-3', 'CL-3');"
        "insert into trelm_ven.invoice (id_invoice, numero_invoice, id_ordem_venda) values (1, 'INV1', 1), (2, 'INV2', 2), (3, 'INV3', 3);"
        "insert into trelm_mat.nota_entrada_invoice (id_nota_entrada_invoice, sequencial_nota_entrada, id_invoice) "
        "values (1, 9001, 1), (2, 9001, 2), (3, 9002, 3)");
    PesquisaTituloPagar p = pesquisa("S", "S", "S");
    p.usuario = UsuarioAtual();
    auto q = abre(p);
    // Collected by payable key, so the checks do not depend on the row order.
    QMap<int, QStringList> ordens;
    for (int i = 0; i < q->recordCount(); ++i)
        ordens[q->valueAt(i, QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).toInt()]
            = QStringList{q->valueAt(i, QStringLiteral("NUMERO_ORDEM_VENDA")).toString(),
                          q->valueAt(i, QStringLiteral("NUMERO_REFERENCIA_FRIGORIFICO")).toString(),
                          q->valueAt(i, QStringLiteral("NUMERO_REFERENCIA_CLIENTE")).toString()};
    // Two orders are joined by commas in one row; the customer reference CL-1, which both share,
    // appears once.
    EXPECT_EQ(ordens.value(1001), (QStringList{"OV-10,OV-11", "FR-1,FR-2", "CL-1"}));
    EXPECT_EQ(ordens.value(1002), (QStringList{"OV-20", "FR-3", "CL-3"}));
    // A payable without orders keeps its row with blank columns. Had it dropped out, the map would
    // give an empty list, which differs from three empty texts.
    EXPECT_EQ(ordens.value(1003), (QStringList{"", "", ""}));
    // The sub-select is narrowed like the list; the order fields narrow only the list.
    const QString sql = payables::SqlListaTituloPagar().join('\n');
    // Counted on the untouched statement, in which these sections are still on.
    EXPECT_EQ(sql.count(QStringLiteral("/*CRITERIO-A(I)*/")), 3);
    EXPECT_EQ(sql.count(QStringLiteral("/*CRITERIO-10(I)*/")), 3);
    EXPECT_EQ(sql.count(QStringLiteral("/*CRITERIO-11(I)*/")), 1);
    struct Caso { int campo; const char* operador; const char* texto; QList<int> chaves; };
    for (const Caso& c : std::vector<Caso>{{11, "Contendo", "ov-1", {1001}}, {11, "=", "ov-20", {1002}},
                                           {12, "Iniciado", "fr-", {1001, 1002}}, {13, "Finalizado", "-3", {1002}}}) {
        // The search text is in lower case and the stored numbers in upper case, and they must
        // still match. "ov-1" finds 1001 through OV-10 and OV-11, but lists it only once.
        PesquisaTituloPagar b = pesquisa("S", "S", "S");
        b.usuario = UsuarioAtual();
        b.campo = c.campo;
        b.operador = QString::fromLatin1(c.operador);
        b.texto = QString::fromLatin1(c.texto);
        QList<int> r = chaves(*abre(b));
        // Only the set of payables matters here, so their order is removed before comparing.
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, c.chaves) << c.campo << c.operador;
    }
}

// Prints the opened list and looks for the header and total in the page's text. The sum is worked
// out here from the same rows and then formatted in the Brazilian way, as the report must show it.
TEST_F(PesquisaTituloPagarTest, ListagemSomasMarcasEEmpresa)
{
    db().adminExec("update trelm_fin.titulo_pagar set sequencial_especie_titulo = 3 where sequencial_titulo_pagar >= 2000");
    PesquisaTituloPagar p = pesquisa("S", "N", "N");
    p.usuario = UsuarioAtual();
    auto q = abre(p);
    double soma = 0;
    for (int i = 0; i < q->recordCount(); ++i)
        soma += q->valueAt(i, QStringLiteral("VALOR")).toDouble();
    // An empty list would make the total zero and the check of the sum worthless.
    ASSERT_GT(soma, 0);
    payables::CabecalhoListagemTitulos c;
    c.abertos = true;
    c.empresa = QStringLiteral("<Todas>");
    c.usuario = QStringLiteral("JOAO");
    // Single-digit parts are chosen to show the printed form: the hour without a leading zero,
    // minutes and seconds with one, and the month ahead of the day.
    c.emissao = QDateTime(QDate(2026, 3, 15), QTime(9, 5, 7));
    auto l = payables::MontaListagemTitulos(*q, c);
    const report::Document doc = l->relatorio.render();
    // Everything must fit on one page, because the text searched below is taken from the first
    // page alone.
    ASSERT_EQ(doc.pageCount(), 1);
    const QString t = doc.pages[0].plainText();
    for (const QString& parte : {QStringLiteral("[X] Abertos"), QStringLiteral("[  ] Liquidados"), QStringLiteral("Empresa: <Todas>"),
                                 QStringLiteral("Total"), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(soma, 'f', 2),
                                 QStringLiteral("Emissão: 03/15/2026 9:05:07"), QStringLiteral("Usuário: JOAO"),
                                 QStringLiteral("JOAO PECUARISTA DA SILVA")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString();
}

} // namespace
} // namespace trelm::test
