// The laser run of the slips of outgoing notes on the real server: the refusals before anything
// is printed, and one numbered slip printed per open receivable of the notes and the bank.
#include "ImpressaoBoletoFixture.h"

#include "bank_slips/BoletosNotas.h"
#include "bank_slips/ComponenteBoletoCOM.h"
#include "platform/com/Automation.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataGrid.h"
#include "sales_invoices/ConsultasBoletoNota.h"
#include "sales_invoices/U_Nota_Faturada_Detalhe_Impressao.h"
#include "tests/support/ImpressorasGravadas.h"
#include "tests/support/ScriptedDialogs.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMap>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

class BoletosNotasTest : public ImpressaoBoletoTest {
protected:
    // Account 21 and species 3 approved for printing, in homologation.
    void homologa()
    {
        platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA", test::setting("TRELM_CHAVE_CRIPTOGRAFIA"));
        db().adminExec("insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente,"
                       " homologado, versao_chave_boleto) values (1, 3, 21, 0, 1)");
    }
};

// A COM component that records every member put ("path.member=value").
struct GravadorCOM : com::Server {
    QStringList puts;
    void accessed(const com::Access& a) override
    {
        if (a.kind == com::Access::Kind::Put)
            puts << a.fullName() + "=" + a.value.toString();
    }
    QVariant invoke(com::Object&, const QString&, const QVariantList&) override { return {}; }
    // The value last put in a member of the first document ("<nada>" when none).
    QString documento(const char* membro) const
    {
        const QString prefixo = QStringLiteral("DocumentosCobranca[0].") + QString::fromUtf8(membro) + "=";
        QString valor = QStringLiteral("<nada>");
        for (const QString& p : puts)
            if (p.startsWith(prefixo))
                valor = p.mid(prefixo.size());
        return valor;
    }
};

TEST_F(BoletosNotasTest, RecusasEUmBoletoPorTitulo)
{
    const QDateTime base(QDate(2026, 12, 18), QTime());
    ImpressorasGravadas impressoras;
    struct Caso {
        const char* nome;
        double banco;
        const char* mensagem;
    };
    const Caso recusas[] = {
        {"outro banco", 1, "Não há boletos a serem impressos para este banco!"},
    };
    for (const Caso& c : recusas) {
        ScriptedDialogs d;
        d.ok(QString::fromUtf8(c.mensagem));
        bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, c.banco, base, true);
        EXPECT_TRUE(impressoras.paginas.isEmpty()) << c.nome;
    }

    // The approved-settings guard refuses an account and species never approved: nothing printed.
    {
        ScriptedDialogs d;
        d.ok(QString::fromUtf8("Não está homologada a impressão de boleto"));
        bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 341, base, true);
        EXPECT_TRUE(impressoras.paginas.isEmpty());
    }

    // In homologation: title 1 numbered and printed.
    platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA", test::setting("TRELM_CHAVE_CRIPTOGRAFIA"));
    db().adminExec("insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente,"
                   " homologado, versao_chave_boleto) values (1, 3, 21, 0, 1)");
    bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 341, base, true);
    EXPECT_EQ(impressoras.paginas, QList<int>{1});
    EXPECT_EQ(admin("select numero_titulo_banco from trelm_fin.titulo_receber where sequencial_titulo_receber = 1"), "3000");

    // No account on the title nor on the bank.
    db().adminExec("update trelm_fin.titulo_receber set sequencial_conta_corrente = null; update trelm_fin.banco set sequencial_conta_corrente = null");
    ScriptedDialogs d;
    d.ok(QString::fromUtf8("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
    bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 0, base, true);
    EXPECT_EQ(impressoras.paginas.size(), 1);
}

// The slip window of manual note 900 through the real laser run: refused for want of slips of the
// bank or of an account, the list stays as it was with the user's notes selected, to try another
// bank; refused by the approved-settings guard or printed, the list is read again.
TEST_F(BoletosNotasTest, JanelaReabreListaSoQuandoARodadaSegue)
{
    db().adminExec("update trelm_mat.nota_saida set codigo_cliente = 1500, valor_total = 100 where sequencial_nota_saida = 900;"
                   "update trelm_fin.parametros set imprime_boleto_laser = 1 where codigo_empresa = 1");
    ImpressorasGravadas impressoras;
    struct Caso {
        const char* nome;
        const char* antes; // the case's data
        double banco;
        const char* mensagem; // empty: none
        bool reaberta;
        int impressos;
    };
    const Caso casos[] = {
        {"sem boletos do banco", "", 237, "Não há boletos a serem impressos para este banco!", false, 0},
        {"homologacao recusada", "", 341, "Não está homologada a impressão de boleto", true, 0},
        {"boletos impressos",
         "insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente,"
         " homologado, versao_chave_boleto) values (1, 3, 21, 0, 1)",
         341, "", true, 1},
        {"sem conta", "update trelm_fin.titulo_receber set sequencial_conta_corrente = null; update trelm_fin.banco set sequencial_conta_corrente = null",
         341, "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!", false, 1},
    };
    platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA", test::setting("TRELM_CHAVE_CRIPTOGRAFIA"));
    double total = 100;
    for (const Caso& c : casos) {
        if (*c.antes)
            db().adminExec(c.antes);
        TF_Nota_Faturada_Detalhe_Impressao j(nullptr, true);
        j.Empresa = 1;
        j.Q_Nota->setSql(sales_invoices::SqlNotaBoletoAvulsa());
        j.Q_Nota->setParam(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 900, db::FieldType::Float);
        j.abreNotas();
        j.verificaIndice(QStringLiteral("A"), 900);
        j.show();
        ASSERT_EQ(j.DBGrid1->view()->selectionModel()->selectedRows().size(), 1) << c.nome;
        j.CurrencyEdit1->setText(QString::number(c.banco));
        // Read again, the list would show the note's new total.
        const double anterior = total;
        total += 1;
        db().adminExec("update trelm_mat.nota_saida set valor_total = " + std::to_string(total) + " where sequencial_nota_saida = 900");
        ScriptedDialogs d;
        if (*c.mensagem)
            d.ok(QString::fromUtf8(c.mensagem));
        j.B_ImpressaoLaser->click();
        EXPECT_DOUBLE_EQ(j.Q_Nota->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat(), c.reaberta ? total : anterior) << c.nome;
        if (!c.reaberta)
            EXPECT_EQ(j.DBGrid1->view()->selectionModel()->selectedRows().size(), 1) << c.nome;
        EXPECT_EQ(impressoras.paginas.size(), c.impressos) << c.nome;
    }
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// A receivable whose account uses the COM slip component reaches the component, not the printer.
TEST_F(BoletosNotasTest, ContaDoComponenteCOM)
{
    struct Gravador : com::Server {
        int impressoes = 0;
        QVariant invoke(com::Object&, const QString& metodo, const QVariantList&) override
        {
            impressoes += metodo == QLatin1String("ImprimeBoletosSemPreview");
            return {};
        }
    };
    auto servidor = std::make_shared<Gravador>();
    QStringList licencas;
    const com::ServerFactory anterior = com::registerClass(bank_slips::kProgIdCobreBemX, [&](const QVariantMap& licenca) {
        licencas << licenca.value(QStringLiteral("Banco")).toString();
        return servidor;
    });
    platform::Settings::instance().setOverride("TRELM_CHAVE_CRIPTOGRAFIA", test::setting("TRELM_CHAVE_CRIPTOGRAFIA"));
    db().adminExec("update trelm_fin.conta_corrente set utiliza_cobrebemx = 1 where sequencial_conta_corrente = 21;"
                   "update trelm_fin.parametros set caminho_imagens_cobrebemx = 'C:\\Imagens';"
                   "insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente,"
                   " homologado, versao_chave_boleto) values (1, 3, 21, 0, 1)");
    ImpressorasGravadas impressoras;
    bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 0, QDateTime(QDate(2026, 12, 18), QTime()), true);
    com::registerClass(bank_slips::kProgIdCobreBemX, anterior);
    EXPECT_EQ(licencas, QStringList{QStringLiteral("341")});
    EXPECT_EQ(servidor->impressoes, 1);
    EXPECT_TRUE(impressoras.paginas.isEmpty());
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// A receivable kept in another index prints its value in reais at the window's base date, on the
// module's slip and on the COM component's document; an order note reaches the receivables of its
// order, also those related by the order alone.
TEST_F(BoletosNotasTest, ValorNoIndiceNaDataBaseEReceberDoPedido)
{
    homologa();
    db().adminExec("insert into trelm_fin.indice (codigo_indice, descricao) values (2, 'DOLAR') on conflict do nothing;"
                   "insert into trelm_fin.valor_indice (codigo_indice, data, valor) values (2, date '2026-12-01', 4), (2, date '2026-12-15', 5),"
                   " (2, date '2026-12-19', 6);"
                   "update trelm_fin.titulo_receber set codigo_indice = 2 where sequencial_titulo_receber = 1;"
                   // Title 2 is related to the note's order only.
                   "update trelm_mat.nota_saida set sequencial_pedido = 800 where sequencial_nota_saida = 900;"
                   "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_pedido) values (2, 2, 800);");
    const QDateTime base(QDate(2026, 12, 18), QTime());
    const std::string valor = admin("select valor from trelm_fin.titulo_receber where sequencial_titulo_receber = 1");
    const QString emReais = QString::number(std::stod(valor) * 5, 'f', 2).replace('.', ',');
    {
        ImpressorasGravadas impressoras;
        bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 341, base, true);
        EXPECT_EQ(impressoras.paginas, QList<int>{1}) << "a manual note: its own receivable only";
        EXPECT_TRUE(impressoras.mostra(emReais)) << emReais.toStdString();
    }
    {
        ImpressorasGravadas impressoras;
        bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 341, base, false);
        EXPECT_EQ(impressoras.paginas, (QList<int>{1, 1})) << "an order note: both receivables of its order";
    }
    {
        // The order invoiced in two notes, both selected: still one slip per receivable.
        db().adminExec("insert into trelm_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, sequencial_pedido)"
                       " values (901, 4712, 1, 800)");
        ImpressorasGravadas impressoras;
        bank_slips::ImprimeBoletosNotas(nullptr, {900.0, 901.0}, 341, base, false);
        EXPECT_EQ(impressoras.paginas, (QList<int>{1, 1})) << "two notes of one order";
    }

    // The COM component's document: the value in reais, the abatement of every numeric abatement
    // instruction (15.5 + 2.25 + 100) granted both as the discount and in the account's own text,
    // which goes on the document.
    auto servidor = std::make_shared<GravadorCOM>();
    const com::ServerFactory anterior =
        com::registerClass(bank_slips::kProgIdCobreBemX, [&](const QVariantMap&) { return servidor; });
    db().adminExec("update trelm_fin.conta_corrente set utiliza_cobrebemx = 1, observacao_boleto = 'Pague:<valor abatimento>'"
                   " where sequencial_conta_corrente = 21;"
                   "update trelm_fin.parametros set caminho_imagens_cobrebemx = 'C:\\Imagens';"
                   "insert into trelm_ven.parametros (codigo_empresa, desconto_abatimento_boleto) values (1, 1);");
    bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 341, base, true);
    com::registerClass(bank_slips::kProgIdCobreBemX, anterior);
    EXPECT_EQ(servidor->documento("ValorDocumento"), QString::number(std::stod(valor) * 5));
    EXPECT_EQ(servidor->documento("ValorDesconto"), QStringLiteral("117.75"));
    EXPECT_EQ(servidor->documento("PadroesBoleto.InstrucoesCaixa"), QString::fromUtf8("Pague: Conceder Abatimento de R$117,75 sobre o Valor do Título"));
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// Receivables of one note under the same document number (the note's), all through the COM
// component: each document carries its own receivable's value and due date with its own nosso
// número, also once the first number generated has moved the first receivable's row.
TEST_F(BoletosNotasTest, CadaDocumentoCOMComSeuTitulo)
{
    homologa();
    db().adminExec(// Titles 1, 2 and 4 to 8 of note 900, each due on its own day.
                   "update trelm_fin.titulo_receber set id_especie_cobranca = 3, codigo_cliente = 1500, codigo_empresa_local = 1,"
                   " data_emissao = date '2026-11-20', data_vencimento_original = date '2026-12-20' + sequencial_titulo_receber"
                   " where sequencial_titulo_receber in (1, 2, 4, 5, 6, 7, 8);"
                   "insert into trelm_fin.relacionamento_titulo_receber (chave, sequencial_titulo_receber, sequencial_nota_saida)"
                   " select 10 + g, g, 900 from generate_series(2, 8) g where g <> 3;"
                   "update trelm_fin.conta_corrente set utiliza_cobrebemx = 1 where sequencial_conta_corrente = 21;"
                   "update trelm_fin.parametros set caminho_imagens_cobrebemx = 'C:\\Imagens';");
    struct Gravador : com::Server {
        QMap<QString, QString> documento; // the current receivable's members as put
        QStringList documentos;           // "value|due|number" per printed receivable
        void accessed(const com::Access& a) override
        {
            const QString prefixo = QStringLiteral("DocumentosCobranca[0].");
            if (a.kind == com::Access::Kind::Put && a.fullName().startsWith(prefixo))
                documento[a.fullName().mid(prefixo.size())] = a.value.toString();
        }
        QVariant invoke(com::Object&, const QString& metodo, const QVariantList&) override
        {
            if (metodo == QLatin1String("ImprimeBoletosSemPreview")) {
                documentos << documento.value(QStringLiteral("ValorDocumento")) + QLatin1Char('|') + documento.value(QStringLiteral("DataVencimento")) +
                                  QLatin1Char('|') + documento.value(QStringLiteral("NossoNumero"));
                documento.clear();
            }
            return {};
        }
    };
    auto servidor = std::make_shared<Gravador>();
    const com::ServerFactory anterior =
        com::registerClass(bank_slips::kProgIdCobreBemX, [&](const QVariantMap&) { return servidor; });
    ImpressorasGravadas impressoras;
    // The rows of one note and document number come in whatever order the server's plan gives
    // them; at volume it groups the distinct rows by hashing, as here.
    Database1().execute(QStringLiteral("SELECT SET_CONFIG('enable_sort', 'off', 0 = 1) FROM DUAL"), db::Params());
    bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 341, QDateTime(QDate(2026, 12, 18), QTime()), true);
    Database1().execute(QStringLiteral("SELECT SET_CONFIG('enable_sort', 'on', 0 = 1) FROM DUAL"), db::Params());
    com::registerClass(bank_slips::kProgIdCobreBemX, anterior);

    const auto esperado = [&](int titulo) {
        const std::string t = std::to_string(titulo);
        return QString::fromStdString(admin("select valor::float8 || '|' || to_char(data_vencimento_original, 'DD/MM/YYYY') || '|' ||"
                                            " numero_titulo_banco from trelm_fin.titulo_receber where sequencial_titulo_receber = " + t));
    };
    QStringList impressos = servidor->documentos;
    impressos.sort();
    QStringList titulos;
    for (int t : {1, 2, 4, 5, 6, 7, 8})
        titulos << esperado(t);
    titulos.sort();
    EXPECT_EQ(impressos, titulos) << impressos.join(u' ').toStdString();
    EXPECT_TRUE(impressoras.paginas.isEmpty());
}

} // namespace
} // namespace trelm::test

namespace trelm::test {
namespace {

// A receivable kept in another index: its daily interest reaches the slip and the COM document in
// reais at the base date, like its value (MORA_DIARIA 0,5 on 101 valued at 5).
TEST_F(BoletosNotasTest, JurosNoIndiceNaDataBase)
{
    homologa();
    db().adminExec("insert into trelm_fin.indice (codigo_indice, descricao) values (2, 'DOLAR') on conflict do nothing;"
                   "insert into trelm_fin.valor_indice (codigo_indice, data, valor) values (2, date '2026-12-15', 5);"
                   "update trelm_fin.titulo_receber set codigo_indice = 2 where sequencial_titulo_receber = 1;"
                   "update trelm_fin.parametros set caminho_imagens_cobrebemx = 'C:\\Imagens';");
    const QDateTime base(QDate(2026, 12, 18), QTime());
    struct Caso {
        const char* calculoMora;
        qint64 moraNoBoleto;   // ValorMoraJuros, four decimals
        const char* membroCOM; // the document's interest and its value
        const char* valorCOM;
    };
    const Caso casos[] = {
        {"METODO_A", 25000, "ValorJurosDiaAtraso", "2.5"},   // an amount: 0,5 dollar a day
        {"METODO_C", 25250, "PercentualJurosDiaAtraso", "0.5"}, // a percent of 505,00
    };
    for (const Caso& c : casos) {
        db().adminExec("update trelm.config_trelm set calculo_mora = '" + std::string(c.calculoMora) + "'");
        // The module's slip, from the run's own row.
        dataset::Query q(&Database1());
        q.setSql(bank_slips::SqlBoletosNotas(1, true));
        q.setParam(QStringLiteral("NOTA_0"), 900, db::FieldType::Float);
        q.setParam(QStringLiteral("BANCO"), 341, db::FieldType::Float);
        q.setParam(QStringLiteral("DATA_BASE"), base, db::FieldType::DateTime);
        q.setParam(QStringLiteral("OPCAO_VALOR"), 0, db::FieldType::Float);
        q.open();
        ASSERT_EQ(q.recordCount(), 1) << c.calculoMora;
        bank_slips::ContextoPreenchimento ctx;
        ctx.calculoMora = QString::fromLatin1(c.calculoMora);
        ctx.impressaoDireta = ctx.notasSaida = true;
        bank_slips::FontesBanco fontes;
        TgbTitulo boleto;
        bank_slips::PreenchimentoBoleto(ctx, fontes).Preenche(bank_slips::LinhaBoleto::daConsulta(q), boleto);
        EXPECT_EQ(boleto.ValorMoraJuros.escalado(), c.moraNoBoleto) << c.calculoMora;

        // The COM component's document.
        auto servidor = std::make_shared<GravadorCOM>();
        const com::ServerFactory anterior =
            com::registerClass(bank_slips::kProgIdCobreBemX, [&](const QVariantMap&) { return servidor; });
        db().adminExec("update trelm_fin.conta_corrente set utiliza_cobrebemx = 1 where sequencial_conta_corrente = 21");
        bank_slips::ImprimeBoletosNotas(nullptr, {900.0}, 341, base, true);
        com::registerClass(bank_slips::kProgIdCobreBemX, anterior);
        EXPECT_EQ(servidor->documento(c.membroCOM), QString::fromLatin1(c.valorCOM)) << c.calculoMora;
    }
}

} // namespace
} // namespace trelm::test
