// The CT-e documents window on fixtures: which documents each selected CT-e has (contracts only
// for subcontracted trips, declarations by the payer's role, freight letters and fuelling), the
// authorisation check, and each contract merged with its own CT-e through key 17.

#include "tests/edoc/ModelosFixture.h"

#include "edoc/U_eDocImpressaoDocumentos.h"
#include "framework/trelm/Sistema.h"
#include "platform/Settings.h"
#include "platform/report/FormulariosPapel.h"
#include "platform/report/Printers.h"

#include <QCheckBox>

namespace trelm::test {
namespace {

using edoc::TF_eDocImpressaoDocumentos;

const QByteArray kContratoCTe =
    R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)"
    R"(<text:p>CT-e &lt;&lt;NUMERO_DOCUMENTO&gt;&gt;</text:p></office:text></office:body></office:document-content>)";

class ImpressaoDocumentosCTeTest : public ModelosTest {
protected:
    void SetUp() override
    {
        ModelosTest::SetUp();
        // Trips: 1 subcontracted (with fuelling), 2 not.
        exec("INSERT INTO TRELM_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SUBCONTRATACAO) VALUES (1, 1), (2, NULL)");
        exec("INSERT INTO TRELM_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM) VALUES (11, 1), (12, 2)");
        exec("INSERT INTO TRELM_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, QUANTIDADE) "
             "VALUES (1, 1, 300)");
        //        id   tipo sit  forma  numero  pedido  papel  remetente destinatario tomador
        cte(101, 0, "A", 1, 1101, 11, 3, 502, 501, 0);
        cte(102, 0, "D", 1, 1102, 12, 0, 502, 501, 0);
        cte(103, 3, "D", 4, 1103, 11, 4, 502, 0, 501); // EPEC contingency, not authorised yet
        exec("INSERT INTO TRELM_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_COMBINADO) VALUES (1, 101, 900)");
        modelo(1, "CONTRATO SUBCONTRATACAO", odt(kContratoCTe));
        consulta(11, 1, "CTE", "SELECT C.ID_CTE, C.NUMERO_DOCUMENTO FROM TRELM_FIS.CTE C "
                               "WHERE C.ID_CTE IN (SELECT K.NUMERO FROM TRELM.CLAUSULA_IN K WHERE K.CHAVE = 17)");
        modelo(2, "DECLARACAO TRANSPORTADORA", odt(kContratoCTe), "D", 1, "declaracao.odt");
        modelo(3, "DECLARACAO RESERVADA", odt(kContratoCTe), "D", 2, "reservada.odt");
        exec("UPDATE TRELM_VEN.PARAMETROS SET ID_MODELO_DOCUMENTO_CONTRATO = 1 WHERE CODIGO_EMPRESA = 1");
        exec("INSERT INTO TRELM_VEN.DOCUMENTOS_TRANSPORTADORA (CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO) "
             "VALUES (1, 501, 2), (1, 501, 3)");
        for (double id : {101, 102, 103})
            InsereClausulaIn(16, id);
    }
    void cte(double id, int tipo, const char* situacao, int forma, int numero, double pedido, int papel, double remetente,
             double destinatario, double tomador)
    {
        exec("INSERT INTO TRELM_FIS.CTE (ID_CTE, CODIGO_EMPRESA, TIPO_CTE, SITUACAO, FORMA_EMISSAO, NUMERO_DOCUMENTO, "
             "ID_CTE_VIAGEM_PEDIDO, TOMADOR_PAPEL, REMETENTE_ID_ENTIDADE, DESTINATARIO_ID_ENTIDADE, TOMADOR_ID_ENTIDADE) "
             "VALUES (:ID, 1, :T, :S, :F, :N, :P, :PA, :R, :D, :TO)",
             db::Params()
                 .set("ID", id)
                 .set("T", tipo)
                 .set("S", QString::fromLatin1(situacao))
                 .set("F", forma)
                 .set("N", numero)
                 .set("P", pedido)
                 .set("PA", papel)
                 .set("R", remetente)
                 .set("D", destinatario)
                 .set("TO", tomador));
    }
    // The manager's printouts, recorded with the print flag they got.
    static void registraGerenciador(TF_eDocImpressaoDocumentos& w, QStringList& gerenciador)
    {
        w.imprimeCartaFrete = [&gerenciador](bool imprimir) { gerenciador << QString("carta %1").arg(imprimir); };
        w.previewAbastecimentoViagem = [&gerenciador](bool imprimir) {
            gerenciador << QString("abastecimento %1").arg(imprimir);
        };
    }
    static QStringList documentos(TF_eDocImpressaoDocumentos& w)
    {
        QStringList l;
        for (int i = 0; i < w.ppQ_Reports->recordCount(); ++i)
            l << w.ppQ_Reports->valueAt(i, "ID_CTE").toString() + ":" + w.ppQ_Reports->valueAt(i, "TIPO").toString();
        return l;
    }
};

TEST_F(ImpressaoDocumentosCTeTest, DocumentosDeCadaCTeEAsCaixasQueHabilitam)
{
    TF_eDocImpressaoDocumentos w;
    w.show();
    // 102's trip is not subcontracted and its sender has no documents; 103 is a replacement CT-e.
    EXPECT_EQ(documentos(w), (QStringList{"101:AB", "101:CA", "101:CO", "101:DE", "103:AB", "103:CO", "103:DE"}));
    for (QCheckBox* c : {w.chkContrato, w.chkDeclaracao, w.chkCartaFrete, w.chkAbastecimento})
        EXPECT_TRUE(c->isEnabled() && c->isChecked()) << c->objectName().toStdString();

    // A replaced CT-e has no declaration; a subcontractor that is one of the companies gets
    // neither contract nor freight letter.
    exec("INSERT INTO TRELM_FIS.CTE (ID_CTE, CODIGO_EMPRESA, TIPO_CTE, ID_CTE_SUBSTITUIDO) VALUES (104, 1, 0, 103)");
    exec("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, CPF_CNPJ) SELECT 900, CGC FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO TRELM_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE) VALUES (900, 900)");
    exec("UPDATE TRELM_FIS.CTE SET SUBCONTRATADO_ID_ENTIDADE = 900 WHERE ID_CTE = 101");
    w.FormShow();
    EXPECT_EQ(documentos(w), (QStringList{"101:AB", "101:DE", "103:AB", "103:CO"}));

    // Only fuelling left: the other boxes off and disabled.
    exec("DELETE FROM TRELM_VEN.DOCUMENTOS_TRANSPORTADORA");
    exec("UPDATE TRELM_VEN.PARAMETROS SET ID_MODELO_DOCUMENTO_CONTRATO = 3 WHERE CODIGO_EMPRESA = 1"); // not visible
    w.FormShow();
    EXPECT_EQ(documentos(w), (QStringList{"101:AB", "103:AB"}));
    EXPECT_FALSE(w.chkContrato->isEnabled() || w.chkContrato->isChecked());
    EXPECT_FALSE(w.chkDeclaracao->isEnabled() || w.chkDeclaracao->isChecked());
    EXPECT_TRUE(w.chkAbastecimento->isChecked());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(ImpressaoDocumentosCTeTest, CadaContratoComOSeuCTeEAutorizacaoExigida)
{
    platform::Settings::instance().setOverride("TRELM_SOFFICE", "/bin/true");
    OfficeGravador office;
    TF_eDocImpressaoDocumentos w;
    w.show();
    QStringList gerenciador;
    registraGerenciador(w, gerenciador);
    w.chkDeclaracao->setChecked(false);
    dialogos.ok("Processo Concluído!");
    w.B_VisualizaClick(false);
    // Two contracts, each merged with its own CT-e; the EPEC CT-e passes the check.
    ASSERT_EQ(office.abertos.size(), 2);
    EXPECT_TRUE(QString::fromUtf8(report::leEntradaZip(office.abertos[0], "content.xml")).contains("CT-e 1101"));
    EXPECT_TRUE(QString::fromUtf8(report::leEntradaZip(office.abertos[1], "content.xml")).contains("CT-e 1103"));
    EXPECT_NE(office.abertos[0], office.abertos[1]);
    EXPECT_EQ(gerenciador, (QStringList{"carta 0", "abastecimento 0"}));
    EXPECT_EQ(w.cont, 2);

    // Only the freight letter: printed by the manager, no office program started.
    office.chamadas.clear();
    gerenciador.clear();
    for (QCheckBox* c : {w.chkContrato, w.chkAbastecimento})
        c->setChecked(false);
    dialogos.ok("Processo Concluído!");
    w.B_VisualizaClick(true);
    EXPECT_TRUE(office.chamadas.isEmpty());
    EXPECT_EQ(gerenciador, (QStringList{"carta 1"}));

    // Nothing checked; a normal CT-e not authorised stops the run.
    w.chkCartaFrete->setChecked(false);
    dialogos.ok("É Necessário Informar um Tipo de Documento!");
    w.B_VisualizaClick(false);
    exec("UPDATE TRELM_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 101");
    w.FormShow();
    dialogos.ok("O CT-e 1101 Não esta com situação Autorizada! Por favor Verifique.");
    w.B_VisualizaClick(false);
    EXPECT_TRUE(gerenciador.size() == 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

class DuasImpressoras : public report::Printers {
public:
    QStringList names() override { return {"Epson LX-300", "Laser Fiscal"}; }
    void print(const report::Document&, const QString&, int) override {}
};

// Printing goes to the module's printer, not the system's default; a contract that cannot be
// converted is reported and the run goes on with the next one and the manager's printouts.
TEST_F(ImpressaoDocumentosCTeTest, ImprimeNaImpressoraDoModuloESegueAposUmDocumentoQueFalha)
{
    platform::Settings::instance().setOverride("TRELM_SOFFICE", "/bin/true");
    DuasImpressoras impressoras;
    report::Printers* anteriores = report::installPrinters(&impressoras);
    report::FormulariosPapel::instancia().defineImpressora("Laser Fiscal");
    OfficeGravador office;
    office.falhaConversao = {"contrato-101"};
    QStringList impressos;
    auto anterior = SubstituiExecutorPrograma([&](const QString& programa, const QStringList& args) {
        impressos << programa + " " + (args.mid(0, args.size() - 1) << QFileInfo(args.last()).fileName()).join(' ');
        return true;
    });
    TF_eDocImpressaoDocumentos w;
    w.show();
    QStringList gerenciador;
    registraGerenciador(w, gerenciador);
    w.chkDeclaracao->setChecked(false);
    dialogos.ok("Não foi possível acessar o modelo do OpenOffice.");
    dialogos.ok("Processo Concluído!");
    w.B_VisualizaClick(true);
    ASSERT_EQ(impressos.size(), 1) << impressos.join('\n').toStdString();
    EXPECT_TRUE(impressos[0].startsWith("lp -d Laser Fiscal -- contrato-103")) << impressos[0].toStdString();
    EXPECT_EQ(office.chamadas.filter("lpstat -o Laser Fiscal").size(), 1);
    EXPECT_EQ(gerenciador, (QStringList{"carta 1", "abastecimento 1"}));

    // An office program that does not start says so for each document; the run still ends.
    office.naoInicia = true;
    gerenciador.clear();
    dialogos.ok("Não foi possível iniciar o OpenOffice.\nVerifique se este software está instalado!");
    dialogos.ok("Não foi possível iniciar o OpenOffice.\nVerifique se este software está instalado!");
    dialogos.ok("Processo Concluído!");
    w.B_VisualizaClick(false);
    EXPECT_EQ(gerenciador, (QStringList{"carta 0", "abastecimento 0"}));

    SubstituiExecutorPrograma(anterior);
    report::installPrinters(anteriores);
    report::FormulariosPapel::instancia().reinicia();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

} // namespace
} // namespace trelm::test
