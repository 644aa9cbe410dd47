// The payable editor opened from the payables list and driven through its controls: the origin
// group with and without "Acadêmico", the charge fields that follow each other, closing with Yes,
// No or Cancel and the minimum term, the look-ups' messages, the edit rules reaching the
// controls, the view that never writes and the invoices unlinked only by the save.
#include "tests/payables/TituloPagarEditorFixture.h"

#include "framework/Registro.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Leaves the focused field as the user would; a message already shown ends the action silently.
void sai(TF_Titulo_Pagar_Detalhe& e)
{
    try {
        // ExecutaOnExit runs the exit rules of the control being left. Only platform::Abort is
        // swallowed, and any other exception still reaches the test; tests that expect no refusal
        // call ExecutaOnExit directly, so that an Abort is not hidden there.
        e.ExecutaOnExit();
    } catch (const platform::Abort&) {
    }
}

class TituloPagarDetalheTest : public TituloPagarEditorTest {
protected:
    void TearDown() override
    {
        // The list is destroyed while the fixture it was opened on still stands.
        janela_.reset();
        TituloPagarEditorTest::TearDown();
    }
    // Opens the list through its menu entry and puts its dataset on the payable, which is the one
    // B_Altera then opens. The reference holds until the next call or TearDown, as each call
    // replaces the window.
    TF_Titulo_Pagar& abreJanela(int chave)
    {
        janela_.reset(dynamic_cast<TF_Titulo_Pagar*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Títulos a Pagar"), nullptr)));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a reference.
        EXPECT_TRUE(janela_);
        janela_->show();
        EXPECT_TRUE(janela_->Q_TituloPagar->locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
        return *janela_;
    }

    std::unique_ptr<TF_Titulo_Pagar> janela_;
};

TEST_F(TituloPagarDetalheTest, OrigensComESemAcademico)
{
    struct Caso {
        int academico;
        QStringList legendas;
    };
    const Caso casos[] = {
        {0, {"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas", "Previsões", "Conversão", "Folha Pagamento"}},
        {1, {"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas", "Previsões", "Acadêmico", "Conversão",
             "Folha Pagamento"}},
    };
    // The setting is written before the list and the editor are opened again, so each pass builds
    // its origin group from the new value.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.academico);
        // Origin "L" is the one behind "Folha Pagamento"; the handler below expects the last item
        // to be checked for it.
        db().adminExec("update trelm.config_trelm set utiliza_academico = " + std::to_string(c.academico) + ";"
                       "update trelm_fin.titulo_pagar set origem = 'L' where sequencial_titulo_pagar = 1001");
        TF_Titulo_Pagar& j = abreJanela(1001);
        ScriptedDialogs d;
        // The handler is queued before the click because the editor is modal: the click comes back
        // only once the editor has closed. A remaining() of 0 afterwards shows that the scripted
        // dialog did appear.
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
            QStringList legendas;
            for (QRadioButton* r : e.ItensOrigem)
                legendas << r->text();
            EXPECT_EQ(legendas, c.legendas);
            EXPECT_FALSE(e.ItensOrigem[2]->isEnabled()); // "Adiantamento"
            // "Folha Pagamento" is the last item, wherever it stands.
            EXPECT_TRUE(e.ItensOrigem.last()->isChecked());
            EXPECT_EQ(e.DBText1->text(), QStringLiteral("1001"));
            // "Conversão" is the last item but one in both groups: index 5 of seven items, or
            // index 6 of eight when "Acadêmico" is there. Counting from the end serves both cases,
            // while a fixed index would hit "Acadêmico" in the second.
            e.habilitaOrigem(payables::OrigemTitulo::Conversao, false);
            EXPECT_FALSE(e.ItensOrigem[c.legendas.size() - 2]->isEnabled());
            e.B_Sair->click();
        }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
        j.B_Altera->click();
        EXPECT_EQ(d.remaining(), 0);
    }
}

// A new payable may choose its origin: its save adjusts the items the group offers and leaves the
// group itself open.
TEST_F(TituloPagarDetalheTest, TituloNovoComOGrupoDeOrigemAberto)
{
    TF_Titulo_Pagar& j = abreJanela(1001);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // A fatal assertion in here ends this handler only, not the test around it.
        ASSERT_EQ(e.MainTable->state(), dataset::State::Insert);
        // Run once when the window is shown and once after the save, since the save adjusts the
        // items again. Index 5 is "Conversão" only in the group of seven, without "Acadêmico".
        const auto aberto = [&](const char* quando) {
            EXPECT_TRUE(e.RG_Origem->isEnabled()) << quando;
            EXPECT_FALSE(e.ItensOrigem[5]->isEnabled()) << quando; // "Conversão"
        };
        aberto("ao mostrar");
        // Writes straight to the dataset and not through the controls, so no exit rule runs and no
        // look-up fills the supplier's name; that is why the name is given beside the code.
        const auto poe = [&](const char* campo, const QVariant& v) { e.MainTable->fieldByName(QLatin1String(campo)).setValue(v); };
        poe("CODIGO_FORNECEDOR", 10);
        poe("RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("JOAO PECUARISTA DA SILVA"));
        poe("NUMERO_TITULO", QStringLiteral("NOVO-1"));
        poe("VALOR", 50);
        poe("DATA_VENCIMENTO_ORIGINAL", QDateTime(QDate(2099, 6, 1), QTime()));
        poe("DATA_VENCIMENTO", QDateTime(QDate(2099, 6, 1), QTime()));
        e.Gravar();
        // The save takes the dataset from Insert to Edit on the same payable, so the editor can go
        // on with it.
        ASSERT_EQ(e.MainTable->state(), dataset::State::Edit);
        aberto("gravado e de volta em edição");
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    j.B_Novo->click();
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    // Exactly one row: leaving after the save neither asks to save again nor inserts the payable a
    // second time.
    EXPECT_EQ(admin("select count(*) from trelm_fin.titulo_pagar where numero_titulo = 'NOVO-1'"), "1");
}

// The cost grid's third column is named after the chart of accounts, again at every showing.
TEST_F(TituloPagarDetalheTest, ColunaDoCustoPeloPlanoDeContas)
{
    TF_Titulo_Pagar& j = abreJanela(1001);
    // The first value comes back as the third case, so a title that could change only once, or
    // only in one direction, would fail. The list stays open through all three, which shows that
    // the setting is read again by each editor.
    const struct {
        int unificado;
        const char* titulo;
        bool tabela;
    } casos[] = {{1, "Conta Contábil", true}, {0, "Empenho", false}, {1, "Conta Contábil", true}};
    ScriptedDialogs d;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unificado);
        db().adminExec("update trelm.config_trelm set plano_contas_unificado = " + std::to_string(c.unificado));
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
            EXPECT_EQ(e.DBGrid2->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8(c.titulo));
            // isHidden tells whether the panel itself was hidden; isVisible would also be false
            // when the panel merely lies on a tab that is not showing.
            EXPECT_EQ(!e.Panel12->isHidden(), c.tabela);
            e.B_Sair->click();
        }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
        j.B_Altera->click();
        EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(TituloPagarDetalheTest, DocumentoDoFavorecidoPelaMascaraDoTipoDePessoa)
{
    db().adminExec("update trelm.config_trelm set mascara_cnpj = '00.000.000/0000-00;0;_', mascara_cpf = '000.000.000-00;0;_'");
    TF_Titulo_Pagar& j = abreJanela(1001);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        struct Caso {
            const char* tipo;
            const char* documento;
            const char* rotulo;
            const char* mostrado;
        } casos[] = {{"J", "11222333000181", "CNPJ", "11.222.333/0001-81"}, {"F", "12345678909", "CPF", "123.456.789-09"}};
        for (const Caso& c : casos) {
            e.MainTable->fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE")).setValue(QString::fromLatin1(c.tipo));
            e.MainTable->fieldByName(QStringLiteral("CGC_FAVORECIDO")).setValue(QString::fromLatin1(c.documento));
            // The beneficiary tab is left and entered again for each case. On the second pass it
            // would already be the current one, and setting the current tab again signals no
            // change, so label and mask would not be worked out anew.
            e.PageControl1->setCurrentWidget(e.TabSheet1);
            e.PageControl1->setCurrentWidget(e.tbFavorecido);
            EXPECT_EQ(e.lblCNPJ->text(), QString::fromLatin1(c.rotulo));
            EXPECT_EQ(e.txtCNPJ->text(), QString::fromLatin1(c.mostrado));
        }
        // Drops the field changes made above, so that leaving the editor has nothing to ask about.
        e.MainTable->cancel();
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    j.B_Altera->click();
    EXPECT_EQ(d.remaining(), 0);
}

TEST_F(TituloPagarDetalheTest, EncargosQueSeSeguemENadaGravadoAoNaoSalvar)
{
    db().adminExec("update trelm_fin.titulo_pagar set multa = 20, mora_diaria = 1, valor_juros = 5 "
                   "where sequencial_titulo_pagar = 1001");
    TF_Titulo_Pagar& j = abreJanela(1001);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        dataset::Query& q = *e.MainTable;
        const auto num = [&](const char* c) { return q.fieldByName(QLatin1String(c)).asFloat(); };
        // The percentage is turned into an amount when its field is left: 3 percent of 1000 gives
        // a fine of 30, and 0,5 percent below gives 5 of late interest a day. The text takes a
        // decimal comma.
        digita(e, e.dbMultaPerc, QStringLiteral("3"));
        e.ExecutaOnExit();
        EXPECT_DOUBLE_EQ(num("MULTA"), 30);
        // A late-interest percentage clears the fixed interest...
        digita(e, e.dbMoraPerc, QStringLiteral("0,5"));
        e.ExecutaOnExit();
        EXPECT_DOUBLE_EQ(num("MORA_DIARIA"), 5);
        EXPECT_DOUBLE_EQ(num("VALOR_JUROS"), 0);
        // ... and a fixed interest clears the late interest and its percentage.
        digita(e, e.DBEdit12, QStringLiteral("7"));
        e.ExecutaOnExit();
        EXPECT_DOUBLE_EQ(num("MORA_DIARIA"), 0);
        EXPECT_DOUBLE_EQ(num("JUROS_MORA"), 0);
        EXPECT_FALSE(e.DBText7->text().isEmpty());
        // A change started from the list on screen keeps the payable's identity.
        EXPECT_FALSE(e.DBEdit1->isEnabled());
        EXPECT_FALSE(e.DBEdit7->isEnabled());
        EXPECT_FALSE(e.RG_Origem->isEnabled());
        EXPECT_TRUE(e.DBEdit12->isEnabled());
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    // Dialogs are scripted in the order in which they open: the editor first, then the question
    // raised by the click on B_Sair inside its handler.
    d.no(QStringLiteral("Deseja gravar"));
    j.B_Altera->click();
    EXPECT_EQ(d.remaining(), 0);
    // The three amounts are still those set at the start, although the editor had changed each of
    // them on screen.
    EXPECT_EQ(admin("select multa || '/' || mora_diaria || '/' || valor_juros from trelm_fin.titulo_pagar "
                    "where sequencial_titulo_pagar = 1001"),
              "20/1/5");
}

TEST_F(TituloPagarDetalheTest, ValorNacionalDeUmTituloNovoPelaCotacaoDaMoeda)
{
    // Real, dollar (5.50 up to today) and a euro without any rate: the euro payable gets no
    // national value and the user is told, instead of being valued one to one.
    db().adminExec("insert into trelm_fin.indice (codigo_indice, descricao, cifra) values (3, 'EURO', 'EUR')");
    struct Caso {
        const char* moeda;
        const char* titulo; // VALOR_TITULO; empty: Null
        const char* atualizado;
        const char* aviso;
    } casos[] = {
        {"1", "1000", "1000", ""},
        {"2", "5500", "5500", ""},
        {"3", "", "", "Não há cotação da moeda EUR"},
    };
    TF_Titulo_Pagar& j = abreJanela(1001);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.moeda);
        ScriptedDialogs d;
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
            dataset::Query& q = *e.MainTable;
            const auto texto = [&](const char* f) { return q.fieldByName(QLatin1String(f)).asString(); };
            // The currency is entered before the value, so the rate is known when the value is
            // left: 1000 dollars at 5.50 make 5500 national. The euro has no rate, and both
            // national amounts stay Null, which asString shows as an empty text.
            digita(e, e.DBEdit4, QString::fromLatin1(c.moeda));
            sai(e);
            digita(e, e.DBEdit7, QStringLiteral("1000"));
            sai(e);
            EXPECT_EQ(texto("VALOR_TITULO"), QString::fromLatin1(c.titulo));
            EXPECT_EQ(texto("VALOR_ATUALIZADO"), QString::fromLatin1(c.atualizado));
            // The open amount stays in the payable's own currency, so it is 1000 in all three
            // cases, even without a rate.
            EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR_ABERTO")).asFloat(), 1000);
            e.B_Sair->click();
        }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
        // An empty text means that no warning is expected. The euro's warning is scripted ahead of
        // the save question because it comes while the fields are being filled in, before the
        // editor is closed.
        if (*c.aviso)
            d.ok(QString::fromUtf8(c.aviso));
        d.no(QStringLiteral("Deseja gravar"));
        j.B_Novo->click();
        EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(TituloPagarDetalheTest, TipoDoDescontoRecalculaOValorAPagar)
{
    // Opened by another window. A discount of 10 up to today on 1000.00: as "%" 100.00 off, as "$" 10.00 off; leaving the
    // kind recomputes the amount to pay.
    db().adminExec("update trelm_fin.titulo_pagar set valor = 1000, abatimento = 0, multa = 0, mora_diaria = 0, valor_juros = 0, "
                   "desconto = 0, desconto_diario = 0, taxa_boleto = 0, data_vencimento_original = current_date + 10 "
                   "where sequencial_titulo_pagar = 1001");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        dataset::Query& q = *e.MainTable;
        const auto liquido = [&] { return q.fieldByName(QStringLiteral("VALOR_LIQUIDO")).asFloat(); };
        // The kind of discount can be chosen only once there is a discount; the same combo is
        // enabled after the 10 has been entered.
        EXPECT_FALSE(e.DBComboBox1->isEnabled());
        digita(e, e.AdrockDBCalcEdit4, QStringLiteral("10"));
        sai(e);
        ASSERT_TRUE(e.DBComboBox1->isEnabled());
        EXPECT_TRUE(e.DBDateEdit4->isEnabled());
        // The discount's last day is today, which still counts: both net amounts below have it
        // taken off.
        q.fieldByName(QStringLiteral("DATA_DESCONTO")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        // The kind chosen in the combo, which is then left for the next field.
        const auto escolhe = [&](int indice) {
            // Qt gives the focus only within the active window, so the editor is made active
            // first; otherwise the combo would neither receive nor lose the focus.
            QApplication::setActiveWindow(&e);
            e.DBComboBox1->setFocus();
            QApplication::processEvents();
            e.DBComboBox1->setCurrentIndex(indice);
            // Setting the index from code does not emit activated, which Qt keeps for a choice
            // made by the user, so it is emitted by hand. Moving on to DBEdit16 is then the exit
            // that recomputes the amount.
            emit e.DBComboBox1->activated(indice);
            e.DBEdit16->setFocus();
            QApplication::processEvents();
        };
        escolhe(0); // "%"
        // 1000 less 10 percent is 900; the same 10 taken as an amount leaves 990.
        EXPECT_DOUBLE_EQ(liquido(), 900);
        escolhe(1); // "$"
        EXPECT_DOUBLE_EQ(liquido(), 990);
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    d.no(QStringLiteral("Deseja gravar"));
    // The result is true although the answer is No, so it does not tell whether anything was
    // saved. That is why the tests that care about the outcome query the table.
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TituloPagarDetalheTest, CarteiraSegueOValorSemVisitarAAba)
{
    // A payable without payment-method lines whose value goes from 1000.00 to 1200.00 and is saved
    // without the "Modalidade Pagamento" tab being shown: its wallet follows.
    db().adminExec("update trelm_fin.titulo_pagar set valor = 1000, valor_carteira = 1000, abatimento = 0, multa = 0, "
                   "mora_diaria = 0, valor_juros = 0, desconto = 0, desconto_diario = 0, taxa_boleto = 0, "
                   "data_vencimento_original = current_date + 10 where sequencial_titulo_pagar = 1001");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // With all charges and discounts at zero and the due date ten days ahead, nothing but the
        // value makes up the amount to pay, so the wallet has to become exactly 1200.
        e.MainTable->fieldByName(QStringLiteral("VALOR")).setValue(1200);
        e.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(admin("select valor || '/' || valor_carteira from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 1001"),
              "1200/1200");
}

TEST_F(TituloPagarDetalheTest, AlteraGuardaACarteiraDoPagoForaDasModalidades)
{
    // A payable of 1000.00 without payment-method lines, 300.00 of it paid outside the lines
    // since it was last saved: opened for change and left, its wallet is 700.00.
    db().adminExec("update trelm_fin.titulo_pagar set valor = 1000, valor_carteira = 1000, abatimento = 0, multa = 0, "
                   "mora_diaria = 0, valor_juros = 0, desconto = 0, desconto_diario = 0, taxa_boleto = 0, "
                   "data_vencimento_original = current_date + 10 where sequencial_titulo_pagar = 1001;"
                   "insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, "
                   "  valor_liquido, codigo_indice) values (10, 1001, current_date - 1, 300, 300, 1)");
    TF_Titulo_Pagar& j = abreJanela(1001);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // 1000 less the 300 already paid is shown as soon as the editor opens, before any control
        // has been touched.
        EXPECT_EQ(e.DBText17->text(), QStringLiteral("700,00"));
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    j.B_Altera->click();
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    // The new wallet is in the table although no save question was scripted: a change stores this
    // correction by itself and does not treat it as an edit by the user.
    EXPECT_EQ(admin("select valor_carteira from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 1001"), "700");
}

TEST_F(TituloPagarDetalheTest, FecharPerguntaSimNaoCancela)
{
    TF_Titulo_Pagar& j = abreJanela(1001);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // A real change is needed here, since the editor asks about saving only when there is
        // something to save.
        digita(e, e.DBEdit14, QStringLiteral("12"));
        e.ExecutaOnExit();
        e.B_Sair->click(); // Cancel: the window stays open
        EXPECT_TRUE(e.isVisible());
        e.B_Sair->click(); // Yes: saved and closed
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    // The answers are used up in order, Cancel for the first click on B_Sair and Yes for the
    // second. The change has to survive the Cancel, or the second click would have nothing to
    // save.
    d.cancel(QStringLiteral("Deseja gravar")).yes(QStringLiteral("Deseja gravar"));
    j.B_Altera->click();
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(admin("select despesas from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 1001"), "12");
}

// After installments the editor goes on with the generated payable, and closing refreshes the
// list to the open payables without a search text.
TEST_F(TituloPagarDetalheTest, ParcelasAtualizamALista)
{
    TF_Titulo_Pagar& j = abreJanela(1001);
    // The list is given a filter and a search text that the refresh must undo; without them the
    // checks at the end would prove nothing.
    j.CheckBox2->setChecked(true);
    j.Word_Search->setText(QStringLiteral("100/"));
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        int chamadas = 0;
        // The hook stands in for the installments window and returns the key of the payable the
        // editor should go on with. Here that is 1005, which is already in the table, so nothing
        // has to be generated.
        e.GeradorParcelas = [&](TF_Titulo_Pagar_Detalhe&) -> std::optional<double> {
            ++chamadas;
            return 1005.0;
        };
        e.b_parcelaClick();
        EXPECT_EQ(chamadas, 1);
        EXPECT_EQ(e.gerou_parcela, 1);
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asInteger(), 1005);
        EXPECT_EQ(e.MainTable->state(), dataset::State::Edit);
        // The hook holds a reference to chamadas, which ends with this handler, so it is taken off
        // before the window goes on to close.
        e.GeradorParcelas = nullptr;
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    j.B_Altera->click();
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(j.CheckBox1->isChecked());
    EXPECT_FALSE(j.CheckBox2->isChecked());
    EXPECT_TRUE(j.Word_Search->text().isEmpty());
    // More than one row shows that the old search text no longer narrows the list.
    EXPECT_GT(j.Q_TituloPagar->recordCount(), 1);
}

// The installments made from the editor: it goes on with the last one made, and its cost grid
// lists that payable's own lines, not those of the payable it started from.
TEST_F(TituloPagarDetalheTest, ParcelasReabremAsLinhasDeCustoDoTituloMostrado)
{
    // Payable 1001 starts with a single cost line of 1000. Moving the sequences on keeps new keys
    // clear of the rows inserted by hand: the next payable gets 5001, so a key above 5000 can only
    // belong to one made by this test.
    db().adminExec("insert into trelm_ger.grupo_empenho (codigo_grupo_empenho, tipo) values (1, 'D');"
                   "insert into trelm_ger.empenho (codigo_empenho, ativo, codigo_grupo_empenho, descricao, "
                   "  tipo_empenho_financeiro) values (100, 1, 1, 'FRETES', 1);"
                   "insert into trelm_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
                   "  codigo_empenho, valor, origem) values (1, 1001, 100, 1000, 'M');"
                   "select setval('trelm_fin.sq_custo_titulo_pagar', 100), setval('trelm_fin.sq_titulo_pagar', 5000);");
    TF_Titulo_Pagar& j = abreJanela(1001);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        ASSERT_EQ(e.Q_Custo_Titulo_Pagar->recordCount(), 1);
        // Queued from within the editor's handler, since the installments window opens on top of
        // the editor while that handler is still running. Its own question and message are queued
        // the same way, before the click on B_OK that raises them.
        d.modal(
            [&](QDialog& g) {
                auto& p = dynamic_cast<TF_GerarParcelasContasPagar&>(g);
                p.Edit1->setText(QStringLiteral("2"));
                p.Edit2->setText(QStringLiteral("30"));
                d.yes(QStringLiteral("Confirma a criação das parcelas?"));
                d.ok(QStringLiteral("Parcelas geradas com sucesso !"));
                p.B_OK->click();
                g.close();
            },
            QStringLiteral("F_GerarParcelasContasPagar"));
        e.b_parcela->click();
        // The key is read from the editor's dataset after the installments window has closed, when
        // the editor has already moved to another payable.
        const int chave = e.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asInteger();
        EXPECT_GT(chave, 5000) << "the editor shows a payable made";
        dataset::Query& custo = *e.Q_Custo_Titulo_Pagar;
        // The number of lines is compared with the table as well as the key of each line, because
        // the loop alone would also pass over a grid that had lost some of its lines.
        EXPECT_EQ(std::to_string(custo.recordCount()),
                  admin("select count(*) from trelm_fin.custo_titulo_pagar where sequencial_titulo_pagar = " +
                        std::to_string(chave)));
        for (custo.first(); !custo.eof(); custo.next())
            EXPECT_EQ(custo.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asInteger(), chave);
        e.GeradorParcelas = nullptr;
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    j.B_Altera->click();
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
}

// A payment-method line entered through the payment-method window from the editor's tab: the
// editor's defaults and rules apply, and a line above the net value is refused.
TEST_F(TituloPagarDetalheTest, LinhaDeModalidadePelaJanela)
{
    // Both bank codes entered on the line below refer to this bank.
    db().adminExec("insert into trelm_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor) values (341, 'ITAU', 1, 'SISPAG')");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        e.PageControl1->setCurrentWidget(e.TabSheet4);
        EXPECT_TRUE(e.SpeedButton1->isEnabled());
        e.SpeedButton1->click();
        // The click returns only after the payment-method window's handler, queued second, has run
        // to its end, so the line is already there to count.
        EXPECT_EQ(e.Q_Titulo_Modalidade->recordCount(), 1);
        e.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    d.modal([&](QDialog& w) {
        auto* m = dynamic_cast<TF_DetailGrid2*>(&w);
        ASSERT_TRUE(m);
        dataset::Query& linha = *m->MainTable;
        // The line arrives with method "01" already filled in by the editor; the test never sets
        // it.
        EXPECT_EQ(linha.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString(), QStringLiteral("01"));
        linha.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).setValue(341);
        linha.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).setValue(341);
        // 5000 is above the payable's net value: the save is refused with a message, and the
        // window stays open with the line still editable. The 400 that follows is accepted, and it
        // is the amount found in the table at the end.
        linha.fieldByName(QStringLiteral("VALOR")).setValue(5000);
        m->B_Grava->click();
        linha.fieldByName(QStringLiteral("VALOR")).setValue(400);
        m->B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    d.answer(ui::mrOk, QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(admin("select codigo_banco_modalidade || '/' || valor from trelm_fin.titulo_pagar_modalidade "
                    "where sequencial_titulo_pagar = 1001"),
              "341/400");
}

// The payable opened by another window through the unshown list.
TEST_F(TituloPagarDetalheTest, NumeroEspecieFornecedorECheque)
{
    // Every supplier is made active, so that the block is what sets supplier 10 apart from the new
    // supplier 12.
    db().adminExec("update trelm_fin.titulo_pagar set pedido_cheque = 1 where sequencial_titulo_pagar = 1001;"
                   "update trelm_mat.fornecedor set situacao = 'A';"
                   "update trelm_mat.fornecedor set bloqueado = 1 where codigo_fornecedor = 10;"
                   "insert into trelm_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, situacao) "
                   "values (12, 10, 'OUTRO FORNECEDOR', 'A')");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        dataset::Query& q = *e.MainTable;
        // Opened this way the number can be changed, unlike in a change started from the list on
        // screen, where the same field is locked.
        EXPECT_TRUE(e.DBEdit1->isEnabled());
        // The number is normalised when the field is left: the ordinal sign becomes a full stop
        // and the capital "Á" loses its accent, while the small "ç" stays as typed.
        digita(e, e.DBEdit1, QString::fromUtf8("Nº ÁGUA-ç"));
        sai(e);
        EXPECT_EQ(q.fieldByName(QStringLiteral("NUMERO_TITULO")).asString(), QString::fromUtf8("N. AGUA-ç"));
        // An empty species is refused and cleared.
        digita(e, e.DBEdit15, QString());
        sai(e);
        EXPECT_TRUE(q.fieldByName(QStringLiteral("CODIGO_ESPECIE")).isNull());
        EXPECT_TRUE(q.fieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).isNull());
        // A blocked supplier keeps the focus; another one is taken with its name.
        digita(e, e.DBEdit2, QStringLiteral("10"));
        sai(e);
        // The refusal ends in an Abort that sai swallows, so the focus can be checked and the next
        // code typed into the same field.
        EXPECT_EQ(e.focusWidget(), e.DBEdit2);
        digita(e, e.DBEdit2, QStringLiteral("12"));
        sai(e);
        EXPECT_EQ(q.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString(), QStringLiteral("OUTRO FORNECEDOR"));
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    // The cheque warning comes as the window is shown, before the user can type.
    d.ok(QStringLiteral("pedido de cheque"));
    // These follow the order in which the handler leaves the fields: the species first, then the
    // supplier, and the save question on closing.
    d.answer(ui::mrOk, QStringLiteral("Espécie de título não permitida"));
    d.answer(ui::mrOk, QStringLiteral("fornecedor bloqueado"));
    d.no(QStringLiteral("Deseja gravar"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(d.records().size(), 4u);
    // Records count from the editor itself: 0 is the editor, 1 the cheque warning, 2 the species
    // message and 3 the blocked supplier.
    EXPECT_EQ(d.records()[3].title, QStringLiteral("Fornecedor bloqueado"));
}

TEST_F(TituloPagarDetalheTest, RegrasChegamAosControles)
{
    // Applies to payable 1001, which is opened second; payable 1002 comes first and keeps its own
    // origin.
    db().adminExec("update trelm_fin.titulo_pagar set origem = 'T' where sequencial_titulo_pagar = 1001");
    ScriptedDialogs d;
    // An approved "D" payable: number editable, value, dates, supplier and species locked.
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        EXPECT_TRUE(e.DBEdit1->isEnabled());
        // The message names the control, so a failure tells which of the five was left open.
        for (QWidget* c : std::initializer_list<QWidget*>{e.DBEdit7, e.DBDateEdit2, e.DBDateEdit3, e.DBEdit2, e.DBEdit15})
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        // Payments recorded: the currency stays.
        EXPECT_FALSE(e.DBEdit4->isEnabled());
        EXPECT_TRUE(e.b_imprimir->isEnabled());
        EXPECT_GT(e.DBGrid1->model()->rowCount(), 0);
        EXPECT_FALSE(e.pnlFechamentoCambio->isVisible());
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1002));
    // A contract payable opens without "&Novo"; with no history "Im&prime" is greyed, Ctrl+P
    // follows it, and the printout itself still says there is nothing to print.
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        EXPECT_FALSE(e.B_Novo->isVisible());
        EXPECT_TRUE(e.B_Grava->isVisible());
        e.PageControl1->setCurrentWidget(e.TabSheet3);
        EXPECT_EQ(e.DBGrid1->model()->rowCount(), 0);
        EXPECT_FALSE(e.b_imprimir->isEnabled());
        // Three ways to print, but only one message is scripted. The click on the disabled button
        // and the trigger of the disabled action do nothing, so the message comes from the direct
        // call to b_imprimirClick, which checks for data itself.
        e.b_imprimir->click();
        QAction* atalho = e.TabSheet3->findChild<QAction*>(QStringLiteral("Imprime1"));
        ASSERT_TRUE(atalho);
        atalho->trigger();
        e.b_imprimirClick();
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    d.ok(QStringLiteral("Não há Dados para Imprimir! "));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TituloPagarDetalheTest, PrazoMinimoAoFechar)
{
    db().adminExec("update trelm_fin.parametros set dias_minimo_vencimento = 30 where codigo_empresa = 1;"
                   "update trelm_fin.titulo_pagar set data_vencimento = date '2026-02-11' where sequencial_titulo_pagar = 1001");
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // The minimum term is checked before the save question: this click brings only the
        // message, keeps the window open and returns to the first tab, where the date can be
        // corrected. The second click, with the due date moved from February to June, reaches the
        // question.
        e.B_Sair->click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.PageControl1->currentWidget(), e.TabSheet1);
        e.MainTable->fieldByName(QStringLiteral("DATA_VENCIMENTO")).setValue(QDateTime(QDate(2026, 6, 1), QTime()));
        e.B_Sair->click();
        EXPECT_FALSE(e.isVisible());
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    d.ok(QStringLiteral("O prazo de vencimento deve ser maior que 30 dias!"));
    d.yes(QStringLiteral("Deseja gravar"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(admin("select to_char(data_vencimento, 'YYYY-MM-DD') from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 1001"),
              "2026-06-01");
}

// Showing a payable in the national currency clears an exchange closing only in a change: a view
// of an approved payable the company forbids changing is never put in edit and never written.
TEST_F(TituloPagarDetalheTest, VisualizacaoNuncaGrava)
{
    // Both payables get the same exchange closing, so the view of 1002 and the change of 1001
    // start alike and differ only in how they are opened.
    db().adminExec("insert into trelm_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario) "
                   "values (1, 1002, 'A', 'CHEFE');"
                   "update trelm_fin.titulo_pagar set data_fechamento_cambio = date '2026-03-01', valor_fechamento_cambio = 5 "
                   "where sequencial_titulo_pagar in (1001, 1002);"
                   // 500.00 of it paid outside payment-method lines: a change would move the wallet.
                   "update trelm_fin.titulo_pagar set valor_carteira = 1000 where sequencial_titulo_pagar = 1002");
    TF_Titulo_Pagar& j = abreJanela(1002);
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // Even B_Altera brings the payable up in Browse here; its approval decides that, not the
        // button used.
        EXPECT_EQ(e.MainTable->state(), dataset::State::Browse);
        EXPECT_FALSE(e.pnlFechamentoCambio->isVisible());
        EXPECT_FALSE(e.DBEdit7->isEnabled());
        e.B_Sair->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    j.B_Altera->click();
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    // Both amounts are untouched. A change would have cleared the 5 and brought the wallet down to
    // 500, that is 1000 less the 500 paid outside the lines.
    EXPECT_EQ(admin("select valor_fechamento_cambio || '/' || valor_carteira from trelm_fin.titulo_pagar "
                    "where sequencial_titulo_pagar = 1002"),
              "5/1000");
    // A change clears it with the save.
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // The closing is already cleared in the editor when it opens, but only the save takes that
        // to the table.
        EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO")).asFloat(), 0);
        e.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    // The missing date is written as "-", because a Null would turn the whole joined text into
    // Null.
    EXPECT_EQ(admin("select valor_fechamento_cambio || '/' || coalesce(to_char(data_fechamento_cambio, 'YYYY'), '-') "
                    "from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 1001"),
              "0/-");
}

// Choosing an origin that has no invoices unlinks the payable's invoices with its save only.
TEST_F(TituloPagarDetalheTest, NotasDesvinculadasSoAoGravar)
{
    // The payable is tied to invoices in two ways: to 501 by its own column and to 502 by a row in
    // vencimentos_nota. The save has to undo both.
    db().adminExec("update trelm_fin.titulo_pagar set origem = 'M', sequencial_nota_entrada = 501 where sequencial_titulo_pagar = 1001;"
                   "insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada, sequencial_titulo_pagar, "
                   "valor_pago) values (1, 502, 1001, 300)");
    // Gives both ties as one text: the invoice on the payable, or 0 for none, and the number of
    // rows in vencimentos_nota. "501/1" is linked and "0/0" is fully unlinked.
    const auto vinculo = [&] {
        return admin("select coalesce(t.sequencial_nota_entrada, 0) || '/' || (select count(*) from trelm_mat.vencimentos_nota v "
                     "where v.sequencial_titulo_pagar = 1001) from trelm_fin.titulo_pagar t where t.sequencial_titulo_pagar = 1001");
    };
    ScriptedDialogs d;
    // The pass answered with No comes first, as it must leave the links in place for the second
    // pass; in the other order the second pass would start from "0/0".
    for (const bool grava : {false, true}) {
        SCOPED_TRACE(grava);
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
            EXPECT_TRUE(e.RG_Origem->isEnabled());
            // click() on an item does not move the focus into the group, so the group's entry
            // handler is called by hand before the choice.
            e.RG_OrigemEnter();
            e.ItensOrigem[3]->click();
            // The warning has been answered with Yes by now, yet the table still holds both links.
            EXPECT_EQ(vinculo(), "501/1");
            e.B_Sair->click();
        }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
        d.yes(QStringLiteral("As notas relacionadas ao título serão excluidas!"));
        d.answer(grava ? ui::mrYes : ui::mrNo, QStringLiteral("Deseja gravar"));
        EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
        EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(vinculo(), grava ? "0/0" : "501/1");
    }
    // The fourth item, "Outras Despesas", is stored as "D".
    EXPECT_EQ(admin("select origem from trelm_fin.titulo_pagar where sequencial_titulo_pagar = 1001"), "D");
}

// Leaving the origin group on "T" without an exchange contract goes on to the contract field; with
// a contract, or on another origin, the focus stays where the user moved it.
TEST_F(TituloPagarDetalheTest, SaidaDaOrigemVaiAoContratoDeCambio)
{
    const struct {
        const char* origem;
        bool contrato;
        bool vaiAoContrato;
    } casos[] = {{"T", false, true}, {"T", true, false}, {"M", false, false}};
    ScriptedDialogs d;
    // Each pass deletes the contracts and sets the origin again, so the contract of the second
    // case does not carry over into the third.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + (c.contrato ? " com contrato" : ""));
        db().adminExec(std::string("delete from trelm_fin.contrato_cambio;"
                                   "update trelm_fin.titulo_pagar set origem = '") + c.origem
                       + "' where sequencial_titulo_pagar = 1001;"
                       + (c.contrato ? "insert into trelm_fin.contrato_cambio (id_contrato_cambio, sequencial_titulo_pagar, "
                                       "valor_cambio) values (1, 1001, 5);"
                                     : ""));
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
            e.activateWindow();
            // Without an active window the focus changes below would not take place, and the
            // group's exit would never run.
            QApplication::setActiveWindow(&e);
            // The contract field shows only for "T" without a contract, the same condition under
            // which the exit sends the focus to it.
            EXPECT_EQ(e.DBEdit18->isVisible(), c.vaiAoContrato);
            QRadioButton* marcado = qobject_cast<QRadioButton*>(e.GrupoOrigem->checkedButton());
            ASSERT_TRUE(marcado);
            // The focus must first be inside the group for leaving it to count. Going on to
            // DBEdit1 is that exit, and processing the events lets a later change of focus arrive
            // before the check.
            marcado->setFocus();
            e.DBEdit1->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), c.vaiAoContrato ? static_cast<QWidget*>(e.DBEdit18) : e.DBEdit1);
            e.B_Sair->click();
        }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
        EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
        EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
        // The same script object serves all three cases, so it is emptied between them.
        d.reset();
    }
}

} // namespace
} // namespace trelm::test
