// The template printing window offscreen: the parameter editors and their lookups, the merge of
// an office template into one document per row, display and print through a recording office
// program and print queue, and report templates (list values reach the statements as text
// under their order in TRELM.CLAUSULA_IN).

#include "tests/edoc/ModelosFixture.h"

#include "edoc/U_ImprimeDocumento.h"
#include "framework/trelm/Sistema.h"
#include "platform/Settings.h"
#include "platform/report/Printers.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintEngine>
#include <QPrinter>
#include <QToolButton>

namespace trelm::test {
namespace {

using edoc::TF_ImprimeDocumento;

class ImprimeDocumentoTest : public ModelosTest {
protected:
    void comOffice() { platform::Settings::instance().setOverride("TRELM_SOFFICE", "/bin/true"); }
    void semOffice() { platform::Settings::instance().setOverride("TRELM_SOFFICE", "programa-office-inexistente"); }
    static QString conteudo(const QString& documento)
    {
        return QString::fromUtf8(report::leEntradaZip(documento, "content.xml"));
    }
};

TEST_F(ImprimeDocumentoTest, EditoresPorTipoComPesquisasEModelosInvisiveis)
{
    contratoEmpresas();
    consulta(19, 1, "PESQ_EMPRESA", "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA E", 0, 1);
    parametro(1, "EMPRESA", "Caracter", 2, "", 1, 19);
    parametro(1, "EMISSAO", "Data", 3);
    parametro(1, "EMPRESAS", "Lista de Valores", 4, "", 1, 19);
    parametro(1, "ID_CTE", "Numérico", 5, "", 0, {}, 1);
    modelo(2, "RESERVADO DA DIRETORIA", odt(), "D", 2);

    TF_ImprimeDocumento w;
    w.show();
    w.edtDocumento->setText("1");
    w.edtDocumentoExit();
    EXPECT_EQ(w.lblDocumento->text(), "CONTRATO POR EMPRESA");
    EXPECT_TRUE(qobject_cast<QLineEdit*>(w.editor("ATE")));
    EXPECT_EQ(static_cast<QLineEdit*>(w.editor("ATE"))->text(), "3");
    EXPECT_EQ(static_cast<QDateEdit*>(w.editor("EMISSAO"))->date(), QDate::currentDate());
    auto* lista = qobject_cast<QPlainTextEdit*>(w.editor("EMPRESAS"));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->toolTip(), "Pressione Ctrl+ENTER para adicionar itens");
    EXPECT_FALSE(w.editor("ID_CTE")); // internal: the caller sets it
    EXPECT_TRUE(w.findChild<QLabel*>("lblATE"));
    EXPECT_TRUE(w.findChild<QToolButton*>("psqEMPRESAS"));
    EXPECT_FALSE(w.findChild<QLabel*>("lblPsqEMPRESAS"));

    // Leaving a text parameter shows the lookup's description of the typed code; the button
    // puts the chosen code in it.
    auto* empresa = static_cast<QLineEdit*>(w.editor("EMPRESA"));
    auto* descricao = w.findChild<QLabel*>("lblPsqEMPRESA");
    empresa->setText("1");
    emit empresa->editingFinished();
    EXPECT_FALSE(descricao->text().isEmpty());
    const QString primeira = descricao->text();
    dialogos.modal([](QDialog& d) { d.reject(); });
    w.findChild<QToolButton*>("psqEMPRESA")->click();
    empresa->clear();
    emit empresa->editingFinished();
    EXPECT_TRUE(descricao->text().isEmpty());

    // Typing the same code again keeps what was typed; another code rebuilds.
    static_cast<QLineEdit*>(w.editor("ATE"))->setText("2");
    w.edtDocumento->setText("1");
    w.edtDocumentoExit();
    EXPECT_EQ(static_cast<QLineEdit*>(w.editor("ATE"))->text(), "2");

    // Not visible to the user, or no such template: said, and no editors.
    for (const char* codigo : {"2", "99"}) {
        dialogos.ok("Atenção! Documento não localizado. Por favor verifique.");
        w.edtDocumento->setText(codigo);
        w.edtDocumentoExit();
        EXPECT_FALSE(w.editor("ATE"));
        EXPECT_EQ(w.lblDocumento->text(), "<Nenhum>");
    }
    EXPECT_FALSE(primeira.isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ImprimeDocumentoTest, TresLinhasDaoTresDocumentosMescladosEExibidos)
{
    contratoEmpresas();
    // A stored file name cannot lead the template out of the private folder.
    exec("UPDATE TRELM.MODELO_DOCUMENTO SET NOME_ARQUIVO = '..\\..\\outra\\pasta/../contrato.odt'");
    comOffice();
    OfficeGravador office;
    TF_ImprimeDocumento w;
    dialogos.ok("Processo Concluído!");
    w.VisualizaDocumentoSemTela(1, db::Params().set("ATE", "3"));
    ASSERT_EQ(office.abertos.size(), 3);
    const db::Result empresas = exec("SELECT RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    for (int i = 0; i < 3; ++i) {
        const QString doc = office.abertos[i];
        EXPECT_EQ(QFileInfo(doc).absolutePath(), QFileInfo(edoc::PastaModelos()).absoluteFilePath());
        const QString texto = conteudo(doc);
        EXPECT_TRUE(texto.contains(QStringLiteral("Empresa %1<text:span></text:span>: %2")
                                       .arg(i + 1)
                                       .arg(empresas.value(i, 0).toString().toHtmlEscaped())))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains("&lt;&lt;CIDADE_AUSENTE&gt;&gt;"));
    }
    EXPECT_TRUE(QFile::exists(edoc::PastaModelos() + "/contrato.odt"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ImprimeDocumentoTest, ImprimeConvertendoEEsperandoAFilaEmRelogioFalso)
{
    contratoEmpresas();
    comOffice();
    OfficeGravador office;
    office.fila = {1, 0, 0};
    QStringList impressos;
    auto anterior = SubstituiExecutorPrograma([&](const QString& programa, const QStringList& args) {
        impressos << programa + " " + (args.mid(0, args.size() - 1) << QFileInfo(args.last()).fileName()).join(' ');
        return true;
    });
    TF_ImprimeDocumento w;
    // The printer chosen in the dialog, not the system's default, prints and is waited on.
    QString escolhida;
    dialogos.print(true, [&escolhida](QPrinter& p) {
        // This machine has no print system that could know the name: the dialog's choice is
        // given to the printer's engine, as the system dialog's would be.
        p.printEngine()->setProperty(QPrintEngine::PPK_PrinterName, QStringLiteral("Laser Fiscal"));
        escolhida = p.printerName();
    });
    dialogos.ok("Processo Concluído!");
    w.ImprimeDocumentoSemTela(1, db::Params().set("ATE", "2"));
    SubstituiExecutorPrograma(anterior);
    ASSERT_EQ(escolhida, "Laser Fiscal");
    EXPECT_EQ(impressos, (QStringList{"lp -d " + escolhida + " -- contrato-1.pdf", "lp -d " + escolhida + " -- contrato-2.pdf"}));
    EXPECT_EQ(office.esperas, (std::vector<int>{500, 500, 500}));
    EXPECT_EQ(office.chamadas.filter("--headless --convert-to pdf").size(), 2);
    EXPECT_EQ(office.chamadas.filter("lpstat -o " + escolhida).size(), 3);

    // A cancelled print dialog prints nothing.
    impressos.clear();
    dialogos.print(false);
    w.ImprimeDocumentoSemTela(1, db::Params().set("ATE", "2"));
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ImprimeDocumentoTest, SemProgramaSemModeloESemConsultas)
{
    contratoEmpresas();
    modelo(3, "AVISO FIXO", odt());
    TF_ImprimeDocumento w;
    semOffice();
    dialogos.ok("Não existe nenhum Software necessário para visualizar o documento!\rVerifique a instalação do "
                "Microsoft Office ou OpenOffice");
    w.VisualizaDocumentoSemTela(1, {});

    dialogos.ok("Informe um modelo antes !!!");
    w.edtDocumento->clear();
    w.edtDocumentoExit();
    w.B_VisualizaClick(false);

    // A template without statements is opened as it is stored.
    comOffice();
    OfficeGravador office;
    dialogos.ok("Processo Concluído!");
    w.VisualizaDocumentoSemTela(3, {});
    ASSERT_EQ(office.abertos.size(), 1);
    EXPECT_EQ(report::leEntradaZip(office.abertos[0], "content.xml"), kConteudoContrato);

    // An office program that does not start: said so, and no success after it.
    office.naoInicia = true;
    dialogos.ok("Não foi possível iniciar o OpenOffice.\nVerifique se este software está instalado!");
    w.VisualizaDocumentoSemTela(3, {});
    EXPECT_EQ(dialogos.remaining(), 0);
    office.naoInicia = false;

    // A stored file that is not an office document.
    modelo(4, "DANIFICADO", "isto nao e um zip");
    dialogos.ok("Não foi possível acessar o modelo do OpenOffice.");
    w.VisualizaDocumentoSemTela(4, {});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// An internal parameter has no editor and no default, but types the statement's bind: the
// statement runs with a null of that type.
TEST_F(ImprimeDocumentoTest, ParametroInternoChegaNaConsultaComoNuloTipado)
{
    modelo(6, "CONTRATO COM INTERNO", odt());
    consulta(61, 6, "EMPRESAS",
             "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA <= :ATE "
             "AND (:FILIAL IS NULL OR E.CODIGO_EMPRESA = :FILIAL) ORDER BY E.CODIGO_EMPRESA");
    parametro(6, "ATE", "Numérico", 1, "2");
    parametro(6, "FILIAL", "Numérico", 2, "5", 0, {}, 1);
    comOffice();
    OfficeGravador office;
    TF_ImprimeDocumento w;
    dialogos.ok("Processo Concluído!");
    w.VisualizaDocumentoSemTela(6, {});
    EXPECT_FALSE(w.findChild<QLineEdit*>("FILIAL"));
    EXPECT_EQ(office.abertos.size(), 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ImprimeDocumentoTest, ContratoDaDemonstracaoComMestreEDetalhe)
{
    // The demo's contract: the company's statement is the master of its CT-e statement.
    edoc::ConjuntosModelo conjuntos(QStringLiteral("RBspd_"));
    const auto parametros = edoc::ParametrosModelo(36001, false);
    conjuntos.monta(36001, &parametros, true);
    ASSERT_EQ(conjuntos.topo().size(), 1u);
    dataset::Query* empresa = conjuntos.query("EMPRESA");
    dataset::Query* ctes = conjuntos.query("CTE_EMPRESA");
    ASSERT_TRUE(empresa && ctes);
    EXPECT_EQ(empresa->objectName(), "RBspd_EMPRESA");
    EXPECT_EQ(ctes->master(), empresa);
    EXPECT_FALSE(conjuntos.query("PESQ_EMPRESA")); // lookups are no data sets
    empresa->setParam("DATA_EMISSAO", QDateTime(QDate(2026, 12, 18), QTime()), db::FieldType::DateTime);
    empresa->open();
    ASSERT_EQ(empresa->recordCount(), 1);
    EXPECT_TRUE(ctes->isActive());
    EXPECT_EQ(ctes->param("CODIGO_EMPRESA").toInt(), 1);

    const auto modelo = edoc::LeModeloDocumento(36001);
    ASSERT_TRUE(modelo);
    QFile f(edoc::ArquivoModelo(modelo->nomeArquivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(modelo->modelo);
    f.close();
    const QStringList docs = edoc::MesclaModeloOffice(f.fileName(), conjuntos.topo());
    ASSERT_EQ(docs.size(), 1);
    const QString texto = conteudo(docs[0]);
    EXPECT_TRUE(texto.contains(empresa->fieldByName("RAZAO_SOCIAL").asString().toHtmlEscaped())) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Emitido em 18/12/2026."));
    conjuntos.libera();
}

class ImpressoraGravadora : public report::Printers {
public:
    QStringList names() override { return {"Laser"}; }
    void print(const report::Document& doc, const QString&, int) override { documentos.push_back(doc); }
    std::vector<report::Document> documentos;
};

TEST_F(ImprimeDocumentoTest, ModeloRelatorioImprimeSobreAsConsultasComListaNaClausulaIn)
{
    const QString modeloR = R"({"formato": 1, "dados": "RBpp_EMPRESAS", "bandas": {"detalhe": {"altura": 6, "elementos": [
        {"tipo": "campo", "x": 0, "y": 0, "largura": 80, "altura": 5, "pipeline": "RBpp_EMPRESAS", "campo": "RAZAO_SOCIAL"},
        {"tipo": "campo", "x": 90, "y": 0, "largura": 20, "altura": 5, "pipeline": "RBpp_EMPRESAS", "campo": "CODIGO_EMPRESA",
         "formato": "000"}]}}})";
    modelo(5, "RELACAO DE EMPRESAS", modeloR.toUtf8(), "R");
    consulta(51, 5, "EMPRESAS",
             "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA E WHERE TO_CHAR(E.CODIGO_EMPRESA) IN "
             "(SELECT C.CARACTER FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 7) ORDER BY 1");
    parametro(5, "CODIGOS", "Lista de Valores", 7);
    ImpressoraGravadora impressora;
    report::Printers* anterior = report::installPrinters(&impressora);
    TF_ImprimeDocumento w;
    w.ImprimeDocumentoSemTela(5, db::Params().set("CODIGOS", "2\n4"));
    report::installPrinters(anterior);
    ASSERT_EQ(impressora.documentos.size(), 1u);
    const report::Page& p = impressora.documentos[0].pages.at(0);
    EXPECT_TRUE(p.findText("002"));
    EXPECT_TRUE(p.findText("004"));
    EXPECT_FALSE(p.findText("001"));
    EXPECT_EQ(impressora.documentos[0].title, "RELACAO DE EMPRESAS");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test
