// The inspection certificate and transit guide: the page geometry picked by the configured
// routine's name, the standard totals block in its position sets, and the window: its defaults,
// refusals, the data the configured routine reads and prints from, and the edible check.
#include "tests/framework_trelm/Database1Fixture.h"

#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/U_TRELM.h"
#include "sales_invoices/CertificadoInspecao.h"
#include "sales_invoices/JanelasNotaAvulsa.h"
#include "sales_invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "sales_invoices/RotinasImpressao.h"
#include "sales_invoices/RotinasPadrao.h"
#include "tests/support/ScriptedDialogs.h"

#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace trelm::test {
namespace {

using sales_invoices::LayoutCertificado;

// Reads an expected page whole. It throws on a file that cannot be opened, so a missing golden is
// not mistaken for a page that printed differently. The file is opened without text mode, so its
// line endings count in the comparison.
QString golden(const char* nome)
{
    QFile f(QString::fromStdString(sourcePath(std::string("tests/sales_invoices/golden/") + nome)));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read golden ") + nome);
    return QString::fromUtf8(f.readAll());
}

// ---- geometry -----------------------------------------------------------------------------------

struct CasoGeometria {
    // The name as configured; guia picks which of the two lookups takes it. comestivel goes to the
    // guide geometry alone, so it has no effect in certificate rows.
    const char* rotina;
    bool guia;
    int comestivel;
    int linhas, colunas, lpi;
    report::MatrixPitch pitch;
};

TEST(CertificadoGeometria, ByRoutineName)
{
    using P = report::MatrixPitch;
    // The installation renamed one guide and left the rest to the defaults.
    const LayoutCertificado layout = LayoutCertificado::deTexto(QStringLiteral("guia.G4=GUIA_DA_UNIDADE_NORTE\n"));
    // guia_transito_g2b in lower case still gets 57 x 155, so the match ignores case. G4's
    // geometry follows its new name, GUIA_DA_UNIDADE_NORTE, while the old name drops to the
    // default. G9 has its own page for edible products: 63 x 140 with comestivel 1, but 44 x 136
    // with 0.
    const CasoGeometria casos[] = {
        // Guides start from 44 x 136 over the design's 6 lpi and 17 cpi.
        {"GUIA_TRANSITO_G1", true, 0, 51, 136, 6, P::Cpi17},
        {"guia_transito_g2b", true, 0, 57, 155, 8, P::Cpi20},
        {"GUIA_TRANSITO_G3", true, 0, 44, 136, 6, P::Cpi20},
        {"GUIA_DA_UNIDADE_NORTE", true, 0, 64, 160, 8, P::Cpi17},
        {"GUIA_TRANSITO_G4", true, 0, 44, 136, 6, P::Cpi17}, // renamed away: any other name
        {"GUIA_TRANSITO_G8", true, 0, 48, 136, 6, P::Cpi17},
        {"GUIA_TRANSITO_G9", true, 1, 63, 140, 8, P::Cpi17},
        {"GUIA_TRANSITO_G9", true, 0, 44, 136, 6, P::Cpi17},
        {"GUIA_TRANSITO_G10", true, 1, 44, 136, 6, P::Cpi17},
        {"", true, 0, 44, 136, 6, P::Cpi17},
        // Certificates start from the design: 44 x 142.
        {"CERTIFICADO_C1B", false, 0, 51, 142, 6, P::Cpi17},
        {"CERTIFICADO_C2E", false, 0, 57, 155, 8, P::Cpi20},
        {"CERTIFICADO_C5", false, 0, 64, 133, 8, P::Cpi17},
        {"CERTIFICADO_C7", false, 0, 48, 136, 6, P::Cpi17},
        {"OUTRO_CERTIFICADO", false, 0, 44, 142, 6, P::Cpi17},
    };
    for (const CasoGeometria& c : casos) {
        SCOPED_TRACE(c.rotina);
        report::MatrixPrinter rd;
        // The form's design values. A certificate with an unknown name ends with them unchanged; a
        // guide with an unknown name ends at 136 columns, so aplica has to write the guide's own
        // starting width.
        rd.lines = 44, rd.columns = 142, rd.linesPerInch = 6, rd.pitch = P::Cpi17;
        const QString nome = QString::fromLatin1(c.rotina);
        if (c.guia)
            sales_invoices::GeometriaGuia(layout.layoutGuia(nome), c.comestivel).aplica(rd);
        else
            sales_invoices::GeometriaCertificado(layout.layoutCertificado(nome)).aplica(rd);
        EXPECT_EQ(rd.lines, c.linhas);
        EXPECT_EQ(rd.columns, c.colunas);
        EXPECT_EQ(rd.linesPerInch, c.lpi);
        EXPECT_EQ(rd.pitch, c.pitch);
    }
}

// ---- the standard certificate's totals -----------------------------------------------------------

sales_invoices::DadosTotaisCertificado dadosExemplo()
{
    // Common data for the block tests, which then change single fields. Switches such as metodoC
    // stay at their defaults here, and what the other forms need besides (origin, SIF, issue date)
    // is added by their own test.
    sales_invoices::DadosTotaisCertificado d;
    d.notas = QStringLiteral("31 a 33");
    d.pontoEmbarque = QStringLiteral("MINEIROS - GO");
    d.remetente = d.rariridoza = QStringLiteral("FRIGORIFICO TESTE");
    d.destino = QStringLiteral("GOIANIA - GO");
    d.serie = QStringLiteral("1");
    d.grau1 = QStringLiteral("0");
    d.grau2 = QStringLiteral("GRAUS");
    d.horaLacre = QStringLiteral("07:30");
    d.numeroLacre = QStringLiteral("L-77");
    d.meioTransporte = QStringLiteral("CAMINHAO");
    d.vias = 3;
    d.totalPeso = 12345.5;
    d.totalQuantidade = 1500.25;
    d.consignatarioIni = QStringLiteral("ACOUGUE BOM PRECO");
    d.cidadeEmpresaEdoc = QStringLiteral("MINEIROS-GO");
    d.nomeEmpresaEdoc = QStringLiteral("FRIGORIFICO TESTE LTDA");
    // A fixed date keeps the golden pages the same on whatever day the tests run.
    d.hoje = QDate(2026, 3, 9);
    return d;
}

// Prints the block alone on a page of 36 x 142 with the default positions. The block goes between
// open and close, and the text is read once the page is finished.
QString blocoPadrao(const sales_invoices::DadosTotaisCertificado& d)
{
    report::MatrixPrinter rd;
    rd.lines = 36;
    rd.columns = 142;
    rd.open();
    sales_invoices::ImprimeTotaisCertificadoSanitario(rd, d, LayoutCertificado::deTexto({}));
    rd.close();
    return rd.pageText(0);
}

// The three pages share the same data, so a difference between the goldens comes from the switches
// alone.
TEST(CertificadoTotais, StandardBlockInBothPositionSets)
{
    sales_invoices::DadosTotaisCertificado d = dadosExemplo();
    EXPECT_EQ(blocoPadrao(d), golden("certificado_padrao.txt"));
    d.metodoC = true;
    EXPECT_EQ(blocoPadrao(d), golden("certificado_padrao_metodo_c.txt"));
    // Back to the first position set, so that the third page differs from the first by the two
    // data switches and not by its positions.
    d.metodoC = false;
    d.imprimeDadosCertificado = true;
    d.imprimeDiversos = true;
    EXPECT_EQ(blocoPadrao(d), golden("certificado_padrao_dados.txt"));
}

TEST(CertificadoTotais, CopiesTwoDigitsAndColumnOffset)
{
    sales_invoices::DadosTotaisCertificado d = dadosExemplo();
    // Shifts the column by two: 87 + 2 = 89, which is index 88 in the zero-based text checked
    // below.
    d.col = 2;
    const QStringList linhas = blocoPadrao(d).split(QLatin1Char('\n'));
    // Line 31: the copies at column 87 + Col.
    EXPECT_EQ(linhas.at(30).mid(88, 2), QStringLiteral("03"));
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// A routine of the installation, as the configured ones do: it reads the window's data, keeps
// its running fields and prints the totals block of its form.
struct Leitura {
    // One entry per row, description and volume nature joined by a slash, so the list also shows
    // how many rows the statement returned.
    QStringList descricoes;
    QString notas, consignatario, codigoSif;
    // Tells which statement was open: the certificate's has DATA_EMISSAO, while that of the third
    // guide layout has not.
    bool temDataEmissao = false;
    double pesoTotal = 0;
    int linhas = 0, colunas = 0;
    // Starts at a pitch that neither registered form uses, so a page geometry that was not applied
    // would show.
    report::MatrixPitch pitch = report::MatrixPitch::Cpi10;
};

// Follows a print from the window to the page without a printer. The window finds the configured
// name among the registered routines and calls rotina, which records in leituras what it was
// given; the finished page then goes to paginas on printing or to previas on previewing.
class CertificadoJanelaTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        QFile f(QString::fromStdString(sourcePath("tests/sales_invoices/certificado.sql")));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read tests/sales_invoices/certificado.sql");
        // Loads the rows that the tests refer to, such as notes 201 to 204, so it must run before
        // a window is opened.
        db().adminExec(f.readAll().toStdString());
        sessao().execute(QStringLiteral("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(1); END;"));
        // One routine serves both forms. The lambda holds this fixture and the registry outlives
        // it, so TearDown has to replace both entries.
        for (const char* nome : {"CERTIFICADO_C7", "GUIA_TRANSITO_G3"})
            sales_invoices::RegistraRotinaImpressao(QString::fromLatin1(nome), [this](QObject* alvo) { rotina(alvo); });
        report::MatrixPrinter::setSetupHandler([this](const report::MatrixPrinter& rd, report::MatrixTarget&) {
            paginas << rd.pageText(0);
            return false; // seen, not sent

        });
        // Kept apart from the set-up handler so that a test can tell a preview from a print.
        report::MatrixPrinter::setPreviewHandler([this](const report::MatrixPrinter& rd, bool) {
            previas << rd.pageText(0);
            return false;
        });
    }
    // The handlers and routines point to this fixture but are stored outside it; left in place, a
    // later test could call them on a destroyed object. They are cleared before the base tears
    // down.
    void TearDown() override
    {
        report::MatrixPrinter::setSetupHandler({});
        report::MatrixPrinter::setPreviewHandler({});
        for (const char* nome : {"CERTIFICADO_C7", "GUIA_TRANSITO_G3"})
            sales_invoices::RegistraRotinaImpressao(QString::fromLatin1(nome), {});
        Database1Test::TearDown();
    }

    // Does its work in the order a routine needs: read the open query, set the window's running
    // fields, check consignee and destination, then print the totals.
    void rotina(QObject* alvo)
    {
        auto* j = qobject_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao*>(alvo);
        // ASSERT returns from this function and not from the test, so the caller also sees the
        // failure as a missing entry in leituras.
        ASSERT_NE(j, nullptr);
        Leitura l;
        dataset::Query& q = *j->Q_Relatorio;
        l.temDataEmissao = q.findField(QStringLiteral("DATA_EMISSAO")) != nullptr;
        for (q.first(); !q.eof(); q.next())
            l.descricoes << q.fieldByName(QStringLiteral("DESCRICAO")).asString() + QLatin1Char('/')
                                + q.fieldByName(QStringLiteral("NATUREZA_VOLUME")).asString();
        // The loop leaves the cursor past the last row, and the fields below are wanted from the
        // first.
        q.first();
        l.notas = q.fieldByName(QStringLiteral("NOTAS")).asString();
        l.consignatario = q.fieldByName(QStringLiteral("CONSIGNATARIO")).asString();
        l.pesoTotal = q.fieldByName(QStringLiteral("PESO_TOTAL")).asFloat();
        // findField gives null for a column that the open statement lacks, where the other columns
        // are expected in both statements and use fieldByName.
        if (dataset::Field* c = q.findField(QStringLiteral("CODIGO_PRODUTO_SIF")))
            l.codigoSif = c->asString();
        // Read inside the routine because the window has already set the page for the configured
        // name by the time it calls.
        l.linhas = j->RDprint1.lines;
        l.colunas = j->RDprint1.columns;
        l.pitch = j->RDprint1.pitch;
        // These three feed the calls that follow: VerificaDiversos compares the consignee and
        // destination with the row's, and the totals block prints the weight. Set any later, they
        // would be missed.
        j->Total_Peso = l.pesoTotal;
        j->Consignatario_Ini = q.fieldByName(QStringLiteral("CONSIGNATARIO_INI")).asString();
        j->Destino_Ini = q.fieldByName(QStringLiteral("DESTINO_INI")).asString();
        j->VerificaDiversos();
        j->ImprimeTotaisCertificadoSanitario();
        leituras.push_back(l);
    }

    // Opens the window for company 1 with the default layout positions. It has to be shown before
    // a test looks at its fields, because Qt reports a child as visible only while its window is
    // shown.
    std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> janela(double sequencial, double numero)
    {
        NotaCertificado n{1, sequencial, numero, QStringLiteral("MINEIROS-GO"), QStringLiteral("FRIGORIFICO TESTE")};
        auto j = std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(nullptr, n, LayoutCertificado::deTexto({}));
        j->show();
        return j;
    }

    std::vector<Leitura> leituras;
    QStringList paginas, previas;
};

// The cases run in order on the same database. The third gives the parameters to company 99, so
// none are left for company 1 and the window goes back to series 1, 0 degrees and 3 copies with
// the SIF field hidden, and not to the second case's values.
TEST_F(CertificadoJanelaTest, ParametersOnShow)
{
    struct Caso {
        const char* parametros;
        QString serie, graus;
        int vias;
        bool sifVisivel;
        QString sif;
    } casos[] = {
        {"", QStringLiteral("1"), QStringLiteral("0"), 3, true, QStringLiteral("1234")},
        {"serie_certificado = 'B', graus_certificado = '-18', vias_certificado = 2, informar_numero_sif = 0",
         QStringLiteral("B"), QStringLiteral("-18"), 2, false, QString()},
        {"codigo_empresa = 99", QStringLiteral("1"), QStringLiteral("0"), 3, false, QString()}, // no parameters
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parametros);
        // An empty text keeps the parameters as loaded; an update with nothing after set would be
        // invalid SQL.
        if (*c.parametros)
            db().adminExec(std::string("update trelm_ven.parametros set ") + c.parametros);
        auto j = janela(201, 31);
        EXPECT_EQ(j->edSerie->text(), c.serie);
        EXPECT_EQ(j->edGrau1->text(), c.graus);
        EXPECT_EQ(j->edGrau2->text(), QStringLiteral("GRAUS"));
        EXPECT_EQ(j->edVias->value(), c.vias);
        EXPECT_EQ(j->EdtSif->isVisible(), c.sifVisivel);
        EXPECT_EQ(j->lblSif->isVisible(), c.sifVisivel);
        EXPECT_EQ(j->EdtSif->text(), c.sif);
    }
}

// The same window prints a certificate and then previews a guide, so the statement and the page
// geometry of the first must not linger in the second.
TEST_F(CertificadoJanelaTest, CertificateRoutinePrintsFromTheNote)
{
    // The stored name has blanks around it and still has to find its routine.
    db().adminExec("update trelm.config_trelm set imprime_certificado_inspecao = ' CERTIFICADO_C7 '");
    auto j = janela(201, 31);
    // Button 1 is the certificate and button 0 the transit guide.
    j->findChild<QRadioButton*>(QStringLiteral("rgTipoDocumento1"))->setChecked(true);
    j->edMeioTransporte->setText(QStringLiteral("CAMINHAO"));
    j->B_Imprime->click();
    ASSERT_EQ(leituras.size(), 1u);
    const Leitura& l = leituras.front();
    // One row per description and unit; the product's certificate text and volume species.
    EXPECT_EQ(l.descricoes, (QStringList{QStringLiteral("CARNE BOVINA RESFRIADA/CAIXAS"), QStringLiteral("CARNE BOVINA RESFRIADA/CAIXAS")}));
    EXPECT_EQ(l.notas, QStringLiteral("31"));
    EXPECT_EQ(l.consignatario, QStringLiteral("ACOUGUE BOM PRECO"));
    // 370.5 + 80, the weights of the note's two rows.
    EXPECT_DOUBLE_EQ(l.pesoTotal, 450.5);
    EXPECT_TRUE(l.temDataEmissao);
    // 48 x 136 is the page of CERTIFICADO_C7, against the design's 44 x 142.
    EXPECT_EQ(l.linhas, 48);
    EXPECT_EQ(l.colunas, 136);
    EXPECT_FALSE(j->ImprimeDiversos);
    ASSERT_EQ(paginas.size(), 1);
    const QStringList linhas = paginas.front().split(QLatin1Char('\n'));
    EXPECT_EQ(linhas.at(22).mid(75, 15), QStringLiteral("        450,500"));
    EXPECT_EQ(linhas.at(28).mid(34, 8), QStringLiteral("CAMINHAO"));
    // The default of 3 copies, printed as two digits.
    EXPECT_EQ(linhas.at(30).mid(86, 2), QStringLiteral("03"));

    // The guide form of the third layout reads the statement grouped by the product's SIF code.
    db().adminExec("update trelm.config_trelm set imprime_guia_transito = 'GUIA_TRANSITO_G3'");
    j->findChild<QRadioButton*>(QStringLiteral("rgTipoDocumento0"))->setChecked(true);
    j->B_Visualiza->click();
    ASSERT_EQ(leituras.size(), 2u);
    EXPECT_EQ(leituras.back().codigoSif, QStringLiteral("501/1234"));
    EXPECT_FALSE(leituras.back().temDataEmissao);
    EXPECT_EQ(leituras.back().pitch, report::MatrixPitch::Cpi20);
    // "&Visualiza" shows the pages in the preview, without the set-up dialog.
    EXPECT_EQ(previas.size(), 1);
    // Still the one page of the certificate: the preview did not pass through the set-up handler.
    EXPECT_EQ(paginas.size(), 1);
}

TEST_F(CertificadoJanelaTest, TheModulesOwnRoutinesPrintTheItemLinesAndTheStandardTotals)
{
    // Makes the names configured just below available. Neither has a page geometry of its own, so
    // both forms come out with 44 lines.
    sales_invoices::RegistraRotinasPadrao();
    db().adminExec("update trelm.config_trelm set imprime_certificado_inspecao = 'IMPRIME_CERTIFICADO_INSPECAO', "
                   "imprime_guia_transito = 'IMPRIME_GUIA_TRANSITO'");
    auto j = janela(201, 31);
    // The certificate goes first, so that paginas.front() is its page in the last checks.
    for (int tipo : {1, 0}) {
        j->findChild<QRadioButton*>(QStringLiteral("rgTipoDocumento%1").arg(tipo))->setChecked(true);
        j->B_Imprime->click();
    }
    ASSERT_EQ(paginas.size(), 2);
    for (const QString& pagina : paginas) {
        const QStringList linhas = pagina.split(QLatin1Char('\n'));
        ASSERT_EQ(linhas.size(), 44);
        // One line per row of the note's data from line 12: quantity, nature of volumes,
        // description, weight; the two rows in either order.
        QStringList itens{linhas.at(11), linhas.at(12)};
        // Quantities are set to the right, so 2,00 has a blank where 15,00 has its 1, and the
        // blank sorts first.
        itens.sort();
        EXPECT_EQ(itens.at(0).mid(10, 4), QStringLiteral("2,00"));
        EXPECT_EQ(itens.at(0).mid(106, 6), QStringLiteral("80,000"));
        EXPECT_EQ(itens.at(1).mid(9, 5), QStringLiteral("15,00"));
        EXPECT_EQ(itens.at(1).mid(16, 6), QStringLiteral("CAIXAS"));
        EXPECT_EQ(itens.at(1).mid(33, 22), QStringLiteral("CARNE BOVINA RESFRIADA"));
        EXPECT_EQ(itens.at(1).mid(105, 7), QStringLiteral("370,500"));
        // The note has two rows, so a third printed line would mean a row repeated or split.
        EXPECT_TRUE(linhas.at(13).trimmed().isEmpty());
        // Totals over both rows: 80 + 370.5 = 450.5 here and 2 + 15 = 17 below. The column is left
        // open because the loop covers both forms; the certificate's exact places are checked
        // afterwards.
        EXPECT_TRUE(linhas.at(22).contains(QStringLiteral("450,500"))) << linhas.at(22).toStdString();
        EXPECT_TRUE(linhas.at(22).contains(QStringLiteral("17,00"))) << linhas.at(22).toStdString();
    }
    // The certificate's block at its standard places.
    const QStringList certificado = paginas.front().split(QLatin1Char('\n'));
    EXPECT_EQ(certificado.at(22).mid(31, 2), QStringLiteral("31"));
    EXPECT_EQ(certificado.at(22).mid(75, 15), QStringLiteral("        450,500"));
    EXPECT_EQ(certificado.at(22).mid(96, 10), QStringLiteral("     17,00"));
    EXPECT_FALSE(j->ImprimeDiversos);
}

// A refusal shows its message and lets no exception out of click(), and it stops before a routine
// runs or a page is made.
TEST_F(CertificadoJanelaTest, Refusals)
{
    // GUIA_SEM_ROTINA is configured but not registered, which is what the fourth case runs into.
    db().adminExec("update trelm.config_trelm set imprime_certificado_inspecao = 'CERTIFICADO_C7', "
                   "imprime_guia_transito = 'GUIA_SEM_ROTINA'");
    struct Caso {
        double sequencial, numero;
        int tipo; // -1 none chosen
        QString mensagem;
    } casos[] = {
        {201, 31, -1, QStringLiteral("Informe o tipo de Documento para imprimir!")},
        {202, 32, 1, QString::fromUtf8("Não há produtos para imprimir!")},   // not issued
        {204, 34, 1, QString::fromUtf8("Não há produtos para imprimir!")},   // no items
        {201, 31, 0, QString::fromUtf8("Não foi possível executar a impressão da(s) guia(s) de transito!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        auto j = janela(c.sequencial, c.numero);
        // With -1 no button is checked, so the window has no document type to print.
        if (c.tipo >= 0)
            j->findChild<QRadioButton*>(QStringLiteral("rgTipoDocumento%1").arg(c.tipo))->setChecked(true);
        ScriptedDialogs dialogos;
        dialogos.ok(c.mensagem);
        j->B_Imprime->click();
    }
    // Checked after the loop, so it covers the four cases together.
    EXPECT_TRUE(leituras.empty());
    EXPECT_TRUE(paginas.isEmpty());
}

// The check goes by the note's number and not by its sequence: the window is opened on note 201
// both times, yet the answer changes with the items of note 203. A result of 0 means inedible and
// 1 edible.
TEST_F(CertificadoJanelaTest, EdibleCheckReadsEverySeriesOfTheNumber)
{
    // Number 31 is edible in series 1 and inedible in series 2: the inedible mark comes first.
    EXPECT_EQ(janela(201, 31)->VerificaProdutoComestivelNaoComestivel(), 0);
    // Removes the items of the other series, so that the edible ones of note 201 are left to
    // decide.
    db().adminExec("delete from trelm_mat.item_nota_servico where sequencial_nota_saida = 203");
    EXPECT_EQ(janela(201, 31)->VerificaProdutoComestivelNaoComestivel(), 1);
    ScriptedDialogs dialogos;
    dialogos.ok(QString::fromUtf8("Não há produtos para imprimir!"));
    // Unlike a click on the print button, a direct call lets the Abort through after the message,
    // so its callers have to expect it.
    EXPECT_THROW(janela(204, 34)->VerificaProdutoComestivelNaoComestivel(), platform::Abort);
}

// One match is enough to keep the extra data off: consignee and destination must both differ from
// the row's.
TEST_F(CertificadoJanelaTest, DiversosOnlyWhenConsigneeAndDestinationDiffer)
{
    auto j = janela(201, 31);
    // The query is opened by hand because no print runs here. NOTA_SAIDA takes the note's
    // sequence, 201, and not its number, 31.
    j->Q_Relatorio->setParam(QStringLiteral("NOTA_SAIDA"), 201, db::FieldType::Float);
    j->Q_Relatorio->open(); // consignee "ACOUGUE BOM PRECO", destination "GOIANIA - GO"
    struct Caso {
        const char* consignatario;
        const char* destino;
        bool diversos;
    } casos[] = {
        {"OUTRO CLIENTE", "GOIANIA - GO", false},
        {"ACOUGUE BOM PRECO", "CUIABA - MT", false},
        {"OUTRO CLIENTE", "CUIABA - MT", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.consignatario);
        // The flag makes later calls keep the first answer, so each case has to clear it before
        // its own check.
        j->ChecouDiversos = false;
        j->Consignatario_Ini = QString::fromLatin1(c.consignatario);
        j->Destino_Ini = QString::fromLatin1(c.destino);
        j->VerificaDiversos();
        EXPECT_EQ(j->ImprimeDiversos, c.diversos);
        // Filled by VerificaDiversos from the open row, which is why it is the same in the three
        // cases.
        EXPECT_EQ(j->Consignatario_Fim, QStringLiteral("ACOUGUE BOM PRECO"));
        // Checked once: later rows do not change it.
        j->Consignatario_Ini = j->Consignatario_Fim;
        // The consignees are now equal, so a new comparison would turn the third case to false; it
        // has to stay true.
        j->VerificaDiversos();
        EXPECT_EQ(j->ImprimeDiversos, c.diversos);
    }
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// One refused document refuses the whole selection, and the message lists the refused numbers
// alone: 33 and 34, without the accepted 31.
TEST_F(CertificadoJanelaTest, ManagerRefusesNotesNotAuthorisedNorInContingency)
{
    // Situation D passes with emission form 9 and fails with form 1, while situation C fails even
    // with form 9.
    db().adminExec("insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, numero_documento, serie, forma_emissao) values"
                   " (9201, 1, 'A', 31, '1', 1), (9202, 1, 'D', 32, '1', 9), (9203, 1, 'D', 33, '1', 1),"
                   " (9204, 1, 'C', 34, '1', 9)");
    TF_eDoc gerenciador;
    struct Caso {
        QList<int> notas;
        QString recusa; // empty: accepted
    } casos[] = {
        {{9201, 9202}, {}}, // authorised; typed in contingency
        {{}, QStringLiteral("Atenção! Selecione uma nota para prosseguir! ")},
        {{9201, 9203, 9204},
         QString::fromUtf8("Não é permitido a impressão dos Documentos da(s) nota(s) 33,34 pois somente é permitido a "
                           "impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa.toStdString());
        // The list is kept between cases, so it is emptied before this case's documents go in.
        LimpaClausulaIn(1);
        for (int id : c.notas)
            InsereClausulaIn(1, id);
        // The manager lives through the whole loop, so its query has to be reopened to read the
        // list just filled.
        gerenciador.Q_NFeSelecionada->close();
        gerenciador.Q_NFeSelecionada->open();
        ScriptedDialogs dialogos;
        // An accepted selection scripts no reply, because no message is expected.
        if (!c.recusa.isEmpty())
            dialogos.ok(c.recusa);
        EXPECT_EQ(gerenciador.verificaSelecaoAutorizada(gerenciador.Q_NFeSelecionada), c.recusa.isEmpty());
    }
}

// The manager reaches the window through a hook and passes the document's id, so the hook has to
// find note 203 from document 9203.
TEST_F(CertificadoJanelaTest, ManagerOpensTheWindowOnTheNoteOfItsDocument)
{
    // Stops here if no window is hooked up, since the call at the end goes through this entry.
    ASSERT_TRUE(edoc::Janelas_Edoc().certificadoInspecao);
    ScriptedDialogs dialogos;
    dialogos.modal(
        [](QDialog& d) {
            // A cast to a reference throws if some other window was opened.
            auto& j = dynamic_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao&>(d);
            EXPECT_EQ(j.nota().sequencialNotaSaida.toInt(), 203);
            EXPECT_EQ(j.nota().notaSaida.toInt(), 31);
            EXPECT_EQ(j.nota().nomeEmpresaEdoc, QStringLiteral("FRIGORIFICO TESTE"));
            // Closes the modal window, so that the call below can return.
            d.reject();
        },
        QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"));
    // The scripted checks run inside this call, while the window is open.
    edoc::Janelas_Edoc().certificadoInspecao(nullptr, 9203, QStringLiteral("MINEIROS-GO"), QStringLiteral("FRIGORIFICO TESTE"));
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// The other forms' blocks on the shipped default positions: what each switch changes.
TEST(CertificadoTotais, OtherFormsBlocks)
{
    using Bloco = void (*)(report::MatrixPrinter&, const sales_invoices::DadosTotaisCertificado&, const LayoutCertificado&);
    // Line and column count from one, so the comparison below takes one off before indexing the
    // page.
    struct Trecho {
        int linha, coluna;
        QString texto;
    };
    // ajusta may be empty for a form printed from the plain sample. esperado lists the spots to
    // check instead of a whole page.
    struct Caso {
        const char* nome;
        Bloco bloco;
        std::function<void(sales_invoices::DadosTotaisCertificado&)> ajusta;
        std::vector<Trecho> esperado;
    };
    // At 52 characters it is longer than the 35 that the second guide form prints.
    const QString longo = QStringLiteral("FRIGORIFICO DE NOME MUITO COMPRIDO PARA O FORMULARIO");
    // In certificate model 2 the city is set right in 24 columns, followed by a comma. Guide model
    // 4 prints the origin's name with its S.I.F. number, but a typed origin takes the place of
    // both. The year comes out as 2026 or as 26, depending on the form.
    const Caso casos[] = {
        {"certificado modelo 2", &sales_invoices::ImprimeTotaisCertificadoSanitarioModelo2, {},
         {{43, 20, QStringLiteral("FRIGORIFICO TESTE- S.I.F 1234")},
          {51, 40, QStringLiteral("MINEIROS - GO").rightJustified(24) + QLatin1Char(',')},
          {47, 40, QStringLiteral("03")}}},
        {"guia modelo 3 com dados", &sales_invoices::ImprimeTotaisGuiaTransitoModelo3,
         [](auto& d) { d.imprimeDadosCertificado = true; },
         {{43, 20, QStringLiteral("SIF 0000 FRIGORIFICO TESTE LTDA")}}},
        {"guia modelo 1 METODO_C", &sales_invoices::ImprimeTotaisGuiaTransitoModelo1, [](auto& d) { d.metodoC = true; },
         {{26, 31, QStringLiteral("FRIGORIFICO TESTE- S.I.F 1234")}, {32, 60, QStringLiteral("MINEIROS - GO")},
          {32, 122, QStringLiteral("2026")}}},
        {"guia modelo 2 METODO_C", &sales_invoices::ImprimeTotaisGuiaTransitoModelo2,
         [&](auto& d) { d.metodoC = true, d.remetente = longo; },
         {{27, 95, longo.left(35) + QLatin1Char(' ')}, {35, 122, QStringLiteral("26 ")}}},
        {"guia modelo 4", &sales_invoices::ImprimeTotaisGuiaTransitoModelo4, {},
         {{26, 31, QStringLiteral("FRIGORIFICO TESTE- S.I.F 1234")}, {28, 33, QStringLiteral("FRIGORIFICO SIF 0000")},
          {35, 94, QStringLiteral("05")}, {35, 135, QStringLiteral("2026")}}},
        {"guia modelo 4 origem digitada", &sales_invoices::ImprimeTotaisGuiaTransitoModelo4,
         [](auto& d) { d.estabelecimentoDigitado = QStringLiteral("ENTREPOSTO NORTE"); },
         {{26, 31, QStringLiteral("ENTREPOSTO NORTE ")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sales_invoices::DadosTotaisCertificado d = dadosExemplo();
        d.estabelecimentoOrigem = QStringLiteral("FRIGORIFICO TESTE");
        d.sif = QStringLiteral("1234");
        d.cidade = QStringLiteral("MINEIROS - GO");
        // Differs from hoje, 9 March, so the 05 expected in guide model 4 shows that the issue
        // date is printed and not today's.
        d.dataEmissao = QDate(2026, 1, 5);
        // Calling an empty std::function would throw, so forms without an adjustment skip it.
        if (c.ajusta)
            c.ajusta(d);
        report::MatrixPrinter rd;
        rd.lines = 52;
        rd.columns = 160;
        rd.open();
        c.bloco(rd, d, LayoutCertificado::deTexto({}));
        rd.close();
        const QStringList linhas = rd.pageText(0).split(QLatin1Char('\n'));
        // value() gives an empty text for a line the page lacks, so that shows as a mismatch and
        // not as an index out of range. The text found is padded to the expected length, so blanks
        // missing at the end of a line do not count as a difference.
        for (const Trecho& t : c.esperado)
            EXPECT_EQ(linhas.value(t.linha - 1).mid(t.coluna - 1, t.texto.size()).leftJustified(t.texto.size()).toStdString(), t.texto.toStdString())
                << "line " << t.linha;
    }
}

// Blanks inside the text go as well as those at its ends: A, blank, B, line break, C and a blank
// become ABC.
TEST_F(CertificadoJanelaTest, RemarkWithoutBlanksAndLineBreaks)
{
    // The texts carry their own quotes, so that the last one reaches SQL as null and not as a
    // word. The coalesce in the query makes a null result compare as empty.
    const std::pair<const char*, const char*> casos[] = {{"' \r\n\t '", ""}, {"' A B\r\nC '", "ABC"}, {"null", ""}};
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(db().adminValue(std::string("select coalesce(trelm.retira_espacos_enter(") + texto + "), '')"), esperado) << texto;
}

} // namespace
} // namespace trelm::test
