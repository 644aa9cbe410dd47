// "Nota Fiscal de Entrada" offscreen over the payables world, driven through its controls: the
// four filters with their colours and buttons, the cancellation of service and automatic
// invoices, the emitter refusal, printing through the configured routine and the NF-e seam, and
// the freight export file.
#include "tests/payables/PayablesFixture.h"

#include "framework/Registro.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ArquivoFrete.h"
#include "payables/JanelasNotaEntrada.h"
#include "payables/U_NotaEntrada.h"
#include "platform/Settings.h"
#include "platform/dataset/Query.h"
#include "platform/report/MatrixPrinter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace trelm::test {
namespace {

// Each test gets its own window and export folder. The helpers name invoices by number and turn
// that into a dataset row index, which they also use as the grid model's row, so they work only
// while model and MainTable keep the same order. Database checks use the invoice key instead: 123
// is key 501, 125 is 502, 124 is 503 and 126 is 504.
class NotaEntradaTest : public PayablesTest {
protected:
    void SetUp() override
    {
        PayablesTest::SetUp();
        // The base fixture must have run first, because this needs its session. Company 1 is set
        // before the window is created, and the rows the tests insert belong to that company.
        sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        // Tests overwrite the window hooks, so the current set is copied for TearDown to put back.
        // The copy comes before the first assertion because GoogleTest runs TearDown even after
        // SetUp fails, and an unfilled copy would then wipe the hooks.
        anteriores_ = payables::Janelas_NotaEntrada();
        ASSERT_TRUE(pasta_.isValid());
        platform::Settings::instance().setOverride("TRELM_RAIZ_REDE", pasta_.path().toStdString());
        platform::Settings::instance().setOverride("TRELM_FRETE_SERVIDOR", "srv");
        // The root and server overrides combine into this path, the same one arquivo() builds, so
        // the export lands in the temporary folder and the tests can read it back.
        QDir().mkpath(pasta_.filePath("srv/PUBLICO/IMPORTS/FATSAIDA"));
        // The window comes through its menu path, so the registration of that path is tested too.
        // A window of another type, or none, makes the cast null and stops the test at the
        // assertion.
        janela_.reset(dynamic_cast<TF_NotaEntrada*>(CriaJanelaMenu("Fiscal/Notas Fiscais de Entrada", nullptr)));
        ASSERT_TRUE(janela_);
        janela_->show();
    }
    void TearDown() override
    {
        // The window goes first, while the hooks and the fixture's database that it works with are
        // still in place.
        janela_.reset();
        payables::Janelas_NotaEntrada() = anteriores_;
        PayablesTest::TearDown();
    }

    TF_NotaEntrada& j() { return *janela_; }
    // Numbers are sorted as text, so the filter checks compare which invoices are listed and not
    // the order the list shows them in.
    std::vector<QString> numeros()
    {
        std::vector<QString> r;
        for (int i = 0; i < j().MainTable->recordCount(); ++i)
            r.push_back(j().MainTable->valueAt(i, "NOTA_ENTRADA").toString());
        std::sort(r.begin(), r.end());
        return r;
    }
    // Returns the zero-based row. An unknown number records a failure that does not stop the test,
    // and the -1 goes on to the caller, so the first "no row" message is the one to read.
    int linha(const QString& numero)
    {
        for (int i = 0; i < j().MainTable->recordCount(); ++i)
            if (j().MainTable->valueAt(i, "NOTA_ENTRADA").toString() == numero)
                return i;
        ADD_FAILURE() << "no row " << numero.toStdString();
        return -1;
    }
    // Selects the rows of these numbers, in this order; the last one is the current row.
    void seleciona(const std::vector<QString>& notas)
    {
        QTableView* v = j().DBGrid1->view();
        // Moving the list moves the grid's current row, which starts a new selection.
        j().MainTable->setRecNo(linha(notas.back()));
        // Clearing has to follow setRecNo, whose move would otherwise leave its own row selected.
        // The flags below add whole rows without dropping earlier ones: {"125", "123"} ends with
        // both selected and 123 current.
        v->selectionModel()->clearSelection();
        for (const QString& n : notas)
            v->selectionModel()->select(v->model()->index(linha(n), 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Reads the text colour of column 0 from the model, so nothing has to be painted. When the
    // model gives no colour the optional is empty and compares unequal to any expected QColor.
    std::optional<QColor> cor(const QString& numero) { return j().Modelo->foreground(linha(numero), 0); }
    std::string lido(const std::string& sql) { return admin(sql); }
    QString arquivo(const char* nome) { return pasta_.filePath(QStringLiteral("srv/PUBLICO/IMPORTS/FATSAIDA/") + nome); }
    // A file that does not exist reads as empty, just like an empty file. The freight test relies
    // on this to expect no FRETENFE.OLD content after the first export.
    QByteArray conteudo(const char* nome)
    {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<TF_NotaEntrada> janela_;
    payables::JanelasNotaEntrada anteriores_;
    // Belongs to the fixture object, so the folder and its files are removed after TearDown, once
    // the window is gone.
    QTemporaryDir pasta_;
};

// Each filter must list its own invoices, give them its own colour and set the buttons. The
// cancelled and denied lists switch off SpeedButton2, which cancels invoices.
TEST_F(NotaEntradaTest, FiltrosCoresEBotoes)
{
    EXPECT_EQ(j().windowTitle(), QStringLiteral("Nota Fiscal de Entrada"));
    EXPECT_TRUE(j().RadioButton1->isChecked());
    EXPECT_EQ(numeros(), (std::vector<QString>{"123", "124", "125"}));
    EXPECT_TRUE(j().B_Novo->isEnabled());
    EXPECT_EQ(cor("123"), QColor(0, 128, 0));
    EXPECT_EQ(j().tipo_nota, QStringLiteral("NE"));

    j().RadioButton2->click();
    EXPECT_EQ(numeros(), (std::vector<QString>{"126"}));
    EXPECT_FALSE(j().B_Novo->isEnabled());
    EXPECT_EQ(cor("126"), QColor(0, 0, 255));

    j().RadioButton3->click();
    EXPECT_EQ(numeros(), (std::vector<QString>{"110"}));
    EXPECT_TRUE(j().B_Novo->isEnabled());
    EXPECT_EQ(cor("110"), QColor(255, 0, 0));
    EXPECT_FALSE(j().SpeedButton2->isEnabled());
    EXPECT_FALSE(j().B_Exclui->isEnabled());

    j().RbDenegadas->click();
    EXPECT_EQ(numeros(), (std::vector<QString>{"111"}));
    EXPECT_EQ(cor("111"), QColor(29, 158, 165));
    EXPECT_FALSE(j().SpeedButton2->isEnabled());

    // Going back to the first filter shows that the buttons are enabled again and do not stay off
    // after the cancelled and denied lists.
    j().RadioButton1->click();
    EXPECT_TRUE(j().SpeedButton2->isEnabled());
    EXPECT_TRUE(j().B_Exclui->isEnabled());
}

TEST_F(NotaEntradaTest, CancelarNotaDeServicoExcluiOsTitulos)
{
    seleciona({"123"});
    ScriptedDialogs d;
    // Replies are queued before the click because the dialogs open while the click is being
    // handled. The texts are only parts of the messages.
    d.yes("fazer a exclusão dos títulos").ok("Nota(s) cancelada(s) com sucesso!");
    j().SpeedButton2->click();
    EXPECT_EQ(lido("select situacao from trelm_mat.nota_entrada where sequencial_nota_entrada = 501"), "C");
    EXPECT_EQ(lido("select count(*) from trelm_fin.titulo_pagar where sequencial_nota_entrada = 501"), "0");
    // The cancelled invoice also leaves the current list without the test changing the filter, so
    // the window reloads after cancelling.
    EXPECT_EQ(numeros(), (std::vector<QString>{"124", "125"}));
}

// Cancellation is all or nothing. Invoice 123 can be cancelled alone, as the previous test shows,
// but selected with 125, whose title blocks it, both stay "F" and all three titles remain.
TEST_F(NotaEntradaTest, CancelamentoRecusadoComTituloPago)
{
    seleciona({"123", "125"});
    ScriptedDialogs d;
    d.yes().ok("A nota 125 não pode ser cancelada: o título 125/01");
    j().SpeedButton2->click();
    EXPECT_EQ(lido("select string_agg(situacao, ',' order by sequencial_nota_entrada) from trelm_mat.nota_entrada "
                   "where sequencial_nota_entrada in (501, 502)"),
              "F,F");
    EXPECT_EQ(lido("select count(*) from trelm_fin.titulo_pagar where sequencial_nota_entrada in (501, 502)"), "3");
}

TEST_F(NotaEntradaTest, CancelarNotaAutomaticaChamaOPacoteSoParaALinhaCorrente)
{
    // The second automatic invoice is inserted before RadioButton2 is clicked, so the list that
    // the click loads already contains 127.
    db().adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
                   "nota_entrada, serie, especie, origem, situacao, data_emissao, sequencial_categoria_entrada, "
                   "codigo_indice) values (507, 1, 10, '127', '1', 'NFE', 'F', 'F', to_date('14/03/2026','DD/MM/YYYY'), 1, 1);"
                   "insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada) values (2, 507)");
    j().RadioButton2->click();
    // 126 comes last and is therefore the current row. Although both are selected, only key 504
    // changes, which ordered by key gives "C,F".
    seleciona({"127", "126"});
    ScriptedDialogs d;
    d.no("Gerar uma nova nota para reimpressão?");
    j().SpeedButton2->click();
    EXPECT_EQ(lido("select string_agg(situacao, ',' order by sequencial_nota_entrada) from trelm_mat.nota_entrada "
                   "where sequencial_nota_entrada in (504, 507)"),
              "C,F");
}

TEST_F(NotaEntradaTest, CancelamentoPeloEmissorDaNFe)
{
    // Links an NF-e record to invoice 501. With the three window fields set below, the same
    // invoice that cancels normally in the service test is refused and keeps situation "F".
    db().adminExec("insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, sequencial_nota, emitente) "
                   "values (9001, 1, 501, 0)");
    j().utiliza_nfe = 1;
    j().tipo_ambiente = 1;
    j().tipo_emissor = 1;
    seleciona({"123"});
    ScriptedDialogs d;
    d.ok("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Trelm.");
    j().SpeedButton2->click();
    EXPECT_EQ(lido("select situacao from trelm_mat.nota_entrada where sequencial_nota_entrada = 501"), "F");
}

TEST_F(NotaEntradaTest, ImpressaoSemRotinaAvisaUmaVezPorNota)
{
    seleciona({"123", "125"});
    ScriptedDialogs d;
    d.modalResult(0); // the base's listing preview
    d.ok("Não foi possível executar a impressão da(s) nota(s)!").ok("Não foi possível executar a impressão da(s) nota(s)!");
    j().B_Print->click();
    // Two selected invoices need two warnings. An empty queue proves that both appeared, not just
    // one for the whole selection.
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(" | ").toStdString();

    // A registered routine runs with the invoice's key.
    std::vector<double> impressas;
    // The routine is registered without spaces while the configuration below pads the name, so the
    // lookup has to trim it. The window is already open when the setting changes, so printing must
    // pick up the new value.
    payables::RegistraRotinaImpressaoNota("imprime_gado", [&](TF_NotaEntrada&, double seq) { impressas.push_back(seq); });
    db().adminExec("update trelm.config_trelm set imprime_nota_servico_gado = '  imprime_gado '");
    seleciona({"123"});
    d.modalResult(0);
    j().B_Print->click();
    EXPECT_EQ(impressas, (std::vector<double>{501}));
    // The registry outlives the test and the lambda holds a reference to the local vector, so an
    // empty function replaces it before the vector goes away.
    payables::RegistraRotinaImpressaoNota("imprime_gado", {});
}

TEST_F(NotaEntradaTest, TheModulesOwnCattleInvoiceFormFromThePrintQueries)
{
    db().adminExec("update trelm.config_trelm set imprime_nota_servico_gado = 'IMPRIME_NOTA_SERVICO_GADO';"
                   "update trelm_mat.nota_entrada set observacoes = 'LENHA PARA AS CALDEIRAS' where sequencial_nota_entrada = 501;"
                   "update trelm_pec.item_descricao_nota set valor_unitario = 8000, valor_total_item = 40000, aliquota_icms = 12"
                   " where id_item_descricao_nota = 1");
    QStringList paginas;
    // Captures the first page as text in place of the print setup. The test works on that text
    // alone and the handler returns false.
    report::MatrixPrinter::setSetupHandler([&](const report::MatrixPrinter& rd, report::MatrixTarget&) {
        paginas << rd.pageText(0);
        return false;
    });
    // Prints the same invoice twice, first without and then with the mirror option, so paginas
    // holds the normal form at index 0 and the mirror at index 1.
    for (bool espelho : {false, true}) {
        j().CheckBox1->setChecked(espelho);
        seleciona({"123"});
        ScriptedDialogs d;
        d.modalResult(0);
        j().B_Print->click();
    }
    // The handler is static and refers to the local list, so it is removed before the assertion
    // below, which would leave the function on failure.
    report::MatrixPrinter::setSetupHandler({});
    ASSERT_EQ(paginas.size(), 2);
    const QStringList l = paginas.at(0).split(QLatin1Char('\n'));
    ASSERT_EQ(l.size(), 66);
    // Line and column count from 1, as on the printed form, and only as many characters as the
    // expected text are compared. For example, em(2, 45, ...) reads 22 characters from index 44 of
    // l.at(1), and whatever follows is ignored.
    const auto em = [&l](int linha, int coluna, const QString& texto) {
        EXPECT_EQ(l.at(linha - 1).mid(coluna - 1, texto.size()), texto) << "line " << linha << ": " << l.at(linha - 1).toStdString();
    };
    EXPECT_TRUE(l.at(0).isEmpty()) << "no mirror caption";
    em(2, 2, "FRIGORIFICO TESTE");
    em(2, 45, "NOTA FISCAL DE ENTRADA");
    em(3, 45, "No. 123");
    em(3, 65, "SERIE 1");
    em(6, 2, "CATEGORIA: SERVICOS");
    em(8, 2, "REMETENTE: 10 - JOAO PECUARISTA");
    em(8, 58, "CPF/CNPJ: 12345678909");
    em(11, 2, "EMISSAO: 10/03/2026");
    em(11, 25, "ENTRADA: 10/03/2026");
    // The description items, from line 15: description, unit, quantity, unit value, total, ICMS.
    em(15, 2, "LENHA");
    // The figures agree with each other: 5 at 8.000,00 makes 40.000,00, and further down 12% of
    // the 100.000,00 base is 12.000,00, while the two instalments of 50.000,00 add up to the
    // invoice total.
    em(15, 52, "5");
    em(15, 56, "8.000,00");
    em(15, 67, "40.000,00");
    em(15, 79, "12");
    em(16, 52, "7");
    em(36, 2, "BASE ICMS");
    em(36, 17, "100.000,00");
    em(36, 44, "12.000,00");
    em(37, 45, "TOTAL DA NOTA");
    em(37, 71, "100.000,00");
    em(39, 2, "TRANSPORTADOR: TRANSPORTES RAPIDO");
    em(39, 58, "FRETE: 1");
    em(42, 45, "P.BRUTO: 0,00");
    em(45, 2, "123/01 10/04/2026 50.000,00");
    em(45, 42, "123/02 10/05/2026 50.000,00");
    em(50, 2, "LENHA PARA AS CALDEIRAS");
    // mid(1) skips the first column and has no length, so the caption must start in column 2 and
    // be the last text on its line.
    EXPECT_EQ(paginas.at(1).split(QLatin1Char('\n')).at(0).mid(1), QStringLiteral("ESPELHO - SEM VALOR FISCAL"));
}

// The script holds one message after the preview, for 124. It has nothing for 123, whose lack of a
// print routine would bring a message of its own.
TEST_F(NotaEntradaTest, ImpressaoParaSemTributacao)
{
    seleciona({"124", "123"});
    ScriptedDialogs d;
    d.modalResult(0).ok("Não foi incluído a Tributação de ICMS/IPI para a nota 124. Verifique!");
    j().B_Print->click();
}

TEST_F(NotaEntradaTest, NotaPropriaEmProducaoVaiParaANFe)
{
    std::vector<double> nfe;
    // Stands in for the NF-e window and records the keys it is given. TearDown restores the hooks,
    // so the reference to the local vector does not outlast the test.
    payables::Janelas_NotaEntrada().gerarNFe = [&](QWidget*, double seq) { nfe.push_back(seq); };
    j().utiliza_nfe = 1;
    j().tipo_ambiente = 1;
    seleciona({"125", "123"}); // 125 is the company's own number, 123 the supplier's
    ScriptedDialogs d;
    d.modalResult(0).ok("Não foi possível executar a impressão"); // only 123 goes to the routine
    j().B_Print->click();
    EXPECT_EQ(nfe, (std::vector<double>{502}));

    // In homologation the own invoice gets both.
    j().tipo_ambiente = 2;
    seleciona({"125"});
    d.modalResult(0).ok("Não foi possível executar a impressão");
    j().B_Print->click();
    // The second 502 comes from this print. The queued routine message shows that the invoice also
    // went to the normal printing, which in production it skipped.
    EXPECT_EQ(nfe, (std::vector<double>{502, 502}));
}

TEST_F(NotaEntradaTest, ArquivoDeFrete)
{
    struct Caso {
        std::vector<QString> notas;
        const char* linha;
    };
    // One invoice exports its own supplier data. Several export DIVERSOS there, with number and
    // date from the current row, 123, and summed amounts: 123 gives 15250.5 and 100000, so 125
    // adds 15249.5 and 50000.75 to reach 30500 and 150000.75. DIVERSO has seven characters where a
    // single invoice fills eight.
    const Caso casos[] = {
        {{"123"},
         "1 ,123   ,\"JOAO PECUARISTA DA SILVA                \",\"RUA DAS FLORES 10                       \","
         "\"GOIANIA             \",\"101234567           \",\"12345678909       \",\"ABC1D23 \",\"GO\","
         "\"BOVINOS             \",\"LENHA               \",\"1\",\"GO\",\"RIO VERDE           \",\"10/03/2026\","
         "12,15250.5,100000"},
        {{"125", "123"},
         "1 ,123   ,\"DIVERSOS                               \",\"DIVERSOS                               \","
         "\"DIVERSOS           \",\"                   \",\"                 \",\"DIVERSO\",\"GO\","
         "\"BOVINOS             \",\"LENHA               \",\"1\",\"GO\",\"RIO VERDE           \",\"10/03/2026\","
         "12,30500,150000.75"},
        {{"124"},
         "1 ,124   ,\"EXPORT TRADING CORP                     \",\"MAIN STREET 1                           \","
         "\"MIAMI               \",\"                    \",\"                  \",\"        \",\"  \","
         "\"                    \",\"LENHA               \",\"2\",\"  \",\"                    \",\"11/03/2026\","
         ",0,50000"},
    };
    // Follows the backup chain: each export must leave the preceding FRETENFE.TXT as FRETENFE.OLD.
    // It starts empty because the first export has nothing to keep, and the exact comparison of
    // the new file shows it is replaced, not appended to.
    QByteArray anterior;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        seleciona(c.notas);
        ScriptedDialogs d;
        d.ok("Arquivo Gerado com Sucesso!!!");
        j().B_Pesquisa_Principal->click();
        EXPECT_EQ(conteudo("FRETENFE.TXT"), QByteArray(c.linha) + "\r\n");
        EXPECT_EQ(conteudo("FRETENFE.OLD"), anterior);
        anterior = conteudo("FRETENFE.TXT");
    }
    // Nothing selected.
    j().DBGrid1->view()->selectionModel()->clearSelection();
    ScriptedDialogs d;
    d.ok("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    j().B_Pesquisa_Principal->click();
}

TEST_F(NotaEntradaTest, ExcluirENovaSemEditor)
{
    // "&Exclui" deletes the current invoice after the base's confirmation, without the editor.
    seleciona({"124"});
    ScriptedDialogs d;
    // Answers the deletion question whatever its text, since that wording belongs to the base
    // window.
    d.yes();
    j().B_Exclui->click();
    EXPECT_EQ(lido("select count(*) from trelm_mat.nota_entrada where sequencial_nota_entrada = 503"), "0");
    EXPECT_EQ(numeros(), (std::vector<QString>{"123", "125"}));
    // "&Novo" needs the editor; without one registered it says so.
    payables::Janelas_NotaEntrada().notaEntradaDetalhe = nullptr;
    d.ok("Detalhes da Nota Fiscal de Entrada");
    j().B_Novo->click();
}

// Either source is enough to highlight it: the rancher's flag with the parameter at 0, or the
// parameter with the rancher's flag at 0. With neither, the result is 0.
TEST_F(NotaEntradaTest, FunruralDestacadoPeloParametroOuPeloPecuarista)
{
    j().Q_Impressao_Nota->close();
    // The invoice has to be loaded in this query before the call. Its supplier is entity 10, the
    // id the rancher row inserted below refers to.
    j().Q_Impressao_Nota->setParam("SEQUENCIAL_NOTA_ENTRADA", 501, db::FieldType::Float);
    j().Q_Impressao_Nota->open();
    EXPECT_EQ(j().VerificaDestacaFunrural(), 0); // no rancher row: the parameter's 0
    db().adminExec("insert into trelm_pec.pecuarista (id_pecuarista, id_entidade, destaca_funrural) values (1, 10, 1)");
    EXPECT_EQ(j().VerificaDestacaFunrural(), 1);
    db().adminExec("update trelm_pec.pecuarista set destaca_funrural = 0; "
                   "update trelm_pec.parametros set destaca_funrural_nota = 1");
    // The parameters stay as loaded until the query is reopened. The rancher row above needed no
    // such step, so it is read on each call.
    j().Q_Parametros->close();
    j().Q_Parametros->open();
    EXPECT_EQ(j().VerificaDestacaFunrural(), 1);
}

TEST_F(NotaEntradaTest, UsadaSemSerMostradaComoContainerDeUmaNota)
{
    // The settlement's way: the list unshown, one invoice by its key.
    TF_NotaEntrada lista;
    // These are the values of a window built directly and not shown. Compare tipo_nota, empty
    // here, with "NE" in the shown window.
    EXPECT_EQ(lista.Filtro(), payables::FiltroNotaEntrada::Servico);
    EXPECT_EQ(lista.utiliza_nfe, 0);
    EXPECT_TRUE(lista.tipo_nota.isEmpty());
    // The condition must be added while the query is closed, and the added WHERE works only as
    // long as the list's SQL does not already end in one.
    lista.MainTable->sql().append(QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    lista.MainTable->setParam(QStringLiteral("CODIGO_EMPRESA"), 1, db::FieldType::Integer);
    lista.MainTable->setParam(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 502, db::FieldType::Integer);
    lista.MainTable->open();
    // Stops here unless exactly one row came back, because the field checks below read the current
    // row.
    ASSERT_EQ(lista.MainTable->recordCount(), 1);
    EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("NOTA_ENTRADA")).asString(), QStringLiteral("125"));
    EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")).asString(),
              QStringLiteral("TRANSPORTADORA INATIVA"));
    EXPECT_EQ(lista.Estado().empresa.toInt(), 1);
    EXPECT_FALSE(lista.Estado().nfeProducao());
    // Without an editor registered, "&Altera" says so.
    payables::Janelas_NotaEntrada().notaEntradaDetalhe = nullptr;
    ScriptedDialogs d;
    d.ok("Detalhes da Nota Fiscal de Entrada");
    lista.B_Altera->click();
}

// Needs neither database nor window, so it is a plain TEST. It covers the file writer and its two
// text helpers directly.
TEST(ArquivoFrete, UmaGravacaoQueFalhaMantemOArquivoAnterior)
{
    QTemporaryDir pasta;
    payables::GravaArquivoFrete(pasta.path(), QStringLiteral("PRIMEIRA"));
    // The temporary name is taken by a folder: the new file cannot be completed.
    QDir(pasta.path()).mkpath(QStringLiteral("FRETENFE.NEW/ocupado"));
    EXPECT_THROW(payables::GravaArquivoFrete(pasta.path(), QStringLiteral("SEGUNDA")), std::runtime_error);
    QFile f(pasta.filePath(QStringLiteral("FRETENFE.TXT")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("PRIMEIRA\r\n"));
    // No backup exists either, so the old file is set aside only once the new one is complete.
    // Renaming it earlier would leave no FRETENFE.TXT after a failure.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("FRETENFE.OLD"))));

    // Text in the ANSI code page; numbers in general format.
    QDir(pasta.path()).rmpath(QStringLiteral("FRETENFE.NEW/ocupado"));
    payables::GravaArquivoFrete(pasta.path(), QStringLiteral("AÇÃO – 1"));
    // The handle was opened on the first file and has been read to its end. Closing and opening
    // again by name reads the file that replaced it.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Windows-1252 uses one byte per character here: C7 and C3 for the accented letters and 96 for
    // the dash, which Latin-1 does not have.
    EXPECT_EQ(f.readAll(), QByteArray("A\xC7\xC3O \x96 1\r\n"));
    EXPECT_EQ(payables::NumeroGeral(15250.5), QStringLiteral("15250.5"));
    EXPECT_EQ(payables::NumeroGeral(100000.0), QStringLiteral("100000"));
    // A null value becomes empty text and not "0", so a missing number can be told from a zero.
    EXPECT_EQ(payables::NumeroGeral(QVariant()), QString());
    // Outer spaces are trimmed before the width is applied: "ABC" is padded to five characters,
    // and the longer text below is cut to three.
    EXPECT_EQ(payables::W(QStringLiteral("   ABC  "), 5), QStringLiteral("ABC  "));
    EXPECT_EQ(payables::W(QStringLiteral("ABCDEFG"), 3), QStringLiteral("ABC"));
}

TEST_F(NotaEntradaTest, ConsultasDeImpressaoDoAcerto)
{
    // The settlement's print data read through this list: an order's lots, the tax price list of
    // the species in key 1 for one state, and the payables behind a settlement's payment forms.
    db().adminExec("insert into trelm_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, integral) values "
                   "  (71, 900, 1), (72, 900, 0), (73, 901, 1);"
                   "insert into trelm_pec.pauta_compra_gado (especie_pauta, id_especie_gado, uf, valor, desconto_icms) values "
                   "  (1, 1, 'MS', 2500, 7), (2, 2, 'MS', 1800, 7), (1, 1, 'GO', 2400, 12);"
                   "insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, sequencial_titulo_pagar) values "
                   "  (81, 60, 9001), (82, 60, null), (83, 61, 9002), (84, 60, 9003);");
    // Runs a query with one parameter and flattens the result for a single comparison, with fields
    // joined by "/" and records by a space. It closes the query first so that the new value takes
    // effect on opening.
    const auto abre = [](dataset::Query& q, const char* parametro, const QVariant& valor, db::FieldType tipo) {
        q.close();
        q.setParam(QLatin1String(parametro), valor, tipo);
        q.open();
        QStringList linhas;
        for (q.first(); !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 0; i < q.fieldCount(); ++i)
                campos << q.field(i).asString();
            linhas << campos.join('/');
        }
        return linhas.join(' ');
    };
    EXPECT_EQ(abre(*j().Q_LoteAbate, "ID_ORDEM_COMPRA_GADO", 900, db::FieldType::Float), "2/71/1 2/72/0");
    // List 1 is shared and not tied to this window, so it is emptied before species 1 goes in.
    // Species left by earlier code would bring extra price rows.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 1);
    EXPECT_EQ(abre(*j().Q_PautaGado, "UF", QStringLiteral("MS"), db::FieldType::String), "1/1/2500/7");
    // Of settlement 60's three payment forms, 82 has no title and is dropped, leaving 9001 and
    // 9003.
    EXPECT_EQ(abre(*j().Q_UpdateTitulo, "ID_ACERTO", 60, db::FieldType::Float), "9001 9003");
}

} // namespace
} // namespace trelm::test
