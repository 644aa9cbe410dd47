// The customer expedition file: the layouts' lines as golden text per type and position, the
// formatting statements, a layout naming what the data view does not hold, and the window's run
// (layouts refused, a note without readings, one notification with the file per billing address
// and no file left behind).

#include "edoc/ArquivoExpedicao.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"

#include <QDir>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace trelm;
using edoc::CampoLayout;

namespace {

// Each test starts with invoice 660001 (document 4321, company 1) and no readings, so a test that
// needs lines in the file must call leitura first.
class ArquivoExpedicaoTest : public test::EdocTest {
protected:
    void SetUp() override
    {
        test::EdocTest::SetUp();
        q("INSERT INTO TRELM_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
          " ID_ENTIDADE_DEST, NOME_DEST) VALUES (660001, 1, 'A', 4321, '1', 66001, 'ACOUGUE BOM')");
    }
    db::Result q(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    // One reading of the note.
    void leitura(const QVariant& codigo, const QVariant& peso, const QString& descricao = QStringLiteral("abcdefg"))
    {
        // The gross weight is left NULL so that a layout with PESO_BRUTO shows how an empty value
        // is written, and the reading time is fixed so that date fields have one expected text.
        q("INSERT INTO TRELM_VEN.EXPEDICAO_LEITURA (ID_EXPEDICAO_LEITURA, ID_NOTA_FISCAL, CODIGO_PRODUTO,"
          " DESCRICAO_PRODUTO, PESO_LIQUIDO, PESO_BRUTO, DATA_HORA_LEITURA) VALUES"
          " (TRELM_VEN.SQ_EXPEDICAO_LEITURA.NEXTVAL, 660001, :C, :D, :P, NULL,"
          "  TO_DATE('12/05/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'))",
          db::Params().set("C", codigo, db::FieldType::Float).set("D", descricao).set("P", peso, db::FieldType::Float));
    }
    // Both halves of the export get the same field list: SqlDadosExpedicao builds the statement
    // and ConteudoExpedicao turns its rows into bytes. Those are read as Latin-1, so this helper
    // does not suit type J, which is UTF-8.
    QString arquivo(const QString& tipo, const std::vector<CampoLayout>& campos)
    {
        db::Params p;
        p.set(QStringLiteral("ID_NOTA_FISCAL"), 660001, db::FieldType::Float);
        const db::Result dados = q(edoc::SqlDadosExpedicao(campos).join('\n'), p);
        return QString::fromLatin1(edoc::ConteudoExpedicao(tipo, campos, dados));
    }
};

TEST_F(ArquivoExpedicaoTest, LinesByTypeAndPosition)
{
    leitura(12, 7.5);
    const CampoLayout codigo{"CODIGO_PRODUTO", "Código Produto", "9999"};
    const CampoLayout peso{"PESO_LIQUIDO", "Peso Líquido", "99990,00"};
    const CampoLayout bruto{"PESO_BRUTO", "Peso Bruto", "9999"};
    const CampoLayout texto{"DESCRICAO_PRODUTO", "Produto", "XXXXX"};
    const CampoLayout dataHora{"DATA_HORA_LEITURA", "Data/Hora", "DD/MM/YYYY HH24:MI"};
    struct Caso {
        const char* nome;
        const char* tipo;
        std::vector<CampoLayout> campos;
        const char* esperado;
    };
    const Caso casos[] = {
        {"numero_fixo_numero", "P", {codigo, {"TEXTO_FIXO", "Texto Fixo", "A;B"}, peso}, "12;A B;7,50\r\n"},
        {"texto_cortado_so_no_primeiro", "P", {texto, texto}, "abcde;abcdefg\r\n"},
        {"nulo_vazio_em_p", "P", {bruto, codigo}, ";12\r\n"},
        {"nulo_em_branco_em_f", "F", {bruto, codigo}, " 12\r\n"},
        {"nulo_em_branco_em_e", "E", {bruto, codigo}, "Peso Bruto;Código Produto\r\n ;12\r\n"},
        {"virgula_so_no_primeiro_de_t", "T", {peso, peso}, "7,50,7.50\r\n"},
        {"barra_vertical", "I", {codigo, {"TEXTO_FIXO", "Texto Fixo", "X|Y"}}, "12|X Y\r\n"},
        {"data_hora_em_f", "F", {dataHora}, "12/05/2026 08:30\r\n"},
        {"data_hora_depois_em_p", "P", {codigo, dataHora}, "12;12/05/2026 08:30\r\n"},
        {"data_hora_em_t", "T", {dataHora, dataHora}, "12/05/2026 08:30,12/05/2026 08:30\r\n"},
        {"json_uma_linha", "J", {codigo, peso, {"TEXTO_FIXO", "Texto Fixo", "LOJA 1"}, {"DATA_HORA_LEITURA", "Data/Hora", "YYYYMMDD"}},
         "[{\"Código Produto\":12,\"Peso Líquido\":7.5,\"Texto Fixo\":\"LOJA 1\",\"Data/Hora\":\"20260512\"}]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // J is decoded as UTF-8 and the rest as Latin-1; with the wrong one the accented titles
        // would not match. Comparing with a std::string compares the text, not two pointers.
        const QString obtido = c.tipo == std::string("J")
                                   ? QString::fromUtf8([&] {
                                         db::Params p;
                                         p.set(QStringLiteral("ID_NOTA_FISCAL"), 660001, db::FieldType::Float);
                                         return edoc::ConteudoExpedicao("J", c.campos,
                                                                        q(edoc::SqlDadosExpedicao(c.campos).join('\n'), p));
                                     }())
                                   : arquivo(QString::fromLatin1(c.tipo), c.campos);
        EXPECT_EQ(obtido, QString::fromUtf8(c.esperado));
    }
}

TEST_F(ArquivoExpedicaoTest, FormattingStatementsAndEditMask)
{
    // The mask's comma is the decimal sign, and unused leading places leave no blanks.
    EXPECT_EQ(edoc::formatarNumeroMascara("99990,00", 1234.5), "1234,50");
    EXPECT_EQ(edoc::formatarNumeroMascara("FM0000", 7), "0007");
    // A null number gives nothing: the "||" of the mask keeps its meaning with a null value.
    EXPECT_EQ(edoc::formatarNumeroMascara("9999", QVariant()), "");
    // Commas in a date mask come out as points.
    EXPECT_EQ(edoc::formatarDataMascara("12/05/2026 08:30:00", "YYYY,MM,DD"), "2026.05.12");
    // A null text is still padded to the mask's width, four X giving four blanks, unlike a null
    // number.
    EXPECT_EQ(edoc::completarTextoMascara("XXXX", QVariant()), "    ");
    EXPECT_EQ(edoc::completarTextoMascara("XXXX", "ab"), "ab  ");
    EXPECT_EQ(edoc::AplicarMascaraEdicao("99.999.999/9999-99", "12345678000199"), "12.345.678/0001-99");
    // Places without input become blanks while the mask's literals stay: "12" fills two of the
    // first three places, then come one blank, the hyphen and three blanks.
    EXPECT_EQ(edoc::AplicarMascaraEdicao("999-999", "12"), "12 -   ");
}

TEST_F(ArquivoExpedicaoTest, OnlyTheDataViewsColumnsGoIntoTheStatement)
{
    try {
        // A column name cannot be a bound parameter, so it has to be checked before it becomes
        // part of the statement. The good first field shows that one bad field refuses the whole
        // layout.
        edoc::SqlDadosExpedicao({{"CODIGO_PRODUTO", "Código", "9"}, {"1 FROM TRELM.CONFIG_TRELM --", "Ataque", "9"}});
        FAIL() << "accepted a column the view does not have";
    } catch (const edoc::ErroCampoExpedicao& e) {
        EXPECT_EQ(e.posicao, 2);
        EXPECT_EQ(e.titulo, "Ataque");
    }
    // A title with double quotes stays one alias.
    leitura(12, 7.5);
    // Type P writes no titles, so a badly quoted alias could only show up as a statement that
    // fails to run.
    EXPECT_EQ(arquivo("P", {{"CODIGO_PRODUTO", "Código \"SKU\"", "9999"}}), "12\r\n");
}

TEST_F(ArquivoExpedicaoTest, TheWindowQueuesTheFileOncePerBillingAddress)
{
    // The expedition process (7) may exist already.
    q("DELETE FROM TRELM.AUTO_TEXTO WHERE ID_PROCESSO_NOTIFICACAO = 7");
    q("DELETE FROM TRELM.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 7");
    q("INSERT INTO TRELM.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (7, 'fat@frigo.com')");
    // The invoice has no order, so the placeholder is replaced by nothing and the queued subject
    // ends in a blank.
    q("INSERT INTO TRELM.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM)"
      " VALUES (70, 7, 'Expedição do pedido <numero_pedido>', 'Segue o arquivo.')");
    q("UPDATE TRELM_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 70 WHERE CODIGO_EMPRESA = 1");
    q("INSERT INTO TRELM_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (66001, 'ACOUGUE BOM')");
    // Two addresses of type FA and one of type CO: only the FA ones may get a notification.
    q("INSERT INTO TRELM_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES"
      " (1, 66001, 'FA', 'compras@acougue.com'), (2, 66001, 'FA', 'dono@acougue.com'), (3, 66001, 'CO', 'outro@x.com')");
    // Layout 1 is usable, 2 is inactive and 3 is active but not for expedition; the customer is
    // moved through 2, 3 and 1 to meet each refusal in turn.
    q("INSERT INTO TRELM_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, ATIVO, EXPEDICAO, FORMATO) VALUES"
      " (1, 1, 1, 'P'), (2, 0, 1, 'P'), (3, 1, 0, 'P')");
    q("INSERT INTO TRELM_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, ORDEM, CAMPO,"
      " FORMATO) VALUES (1, 1, 1, 'CODIGO_PRODUTO', '9999'), (2, 1, 2, 'PESO_LIQUIDO', '99990,00')");
    q("INSERT INTO TRELM_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, ENVIAR_ARQUIVO_EXPEDICAO_EMAIL,"
      " ID_LAYOUT_ARQUIVO_EXP_REC) VALUES (66001, 'ACOUGUE BOM', 66001, 1, 2)");
    TF_eDoc janela;
    // The log is cleared so that the returned text belongs to this run alone, and the selection
    // under key 1 is refilled before the query is reopened, because an open query would keep the
    // rows it had already read.
    const auto roda = [&] {
        janela.limparLog();
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 660001);
        janela.Q_NFeSelecionada->close();
        janela.Q_NFeSelecionada->open();
        janela.enviarArquivoExpedicao(janela.Q_NFeSelecionada);
        return janela.RichProgresso->toPlainText();
    };
    const auto notificacoes = [&] { return q("SELECT COUNT(*) FROM TRELM.NOTIFICACAO").value(0, 0).toInt(); };

    EXPECT_TRUE(roda().contains("Arquivo Expedição não enviado porque o Layout 2 parametrizado nas Preferências do "
                                "Cliente 66001 não está Ativo."));
    q("UPDATE TRELM_FIN.CLIENTE SET ID_LAYOUT_ARQUIVO_EXP_REC = 3");
    EXPECT_TRUE(roda().endsWith(" não é do tipo Expedição."));
    q("UPDATE TRELM_FIN.CLIENTE SET ID_LAYOUT_ARQUIVO_EXP_REC = 1");
    // The layout is now accepted, so the run stops at the next condition: readings are only added
    // further down.
    EXPECT_TRUE(roda().contains("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição"));
    EXPECT_EQ(notificacoes(), 0);

    leitura(12, 7.5);
    leitura(13, 2);
    const QString log = roda();
    EXPECT_TRUE(log.endsWith("Envio de email com o Layout da Expedição finalizado.")) << log.toStdString();
    const db::Result n = q("SELECT N.DESTINATARIO, N.REMETENTE, N.ASSUNTO, N.ID_PROCESSO_NOTIFICACAO, N.CHAVE,"
                           "       A.NOME_ARQUIVO, A.ANEXO"
                           "  FROM TRELM.NOTIFICACAO N JOIN TRELM.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO"
                           " ORDER BY N.DESTINATARIO");
    ASSERT_EQ(n.rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(n.value(i, 0).toString(), i ? "dono@acougue.com" : "compras@acougue.com");
        EXPECT_EQ(n.value(i, 1).toString(), "fat@frigo.com");
        EXPECT_EQ(n.value(i, 2).toString(), "Expedição do pedido ");
        EXPECT_EQ(n.value(i, 3).toInt(), 7);
        EXPECT_EQ(n.value(i, 4).toString(), "660001");
        EXPECT_EQ(n.value(i, 5).toString(), "EXPEDICAO_NF4321.txt");
        // One line per reading in the layout's field order; the weight 2 gets its two decimals
        // from the mask.
        EXPECT_EQ(n.value(i, 6).toByteArray(), QByteArray("12;7,50\r\n13;2,00\r\n"));
    }
    EXPECT_FALSE(QFile::exists(QDir(TF_eDoc::GetNomeDiretorioTemp()).filePath("EXPEDICAO_NF4321.txt")));

    // Notifications that cannot be queued (their next ids are taken) leave the run without its
    // closing line.
    const double proximo = q("SELECT TRELM.SQ_NOTIFICACAO.NEXTVAL FROM DUAL").value(0, 0).toDouble();
    // The two addresses need two ids; four are taken, starting after the one just drawn, which
    // leaves some margin.
    for (int i = 1; i <= 4; ++i)
        q("INSERT INTO TRELM.NOTIFICACAO (ID_NOTIFICACAO) VALUES (:ID)",
          db::Params().set("ID", proximo + i, db::FieldType::Float));
    const QString falha = roda();
    EXPECT_TRUE(falha.contains("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição"))
        << falha.toStdString();
    EXPECT_FALSE(falha.contains("finalizado")) << falha.toStdString();
    // Two notifications from the good run plus the four inserted here: the failed run adds none.
    EXPECT_EQ(notificacoes(), 6);
}

} // namespace
