// Printing a point-of-sale receipt by the terminal's print form against the fake manager (the
// manager's printer, a local PDF sent to the spooler, the print manager), its preview, and the
// authorised XML saved to the temporary folder.

#include "edoc/U_eDoc.h"
#include "framework/trelm/Sistema.h"
#include "platform/report/Xlsx.h"
#include "tests/edoc/PontoVendaFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;

namespace {

// Besides being the key asked for, it names the files expected on disk (the key plus .pdf or
// .xml). Its digits 11222333000181 are the CGC that prepara() stores for company 7, without
// punctuation.
const QString kChave = QStringLiteral("50261211222333000181650010000000071000000071");

// Swaps the desktop opener and the program runner for recorders, so a case can tell a PDF that was
// opened from one that was sent to print, and neither happens for real.
class PontoVendaImpressaoTest : public test::PontoVendaTest {
protected:
    void SetUp() override
    {
        PontoVendaTest::SetUp();
        // The space, the & and the accented letter put the printer's name to the test: an
        // unescaped & would split the form field in two, and the "E" case below expects the name
        // back whole.
        prepara({QStringLiteral("INSERT INTO TRELM_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, NFCE_IMPRESSORA)"
                                " VALUES (71, 7, 1, 'Caixa 1 & Balcão')")});
        report::setDesktopOpener([this](const QString& p) {
            abertos << p;
            return true;
        });
        // Keeps the last argument alone, which the cases compare with the PDF's path. The runner
        // replaced here is held in anterior_ for TearDown().
        anterior_ = SubstituiExecutorPrograma([this](const QString&, const QStringList& args) {
            impressos << args.last();
            return true;
        });
        pdf_ = QString::fromStdString(manager().serveArquivo("cupom.pdf", "%PDF-1.4 cupom"));
        // Has to follow prepara(), which adds the company's settings and the terminal 71 named
        // here.
        janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 71, TOrigemEnvio_Log::oePDV);
    }
    void TearDown() override
    {
        // Both recorders capture this, so they are removed before the fixture is destroyed; left
        // in place, a later test would write into a dead object.
        report::setDesktopOpener({});
        SubstituiExecutorPrograma(anterior_);
        PontoVendaTest::TearDown();
    }
    // Changes the print form in the database and then binds the window to the terminal again, so
    // that the next print goes by the new form rather than by the settings taken in SetUp().
    void formaImpressao(const char* forma)
    {
        sessao().execute(QStringLiteral("UPDATE TRELM_PDV.PDV SET FORMA_IMPRESSAO = '%1'").arg(QLatin1String(forma)));
        janela_->setarParametrosEDocNFCe(7, TTipoConexao::tcDBE, 71, TOrigemEnvio_Log::oePDV);
    }

    QStringList abertos, impressos;
    QString pdf_;
    ExecutorPrograma anterior_;
};

TEST_F(PontoVendaImpressaoTest, ByKindPrintFormAndPrintKind)
{
    // Where the PDF is expected after the download: the system's temporary folder, under the key's
    // name.
    const QString local = QDir(QDir::tempPath()).filePath(kChave + ".pdf");
    struct Caso {
        TTipoEnvioNFCe tipo;
        const char* forma;
        const char* impressao;
        const char* caminho; // the request made; empty: none
        // Compared as a whole map, so an extra or missing field fails the case, and so does a
        // different case in a name: "ChaveNota" and "chavenota" are not the same field.
        std::map<std::string, std::string> campos;
        const char* resultado;
        bool aberto, impresso;
    };
    const std::string chave = kChave.toStdString();
    // "R" and "I" differ in two ways for an NFC-e. With "L" both fetch the PDF, but just "R" adds
    // the text SEGUNDA VIA; with "E" and "P" an "I" print asks the manager nothing. An NF-e gets
    // its PDF opened even where the form is "E", and TeCFE makes no request.
    const Caso casos[] = {
        {TTipoEnvioNFCe::TeNFE, "E", "R", "/ManagerAPIWeb/nfe/imprime",
         {{"chavenota", chave}, {"url", "1"}, {"ModoImpressao", "PDF"}}, "", true, false},
        {TTipoEnvioNFCe::teNFCE, "E", "R", "/ManagerAPIWeb/nfce/imprime",
         {{"ChaveNota", chave}, {"Url", "0"}, {"ModoImpressao", "impressora"}, {"Impressora", "Caixa 1 & Balcão"},
          {"quantidade", "1"}, {"TextoLivre", "SEGUNDA VIA"}},
         "Impresso", false, false},
        {TTipoEnvioNFCe::teNFCE, "E", "I", "", {}, "", false, false},
        {TTipoEnvioNFCe::teNFCE, "L", "R", "/ManagerAPIWeb/nfce/imprime",
         {{"chavenota", chave}, {"url", "1"}, {"TextoLivre", "SEGUNDA VIA"}}, "", false, true},
        {TTipoEnvioNFCe::teNFCE, "L", "I", "/ManagerAPIWeb/nfce/imprime", {{"chavenota", chave}, {"url", "1"}}, "", false,
         true},
        {TTipoEnvioNFCe::teNFCE, "P", "R", "/ManagerAPIWeb/printmanager",
         {{"chave", chave}, {"Visao", "TspdNFCe"}, {"sincronizadopm", "0"}, {"cnpj", "11222333000181"}, {"grupo", "loja7"}},
         "Impresso", false, false},
        {TTipoEnvioNFCe::teNFCE, "P", "I", "", {}, "", false, false},
        {TTipoEnvioNFCe::TeCFE, "L", "R", "", {}, "", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + c.impressao + " " + std::to_string(int(c.tipo)));
        formaImpressao(c.forma);
        abertos.clear();
        impressos.clear();
        // The manager keeps the requests of earlier cases, so this count is also the index of the
        // first request the present case makes.
        const size_t antes = manager().requisicoes().size();
        const bool pdf = c.aberto || c.impresso;
        manager().responde("/ManagerAPIWeb/nfe/imprime", pdf_.toStdString());
        // The "E" and "L" forms share this path, so the answer must fit the case: where a PDF is
        // expected, what serveArquivo() gave; otherwise the word the caller gets back.
        manager().responde("/ManagerAPIWeb/nfce/imprime", pdf ? pdf_.toStdString() : "Impresso");
        manager().responde("/ManagerAPIWeb/printmanager", "Impresso");
        EXPECT_EQ(janela_->ImprimirNFe_NFCeManagerEdoc(71, kChave, c.tipo, QString::fromLatin1(c.impressao)),
                  QString::fromLatin1(c.resultado));
        const auto pedidos = manager().requisicoes();
        if (*c.caminho == 0) {
            EXPECT_EQ(pedidos.size(), antes);
        } else {
            // Stops the test before the indexing below could run past the end. More than one new
            // request is accepted, and the first is the one examined.
            ASSERT_GT(pedidos.size(), antes);
            const test::EdocRequest& p = pedidos[antes];
            EXPECT_EQ(p.path, c.caminho);
            // A POST carries its fields in the form, other methods in the query, so one table
            // serves both.
            EXPECT_EQ(p.method == "POST" ? p.form : p.params, c.campos);
        }
        EXPECT_EQ(abertos, c.aberto ? QStringList{local} : QStringList{});
        EXPECT_EQ(impressos, c.impresso ? QStringList{local} : QStringList{});
        if (pdf) {
            QFile f(local);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "%PDF-1.4 cupom");
        }
    }

    // A blank key asks nothing; an exception answer reaches the caller with the manager's text.
    const size_t antes = manager().requisicoes().size();
    // Two spaces count as no key: the result is empty and the request count stays the same.
    EXPECT_TRUE(janela_->ImprimirNFe_NFCeManagerEdoc(71, "  ", TTipoEnvioNFCe::TeNFE, "I").isEmpty());
    EXPECT_EQ(manager().requisicoes().size(), antes);
    formaImpressao("L");
    manager().responde("/ManagerAPIWeb/nfce/imprime", "Exception|EspdManNFCeException|Documento não autorizado");
    try {
        // Must throw; reaching the next line is the failure. The null log control has to be
        // accepted on this path too.
        janela_->ImprimirNFCe(kChave, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf("Documento não autorizado"), -1) << e.what();
    }

    // The preview fetches the document's PDF and opens it once, between its log lines.
    abertos.clear();
    QTextEdit fita;
    // Goes through the NF-e print path although the key was printed as an NFC-e above. That path
    // still gives the PDF set in the loop, while the NFC-e one now answers with an exception.
    janela_->PreviewNFCe(kChave, &fita);
    EXPECT_EQ(abertos, QStringList{local});
    EXPECT_EQ(manager().ultima("/imprime").path, "/ManagerAPIWeb/nfe/imprime");
    EXPECT_TRUE(fita.toPlainText().contains("  Gerando PDF..."));
}

TEST_F(PontoVendaImpressaoTest, AuthorisedXmlSavedAndOffered)
{
    test::EdocDocumento d = test::FakeEdocManager::autorizada(kChave.toStdString());
    // xmlConsulta() shapes the XML as the consult returns it; the saved file must hold just the
    // inner document, byte for byte.
    d.xmldestinatario = test::FakeEdocManager::xmlConsulta("<nfeProc versao=\"4.00\"><NFe/></nfeProc>");
    manager().guarda(d);
    test::ScriptedDialogs dialogos;
    // The scripted "yes" is what leads to the file being handed to the desktop opener.
    dialogos.yes("Deseja visualizar o arquivo XML referente ao cupom nº 71?");
    QTextEdit fita;
    janela_->RecuperarXMLNFCe(kChave, &fita, 71, TTipoEnvioNFCe::teNFCE);
    const QString caminho = QDir(TF_eDoc::GetNomeDiretorioTemp()).filePath(kChave + ".xml");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<nfeProc versao=\"4.00\"><NFe/></nfeProc>");
    EXPECT_EQ(abertos, QStringList{caminho});
    EXPECT_TRUE(fita.toPlainText().contains("   Arquivo xml gerado em: " + caminho));
    const test::EdocRequest pedido = manager().ultima("/consulta");
    EXPECT_EQ(pedido.path, "/ManagerAPIWeb/nfce/consulta");
    // The situation is part of the filter, so a document that is not authorised is not found, as
    // the second half of the test relies on.
    EXPECT_EQ(pedido.params.at("Filtro"), "chave=" + kChave.toStdString() + " and situacao=AUTORIZADA");
    EXPECT_EQ(pedido.params.at("Visao"), "TspdNFCe");
    EXPECT_EQ(dialogos.remaining(), 0);

    // Not authorised at the manager: nothing saved, nothing asked.
    d.situacao = "CANCELADA";
    manager().guarda(d);
    fita.clear();
    abertos.clear();
    janela_->RecuperarXMLNFCe(kChave, &fita, 71, TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(fita.toPlainText().contains("  Não foi possível recuperar o xml."));
    EXPECT_TRUE(abertos.isEmpty());
    // Still the one question from the first half, so the cancelled document raised none.
    EXPECT_TRUE(dialogos.records().size() == 1);
}

} // namespace
