// Printing the invoiced notes of a loading: the walk over the selection (cancelled notes left
// out, the NF-e list and the document without fiscal validity), the value check against the
// order's receivables, the pre-printed form number, the NF-e writer and the configured routine;
// the document's pages; the text routines.
#include "tests/sales_invoices/NotaFaturadaFixture.h"

#include "framework/reports/U_Preview.h"
#include "sales_invoices/ImpressaoNotaFaturada.h"
#include "sales_invoices/JanelasNotaFaturada.h"
#include "sales_invoices/OrdemCarregamento.h"
#include "sales_invoices/RotinasImpressao.h"
#include "sales_invoices/U_Faturamento_Mensagem.h"
#include "platform/report/Page.h"
#include "platform/report/Renderer.h"
#include "sales_invoices/U_Numero_Nota.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Replaces the two outward steps of printing, the NF-e writer and the configured routine, with
// recorders that append to one list. The order of entries in chamadas is therefore the order in
// which the window called them.
class NotaFaturadaImpressaoTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        // Keeps a copy of the shared window hooks, because the next statement overwrites one of
        // them for the whole process.
        anterior_ = sales_invoices::Janelas_NotaFaturada();
        // Writes down the ids in the order received and the nfini argument, for example "NFe
        // 201,202 nfini -1". It touches no rows, so notes passed to it keep their status.
        sales_invoices::Janelas_NotaFaturada().gerarNFe = [this](QWidget*, const std::vector<double>& ids, double nfini) {
            QStringList t;
            for (double id : ids)
                t << QString::number(id);
            chamadas << QStringLiteral("NFe %1 nfini %2").arg(t.join(','), QString::number(nfini));
        };
        // Records the window's clausula_in, a bar, and what key 0 of CLAUSULA_IN holds at that
        // moment. "rotina 201,202,203|" thus means the ids came in clausula_in and key 0 was
        // empty.
        sales_invoices::RegistraRotinaImpressao(QStringLiteral("NOTA_A"), [this](QObject* alvo) {
            chamadas << QStringLiteral("rotina ") + qobject_cast<TF_Nota_Faturada*>(alvo)->clausula_in + QLatin1Char('|') +
                            chave0();
        });
        // Selects the recording routine by name and turns off the form control that the base
        // fixture switched on, so no number dialog appears unless a test asks for it. Notes 201
        // and 202 go back from 'I' to 'G', which makes a later change to 'I' visible.
        db().adminExec("update trelm.config_trelm set imprime_nota_saida = 'NOTA_A', controla_formulario = 0;"
                       "update trelm_fis.empresa set ramo_atividade = 'OUTR' where codigo_empresa = 1;"
                       "update trelm_mat.nota_saida set situacao = 'G' where sequencial_nota_saida in (201, 202)");
    }
    void TearDown() override
    {
        // Both hooks capture this test object, so they are removed before it is destroyed;
        // otherwise a later test could call into a dead object.
        sales_invoices::RegistraRotinaImpressao(QStringLiteral("NOTA_A"), {});
        sales_invoices::Janelas_NotaFaturada() = anterior_;
        NotaFaturadaTest::TearDown();
    }
    // Ids listed under key 0, joined by commas. The ORDER BY makes the text independent of the
    // order in which they were inserted; an empty list gives an empty string.
    QString chave0()
    {
        const db::Result r = sessao().execute(QStringLiteral("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"));
        QStringList ids;
        for (int i = 0; i < r.rowCount(); ++i)
            ids << r.value(i, 0).toString();
        return ids.join(',');
    }
    // Assigns both settings after the window is open, so they replace whatever it took from the
    // database on opening. In the cases below utilizaNfe 0 skips the writer, and ambiente is 1 for
    // production and 2 for homologation.
    TF_Nota_Faturada& abreCom(int utilizaNfe, int ambiente)
    {
        TF_Nota_Faturada& j = abre();
        j.utiliza_nfe = utilizaNfe;
        j.tipo_ambiente = ambiente;
        return j;
    }
    QStringList chamadas;
    sales_invoices::JanelasNotaFaturada anterior_;
};

// Runs the same four-note selection through three settings and compares the complete list of
// calls. Notes 15, 16, 17 and 14 have the ids 201, 202, 203 and 204, so 204 missing from every
// expected list shows that the cancelled note was dropped.
TEST_F(NotaFaturadaImpressaoTest, CaminhosDaImpressao)
{
    // Note 14 is cancelled; note 17's category makes a document without fiscal validity.
    db().adminExec("update trelm_ven.categoria_pedido set gera_doc_sem_validade_fiscal = 1 where sequencial_categoria_pedido = 6;"
                   "update trelm_mat.nota_saida set sequencial_categoria_pedido = 6 where sequencial_nota_saida = 203");
    struct Caso {
        const char* nome;
        int nfe, ambiente;
        QStringList esperado;
        int previas; // documents without fiscal validity previewed
    };
    // Only production separates note 203 from the others: the writer gets 201 and 202, 203 goes to
    // the document, and the routine is not called. In the other two cases 203 travels with the
    // rest in spite of its category.
    const Caso casos[] = {
        {"no NF-e: the routine", 0, 2, {"rotina 201,202,203|"}, 0},
        {"homologation: writer then routine", 1, 2, {"NFe 201,202,203 nfini -1", "rotina 201,202,203|"}, 0},
        {"production: writer, document", 1, 1, {"NFe 201,202 nfini -1"}, 1},
    };
    // The cases share one database. The production case changes note 203 to 'I', so it stands last
    // and the earlier ones still find it as 'G'.
    for (const Caso& c : casos) {
        chamadas.clear();
        TF_Nota_Faturada& j = abreCom(c.nfe, c.ambiente);
        // The current record is put on one note and four are then selected, so the expected ids
        // must come from the selection and not from the current record.
        vaiPara(15);
        seleciona({14, 15, 16, 17});
        int previas = 0;
        QStringList textos;
        QTemporaryDir pasta;
        // Answers are queued before the click, since the click does not return until its modal
        // dialogs have closed.
        ScriptedDialogs d;
        for (int i = 0; i < c.previas; ++i)
            d.modal([&](QDialog& w) {
                ++previas;
                auto& p = static_cast<TF_Preview&>(w);
                p.NumEdit1Enter();
                // Text is collected while the preview is open, because the document belongs to it;
                // the checks run after the click.
                for (const report::TextItem* t : p.document().pages.at(0).texts())
                    textos << t->text;
                // Printed: the note without fiscal validity is marked printed.
                d.print(true, [&pasta](QPrinter& impressora) {
                    // Sends the job to a PDF in a temporary folder, so the test needs no printer
                    // and leaves nothing behind.
                    impressora.setOutputFormat(QPrinter::PdfFormat);
                    impressora.setOutputFileName(pasta.filePath(QStringLiteral("doc-sem-validade.pdf")));
                });
                // The print answer above has to be queued before this click, which is what opens
                // the print dialog.
                p.B_Imprime->click();
                w.close();
            });
        j.b_imprime_nota->click();
        EXPECT_EQ(chamadas, c.esperado) << c.nome;
        EXPECT_EQ(previas, c.previas) << c.nome;
        // Zero means that every scripted dialog did appear; an answer left over would point to a
        // step that was skipped.
        EXPECT_EQ(d.remaining(), 0) << c.nome;
        if (c.previas > 0) {
            // The document carries that note (its number in eight digits) and no other.
            EXPECT_TRUE(textos.contains(QStringLiteral("00000017"))) << textos.join('|').toStdString();
            EXPECT_FALSE(textos.contains(QStringLiteral("00000016")));
            // Note 202 went only to the recording writer and stays 'G', while 203 was really
            // printed and becomes 'I'.
            EXPECT_EQ(valor("select string_agg(sequencial_nota_saida || ':' || situacao, ' ' order by sequencial_nota_saida) "
                            "from trelm_mat.nota_saida where sequencial_nota_saida in (202, 203)"),
                      "202:G 203:I");
        }
    }
}

// Covers the number dialog that comes before printing on numbered forms: what it proposes, when a
// different number needs confirming, and when a number is rejected.
TEST_F(NotaFaturadaImpressaoTest, FormularioControlado)
{
    // The highest sequence of company 1 is 41, so the dialog is expected to propose 41 + 1 = 42.
    db().adminExec("update trelm.config_trelm set controla_formulario = 1;"
                   "insert into trelm_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) values (1, 40), (1, 41)");
    struct Caso {
        const char* nome;
        const char* digitado;
        bool ok;
        bool pergunta; // the typed number differs from the proposed one
        bool confirma;
        bool imprime;
    };
    // Only a typed number other than 42 raises the question. Printing follows an accepted dialog
    // when there was no question or it was answered yes.
    const Caso casos[] = {
        {"equal number: no question", "42", true, false, false, true},
        {"another number confirmed", "50", true, true, true, true},
        {"another number refused", "50", true, true, false, false},
        {"dialog cancelled", "42", false, false, false, false},
    };
    // Each pass expects the proposal to be 42 again, also after the two cases that print, so
    // printing through the recording routine must leave the sequence where it was.
    for (const Caso& c : casos) {
        chamadas.clear();
        TF_Nota_Faturada& j = abreCom(0, 2);
        vaiPara(17);
        seleciona({17});
        QString proposto;
        ScriptedDialogs d;
        d.modal([&](QDialog& w) {
            // Casting to a reference throws if some other dialog turns up, so a wrong dialog
            // cannot pass for the number dialog.
            auto& n = dynamic_cast<TF_Numero_Nota&>(w);
            proposto = n.CurrencyEdit1->text();
            n.CurrencyEdit1->setText(QString::fromLatin1(c.digitado));
            (c.ok ? n.B_OK : n.B_Cancela)->click();
        });
        // Queued after the number dialog because it is asked after it. It is queued only when
        // expected, as an unused answer would fail the remaining() check. The text quotes the
        // proposed 42 as the last number and the typed 50 as the new one.
        if (c.pergunta)
            d.answer(c.confirma ? ui::mrYes : ui::mrNo,
                     QString::fromUtf8("A última Nota de Saída impressa foi a 42\rConfirma a Impressão da Nota de número: 50?"));
        j.b_imprime_nota->click();
        EXPECT_EQ(proposto, "42") << c.nome;
        EXPECT_EQ(j.v_aux, QString::fromLatin1(c.digitado)) << c.nome; // also when cancelled
        // One entry is the routine's own record; the writer adds none because NF-e is off.
        EXPECT_EQ(chamadas.size(), c.imprime ? 1 : 0) << c.nome;
        EXPECT_EQ(d.remaining(), 0) << c.nome;
    }
    // "FRIG": a number already used in the category's series and species is refused.
    db().adminExec("update trelm_fis.empresa set ramo_atividade = 'FRIG' where codigo_empresa = 1");
    // The loop's last case printed nothing, but the list is emptied so that the final check does
    // not depend on the order of the cases.
    chamadas.clear();
    TF_Nota_Faturada& j = abreCom(0, 2);
    vaiPara(17);
    seleciona({17});
    ScriptedDialogs d;
    // The proposal is now 20 and not 42, so the sequence rows no longer decide it. Typing 16
    // differs from 20, so the confirmation comes first and is answered yes; the refusal follows
    // because note 202 already has number 16.
    d.modal([](QDialog& w) {
         auto& n = dynamic_cast<TF_Numero_Nota&>(w);
         EXPECT_EQ(n.CurrencyEdit1->text(), "20"); // highest of series 1 "NF" (any origin) plus 1
         n.CurrencyEdit1->setText(QStringLiteral("16"));
         n.B_OK->click();
     })
        .yes()
        .ok(QString::fromUtf8(" Já existe uma Nota impressa com este mesmo número!"));
    j.b_imprime_nota->click();
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_EQ(d.remaining(), 0);
}

// Checks that a note is held back when its order's value differs from the receivable, both where
// the user may choose to go on and where the company setting forbids it.
TEST_F(NotaFaturadaImpressaoTest, ValorDoPedidoDivergente)
{
    // Order 501's receivable (300) against its first note raised to 350.
    db().adminExec("update trelm_fis.empresa set ramo_atividade = 'FRIG', id_pais = 1 where codigo_empresa = 1;"
                   "update trelm_mat.nota_saida set valor_total = 350 where sequencial_nota_saida = 203");
    // The flag is written to the company's parameters before each window is opened. False expects
    // a question with a Yes button, true a plain notice that can only be left.
    for (bool trava : {false, true}) {
        db().adminExec(std::string("update trelm_ven.parametros set travar_fat_valor_divergente = ") + (trava ? "1" : "0") +
                       " where codigo_empresa = 1");
        chamadas.clear();
        TF_Nota_Faturada& j = abreCom(0, 2);
        vaiPara(17);
        seleciona({17});
        QStringList texto;
        ScriptedDialogs d;
        d.modal([&](QDialog& w) {
            auto& m = dynamic_cast<TF_Faturamento_Mensagem&>(w);
            // isVisibleTo() asks whether the button itself was hidden within the dialog, whatever
            // the state of the dialog on screen, which makes it the right test for the missing Yes
            // button.
            texto << m.Label1->text() << m.Label2->text() << (m.BitBtn3->isVisibleTo(&m) ? "Sim" : "-") << m.BitBtn2->text();
            // The same button declines in both forms; only its caption changes, from "&Não" to
            // "&Sair".
            m.BitBtn2->click();
        });
        j.b_imprime_nota->click();
        // The left amount is the 350 given to note 203 and the right one the 300 of receivable
        // 900. With the block on, the closing question and the Yes button are both gone.
        EXPECT_EQ(texto, (QStringList{QString::fromUtf8("O Valor do Pedido 501 (R$ 350,00) não confere "),
                                      QString::fromUtf8("com o valor do Título (R$ 300,00)!") + (trava ? "" : " Deseja continuar?"),
                                      trava ? "-" : "Sim", trava ? "&Sair" : QString::fromUtf8("&Não")}));
        // Declining must stop the run before the routine, in both forms.
        EXPECT_TRUE(chamadas.isEmpty());
        EXPECT_EQ(d.remaining(), 0);
    }
}

// Builds the document directly from the id list, without a window, then marks its notes as printed
// through the separate function.
TEST_F(NotaFaturadaImpressaoTest, DocumentoSemValidadeFiscal)
{
    // The product total agrees with the item: 80.5 at 7 each gives 563.50, one of the texts looked
    // for below.
    db().adminExec("update trelm_ven.categoria_pedido set gera_doc_sem_validade_fiscal = 1 where sequencial_categoria_pedido = 6;"
                   "update trelm_mat.nota_saida set sequencial_categoria_pedido = 6, tipo_frete = 'F', total_produtos = 563.5,"
                   " sequencial_transportadora = 1 where sequencial_nota_saida = 203;"
                   "update trelm_ven.item_saida_produto set valor_unitario = 7, codigo_unidade_medida = 'KG' where id_item_saida_produto = 1;"
                   "update trelm_fin.titulo_receber set numero_titulo = '17-1', data_vencimento = date '2026-04-01', codigo_indice = 1"
                   " where sequencial_titulo_receber = 900");
    // The report is given no ids; it finds its notes through key 0, so whatever was left there has
    // to be cleared first.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 203);
    InsereClausulaIn(0, 202); // a note of an ordinary category is not part of the document
    auto doc = sales_invoices::RelatorioDocumentoSemValidade(sessao());
    // The report belongs to doc, so doc has to stay alive while it renders.
    const report::Document paginas = doc->relatorio.render();
    // An ASSERT, because front() below is undefined on a document without pages.
    ASSERT_EQ(paginas.pageCount(), 1);
    const QString texto = paginas.pages.front().plainText();
    // Each text stands for one part of the page: the note number padded to eight digits, a
    // receivable with its number, date and value, the customer, the item's weight, the product
    // total and the carrier. A failure prints the whole page.
    for (const char* parte : {"00000017", "17-1  01/04/2026  300,00", "ACOUGUE BOM PRECO", "2 - Destinatário", "80,5", "563,50",
                              "Transportador / Volumes Transportados", "TRANSPORTES RAPIDO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    // Works from the same key 0 list. Note 202 is in it too but keeps 'G', so the category decides
    // here as well, not just presence in the list.
    sales_invoices::MarcaDocumentosImpressos(sessao());
    EXPECT_EQ(valor("select string_agg(sequencial_nota_saida || situacao, ',' order by 1) from trelm_mat.nota_saida"
                    " where sequencial_nota_saida in (202, 203)"),
              "202G,203I");
}

// The document's receivables and items as printed in the PDF: the original due date for a species
// that prints it (stored as "O"; "o" read the same), the current one otherwise; an item's total
// as the invoicing editor values it and the note's product total adds it, rounded to the cent
// (half a cent up): a weighed item without a unit of its own by its weight, one of its own unit
// such as "m2" by its quantity (which is also the weight shown for "m2" and "lt").
TEST_F(NotaFaturadaImpressaoTest, DocumentoSemValidadeVencimentosEItens)
{
    // Each receivable has a current due date exactly one month after its original one, so the
    // printed month shows which was used. The second item weighs 99 but has quantity 3: by
    // quantity it gives 3 x 1.5 = 4.50, by weight it would give 148.50.
    db().adminExec(
        "update trelm_ven.categoria_pedido set gera_doc_sem_validade_fiscal = 1 where sequencial_categoria_pedido = 6;"
        "update trelm_mat.nota_saida set sequencial_categoria_pedido = 6 where sequencial_nota_saida = 203;"
        "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, impressao_vencimento_fat) values"
        " (71, 'ORIGINAL', 'O'), (72, 'ORIGINAL MINUSCULA', 'o'), (73, 'ATUAL', 'V'), (74, 'SEM ESCOLHA', null);"
        "update trelm_fin.titulo_receber set numero_titulo = 'T-71', id_especie_cobranca = 71, data_vencimento = date '2026-05-11',"
        " data_vencimento_original = date '2026-04-11' where sequencial_titulo_receber = 900;"
        "insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor, numero_titulo, id_especie_cobranca,"
        " data_vencimento, data_vencimento_original) values"
        " (902, 1, 10, 'T-72', 72, date '2026-05-12', date '2026-04-12'),"
        " (903, 1, 10, 'T-73', 73, date '2026-05-13', date '2026-04-13'),"
        " (904, 1, 10, 'T-74', 74, date '2026-05-14', date '2026-04-14');"
        "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_nota_saida, sequencial_pedido, sequencial_titulo_receber)"
        " values (2, 203, 501, 902), (3, 203, 501, 903), (4, 203, 501, 904);"
        "update trelm_ven.item_saida_produto set valor_unitario = 2.01, peso = 0.5, codigo_unidade_medida = null,"
        " tipo_unidade_medida = 'P' where id_item_saida_produto = 1;"
        "insert into trelm_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, peso, quantidade, valor_unitario,"
        " codigo_unidade_medida) values (5, 203, 99, 3, 1.5, 'm2');");
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 203);
    auto doc = sales_invoices::RelatorioDocumentoSemValidade(sessao());
    // Removes the folder and the PDF at the end of the test, also when an ASSERT leaves early.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("documento.pdf"));
    report::writePdf(doc->relatorio.render(), pdf);
    QProcess p;
    // "-layout" keeps the columns of a printed row on one line of text, which the row checks below
    // depend on; the final "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds, and also returns false when the program could not be started.
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << "pdftotext is needed to read the document";
    // simplified() turns every run of spaces and line breaks into one space, so the expected rows
    // can be written without knowing the column widths.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    const char* const partes[] = {
        "T-71 11/04/2026", // 'O': the original due date
        "T-72 12/04/2026", // 'o'
        "T-73 13/05/2026", // another letter: the current due date
        "T-74 14/05/2026", // none
        // 1,005 (a hair below it as a double): the cent goes up. The line once printed "0,5 KG" with
        // the same total; an own "KG" unit now values the line by the product's gross weight, as
        // the invoicing editor does, so the weighed line here has no unit of its own.
        "0,5 2,01 1,01",
        "3 m2 1,50 4,50",   // weighed by the quantity
    };
    for (const char* parte : partes)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
}

// Prints the delivery order of the current loading, checks its texts, then repeats the click on a
// loading with nothing left to deliver.
TEST_F(NotaFaturadaImpressaoTest, OrdemDeEntrega)
{
    // Both lots belong to order item 1, so boxes 101 and 102 become "2 vol.: 101/102". The second
    // lot is inserted after the update that numbers the boxes, because that update has no filter
    // and would give it 101 as well.
    db().adminExec("update trelm_fis.empresa set cidade = 'CAMPO GRANDE' where codigo_empresa = 1;"
                   "update trelm_ven.romaneio set nome_motorista = 'PEDRO MOTORISTA', placa_veiculo = 'HRT 4E21', sequencial_transportadora = 1"
                   " where sequencial_romaneio = 77;"
                   "insert into trelm_ven.embalagem values (1, 'CAIXA PAPELAO');"
                   "insert into trelm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, quantidade_caixa,"
                   " metodo_conversao, id_embalagem) values (5, '77', 'PICANHA', 3, 10, 'E', 1);"
                   "update trelm_ven.item_saida_produto set sequencial_produto = 5, quantidade = 40, sequencial_item_pedido = 1,"
                   " codigo_unidade_medida = 'KG' where id_item_saida_produto = 1;"
                   "update trelm_ven.item_pedido_lote set numero_caixa = '101', sequencial_produto = 5;"
                   "insert into trelm_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto)"
                   " values (2, 1, '102', 5)");
    TF_Nota_Faturada& j = abreCom(0, 2);
    // Only the current record is set and no row is selected, yet all the loading's notes that are
    // not cancelled are expected under key 0.
    vaiPara(17);
    ScriptedDialogs d;
    QString pagina;
    d.modal([&](QDialog& w) {
        auto& p = dynamic_cast<TF_Preview&>(w);
        ASSERT_EQ(p.pageCount(), 1);
        // Copies the page text out before the window closes, so it can be checked after the click
        // returns.
        pagina = p.document().pages.front().plainText();
        w.close();
    });
    j.b_ordem_entrega->click();
    // Month names are spelled out here so that the expected date does not depend on the locale of
    // the machine.
    static const char* const meses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                        "agosto", "setembro", "outubro", "novembro", "dezembro"};
    const QDate hoje = QDate::currentDate();
    // The day is padded to two digits: 5 March 2026 would read "CAMPO GRANDE, 05 de março de
    // 2026". The city is the one given to company 1 above.
    const QString data = QStringLiteral("CAMPO GRANDE, %1 de %2 de %3")
                             .arg(hoje.day(), 2, 10, QLatin1Char('0'))
                             .arg(QString::fromUtf8(meses[hoje.month() - 1]))
                             .arg(hoje.year());
    // In "77 - PICANHA" the 77 is the product's code, which merely equals the loading number;
    // "40,00" is the item's quantity.
    for (const QString& parte : {QStringLiteral("Ordem de Entrega"), QStringLiteral("ACOUGUE BOM PRECO"), QStringLiteral("PEDRO MOTORISTA"),
                                 QStringLiteral("77 - PICANHA"), QStringLiteral("40,00"), QStringLiteral("2 vol.: 101/102"), data,
                                 QString::fromUtf8("Responsável pela Entrega"), QStringLiteral("TRANSPORTES RAPIDO")})
        EXPECT_TRUE(pagina.contains(parte)) << parte.toStdString() << "\n" << pagina.toStdString();
    // The notes "G" and "I" of the loading went under key 0; the cancelled one did not.
    EXPECT_EQ(chave0(), "201,202,203");
    // A loading with no note to deliver.
    db().adminExec("update trelm_mat.nota_saida set situacao = 'C' where sequencial_romaneio = 77");
    // The same script object is used again: its preview step was consumed by the first click, so
    // this message is the next one due.
    d.ok(QString::fromUtf8("Não há ordens de entrega a serem impressas !"));
    j.b_ordem_entrega->click();
    EXPECT_EQ(d.remaining(), 0);
}

// What a configured note routine reads: the header statement with its own note filter and the
// note's items, receivables and tax lines.
TEST_F(NotaFaturadaImpressaoTest, ConsultasDaRotina)
{
    // Tax on the base of 563.5 is 67.62 at 12% and 28.175, stored as 28.18, at 5%. The state 'EX'
    // makes the customer a foreign one for the check on the tax ids.
    db().adminExec("update trelm_ven.item_saida_produto set valor_unitario = 7, codigo_natureza_operacao = 5101 where id_item_saida_produto = 1;"
                   "update trelm_fin.titulo_receber set numero_titulo = '17-1', data_vencimento = date '2026-04-01' where sequencial_titulo_receber = 900;"
                   "insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_tipo_imposto,"
                   " codigo_tipo_tributacao, base_calculo, aliquota, imposto_debitado) values"
                   " (9101, 203, 1, 1, 563.5, 12, 67.62), (9102, 203, 2, 1, 563.5, 5, 28.18);"
                   "update trelm_fin.cliente set estado = 'EX' where codigo_cliente = 10");
    TF_Nota_Faturada& j = abreCom(0, 2);
    // Compared before the next line alters the query, so sql_impressao is shown to hold the header
    // statement without any note filter.
    ASSERT_EQ(j.sql_impressao, j.Q_Imprime_Nota->sql().join('\n'));
    // The filter is added as a further line starting with AND, so the statement has to end inside
    // its WHERE conditions; a trailing ORDER BY would break it.
    j.Q_Imprime_Nota->sql() << QStringLiteral("   AND N.SEQUENCIAL_NOTA_SAIDA IN (203)");
    j.Q_Imprime_Nota->open();
    ASSERT_EQ(j.Q_Imprime_Nota->recordCount(), 1);
    // Reads a field of the current record as text, hence the ASSERT on the record count first.
    // Numbers come out with a decimal comma.
    auto h = [&](const char* c) { return j.Q_Imprime_Nota->fieldByName(QString::fromLatin1(c)).asString(); };
    // This test gives note 203 no carrier, and the query then supplies this text in place of a
    // name.
    EXPECT_EQ(h("RAZAO_SOCIAL_TRANSPORTADORA"), "O PROPRIO");
    EXPECT_EQ(h("CGC_CLIENTE"), ""); // a foreign customer's tax ids stay empty
    EXPECT_EQ(h("CODIGO_NATUREZA_OPERACAO"), "5101");
    // Tax type 1 ends up in the ICMS column and type 2 in the IPI column of the same header row.
    EXPECT_EQ(h("VALOR_ICMS") + "|" + h("VALOR_IPI_NOTA"), "67,62|28,18");
    // The four detail queries take the note id under the same parameter name. Two tax rows exist,
    // yet Q_Resumo and Q_Ipi give one record each, so neither simply lists both.
    for (dataset::Query* q : {j.Q_Item_Nota, j.Q_Fatura, j.Q_Resumo, j.Q_Ipi}) {
        q->setParam(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 203);
        q->open();
        EXPECT_EQ(q->recordCount(), 1) << q->objectName().toStdString();
    }
    // Weight 80.5 times unit value 7; asString() leaves out the trailing zero that the printed
    // page shows as "563,50".
    EXPECT_EQ(j.Q_Item_Nota->fieldByName("VALOR_TOTAL").asString(), "563,5");
    EXPECT_EQ(j.Q_Fatura->fieldByName("NUMERO_TITULO").asString(), "17-1");
}

// Needs no database, so it is a plain TEST. It pins how each routine treats text that is longer
// than the width.
TEST(RotinasDeTextoTest, PreenchemECortam)
{
    // RetZero and RetRec fill on the left, with zeros and with spaces, up to the width. Longer
    // text comes back whole, so the result can exceed the width and a caller printing fixed
    // columns must allow for that.
    EXPECT_EQ(sales_invoices::RetZero("42", 6), "000042");
    EXPECT_EQ(sales_invoices::RetZero("1234567", 6), "1234567");
    EXPECT_EQ(sales_invoices::RetRec("42", 5), "   42");
    EXPECT_EQ(sales_invoices::RetRec("123456", 5), "123456");
    // RetSpace fills on the right and does cut: "ABCDEF" at width 4 loses its last two letters, so
    // in both cases checked the result has exactly the width asked for.
    EXPECT_EQ(sales_invoices::RetSpace("AB", 4), "AB  ");
    EXPECT_EQ(sales_invoices::RetSpace("ABCDEF", 4), "ABCD");
}

} // namespace
} // namespace trelm::test
