// The settlement-invoice editor opened by "Inclui NF PJ / NFe" on the demo's legal-entity
// settlement 206 (order 2005): the kinds' layouts, the access key, the producer-invoice search,
// and an own invoice with its items.

#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/utils/CheckDigits.h"
#include "invoicing/U_ItemFaturamentoDetalheNotasFiscais.h"
#include "invoicing/U_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "tests/invoicing/ItemDetalheFixture.h"

#include <QTest>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Drives the settlement-invoice editor on settlement 206 and checks the fields it sets on screen
// and the rows it leaves in the database. Each test hands comEditor a callback that runs while the
// modal editor is open. Inside it, campo and poe read and write the current invoice row on the
// detail form's query, and clicks or direct calls to exit handlers start the editor's own logic.
// Checks on stored rows come after comEditor returns, when the editor is closed. Tests that need
// part of the gross value uncovered delete invoice 2064 before opening the editor.
class EditorNotaAcertoTest : public test::ItemDetalheTest {
protected:
    // The editor of a new invoice of settlement 206, driven by `act`.
    void comEditor(const std::function<void(TF_ItemFaturamentoDetalheNotasFiscais&)>& act)
    {
        TF_FaturamentoDetalhe& h = abreFilial(2005);
        // A failed ASSERT returns from this helper only; the calling test still runs what follows
        // comEditor.
        ASSERT_TRUE(posicionaAcerto(206));
        comDetalhe(h.B_AlteraAcerto, [&](TF_ItemFaturamentoDetalhe& d) {
            test::ScriptedDialogs dialogos;
            // The cast is unchecked, so it relies on the dialog name given with the script
            // belonging to this class.
            dialogos.modal([&](QDialog& j) { act(static_cast<TF_ItemFaturamentoDetalheNotasFiscais&>(j)); },
                           "F_ItemFaturamentoDetalheNotasFiscais");
            // The script has to be queued before this click, because the editor opens modally and
            // `act` runs inside the click.
            d.SpeedButton17->click();
            // Proves that the editor really opened. Without it, a test whose callback never ran
            // would pass with none of its checks made.
            EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
        });
    }
    // The invoice row belongs to the detail form that opened the editor, so the field is reached
    // through e.Detalhe() and not on the editor itself.
    static QVariant campo(TF_ItemFaturamentoDetalheNotasFiscais& e, const char* nome)
    {
        return e.Detalhe()->Q_AcertoNotaFiscal->fieldByName(nome).value();
    }
    // Writes the field without a keystroke, focus change or exit event on its control, so tests
    // call the close-up or exit handler themselves where its effect is wanted.
    static void poe(TF_ItemFaturamentoDetalheNotasFiscais& e, const char* nome, const QVariant& v)
    {
        e.Detalhe()->Q_AcertoNotaFiscal->fieldByName(nome).setValue(v);
    }
    // Builds a 44-digit access key from its first 43 digits by appending the modulo 11 check
    // digit, so a test can choose the series and number and still pass the key check.
    static QString chaveValida(const QString& inicio43)
    {
        return inicio43 + utils::Modulo11(inicio43, 9, false);
    }
};

TEST_F(EditorNotaAcertoTest, KindsResetTheirFieldsAndTheKeyGivesSeriesAndNumber)
{
    comEditor([&](TF_ItemFaturamentoDetalheNotasFiscais& e) {
        EXPECT_EQ(campo(e, "TIPO_NOTA").toString(), "J");
        EXPECT_TRUE(e.b_NumeroNota->isVisibleTo(&e));
        EXPECT_TRUE(e.DBEditValor->isReadOnly());
        // Gives the next click something to clear. On a new row the null and empty checks below
        // could pass even if the change of kind reset nothing.
        poe(e, "NUMERO_NOTA", 5);
        poe(e, "SERIE", "9");
        // Complement: typed fields cleared, model 04 and its species, the company's complement category.
        e.TiposNota[1]->click();
        EXPECT_EQ(campo(e, "TIPO_NOTA").toString(), "C");
        EXPECT_TRUE(campo(e, "NUMERO_NOTA").isNull());
        EXPECT_TRUE(campo(e, "SERIE").toString().isEmpty());
        EXPECT_EQ(campo(e, "MODELO_DOCUMENTO_FISCAL").toInt(), 4);
        EXPECT_EQ(campo(e, "ESPECIE").toString(), "NFP");
        EXPECT_EQ(campo(e, "CATEGORIA_COMPLEMENTO").toInt(), 3);
        EXPECT_EQ(e.L_CategoriaComplemento->text(), "COMPLEMENTO DE PRECO DE GADO");
        EXPECT_FALSE(e.DBEditValor->isReadOnly());
        EXPECT_TRUE(e.P_Especies->isVisibleTo(&e));
        EXPECT_EQ(e.L_TituloGrade->text(), "Espécies que serão complementadas");
        // Model 55 opens the key; a key with series "001" gives series "1".
        poe(e, "MODELO_DOCUMENTO_FISCAL", 5);
        // Writing the field is not a pick from the list, so the close-up handler is called by
        // hand. The column holds a code and not the printed model: 5 stands for model 55. The
        // handler then shows the key panel and turns the species from NFP into NFe.
        e.DBLookupComboBox1CloseUp();
        EXPECT_TRUE(e.P_Chave->isVisibleTo(&e));
        EXPECT_EQ(campo(e, "ESPECIE").toString(), "NFe");
        test::ScriptedDialogs dialogos;
        // 43 digits, one short because the check digit is missing.
        poe(e, "CHAVE_ACESSO", "5226124455566600018155001000041011100041011");
        dialogos.ok("Chave de Acesso deve possuir 44 dígitos");
        // The handler shows the message and then throws Abort to stop the exit. Calling it
        // directly lets the exception reach the test instead of the event loop.
        EXPECT_THROW(e.DBEdit10ChaveAcessoExit(), platform::Abort);
        poe(e, "CHAVE_ACESSO", chaveValida("5226124455566600018155001000041077100041077"));
        e.DBEdit10ChaveAcessoExit();
        // The key holds the series in digits 23 to 25 and the number in digits 26 to 34: "001"
        // becomes "1" and "000041077" becomes 41077, both without their leading zeros.
        EXPECT_EQ(campo(e, "SERIE").toString(), "1");
        EXPECT_EQ(campo(e, "NUMERO_NOTA").toInt(), 41077);
        // Own invoice: the next number of the company's series, model 55, items.
        e.TiposNota[2]->click();
        EXPECT_EQ(campo(e, "MODELO_DOCUMENTO_FISCAL").toInt(), 5);
        EXPECT_EQ(campo(e, "ESPECIE").toString(), "NFe");
        // Only the sign is checked, since the next number depends on how far the company's series
        // has run in the database.
        EXPECT_GT(campo(e, "NUMERO_NOTA").toDouble(), 0);
        EXPECT_FALSE(e.DBEditNumero->isEnabled());
        EXPECT_EQ(e.L_TituloGrade->text(), "Itens");
        EXPECT_TRUE(e.P_Categoria->isVisibleTo(&e));
        EXPECT_FALSE(e.P_Icms->isVisibleTo(&e));
        // Back to the rancher's invoice: typed fields go, the key panel hides.
        e.TiposNota[0]->click();
        EXPECT_TRUE(campo(e, "NUMERO_NOTA").isNull());
        EXPECT_FALSE(e.P_Chave->isVisibleTo(&e));
        EXPECT_EQ(dialogos.remaining(), 0);
        e.B_Sair->click();
    });
    // The editor was left through B_Sair, so nothing drafted under the three kinds may be stored;
    // one kept by mistake would make this 5.
    EXPECT_EQ(conta("trelm_pec.acerto_nota_fiscal where id_acerto = 206"), 4);
}

// Without the own invoice 2064 the live invoices leave 18,193.50 of the gross value: entering
// the empty value or ICMS base of a complement or own invoice offers it; the rancher's invoice
// takes its figures from the producer invoice only.
TEST_F(EditorNotaAcertoTest, EnteringAnEmptyValueOffersWhatTheGrossValueLeaves)
{
    // Deleted before the editor opens, so that the forms load the settlement without this invoice.
    db().adminExec("delete from trelm_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 2064");
    comEditor([&](TF_ItemFaturamentoDetalheNotasFiscais& e) {
        e.activateWindow();
        // The offer is made on entering a field, and Qt delivers focus only within the active
        // window, so the editor is made active first.
        QApplication::setActiveWindow(&e);
        // Goes through the number field first so that the target gains focus anew, and lets Qt
        // deliver the events after each move. The focus check separates a window that never became
        // active from an editor that offered nothing. The parameter hides the fixture's campo
        // inside this lambda.
        auto entra = [&](QLineEdit* campo) {
            e.DBEditNumero->setFocus();
            QCoreApplication::processEvents();
            campo->setFocus();
            QCoreApplication::processEvents();
            EXPECT_TRUE(campo->hasFocus()) << campo->objectName().toStdString();
        };
        const struct {
            int tipo;
            QLineEdit* campo;
            const char* coluna;
            double esperado;
        } casos[] = {{1, e.DBEditValor, "VALOR", 18193.50}, {1, e.DBEditBaseCalculo, "BASE_ICMS", 18193.50},
                     {2, e.DBEditValor, "VALOR", 18193.50}, {0, e.DBEditValor, "VALOR", 0}};
        for (const auto& c : casos) {
            e.TiposNota[c.tipo]->click();
            entra(c.campo);
            EXPECT_DOUBLE_EQ(campo(e, c.coluna).toDouble(), c.esperado) << c.tipo << " " << c.coluna;
        }
        // A value already typed is kept.
        e.TiposNota[1]->click();
        // Unlike the 18,193.50 on offer, so an overwrite would show.
        poe(e, "VALOR", 1000);
        entra(e.DBEditValor);
        EXPECT_DOUBLE_EQ(campo(e, "VALOR").toDouble(), 1000);
        e.B_Sair->click();
    });
}

TEST_F(EditorNotaAcertoTest, TheProducerInvoiceSearchLeavesOutUsedComplementAndGtaInvoices)
{
    // Three producer invoices of the order. 9801 can be chosen, 9802 is marked as a complement and
    // 9803 has the species GTA.
    db().adminExec("insert into trelm_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, numero_nota_fiscal_produtor,"
                   " serie, especie, complemento, valor_total, base_calculo_icms, aliquota_icms, data_emissao, modelo_documento_fiscal,"
                   " chave_acesso) values"
                   " (9801, 2005, 801, '1', 'NFP', 0, 1000, 1000, 12, date '2026-12-01', null, null),"
                   " (9802, 2005, 802, '1', 'NFP', 1, 50, 50, 12, date '2026-12-01', null, null),"
                   " (9803, 2005, 803, '1', 'GTA', 0, 0, 0, 0, date '2026-12-01', null, null)");
    comEditor([&](TF_ItemFaturamentoDetalheNotasFiscais& e) {
        test::ScriptedDialogs dialogos;
        dialogos.modal(
            [](QDialog&) {
                // The search form is reached through its global accessor, so the dialog passed to
                // the script is not needed.
                dataset::Query& lista = F_PesquisaGlobal5().Query;
                QStringList ids;
                for (int i = 0; i < lista.recordCount(); ++i)
                    ids << lista.valueAt(i, "Id").toString();
                // Compares the whole list, so the order's other producer invoices must be absent
                // as well as 9802 and 9803.
                EXPECT_EQ(ids, QStringList{"9801"});
                // Takes the current row, which is the only one listed.
                F_PesquisaGlobal5().B_Ok->click();
            },
            "F_PesquisaGlobal5");
        // F3 in the number field opens the search.
        e.activateWindow();
        e.DBEditNumero->setFocus();
        QCoreApplication::processEvents();
        // The key press below means nothing unless this field has the focus, so the test stops
        // here if it does not.
        ASSERT_TRUE(e.DBEditNumero->hasFocus());
        QTest::keyClick(e.DBEditNumero, Qt::Key_F3);
        EXPECT_EQ(dialogos.remaining(), 0);
        EXPECT_EQ(campo(e, "ID_NOTA_FISCAL_PRODUTOR").toInt(), 9801);
        EXPECT_EQ(campo(e, "NUMERO_NOTA").toInt(), 801);
        EXPECT_DOUBLE_EQ(campo(e, "VALOR").toDouble(), 1000);
        // Invoice 9801 was inserted with a null model, so the 4 is set by the editor and not
        // copied from the row.
        EXPECT_EQ(campo(e, "MODELO_DOCUMENTO_FISCAL").toInt(), 4);
        EXPECT_EQ(campo(e, "ESPECIE").toString(), "NFP");
        e.B_Sair->click();
    });
}

TEST_F(EditorNotaAcertoTest, AnOwnInvoiceIsSavedWithItsItemsAndGeneratedAgainOnClosing)
{
    // Without the own invoice 2064 the gross value leaves 18,193.50 for a new one.
    db().adminExec("delete from trelm_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 2064");
    comEditor([&](TF_ItemFaturamentoDetalheNotasFiscais& e) {
        test::ScriptedDialogs dialogos;
        e.TiposNota[2]->click();
        poe(e, "VALOR", 18193.50);
        // No item yet: the value does not match.
        dialogos.ok("Atenção! O Valor Total da Nota não confere com a soma do valor total lançado em Itens\rVerifique!");
        // The invoice is worth 18,193.50 and its items add up to nothing, so the save is refused
        // and the editor has to stay open for the steps below.
        e.B_Grava->click();
        ASSERT_TRUE(e.isVisible());
        // The first item saves the invoice first; quantity 0 is refused outside a complement category.
        dialogos.modal(
            [](QDialog& j) {
                auto& l = static_cast<TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento&>(j);
                EXPECT_FALSE(l.categoriaComplemento);
                // The line dialog edits a row of its parent's query: the editor is its parent and
                // owns Q_AcertoEspecieComplemento.
                dataset::Query& linha = *static_cast<TF_ItemFaturamentoDetalheNotasFiscais*>(l.parent())->Q_AcertoEspecieComplemento;
                EXPECT_EQ(linha.fieldByName("QUANTIDADE").asInteger(), 1);
                linha.fieldByName("ID_ESPECIE_GADO").setValue(1);
                // No focus moves in this script, so the exit handler that looks up the description
                // is called by hand.
                l.DBEditEspecieExit();
                EXPECT_FALSE(l.L_Descricao->text().isEmpty());
                // The refused save shows its message, queued further down, and leaves the dialog
                // open for a second try with 3 x 6,064.50 = 18,193.50, exactly the invoice's
                // value.
                linha.fieldByName("QUANTIDADE").setValue(0);
                l.B_Grava->click();
                EXPECT_TRUE(l.isVisible());
                linha.fieldByName("QUANTIDADE").setValue(3);
                linha.fieldByName("VALOR_UNITARIO").setValue(6064.50);
                l.B_Grava->click();
            },
            "F_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento");
        // Queued after the dialog's script although it appears while that dialog is open: the
        // click takes the dialog's entry first, and the refusal inside it takes this one.
        dialogos.ok("Atenção! É necessário informar a quantidade, a Categoria Informada não é de Nota de Complemento");
        e.b_adicionaEspecie->click();
        EXPECT_EQ(e.Q_AcertoEspecieComplemento->recordCount(), 1);
        // The script never set VALOR_TOTAL, so this figure was worked out from quantity and unit
        // value.
        EXPECT_DOUBLE_EQ(e.Q_AcertoEspecieComplemento->fieldByName("VALOR_TOTAL").asFloat(), 18193.50);
        e.B_Grava->click();
        EXPECT_FALSE(e.isVisible());
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    const std::string id = valor("select id_acerto_nota_fiscal from trelm_pec.acerto_nota_fiscal where id_acerto = 206 and tipo_nota = 'P'");
    ASSERT_FALSE(id.empty());
    // A filled sequencial_nota_entrada shows that saving also tied the settlement's invoice to an
    // entry invoice.
    EXPECT_EQ(valor("select (sequencial_nota_entrada is not null)::text || '/' || valor::numeric(15,2) || '/' || especie"
                    " from trelm_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = " + id),
              "true/18193.50/NFe");
    EXPECT_EQ(valor("select quantidade || '/' || valor_total::numeric(15,2) from trelm_pec.acerto_especie_complemento"
                    " where id_acerto_nota_fiscal = " + id),
              "3/18193.50");
}

// On an invoice of a complement category a line carries its value only: the total typed is what
// the line stores.
TEST_F(EditorNotaAcertoTest, AComplementCategoryLineKeepsTheTotalTyped)
{
    db().adminExec("delete from trelm_pec.acerto_nota_fiscal where id_acerto_nota_fiscal = 2064");
    comEditor([&](TF_ItemFaturamentoDetalheNotasFiscais& e) {
        test::ScriptedDialogs dialogos;
        e.TiposNota[2]->click();
        poe(e, "VALOR", 18193.50);
        // Category 3 is the company's complement category, as the first test shows. It is set
        // before the line dialog opens, since that dialog decides by it whether a quantity is
        // required.
        poe(e, "CATEGORIA_NOTA_PROPRIA", 3);
        dialogos.modal(
            [](QDialog& j) {
                auto& l = static_cast<TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento&>(j);
                ASSERT_TRUE(l.categoriaComplemento);
                dataset::Query& linha = *static_cast<TF_ItemFaturamentoDetalheNotasFiscais*>(l.parent())->Q_AcertoEspecieComplemento;
                linha.fieldByName("ID_ESPECIE_GADO").setValue(1);
                l.DBEditEspecieExit();
                // Only the total is given. A total worked out again from quantity and unit value
                // would replace it, which the checks on the row and on the stored line would show.
                linha.fieldByName("VALOR_TOTAL").setValue(18193.50);
                l.B_Grava->click();
            },
            "F_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento");
        e.b_adicionaEspecie->click();
        ASSERT_EQ(e.Q_AcertoEspecieComplemento->recordCount(), 1);
        EXPECT_DOUBLE_EQ(e.Q_AcertoEspecieComplemento->fieldByName("VALOR_TOTAL").asFloat(), 18193.50);
        e.B_Grava->click();
        EXPECT_FALSE(e.isVisible());
        EXPECT_EQ(dialogos.remaining(), 0) << dialogos.texts().join(" | ").toStdString();
    });
    // string_agg would also reveal a second line. The stored quantity is 0, which a line outside a
    // complement category could not have.
    EXPECT_EQ(valor("select string_agg(quantidade || '/' || valor_total::numeric(15,2), ',') from trelm_pec.acerto_especie_complemento c"
                    " join trelm_pec.acerto_nota_fiscal n on n.id_acerto_nota_fiscal = c.id_acerto_nota_fiscal"
                    " where n.id_acerto = 206 and n.tipo_nota = 'P'"),
              "0/18193.50");
}

} // namespace
