// "Imprime Documentos Financeiros" offscreen from the settlement header on demo order 1006
// (settlement 6: two "C" instalments, given their payables by the header's document check): which instalments print, the
// receipts' reference texts over a preview, a print and a preview again, the parameter refusals,
// the issuer and the Spanish texts of a company of Paraguay.

#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "invoicing/U_RAdiantamentoRecibo.h"
#include "invoicing/U_RCalculoFaturamentoEntrada.h"
#include "invoicing/U_RFaturamentoEntrada.h"
#include "invoicing/U_RFaturamentoEntradaSituacao.h"
#include "platform/report/Page.h"
#include "framework/reports/U_Preview.h"
#include "tests/invoicing/DetalheFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Drives the windows that print a settlement's financial documents and reads back the pages they
// hand to the preview. Where the demo rows do not suit a test, it changes them with `sql`; the
// window is then opened from the header through `imprime`, or built directly on a settlement's id.
// Replies, prints and previews are queued in `ScriptedDialogs` before the click or call that
// brings them up, so the order of queueing and clicking matters. `previa` copies the pages out of
// the preview before closing it, and `textos` picks out the lines that the expectations compare.
class DocumentosJanelaTest : public test::DetalheTest {
protected:
    void SetUp() override
    {
        // The base set-up saves the table of settlement windows that its tear-down puts back.
        // Registering the printouts after it keeps this entry out of the saved copy, so the
        // registration ends with the test.
        DetalheTest::SetUp();
        Janelas_Acerto().rFaturamentoEntrada = CriaRFaturamentoEntrada;
    }
    void sql(const std::string& s) { db().adminExec(s); }

    // Opens the printouts from the header of settlement 6 and lets `act` drive them.
    // `aoAbrir` queues what the window says while it opens.
    void imprime(test::ScriptedDialogs& dialogos, const std::function<void(TF_RFaturamentoEntrada&)>& act,
                 const std::function<void()>& aoAbrir = {})
    {
        // The header has to stand on settlement 6 before the button is clicked, since that is the
        // settlement the expectations are written for. Order 1006 is found in the main window's
        // list first, then the settlement inside the header.
        abre(1006);
        ASSERT_TRUE(posicionaAcerto(6));
        // The expectations of a test live inside `act`. If the printouts never opened, none of
        // them would run and the test could pass empty; this flag, checked after the click, turns
        // that into a failure.
        bool aberta = false;
        // Queued ahead of the click because the click is what opens the window. The handler runs
        // the test's steps and then rejects the dialog, so the window is closed by the time
        // `aberta` is checked.
        dialogos.modal([&](QDialog& d) {
            aberta = true;
            act(dynamic_cast<TF_RFaturamentoEntrada&>(d));
            d.reject();
        }, "F_RFaturamentoEntrada");
        // Messages raised while the window is still opening come before `act` gets control, so a
        // test cannot queue them there. They are queued here instead, after the window's own entry
        // and before the click.
        if (aoAbrir)
            aoAbrir();
        detalhe().B_DocumentosFinanceiros->click();
        EXPECT_TRUE(aberta);
    }
    // Queues the preview and keeps its pages.
    static void previa(test::ScriptedDialogs& dialogos, report::Document& paginas)
    {
        // `paginas` is captured by reference and filled later, when a click opens the preview, so
        // the caller's document must still exist then. The pages are assigned before `reject`,
        // which lets them be examined after the preview has closed. The static cast relies on the
        // form name given to `modal`.
        dialogos.modal([&paginas](QDialog& d) {
            auto& p = static_cast<TF_Preview&>(d);
            paginas = p.document();
            p.reject();
        }, "F_Preview");
    }
    static QStringList textos(const report::Document& doc, const QString& parte)
    {
        // Matches are kept page by page, and a page that prints a text on both copies adds two
        // entries in a row. With two matches a page, entries 0 and 1 belong to the first page, 2
        // and 3 to the second, 4 and 5 to the third.
        QStringList t;
        for (const report::Page& pagina : doc.pages)
            for (const report::TextItem* item : pagina.textsContaining(parte))
                t << item->text;
        return t;
    }
};

TEST_F(DocumentosJanelaTest, ReceiptsOfThreeInstalmentsAreTheSameOverPreviewPrintAndPreview)
{
    // A third paid instalment (the settlement's net value is reached by the third), one line
    // without payable and one real line: neither of the latter prints.
    sql("update trelm_pec.acerto_forma_pagamento set valor = round(valor * 2 / 3, 2) where id_acerto = 6");
    sql("insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, sequencial_nota_entrada, data, valor,"
        " situacao_pagamento, sequencial_titulo_pagar)"
        " select 63, 6, sequencial_nota_entrada, data + 30,"
        "        (select a.valor_liquido from trelm_pec.acerto a where a.id_acerto = 6) -"
        "        (select sum(valor) from trelm_pec.acerto_forma_pagamento where id_acerto = 6), 'C', 27363"
        "   from trelm_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = 62");
    sql("insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, data_emissao, data_vencimento, valor)"
        " values (27363, 1, current_date, current_date + 60, 1)");
    sql("insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, sequencial_nota_entrada, data, valor,"
        " situacao_pagamento, sequencial_titulo_pagar)"
        " select 64, 6, sequencial_nota_entrada, data, 10, 'C', null from trelm_pec.acerto_forma_pagamento"
        "  where id_acerto_forma_pagamento = 62 union all"
        " select 65, 6, sequencial_nota_entrada, data, 10, 'R', 27363 from trelm_pec.acerto_forma_pagamento"
        "  where id_acerto_forma_pagamento = 62");

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("recibos.pdf");
    test::ScriptedDialogs dialogos;
    report::Document primeira, segunda;
    imprime(dialogos, [&](TF_RFaturamentoEntrada& j) {
        // The header's document check gave the new paid line a payable; this one points at a payable that is gone.
        sql("update trelm_pec.acerto_forma_pagamento set sequencial_titulo_pagar = 99999 where id_acerto_forma_pagamento = 64");
        // The issuer field belongs to the promissory note: it shows with that choice and hides
        // once the receipt is picked.
        EXPECT_TRUE(j.NumEdit1->isVisible()) << "the promissory note is chosen at first";
        j.RB_Recibo->click();
        EXPECT_FALSE(j.NumEdit1->isVisible());
        previa(dialogos, primeira);
        j.B_Visualiza->click();
        // The print goes to a PDF in a temporary folder, so no printer is needed and the file's
        // existence shows that the print took place.
        dialogos.print(true, [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        });
        j.B_Imprime->click();
        // The second preview is taken from the same open window after a print. A running sum left
        // over from the earlier printouts would change its wording.
        previa(dialogos, segunda);
        j.B_Visualiza->click();
    });
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(primeira.pageCount(), 3) << "one page per paid instalment with payable";
    // Newest line first: 63, 62, 61.
    EXPECT_NE(primeira.pages[0].findText("Chave: 27363"), nullptr);
    const std::string primeiraLinha = valor("select sequencial_titulo_pagar from trelm_pec.acerto_forma_pagamento"
                                            " where id_acerto_forma_pagamento = 61");
    EXPECT_NE(primeira.pages[2].findText(QString::fromStdString("Chave: " + primeiraLinha)), nullptr);
    const QStringList referencias = textos(primeira, "referente ao pagamento de");
    // Three pages with two copies each give six reference texts.
    ASSERT_EQ(referencias.size(), 6);
    EXPECT_TRUE(referencias[0].contains("referente ao pagamento de parcial do total líquido da")) << referencias[0].toStdString();
    EXPECT_TRUE(referencias[2].contains("referente ao pagamento de parcial do total líquido da"));
    EXPECT_TRUE(referencias[4].contains("referente ao pagamento de saldo do total líquido da"));
    EXPECT_TRUE(referencias[5].contains("referente ao pagamento de saldo do total líquido da"));
    EXPECT_EQ(textos(segunda, "referente ao pagamento de"), referencias);
}

TEST_F(DocumentosJanelaTest, PromissoryNoteNeedsAnIssuerOfTypeSeven)
{
    test::ScriptedDialogs dialogos;
    report::Document paginas;
    // The steps follow one window from refusal to success: a preview without an issuer, a code
    // that is refused, then a valid one. Each message is queued just before the step that raises
    // it.
    imprime(dialogos, [&](TF_RFaturamentoEntrada& j) {
        dialogos.answer(ui::mrOk, "Informe o Emitente");
        j.B_Visualiza->click();
        // Code 1001 is a rancher, not an issuer; code 2001 (an adviser) is one in the demo.
        dialogos.ok("O Código selecionado não é um funcionário válido!");
        j.NumEdit1->setText("1001");
        // Setting the text from code does not move the focus, so the exit handler that looks up
        // the code is called by hand. A refused code is cleared from the field, while an accepted
        // one fills in the issuer's name.
        j.NumEdit1Exit();
        EXPECT_TRUE(j.NumEdit1->text().isEmpty());
        j.NumEdit1->setText("2001");
        j.NumEdit1Exit();
        EXPECT_EQ(j.L_NomeEmitente->text(), "CARLOS EDUARDO MENDES");
        previa(dialogos, paginas);
        j.B_Visualiza->click();
    });
    // One page for each of the two instalments of settlement 6. The earlier attempt without an
    // issuer produced no pages.
    ASSERT_EQ(paginas.pageCount(), 2);
    const QString texto = paginas.pages[0].plainText();
    EXPECT_TRUE(texto.contains("Emitente CARLOS EDUARDO MENDES"));
    EXPECT_TRUE(texto.contains("NOTA PROMISSÓRIA a JOAO BATISTA DE OLIVEIRA") || texto.contains("NOTA PROMISSÓRIA a "));
    // The promissory note does not print the payable's key, unlike the receipt, where the key
    // identifies the page.
    EXPECT_TRUE(paginas.pages[0].textsContaining("Chave:").empty());
}

TEST_F(DocumentosJanelaTest, WithoutIcmsGroupNothingPrints)
{
    // The group is cleared before the window opens, because its absence is reported twice: once on
    // opening, through the last argument of `imprime`, and again when a preview is asked for.
    sql("update trelm_pec.parametros set sequencial_grupo_icms = null");
    test::ScriptedDialogs dialogos;
    imprime(
        dialogos,
        [&](TF_RFaturamentoEntrada& j) {
            dialogos.answer(ui::mrOk, "Para continuar faça a parametrização necessária.");
            j.RB_Recibo->click();
            j.B_Visualiza->click();
        },
        [&] { dialogos.answer(ui::mrOk, "Grupo de Icms não configurado"); });
    // No preview is queued, so an empty queue here means that both messages were shown and
    // answered.
    EXPECT_EQ(dialogos.remaining(), 0);
}

TEST_F(DocumentosJanelaTest, ParaguayPrintsSpanishWithTheHeadCompany)
{
    sql("update trelm.config_trelm set codigo_pais_empresa = 5860");
    sql("insert into trelm_fis.empresa (codigo_empresa, razao_social, cidade, uf, cgc) values (90, 'MATRIZ ASUNCION SA', 'ASUNCION', 'PY', '800123456')");
    // This row ties company 1 to company 90 as its branch. The note is expected to name company
    // 90, the head, although the settlement is printed for company 1.
    sql("insert into trelm_fis.filial (codigo_empresa, codigo_empresa_filial) values (90, 1)");
    sql("update trelm_mat.nota_entrada set data_emissao = date '2026-03-10'"
        " where sequencial_nota_entrada = (select sequencial_nota_entrada from trelm_pec.acerto where id_acerto = 6)");
    // The due date supplies the expected words: day 7 becomes "Siete" and month 4 "Abril".
    sql("update trelm_pec.acerto_forma_pagamento set data = date '2026-04-07' where id_acerto = 6");
    test::ScriptedDialogs dialogos;
    report::Document paginas;
    imprime(dialogos, [&](TF_RFaturamentoEntrada& j) {
        j.RB_NotaPromissoriaRural->click();
        previa(dialogos, paginas);
        j.B_Visualiza->click();
    });
    ASSERT_EQ(paginas.pageCount(), 2);
    const QString texto = paginas.pages[0].plainText();
    EXPECT_TRUE(texto.contains("Siete dia(s) del mes de Abril de 2026")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("MATRIZ ASUNCION SA"));
    // The tax number is stored as nine bare digits and printed with the last one split off, so
    // 800123456 becomes 80012345-6.
    EXPECT_TRUE(texto.contains("CNPJ 80012345-6"));
}

TEST_F(DocumentosJanelaTest, RealSettlementReceiptsCountEveryLineAndNameTheSelectedCompany)
{
    // Real settlement 210 of order 1007: three "R" instalments reaching its net value and one
    // "C" line that counts but does not print.
    sql("update trelm_pec.acerto set valor_liquido = 3000 where id_acerto = 210");
    // The three "R" lines run up to 1000, 2000 and 3000, so the third one reaches the net value.
    // They carry no payable, which does not stop them from printing here.
    sql("insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, data, valor, situacao_pagamento)"
        " values (2101, 210, date '2026-03-05', 1000, 'R'), (2102, 210, date '2026-03-20', 1000, 'R'),"
        "        (2103, 210, date '2026-04-05', 1000, 'R'), (2104, 210, date '2026-04-05', 50, 'C')");
    sql("update trelm_fis.empresa set razao_social = 'FRIGORIFICO DO VALE LTDA', cidade = 'DOURADOS' where codigo_empresa = 1");
    // Built directly on settlement 210 rather than through the header, so `imprime` and the modal
    // handler are not involved.
    TF_RFaturamentoEntradaSituacao janela(1, 210);
    // Qt reports a child widget as visible only once its window is shown, so the check on the
    // issuer field needs this call first.
    janela.show();
    EXPECT_TRUE(janela.NumEdit1->isVisible()) << "the documents are offered as in the settlement header";
    janela.RB_Recibo->click();
    test::ScriptedDialogs dialogos;
    report::Document paginas;
    previa(dialogos, paginas);
    janela.B_Visualiza->click();
    ASSERT_EQ(paginas.pageCount(), 3);
    const QStringList referencias = textos(paginas, "referente ao pagamento de");
    ASSERT_EQ(referencias.size(), 6);
    // These receipts print oldest first, the reverse of the header's, and name the settlement with
    // the instalment's own date instead of an invoice. Entry 3 is the second copy of the 20/03
    // page and entry 5 the second copy of the 05/04 page, which settles the balance.
    EXPECT_TRUE(referencias[0].contains("parcial do total líquido do Acerto 210 de 05/03/2026"));
    EXPECT_TRUE(referencias[3].contains("parcial do total líquido do Acerto 210 de 20/03/2026"));
    EXPECT_TRUE(referencias[5].contains("saldo do total líquido do Acerto 210 de 05/04/2026"));
    EXPECT_TRUE(referencias[0].contains("ter recebido da firma FRIGORIFICO DO VALE LTDA"));
    EXPECT_FALSE(textos(paginas, "DOURADOS ,").isEmpty());
    // No payable is attached to these lines, so no key is printed.
    EXPECT_TRUE(textos(paginas, "Chave:").isEmpty());
}

TEST_F(DocumentosJanelaTest, RealSettlementPrintoutsTagEveryStatementOfTheirOwn)
{
    // The statements the window sends while it opens, searches an issuer and previews, found by
    // a piece of their text: each must carry the window's tag, none a borrowed one.
    sql("update trelm_pec.acerto set valor_liquido = 1000 where id_acerto = 210");
    sql("insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, data, valor, situacao_pagamento)"
        " values (2101, 210, date '2026-03-05', 1000, 'R')");
    QStringList enviados;
    // Installed before the window is built so that the statements of its opening are caught too.
    // Collapsing the white space lets a fragment match a statement that was written over several
    // lines.
    Database1().setStatementWatcher([&enviados](const QString& s) { enviados << s.simplified(); });
    {
        // The inner block destroys the window while the watcher is still in place, so statements
        // sent on closing are recorded as well.
        TF_RFaturamentoEntradaSituacao janela(1, 210);
        janela.show();
        test::ScriptedDialogs dialogos;
        // The issuer is chosen through the shared search window this time, because the search
        // statement comes from there and must still carry the tag of the window that asked for it.
        dialogos.modal(
            [](QDialog&) {
                dataset::Query& q = F_PesquisaGlobal5().Query;
                ASSERT_TRUE(q.locate("Entidade", 2001));
                F_PesquisaGlobal5().B_Ok->click();
            },
            "F_PesquisaGlobal5");
        janela.B_PesquisaEmitente->click();
        EXPECT_EQ(janela.L_NomeEmitente->text(), "CARLOS EDUARDO MENDES");
        report::Document paginas;
        previa(dialogos, paginas);
        janela.B_Visualiza->click();
        EXPECT_EQ(paginas.pageCount(), 1);
        EXPECT_EQ(dialogos.remaining(), 0);
    }
    // The watcher holds a reference to `enviados`, so it is removed before that list goes out of
    // scope.
    Database1().setStatementWatcher({});
    // Each fragment picks out one kind of statement. The match is case-sensitive and works on the
    // collapsed text, so a fragment needs single spaces and the same capitals as the statement.
    const struct {
        const char* nome;
        const char* trecho;
    } casos[] = {
        {"instalment count", "COUNT(*) FROM TRELM_PEC.ACERTO_FORMA_PAGAMENTO"},
        {"default issuer", "EMITENTE_DEFAULT FROM TRELM.CONFIG_TRELM"},
        {"issuer search", "E.CODIGO_ENTIDADE \"Entidade\""},
        {"issuer look-up", "E.NOME, E.CPF_CNPJ, E.ENDERECO"},
        {"issuing company", "FROM TRELM_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA"},
        {"instalments", "AFP.SITUACAO_PAGAMENTO = 'R'"},
    };
    for (const auto& c : casos) {
        const QStringList deste = enviados.filter(QString::fromUtf8(c.trecho));
        // Without this check, a fragment that matched nothing would skip the loop below and pass
        // unnoticed.
        EXPECT_FALSE(deste.isEmpty()) << c.nome << ": not sent";
        for (const QString& s : deste) {
            EXPECT_TRUE(s.contains("/*PRG# 3424*/")) << c.nome << ": " << s.left(90).toStdString();
            // Counting the opening of the tag catches a statement that has the right tag and a
            // second one besides.
            EXPECT_EQ(s.count("/*PRG"), 1) << c.nome << ": " << s.left(90).toStdString();
        }
    }
}

TEST_F(DocumentosJanelaTest, RuralNotesCloseWithTheirOwnSettlementsWording)
{
    // The real settlement's note ends "liquidada " / "emissão " (no full stop); the header's keeps its own.
    sql("insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, data, valor, situacao_pagamento)"
        " values (2101, 210, date '2026-03-05', 1000, 'R')");
    TF_RFaturamentoEntradaSituacao janela(1, 210);
    janela.show();
    janela.RB_NotaPromissoriaRural->click();
    test::ScriptedDialogs dialogos;
    report::Document real;
    previa(dialogos, real);
    janela.B_Visualiza->click();
    const QStringList avisos = textos(real, "em escritório na praça");
    // One instalment gives one page, whose two copies each carry the notice.
    ASSERT_EQ(avisos.size(), 2);
    for (const QString& aviso : avisos) {
        // The trailing spaces and the line break are part of the expected wording, so the text
        // must not be trimmed before it is compared.
        EXPECT_TRUE(aviso.contains(QString::fromUtf8("será liquidada \n"))) << aviso.toStdString();
        EXPECT_TRUE(aviso.endsWith(QString::fromUtf8("sua emissão "))) << aviso.toStdString();
    }

    test::ScriptedDialogs cabecalho;
    report::Document comNota;
    imprime(cabecalho, [&](TF_RFaturamentoEntrada& j) {
        j.RB_NotaPromissoriaRural->click();
        previa(cabecalho, comNota);
        j.B_Visualiza->click();
    });
    const QStringList doCabecalho = textos(comNota, "em escritório na praça");
    ASSERT_FALSE(doCabecalho.isEmpty());
    EXPECT_TRUE(doCabecalho.front().endsWith(QString::fromUtf8("sua emissão."))) << doCabecalho.front().toStdString();
}

TEST_F(DocumentosJanelaTest, RecalculationPrintsEachRealLineOncePerInvoiceWithTheDefaultIssuer)
{
    // Settlement 2 (two invoices) gets two "R" lines; its "C" lines print nothing.
    sql("insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, data, valor, situacao_pagamento)"
        " values (26, 2, date '2026-03-05', 700, 'R'), (27, 2, date '2026-03-20', 800, 'R')");
    sql("update trelm.config_trelm set emitente_default = 2001");
    // The number of pages depends on the invoices, so they are counted first. `coalesce` keeps
    // invoices with a null kind, for which a bare comparison with 'C' would not be true.
    const int notas = std::stoi(valor("select count(*) from trelm_pec.acerto_nota_fiscal anf join trelm_mat.nota_entrada ne"
                                      " on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada"
                                      " where anf.id_acerto = 2 and coalesce(anf.tipo_nota, ' ') <> 'C'"));
    ASSERT_EQ(notas, 2);
    // The default issuer is set before this point, since the window is expected to show it as soon
    // as it opens.
    TF_RCalculoFaturamentoEntrada janela(2);
    janela.show();
    EXPECT_EQ(janela.NumEdit1->text(), "2001");
    EXPECT_EQ(janela.L_NomeEmitente->text(), "CARLOS EDUARDO MENDES");
    EXPECT_FALSE(janela.RB_Recibo->isEnabled());
    test::ScriptedDialogs dialogos;
    report::Document paginas;
    previa(dialogos, paginas);
    janela.B_Visualiza->click();
    // Two "R" lines times two invoices make four pages. The line of 800 fills the first two, one
    // for each invoice, and the line of 700 follows.
    ASSERT_EQ(paginas.pageCount(), 4);
    EXPECT_FALSE(paginas.pages[0].textsContaining("800,00").empty()) << "newest line first";
    EXPECT_FALSE(paginas.pages[1].textsContaining("800,00").empty());
    EXPECT_FALSE(paginas.pages[2].textsContaining("700,00").empty());
    EXPECT_FALSE(paginas.pages[0].textsContaining("Emitente CARLOS EDUARDO MENDES").empty());
}

TEST_F(DocumentosJanelaTest, AdvanceReceiptCarriesTheValueAndItsWordsOnBothCopies)
{
    ReciboAdiantamentoOrdem r;
    r.razaoSocial = "FRIGORIFICO MODELO LTDA";
    r.cidade = "CAMPO GRANDE";
    // The half tests the cents: 1500.5 has to read as fifty centavos in words and as 1.500,50 in
    // figures, not as five.
    r.valor = 1500.5;
    r.pecuarista = "JOAO BATISTA DE OLIVEIRA";
    r.rgInscricao = "28.311.122-2";
    r.uf = "MS";
    r.emissao = "05 de Março de 2026";
    // An empty image stands for a company without a logo; the loop at the end checks that no
    // picture is placed on the page.
    const TF_RAdiantamentoRecibo recibo(r, QImage());
    EXPECT_EQ(recibo.ValorExtenso(), "(MIL E QUINHENTOS REAIS E CINQUENTA CENTAVOS)");
    const report::Document doc = recibo.Relatorio().render();
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& p = doc.pages[0];
    // Both copies share a single page, so each text is expected twice on it.
    EXPECT_EQ(p.textsContaining("Valor Recebido R$ 1.500,50").size(), 2u);
    EXPECT_EQ(p.textsContaining(recibo.ValorExtenso()).size(), 2u);
    EXPECT_EQ(p.textsContaining("adiantamento para compras futuras").size(), 2u);
    EXPECT_NE(p.findText("1ª Via"), nullptr);
    EXPECT_NE(p.findText("2ª Via"), nullptr);
    EXPECT_NE(p.findText("Cópia"), nullptr);
    for (const report::PageItem& item : p.items)
        EXPECT_FALSE(std::holds_alternative<report::ImageItem>(item)) << "no logo, no image";
}

} // namespace
