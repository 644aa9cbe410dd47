// Typed notes printed on pre-printed paper from the "Extras" panel: which selections are
// refused, the layout of the note's category on the 180 x 180 mm form of the preferred printer,
// the note marked printed, and the run that stops at a category without a layout.

#include "tests/support/TestSettings.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/Registro.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocCancelamento.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/report/FormulariosPapel.h"
#include "platform/report/Printers.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// Stands in for the machine's printers while a test runs: whatever the window sends to print is
// kept in memory, where the tests read its pages and the printer it was meant for.
class ImpressoraGravadora : public report::Printers {
public:
    // The only printer that counts as installed. "Formularios", the user's preferred one in these
    // tests, is not in this list and still reaches print() by name.
    QStringList names() override { return {"Laser"}; }
    // The document is copied, so its pages can still be read after the window's own objects are
    // gone. The third argument is ignored.
    void print(const report::Document& doc, const QString& nome, int) override
    {
        documentos.push_back(doc);
        impressoras << nome;
    }
    // Filled in step with impressoras, one entry per printed note in print order, so the same
    // index in both lists belongs to the same note.
    std::vector<report::Document> documentos;
    QStringList impressoras;
};

// A small template with a header and one item line. It names neither a paper nor a printer, so the
// 180 x 180 mm the tests expect does not come from this text. The printer test inserts a key by
// searching for the exact characters "formato": 1, so respacing that part would make its
// replacement do nothing.
const char* const kModelo = R"({"formato": 1, "dados": "RBpp_ItemNota",
  "bandas": {"cabecalho": {"altura": 30, "elementos": [
     {"tipo": "campo", "x": 150, "y": 5, "largura": 25, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "NUMERO_DOCUMENTO"},
     {"tipo": "campo", "x": 0, "y": 12, "largura": 60, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "VALOR_TOTAL_TXT"},
     {"tipo": "campo", "x": 0, "y": 20, "largura": 170, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "TOTAL_EXTENSO_INGLES"}]},
   "detalhe": {"altura": 5, "elementos": [
     {"tipo": "campo", "x": 0, "y": 0, "largura": 40, "altura": 5, "pipeline": "RBpp_ItemNota", "campo": "VALOR_UNITARIO_TXT"}]}}})";

class FormularioPreImpressoTest : public test::EdocTest {
protected:
    // The base class goes first because the inserts need its session, and the window comes last,
    // when the recording printer and the layouts are already in place.
    void SetUp() override
    {
        test::EdocTest::SetUp();
        edoc::Registra();
        // The paper forms are held in one shared instance, so they are reset here and again in
        // TearDown to keep one test's forms from reaching the next.
        report::FormulariosPapel::instancia().reinicia();
        // The call hands back the printers that were installed before, and TearDown needs them to
        // restore the earlier state.
        anterior_ = report::installPrinters(&impressoras_);
        // Layout and category share the id 5681 but live in different tables; the category points
        // to the layout through ID_LAYOUT_NOTA_FISCAL.
        exec("INSERT INTO TRELM_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (5681, 'NF MODELO PY', :L)",
             db::Params().set("L", QString::fromUtf8(kModelo)));
        exec("INSERT INTO TRELM_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL)"
             " VALUES (5681, 'VENTA CONTADO', 5681)");
        // A layout id of 0 is how a category without a layout looks here; the test of the stopped
        // run depends on it.
        exec("INSERT INTO TRELM_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL)"
             " VALUES (5682, 'REMESSA SEM LAYOUT', 0)");
        janela_ = std::make_unique<TF_eDoc>();
        // The user's preferred printer for paper forms.
        janela_->Q_UsuarioPreferencias->close();
        // The query is replaced by a constant row, so the preference does not depend on the
        // logged-in user or on stored settings.
        janela_->Q_UsuarioPreferencias->setSql(QStringList{"SELECT 'Formularios' IMPRESSORA FROM DUAL"});
        janela_->Q_UsuarioPreferencias->open();
    }
    // Undoes SetUp in reverse. The window goes while its session and printers still exist, and the
    // previous printers return before the fixture's members are destroyed; otherwise the installed
    // pointer would outlive impressoras_.
    void TearDown() override
    {
        janela_.reset();
        report::installPrinters(anterior_);
        report::FormulariosPapel::instancia().reinicia();
        test::EdocTest::TearDown();
    }
    // Adds a note with a single item. Note 1 gets the number 5680001, and 10 x 123.45 gives the
    // note's total of 1234.50. The category is written on the note itself and no NOTA_SAIDA row is
    // made, so the layout must be found from that column.
    void nota(int id, const QString& situacao, int categoria = 5681)
    {
        exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
             " SEQUENCIAL_NOTA, FORMA_EMISSAO, TIPO_DOCUMENTO, CATEGORIA, VALOR_TOTAL, DATA_EMISSAO, DATA_CRIACAO)"
             " VALUES (:I, 1, :S, :N, '1', :I, 1, 1, :C, 1234.5, SYSDATE, SYSDATE)",
             db::Params().set("I", id).set("S", situacao).set("N", 5680000 + id).set("C", categoria));
        exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, QUANTIDADE, VALOR_UNITARIO,"
             " TOTAL_ITEM, UNIDADE_MEDIDA) VALUES (:I, :I, 'CARNE', 10, 123.45, 1234.5, 'KG')",
             db::Params().set("I", id));
    }
    db::Result exec(const char* sql, const db::Params& p = {}) { return sessao().execute(QString::fromUtf8(sql), p); }
    // Puts the ids into list 1 of the IN clause and reopens the window's selection on them. The
    // query returned is the window's own, so the next call changes what an earlier caller holds.
    // An empty list gives the selection without notes.
    dataset::Query* seleciona(const std::vector<int>& ids)
    {
        // Without this the ids of an earlier call would stay in the list and widen the new
        // selection.
        LimpaClausulaIn(1);
        for (int id : ids)
            InsereClausulaIn(1, id);
        janela_->Q_NFeSelecionada->close();
        janela_->Q_NFeSelecionada->open();
        return janela_->Q_NFeSelecionada;
    }
    // Reads the table rather than one of the window's datasets, so a test sees what was really
    // written.
    QString situacao(int id)
    {
        return exec("SELECT SITUACAO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", db::Params().set("I", id))
            .value(0, 0)
            .toString();
    }

    ImpressoraGravadora impressoras_;
    report::Printers* anterior_ = nullptr;
    // Released explicitly in TearDown, since leaving it to the fixture's destructor would be too
    // late for the session and printers it uses.
    std::unique_ptr<TF_eDoc> janela_;
};

// The three refusals are followed by a selection at the exact limit, so both sides of the boundary
// are covered: 51 notes are refused and 50 accepted.
TEST_F(FormularioPreImpressoTest, SelectionsWithoutNotesOverFiftyOrNotTypedAreRefused)
{
    for (int id = 1; id <= 51; ++id)
        nota(id, "D");
    // The one note that is no longer being typed. Paired with note 1 it shows that a single such
    // note is enough to refuse the whole selection.
    nota(52, "A");
    std::vector<int> cinquentaEUma;
    for (int id = 1; id <= 51; ++id)
        cinquentaEUma.push_back(id);
    struct Caso {
        std::vector<int> ids;
        const char* aviso;
    };
    const Caso casos[] = {
        {{}, "Atenção! Selecione uma nota para prosseguir! "},
        {cinquentaEUma, "Atenção! Envio não permitido, selecione no máximo 50 Notas"},
        {{1, 52}, "Atenção! Somente é permitido imprimir Notas em Digitação!"},
    };
    // Each case has its own dialog script, so a count of 0 left over means that this case's
    // warning was shown, not one from another case.
    for (const Caso& c : casos) {
        test::ScriptedDialogs d;
        d.ok(QString::fromUtf8(c.aviso));
        EXPECT_FALSE(janela_->validarSelecaoImpressaoFormulario(seleciona(c.ids))) << c.aviso;
        EXPECT_EQ(d.remaining(), 0) << c.aviso;
    }
    // Dropping one id leaves exactly 50 typed notes, the largest selection allowed.
    cinquentaEUma.pop_back();
    EXPECT_TRUE(janela_->validarSelecaoImpressaoFormulario(seleciona(cinquentaEUma)));
    // Validation alone must not send anything to the printer, not even for the accepted selection.
    EXPECT_TRUE(impressoras_.documentos.empty());
}

// Follows a whole run: the number is confirmed, the print dialog opens for each note, the document
// reaches the printer and the note's situation goes from 'D' to 'A'.
TEST_F(FormularioPreImpressoTest, EachTypedNotePrintsOnTheFormOfItsLayoutAndIsMarkedPrinted)
{
    nota(1, "D");
    nota(2, "D");
    test::ScriptedDialogs d;
    // The number dialog is answered once for the run, while the print dialog below is queued once
    // for each note.
    d.modalResult(QDialog::Accepted, "F_eDocValidaNumeroNota");
    // Holds the page size the print dialog was opened with. Each dialog overwrites it, so the
    // value checked at the end is the second note's.
    QSizeF pedida;
    for (int i = 0; i < 2; ++i)
        d.print(true, [&](QPrinter& p) { pedida = p.pageLayout().pageSize().size(QPageSize::Millimeter); });
    janela_->imprimirFormularioNota(seleciona({1, 2}));
    EXPECT_EQ(d.remaining(), 0);

    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(impressoras_.documentos.size(), 2u);
    EXPECT_EQ(impressoras_.impressoras, QStringList({"Formularios", "Formularios"}));
    EXPECT_EQ(pedida, QSizeF(180, 180));
    const report::Document& primeiro = impressoras_.documentos[0];
    // The form's size is checked in two places, on the QPrinter shown to the user and in the
    // document itself, since either could fall back to another paper without the other noticing.
    EXPECT_EQ(primeiro.setup.paperMm, QSizeF(180, 180));
    EXPECT_EQ(primeiro.title, "NF MODELO PY");
    const report::Page& pagina = primeiro.pages.at(0);
    EXPECT_TRUE(pagina.findText("5680001"));
    // Amounts as text under the session's separators, and the total in English words.
    EXPECT_TRUE(pagina.findText("1234,50"));
    // Unit prices carry five decimals and totals two: 123.45 prints as 123,45000 and 1234.5 as
    // 1234,50.
    EXPECT_TRUE(pagina.findText("123,45000"));
    EXPECT_TRUE(pagina.findText("one thousand two hundred thirty-four and 50/100"));
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(situacao(2), "A");
}

// Notes are printed and marked one at a time. Note 2 stops the run, so note 1 stays 'A' while note
// 3, whose category does have a layout, is never reached and stays 'D'.
TEST_F(FormularioPreImpressoTest, ACategoryWithoutLayoutStopsTheRunAndTheNotesPrintedBeforeStayPrinted)
{
    nota(1, "D");
    nota(2, "D", 5682);
    nota(3, "D");
    test::ScriptedDialogs d;
    d.modalResult(QDialog::Accepted, "F_eDocValidaNumeroNota");
    // Only one print dialog is queued, for note 1; the warning about the category must come before
    // any second one.
    d.print(true);
    d.ok("Layout não cadastrado na Categoria REMESSA SEM LAYOUT! Por favor, verifique!");
    janela_->imprimirFormularioNota(seleciona({1, 2, 3}));
    EXPECT_EQ(d.remaining(), 0);
    EXPECT_EQ(impressoras_.documentos.size(), 1u);
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(situacao(2), "D");
    EXPECT_EQ(situacao(3), "D");
}

// Without a printer of the user's for paper forms, the template's own printer takes the form when
// the machine has it, and the system's default when it has not.
TEST_F(FormularioPreImpressoTest, WithoutTheUsersPrinterTheTemplatesOwnPrintsWhenInstalled)
{
    janela_->Q_UsuarioPreferencias->close();
    // The row exists but its printer is null, which is the case of a user without a preference
    // rather than of a query without rows.
    janela_->Q_UsuarioPreferencias->setSql(QStringList{"SELECT CAST(NULL AS VARCHAR(10)) IMPRESSORA FROM DUAL"});
    janela_->Q_UsuarioPreferencias->open();
    nota(1, "D");
    // "Laser" is in the list of the recording printer and is used by name. "Epson LX-300" is not,
    // and the expected empty name stands for the default printer.
    for (const auto& [impressora, usada] : {std::pair{"Laser", "Laser"}, std::pair{"Epson LX-300", ""}}) {
        SCOPED_TRACE(impressora);
        QString modelo = QString::fromUtf8(kModelo);
        // Turns the start of kModelo into "formato": 1, "impressora": "Laser", and leaves the rest
        // of the template as it was.
        modelo.replace(QStringLiteral("\"formato\": 1,"),
                       QStringLiteral("\"formato\": 1, \"impressora\": \"%1\",").arg(QString::fromUtf8(impressora)));
        exec("UPDATE TRELM_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :L WHERE ID_LAYOUT_NOTA_FISCAL = 5681",
             db::Params().set("L", modelo));
        // Only the names are cleared, because the second turn would otherwise find the first
        // turn's printer too. The documents keep adding up and are not looked at here.
        impressoras_.impressoras.clear();
        test::ScriptedDialogs d;
        d.modalResult(QDialog::Accepted, "F_eDocValidaNumeroNota");
        d.print(true);
        // The first turn leaves the note 'A'. It is set back to typed before seleciona reopens the
        // query, so that the second turn selects a note that may be printed.
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 1");
        janela_->imprimirFormularioNota(seleciona({1}));
        EXPECT_EQ(d.remaining(), 0);
        EXPECT_EQ(impressoras_.impressoras, QStringList{QString::fromUtf8(usada)});
    }
}

// Covers the two places where the user can back out. In both the note must stay typed, with
// nothing sent to the printer.
TEST_F(FormularioPreImpressoTest, APrintCalledOffOrANumberNotConfirmedLeavesTheNoteTyped)
{
    nota(1, "D");
    {
        test::ScriptedDialogs d;
        // No print dialog is queued after this refusal, since the number is asked for before
        // anything is printed.
        d.modalResult(QDialog::Rejected, "F_eDocValidaNumeroNota");
        janela_->imprimirFormularioNota(seleciona({1}));
        EXPECT_EQ(d.remaining(), 0);
    }
    {
        test::ScriptedDialogs d;
        d.modalResult(QDialog::Accepted, "F_eDocValidaNumeroNota");
        // Here the number is confirmed and the print dialog itself is cancelled, so confirming the
        // number must not mark the note by itself.
        d.print(false);
        janela_->imprimirFormularioNota(seleciona({1}));
        EXPECT_EQ(d.remaining(), 0);
    }
    EXPECT_TRUE(impressoras_.documentos.empty());
    EXPECT_EQ(situacao(1), "D");
}

// Builds the note's data sources without printing and compares the fields that the layouts can
// place. The rows below give each joined table a value that can be recognised in the result.
TEST_F(FormularioPreImpressoTest, TheDataOfAnOutgoingNoteAsTheLayoutsSeeIt)
{
    exec("INSERT INTO TRELM_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, TIPO_CONDICAO)"
         " VALUES (5681, 'A VISTA', 0)");
    exec("INSERT INTO TRELM_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (5681, 'TRANSCHACO SA')");
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ENDERECO, NUMERO, CIDADE)"
         " VALUES (5681, 'RAMON BENITEZ', '4123456', 'AV. MCAL. LOPEZ', '1200', 'ASUNCION')");
    // The driver is an employee, and the document and address are reached through the employee's
    // ID_ENTIDADE.
    exec("INSERT INTO TRELM_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (5681, 'RAMON BENITEZ', 5681)");
    // Loading 5681 has a carrier, an employee driver and also the typed name 'DIGITADO', which
    // must give way to the employee's. Loading 5682 has only the typed name and serves the second
    // note at the end of the test.
    exec("INSERT INTO TRELM_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, MARCA_VEICULO, SEQUENCIAL_TRANSPORTADORA,"
         " CODIGO_MOTORISTA, NOME_MOTORISTA) VALUES (5681, 1, 'SCANIA', 5681, 5681, 'DIGITADO'),"
         " (5682, 1, 'VOLVO', NULL, NULL, 'JUAN ACOSTA')");
    // No CATEGORIA is filled in, so the category and layout expected below can only come through
    // the NOTA_SAIDA row.
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, TIPO_DOCUMENTO,"
         " CNPJ_CPF_DEST, NATUREZA_OPERACAO, VALOR_TOTAL, PESO_BRUTO, DATA_EMISSAO)"
         " VALUES (9, 1, 'D', 77, 1, '80012345', '5102 - VENTA DE MERCADERIAS', 1100, 1520.5,"
         " TO_DATE('18/12/2026 14:35:10', 'DD/MM/YYYY HH24:MI:SS'))");
    // Ties note 9 to its order 4321, loading 5681, category and payment condition; the expected
    // RODAPE combines the loading, the order and the note's number 77.
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO,"
         " SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, NOTA_SAIDA)"
         " VALUES (9, 9, 1, 4321, 5681, 5681, 5681, 77)");
    // One line at 10% sold by the kilo and one at 5% sold by the unit with no box count. Their
    // totals, 1003.23 and 96.77, add up to the note's 1100.
    exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, UNIDADE_MEDIDA, QUANTIDADE,"
         " QUANTIDADE_VOLUMES, VALOR_UNITARIO, TOTAL_ITEM, ALIQUOTA_ICMS, VALOR_ICMS, CST_ICMS)"
         " VALUES (91, 9, 'LOMO', 'KG', 40.129, 4, 25, 1003.23, 10, 91.2, '1'),"
         "        (92, 9, 'SAL', 'UN', 5, NULL, 19.354, 96.77, 5, 4.6, '41')");
    janela_->criarFontesDadosNota(9);
    const dataset::Query& n = *janela_->Q_NotaFiscal;
    // Pairs of field and expected text. The last digit of 80012345 is split off as 8001234-5, and
    // the operation is cut at its dash into 5102 and its description. A condition of type 0 reads
    // CONTADO, not its own description. The taxes are summed by rate from the items: 4.60 at 5%
    // and 91.20 at 10%, 95.80 together.
    const std::pair<const char*, const char*> nota[] = {
        {"CNPJ_CPF_DEST_DV", "8001234-5"},
        {"VALOR_TOTAL_TXT", "1100,00"},
        {"PESO_BRUTO_TXT", "1520,50"},
        {"DESC_TIPO_DOCUMENTO", "Saída"},
        {"MARCA_SAIDA", "X"},
        {"MARCA_ENTRADA", ""},
        {"DESC_SITUACAO", "Em Digitação"},
        {"ID_LAYOUT_NOTA_FISCAL", "5681"},
        {"DESC_CATEGORIA", "VENTA CONTADO"},
        {"CONDICAO_VENDA", "CONTADO"},
        {"TOTAL_EXTENSO_INGLES", "one thousand one hundred and 00/100"},
        {"TOTAL_EXTENSO_ESPANHOL", "mil cien reales"},
        {"IVA_5", "4,60"},
        {"IVA_10", "91,20"},
        {"IVA_TOTAL", "95,80"},
        {"MARCA_VEICULO", "SCANIA"},
        {"TRANSPORTADORA_ROMANEIO", "TRANSCHACO SA"},
        {"NOME_MOTORISTA", "RAMON BENITEZ"},
        {"DOCUMENTO_MOTORISTA", "4123456"},
        {"ENDERECO_MOTORISTA", "AV. MCAL. LOPEZ 1200 - ASUNCION"},
        {"RODAPE", "EMBARQUE No.: 5681 Pedido: 4321 NF: 77"},
        {"CODIGO_NATUREZA", "5102"},
        {"DESC_NATUREZA", "VENTA DE MERCADERIAS"},
        {"HORA_EMISSAO", "14:35:10"},
    };
    for (const auto& [campo, valor] : nota)
        EXPECT_EQ(n.valueAt(0, campo).toString(), QString::fromUtf8(valor)) << campo;

    const dataset::Query& i = *janela_->Q_ItemNota;
    // The rows are read by position from here on: row 0 is the meat sold by the kilo and row 1 the
    // salt sold by the unit.
    ASSERT_EQ(i.recordCount(), 2);
    // By the kilo the shipped boxes are the quantity and the kilos the weight; otherwise the reverse.
    EXPECT_EQ(i.valueAt(0, "QUANTIDADE_ITEM").toDouble(), 4);
    EXPECT_EQ(i.valueAt(0, "PESO_ITEM").toDouble(), 40.129);
    EXPECT_EQ(i.valueAt(1, "QUANTIDADE_ITEM").toDouble(), 5);
    // The weight in the description is cut and not rounded: 40.129 gives 40,12 where rounding
    // would give 40,13.
    EXPECT_EQ(i.valueAt(0, "DESC_ITEM").toString(), "4 UNID. LOMO 40,12 KG.");
    // The salt has no box count, so its weight comes out as 0,00 instead of leaving the text
    // empty.
    EXPECT_EQ(i.valueAt(1, "DESC_ITEM").toString(), "5 UNID. SAL 0,00 KG.");
    EXPECT_EQ(i.valueAt(1, "VALOR_UNITARIO_TXT").toString(), "19,35400");
    // A line's total goes to the base of its own rate, here 10%, and the base of the other rate
    // stays null rather than zero.
    EXPECT_EQ(i.valueAt(0, "BASE_IVA_10").toString(), "1003,23");
    EXPECT_TRUE(i.valueAt(0, "BASE_IVA_5").isNull());
    // Each line carries the note's totals of the bases.
    EXPECT_EQ(i.valueAt(1, "TOTAL_BASE_IVA_10").toString(), "1003,23");
    EXPECT_EQ(i.valueAt(0, "TOTAL_BASE_IVA_5").toString(), "96,77");
    // Unlike the base of a single line, a total that no line contributes to is the text 0,00 and
    // not null.
    EXPECT_EQ(i.valueAt(0, "TOTAL_BASE_IVA_0").toString(), "0,00");
    // The code '41' is filled up to three digits.
    EXPECT_EQ(i.valueAt(1, "SITUACAO_TRIBUTARIA").toString(), "041");
    // The sum of QUANTIDADE over both lines whatever their unit, 40.129 + 5; it is independent of
    // the note's PESO_BRUTO of 1520.5.
    EXPECT_EQ(i.valueAt(1, "PESO_TOTAL_NOTA").toDouble(), 45.129);

    // A loading without an employee driver shows the name typed on it.
    exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, TIPO_DOCUMENTO)"
         " VALUES (10, 1, 'D', 78, 1)");
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO,"
         " SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (10, 10, 1, 5682, 5681)");
    // The first note's sources are taken down before the second's are built. The references n and
    // i belong to the first set, so the checks below go through the window again.
    janela_->destruirFontesDadosNota();
    janela_->criarFontesDadosNota(10);
    EXPECT_EQ(janela_->Q_NotaFiscal->valueAt(0, "NOME_MOTORISTA").toString(), "JUAN ACOSTA");
    // The address comes only from an employee's entity, so a typed driver has none.
    EXPECT_TRUE(janela_->Q_NotaFiscal->valueAt(0, "ENDERECO_MOTORISTA").toString().isEmpty());
}

// The texts a page prints, in reading order, as "x<TAB>y<TAB>text" in millimetres from the
// paper's corner; empty fields print nothing and are left out.
std::string textosDaPagina(const report::Page& pagina)
{
    // The items are pointers into the page, which must stay alive while they are sorted and
    // written out.
    auto textos = pagina.texts();
    // Tops within 0.5 mm count as one row and are ordered from left to right: 20.0 and 20.3 are
    // the same row, 20.0 and 25.0 are not. This is a consistent order only while rows lie well
    // apart, as the 5 mm and wider steps of the template do.
    std::stable_sort(textos.begin(), textos.end(), [](const report::TextItem* a, const report::TextItem* b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    // Coordinates are written with one decimal and a point whatever the locale. The text is filled
    // in last, so a percent sign and digit inside it cannot be taken for a placeholder.
    std::string linhas;
    for (const report::TextItem* t : textos)
        if (!t->text.isEmpty())
            linhas += QString("%1\t%2\t%3\n").arg(t->rect.left(), 0, 'f', 1).arg(t->rect.top(), 0, 'f', 1).arg(t->text)
                          .toStdString();
    return linhas;
}

// A file that cannot be opened gives a message instead of the contents, so the comparison fails
// and shows the cause. The file is read without converting line ends, so it must use plain
// newlines to match textosDaPagina.
std::string golden(const char* nome)
{
    QFile f(QString::fromStdString(trelm::test::sourcePath("tests/edoc/golden/")) + QLatin1String(nome));
    if (!f.open(QIODevice::ReadOnly))
        return std::string("cannot read ") + nome;
    return f.readAll().toStdString();
}

// A layout of the fields an export invoice adds to a domestic one: the term, the departure and
// arrival points, the export order's reference, ship, incoterms, container and invoice, and the
// net value under the total.
const char* const kModeloExportacao = R"({"formato": 1, "dados": "RBpp_ItemNota",
  "papel": {"largura": 180, "altura": 180, "margens": [5, 5, 5, 5], "formulario": "Custom"},
  "bandas": {"cabecalho": {"altura": 60, "elementos": [
     {"tipo": "campo", "x": 150, "y": 5, "largura": 25, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "NUMERO_DOCUMENTO"},
     {"tipo": "campo", "x": 120, "y": 5, "largura": 5, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "MARCA_SAIDA"},
     {"tipo": "campo", "x": 10, "y": 15, "largura": 120, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "NOME_DEST"},
     {"tipo": "campo", "x": 10, "y": 20, "largura": 40, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "CONDICAO_VENDA"},
     {"tipo": "campo", "x": 60, "y": 20, "largura": 20, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "PRAZO"},
     {"tipo": "campo", "x": 10, "y": 25, "largura": 160, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "PONTO_PARTIDA"},
     {"tipo": "campo", "x": 10, "y": 30, "largura": 160, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "PONTO_CHEGADA"},
     {"tipo": "campo", "x": 10, "y": 35, "largura": 45, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "REFERENCIA_EXPORTACAO"},
     {"tipo": "campo", "x": 60, "y": 35, "largura": 45, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "NAVIO"},
     {"tipo": "campo", "x": 110, "y": 35, "largura": 20, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "INCOTERMS"},
     {"tipo": "campo", "x": 10, "y": 40, "largura": 45, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "CONTAINER"},
     {"tipo": "campo", "x": 60, "y": 40, "largura": 45, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "NUMERO_INVOICE"}]},
   "detalhe": {"altura": 5, "elementos": [
     {"tipo": "campo", "x": 10, "y": 0, "largura": 125, "altura": 5, "pipeline": "RBpp_ItemNota", "campo": "DESC_ITEM"},
     {"tipo": "campo", "x": 140, "y": 0, "largura": 30, "altura": 5, "pipeline": "RBpp_ItemNota", "campo": "TOTAL_ITEM_TXT"}]},
   "sumario": {"altura": 20, "elementos": [
     {"tipo": "campo", "x": 140, "y": 2, "largura": 30, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "VALOR_TOTAL_TXT"},
     {"tipo": "campo", "x": 140, "y": 8, "largura": 30, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "VALOR_LIQUIDO_TXT"},
     {"tipo": "campo", "x": 10, "y": 14, "largura": 160, "altura": 5, "pipeline": "RBpp_NotaFiscal", "campo": "RODAPE"}]}}})";

// Prints an export note, a domestic note and an entry note in one run. The first two are compared
// with stored pages, and the third shows how layout and order are found when there is no
// NOTA_SAIDA row.
TEST_F(FormularioPreImpressoTest, ExportAndDomesticNotesOnTheFormAndAnEntryNoteWithItsEntryCategorysLayout)
{
    // The layout is replaced under the same id, so both the order category and the entry category
    // created below print with it.
    exec("UPDATE TRELM_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :L WHERE ID_LAYOUT_NOTA_FISCAL = 5681",
         db::Params().set("L", QString::fromUtf8(kModeloExportacao)));
    exec("UPDATE TRELM_FIS.EMPRESA SET ENDERECO = 'AVENIDA DO FRIGORIFICO', NUMERO = '1000', CIDADE = 'CAMPO GRANDE',"
         " UF = 'MS' WHERE CODIGO_EMPRESA = 1");
    // The days of the second condition are not ascending, so its last term, 14, differs from its
    // longest, 21.
    exec("INSERT INTO TRELM_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, TIPO_CONDICAO, DIAS)"
         " VALUES (5690, '30/60/90 DIAS', 1, '30/60/90'), (5691, '7/21/14 DIAS', 1, '7/21/14')");
    // Shared by the three notes; :T is 1 for an outgoing note and 0 for an entry note.
    const char* nota =
        "INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, TIPO_DOCUMENTO,"
        " CATEGORIA, NOME_DEST, ENDERECO_DEST, NUMERO_DEST, MUNICIPIO_DEST, UF_DEST, CODIGO_PAIS_DEST, PAIS_DEST,"
        " VALOR_TOTAL, DATA_EMISSAO, DATA_CRIACAO)"
        " VALUES (:I, 1, 'D', :N, :T, :C, :DEST, :END, :NUM, :MUN, :UF, :CP, :PAIS, :V, SYSDATE, SYSDATE)";
    // The recipient abroad has no street number, and a null goes in for it, unlike the two
    // domestic addresses.
    exec(nota, db::Params().set("I", 11).set("N", 4501).set("T", 1).set("C", 5681).set("DEST", "GLOBAL MEATS LLC")
                   .set("END", "12 HARBOUR ROAD").set("NUM", QVariant()).set("MUN", "EXTERIOR").set("UF", "EX")
                   .set("CP", "2445").set("PAIS", "EMIRADOS ARABES UNIDOS").set("V", 50000));
    exec(nota, db::Params().set("I", 12).set("N", 4502).set("T", 1).set("C", 5681).set("DEST", "MERCADO CENTRAL")
                   .set("END", "RUA DAS FLORES").set("NUM", "45").set("MUN", "DOURADOS").set("UF", "MS")
                   .set("CP", "1058").set("PAIS", "BRASIL").set("V", 1234.5));
    // An entry note whose order category has no layout: its entry category's layout prints it.
    exec(nota, db::Params().set("I", 13).set("N", 4503).set("T", 0).set("C", 5682).set("DEST", "MERCADO CENTRAL")
                   .set("END", "RUA DAS FLORES").set("NUM", "45").set("MUN", "DOURADOS").set("UF", "MS")
                   .set("CP", "1058").set("PAIS", "BRASIL").set("V", 80));
    // Only notes 11 and 12 get a row here. Note 13 has neither an order nor a loading of its own.
    exec("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO,"
         " SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, NOTA_SAIDA)"
         " VALUES (11, 11, 1, 4511, 5683, 5681, 5690, 4501), (12, 12, 1, 4512, 5684, 5681, 5691, 4502)");
    exec("INSERT INTO TRELM_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ID_LAYOUT_NOTA_FISCAL)"
         " VALUES (5683, 'DEVOLUCAO DE VENDA', 5681)");
    exec("INSERT INTO TRELM_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL, CODIGO_EMPRESA,"
         " SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (13, 13, 1, 5683)");
    // The link that gives the entry note its order: note 13, its NOTA_ENTRADA 13, this return,
    // NOTA_SAIDA 12 and from there order 4512.
    exec("INSERT INTO TRELM_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA,"
         " SEQUENCIAL_NOTA_SAIDA, OPCAO_DEVOLUCAO) VALUES (5681, 13, 12, 'C')");
    // The export order: the first of its containers, its invoice and its sales order with the advance.
    exec("INSERT INTO TRELM_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, NUMERO_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO,"
         " NUMERO_REFERENCIA_CLIENTE, NAVIO, INCOTERMS, VALOR_ADIANTAMENTO)"
         " VALUES (4511, 'OV-451', 'REF-EXP-0451', 'PO-88', 'MAERSK SANTOS', 'CFR', 12500)");
    exec("INSERT INTO TRELM_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (4511, 'INV-2026-045', 4511)");
    // The container with the higher id is inserted first, so taking the first by id and taking the
    // first by insertion would print different numbers.
    exec("INSERT INTO TRELM_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE, ID_ORDEM_VENDA, NUMERO_CONTAINER)"
         " VALUES (4512, 4511, 4511, 4511, 'MSKU7654321'), (4511, 4511, 4511, 4511, 'MSKU1234567')");
    // The items add up to their notes: 40000 + 10000 for note 11, 100 x 12.345 = 1234.50 for note
    // 12, and 6.48 x 12.345 rounded to 80 for note 13.
    exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, UNIDADE_MEDIDA, QUANTIDADE,"
         " QUANTIDADE_VOLUMES, VALOR_UNITARIO, TOTAL_ITEM) VALUES"
         " (111, 11, 'CARNE BOVINA DESOSSADA CONGELADA', 'KG', 20000, 800, 2, 40000),"
         " (112, 11, 'MIUDOS BOVINOS CONGELADOS', 'KG', 5000, 250, 2, 10000),"
         " (121, 12, 'CONTRAFILE', 'KG', 100, 10, 12.345, 1234.5),"
         " (131, 13, 'CONTRAFILE', 'KG', 6.48, 1, 12.345, 80)");

    test::ScriptedDialogs d;
    d.modalResult(QDialog::Accepted, "F_eDocValidaNumeroNota");
    for (int i = 0; i < 3; ++i)
        d.print(true);
    janela_->imprimirFormularioNota(seleciona({11, 12, 13}));
    EXPECT_EQ(d.remaining(), 0);
    ASSERT_EQ(impressoras_.documentos.size(), 3u);
    EXPECT_EQ(textosDaPagina(impressoras_.documentos[0].pages.at(0)), golden("formulario_exportacao.txt"));
    EXPECT_EQ(textosDaPagina(impressoras_.documentos[1].pages.at(0)), golden("formulario_nacional.txt"));
    // The entry note: its order is the one of the customer return it received, no loading.
    const report::Page& entrada = impressoras_.documentos[2].pages.at(0);
    // The loading is empty, which leaves two blanks in a row after the colon; the expected text
    // must keep both.
    EXPECT_TRUE(entrada.findText("EMBARQUE No.:  Pedido: 4512 NF: 4503"));
    EXPECT_FALSE(entrada.findText("X")) << "an entry note has no exit mark";
    EXPECT_EQ(situacao(13), "A");
}

// Opens the cancellation dialog for three combinations of note and button, looks at it while it is
// open and always leaves it without confirming.
TEST_F(FormularioPreImpressoTest, TheExtrasCancellationOffersTheReprintOfItsButtonAndLocksThePanelMeanwhile)
{
    nota(1, "A");
    // Narrows the window's grid to the one note, so the cancellation cannot touch another.
    janela_->Q_NFe->setSql(QStringList{"SELECT N.* FROM TRELM_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = 1"});
    janela_->Q_NFe->open();
    janela_->PageControl1->setCurrentWidget(janela_->TabSheetNFe);
    auto* integral = janela_->findChild<QPushButton*>("BtnCancelaIntegral");
    // An outgoing note takes the reprint of the button pressed; an incoming one is never reprinted.
    struct Caso {
        int tipoDocumento, botao, oferecido;
    };
    // For an outgoing note the button's value passes through unchanged, 0 or 1. For an incoming
    // one button 1 still ends up as 0.
    for (const Caso& c : {Caso{1, 0, 0}, Caso{1, 1, 1}, Caso{0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipoDocumento << " botao " << c.botao);
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = :T WHERE ID_NOTA_FISCAL = 1",
             db::Params().set("T", c.tipoDocumento));
        // The open dataset still holds the old document type, so it is reopened after the update.
        janela_->Q_NFe->close();
        janela_->Q_NFe->open();
        test::ScriptedDialogs d;
        d.yes("Deseja realmente Cancelar esta(s) Nota(s)?");
        // Both start with values that no case accepts, so the checks fail if the dialog never
        // opens.
        int oferecido = -1;
        bool painelDurante = true;
        // Runs while the dialog is open, the only moment when the locked panel can be seen.
        // Rejecting it is what keeps the note at 'A' through all three cases.
        d.modal(
            [&](QDialog& w) {
                // The cast relies on the dialog name given below; under another name it would read
                // the wrong type.
                oferecido = static_cast<TF_eDocCancelamento&>(w).imprime;
                painelDurante = integral->isEnabled();
                w.reject();
            },
            "F_eDocCancelamento");
        janela_->cancelarImpressao(c.botao);
        EXPECT_EQ(d.remaining(), 0);
        EXPECT_EQ(oferecido, c.oferecido);
        EXPECT_FALSE(painelDurante);
        EXPECT_TRUE(integral->isEnabled());
        // The choice must not outlast the call, or the next cancellation would start with this
        // one's reprint.
        EXPECT_EQ(janela_->imprimeCancelamento, 0);
    }
    EXPECT_EQ(situacao(1), "A");
}

// A confirmed "Extras" cancellation on the NF-e tab shows the cancellation group in place of the
// authorisation's protocol.
TEST_F(FormularioPreImpressoTest, AConfirmedExtrasCancellationShowsItsGroupInPlaceOfTheProtocol)
{
    exec("UPDATE TRELM_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    nota(1, "A");
    janela_->Q_NFe->setSql(QStringList{"SELECT N.* FROM TRELM_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = 1"});
    janela_->Q_NFe->open();
    janela_->PageControl1->setCurrentWidget(janela_->TabSheetNFe);
    auto* protocolo = janela_->TabSheetNFe->findChild<QLabel*>("lbl_PROTOCOLO");
    ASSERT_NE(protocolo, nullptr);
    // Checked beforehand so that the hidden label at the end is a real change. isVisibleTo asks
    // about the label within its tab and works although the window itself is never shown, where
    // isVisible would be false.
    EXPECT_TRUE(protocolo->isVisibleTo(janela_->TabSheetNFe));
    test::ScriptedDialogs d;
    d.yes("Deseja realmente Cancelar esta(s) Nota(s)?");
    d.modal(
        [&](QDialog& w) {
            auto& c = static_cast<TF_eDocCancelamento&>(w);
            // The justification is typed before OK is pressed, as the dialog reads it on
            // confirming.
            c.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Nota emitida em duplicidade"));
            c.B_OK->click();
        },
        "F_eDocCancelamento");
    janela_->cancelarImpressao(0);
    // On a mismatch the message lists the dialog texts, which shows where the run left the script.
    EXPECT_EQ(d.remaining(), 0) << d.texts().join('|').toStdString();
    EXPECT_TRUE(janela_->gbCancelamento->isVisibleTo(janela_->TabSheetNFe));
    // Visibility alone would not be enough: a group with a maximum height of 0 would take no room
    // on the tab.
    EXPECT_EQ(janela_->gbCancelamento->maximumHeight(), 50);
    EXPECT_FALSE(protocolo->isVisibleTo(janela_->TabSheetNFe));
}

// Calls the database function directly, the same wording that the layouts receive as
// TOTAL_EXTENSO_INGLES.
TEST_F(FormularioPreImpressoTest, AmountsInEnglishWords)
{
    struct Caso {
        double valor;
        const char* texto;
    };
    // Cents are always two digits over 100, even when zero. The last case shows both the sign
    // being dropped and the cents being rounded: -115.006 becomes one hundred fifteen and 01/100.
    const Caso casos[] = {
        {0, "zero and 00/100"},
        {1234.5, "one thousand two hundred thirty-four and 50/100"},
        {19.99, "nineteen and 99/100"},
        {2000000, "two million and 00/100"},
        {-115.006, "one hundred fifteen and 01/100"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(exec("SELECT TRELM.EXTENSO_INGLES(:V) FROM DUAL", db::Params().set("V", c.valor)).value(0, 0).toString(),
                  QString::fromUtf8(c.texto))
            << c.valor;
}

} // namespace
