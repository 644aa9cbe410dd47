// Attachments of a payable through the payable editor: storing a file, changing only the
// description, opening one through a recording desktop program (a stored name with folders lands
// in a private folder of its own), and an invoice's attachments with those of its payables.
#include "tests/payables/TituloPagarEditorFixture.h"

#include "payables/AnexosTituloPagar.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/report/Xlsx.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

// Replaces the program that would open a file on the desktop, so the tests can inspect the files
// handed to it without starting anything.
class TituloPagarAnexosTest : public TituloPagarEditorTest {
protected:
    void SetUp() override
    {
        TituloPagarEditorTest::SetUp();
        // Returning true reports the file as opened, so the caller continues along its normal
        // path.
        abridor_ = [this](const QString& caminho) {
            abertos_ << caminho;
            return true;
        };
        report::setDesktopOpener(abridor_);
    }
    void TearDown() override
    {
        // The opener captures this fixture, so it has to be withdrawn before the fixture goes
        // away; a later call would otherwise reach a destroyed object.
        report::setDesktopOpener({});
        TituloPagarEditorTest::TearDown();
    }
    report::DesktopOpener abridor_;
    // Paths in the order they were opened. The files behind them stay on disk, so each test
    // removes their folders itself.
    QStringList abertos_;
};

// The whole conversation is queued first and then played when the editor opens near the end. The
// answers must follow the order in which the dialogs appear, including those opened from inside
// another dialog's handler.
TEST_F(TituloPagarAnexosTest, GuardaAlteraEAbre)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("boleto.pdf"));
    {
        // The inner block closes the file before any dialog runs, so its content is fully written
        // when the editor reads it.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text is 25 bytes long with its line end, the length expected in the database later.
        f.write("%PDF-1.4 boleto de teste\n");
    }
    ScriptedDialogs d;
    d.modal([&](QDialog& w) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(w);
        // Nothing is attached yet, so there is nothing to modify; the button becomes available
        // once the first attachment is in the list.
        EXPECT_FALSE(e.B_ModificaAnexos->isEnabled());
        // This click opens the attachment dialog, and its queued handler runs to the end before
        // the next statement here.
        e.B_AdicionaAnexos->click();
        ASSERT_EQ(e.Q_TituloPagarAnexos->recordCount(), 1);
        EXPECT_TRUE(e.B_ModificaAnexos->isEnabled());
        e.B_ModificaAnexos->click();
        // Two openings: the file lands each time in a private folder of its own, under its plain name.
        db().adminExec("update trelm_fin.titulo_pagar_anexos set nome_arquivo = '../x.pdf'");
        // The stored name was changed to one that climbs out of its folder. Opening it twice
        // checks that the folder part is dropped and that the two copies do not share a place.
        e.AbreAnexoLinha(0);
        e.AbreAnexoLinha(0);
        e.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    d.modal([&](QDialog& w) {
        auto& a = dynamic_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(w);
        // The three saves in this handler meet two refusals, file first and description second,
        // and then succeed. A refusal leaves the dialog open with what was already entered.
        a.B_Grava->click(); // no file
        a.B_Anexo->click();
        EXPECT_EQ(a.edtArquivo->text(), QStringLiteral("boleto.pdf"));
        a.B_Grava->click(); // no description
        digita(a, a.edtDescricao, QStringLiteral("Boleto do fornecedor"));
        a.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    d.answer(ui::mrOk, QStringLiteral("É Obrigatório anexar um arquivo"));
    // Answers the file chooser. It sits between the two refusals because the file is picked after
    // the first and before the second.
    d.openFile(pdf);
    d.answer(ui::mrOk, QStringLiteral("É Obrigatório informar a Descrição"));
    // The second visit changes the description without picking a file again, so the stored content
    // must survive.
    d.modal([&](QDialog& w) {
        auto& a = dynamic_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(w);
        digita(a, a.edtDescricao, QStringLiteral("Boleto corrigido"));
        a.B_Grava->click();
    }, QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    EXPECT_TRUE(payables::AbreTituloPagar(nullptr, 1001));
    // An answer left over would mean that an expected dialog never appeared; the texts shown are
    // printed to help find where the script stopped.
    EXPECT_EQ(d.remaining(), 0) << d.texts().join(QLatin1Char('|')).toStdString();
    // The corrected description with the original 25 bytes shows that the change did not empty or
    // replace the file.
    EXPECT_EQ(admin("select descricao || '/' || length(arquivo) from trelm_fin.titulo_pagar_anexos where sequencial_titulo_pagar = 1001"),
              "Boleto corrigido/25");
    ASSERT_EQ(abertos_.size(), 2);
    EXPECT_NE(QFileInfo(abertos_[0]).absolutePath(), QFileInfo(abertos_[1]).absolutePath());
    for (const QString& caminho : abertos_) {
        const QFileInfo i(caminho);
        EXPECT_EQ(i.fileName(), QStringLiteral("x.pdf"));
        // Cutting the last part off the folder's path must give the temporary directory, so each
        // private folder lies directly inside it.
        EXPECT_EQ(i.absoluteDir().absolutePath().section(QLatin1Char('/'), 0, -2), QDir(QDir::tempPath()).absolutePath());
        EXPECT_FALSE(i.isExecutable());
        // Neither the group nor other users may read the folder, which keeps the copy private in a
        // shared temporary directory.
        EXPECT_EQ(QFileInfo(i.absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 boleto de teste\n"));
        // Closed before its folder is removed, since some platforms refuse to delete an open file.
        f.close();
        QDir(i.absolutePath()).removeRecursively();
    }
}

TEST_F(TituloPagarAnexosTest, NotaEntradaESeusTitulos)
{
    // Invoice 502 reaches its payables by two routes: 1001 through the due dates, and 1002 through
    // settlement 7, which has both a payment form and an invoice entry.
    db().adminExec(
        "insert into trelm_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, nome_arquivo, arquivo) "
        "values (1, 501, 'DANFE', 'danfe.pdf', 'n');"
        "insert into trelm_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, nome_arquivo, arquivo) "
        "values (1, 2001, 'Boleto 1', 'b1.pdf', 't1'), (2, 1001, 'Boleto venc.', 'b2.pdf', 't2'), (3, 1002, 'Boleto acerto', 'b3.pdf', 't3');"
        "insert into trelm_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada, sequencial_titulo_pagar, valor_pago) "
        "values (1, 502, 1001, 10);"
        "insert into trelm_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, sequencial_titulo_pagar) values (1, 7, 1002);"
        "insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada) values (1, 7, 502);");
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada j;
    // Reads the rows the window holds at the moment of the call, so it serves both invoices after
    // each opening.
    const auto origens = [&] {
        QStringList r;
        for (int i = 0; i < j.Q_NotaEntradaAnexos->recordCount(); ++i)
            r << j.Q_NotaEntradaAnexos->valueAt(i, QStringLiteral("ORIGEM")).toString();
        return r;
    };
    // The invoice's own file and the payable that points at it.
    ASSERT_TRUE(j.Abre(501));
    EXPECT_EQ(origens(), (QStringList{"Nota Entrada", "Título - 123/01"}));
    // The index refers to the rows of the invoice currently loaded: row 0 is the invoice's own
    // file here, while row 1 below is the attachment of payable 1002.
    j.AbreLinha(0);
    // Through the due dates and through a settlement's payment forms.
    ASSERT_TRUE(j.Abre(502));
    EXPECT_EQ(origens(), (QStringList{"Título - 100/01", "Título - 100/02"}));
    j.AbreLinha(1);
    ASSERT_EQ(abertos_.size(), 2);
    EXPECT_TRUE(abertos_[0].endsWith(QStringLiteral("/danfe.pdf")));
    EXPECT_TRUE(abertos_[1].endsWith(QStringLiteral("/b3.pdf")));
    for (const QString& c : abertos_)
        QDir(QFileInfo(c).absolutePath()).removeRecursively();
    // An invoice with nothing attached makes the call return false, so the caller can tell there
    // is nothing to show.
    EXPECT_FALSE(j.Abre(999));
}

} // namespace
} // namespace trelm::test
