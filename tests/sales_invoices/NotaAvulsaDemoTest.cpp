// The manual-note browse over the demo database, as the host opens it from its menu: the
// company's notes of the last month by situation, and the cases the demo was made to show.
#include "framework/Registro.h"
#include "platform/dataset/Query.h"
#include "framework/trelm/U_TRELM.h"
#include "sales_invoices/U_Faturamento.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Faturada.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/demo_data/DemoData.h"
#include "tests/framework_trelm/Database1Fixture.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace trelm::test {
namespace {

class NotaAvulsaDemoTest : public Database1Test {
protected:
    // The browse from the host's menu on the demo, listing company 4's notes of the last month.
    std::unique_ptr<TF_Nota_Avulsa> notasDaEmpresa4()
    {
        demo::loadDemoData(db());
        sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
        std::unique_ptr<TF_Nota_Avulsa> j(
            dynamic_cast<TF_Nota_Avulsa*>(CriaJanelaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"), nullptr)));
        if (!j)
            return j;
        j->AbreEmpresas(4);
        for (QCheckBox* c : {j->CkbAbertas, j->CkbDivergentes, j->CkbEmEmissao, j->CkbEmitidas})
            c->setChecked(true);
        j->ADTDataInicial->setDate(QDate::currentDate().addDays(-30));
        j->ADTDataFinal->setDate(QDate::currentDate());
        j->B_Localiza->click();
        return j;
    }
};

TEST_F(NotaAvulsaDemoTest, MenuAbreONavegadorSobreADemonstracao)
{
    demo::loadDemoData(db());
    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
    std::unique_ptr<TF_Nota_Avulsa> j(dynamic_cast<TF_Nota_Avulsa*>(CriaJanelaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"), nullptr)));
    ASSERT_TRUE(j);
    j->show();
    EXPECT_EQ(j->combo_empresas->currentData().toInt(), 1);
    EXPECT_EQ(j->utiliza_nfe, 1);
    // At first the notes still in work: "Abertas", "Divergente" and "Em Emissão" are checked (once
    // only "Em Emissão" was, and the list held its one note).
    EXPECT_EQ(j->Q_Nota_Saida->recordCount(), 7);
    for (QCheckBox* c : {j->CkbAbertas, j->CkbDivergentes, j->CkbEmitidas, j->CkbCanceladas, j->CkbDenegadas})
        c->setChecked(true);
    j->B_Localiza->click();
    QStringList letras;
    for (int i = 0; i < j->Q_Nota_Saida->recordCount(); ++i)
        letras << j->Q_Nota_Saida->valueAt(i, QStringLiteral("SITUACAO_NOTA")).toString();
    // The first one is the service note of today, open (edoc's demo).
    EXPECT_EQ(letras.join(QString()), QStringLiteral("PPDGICRPPP"));
    // The stock transfer note, the company issuing NF-e in production and the one without NF-e.
    EXPECT_EQ(db().adminValue("select count(*) from trelm_mat.transferencia t join trelm_mat.nota_saida n "
                              "on n.sequencial_nota_saida = t.sequencial_nota_saida where n.origem = 'M'"), "1");
    EXPECT_EQ(db().adminValue("select string_agg(codigo_empresa || ':' || utiliza_nfe || identificacao_ambiente_nfe, ' ' "
                              "order by codigo_empresa) from trelm_ven.parametros where codigo_empresa in (3, 4)"),
              "3:11 4:02");
}

// The loading list standing in for the invoicing window opens "Notas Faturadas" on a loading of
// the slaughterhouse company with its notes in every situation.
TEST_F(NotaAvulsaDemoTest, FaturamentoDeSaidaAbreNotasFaturadas)
{
    demo::loadDemoData(db());
    db().adminExec("update trelm_rh.funcionario set username = '" + UsuarioAtual().trimmed().toUpper().toStdString() +
                   "' where username = 'DEMO'");
    sessao().execute("BEGIN TRELM.PKG_TRELM.SET_EMPRESA(:empresa); END;", db::Params().set("empresa", 1));
    std::unique_ptr<TF_Faturamento> f(dynamic_cast<TF_Faturamento*>(CriaJanelaMenu(QString::fromUtf8("Faturamento/Faturamento de Saída"), nullptr)));
    ASSERT_TRUE(f);
    f->show();
    for (int i = 0; i < f->Romaneios->rowCount(); ++i)
        if (f->Romaneios->item(i, 0)->text() == QLatin1String("5061")) // the plain loading
            f->Romaneios->selectRow(i);
    ASSERT_EQ(f->carregamento().SEQUENCIAL_ROMANEIO.toInt(), 5061);
    QStringList situacoes;
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& n = dynamic_cast<TF_Nota_Faturada&>(w);
        for (int i = 0; i < n.Q_Nota_Fiscal->recordCount(); ++i)
            situacoes << n.Q_Nota_Fiscal->valueAt(i, QStringLiteral("SITUACAO")).toString();
        n.close();
    });
    f->B_NotasFaturadas->click();
    EXPECT_EQ(situacoes.join(QString()), QStringLiteral("ICRG"));
    EXPECT_EQ(d.remaining(), 0);
}

// The editor's cases on company 4: a note with its coupon, and a note whose receivable no longer
// matches its value, which closing lists as a divergence.
TEST_F(NotaAvulsaDemoTest, EditorAbreAsNotasDaDemonstracao)
{
    std::unique_ptr<TF_Nota_Avulsa> j = notasDaEmpresa4();
    ASSERT_TRUE(j);
    ScriptedDialogs d;
    d.modal([](QDialog& w) {
        auto& e = dynamic_cast<TF_Nota_Avulsa_Detalhe&>(w);
        EXPECT_FALSE(e.pnlCupomFiscal->isHidden());
        // The counter's printer by its code and name (its key is 7).
        EXPECT_EQ(e.DBEdit26->text(), QStringLiteral("17"));
        EXPECT_EQ(e.edtNomePdv->text(), QStringLiteral("ECF BALCAO 17"));
        e.MainTable->cancel();
        e.B_SairClick();
    }, QStringLiteral("F_Nota_Avulsa_Detalhe"));
    ASSERT_TRUE(j->Q_Nota_Saida->locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 5131));
    j->B_AlteraClick();
    d.modal([](QDialog& w) {
        auto& e = dynamic_cast<TF_Nota_Avulsa_Detalhe&>(w);
        e.b_conferir_nota->click();
        EXPECT_EQ(e.PageControl1->currentWidget(), e.tsDivergencias);
        e.MainTable->cancel();
        e.B_SairClick();
    }, QStringLiteral("F_Nota_Avulsa_Detalhe"));
    ASSERT_TRUE(j->Q_Nota_Saida->locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 5133));
    j->B_AlteraClick();
    EXPECT_EQ(db().adminValue("select descricao from trelm_mat.nota_saida_divergencia where sequencial_nota_saida = 5133"),
              "Valor dos títulos a receber diferente do valor total da nota.");
}

// The demo's lists: note 9033's lines and tax lines, export note 9038's containers and referenced
// documents (a third party's key and a note of the system).
TEST_F(NotaAvulsaDemoTest, EditorMostraAsListasDaDemonstracao)
{
    std::unique_ptr<TF_Nota_Avulsa> j = notasDaEmpresa4();
    ASSERT_TRUE(j);
    ScriptedDialogs d;
    d.modal([](QDialog& w) {
        auto& e = dynamic_cast<TF_Nota_Avulsa_Detalhe&>(w);
        EXPECT_EQ(e.Q_Item_Servico->recordCount(), 2);
        EXPECT_EQ(e.Q_Tributacao->recordCount(), 2);
        EXPECT_EQ(e.Q_Titulo_Receber->recordCount(), 1);
        e.MainTable->cancel();
        e.B_SairClick();
    }, QStringLiteral("F_Nota_Avulsa_Detalhe"));
    ASSERT_TRUE(j->Q_Nota_Saida->locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 5133));
    j->B_AlteraClick();
    d.modal([](QDialog& w) {
        auto& e = dynamic_cast<TF_Nota_Avulsa_Detalhe&>(w);
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tsContainer)));
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.tsDocumentos)));
        EXPECT_EQ(e.Q_Container->recordCount(), 2);
        EXPECT_EQ(e.Q_NotaSaidaDocumentos->recordCount(), 2);
        ASSERT_TRUE(e.Q_NotaSaidaDocumentos->locate(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("Terceiro")));
        EXPECT_EQ(e.Q_NotaSaidaDocumentos->fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).asInteger(), 12345);
        EXPECT_EQ(e.Q_NotaSaidaDocumentos->fieldByName(QStringLiteral("MODELO")).asString(), QStringLiteral("55"));
        e.MainTable->cancel();
        e.B_SairClick();
    }, QStringLiteral("F_Nota_Avulsa_Detalhe"));
    ASSERT_TRUE(j->Q_Nota_Saida->locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 5138));
    j->B_AlteraClick();
}

// The line editor on the demo's interstate note 6111: the meat line shows the DIFAL page and
// the relief fields; the diesel line shows the single-phase panel with its values.
TEST_F(NotaAvulsaDemoTest, EditorDeLinhaMostraDifalDesoneracaoEMonofasico)
{
    std::unique_ptr<TF_Nota_Avulsa> j = notasDaEmpresa4();
    ASSERT_TRUE(j);
    ScriptedDialogs d;
    d.modal([&d](QDialog& w) {
        auto& e = dynamic_cast<TF_Nota_Avulsa_Detalhe&>(w);
        ASSERT_EQ(e.Q_Item_Servico->recordCount(), 2);
        const auto linha = [&](int sequencial, const std::function<void(TF_Nota_Avulsa_Detalhe_Item&)>& confere) {
            d.modal([&](QDialog& wi) {
                auto& i = dynamic_cast<TF_Nota_Avulsa_Detalhe_Item&>(wi);
                confere(i);
                i.MainTable->cancel();
                i.B_SairClick();
            }, QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
            ASSERT_TRUE(e.Q_Item_Servico->locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), sequencial));
            e.F_Nota_Avulsa_Detalhe_Item->AlteraRegistro(*e.Q_Item_Servico);
        };
        linha(6111, [](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_TRUE(i.PageControlImpostos->isTabVisible(i.PageControlImpostos->indexOf(i.TabDIFAL)));
            EXPECT_TRUE(i.Campos.value(QStringLiteral("aliquotaDesoneracao"))->isVisibleTo(&i));
            EXPECT_TRUE(i.pnlMonofasico->isHidden());
        });
        linha(6112, [](TF_Nota_Avulsa_Detalhe_Item& i) {
            EXPECT_FALSE(i.pnlMonofasico->isHidden());
            EXPECT_DOUBLE_EQ(i.MainTable->fieldByName(QStringLiteral("QBCMONORETEN")).value().toDouble(), 120);
        });
        e.MainTable->cancel();
        e.B_SairClick();
    }, QStringLiteral("F_Nota_Avulsa_Detalhe"));
    ASSERT_TRUE(j->Q_Nota_Saida->locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 6111));
    j->B_AlteraClick();
}

} // namespace
} // namespace trelm::test
