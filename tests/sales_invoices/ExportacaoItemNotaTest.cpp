// Where an export line's goods come from: the tab by setting and category, the checks of a link,
// the searches of incoming invoices and batch remittances with their balances, and the exported
// quantity that must match the line's (exportacao.sql over editor.sql).
#include "tests/sales_invoices/NotaAvulsaFixture.h"

#include "platform/db/Session.h"
#include "sales_invoices/ExportacaoItemNota.h"
#include "tests/demo_data/DemoData.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using namespace trelm::sales_invoices;

TEST(ExportacaoItemNota, AbaPelaConfiguracaoEPelaCategoria)
{
    const QVariant nulo;
    struct Caso {
        const char* nome;
        QVariant utiliza, sub, indireta, lote;
        bool aba, paginas, pIndireta, pLote;
    };
    const Caso casos[] = {
        {"configuracao ligada esconde sempre", 1, "EXP", 1, 1, false, false, false, false},
        {"outra suboperacao", 0, "VEN", 1, 1, false, false, false, false},
        {"sem suboperacao", nulo, nulo, 1, 1, false, false, false, false},
        {"so drawnback", nulo, "EXP", 0, nulo, true, false, false, false},
        {"indireta", 0, "EXP", 1, 0, true, true, true, false},
        {"lote", 0, "EXP", nulo, 1, true, true, false, true},
        {"as duas", nulo, "EXP", 1, 1, true, true, true, true},
    };
    for (const Caso& c : casos) {
        const AbaExportacao a = DecideAbaExportacao(c.utiliza, c.sub, c.indireta, c.lote);
        EXPECT_EQ(a.aba, c.aba) << c.nome;
        EXPECT_EQ(a.paginas, c.paginas) << c.nome;
        EXPECT_EQ(a.indireta, c.pIndireta) << c.nome;
        EXPECT_EQ(a.lote, c.pLote) << c.nome;
    }
}

TEST(ExportacaoItemNota, ChecagensDoVinculo)
{
    const QVariant nulo;
    struct Caso {
        const char* nome;
        QVariant re, quantidade;
        std::optional<QVariant> lote;
        std::optional<CampoVinculo> recusa;
    };
    const Caso casos[] = {
        {"sem RE", nulo, 10, std::nullopt, CampoVinculo::NumeroRe},
        {"RE em branco", "  ", 10, 100, CampoVinculo::NumeroRe},
        {"quantidade zero", "RE1", 0, std::nullopt, CampoVinculo::Quantidade},
        {"quantidade vazia", "RE1", nulo, std::nullopt, CampoVinculo::Quantidade},
        {"quantidade negativa", "RE1", -1, 100, CampoVinculo::Quantidade},
        {"alem do lote", "RE1", 100.001, 100, CampoVinculo::Lote},
        {"lote inteiro", "RE1", 100, 100, std::nullopt},
        {"indireta sem lote", "RE1", 1e6, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto r = RecusaVinculoExportacao(c.re, c.quantidade, c.lote);
        ASSERT_EQ(r.has_value(), c.recusa.has_value()) << c.nome;
        if (r) {
            EXPECT_EQ(r->campo, *c.recusa) << c.nome;
        }
    }
    EXPECT_EQ(RecusaVinculoExportacao(QVariant(), 1, std::nullopt)->mensagem, QString::fromUtf8(kMensagemVinculoSemRe));
}

class ExportacaoItemNotaBanco : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        for (const char* arquivo : {"tests/sales_invoices/editor.sql", "tests/sales_invoices/exportacao.sql"}) {
            QFile f(QString::fromStdString(sourcePath(arquivo)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
            db().adminExec(f.readAll().toStdString());
        }
    }
    // The first column of every row of a pick list's statement.
    QStringList chaves(const QString& sql, const db::Params& p = {})
    {
        const db::Result r = sessao().execute(sql, p);
        QStringList k;
        for (int i = 0; i < r.rowCount(); ++i)
            k << r.value(i, 0).toString();
        return k;
    }
};

TEST_F(ExportacaoItemNotaBanco, NotasDeEntradaComSaldoDoMaterial)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("10"), db::FieldType::String);
    p.set(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), 3051, db::FieldType::Float);
    // 402 is exhausted (issued note and live order), 403 of a sale nature, 404 of another
    // material, 405 without NF-e; the cancelled order gives 406 back. Newest first.
    EXPECT_EQ(chaves(SqlNotasEntradaExportacao(), p), (QStringList{QStringLiteral("406"), QStringLiteral("401")}));
    const db::Result r = sessao().execute(SqlNotasEntradaExportacao(), p);
    EXPECT_EQ(r.value(0, QString::fromUtf8("Saldo")).toDouble(), 70);
    EXPECT_EQ(r.value(0, QStringLiteral("Fornecedor")).toString(), QStringLiteral("40 - PRODUTOR RURAL"));
    // Linked to this line: gone from its list.
    db().adminExec("insert into trelm_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, codigo_material,"
                   " sequencial_nota_entrada, quantidade_exportada, numero_re) values (10, 3051, 9, 401, 5, 'RE-10')");
    EXPECT_EQ(chaves(SqlNotasEntradaExportacao(), p), QStringList{QStringLiteral("406")});

    // Typed keys: found while an item of the invoice has a balance.
    const auto nota = NotaEntradaComSaldo(sessao(), 401);
    ASSERT_TRUE(nota);
    EXPECT_EQ(nota->notaEntrada.toString(), QStringLiteral("1401"));
    EXPECT_EQ(nota->fornecedor.toString(), QStringLiteral("40 - PRODUTOR RURAL"));
    EXPECT_FALSE(NotaEntradaComSaldo(sessao(), 402));
    EXPECT_FALSE(NotaEntradaComSaldo(sessao(), 999));
}

TEST_F(ExportacaoItemNotaBanco, RemessasDeFormacaoDeLote)
{
    // 502 is referenced by a link, 503 not authorised, 504 of a sale nature; 505 has a row per
    // unit adding up its materials' balances.
    const db::Result r = sessao().execute(SqlRemessasFormacaoLote());
    QStringList linhas;
    for (int i = 0; i < r.rowCount(); ++i)
        linhas << r.value(i, 0).toString() + QLatin1Char('/') + r.value(i, 7).toString() + QLatin1Char('=') +
                      QString::number(r.value(i, 6).toDouble());
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("501/UN=300"), QStringLiteral("505/KG=20"), QStringLiteral("505/UN=15")}));

    const auto remessa = RemessaLoteDisponivel(sessao(), 501);
    ASSERT_TRUE(remessa);
    EXPECT_EQ(remessa->notaSaida.toInt(), 501);
    EXPECT_EQ(remessa->cliente.toString(), QStringLiteral("TRADING EXPORTADORA"));
    EXPECT_EQ(remessa->quantidadeLote.toDouble(), 300);
    for (const int recusada : {502, 503, 504, 999})
        EXPECT_FALSE(RemessaLoteDisponivel(sessao(), recusada)) << recusada;

    // The batch balance leaves out the link being changed.
    const auto saldo = [this](int vinculo) {
        return sessao()
            .execute(QStringLiteral("SELECT TRELM_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(502, 9, %1) FROM DUAL").arg(vinculo))
            .value(0, 0)
            .toDouble();
    };
    EXPECT_EQ(saldo(0), 79);
    EXPECT_EQ(saldo(2), 80);
}

TEST_F(ExportacaoItemNotaBanco, QuantidadeExportadaIgualAoItem)
{
    const auto diverge = [this](const char* unidade, const QVariant& quantidade, const QVariant& peso) {
        return DivergenciaQuantidadeExportada(sessao(), 3051, QString::fromLatin1(unidade), quantidade, peso);
    };
    // No link at all: less than the line.
    EXPECT_EQ(diverge("UN", 10, 0).value_or(QString()),
              QString::fromUtf8("Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade do "
                                "item da Nota! Quantidade exportada:0, Quantidade do item:10.  Por Favor verifique!"));
    EXPECT_FALSE(diverge("UN", 0, 0));
    // Links of both kinds count, summed and rounded to three decimals.
    db().adminExec("insert into trelm_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, codigo_material,"
                   " sequencial_nota_entrada, sequencial_nota_saida, quantidade_exportada, numero_re) values"
                   " (10, 3051, 9, 401, null, 6.2501, 'RE-10'), (11, 3051, 9, null, 501, 4.2501, 'RE-11')");
    EXPECT_FALSE(diverge("UN", 10.5, 999));
    EXPECT_FALSE(diverge("KG", 0, 10.5)); // "KG" by weight
    EXPECT_EQ(diverge("UN", 10, 10.5).value_or(QString()),
              QString::fromUtf8("Atenção! Na aba exportação, a quantidade informada que será exportada está maior que a quantidade do "
                                "item da Nota! Quantidade exportada:10,5, Quantidade do item:10.  Por Favor verifique!"));
    EXPECT_TRUE(diverge("KG", 10.5, 12));
}

// The demo's export note: its line of 200 kg exports 120 kg so far; a free incoming invoice and an
// authorised batch remittance can give the rest.
using ExportacaoItemNotaDemo = Database1Test;

TEST_F(ExportacaoItemNotaDemo, CasosDaDemonstracao)
{
    demo::loadDemoData(db());
    db::Session& s = sessao();
    const AbaExportacao aba = LeAbaExportacao(s, 619);
    EXPECT_TRUE(aba.indireta && aba.lote);
    EXPECT_TRUE(DivergenciaQuantidadeExportada(s, 6190, QStringLiteral("KG"), 200, 200)->contains(QStringLiteral("menor")));
    db::Params p;
    p.set(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("50210"), db::FieldType::String);
    p.set(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), 6190, db::FieldType::Float);
    const db::Result entradas = s.execute(SqlNotasEntradaExportacao(), p);
    ASSERT_EQ(entradas.rowCount(), 1);
    EXPECT_EQ(entradas.value(0, 0).toInt(), 6194);
    const auto remessa = RemessaLoteDisponivel(s, 6193);
    ASSERT_TRUE(remessa);
    EXPECT_EQ(remessa->quantidadeLote.toDouble(), 300);
}

} // namespace
} // namespace trelm::test
