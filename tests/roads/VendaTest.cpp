// The sale road on a fresh demo, through the windows as a new user walks it: a manual note typed
// in its editor with a weighed beef line, its tax lines generated, closed; its NF-e sent to the
// manager from the e-document window, authorised, its DANFE previewed; its receivable listed in
// "Títulos a Receber" with its due date, and its slip, made as a PDF when the NF-e was
// authorised, previewed from the list.

#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "framework/Registro.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "sales_invoices/U_Nota_Avulsa.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "tests/roads/RoadsFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace trelm::test {
namespace {

using VendaTest = RoadTest;

TEST_F(VendaTest, NotaManualDoItemAoBoletoPassandoPelaNFeAutorizada)
{
    std::unique_ptr<TF_Nota_Avulsa> notas(
        dynamic_cast<TF_Nota_Avulsa*>(CriaJanelaMenu(QString::fromUtf8("Fiscal/Nota Fiscal de Saída Manual"), nullptr)));
    ASSERT_TRUE(notas);
    notas->show();

    // "Novo": the header typed, a line of 1,000 kg of carcass at 20.00, then "Fechar".
    {
        ScriptedDialogs d;
        d.modal([&](QDialog& w) {
            auto& e = dynamic_cast<TF_Nota_Avulsa_Detalhe&>(w);
            digita(e, e.DBEdit17, QStringLiteral("501"));
            digita(e, e.edtCliente, QStringLiteral("4611"));
            digita(e, e.edtCondicao, QStringLiteral("650"));
            digita(e, e.edtEspecieCobranca, QStringLiteral("5061"));
            {
                ScriptedDialogs item;
                item.modal([&](QDialog& j) {
                    auto& i = dynamic_cast<TF_Nota_Avulsa_Detalhe_Item&>(j);
                    digita(i, i.edtCodigo, QStringLiteral("5301"));
                    digita(i, i.edtPeso, QStringLiteral("1000"));
                    digita(i, i.edtValorUnitario, QStringLiteral("20"));
                    // PIS and COFINS on the sale, at the basic rates.
                    digita(i, i.DBEdit43, QStringLiteral("01"));
                    digita(i, i.findChild<QLineEdit*>(QStringLiteral("aliquotaPis")), QStringLiteral("1,65"));
                    digita(i, i.findChild<QLineEdit*>(QStringLiteral("aliquotaCofins")), QStringLiteral("7,6"));
                    i.B_Grava->click();
                }, QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
                e.B_AdicionaItem->click();
                EXPECT_EQ(item.remaining(), 0) << item.texts().join(" | ").toStdString();
            }
            EXPECT_DOUBLE_EQ(e.MainTable->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat(), 20000);
            // The tax lines the database generated from the line's ICMS.
            e.PageControl1->setCurrentWidget(e.tsTributacao);
            ASSERT_EQ(e.Q_Tributacao->recordCount(), 1);
            EXPECT_DOUBLE_EQ(e.Q_Tributacao->fieldByName(QStringLiteral("BASE_CALCULO")).asFloat(), 20000);
            EXPECT_DOUBLE_EQ(e.Q_Tributacao->fieldByName(QStringLiteral("IMPOSTO_DEBITADO")).asFloat(), 2400);
            e.b_conferir_nota->click();
        }, QStringLiteral("F_Nota_Avulsa_Detalhe"));
        // Closed, the note has a condition and a collection species but no receivable yet.
        d.yes(QString::fromUtf8("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"));
        notas->B_Novo->click();
        EXPECT_EQ(d.remaining(), 0) << d.texts().join(" | ").toStdString();
    }
    // The browse stands on the new note.
    const std::string nota = notas->Q_Nota_Saida->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).asString().toStdString();
    ASSERT_EQ(valor("select codigo_cliente || ' ' || valor_total::float from trelm_mat.nota_saida where sequencial_nota_saida = " + nota),
              "4611 20000");
    const std::string daNota = " from trelm_mat.nota_saida where sequencial_nota_saida = " + nota;
    EXPECT_EQ(valor("select situacao" + daNota), "G");

    // "e&Doc": the closed note's NF-e, sent, authorised, its DANFE opened.
    {
        ScriptedDialogs d;
        d.modal([](QDialog& j) { enviaEVisualiza(j, dynamic_cast<TF_eDoc&>(j).Q_NFe); }, QStringLiteral("F_eDoc"));
        // The authorised note's receivable gets its slip; the account's slips of this species are
        // being approved, and the first one records their layout.
        d.ok(QString::fromUtf8("ATENÇÃO! Conta Corrente em Homologação!"));
        notas->b_eDoc->click();
        EXPECT_EQ(d.remaining(), 0) << d.texts().join(" | ").toStdString();
    }
    const std::string nfe = " from trelm_nfe.nota_fiscal f join trelm_mat.nota_saida n on n.id_nota_fiscal = f.id_nota_fiscal"
                            " where n.sequencial_nota_saida = " + nota;
    EXPECT_EQ(valor("select f.situacao || ' ' || f.tipo_documento || ' ' || length(f.chave_acesso)" + nfe), "A 1 44");
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(ehPdf(abertos.front()));
    notas.reset();

    // "Títulos a Receber": the note's receivable, due 28 days after the note.
    std::unique_ptr<TF_Titulo_Receber_Novo> titulos(
        dynamic_cast<TF_Titulo_Receber_Novo*>(CriaJanelaMenu(QString::fromUtf8("Financeiro/Títulos a Receber"), nullptr)));
    ASSERT_TRUE(titulos);
    titulos->show();
    titulos->B_PesquisaClick();
    const std::string titulo = valor("select r.sequencial_titulo_receber from trelm_fin.relacionamento_titulo_receber r"
                                     " where r.sequencial_nota_saida = " + nota);
    ASSERT_FALSE(titulo.empty());
    ASSERT_TRUE(titulos->Q_Titulo_Receber->locate(QStringLiteral("CHAVE"), std::stod(titulo)));
    const QDate emissao = QDate::fromString(QString::fromStdString(valor("select to_char(data_emissao, 'YYYY-MM-DD')" + daNota)), Qt::ISODate);
    EXPECT_EQ(titulos->Q_Titulo_Receber->fieldByName(QStringLiteral("DATA_VENCIMENTO")).value().toDateTime().date(), emissao.addDays(28));
    EXPECT_DOUBLE_EQ(titulos->Q_Titulo_Receber->fieldByName(QStringLiteral("VALOR")).asFloat(), 20000);

    // Its slip: ticked in the "Gerar" column, "Boleto", previewed from the PDF it was made as.
    EXPECT_EQ(titulos->Q_Titulo_Receber->fieldByName(QStringLiteral("GERADO")).asString(), QStringLiteral("Sim"));
    dataset::Query& q = *titulos->Q_Titulo_Receber;
    titulos->Estado.vSelecao = true;
    q.edit();
    q.fieldByName(QStringLiteral("CHECK")).setValue(1);
    q.post();
    titulos->Estado.vSelecao = false;
    q.commitUpdates();
    abertos.clear();
    ScriptedDialogs d;
    d.yes(QString::fromUtf8("Confirma a geração do boleto do Título selecionado?"));
    d.modal([](QDialog& w) {
        auto& b = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(w);
        b.B_Visualiza->click();
        if (b.isVisible())
            b.close();
    }, QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"));
    d.ok(QString::fromUtf8("ATENÇÃO! Conta Corrente em Homologação!"));
    titulos->b_BoletoClick();
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(" | ").toStdString();
    ASSERT_EQ(abertos.size(), 1) << d.texts().join(" | ").toStdString();
    EXPECT_TRUE(ehPdf(abertos.front()));
}

} // namespace
} // namespace trelm::test
