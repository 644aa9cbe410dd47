// Stored slips: the newest one loaded, a blank name made from the title and the clock, open or
// print through the shell, the merged print of a run in list order and the user's document mode.
#include "ImpressaoBoletoFixture.h"

#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QPdfWriter>
#include <QPainter>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

class BoletosGravadosTest : public test::ImpressaoBoletoTest {
protected:
    // A PDF with `paginas` pages of one size, each showing its text.
    static QByteArray pdf(const QString& texto, int paginas, QPageSize::PageSizeId tamanho)
    {
        const QString caminho = QDir(QDir::tempPath()).filePath("boleto-teste-" + texto + ".pdf");
        {
            QPdfWriter w(caminho);
            w.setPageSize(QPageSize(tamanho));
            QPainter p(&w);
            for (int i = 0; i < paginas; ++i) {
                if (i)
                    w.newPage();
                p.drawText(100, 100, texto);
            }
        }
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    void grava(int id, int titulo, const QString& nome, const QByteArray& bytes, const QString& quando)
    {
        db::Params p;
        p.set("ID", id).set("T", titulo).set("NOME", nome).set("B", bytes, db::FieldType::Blob).set("D", quando);
        Database1().execute("insert into trelm_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber,"
                            " nome_arquivo, boleto_impresso, data_criacao) values (:ID, :T, :NOME, :B, to_date(:D, 'dd/mm/yyyy hh24:mi:ss'))",
                            p);
    }
};

TEST_F(BoletosGravadosTest, LoadsTheNewestStoredSlipOfTheTitle)
{
    TF_eDocImpressaoBoleto janela;
    EXPECT_EQ(janela.carregarBoleto(1), "");
    EXPECT_FALSE(janela.ImprimeBoletoGerado(1, true));
    EXPECT_TRUE(abertos.isEmpty());

    grava(1, 1, "antigo.pdf", "velho", "01/12/2026 08:00:00");
    grava(2, 1, "  novo.pdf ", "novo", "02/12/2026 08:00:00");
    const QString caminho = janela.carregarBoleto(1);
    // written in the user's own slip folder, not in the shared temporary folder
    EXPECT_EQ(caminho, QDir(bank_slips::PastaBoletos()).filePath("novo.pdf"));
    EXPECT_FALSE(QFile::exists(QDir(QDir::tempPath()).filePath("novo.pdf")));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "novo");

    EXPECT_TRUE(janela.ImprimeBoletoGerado(1, true));
    EXPECT_EQ(abertos, QStringList{caminho});
    EXPECT_TRUE(janela.ImprimeBoletoGerado(1, false));
    EXPECT_EQ(impressos, QStringList{caminho});
}

TEST_F(BoletosGravadosTest, BlankNameIsMadeFromTheTitleAndTheClock)
{
    EXPECT_EQ(TF_eDocImpressaoBoleto::NomeBoletoSemNome(123, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
              "Tit12305032024140709.pdf");
    grava(1, 2, "   ", "x", "01/12/2026 08:00:00");
    TF_eDocImpressaoBoleto janela;
    EXPECT_EQ(QFileInfo(janela.carregarBoleto(2)).fileName(), "Tit218122026100000.pdf");
    // A stored name never leads out of the user's slip folder.
    grava(2, 2, "../../fora.pdf", "x", "02/12/2026 08:00:00");
    EXPECT_EQ(janela.carregarBoleto(2), QDir(bank_slips::PastaBoletos()).filePath("fora.pdf"));
}

TEST_F(BoletosGravadosTest, MergesTheRunInListOrderAndPrintsOrOpensIt)
{
    QStringList arquivos;
    struct Arquivo {
        const char* nome;
        int paginas;
        QPageSize::PageSizeId tamanho;
    };
    for (const Arquivo& a : {Arquivo{"A", 1, QPageSize::A4}, Arquivo{"B", 2, QPageSize::A5}, Arquivo{"C", 1, QPageSize::Letter}}) {
        const QString caminho = QDir(QDir::tempPath()).filePath(QStringLiteral("lista-%1.pdf").arg(a.nome));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(pdf(a.nome, a.paginas, a.tamanho));
        arquivos << caminho;
    }
    TF_eDocImpressaoBoleto janela;
    EXPECT_TRUE(janela.ImprimeBoletosGerados(arquivos));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0], QDir(bank_slips::PastaBoletos()).filePath("Merge.pdf"));
    EXPECT_EQ(paginasPdf(impressos[0]), 4);
    {
        // The pages keep the list's order (told apart by their sizes).
        QPDF merged;
        merged.processFile(QFile::encodeName(impressos[0]).constData());
        std::vector<int> larguras;
        for (auto& pagina : QPDFPageDocumentHelper(merged).getAllPages())
            larguras.push_back(int(pagina.getObjectHandle().getKey("/MediaBox").getArrayItem(2).getNumericValue()));
        EXPECT_EQ(larguras, (std::vector<int>{595, 420, 420, 612}));
    }

    janela.Imprimir = 0;
    EXPECT_TRUE(janela.ImprimeBoletosGerados(arquivos));
    EXPECT_EQ(abertos.size(), 1);

    // A user who views documents gets them opened whatever Imprimir says.
    janela.Imprimir = 1;
    db().adminExec("insert into trelm_rh.funcionario (codigo_funcionario, username, modo_emissao_documento_edoc) values (1, ' "
                   + Database1().execute("select user").value(0, 0).toString().toStdString() + " ', 'V')");
    EXPECT_TRUE(janela.ImprimeBoletosGerados(arquivos));
    EXPECT_EQ(abertos.size(), 2);
    EXPECT_EQ(impressos.size(), 1);

    // A file that cannot be read fails the merge: false and nothing shown.
    EXPECT_FALSE(janela.ImprimeBoletosGerados({"/nao/existe.pdf"}));
}

TEST_F(BoletosGravadosTest, EmptyListSaysSoOnlyInDialogMode)
{
    TF_eDocImpressaoBoleto janela;
    {
        test::ScriptedDialogs dialogos;
        dialogos.ok("Nenhum Boleto a Ser Impresso!");
        EXPECT_TRUE(janela.ImprimeBoletosGerados({}));
        EXPECT_EQ(dialogos.records().at(0).icon, ui::Icon::Information);
    }
    janela.ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_FALSE(janela.ImprimeBoletosGerados({}));
}

} // namespace
