// The freight form and the manifest conference report as text pages and as the raw job.
#include "framework/utils/Utils.h"
#include "platform/report/MatrixPrinter.h"
#include "sales_invoices/ImpressaoFretes.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using sales_invoices::Registro;

// Rows and columns in these tests are zero-based: l[n] is the row of index n, and mid(k) starts at
// printer column k + 1.
QStringList linhasPagina(const report::MatrixPrinter& rd, int pagina) { return rd.pageText(pagina).split(QLatin1Char('\n')); }

// Base record that the tests copy and alter one field at a time. The consignee's 60 characters
// overrun the 48 the form prints. VALOR_ICMS is 180 while ALIQUOTA is 0, so only the rate can keep
// the ICMS block off the paper. TOTAL_FATURA differs from VALOR_TOTAL so that printing the wrong
// total shows.
Registro documento()
{
    return {{"NUMERO_CTRC", 42},
            {"DATA_EMISSAO", QDate(2026, 3, 5)},
            {"NOME_REMETENTE", "FRIGORIFICO MODELO"},
            {"END_REMETENTE", "RUA A 10"},
            {"CID_REMETENTE", "GOIANIA"},
            {"UF_REMETENTE", "GO"},
            {"NOME_DESTINATARIO", "MERCADO CENTRAL"},
            {"END_DESTIN", "AV B 20"},
            {"CID_DESTIN", "CAMPINAS"},
            {"UF_DESTIN", "SP"},
            {"NOME_CONSIGNATARIO", QString(60, QLatin1Char('C'))},
            {"CPF_CNPJ_CONSIGNATARIO", "11.111.111/0001-11"},
            {"RG_INSC_CONSIGNATARIO", "123"},
            {"QUEMPAGA", 0},
            {"PESO_FRETE", 12000.0},
            {"VALOR_SUBTOTAL", 1500.0},
            {"VALOR_TOTAL", 1500.0},
            {"TOTAL_FATURA", 98765.43},
            {"ALIQUOTA", 0},
            {"BASE_CALCULO", 1500.0},
            {"VALOR_ICMS", 180.0},
            {"CIDADE_PLACA", "RIO VERDE"},
            {"UF_PLACA", "GO"}};
}

// Prints one document through the whole sequence: configure, open, print, close. The printer is
// returned by value, so its pages and raw job can be read after the close.
report::MatrixPrinter formulario(const Registro& f, const std::optional<Registro>& remetente = std::nullopt)
{
    report::MatrixPrinter rd;
    sales_invoices::ConfiguraFormularioFrete(rd);
    rd.open();
    sales_invoices::ImprimeFormularioFrete(rd, f, QStringLiteral("GOIANIA"), remetente, std::nullopt);
    rd.close();
    return rd;
}

TEST(ImpressaoFretesTest, FormPlacesTheDocumentOnItsGrid)
{
    const report::MatrixPrinter rd = formulario(documento());
    ASSERT_EQ(rd.pageCount(), 1);
    const QStringList l = linhasPagina(rd, 0);
    // An assert, not an expect: the fixed row indexes below would run past the list on a shorter
    // page.
    ASSERT_EQ(l.size(), 48);
    // Without a length, mid() takes the rest of the row, so this also proves that nothing is
    // printed after the number.
    EXPECT_EQ(l[2].mid(76), QStringLiteral("000042"));
    EXPECT_EQ(l[6].mid(56), QStringLiteral("GOIANIA") + QString(10, QLatin1Char(' ')) + QStringLiteral("05  03 2026"));
    EXPECT_EQ(l[18].mid(7), QString(48, QLatin1Char('C'))) << "the consignee is cut at 48";
    EXPECT_EQ(l[22].mid(17, 32), QStringLiteral("CNPJ:11.111.111/0001-11 I.E.:123"));
    EXPECT_EQ(l[22].mid(76), QStringLiteral("000042"));
    EXPECT_EQ(l[26].mid(75), QStringLiteral("98765,43")) << "the invoices' total ends at column 83";
    // The index of the first character plus the length 9 gives the one-based column of the last
    // one: 46 + 9 = 55. A missing text gives -1 + 9 = 8 and fails.
    EXPECT_EQ(l[30].indexOf(QStringLiteral("RIO VERDE")) + 9, 55);
    EXPECT_EQ(l[34].trimmed().left(8), QStringLiteral("12000,00"));
    EXPECT_FALSE(l[34].contains(QStringLiteral("180,00"))) << "no ICMS block at rate 0";

    Registro comIcms = documento();
    // Only the rate changes, so the base, rate and value that now appear on row 34 come from it
    // alone.
    comIcms[QStringLiteral("ALIQUOTA")] = 12;
    const QStringList c = linhasPagina(formulario(comIcms), 0);
    EXPECT_EQ(c[34].mid(58, 7), QStringLiteral("1500,00"));
    EXPECT_EQ(c[34].mid(67, 4), QStringLiteral("12,0"));
    EXPECT_EQ(c[34].mid(78), QStringLiteral("180,00"));
}

TEST(ImpressaoFretesTest, WhoPaysMarksItsColumn)
{
    // Pairs of QUEMPAGA and the one-based column of the X; the values 1 and 3 share column 26.
    const std::pair<int, int> casos[] = {{0, 15}, {1, 26}, {3, 26}};
    for (const auto& [quemPaga, coluna] : casos) {
        Registro f = documento();
        f[QStringLiteral("QUEMPAGA")] = quemPaga;
        const QStringList l = linhasPagina(formulario(f), 0);
        // A row without an X gives -1 + 1 = 0, which matches none of the expected columns.
        EXPECT_EQ(l[21].indexOf(QLatin1Char('X')) + 1, coluna) << "QUEMPAGA " << quemPaga;
    }
}

TEST(ImpressaoFretesTest, RemarkCarriesInsuranceWordsAndIsCutAt390)
{
    Registro f = documento();
    // CR and LF each turn into a blank, hence two blanks after CARGA. The opening words take 20
    // characters, so with 400 letters the stored remark is already past the 390 that fit.
    f[QStringLiteral("OBSERVACAO")] = QStringLiteral("CARGA\r\nREFRIGERADA  ") + QString(400, QLatin1Char('A'));
    f[QStringLiteral("NUMERO_RNTRC")] = QStringLiteral("RN1");
    f[QStringLiteral("SEGURADORA")] = QStringLiteral("SEGURA SA");
    f[QStringLiteral("RESPONSAVEL_SEGURO")] = 3;
    // The function returns the whole text, insurance words included. The cut at 390 happens only
    // in printing, so here those words don't reach the paper.
    const QString obs = sales_invoices::ObservacaoFormularioFrete(f);
    EXPECT_TRUE(obs.startsWith(QStringLiteral("CARGA  REFRIGERADA  AAAA"))) << "line breaks become blanks";
    EXPECT_TRUE(obs.endsWith(QStringLiteral(" RNTRC RN1 SEGURADORA SEGURA SA RESPONSAVEL SEGURO DESTINATARIO")));

    const report::MatrixPrinter rd = formulario(f);
    const QStringList l = linhasPagina(rd, 0);
    // The first remark row starts two columns further right than the six below it. Joining all
    // seven shows that wrapping neither loses nor repeats a character.
    QString impresso = l[39].mid(58);
    for (int i = 40; i <= 45; ++i)
        impresso += l[i].mid(56);
    EXPECT_EQ(impresso, obs.left(390));

    // The remark lines go at 8 lines per inch and the printer comes back to 6 after them.
    const QByteArray raw = rd.raw();
    // The literal is split because a hex escape takes in every hex digit that follows: "\x1b0"
    // would be read as one escape, not as ESC and then 0.
    const int oito = raw.indexOf(QByteArray("\x1b" "0"));
    // The search starts at the 8-line command, so an earlier ESC 2 in the job can't be taken for
    // the return to 6 lines.
    const int seis = raw.indexOf(QByteArray("\x1b" "2"), oito);
    ASSERT_GT(oito, 0);
    ASSERT_GT(seis, oito);
    EXPECT_LT(oito, raw.indexOf(obs.left(20).toLatin1()));
    // Seven line ends lie between the two commands, one for each remark row from 39 to 45.
    EXPECT_EQ(raw.mid(oito, seis - oito).count("\r\n"), 7);
}

TEST(ImpressaoFretesTest, VolumeWithADecimalComma)
{
    Registro f = documento();
    f[QStringLiteral("M3_LITROS")] = 12.5;
    EXPECT_EQ(linhasPagina(formulario(f), 0)[26].mid(56, 4), QStringLiteral("12,5"));
}

TEST(ImpressaoFretesTest, RuralSenderTakesItsPropertyLines)
{
    Registro f = documento();
    f[QStringLiteral("PROPRIEDADE_RURAL_REMETENTE")] = 1;
    const Registro fazenda{{"PROPRIEDADE", "FAZENDA BOA VISTA"}, {"CIDADE", "JATAI"}, {"UF", "GO"}, {"CPF", "123.456.789-00"}, {"INSCRICAO", "IE9"}};
    const QStringList l = linhasPagina(formulario(f, fazenda), 0);
    EXPECT_EQ(l[9].mid(12), QStringLiteral("FAZENDA BOA VISTA"));
    // JATAI and 47 blanks fill 52 characters from index 12, which puts the state at index 64.
    EXPECT_EQ(l[10].mid(12), QStringLiteral("JATAI") + QString(47, QLatin1Char(' ')) + QStringLiteral("GO"));
    EXPECT_EQ(l[11].mid(12), QStringLiteral("123.456.789-00") + QString(34, QLatin1Char(' ')) + QStringLiteral("IE9"));
    // A missing property leaves them empty.
    const QStringList v = linhasPagina(formulario(f), 0);
    // The rural flag is still set here; only the property record is absent.
    EXPECT_TRUE(v[9].isEmpty() && v[10].isEmpty() && v[11].isEmpty());
}

// The notes differ only in NOTA_SAIDA, which counts up from 1000, so a printed number tells which
// note is on a row.
std::vector<Registro> notasManifesto(int n)
{
    std::vector<Registro> r;
    for (int i = 0; i < n; ++i)
        r.push_back({{"NUMERO_CTRC", 42}, {"SERIE_CONHECIMENTO", "U"}, {"NOTA_SAIDA", 1000 + i}, {"SERIE_NOTA", "1"},
                     {"VALOR_TOTAL", 1234.5}, {"PLACA", "ABC1234"}, {"NUMERO_MANIFESTO", 7}, {"CLIENTE", "CLIENTE X"},
                     {"EMPRESA", "FRIGORIFICO MODELO"}, {"OBSERVACAO", "CONFERIDO"}, {"CIDADE_EMPRESA", "GOIANIA"}});
    return r;
}

TEST(ImpressaoFretesTest, ManifestReportPagesAndFooters)
{
    const QDate hoje(2026, 3, 5);
    struct Caso {
        int notas, paginas, linhasUltima;
    };
    // A page holds 33 notes: 33 fill one exactly, and the 34th opens a second page with a single
    // row.
    for (const Caso& c : {Caso{33, 1, 33}, Caso{34, 2, 1}}) {
        report::MatrixPrinter rd;
        sales_invoices::ConfiguraRelatorioManifesto(rd);
        rd.open();
        EXPECT_EQ(sales_invoices::ImprimeRelatorioManifesto(rd, notasManifesto(c.notas), QStringLiteral("ANAPOLIS"), hoje), c.notas);
        ASSERT_EQ(rd.pageCount(), c.paginas) << c.notas;
        for (int p = 0; p < rd.pageCount(); ++p) {
            const QStringList l = linhasPagina(rd, p);
            ASSERT_EQ(l.size(), 51);
            EXPECT_EQ(l[3].mid(59), QStringLiteral("PLACA:  ABC1234"));
            EXPECT_EQ(l[4].mid(150), QStringLiteral("000007"));
            EXPECT_EQ(l[5].mid(121), QStringLiteral("05 DE MARCO        DE 2026"));
            int linhas = 0;
            // The range spans 36 rows, from the first note to just above the footer. Notes take
            // rows 9 to 41 on a full page, so a count of 33 also means rows 42 to 44 are empty.
            for (int i = 9; i <= 44; ++i)
                linhas += l[i].isEmpty() ? 0 : 1;
            EXPECT_EQ(linhas, p + 1 == rd.pageCount() ? c.linhasUltima : 33);
            EXPECT_EQ(l[45].left(10), QStringLiteral(" CONFERIDO"));
            EXPECT_EQ(l[45].mid(113), QStringLiteral("ANAPOLIS") + QString(9, QLatin1Char(' ')) + QStringLiteral(" / 05 DE MARCO     DE 2026"));
        }
        const QStringList primeira = linhasPagina(rd, 0);
        const std::pair<const char*, int> colunas[] = {{"42", 2}, {"U", 17}, {"1000", 25}, {"FRIGORIFICO", 65}, {"CLIENTE X", 115}};
        for (const auto& [texto, coluna] : colunas)
            EXPECT_EQ(primeira[9].indexOf(QLatin1String(texto)) + 1, coluna) << texto;
        EXPECT_EQ(primeira[9].indexOf(QStringLiteral("1234,50")) + 7, 58) << "the value ends at column 58";
        // The 33rd note, 1000 + 32, stands on row 9 + 32 = 41, with no blank rows between notes.
        EXPECT_EQ(primeira[41].mid(24, 4), QStringLiteral("1032"));
    }
    report::MatrixPrinter vazio;
    sales_invoices::ConfiguraRelatorioManifesto(vazio);
    vazio.open();
    // With no notes the report returns 0 and prints neither heading nor footer, yet page 0 can
    // still be read.
    EXPECT_EQ(sales_invoices::ImprimeRelatorioManifesto(vazio, {}, QString(), hoje), 0);
    EXPECT_TRUE(vazio.pageText(0).trimmed().isEmpty());
}

// A cargo nature longer than its room on the form keeps every character: the volumes that follow
// it start after it, on paper and in the text, instead of striking over "SF" of "RESFRIADA".
TEST(ImpressaoFretesTest, LongTextsComeOutAsStored)
{
    Registro f = documento();
    f.insert(QStringLiteral("DESCRICAO_NATUREZA"), QStringLiteral("CARNE BOVINA RESFRIADA"));
    f.insert(QStringLiteral("QTDE_VOLUMES"), 20);
    f.insert(QStringLiteral("ESPECIE"), QStringLiteral("CAIXAS"));
    const report::MatrixPrinter rd = formulario(f);
    const QString linha = linhasPagina(rd, 0)[26];
    EXPECT_EQ(linha.mid(4, 22), QStringLiteral("CARNE BOVINA RESFRIADA"));
    // Splitting on blanks checks the order of quantity and kind without fixing the gap between
    // them.
    EXPECT_EQ(linha.mid(26).split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 2), (QStringList{QStringLiteral("20"), QStringLiteral("CAIXAS")}));
    const QByteArray raw = rd.raw();
    // The nature must be complete before the next ESC $, which sets an absolute print position.
    // The position checked next is sent low byte first: column 28 lies 27 columns from the margin,
    // at 6 units each, so 162 and 0.
    EXPECT_TRUE(raw.contains("CARNE BOVINA RESFRIADA\x1b$"));
    // The volumes at column 28 (one blank after the nature's 22 characters from column 5).
    EXPECT_TRUE(raw.contains(QByteArray("\x1b$") + char(162) + char(0) + "20"));
}

} // namespace
} // namespace trelm::test
