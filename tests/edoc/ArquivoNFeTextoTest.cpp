// The NF-e text file: the records of one invoice as a table of rules, the file's name and bytes,
// and the generator over a scripted source against the database (keys, numbering, the list of
// invoices not written, bookkeeping rows with the file, modes).

#include "edoc/ArquivoNFeTexto.h"
#include "edoc/GeradorArquivoNFe.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::edoc;

namespace {

// A minimal invoice: header columns named after themselves, one item in CST 00 with PIS/COFINS 1.
LinhaNFe item(std::initializer_list<std::pair<QString, QString>> extras = {})
{
    // The TAG_ columns pick the record that carries a tax and go with its CST: TAG_N 02 with CST
    // 00, TAG_Q 02 with CST_PIS 01. A case that expects another record therefore changes both.
    LinhaNFe i{{"nItem", "1"}, {"infAdProd", " "}, {"cProd", "P1"}, {"xProd", "Boi"}, {"TAG_N", "02"}, {"orig", "0"},
               {"CST", "00"}, {"modBC", "3"}, {"vBC", "10.00"}, {"pICMS", "12.00"}, {"vICMS", "1.20"},
               {"CRIA_TAG_O", "NAO"}, {"TAG_Q", "02"}, {"CST_PIS", "01"}, {"vBC_PIS", "10.00"}, {"pPIS", "1.65"},
               {"vPIS", "0.17"}, {"TAG_S", "02"}, {"CST_CONFINS", "01"}, {"vBC_COFINS", "10.00"}, {"pCOFINS", "7.60"},
               {"vCOFINS", "0.76"}};
    for (const auto& [c, v] : extras)
        i.set(c, v);
    return i;
}

NotaTexto nota(std::vector<LinhaNFe> itens = {item()})
{
    NotaTexto n;
    n.cabecalho = LinhaNFe{{"versao", "4.00"}, {"id", "NFe1"}, {"TAG_E02_03", "02"}, {"CNPJdest", "11222333000181"},
                           {"IE_TRANS", "123"}, {"CPF_CNPJ_TRANS", "X04|11222333000181"}, {"infCpl", "Obs. "}};
    n.itens = std::move(itens);
    // Kept apart from the header: record B shows this number in its eighth field, counting the
    // tag.
    n.numero = "77";
    return n;
}

QStringList linhas(const QString& texto)
{
    // Records end with a carriage return, so the split leaves one empty piece at the end, which is
    // checked and then dropped.
    QStringList l = texto.split(QChar(13));
    EXPECT_TRUE(l.last().isEmpty()) << "the text ends with a carriage return";
    l.removeLast();
    return l;
}

// The bar in the prefix matters: "R|" finds only record R, while "R" also finds R02, so an empty
// expectation on "R" rules out the whole group.
QStringList com(const QStringList& todas, const QString& prefixo)
{
    QStringList r;
    for (const QString& l : todas)
        if (l.startsWith(prefixo))
            r << l;
    return r;
}

TEST(ArquivoNFeTexto, RecordRules)
{
    struct Caso {
        const char* nome;
        NotaTexto n;
        const char* tpnf;
        std::vector<std::pair<QString, QStringList>> esperado; // prefix -> the lines with it
    };
    NotaTexto isento = nota();
    isento.cabecalho.set("IE_TRANS", "ISENTO");
    // Each quote becomes a blank, hence the two blanks before Ltda and the one after it; accents
    // are dropped and the letters kept.
    isento.cabecalho.set("xNome_TRANS", "Transportes São João 'Ltda'");
    // The situation decides the records. IPI 50 gives O07 with the value and O10 with base and
    // rate, while IPI 52 gives O08 with the CST alone even though vIPI is filled. PIS 01 adds R
    // and R02, PIS 99 adds Q07 and PIS 07 gets no R records. An empty list means that no line with
    // the prefix may appear.
    const Caso casos[] = {
        {"accents and quotes folded, ISENTO as a blank, transport document line", isento, "FE",
         {{"X03|", {"X03|Transportes Sao Joao  Ltda | ||||"}}, {"X04|", {"X04|11222333000181|"}}}},
        {"IPI record with CST 52", nota({item({{"CRIA_TAG_O", "SIM"}, {"TAG_O07_O08", "08"}, {"CST_IPI", "52"},
                                               {"vIPI", "5.00"}, {"cEnq", "999"}})}),
         "FE", {{"O|", {"O|||||999|"}}, {"O08|", {"O08|52|"}}, {"O10|", {}}}},
        {"IPI record with CST 50 carries its value, base and rate",
         nota({item({{"CRIA_TAG_O", "SIM"}, {"TAG_O07_O08", "07"}, {"CST_IPI", "50"}, {"vIPI", "5.00"},
                      {"vBCIPI", "100.00"}, {"pIPI", "5.00"}})}),
         "FE", {{"O07|", {"O07|50|5.00|"}}, {"O10|", {"O10|100.00|5.00|"}}}},
        {"PIS 7 has no R records", nota({item({{"TAG_Q", "04"}, {"CST_PIS", "07"}})}), "FE",
         {{"Q04|", {"Q04|07|"}}, {"R", {}}}},
        {"PIS 1 with R and R02", nota(), "FE",
         {{"Q02|", {"Q02|01|10.00|1.65|0.17|"}}, {"R|", {"R|0.17|"}}, {"R02|", {"R02|10.00|1.65|"}}}},
        {"PIS 99 adds Q07", nota({item({{"TAG_Q", "05"}, {"CST_PIS", "99"}})}), "FE",
         {{"Q05|", {"Q05|99|0.17|"}}, {"Q07|", {"Q07|10.00|1.65|"}}}},
        {"ICMS 40 carries only the CST", nota({item({{"TAG_N", "06"}, {"CST", "40"}})}), "FE", {{"N06|", {"N06|0|40|"}}}},
        {"empty titles: Y and an empty Y02, no Y07", nota(), "F", {{"Y|", {"Y|"}}, {"Y02|", {"Y02|||||"}}, {"Y07", {}}}},
        {"no titles record outside F and A", nota(), "FE", {{"Y", {}}}},
        {"complementary text after infCpl", [] {
             NotaTexto n = nota();
             n.complemento = "NFP n. 10";
             return n;
         }(), "FE", {{"Z|", {"Z||Obs. NFP n. 10|"}}}},
        {"references: key or paper invoice", [] {
             NotaTexto n = nota();
             // A refNFe of blanks counts as no key, so this reference is written as B14 from its
             // own columns instead of B13.
             n.referencias = {LinhaNFe{{"refNFe", "5226"}}, LinhaNFe{{"refNFe", "  "}, {"cUF", "52"}, {"AAMM", "2612"},
                                                               {"CNPJ", "1"}, {"mod", "01"}, {"serie", "1"}, {"nNF", "9"}}};
             return n;
         }(), "A", {{"B13|", {"B13|5226|"}}, {"B14|", {"B14|52|2612|1|01|1|9|"}}}},
        {"the number given goes into B", nota(), "FE", {{"B|", {"B|||||||77||||||||||||"}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const RegistrosNota r = registrosNota(c.n, QString::fromLatin1(c.tpnf));
        ASSERT_TRUE(r.escrita) << r.motivo.toStdString();
        const QStringList todas = linhas(r.texto);
        EXPECT_FALSE(r.texto.contains('\n'));
        for (const auto& [prefixo, esperadas] : c.esperado)
            EXPECT_EQ(com(todas, prefixo), esperadas) << prefixo.toStdString();
    }
}

TEST(ArquivoNFeTexto, SituationsWithoutARecordLeaveTheInvoiceUnwritten)
{
    for (const auto& [coluna, valor] : {std::pair{"CST", "45"}, std::pair{"CST_PIS", "05"}, std::pair{"CST_CONFINS", "50"}}) {
        SCOPED_TRACE(coluna);
        // The first item is valid and only the second has the situation, so one item is enough to
        // drop the whole invoice, text included, and the reason names the code.
        const RegistrosNota r = registrosNota(nota({item(), item({{QString::fromLatin1(coluna), QString::fromLatin1(valor)}})}), "FE");
        EXPECT_FALSE(r.escrita);
        EXPECT_TRUE(r.texto.isEmpty());
        EXPECT_TRUE(r.motivo.contains(QString::fromLatin1(valor)));
    }
}

TEST(ArquivoNFeTexto, CaptionsNameAndBytes)
{
    // The observation brings its own leading blank, so it can follow the caption's colon directly.
    // Returns read as entry for DS and exit for A; DE leaves out the observation of a complement
    // and gives no caption for a return.
    const std::vector<LinhaNFe> devolucao{LinhaNFe{{"TIPO", "D"}, {"observacao", " Nota fiscal Nro. 5"}}};
    const std::vector<LinhaNFe> complemento{LinhaNFe{{"TIPO", "C"}, {"observacao", " X"}}};
    EXPECT_EQ(legendaReferencias("DS", devolucao), "Entrada devolução referente a: Nota fiscal Nro. 5");
    EXPECT_EQ(legendaReferencias("A", devolucao), "Saída devolução referente a: Nota fiscal Nro. 5");
    EXPECT_EQ(legendaReferencias("A", complemento), "Nota Complementar referente a: X");
    EXPECT_EQ(legendaReferencias("DE", complemento), "Nota Complementar referente a:");
    EXPECT_EQ(legendaReferencias("DE", devolucao), "");
    EXPECT_EQ(cortaComplemento(QString(5000, 'x')).size(), 4344);

    // The name holds the first and last number, the user, and the moment as day, month, year and
    // time with leading zeros. Characters such as the backslash, colon, asterisk and slash are
    // dropped, so the romaneio "12/3" becomes 123; without a romaneio the bracketed part is left
    // out.
    EXPECT_EQ(nomeArquivoNFe(500, 502, "DOM\\ANA:*", QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7)), "12/3"),
              "NFe_500-502_DOMANA_18122026090507(Romaneio_123).txt");
    EXPECT_EQ(nomeArquivoNFe(7, 7, "DEMO", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), ""), "NFe_7-7_DEMO_02012026030405.txt");

    // The euro sign as byte 0x80 shows Windows-1252 rather than Latin-1, and a character outside
    // that set becomes a question mark. The count in the control record is the number of notes
    // passed in, here 2.
    const QByteArray b = conteudoArquivoNFe({QString::fromUtf8("A|Ü€ñ|\r"), QStringLiteral("B|✓|\r")});
    EXPECT_EQ(b, QByteArray("NOTA FISCAL|2|\rA|\xDC\x80\xF1|\rB|?|\r"));
    EXPECT_EQ(registroControleNFe("A|\r"), "NOTA FISCAL|1|\rA|\r");
}

// ---- the generator over a scripted source --------------------------------------------------

class FonteRoteiro : public FonteNFeTexto {
public:
    // Handed back whole whatever the argument is, so a test controls which requested invoices come
    // back.
    std::vector<LinhaNFe> notas;
    std::map<QString, std::vector<LinhaNFe>> itensPorNota;
    std::vector<QString> titulosPedidos;
    // Answers for numbers below 900 even when notas does not hold them, so an invoice can exist
    // without being returned by the header query.
    std::optional<NotaSolicitada> exibicao(const QString&, double s) override
    {
        if (s >= 900)
            return std::nullopt; // does not exist
        return NotaSolicitada{QString::number(qint64(s)), "000000" + QString::number(qint64(s)), "001", "1 - CLIENTE"};
    }
    std::vector<LinhaNFe> cabecalhos(const QString&) override { return notas; }
    std::vector<LinhaNFe> itens(const QString&, const QString& s) override
    {
        // Looked up with find, because operator[] would insert an empty list and the invoice would
        // lose its default item.
        auto it = itensPorNota.find(s);
        return it == itensPorNota.end() ? std::vector<LinhaNFe>{item()} : it->second;
    }
    std::vector<LinhaNFe> referencias(const QString&, const QString&) override { return {}; }
    QStringList infCpl(const QString&, const QString&, const QString&) override { return {"Obs"}; }
    QString totalNFP(const LinhaNFe&) override { return {}; }
    QStringList npr(const QString&) override { return {}; }
    std::vector<LinhaNFe> titulos(const QString&, const QString& nfat) override
    {
        titulosPedidos.push_back(nfat);
        return {LinhaNFe{{"NFAT", nfat}, {"VOrig", "10.00"}, {"NDup", nfat + "/1"}}};
    }
    // The id is the sequence plus 1000, which tells the two lists in CLAUSULA_IN apart, and the
    // romaneio "7/1" shows up as 71 in the file name.
    void nota(int seq, int numero)
    {
        notas.push_back(LinhaNFe{{"SEQUENCIAL_NOTA", QString::number(seq)}, {"ID_NOTA_FISCAL", QString::number(seq + 1000)},
                                 {"CODIGO_EMPRESA", "1"}, {"nNF", QString::number(numero)},
                                 {"SEQUENCIAL_ROMANEIO", "7/1"}, {"TAG_E02_03", "02"}});
    }
};

class GeradorArquivoNFeTest : public test::EdocTest {
protected:
    db::Result exec(const QString& sql, const db::Params& p = {}) { return sessao().execute(sql, p); }
    std::vector<int> chave(int k)
    {
        std::vector<int> v;
        const db::Result r = exec("SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = :K ORDER BY NUMERO", db::Params().set("K", k));
        for (int i = 0; i < r.rowCount(); ++i)
            v.push_back(r.value(i, 0).toInt());
        return v;
    }
    ResultadoArquivoNFe gera(const std::vector<double>& seqs, const QString& tpnf, double nfini, int tipo, const QString& pasta)
    {
        // A new generator per call, on the same scripted source. The clock is fixed so that file
        // names can be compared in full; nfini is the first number to give out, with -1 leaving
        // the invoices' own numbers.
        GeradorArquivoNFe g(sessao(), fonte);
        g.usuario = "DEMO";
        g.agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0)); };
        ParametrosEmissor p;
        p.pasta = pasta;
        p.tipoEmissor = tipo;
        p.ambiente = 2;
        return g.gera(seqs, tpnf, nfini, p);
    }
    FonteRoteiro fonte;
    QTemporaryDir pasta;
};

TEST_F(GeradorArquivoNFeTest, LoadingInvoicesRenumberedInHomologationIntoOneFileWithTheirRows)
{
    fonte.nota(11, 7001);
    fonte.nota(12, 7002);
    fonte.nota(13, 7003);
    const ResultadoArquivoNFe r = gera({11, 12, 13}, "F", 500, 2, pasta.path());
    EXPECT_EQ(r.escritas, 3);
    EXPECT_EQ(r.nome, "NFe_500-502_DEMO_18122026100000(Romaneio_71).txt");
    // The titles are asked for by the new numbers, 500 to 502, and not by 7001 to 7003, so
    // renumbering must come before that query.
    EXPECT_EQ(fonte.titulosPedidos, (std::vector<QString>{"500", "501", "502"}));
    QFile f(r.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.startsWith("NOTA FISCAL|3|\rA|"));
    EXPECT_FALSE(conteudo.contains('\n'));
    EXPECT_TRUE(conteudo.contains("|500|") && conteudo.contains("|502|"));
    EXPECT_TRUE(r.naoEscritas.empty());
    EXPECT_EQ(exec("SELECT COUNT(*) FROM TRELM_MAT.ARQUIVO_TEXTO_NFE").value(0, 0).toInt(), 3);
    // The row holds a complete file for its one invoice, with its own control record counting 1,
    // not a piece of the joint file.
    EXPECT_TRUE(exec("SELECT NFE FROM TRELM_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 12").value(0, 0)
                    .toString().startsWith("NOTA FISCAL|1|\rA|"));
    // Key 1 holds the sequences and key 2 the invoice ids.
    EXPECT_EQ(chave(1), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(chave(2), (std::vector<int>{1011, 1012, 1013}));
    // Written again: the rows are replaced, not added.
    gera({11}, "F", -1, 2, pasta.path());
    EXPECT_EQ(exec("SELECT COUNT(*) FROM TRELM_MAT.ARQUIVO_TEXTO_NFE").value(0, 0).toInt(), 3);
}

TEST_F(GeradorArquivoNFeTest, TheListOfInvoicesNotWritten)
{
    // Nothing returned: no file, every requested invoice that exists listed, the missing one not.
    ResultadoArquivoNFe r = gera({21, 22, 901}, "FE", -1, 2, pasta.path());
    EXPECT_TRUE(r.arquivo.isEmpty());
    ASSERT_EQ(r.naoEscritas.size(), 2u);
    EXPECT_EQ(r.naoEscritas[0].numero, "00000021");
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());

    // One written, one with an ICMS situation the layout has no record for, one not returned.
    fonte.nota(21, 1);
    fonte.nota(22, 2);
    fonte.itensPorNota["22"] = {item({{"CST", "45"}})};
    r = gera({21, 22, 23}, "FE", -1, 2, pasta.path());
    EXPECT_EQ(r.escritas, 1);
    ASSERT_EQ(r.naoEscritas.size(), 2u);
    EXPECT_EQ(r.naoEscritas[0].sequencia, "22");
    EXPECT_EQ(r.naoEscritas[1].sequencia, "23");
    // Two invoices are listed but only 22 was refused by a rule; 23 was never returned, so it adds
    // no reason.
    EXPECT_EQ(r.motivos.size(), 1);
    QFile f(r.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("NOTA FISCAL|1|\r"));
    // Only the written invoice gets a row. FE uses the ENTRADA table, where F uses
    // ARQUIVO_TEXTO_NFE.
    EXPECT_EQ(exec("SELECT COUNT(*) FROM TRELM_MAT.ARQUIVO_TEXTO_NFE_ENTRADA").value(0, 0).toInt(), 1);
}

TEST_F(GeradorArquivoNFeTest, DatabaseEmitterOnlyCollectsAndAnUnwritableFolderLeavesNoRow)
{
    fonte.nota(31, 1);
    fonte.nota(32, 2);
    // With emitter type 1 the keys are filled but no file is made, and the list of invoices not
    // written stays empty although none was written.
    ResultadoArquivoNFe r = gera({31, 32}, "FE", -1, 1, pasta.path());
    EXPECT_TRUE(r.arquivo.isEmpty());
    EXPECT_TRUE(r.naoEscritas.empty());
    EXPECT_EQ(chave(2), (std::vector<int>{1031, 1032}));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());

    const QString semAcesso = pasta.path() + "/nao/existe";
    try {
        // The folder does not exist, so saving fails. The message gives the name that would have
        // been used, with 1-2 from the invoices' own numbers.
        gera({31, 32}, "FE", -1, 2, semAcesso);
        ADD_FAILURE() << "written";
    } catch (const ErroArquivoNFe& e) {
        const QString t = QString::fromStdString(e.what());
        EXPECT_TRUE(t.startsWith(" - Erro ao salvar o arquivo: NFe_1-2_DEMO_18122026100000.txt\rVerifique se o caminho "));
        EXPECT_TRUE(t.contains(" está acessível.\r"));
    }
    // No row may outlive a failed save, or an invoice would have its bookkeeping without a file.
    EXPECT_EQ(exec("SELECT COUNT(*) FROM TRELM_MAT.ARQUIVO_TEXTO_NFE_ENTRADA").value(0, 0).toInt(), 0);
}

TEST_F(GeradorArquivoNFeTest, AFailingQueryCarriesItsStepsPrefix)
{
    // Only the item query fails, so the headers still arrive and the error can be tied to the item
    // step.
    struct Falha : FonteRoteiro {
        std::vector<LinhaNFe> itens(const QString&, const QString&) override { throw std::runtime_error("ORA-00942"); }
    } falha;
    falha.nota(41, 1);
    GeradorArquivoNFe g(sessao(), falha);
    ParametrosEmissor p;
    p.tipoEmissor = 2;
    p.pasta = pasta.path();
    try {
        g.gera({41}, "FE", -1, p);
        ADD_FAILURE();
    } catch (const ErroArquivoNFe& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), " - Erro ao selecionar os dados do(s) item(ns) da nota: \rORA-00942");
    }
}

} // namespace
