// The matrix weighing reports of a batch: golden pages of every layout and sub-layout, the page
// break, the remarks' second line, single-weighing numbering, layout G's columns and layout L's
// classification prices.

#include "framework/trelm/Database1.h"
#include "purchase_orders/RelatorioAcertoRomaneio.h"
#include "purchase_orders/RomaneioDados.h"
#include "purchase_orders/RomaneioLaser.h"
#include "purchase_orders/RomaneioMatricial.h"
#include "tests/purchase_orders/RomaneioFixture.h"

#include <QTemporaryDir>

namespace trelm::test {
namespace {

using namespace purchase_orders;

report::MatrixPrinter job(int colunas)
{
    report::MatrixPrinter rd;
    rd.lines = 66;
    rd.columns = colunas;
    rd.open();
    return rd;
}

// Each case pairs a golden file with a sub-layout setting and a print function, and all of them
// print the same data.
TEST_F(RomaneioTest, GoldenPagesOfTheDefaultLayoutItsSubLayoutsAndLayoutsKAndL)
{
    // The default layout is wrapped in lambdas because it is called both with and without options.
    // Layouts K and L already have the signature of the pointer.
    struct {
        const char* nome;
        const char* subLayout;
        void (*imprime)(report::MatrixPrinter&, const DadosRomaneio&);
    } casos[] = {
        {"padrao", nullptr, [](report::MatrixPrinter& rd, const DadosRomaneio& d) { ImprimeRomaneioPadrao(rd, d); }},
        {"padrao_a", "LAYOUT_A", [](report::MatrixPrinter& rd, const DadosRomaneio& d) { ImprimeRomaneioPadrao(rd, d); }},
        {"padrao_b", "LAYOUT_B", [](report::MatrixPrinter& rd, const DadosRomaneio& d) { ImprimeRomaneioPadrao(rd, d); }},
        {"padrao_c", "LAYOUT_C", [](report::MatrixPrinter& rd, const DadosRomaneio& d) { ImprimeRomaneioPadrao(rd, d); }},
        {"padrao_d", "LAYOUT_D", [](report::MatrixPrinter& rd, const DadosRomaneio& d) { ImprimeRomaneioPadrao(rd, d); }},
        // A lower-case sub-layout is not one: the standard tables.
        {"padrao", "layout_a", [](report::MatrixPrinter& rd, const DadosRomaneio& d) { ImprimeRomaneioPadrao(rd, d); }},
        {"layout_k", nullptr, &ImprimeRomaneioLayoutK},
        {"layout_k_b", "LAYOUT_B", &ImprimeRomaneioLayoutK},
        {"layout_l", nullptr, &ImprimeRomaneioLayoutL},
        {"arquivo", nullptr,
         [](report::MatrixPrinter& rd, const DadosRomaneio& d) { ImprimeRomaneioPadrao(rd, d, OpcoesRomaneioArquivo()); }},
    };
    // Read once, before any sub-layout is set. The print functions therefore have to look up the
    // sub-layout themselves when they print; the data doesn't carry it.
    const DadosRomaneio dados = LeDadosRomaneio(kLote, false);
    ASSERT_EQ(dados.carcacas.size(), 8u);
    for (const auto& c : casos) {
        // Two cases share the golden name "padrao", so the sub-layout is needed in the trace to
        // tell them apart.
        SCOPED_TRACE(std::string(c.nome) + " " + (c.subLayout ? c.subLayout : ""));
        config("layout_pesagem_carcaca", c.subLayout);
        // A fresh job for each case, so that paginas sees only that case's pages.
        report::MatrixPrinter rd = job(90);
        c.imprime(rd, dados);
        confere(c.nome, paginas(rd));
    }
}

TEST_F(RomaneioTest, PageBreakAtLine64RemarksAndSingleWeighingNumbers)
{
    // 70 carcasses from line 10: line 63 holds the 54th; at line 64 a new page starts and the 55th
    // goes to its line 2.
    db().adminExec("insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1,"
                   " carcaca2, peso1, peso2, id_tipificacao_gado, id_qualidade_carcaca, id_classificacao_pesagem)"
                   " select 471000 + g, 47001, 4, 100 + 2 * g, 101 + 2 * g, 120, 121, 54, 24, 6"
                   "   from generate_series(1, 62) g");
    // The fixture's 8 carcasses and the 62 new ones make 70.
    DadosRomaneio d = LeDadosRomaneio(kLote, false);
    ASSERT_EQ(d.carcacas.size(), 70u);
    report::MatrixPrinter rd = job(90);
    ImprimeRomaneioPadrao(rd, d);
    const QStringList p1 = rd.pageText(0).split(QLatin1Char('\n')), p2 = rd.pageText(1).split(QLatin1Char('\n'));
    EXPECT_TRUE(p1[62].startsWith(QStringLiteral("0192"))) << p1[62].toStdString();
    EXPECT_TRUE(p1[63].isEmpty());
    EXPECT_TRUE(p2[0].isEmpty());
    EXPECT_TRUE(p2[1].startsWith(QStringLiteral("0194"))) << "continues on line 2 without a header";

    // Remarks of 75 characters stay on one line, of 76 take two (and carcasses start a line lower).
    for (int n : {75, 76}) {
        // Gives 74 x and then "y" for 75 characters or "yz" for 76, so the character that wraps
        // can be recognised. Only the header in memory changes; the carcasses stay as they were
        // read.
        d.cabecalho.observacoes = QString(74, QLatin1Char('x')) + QStringLiteral("yz").left(n - 74);
        report::MatrixPrinter r = job(90);
        ImprimeRomaneioPadrao(r, d);
        const QStringList l = r.pageText(0).split(QLatin1Char('\n'));
        EXPECT_EQ(l[7], QStringLiteral("OBS:         ") + d.cabecalho.observacoes.left(75)) << n;
        // With 75 characters the ninth line is already the rule. With 76 it holds the "z",
        // indented by 13 blanks to stand under the text after "OBS:".
        EXPECT_EQ(l[8], n == 75 ? QString(74, QLatin1Char('-')) : QStringLiteral("             z")) << n;
    }

    // A species weighed as one piece numbers its carcasses 0001, 0002... without a second half.
    db().adminExec("update trelm_pec.especie_gado set pesagem = 'U' where id_especie_gado = 2");
    // The data has to be read again, because the change was made in the database and d still holds
    // the old way of weighing.
    const DadosRomaneio u = LeDadosRomaneio(kLote, false);
    report::MatrixPrinter r = job(90);
    ImprimeRomaneioPadrao(r, u);
    const QStringList l = r.pageText(0).split(QLatin1Char('\n'));
    EXPECT_EQ(l[12].left(47), QStringLiteral("0001    110,00                                ="));
    EXPECT_TRUE(l[13].startsWith(QStringLiteral("0002    095,00 ")));
    // The species still weighed in halves keeps its pairs of numbers and the sum, 140.5 + 141 =
    // 281.5.
    EXPECT_TRUE(l[9].startsWith(QStringLiteral("0001    140,50                 0002    141,00 = 281,50")));
}

// The name printed depends on whether the batch was settled on a valid invoice. The test goes from
// no invoice to a valid one and then to two that don't count.
TEST_F(RomaneioTest, HeaderNamesTheInvoicedSupplierAndCountsTheHeadsOfItsProperty)
{
    // Another property's receiving put 4 more heads into the batch's pens: not this property's.
    db().adminExec("insert into trelm_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
                   " id_entidade_proprietario, id_propriedade_rural) values (47002, 47000, 2, 4);"
                   "insert into trelm_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
                   " id_especie_gado) values (47002, 47002, 1);"
                   "insert into trelm_pec.lote_abate_curral (id_item_recebimento_gado, id_lote_abate, quantidade,"
                   " quantidade_morto, numero_curral) values (47002, 47001, 4, 0, 32)");
    // Read before any invoice exists, so this is the owner's name, to which the header has to
    // return at the end.
    const QString dono = LeCabecalhoRomaneio(kLote).pecuarista;
    // Adding up all pens of the batch would give 9 + 4 = 13.
    EXPECT_EQ(LeCabecalhoRomaneio(kLote).cabecas.toInt(), 9);
    // Settled on an invoice of supplier 47900, registered as the entity 11 (whose id is no
    // supplier code).
    const QString fornecedor =
        QString::fromStdString(db().adminValue("select nome from trelm_ven.entidade where id_entidade = 11"));
    // If both names were equal, the checks below couldn't tell which of the two was used.
    ASSERT_NE(fornecedor, dono);
    // The path runs from the batch through acerto_lote, acerto and nota_entrada to fornecedor, and
    // from there to the entity. The supplier row has a name of its own, "OUTRO NOME", which must
    // not be the one printed.
    db().adminExec("insert into trelm_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social)"
                   " values (47900, 11, 'OUTRO NOME');"
                   "insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, tipo, situacao)"
                   " values (47900, 47900, 'N', 'A');"
                   "insert into trelm_pec.acerto (id_acerto, id_ordem_compra_gado, sequencial_nota_entrada, cancelado)"
                   " values (47900, 47000, 47900, 0);"
                   "insert into trelm_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) values (47900, 47900, 47001)");
    EXPECT_EQ(LeCabecalhoRomaneio(kLote).pecuarista, fornecedor);
    // An invoice of type "C" or cancelled does not count: the owner again.
    for (const char* mudanca : {"tipo = 'C'", "situacao = 'C'"}) {
        // Puts both columns back first, so that each change is tested alone and the previous
        // round's doesn't linger.
        db().adminExec("update trelm_mat.nota_entrada set tipo = 'N', situacao = 'A' where sequencial_nota_entrada = 47900");
        db().adminExec(std::string("update trelm_mat.nota_entrada set ") + mudanca + " where sequencial_nota_entrada = 47900");
        EXPECT_EQ(LeCabecalhoRomaneio(kLote).pecuarista, dono) << mudanca;
    }
}

// Price rows and carcasses meet in a class, and joining them row by row would multiply the
// carcasses: three carcasses with two price rows would count as six.
TEST_F(RomaneioTest, LayoutLCountsACarcassOncePerUnitPriceOfItsClass)
{
    // The range runs from the first to the last carcass id of the batch and so covers all eight.
    FaixaRomaneio f{kLote, 470011, 470018};
    const auto linhas = LeClassificacaoPrecos(f, 1);
    // BOI PESADO has two price rows of 300: its three carcasses once; BOI LEVE its one.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].classificacao, QStringLiteral("BOI LEVE"));
    EXPECT_DOUBLE_EQ(linhas[0].quantidade, 1);
    EXPECT_EQ(linhas[1].classificacao, QStringLiteral("BOI PESADO"));
    EXPECT_DOUBLE_EQ(linhas[1].quantidade, 3);
    // The weight comes from the three carcasses, 281.5 + 300 + 271, and isn't doubled by the
    // second price row.
    EXPECT_DOUBLE_EQ(linhas[1].peso, 852.5);
    EXPECT_DOUBLE_EQ(linhas[1].valorArroba, 300);
    // VACA PESADA has two unit prices: a line for each, each with all of its carcasses; the
    // condemned class without a price row is missing.
    const auto vacas = LeClassificacaoPrecos(f, 2);
    ASSERT_EQ(vacas.size(), 2u);
    // Each price row states a quantity of 1, but the count is 2: it is taken from the carcasses of
    // the class.
    EXPECT_DOUBLE_EQ(vacas[0].quantidade, 2);
    EXPECT_DOUBLE_EQ(vacas[1].quantidade, 2);
    EXPECT_DOUBLE_EQ(vacas[0].valorArroba, 250);
    EXPECT_DOUBLE_EQ(vacas[1].valorArroba, 260);
}

TEST_F(RomaneioTest, LayoutGColumnsAcrossPages)
{
    struct {
        // troca is the number of the last entry in the left column of the last page. For 150, page
        // 1 takes 112, 38 remain, half of them is 19, and 112 + 19 = 131. With an odd rest the
        // left column takes the extra one, as 5 gives 3.
        int n, troca;
    } trocas[] = {{1, 1}, {5, 3}, {112, 56}, {113, 113}, {150, 131}};
    for (const auto& t : trocas)
        EXPECT_EQ(LinhaTrocaColuna(t.n), t.troca) << t.n;

    report::MatrixPrinter rd = job(80);
    ImprimeRomaneioLayoutG(rd, kLote);
    confere("layout_g_8", paginas(rd));

    // Without the fixture's carcasses: n carcasses of one kind, numbered by their position.
    const auto lote = [this](int n) {
        // The delete makes the helper repeatable: each call replaces the batch's contents and
        // doesn't add to them. The weight 100 + g / 10 differs from carcass to carcass.
        db().adminExec("delete from trelm_pec.carcaca_pesagem where id_lote_abate = 47001;"
                       "insert into trelm_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado,"
                       " carcaca1, carcaca2, peso1, peso2, id_tipificacao_gado, id_qualidade_carcaca, id_classificacao_pesagem)"
                       " select 472000 + g, 47001, 1, 2 * g - 1, 2 * g, 100 + g / 10.0, 100, 54, 24, 1"
                       "   from generate_series(1, " + std::to_string(n) + ") g");
        report::MatrixPrinter r = job(80);
        ImprimeRomaneioLayoutG(r, kLote);
        return r;
    };
    // Takes the line counted from 1, as on paper, but the page from 0. value() gives an empty
    // string for a line that doesn't exist, so a short page fails the check and doesn't crash.
    const auto linha = [](const report::MatrixPrinter& r, int pagina, int l) {
        return r.pageText(pagina).split(QLatin1Char('\n')).value(l - 1);
    };
    {
        // One carcass: left column, the closing rule on the next line, no right heading.
        const auto r = lote(1);
        EXPECT_TRUE(linha(r, 0, 9).startsWith(QStringLiteral("001  BOI BOI PESADO")));
        EXPECT_EQ(linha(r, 0, 10), QString(80, QLatin1Char('=')));
        // The heading's rule is 40 characters wide when nothing stands on the right, half of the
        // closing rule's 80.
        EXPECT_EQ(linha(r, 0, 6), QString(40, QLatin1Char('=')));
        EXPECT_EQ(linha(r, 0, 5), QStringLiteral("PECUARISTA:  MARIA APARECIDA DOS SANTOS"));
        // The fixture gives the batch a start time but no end time, so the line has to stop after
        // the start.
        EXPECT_EQ(linha(r, 0, 4).mid(59), QStringLiteral("INICIO.:  07:30")) << "no TERMINO without an end";
    }
    {
        // 113: page 1 holds 56 + 56; the 113th alone on page 2 with the rule below it.
        const auto r = lote(113);
        EXPECT_TRUE(linha(r, 0, 64).startsWith(QStringLiteral("056  ")));
        // The right column begins at index 40, so entry 56 + 56 = 112 shares the line with entry
        // 56.
        EXPECT_EQ(linha(r, 0, 64).mid(40, 5), QStringLiteral("112  "));
        EXPECT_TRUE(linha(r, 1, 1).contains(QStringLiteral("RELATORIO DE PESAGENS")));
        EXPECT_TRUE(linha(r, 1, 9).startsWith(QStringLiteral("113  "))) << linha(r, 1, 9).toStdString();
        EXPECT_EQ(linha(r, 1, 10), QString(80, QLatin1Char('=')));
    }
    {
        // 150: page 2 splits its 38 entries 19 and 19.
        const auto r = lote(150);
        EXPECT_TRUE(linha(r, 1, 27).startsWith(QStringLiteral("131  ")));
        EXPECT_EQ(linha(r, 1, 27).mid(40, 5), QStringLiteral("150  "));
        EXPECT_EQ(linha(r, 1, 28), QString(80, QLatin1Char('=')));
    }
}

// These two layouts take a file name and manage the job themselves, so the printer goes in
// unopened.
TEST_F(RomaneioTest, LayoutsJAndIPrintedAndWrittenAsTextFiles)
{
    QTemporaryDir dir;
    report::MatrixPrinter rd;
    ImprimeRomaneioLayoutJ(rd, false, dir.filePath("j.txt"), kLote);
    EXPECT_FALSE(rd.isOpen());
    // The login name and today's date differ from run to run. They are replaced by placeholders
    // before the comparison, and the golden files hold those placeholders.
    const QString usuario = Database1().execute(QStringLiteral("SELECT TRIM(USER) FROM DUAL")).value(0, 0).toString();
    QString j = paginas(rd);
    j.replace(usuario, QStringLiteral("<usuario>"));
    j.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<hoje>"));
    confere("layout_j", j);
    QFile arquivo(dir.filePath("j.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Compared with the untouched job text, since the placeholders were put only into the copy j.
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()), rd.text());

    CabecalhoRomaneio editor;
    editor.pecuarista = QStringLiteral("FORNECEDOR DA NOTA");
    editor.propriedade = QStringLiteral("FAZENDA DO ACERTO");
    editor.cidade = QStringLiteral("DOURADOS");
    ImprimeRomaneioLayoutI(rd, false, dir.filePath("i.txt"), kLote, &editor);
    QString i = paginas(rd);
    i.replace(usuario, QStringLiteral("<usuario>"));
    i.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<hoje>"));
    confere("layout_i", i);
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// Sets a trap for a search by the wrong column: the number that is CORUMBA's id is also GOIANIA's
// code.
TEST_F(RomaneioTest, LayoutJNamesTheTownOfThePostalCodeByItsId)
{
    // A town registered without its own code, and another town whose code is this town's id:
    // the postal code still names the property's own town.
    Database1().execute(QStringLiteral("UPDATE TRELM_FIN.CIDADE SET CODIGO = NULL WHERE DESCRICAO = 'CORUMBA'"));
    Database1().execute(QStringLiteral("UPDATE TRELM_FIN.CIDADE SET CODIGO = (SELECT ID_CIDADE FROM TRELM_FIN.CIDADE "
                                       "WHERE DESCRICAO = 'CORUMBA') WHERE DESCRICAO = 'GOIANIA'"));
    QTemporaryDir dir;
    report::MatrixPrinter rd;
    ImprimeRomaneioLayoutJ(rd, false, dir.filePath("j.txt"), kLote);
    const QString j = paginas(rd);
    EXPECT_TRUE(j.contains(QStringLiteral("CIDADE.....: CORUMBA"))) << j.toStdString();
    // Looking for the id among the codes would find this town.
    EXPECT_FALSE(j.contains(QStringLiteral("GOIANIA")));
}

// The same carcasses are grouped in two ways, depending on a setting of the company. Whole
// carcasses count 1 each, halves 0.5 each under their own typification.
TEST_F(RomaneioTest, LayoutHSplitsHalvesWhenEachHalfIsClassified)
{
    using purchase_orders::DadosLayoutH;
    // Joins a class's rows of the grand total as CG/quantity/weight, so one comparison checks the
    // number of rows, their order and their values.
    const auto linhasDe = [](const DadosLayoutH& d, const QString& classe) {
        QStringList v;
        for (int i = 0; i < d.totalGeral->rowCount(); ++i)
            if (d.totalGeral->value(i, "CLASSIFICACAO").toString() == classe)
                v << d.totalGeral->value(i, "CG").toString() + "/" + d.totalGeral->value(i, "QUANTIDADE").toString() + "/" +
                         d.totalGeral->value(i, "PESO").toString();
        return v.join(' ');
    };
    const DadosLayoutH inteiras = purchase_orders::LeDadosLayoutH(kLote);
    // Carcass 470012 is the only one of this class: 130 + 128.5 = 258.5 kg.
    EXPECT_EQ(linhasDe(inteiras, "BOI LEVE"), "C/1/258.5");
    // Row 7 is the eighth carcass, with halves 15 and 16, padded to four digits.
    EXPECT_EQ(inteiras.linhas->value(7, "SEQBANDA1").toString(), "0015");
    EXPECT_EQ(inteiras.linhas->value(7, "SEQBANDA2").toString(), "0016");
    db().adminExec("update trelm_pec.parametros set utiliza_desclassificacao_banda = 1 where codigo_empresa = 1");
    // Read again because the switch takes effect while the data is loaded. For BOI PESADO, the
    // second halves have no typification and make a row of their own: 3 × 0.5 = 1.5 carcasses and
    // 141 + 149.75 + 136 = 426.75 kg.
    const DadosLayoutH bandas = purchase_orders::LeDadosLayoutH(kLote);
    // The two halves of 470012 carry different typifications, so the carcass splits into 130 kg
    // and 128.5 kg, each counted as 0.5.
    EXPECT_EQ(linhasDe(bandas, "BOI LEVE"), "C/0.5/130 N/0.5/128.5");
    // The e-mailed copy counts the same carcass whole, under the switch too.
    EXPECT_EQ(linhasDe(purchase_orders::DadosRomaneioAcerto({kLote}), "BOI LEVE"), "C/1/258.5");
    // Second halves without their own typing stay apart, not under the first half's.
    EXPECT_TRUE(linhasDe(bandas, "BOI PESADO").contains("/1.5/426.75")) << linhasDe(bandas, "BOI PESADO").toStdString();
    const report::Document doc =
        purchase_orders::RelatorioLayoutH(bandas, QImage(), QStringLiteral("OPERADOR"), QDateTime(QDate(2026, 11, 21), QTime(8, 5)))
            .render();
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_NE(doc.pages[0].findText(QStringLiteral("Usuário: OPERADOR")), nullptr);
    // The total may fall on any page, so all of them are searched.
    bool totalGeral = false;
    for (const auto& p : doc.pages)
        totalGeral = totalGeral || p.findText(QStringLiteral("Total Geral")) != nullptr;
    EXPECT_TRUE(totalGeral);
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// Follows one batch through every table of layout M. The tables differ in what they count:
// carcasses, halves, sanitary heads or priced weight.
TEST_F(RomaneioTest, LayoutMTablesBySpeciesValuesAndCondemned)
{
    using purchase_orders::DadosLayoutM;
    // Flattens a table into one string, fields parted by "/" and rows by blanks. Doubles are
    // written with up to 12 significant digits and no trailing zeros, so 56.833 appears as such.
    const auto linhas = [](const report::TableData& t) {
        QStringList v;
        for (int i = 0; i < t.rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < t.fields().size(); ++j) {
                const QVariant x = t.value(i, j);
                c << (x.typeId() == QMetaType::Double ? QString::number(x.toDouble(), 'g', 12) : x.toString());
            }
            v << c.join('/');
        }
        return v.join(' ').toStdString();
    };
    const DadosLayoutM d = purchase_orders::LeDadosLayoutM(kLote);
    EXPECT_EQ(d.quantidade, 8);
    EXPECT_DOUBLE_EQ(d.totalGeral, 1902);
    // An arroba is 15 kg here: 1902 / 15 = 126.8, and over 8 carcasses the average is 126.8 / 8 =
    // 15.85.
    EXPECT_DOUBLE_EQ(d.totalGeralArroba, 126.8);
    EXPECT_DOUBLE_EQ(d.mediaArroba, 15.85);
    // Each species is one group: BOI's four carcasses first, keeping their weighing numbers.
    EXPECT_EQ(d.linhas->value(3, "NUMERO_CARCACA").toInt(), 7);
    // Carcass 470017 was weighed seventh but moves up to row 3 with its species, so the VACA rows
    // begin at row 4.
    EXPECT_EQ(d.linhas->value(4, "ESPECIE").toString(), "VACA");
    ASSERT_EQ(d.especies.size(), 3u);
    const auto& boi = d.especies[0];
    const auto& vaca = d.especies[1];
    // The fields after the count are weight, weight per head, arrobas, arrobas per head and unit
    // price. For BOI PESADO that is 852.5 / 3 = 284.17, 852.5 / 15 = 56.833 and 56.833 / 3 =
    // 18.944.
    EXPECT_EQ(linhas(*boi.classificacao), "BOI LEVE/1/258.5/258.5/17.233/17.233/280 BOI PESADO/3/852.5/284.17/56.833/18.944/300");
    // The condemned half is not typified; the sanitary slaughter counts one head.
    EXPECT_EQ(linhas(*vaca.tipificacao), "NORMAL/3/599");
    // The quality's average is over its rows: halves and sanitary heads.
    EXPECT_EQ(linhas(*vaca.qualidade), "FRACO/2/391/97.75 NORMAL/2/399/133");
    // Three carcasses and one sanitary head. Their weight is 219 + 191 + 200 + 180 = 790, with the
    // condemned carcass included. The typification table leaves out its 191 kg and so ends at 599.
    // FRACO averages 391 kg over four halves, 97.75; NORMAL averages 399 kg over two halves and
    // one sanitary head, 133.
    EXPECT_DOUBLE_EQ(vaca.cabecas, 4);
    EXPECT_DOUBLE_EQ(vaca.peso, 790);
    // 852,5 / 15 × 300 + 258,5 / 15 × 280; 219 / 15 × 250 + 200 / 15 × 260.
    EXPECT_EQ(linhas(*d.animais), "BOI/21875.333 VACA/7116.667");
    // The sum of the two rows above, 21875.333 + 7116.667. Species without a price row add
    // nothing.
    EXPECT_DOUBLE_EQ(d.totalRomaneio, 28992);
    // The last figure is the weight in arrobas, 191 / 15 = 12.733.
    EXPECT_EQ(linhas(*d.condenados), "VACA/VACA LEVE/CONDENADO/1/191/12.733");

    // The closing line of the condemned table, by its elements.
    const auto fecho = [](const DadosLayoutM& m) {
        // Picks the closing texts by their element names, because the same figures may also stand
        // elsewhere on the pages.
        const report::Document doc =
            purchase_orders::RelatorioLayoutM(m, QImage(), QStringLiteral("OPERADOR"), QDateTime(QDate(2026, 11, 21), QTime(8, 5)))
                .render();
        QStringList textos;
        for (const auto& p : doc.pages)
            for (const report::TextItem* t : p.texts())
                if (t->name.startsWith(QStringLiteral("CondTotal")) || t->name == QStringLiteral("TotalRomaneio"))
                    textos << t->text;
        return textos.join('|').toStdString();
    };
    EXPECT_EQ(fecho(d), "28.992,000|Total Condenados:|0001,0|191,00");
    // Gives the one condemned carcass an ordinary typification. The table then has no rows, but
    // its closing line still appears with zeros. The report's total stays the same, since that
    // carcass's class has no price.
    db().adminExec("update trelm_pec.carcaca_pesagem set id_tipificacao_gado = 54 where id_carcaca_pesagem = 470015");
    EXPECT_EQ(fecho(purchase_orders::LeDadosLayoutM(kLote)), "28.992,000|Total Condenados:|0|0,0");
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// Checks the calculation alone, without a database. The figures come back rounded to two decimals,
// and a divisor of zero gives 0 in place of a division.
TEST(RomaneioLayoutNTest, ResumoYieldsAndLossWithZeroDivisors)
{
    // The first case by hand: 800.5 / (1250 - 4.5) = 64.27 % of the farm weight and 800.5 / 1050 =
    // 76.24 % of the plant's net weight. The loss is 1250 - 1200 = 50, which is 50 / 1250 = 4 %
    // and 50 / 3 = 16.67 per head.
    struct {
        double fazenda, desconto, bruto, liquido, cabecas, carcacas, semGraxaria;
        double rendPropriedade, rendFrigorifico, quebra, percentualQuebra, mediaQuebra;
    } casos[] = {
        {1250, 4.5, 1200, 1050, 3, 800.5, 800.5, 64.27, 76.24, 50, 4, 16.67},
        // Rendering carcasses leave the plant's yield.
        {1250, 0, 1200, 1000, 3, 800, 600, 64, 60, 50, 4, 16.67},
        // No farm weight: no loss; no scale weighing: no plant yield; no heads: no averages.
        {0, 0, 0, 0, 0, 500, 500, 0, 0, 0, 0, 0},
        // A discount as large as the farm weight leaves no net weight to divide by.
        {100, 100, 90, 80, 1, 60, 60, 0, 75, 10, 10, 10},
    };
    for (const auto& c : casos) {
        const auto r = purchase_orders::CalculaResumoLayoutN(c.fazenda, c.desconto, c.bruto, c.liquido, c.cabecas, c.carcacas,
                                                             c.semGraxaria);
        EXPECT_DOUBLE_EQ(r.rendimentoPropriedade, c.rendPropriedade) << c.fazenda;
        EXPECT_DOUBLE_EQ(r.rendimentoFrigorifico, c.rendFrigorifico) << c.fazenda;
        EXPECT_DOUBLE_EQ(r.quebra, c.quebra) << c.fazenda;
        EXPECT_DOUBLE_EQ(r.percentualQuebra, c.percentualQuebra) << c.fazenda;
        EXPECT_DOUBLE_EQ(r.mediaQuebra, c.mediaQuebra) << c.fazenda;
    }
}

// Layout N draws on two sources. Its lines and yields come from the three registered carcasses,
// its slaughter summary and negotiation from the price rows.
TEST_F(RomaneioTest, LayoutNRegistrationsOccurrencesAndNegotiation)
{
    // Only registration 470014 gets a sex, an age, a chamber and a destination, so the other two
    // show what is printed without them. The transit numbers are inserted in reverse order to show
    // that the list is sorted.
    db().adminExec(R"SQL(
insert into trelm_pec.idade (id_idade, codigo, descricao) values (4701, 'A2', 'DE 2 A 3 ANOS');
insert into trelm_pec.camara (id_camara, codigo, descricao) values (4701, 'C1', 'CAMARA 1');
update trelm_pec.registro_abate set sexo = 'F', id_idade = 4701, id_camara = 4701, id_destino_abate = 470
 where id_registro_abate = 470014;
insert into trelm_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate, id_ocorrencia,
  descricao, desconto_quilos) values (4701, 470013, 1, 'HEMATOMA', 4.5), (4702, 470013, 2, 'SEM DESCONTO', 0);
insert into trelm_pec.pesagem_balancao (id_pesagem_balancao, id_lote_abate, peso_bruto, tara) values (4701, 47001, 1200, 150);
insert into trelm_pec.gta (id_gta, id_recebimento_gado, numero_gta) values (4702, 47001, '123457'), (4701, 47001, '123456');
update trelm_pec.lote_abate set peso_fazenda = 1250 where id_lote_abate = 47001;
update trelm_pec.lote_abate_preco set peso_liquido = peso where id_lote_abate = 47001;
update trelm_pec.ordem_compra_gado set aliquota_funrural = 1.5 where id_ordem_compra_gado = 47000;
update trelm_pec.parametros set agrupar_itens_valor_unitario = 1, fundesa_calcular = 1, aliquota_fundepec = 2.5
 where codigo_empresa = 1;
update trelm_pec.parametro_ordem_compra_gado set unidade_compra = '@' where codigo_empresa = 1;
)SQL");
    const purchase_orders::DadosLayoutN d = purchase_orders::LeDadosLayoutN(kLote);
    EXPECT_EQ(d.gtas, "123456, 123457");
    EXPECT_TRUE(d.fornecedor.endsWith(" - MARIA APARECIDA DOS SANTOS")) << d.fornecedor.toStdString();
    ASSERT_EQ(d.linhas->rowCount(), 3);
    // The lines follow the slaughter sequence 10, 11, 12, which means carcasses 470013, 470014 and
    // 470011.
    EXPECT_EQ(d.linhas->value(0, "SEQ").toInt(), 10);
    EXPECT_EQ(d.linhas->value(0, "OCORRENCIA").toString(), QString::fromUtf8("Sim"));
    EXPECT_EQ(d.linhas->value(1, "SEXO").toString(), QString::fromUtf8("FÊMEA"));
    EXPECT_EQ(d.linhas->value(1, "IDADE").toString(), "A2 - DE 2 A 3 ANOS");
    EXPECT_EQ(d.linhas->value(1, "CAMARA").toString(), "C1 - CAMARA 1");
    EXPECT_EQ(d.linhas->value(1, "DESTINO").toString(), "ABATE NORMAL");
    EXPECT_EQ(d.linhas->value(2, "SEXO").toString(), "MACHO");
    EXPECT_EQ(d.linhas->value(2, "OCORRENCIA").toString(), QString::fromUtf8("Não"));
    // Registered carcasses only: 281.5 + 300 + 219 = 800.5 kg. The farm weight loses the 4.5 kg
    // discount, giving 1245.5, and the plant's net weight is 1200 - 150 = 1050.
    EXPECT_DOUBLE_EQ(d.resumo.pesoCarcaca, 800.5);
    EXPECT_DOUBLE_EQ(d.resumo.liquidoPropriedade, 1245.5);
    EXPECT_DOUBLE_EQ(d.resumo.liquidoFrigorifico, 1050);
    EXPECT_DOUBLE_EQ(d.resumo.rendimentoPropriedade, 64.27);
    EXPECT_EQ(d.ocorrencias->rowCount(), 1) << "only discounts above 0";
    EXPECT_DOUBLE_EQ(d.totalOcorrencias, 4.5);
    // One row for each of the five price rows; their weights 581.5 + 271 + 258.5 + 219 + 200 make
    // 1530. The batch's 1902 kg also includes two carcasses whose classes have no price.
    EXPECT_EQ(d.resumoAbate->rowCount(), 5);
    EXPECT_DOUBLE_EQ(d.pesoAbate, 1530);
    // BOI at 300 the arroba: 852,5 kg / 15 × 300 = 17 050,00; funrural 1,5 % = 255,75; fundesa 3 × 2,50.
    // By species, destination and unit value: BOI at 280, at 300, VACA at 250, at 260.
    ASSERT_EQ(d.negociacao->rowCount(), 4);
    EXPECT_DOUBLE_EQ(d.negociacao->value(0, "VALOR").toDouble(), 280);
    EXPECT_EQ(d.negociacao->value(1, "ESPECIE").toString(), "BOI");
    EXPECT_DOUBLE_EQ(d.negociacao->value(1, "CABECAS").toDouble(), 3);
    EXPECT_DOUBLE_EQ(d.negociacao->value(1, "TOTAL_BRUTO").toDouble(), 17050);
    EXPECT_DOUBLE_EQ(d.negociacao->value(1, "FUNRURAL").toDouble(), 255.75);
    EXPECT_DOUBLE_EQ(d.negociacao->value(1, "FUNDESA").toDouble(), 7.5);
    // 17050 - 255.75 - 7.5 = 16786.75: both charges are taken off the gross value.
    EXPECT_DOUBLE_EQ(d.negociacao->value(1, "LIQUIDO").toDouble(), 16786.75);

    const report::Document doc =
        purchase_orders::RelatorioLayoutN(d, QImage(), QStringLiteral("OPERADOR"), QDateTime(QDate(2026, 11, 21), QTime(8, 5)))
            .render();
    // The sections may break across pages, so the text of all pages is joined before the search.
    QString todo;
    for (const auto& p : doc.pages)
        todo += p.plainText() + '\n';
    // These texts check the printed form, such as the decimal comma, the point for thousands and
    // the hour without a leading zero.
    for (const char* t : {"Romaneio Abate", "Rendimento/Quebra", "64,27 %", "76,24 %", "4,00 %", "Ocorrências Abate",
                          "Resumo do Abate", "Negociação Peso de Carcaça (Morto)", "Valor (@)", "Funrural 1,50%",
                          "Fundesa R$ 2,50", "16.786,75", "Emissão: 21/11/2026 8:05"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(t))) << t;
}

} // namespace
} // namespace trelm::test
