// Several clerks saving at the same moment, each a process with its own session: they prepare
// their documents (and are shown the same number), are told to save together, and the tables are
// checked afterwards, round after round. A settlement's returns make one pair of return invoices;
// an invoice's rest goes to one installment; one own series never gives a number twice, across
// manual notes and settlement invoices; NF-e numbers follow each other and a note left unsaved
// takes none; manifests never share a number.
#include "tests/invoicing/InvoicingFixture.h"
#include "tests/payables/PayablesFixture.h"
#include "tests/sales_invoices/FretesFixture.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace trelm::test {
namespace {

constexpr int kRodadas = 5;

// What one clerk said.
struct Saida {
    QString mostrado;    // the number it was shown before saving ("pronto <n>")
    QString resultado;   // "feito <result>"
    QStringList mensagens;
    bool feito = false, recusado = false;
    QString erro;
};

// The clerks of one round, started together; once all are ready they are told to save at the
// same moment, but the last `desistem` leave without saving.
std::vector<Saida> trabalham(const std::string& conninfo, const std::vector<QStringList>& clerks, int desistem = 0)
{
    std::vector<std::unique_ptr<QProcess>> processos;
    std::vector<Saida> saidas(clerks.size());
    auto linhas = [](QProcess& p, Saida& s, bool ateProntos) {
        while (true) {
            while (p.canReadLine()) {
                const QString l = QString::fromUtf8(p.readLine()).trimmed();
                if (l.startsWith(QLatin1String("pronto"))) {
                    s.mostrado = l.mid(6).trimmed();
                    if (ateProntos)
                        return true;
                } else if (l.startsWith(QLatin1String("mensagem "))) {
                    s.mensagens << l.mid(9);
                } else if (l.startsWith(QLatin1String("feito"))) {
                    s.feito = true;
                    s.resultado = l.mid(5).trimmed();
                } else if (l == QLatin1String("recusado")) {
                    s.recusado = true;
                } else if (l.startsWith(QLatin1String("erro"))) {
                    s.erro = l.mid(4).trimmed();
                    return false;
                }
            }
            if (p.state() == QProcess::NotRunning && !p.canReadLine())
                return !ateProntos;
            if (!p.waitForReadyRead(60000) && p.state() == QProcess::NotRunning && !p.canReadLine())
                return !ateProntos;
        }
    };
    for (const QStringList& args : clerks) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(TRELM_CLERK), QStringList{QString::fromStdString(conninfo)} + args);
        processos.push_back(std::move(p));
    }
    for (size_t i = 0; i < processos.size(); ++i)
        EXPECT_TRUE(linhas(*processos[i], saidas[i], true)) << "clerk " << i << " did not get ready: " << saidas[i].erro.toStdString();
    // Told together: each order reaches its clerk's pipe before any clerk's answer is awaited.
    for (size_t i = 0; i < processos.size(); ++i) {
        processos[i]->write(int(i) >= int(processos.size()) - desistem ? "desiste\n" : "vai\n");
        processos[i]->closeWriteChannel();
    }
    for (auto& p : processos)
        p->waitForBytesWritten(10000);
    for (size_t i = 0; i < processos.size(); ++i) {
        linhas(*processos[i], saidas[i], false);
        if (processos[i]->state() != QProcess::NotRunning && !processos[i]->waitForFinished(60000)) {
            processos[i]->kill();
            processos[i]->waitForFinished();
            ADD_FAILURE() << "clerk " << i << " did not finish";
        }
    }
    return saidas;
}

// What went wrong with the clerks (empty when nothing did): errors, and refusals with what the
// user was shown.
std::string erros(const std::vector<Saida>& saidas)
{
    std::string r;
    for (const Saida& s : saidas) {
        if (!s.erro.isEmpty())
            r += s.erro.toStdString() + "; ";
        if (s.recusado)
            r += "refused: " + s.mensagens.join(QLatin1Char('|')).toStdString() + "; ";
    }
    return r;
}

// --- the settlement's returns ------------------------------------------------------------------

class DevolucoesConcorrentesTest : public InvoicingTest {};

TEST_F(DevolucoesConcorrentesTest, DuasGravacoesDasDevolucoesFazemUmParDeNotas)
{
    // Settlement 204 (a natural person) returns two lines.
    db().adminExec("insert into trelm_pec.acerto_devolucao (id_acerto_devolucao, id_acerto, id_especie_gado, quantidade, "
                   "valor_unitario, tipo, valor_total) values (9201, 204, 1, 2, 100, 'C', 200), (9202, 204, 1, 1, 50, 'C', 50)");
    const QStringList clerk = {QStringLiteral("devolucao"), QStringLiteral("204"), QStringLiteral("2"), QStringLiteral("1004"),
                               QStringLiteral("1002"), QStringLiteral("2")};
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        const std::string entradas = admin("select coalesce(max(sequencial_nota_entrada), 0) from trelm_mat.nota_entrada");
        const std::string saidas = admin("select coalesce(max(sequencial_nota_saida), 0) from trelm_mat.nota_saida");
        const auto r = trabalham(db().conninfo(), {clerk, clerk});
        EXPECT_EQ(erros(r), "");
        EXPECT_TRUE(r[0].feito && r[1].feito);
        // One incoming and one outgoing return invoice, both the settlement's; no orphan.
        EXPECT_EQ(admin("select count(*) || '/' || count(a.id_acerto) from trelm_mat.nota_entrada n"
                        " left join trelm_pec.acerto a on a.seq_nota_entrada_devolucao = n.sequencial_nota_entrada"
                        " where n.tipo = 'D' and n.sequencial_nota_entrada > " + entradas),
                  "1/1");
        EXPECT_EQ(admin("select count(*) || '/' || count(a.id_acerto) from trelm_mat.nota_saida n"
                        " left join trelm_pec.acerto a on a.seq_nota_saida_devolucao = n.sequencial_nota_saida"
                        " where n.sequencial_nota_saida > " + saidas),
                  "1/1");
        EXPECT_EQ(admin("select count(*) from trelm_pec.item_descricao_nota i join trelm_pec.acerto a"
                        " on a.seq_nota_entrada_devolucao = i.sequencial_nota_entrada where a.id_acerto = 204"),
                  "2");
        // The next round starts from a settlement without return invoices.
        db().adminExec("update trelm_pec.acerto set seq_nota_entrada_devolucao = null, seq_nota_saida_devolucao = null"
                       " where id_acerto = 204");
    }
}

// --- installments over one invoice --------------------------------------------------------------

class ParcelasConcorrentesTest : public PayablesTest {};

TEST_F(ParcelasConcorrentesTest, ORestoDaNotaVaiParaUmaParcelaSo)
{
    // Three payables of 100 of an invoice of 1.000,00: 700 are left.
    db().adminExec("insert into trelm_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
                   "  nota_entrada, serie, especie, origem, situacao, valor_total) values (601, 1, 10, '500', '1', 'NFE', 'F', 'F', 1000);"
                   "insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                   "  codigo_fornecedor, numero_titulo, sequencial_especie_titulo, codigo_indice, valor, sequencial_nota_entrada, "
                   "  origem, data_emissao, data_vencimento, data_vencimento_original, situacao_aprovacao) "
                   "select 3000 + g, 1, 1, 10, 'NF50' || g || '-1', 1, 1, 100, 601, 'M', date '2026-01-02', date '2026-01-10', "
                   "  date '2026-01-10', 'N' from generate_series(1, 3) g;"
                   "select setval('trelm_fin.sq_titulo_pagar', 5000);");
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        const auto r = trabalham(db().conninfo(), {{QStringLiteral("parcelas"), QStringLiteral("3001")},
                                                   {QStringLiteral("parcelas"), QStringLiteral("3002")},
                                                   {QStringLiteral("parcelas"), QStringLiteral("3003")}});
        EXPECT_EQ(erros(r), "");
        QStringList valores;
        for (const Saida& s : r)
            valores << s.resultado;
        std::sort(valores.begin(), valores.end());
        EXPECT_EQ(valores.join(QLatin1Char(' ')).toStdString(), "100.00 100.00 700.00");
        EXPECT_EQ(admin("select count(*) || '/' || sum(valor) from trelm_fin.titulo_pagar where sequencial_nota_entrada = 601"
                        " and sequencial_titulo_pagar > 5000"),
                  "3/900");
        db().adminExec("delete from trelm_fin.custo_titulo_pagar where sequencial_titulo_pagar > 5000;"
                       "delete from trelm_fin.titulo_pagar where sequencial_titulo_pagar > 5000;");
    }
}

// --- one own series for manual notes and settlement invoices -------------------------------------

class NotasConcorrentesTest : public NotaAvulsaTest {
protected:
    // Every number of the company's own series, in both tables.
    std::vector<long> numerosSerie(int empresa, const char* especie, int serie)
    {
        const std::string e = std::to_string(empresa), s = std::to_string(serie);
        const std::string lista =
            admin("select coalesce(string_agg(n::text, ',' order by n), '') from ("
                  " select nota_saida n from trelm_mat.nota_saida where codigo_empresa = " + e + " and upper(especie) = upper('" +
                  especie + "') and serie = " + s +
                  " union all select trelm_mat.numero_nota(nota_entrada) from trelm_mat.nota_entrada where codigo_empresa = " + e +
                  " and upper(especie) = upper('" + especie + "') and serie = '" + s + "' and origem in ('F', 'D')) x");
        std::vector<long> r;
        for (const QString& n : QString::fromStdString(lista).split(QLatin1Char(','), Qt::SkipEmptyParts))
            r.push_back(n.toLong());
        return r;
    }
    static void confereAvisos(const std::vector<Saida>& r)
    {
        // A clerk whose number was taken meanwhile is told the number its note got.
        for (const Saida& s : r) {
            if (!s.feito || s.mostrado.isEmpty() || s.mostrado == s.resultado)
                continue;
            const QString aviso = QString::fromUtf8("O número %1 já foi usado por outra nota desta série. A nota será gravada com o número %2.")
                                      .arg(s.mostrado, s.resultado);
            EXPECT_TRUE(s.mensagens.contains(aviso)) << s.mensagens.join(QLatin1Char('|')).toStdString();
        }
    }
};

TEST_F(NotasConcorrentesTest, NotasManuaisENotaDoAcertoNaoRepetemNumeroDaSerie)
{
    const QStringList nota = {QStringLiteral("nota"), QStringLiteral("1")};
    const QStringList acerto = {QStringLiteral("nota-acerto"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NF")};
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        const std::vector<long> antes = numerosSerie(1, "NF", 1);
        const auto r = trabalham(db().conninfo(), {nota, nota, acerto});
        EXPECT_EQ(erros(r), "");
        // Both notes were shown the same next number; the three documents took three numbers.
        EXPECT_EQ(r[0].mostrado, r[1].mostrado);
        const std::vector<long> depois = numerosSerie(1, "NF", 1);
        ASSERT_EQ(depois.size(), antes.size() + 3);
        EXPECT_EQ(std::set<long>(depois.begin(), depois.end()).size(), depois.size()) << "a number twice in the series";
        EXPECT_EQ(depois.back(), antes.back() + 3);
        confereAvisos(r);
    }
}

TEST_F(NotasConcorrentesTest, NumerosDeNFeSeguemUmAoOutroENotaNaoGravadaNaoGastaNumero)
{
    // Company 2 issues NF-e in production: each note's number comes from its series' counter.
    const QStringList nota = {QStringLiteral("nota"), QStringLiteral("2")};
    const long notas = std::stol(admin("select count(*) from trelm_mat.nota_saida where codigo_empresa = 2"));
    long proximo = 0;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        // Two notes saved at once and one left unsaved.
        const auto r = trabalham(db().conninfo(), {nota, nota, nota}, 1);
        EXPECT_EQ(erros(r), "");
        EXPECT_TRUE(r[0].mostrado == r[1].mostrado && r[1].mostrado == r[2].mostrado);
        if (rodada > 0)
            EXPECT_EQ(r[2].mostrado.toLong(), proximo) << "the number shown last round was not kept by the note left unsaved";
        ASSERT_TRUE(r[0].feito && r[1].feito);
        EXPECT_FALSE(r[2].feito);
        const long a = r[0].resultado.toLong(), b = r[1].resultado.toLong();
        EXPECT_EQ(std::min(a, b), r[0].mostrado.toLong());
        EXPECT_EQ(std::max(a, b), std::min(a, b) + 1);
        confereAvisos(r);
        proximo = std::max(a, b) + 1;
    }
    EXPECT_EQ(admin("select count(*) from trelm_mat.nota_saida where codigo_empresa = 2"), std::to_string(notas + 2 * kRodadas));
}

// --- cargo manifests -----------------------------------------------------------------------------

class ManifestosConcorrentesTest : public FretesTest {};

TEST_F(ManifestosConcorrentesTest, ManifestosGravadosJuntosTemNumerosDiferentes)
{
    db().adminExec("insert into trelm_pec.manifesto_carga (id_manifesto_carga, numero_manifesto, situacao, codigo_empresa)"
                   " values (1, 5, 'G', 1), (2, 9, 'G', 2)");
    const QStringList clerk = {QStringLiteral("manifesto")};
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        const long antes = std::stol(admin("select max(numero_manifesto) from trelm_pec.manifesto_carga"));
        const auto r = trabalham(db().conninfo(), {clerk, clerk, clerk});
        EXPECT_EQ(erros(r), "");
        std::set<long> gravados;
        for (const Saida& s : r) {
            EXPECT_TRUE(s.feito);
            EXPECT_EQ(s.mostrado.toLong(), antes + 1);
            gravados.insert(s.resultado.toLong());
            if (s.resultado != s.mostrado)
                EXPECT_TRUE(s.mensagens.contains(
                    QString::fromUtf8("O número %1 já foi usado por outro manifesto. O manifesto será gravado com o número %2.")
                        .arg(s.mostrado, s.resultado)))
                    << s.mensagens.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(gravados, (std::set<long>{antes + 1, antes + 2, antes + 3}));
        EXPECT_EQ(admin("select count(*) - count(distinct numero_manifesto) from trelm_pec.manifesto_carga"), "0");
    }
    // The key stands behind the numbering.
    EXPECT_THROW(db().adminExec("insert into trelm_pec.manifesto_carga (id_manifesto_carga, numero_manifesto) values (3, 5)"),
                 std::exception);
}

} // namespace
} // namespace trelm::test
