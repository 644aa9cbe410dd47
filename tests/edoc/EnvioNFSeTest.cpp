// Service invoices through the manager against the fake: the RPS text in the generic layout and
// in Birigui's, a batch whose lines are resolved by handle or found already held by the manager,
// the two-try resolve, and the fixed status display.

#include "edoc/ConsultasNFSe.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/Settings.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace trelm;

namespace {

// The canned answers follow the order of this field list: in
// "P1|7001|Autorizada|AUTORIZADA|N||||501|1|" P1 is nprotocolo, 7001 idintegracao, AUTORIZADA
// situacao, 501 nrps and 1 serie. An empty field keeps its place between the bars, so adding or
// moving a field here means changing the answers built on it.
const std::string kConsulta =
    "/ManagerAPIWeb/nfse/consulta?Campos=nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,"
    "dtAutorizacao,nrps,serie,nprotcanc&";

// Notes 7001 and 7002 (numbers 501 and 502) start in typing for a company in Goiânia, beside a
// window whose manager is configured for that company. A test that moves the company to another
// town calls configura again before it builds a text.
class EnvioNFSeTest : public test::EdocTest {
protected:
    void SetUp() override
    {
        test::EdocTest::SetUp();
        // The two towns carry each other's number: postal code 74770-000 points at 7070, which is
        // Goiânia (5208707) by ID_CIDADE but São Paulo (3550308) by CODIGO_CIDADE. A join on the
        // wrong column would thus show in CodigoCidadePrestacao.
        for (const char* sql : {
                 "UPDATE TRELM_FIS.EMPRESA SET CIDADE = 'GOIANIA', INSCRICAO_MUNICIPAL = '4455', CGC = '12345678000195' "
                 "WHERE CODIGO_EMPRESA = 1",
                 "UPDATE TRELM_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 1",
                 // The company's town through its postal code, which names the town by its key: the
                 // town's own code column holds another number.
                 "INSERT INTO TRELM_FIN.CIDADE (ID_CIDADE, CODIGO_CIDADE, CODIGO_MUNICIPIO_IBGE, DESCRICAO, UF) "
                 "VALUES (7070, 7071, '5208707', 'GOIANIA', 'GO'), (7071, 7070, '3550308', 'SAO PAULO', 'SP')",
                 "INSERT INTO TRELM_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('74770-000', 7070)",
                 "UPDATE TRELM_FIS.EMPRESA SET CEP = '74770-000' WHERE CODIGO_EMPRESA = 1",
                 "INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME, INSCRICAO_MUNICIPAL) VALUES (7070, 'CLIENTE SERVICOS', '889')",
                 "INSERT INTO TRELM_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                 "VALUES (7070, 7070, 'FA', 'fiscal@cliente.example.com')",
             })
            exec(sql);
        nota(7001, 501);
        nota(7002, 502);
        // The window is built and configured last, once the company's town, postal code and
        // environment are in the tables.
        janela_ = std::make_unique<TF_eDoc>();
        janela_->Manager().configura(1, QVariant());
    }
    void TearDown() override
    {
        // The window goes first, while the session and the fake set up by the base fixture still
        // stand.
        janela_.reset();
        test::EdocTest::TearDown();
    }
    db::Result exec(const QString& sql) { return sessao().execute(sql); }
    // One id is the key of all three rows: the invoice, its outgoing note and its service line.
    // The number is a separate value, so a text that took the id for the number would say 7001
    // where 501 is expected.
    void nota(int id, int numero)
    {
        sessao().execute(
            "INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE, ESPECIE, "
            "FORMA_EMISSAO, DATA_EMISSAO, DATA_CRIACAO, ID_ENTIDADE_DEST, NOME_DEST, CNPJ_CPF_DEST, ENDERECO_DEST, UF_DEST) "
            "VALUES (:ID, 1, 'D', :N, '1', 'NFSE', 1, DATE '2026-12-10', SYSDATE, 7070, 'CLIENTE SERVICOS', "
            "'11222333000181', 'RUA DAS ACACIAS', 'GO')",
            db::Params().set("ID", id).set("N", numero));
        sessao().execute("INSERT INTO TRELM_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, "
                         "CODIGO_ATIVIDADE_SERVICO, OBSERVACOES_CORPO) VALUES (:ID, :ID, :N, '0107', 'SERVICO DE ABATE')",
                         db::Params().set("ID", id).set("N", numero));
        // These amounts feed the tax lines of the RPS: 10 at 50 make 500, with PIS at 0.65 %,
        // COFINS at 3 %, CSLL 1, IRRF 1.5 and INSS 0.
        sessao().execute(
            "INSERT INTO TRELM_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, "
            "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, BASE_CALCULO_COFINS, "
            "ALIQUOTA_PERCENTUAL_COFINS, CSLL, IRRF, INSS, CODIGO_NATUREZA_OPERACAO) "
            "VALUES (:ID, :ID, 'ABATE DE BOVINOS', 10, 50, 500, 500, 0.65, 500, 3, 1, 1.5, 0, 5933)",
            db::Params().set("ID", id));
    }
    // Only the id is filled in; gerarNFSe reads the rest from the database and leaves the text in
    // NFe, one tag per entry. It also writes the text to the note, which the first test reads
    // back.
    QStringList rps(int id)
    {
        edoc::TNFe nfe;
        nfe.id_nota = id;
        janela_->gerarNFSe(nfe);
        return nfe.NFe;
    }
    // The notes ticked on the tab, as the window's selection.
    dataset::Query* seleciona()
    {
        // Key 20 is emptied before the ids go in, as a test may select several times. The query is
        // closed and opened again with the same key so that it reads the notes as they stand now.
        LimpaClausulaIn(20);
        InsereClausulaIn(20, 7001);
        InsereClausulaIn(20, 7002);
        janela_->Q_NFSe->close();
        janela_->Q_NFSe->setSql(edoc::SqlNFSe());
        janela_->Q_NFSe->setParam(QStringLiteral("CHAVE"), 20, db::FieldType::Integer);
        janela_->Q_NFSe->open();
        janela_->PageControl1->setCurrentWidget(janela_->TabSheetNFSe);
        return janela_->selecionarNFSe();
    }
    QString situacao(int id)
    {
        return sessao()
            .execute("SELECT SITUACAO FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", db::Params().set("I", id))
            .value(0, 0)
            .toString();
    }
    // The path must match in full, and the count runs over the requests logged so far in the test,
    // not only those since the last call.
    int pedidos(const std::string& caminho)
    {
        int n = 0;
        for (const auto& r : manager().requisicoes())
            n += r.path == caminho;
        return n;
    }
    std::unique_ptr<TF_eDoc> janela_;
};

TEST_F(EnvioNFSeTest, TheRpsTextByCity)
{
    const QStringList generico = rps(7001);
    EXPECT_EQ(generico.first(), "INCLUIRRPS");
    EXPECT_EQ(generico.last(), "SALVARRPS");
    // With 500 as the base, PIS is 500 x 0.65 % = 3.25, COFINS 500 x 3 % = 15.00, CSLL 500 x 1 % =
    // 5.00 and IR 500 x 1.5 % = 7.50. NumeroRps holds the note's number, while idIntegracao holds
    // its id, by which the manager's answers are matched to it.
    for (const char* linha :
         {"NumeroRps=501", "TipoTributacao=6", "InscricaoMunicipalPrestador=555555", "InscricaoMunicipalTomador=889",
          "CodigoTributacaoMunicipio=0107", "ValorPis=3.25", "ValorCofins=15.00", "ValorCsll=5.00", "ValorIr=7.50",
          "ValorInss=0.00", "IssRetido=2", "CodigoCidadePrestacao=5208707", "idIntegracao=7001", "DADOSIMPRESSAO=|Observacao=SERVICO DE ABATE",
          "EmailDestinatario=fiscal@cliente.example.com", "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 501"})
        EXPECT_TRUE(generico.contains(QString::fromUtf8(linha))) << linha << "\n" << generico.join('\n').toStdString();
    // The text is kept on the note.
    EXPECT_TRUE(exec("SELECT ARQUIVO_TX2 FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7001")
                    .value(0, 0).toString().startsWith("INCLUIRRPS"));

    // Birigui: its own tags, one invoice group per receivable when there are more than one, the items.
    exec("UPDATE TRELM_FIS.EMPRESA SET CIDADE = 'BIRIGUI' WHERE CODIGO_EMPRESA = 1");
    // The new town reaches the layout choice only after configura has run again for the company.
    janela_->Manager().configura(1, QVariant());
    // Three receivables of 200, 150 and 150 add up to the note's 500; the links that follow tie
    // them to outgoing note 7001.
    exec("INSERT INTO TRELM_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, DATA_VENCIMENTO) "
         "VALUES (71, '501-1', 200, DATE '2027-01-10'), (72, '501-2', 150, DATE '2027-02-10'), "
         "(73, '501-3', 150, DATE '2027-03-10')");
    exec("INSERT INTO TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER (CHAVE, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
         "VALUES (71, 71, 7001), (72, 72, 7001), (73, 73, 7001)");
    const QStringList birigui = rps(7001);
    EXPECT_TRUE(birigui.contains("Numerort=501"));
    EXPECT_TRUE(birigui.contains("CodigoCidade=5208707"));
    EXPECT_TRUE(birigui.contains("TributadoNoMunicipio=True"));
    // Invoice groups follow the receivables, three here, while service groups follow the note's
    // service lines and stay at one.
    EXPECT_EQ(birigui.count("INCLUIRFATURA"), 3);
    EXPECT_TRUE(birigui.contains("NumFatura=501-2"));
    EXPECT_EQ(birigui.count("INCLUIRSERVICO"), 1);
    EXPECT_TRUE(birigui.contains("ImpostoRetido=False"));
    // The generic text above did hold this line, so its absence shows that the two layouts are not
    // mixed.
    EXPECT_FALSE(birigui.contains("TipoTributacao=6"));
    // With a single receivable, no invoice group.
    exec("DELETE FROM TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE CHAVE IN (72, 73)");
    // Only link 71 is left. The receivables themselves remain in their table, so it is the links
    // to the note that are counted.
    EXPECT_EQ(rps(7001).count("INCLUIRFATURA"), 0);
}

// Birigui charges each service line by the ISS rate the line carries: the batch the send posts
// and the text kept on the note carry every line's own rate, never the note's greatest one
// (here an NF-e item at 5 %), which stays the generic layout's note-level rate.
TEST_F(EnvioNFSeTest, BiriguiServiceLinesCarryTheirOwnIssRate)
{
    exec("UPDATE TRELM_FIS.EMPRESA SET CIDADE = 'BIRIGUI' WHERE CODIGO_EMPRESA = 1");
    janela_->Manager().configura(1, QVariant());
    // This makes 5 the greatest ISS rate of the note. A Birigui line that fell back on it would
    // read Aliquota=5 in place of its own 2, 3 or 2.5.
    exec("INSERT INTO TRELM_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, ALIQUOTA_ISSQN_NFE) VALUES (7001, 7001, 1, 5)");
    // An empty answer will do, because the test looks at the batch that was posted and not at what
    // becomes of the notes.
    manager().responde("/ManagerAPIWeb/nfse/envia", "");
    struct Linha {
        double total, iss;
    };
    struct Caso {
        const char* nome;
        std::vector<Linha> linhas;
        QStringList aliquotas;
    };
    // In the first case 1000 at 2 % gives 20,00 and 500 at 5 % gives 25,00, so no single rate fits
    // both lines. The second repeats one rate and still expects two entries, and the third has a
    // fraction written with a point.
    const Caso casos[] = {
        {"two lines of different rates: 20,00 + 25,00", {{1000, 2}, {500, 5}}, {"Aliquota=2", "Aliquota=5"}},
        {"two lines of one rate", {{300, 3}, {200, 3}}, {"Aliquota=3", "Aliquota=3"}},
        {"a single line", {{500, 2.5}}, {"Aliquota=2.5"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The line made by the fixture goes too, and with the old lines gone the sequence can
        // start from 7101 again in each case.
        exec("DELETE FROM TRELM_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 7001");
        int sequencia = 7100;
        for (const Linha& l : c.linhas)
            sessao().execute("INSERT INTO TRELM_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                             " DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ISS) VALUES (:S, 7001, 'ABATE', 1, :T, :T, :I)",
                             db::Params().set("S", ++sequencia).set("T", l.total).set("I", l.iss));
        // The send of the previous case may have moved the notes on, so both are put back in
        // typing before they are selected.
        exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'D'");
        janela_->enviarNFSe(seleciona());
        // A run of CR and LF counts as one break, so CRLF leaves no blank entries between the
        // tags, whichever line ending the posted or the stored text uses.
        const QRegularExpression quebra(QStringLiteral("[\r\n]+"));
        const QStringList lote =
            QString::fromStdString(manager().ultima("/ManagerAPIWeb/nfse/envia").form.at("arquivo")).split(quebra);
        // Note 7001's RPS comes first in the batch, up to the next one's opening.
        const qsizetype inicio = lote.indexOf("INCLUIRRPS");
        // Taking the slice from the first INCLUIRRPS drops the batch's heading lines, and stopping
        // at the second keeps the rates of note 7002 out of the comparison.
        const QStringList rps7001 = lote.mid(inicio, lote.indexOf("INCLUIRRPS", inicio + 1) - inicio);
        const QStringList guardado =
            exec("SELECT ARQUIVO_TX2 FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7001").value(0, 0).toString().split(quebra);
        for (const QStringList* texto : {&rps7001, &guardado}) {
            QStringList aliquotas;
            for (const QString& l : *texto)
                if (l.startsWith("Aliquota="))
                    aliquotas << l.trimmed();
            // Whole lists are compared, so the order of the lines and a missing or doubled rate
            // count as well as the values.
            EXPECT_EQ(aliquotas, c.aliquotas) << texto->join('|').toStdString();
        }
    }
    // Back in Goiânia the service line left by the last case has 2.5, yet the text must say 5, the
    // rate of the NF-e item.
    exec("UPDATE TRELM_FIS.EMPRESA SET CIDADE = 'GOIANIA' WHERE CODIGO_EMPRESA = 1");
    janela_->Manager().configura(1, QVariant());
    EXPECT_TRUE(rps(7001).contains("AliquotaISS=5"));
}

TEST_F(EnvioNFSeTest, ABatchResolvedByHandleOrFoundAlreadyHeld)
{
    // The answer has one line per RPS. The first gives handle H1 for note 7001; the second reports
    // that RPS 502 is already held, which sends note 7002 down the lookup by CNPJ.
    manager().responde("/ManagerAPIWeb/nfse/envia", "H1|OK\r\nEspdManNFSeJaExiste: rps(502) série(1) já existe\r\n");
    manager().responde("/ManagerAPIWeb/nfse/resolve", "OK");
    manager().responde(kConsulta + "visao=TspdNFSe&Filtro=handle=H1", "P1|7001|Autorizada|AUTORIZADA|N||||501|1|");
    // The note is found under its integration id 7002 but without a protocol and still PENDENTE,
    // so it is discarded at the manager and ends in typing, ready to be sent again.
    manager().responde(kConsulta + "Visao=TspdNFSe&Filtro=cnpj=", "|7002||PENDENTE|N||||502|1|");
    manager().responde("/ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle", "H2");
    manager().responde("/ManagerAPIWeb/nfse/descarta", "OK");
    test::ScriptedDialogs d;
    d.modal([](QDialog& w) { w.reject(); }); // the NFS-e key dialog
    janela_->enviarNFSe(seleciona());
    EXPECT_EQ(situacao(7001), QStringLiteral("A"));
    EXPECT_EQ(situacao(7002), QStringLiteral("D"));
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfse/descarta"), 1);
    const std::string lote = manager().ultima("/ManagerAPIWeb/nfse/envia").form.at("arquivo");
    // Searching backwards from position 0 can only match at the start, so this tests the batch's
    // prefix: the heading lines, the town, then the first RPS.
    EXPECT_EQ(lote.rfind("formato=tx2\r\npadrao=TecnoNFSe\r\nnomecidade=GOIANIA\r\nINCLUIRRPS", 0), 0u) << lote;
    EXPECT_EQ(manager().ultima("/ManagerAPIWeb/nfse/resolve").form.at("Handle"), "H1");
}

// An answer line without the key: the key dialog shows the number of the RPS the line answers,
// and the key typed there reaches that RPS's row in the manager's own database.
TEST_F(EnvioNFSeTest, TheKeyDialogOfEachAnswerLineHoldsTheNumberOfItsOwnRps)
{
    // Both rows start rejected and without number or protocol, so whatever they hold at the end
    // was written by the key dialog. The grant is needed because the table is made by the admin
    // session and written through another connection.
    db().adminExec("create table public.\"TspdNFSe\" (\"nrps\" varchar(20), \"nnota\" varchar(20), "
                   "\"nprotocolo\" varchar(200), \"dtautorizacao\" timestamp, \"codverificacao\" varchar(50), "
                   "\"situacao\" varchar(20));"
                   "insert into public.\"TspdNFSe\" values ('501', null, null, null, 'X', 'REJEITADA'),"
                   " ('502', null, null, null, 'Y', 'REJEITADA');"
                   "grant all on public.\"TspdNFSe\" to public;");
    platform::Settings::instance().setOverride("TRELM_EDOCNFSE_SERVIDOR", db().conninfo());
    manager().responde("/ManagerAPIWeb/nfse/envia", "H1|OK\r\nH2|OK\r\n");
    manager().responde("/ManagerAPIWeb/nfse/resolve", "OK");
    manager().responde(kConsulta + "visao=TspdNFSe&Filtro=handle=H1", "P1|7001|Autorizada|AUTORIZADA|N||||501|1|");
    manager().responde(kConsulta + "visao=TspdNFSe&Filtro=handle=H2", "P2|7002|Autorizada|AUTORIZADA|N||||502|1|");
    QStringList numeros;
    // The key is copied into the handler, as the handler runs later, when the argument is gone.
    // The number is read before OK is clicked, while the dialog still shows it.
    const auto digita = [&numeros](const QString& chave) {
        return [&numeros, chave](QDialog& w) {
            numeros << w.findChild<QLineEdit*>("edNFSe")->text();
            w.findChild<QLineEdit*>("edtChave")->setText(chave);
            w.findChild<QAbstractButton*>("B_OK")->click();
        };
    };
    {
        test::ScriptedDialogs d;
        // The script is in the order the window must follow: key and confirmation for the first
        // answer line, then the same for the second.
        d.modal(digita("AAAA-1111")).ok("Ok, chave aplicada!").modal(digita("BBBB-2222")).ok("Ok, chave aplicada!");
        janela_->enviarNFSe(seleciona());
    }
    // Settings is one shared instance, so the override would otherwise reach the tests that run
    // after this one.
    platform::Settings::instance().clearOverrides();
    EXPECT_EQ(numeros, (QStringList{"501", "502"}));
    // A null in any part makes the whole joined text null in PostgreSQL, so a row missing its
    // number or protocol cannot match. Only what stands before the first underscore of the
    // protocol is compared, which is the typed key.
    const auto linha = [this](const char* nrps) {
        return db().adminValue(std::string("select \"situacao\" || '|' || \"nnota\" || '|' || "
                                           "split_part(\"nprotocolo\", '_', 1) from public.\"TspdNFSe\" "
                                           "where \"nrps\" = '") + nrps + "'");
    };
    EXPECT_EQ(linha("501"), "ENVIADA|501|AAAA-1111");
    EXPECT_EQ(linha("502"), "ENVIADA|502|BBBB-2222");
    EXPECT_EQ(situacao(7001), QStringLiteral("A"));
    EXPECT_EQ(situacao(7002), QStringLiteral("A"));
}

TEST_F(EnvioNFSeTest, ResolveTriesTheIntegrationIdThenTheRps)
{
    // Resolving starts from notes in processing. Both lookups by integration id find nothing; the
    // lookup by CNPJ and RPS then finds 501 and misses 502, so one note is authorised and the
    // other returns to typing.
    exec("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'P'");
    // (the fake reads the query's "+" as blanks)
    manager().responde(kConsulta + "visao=TspdNFSe&Filtro=idintegracao=", "Nenhum registro encontrado");
    manager().responde(kConsulta + "Visao=TspdNFSe&Filtro=cnpj=12345678000195 and nrps=501",
                       "P1|7001|Autorizada|AUTORIZADA|N||||501|1|");
    manager().responde(kConsulta + "Visao=TspdNFSe&Filtro=cnpj=12345678000195 and nrps=502", "Nenhum registro");
    janela_->resolverNFSe(seleciona());
    EXPECT_EQ(situacao(7001), QStringLiteral("A"));
    EXPECT_EQ(situacao(7002), QStringLiteral("D"));

    // The status button never asks the manager.
    const size_t antes = manager().requisicoes().size();
    // The button is enabled by hand so that finding it disabled afterwards proves that the call
    // did it.
    janela_->btnAtualizaStatus->setEnabled(true);
    janela_->consultarStatusNFSe();
    EXPECT_EQ(manager().requisicoes().size(), antes);
    // The label reads production although the company's parameter was set to 2 in SetUp and
    // nothing was asked of the manager.
    EXPECT_EQ(janela_->lblAmbiente->text(), QStringLiteral("Produção"));
    EXPECT_FALSE(janela_->btnAtualizaStatus->isEnabled());
}

} // namespace
