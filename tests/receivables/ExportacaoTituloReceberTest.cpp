// The CSV of the list against a file written by hand, and the title report stored as a PDF with
// the approval (replaced by a second call, the file removed).
#include "tests/receivables/TituloReceberFixture.h"

#include "receivables/ExportacaoTituloReceber.h"
#include "receivables/ListagemTituloReceber.h"
#include "receivables/RelatorioTituloReceber.h"
#include "platform/report/Page.h"
#include "tests/support/ScriptedDialogs.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

namespace trelm::test {
namespace {

using ExportacaoTituloReceberTest = TituloReceberTest;

TEST_F(ExportacaoTituloReceberTest, ArquivoCsv)
{
    TF_Titulo_Receber_Novo& j = abre();
    for (QCheckBox* c : {j.CheckBox1, j.CheckBox2, j.CheckBox3})
        c->setChecked(true);
    j.OrdenacaoCxGrid = QStringLiteral("CHAVE ASC");
    j.B_PesquisaClick();
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("titulos"));
    ScriptedDialogs d;
    d.saveFile(nome).ok(QStringLiteral("Arquivo gerado !"));
    j.b_exportarClick();
    QFile f(nome + QStringLiteral(".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray obtido = f.readAll();
    QFile g(QString::fromStdString(sourcePath("tests/receivables/golden/titulos.csv")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(obtido, g.readAll());

    // An empty list writes nothing.
    j.Q_Titulo_Receber->setParam(QStringLiteral("CHAVE"), -1);
    j.AbreTitulos(false);
    d.saveFile(dir.filePath(QStringLiteral("vazio"))).ok(QString::fromUtf8("Não há dados para serem gerados !"));
    j.b_exportarClick();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("vazio.csv"))));
}

TEST_F(ExportacaoTituloReceberTest, RelatorioGuardadoComoPdf)
{
    db().adminExec("create or replace function public.ora_sysdate() returns oracle.date language sql stable as "
                   "$$ select timestamp '2026-03-04 05:06:07'::oracle.date $$");
    QTemporaryDir dir;
    receivables::GeraRelatorio(sessao(), 1, QDate(2026, 3, 4), 1, dir.path());
    EXPECT_EQ(valor("select nome_relatorio || '|' || substr(encode(relatorio_aprovacao, 'escape'), 1, 5) "
                    "from trelm_fin.titulo_receber_anexo where sequencial_titulo_receber = 1"),
              "TR1_04032026_050607.PDF|%PDF-");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    db().adminExec("create or replace function public.ora_sysdate() returns oracle.date language sql stable as "
                   "$$ select timestamp '2026-03-05 08:00:00'::oracle.date $$");
    receivables::GeraRelatorio(sessao(), 1, QDate(2026, 3, 5), 1, dir.path());
    EXPECT_EQ(valor("select count(*) || '|' || max(nome_relatorio) from trelm_fin.titulo_receber_anexo"), "1|TR1_05032026_080000.PDF");
    // The report's page carries the title's fields, the bank account as number and name, and the
    // company's logo.
    db().adminExec("insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, codigo_empresa, numero_conta, nome) "
                   "values (501, 237, 1, '5010', 'COBRANCA')");
    db().adminExec("update trelm_fin.titulo_receber set sequencial_conta_corrente = 501 where sequencial_titulo_receber = 1");
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        logo.save(&b, "PNG");
    }
    db().adminExec("update trelm_fis.empresa set logotipo = decode('" + png.toHex().toStdString() + "', 'hex') where codigo_empresa = 1");
    const report::Document doc = receivables::RelatorioTituloReceber(sessao(), 1, QDate(2026, 3, 5));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages[0].plainText().contains(QStringLiteral("ACOUGUE BOM PRECO")));
    EXPECT_TRUE(doc.pages[0].plainText().contains(QStringLiteral("5010 - COBRANCA")));
    const auto imagem = std::find_if(doc.pages[0].items.begin(), doc.pages[0].items.end(),
                                     [](const report::PageItem& i) { return std::holds_alternative<report::ImageItem>(i); });
    ASSERT_NE(imagem, doc.pages[0].items.end());
    EXPECT_EQ(std::get<report::ImageItem>(*imagem).image.size(), QSize(8, 4));
    // No such title: nothing.
    receivables::GeraRelatorio(sessao(), 1, QDate(2026, 3, 5), 999, dir.path());
    EXPECT_EQ(valor("select count(*) from trelm_fin.titulo_receber_anexo"), "1");
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

TEST_F(ExportacaoTituloReceberTest, Listagem)
{
    TF_Titulo_Receber_Novo& j = abre();
    j.B_PesquisaClick(); // open titles not yet due: 1, 4 and 5
    auto l = receivables::MontaListagemTitulosReceber(*j.Q_Titulo_Receber, true, false, false, QStringLiteral("<Todas>"),
                                                      QStringLiteral("JOAO"), QDateTime(QDate(2026, 3, 15), QTime(9, 5, 7)), QImage());
    const report::Document doc = l->relatorio.render();
    ASSERT_EQ(doc.pageCount(), 1);
    const QString t = doc.pages[0].plainText();
    for (const char* parte : {"Listagem de Títulos a Receber", "[X] Abertos", "[  ] Liquidados", "Empresa: <Todas>", "Total",
                              "1.584,50", "D'AVILA 50% CARNES", "Usuário: JOAO"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(parte))) << parte;
}

} // namespace
} // namespace trelm::test
