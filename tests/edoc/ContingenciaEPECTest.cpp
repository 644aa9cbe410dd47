// The EPEC pending list against the fake manager: counters, the notes handled staying listed,
// regeneration before a resolve, and only the ticked notes reaching the manager.

#include "edoc/U_eDoc.h"
#include "edoc/U_eDocContingenciaEPEC.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

const std::string kChave1 = "52261212345678000195550010000009011000009011";
const std::string kChave2 = "52261212345678000195550010000009021000009021";

class ContingenciaEPECTest : public test::EdocTest {
protected:
    void SetUp() override
    {
        test::EdocTest::SetUp();
        // Only this test's EPEC notes (the demo has its own).
        exec("DELETE FROM TRELM_NFE.NOTA_FISCAL WHERE FORMA_EMISSAO = 4");
        exec("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, NUMERO_DOCUMENTO,"
             " SERIE, FORMA_EMISSAO, SEQUENCIAL_NOTA, ORIGEM, DATA_CRIACAO) VALUES"
             " (880101, 1, 'P', :K1, 901, '1', 4, 660101, 'F', SYSDATE),"
             " (880102, 1, 'P', :K2, 902, '1', 4, 660102, 'F', SYSDATE),"
             " (880103, 1, 'A', NULL, 903, '1', 4, 660103, 'F', SYSDATE)",
             db::Params().set("K1", QString::fromStdString(kChave1)).set("K2", QString::fromStdString(kChave2)));
        exec("INSERT INTO TRELM_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA) VALUES"
             " (51, 660101), (52, 660101), (53, 660102)");
        for (const auto& [chave, situacao] : {std::pair{kChave1, "AUTORIZADA"}, std::pair{kChave2, "AUTORIZADA"}}) {
            test::EdocDocumento d;
            d.chave = chave;
            d.situacao = situacao;
            d.nprotenvio = "1522600000" + chave.substr(40);
            d.dtAutorizacao = "18/12/2026 08:00:00";
            manager().guarda(d);
        }
        janela_ = std::make_unique<TF_eDoc>();
        janela_->Manager().configura(1, QVariant());
    }
    void TearDown() override
    {
        janela_.reset();
        test::EdocTest::TearDown();
    }
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    QString situacao(int id)
    {
        return exec("SELECT SITUACAO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", db::Params().set("I", id))
            .value(0, 0)
            .toString();
    }
    std::vector<std::string> consultadas()
    {
        std::vector<std::string> chaves;
        for (const auto& r : manager().requisicoes())
            if (r.path.find("/nfe/consulta") != std::string::npos && r.params.count("Filtro"))
                chaves.push_back(r.params.at("Filtro"));
        return chaves;
    }
    void marca(TF_eDocContingenciaEPEC& d, int id, int valor)
    {
        dataset::Query& q = *d.Q_Nota;
        for (int i = 0; i < q.recordCount(); ++i)
            if (q.valueAt(i, "ID_NOTA_FISCAL").toInt() == id) {
                q.setRecNo(i);
                q.edit();
                q.fieldByName("SEL").setValue(valor);
                q.post();
            }
    }
    std::unique_ptr<TF_eDoc> janela_;
};

TEST_F(ContingenciaEPECTest, OnlyTheTickedNotesAreResolvedAndTheAuthorisedOnesStayListed)
{
    TF_eDocContingenciaEPEC d(*janela_);
    d.show();
    ASSERT_EQ(d.Q_Nota->recordCount(), 2);
    EXPECT_EQ(d.lblEnviados->text(), "0 / 2");
    EXPECT_EQ(d.lblErros->text(), "2");
    EXPECT_EQ(d.lblAutorizados->text(), "0");

    marca(d, 880102, 0);
    d.B_Grava->click();
    EXPECT_EQ(consultadas(), (std::vector<std::string>{"chave=" + kChave1}));
    EXPECT_EQ(situacao(880101), "A");
    EXPECT_EQ(situacao(880102), "P");
    ASSERT_EQ(d.Q_Nota->recordCount(), 2);
    EXPECT_EQ(d.lblAutorizados->text(), "1");
    EXPECT_EQ(d.lblErros->text(), "1");
    EXPECT_TRUE(d.RichProgresso->toPlainText().contains("Processando retorno..."));
    EXPECT_TRUE(d.RichProgresso->toPlainText().endsWith("Processo Concluído"));
    // "&Transmitir" regenerates nothing.
    EXPECT_TRUE(exec("SELECT CURRENT_SETTING('trelm_nfe__pkg_item_nota.ultimos', TRUE) FROM DUAL").value(0, 0).toString().isEmpty());
    EXPECT_TRUE(d.B_Grava->isEnabled());
    EXPECT_FALSE(d.vEnviandoSefaz);
}

TEST_F(ContingenciaEPECTest, ResolveRegeneratesTheTickedNotesFirstAndNoSelectionSendsNothing)
{
    TF_eDocContingenciaEPEC d(*janela_);
    d.show();
    d.b_DesmarcarTodos->click();
    {
        test::ScriptedDialogs s;
        s.ok("Atenção! Selecione uma nota para prosseguir!");
        d.b_Resolver->click();
    }
    EXPECT_TRUE(consultadas().empty());

    // The list is read again after each pass, with its own ticks.
    marca(d, 880102, 0);
    d.b_Resolver->click();
    EXPECT_EQ(exec("SELECT CURRENT_SETTING('trelm_nfe__pkg_item_nota.ultimos', TRUE) FROM DUAL").value(0, 0).toString(),
              "F:51,F:52");
    EXPECT_EQ(consultadas(), (std::vector<std::string>{"chave=" + kChave1}));
    EXPECT_EQ(situacao(880101), "A");
}

// The hidden "Exportar para Excel" writes the listed notes to a spreadsheet; an empty list asks nothing.
TEST_F(ContingenciaEPECTest, TheHiddenExportWritesTheListWhenItHasRows)
{
    QTemporaryDir pasta;
    const QString destino = pasta.filePath("epec.xlsx");
    TF_eDocContingenciaEPEC d(*janela_);
    d.show();
    EXPECT_FALSE(d.btnExportaRomaneioExcel->isVisible());
    {
        test::ScriptedDialogs s;
        s.saveFile(destino).ok("Exportação do grid concluída.");
        d.btnExportaRomaneioExcel->click();
        EXPECT_EQ(s.remaining(), 0);
    }
    EXPECT_GT(QFileInfo(destino).size(), 0);
    exec("DELETE FROM TRELM_NFE.NOTA_FISCAL WHERE FORMA_EMISSAO = 4");
    d.b_localizaClick();
    test::ScriptedDialogs s;
    d.btnExportaRomaneioExcel->click();
    EXPECT_TRUE(s.records().empty());
}

} // namespace
