// A receivable's fine and daily interest under each calculation method: stored by the method in
// a title typed in the editor and in one an outgoing note generates, then read back the same way
// wherever they are charged: the slip's fine lines and placeholders, the fine the slip service
// registers, the note slips' printed slip and COM component hand-over, the package's fine,
// interest and updated value 10 days after the due date (which the liquidation proposes), and
// the title a complementary slip makes of the updated value. Titles of 1.000,00.
#include "tests/receivables/TituloReceberFixture.h"

#include "bank_slips/BoletosNotas.h"
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "bank_slips/ConsultasBoleto.h"
#include "bank_slips/PreenchimentoBoleto.h"
#include "bank_slips/U_PlugBoleto.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/com/Automation.h"
#include "tests/support/ImpressorasGravadas.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace trelm::test {
namespace {

// What the COM slip component was handed for the document ("member=value").
class ComponenteGravador : public com::Server {
public:
    void accessed(const com::Access& a) override
    {
        if (a.kind == com::Access::Kind::Put && a.path == QLatin1String("DocumentosCobranca[0]"))
            membros << a.member + QLatin1Char('=') + a.value.toString();
    }
    QVariant invoke(com::Object&, const QString&, const QVariantList&) override { return {}; }
    QStringList membros;
};

// What one method gives, for the typed title and the note's.
struct Leitura {
    double gravadoDigitado = 0, gravadoNota = 0; // MULTA or MORA_DIARIA as stored
    QString linhaMulta;                          // the fine line the slip prints ("" when none)
    QString linhaBbm;                            // the amount of bank 107's line under "METODO_H"
    QString servico;                             // the fine the slip service registers
    QString marcadores;                          // "<multa>|<valor multa>|<valor mora diaria>"
    qint64 moraDoBoleto = 0;                     // the slip's interest a day, in cents
    bool notaImprimeLinha = false;               // the note's printed slip shows the same line
    QStringList com;                             // fine and interest members handed to the component
    QString pacote;                              // fine / interest / updated value, both titles
    QString complementar;                        // the complementary title: value / the column
};

class MultaMoraTituloTest : public TituloReceberDetalheTest {
protected:
    void SetUp() override
    {
        TituloReceberDetalheTest::SetUp();
        // Bank 341 collects the species 7 at its default account 901, whose slips are being approved;
        // note 950 of 1.000,00 was issued 10 days ago and falls due that day.
        db().adminExec(
            "insert into trelm_fin.banco (codigo_banco, nome, sequencial_conta_corrente) values (341, 'ITAU', 901);"
            "insert into trelm_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome)"
            " values (901, 341, '0457', '1', 'CENTRO');"
            "insert into trelm_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, codigo_empresa,"
            " numero_conta, digito, nome, ativa, nosso_numero_ini, nosso_numero_fim) values (901, 341, 901, 1, '12345', '6',"
            " 'COBRANCA ITAU', 'S', 1, 999999);"
            "insert into trelm_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, sequencial_especie_titulo,"
            " codigo_empenho) values (7, 'COBRANCA ITAU', 'CO', 341, 1, 100);"
            "insert into trelm_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente,"
            " homologado, versao_chave_boleto) values (1, 7, 901, 0, 1);"
            "insert into trelm_fin.parametros (codigo_empresa, caminho_imagens_cobrebemx) values (1, 'C:\\Imagens');"
            "insert into trelm_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, valor_total,"
            " data_emissao) values (950, 9500, 1, 10, 1000, current_date - 10);"
            "update trelm.config_trelm set calculo_faturamento = 'METODO_E'");
        anterior_ = com::registerClass(bank_slips::kProgIdCobreBemX, [this](const QVariantMap&) {
            componente_ = std::make_shared<ComponenteGravador>();
            return componente_;
        });
    }
    void TearDown() override
    {
        com::registerClass(bank_slips::kProgIdCobreBemX, anterior_);
        TituloReceberDetalheTest::TearDown();
    }

    // Title 1 typed as a "Diversos" title of species 7 for 1.000,00 and the title note 950
    // generates, under the methods and the species' fine and daily percents given; both fall due
    // 10 days ago. Returns the note's title.
    double titulos(const char* calculoMulta, const char* calculoMora, double multa, double mora)
    {
        db().adminExec(QStringLiteral("update trelm.config_trelm set calculo_multa = '%1', calculo_mora = '%2';"
                                      "update trelm_fin.especie_cobranca set multa = %3, percentual_mora_diaria = %4"
                                      " where id_especie_cobranca = 7;"
                                      "update trelm_fin.titulo_receber set multa = 0, mora_diaria = 0 where sequencial_titulo_receber = 1;"
                                      "delete from trelm_fin.relacionamento_titulo_receber where sequencial_nota_saida = 950;"
                                      "delete from trelm_fin.titulo_receber where sequencial_nota_saida = 950;"
                                      "update trelm_fin.conta_corrente set utiliza_cobrebemx = 0")
                           .arg(QLatin1String(calculoMulta), QLatin1String(calculoMora))
                           .arg(multa)
                           .arg(mora)
                           .toStdString());
        ScriptedDialogs d;
        edita(1, d, [](TF_Titulo_Receber_Novo_Detalhe& e) {
            dataset::Query& q = *e.MainTable;
            q.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).setValue(7);
            e.edtEspecieCobrancaExit();
            q.fieldByName(QStringLiteral("VALOR")).setValue(1000);
            e.edtValorExit();
            e.B_Grava->click();
        }).B_AlteraClick();
        EXPECT_EQ(d.remaining(), 0);
        db().adminExec("update trelm_fin.titulo_receber set data_vencimento = current_date - 10,"
                       " data_vencimento_original = current_date - 10 where sequencial_titulo_receber = 1");
        sessao().execute(QStringLiteral("BEGIN TRELM_VEN.PKG_NOTA_SAIDA.GERA_TITULO(950, NULL, 7, NULL); COMMIT; END;"));
        return std::stod(valor("select sequencial_titulo_receber from trelm_fin.titulo_receber where sequencial_nota_saida = 950"));
    }

    Leitura le(const char* coluna, double nota)
    {
        Leitura l;
        const auto gravado = [&](double titulo) {
            return std::stod(valor("select " + std::string(coluna) + " from trelm_fin.titulo_receber where sequencial_titulo_receber = " +
                                   std::to_string(qlonglong(titulo))));
        };
        l.gravadoDigitado = gravado(1);
        l.gravadoNota = gravado(nota);
        // The species' settings change after the titles were stored: every slip keeps the title's own.
        db().adminExec("update trelm_fin.especie_cobranca set multa = 9, percentual_mora_diaria = 9 where id_especie_cobranca = 7");

        // The typed title's row of the slip query (the one the slip dialog and the slip service
        // read too), filled as the receivables' slips fill it.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, 1.0);
        const db::Result r = sessao().execute(
            AlternaTrechosSQL(AlternaTrechosSQL(bank_slips::SqlBoletoLaser(), {QStringLiteral("CRITERIO-01")}, false),
                              {QStringLiteral("CRITERIO-00")}, true),
            db::Params()
                .set(QStringLiteral("DATA_BASE"), QDateTime(QDate::currentDate(), QTime()), db::FieldType::DateTime)
                .set(QStringLiteral("OPCAO_VALOR"), 0, db::FieldType::Integer));
        EXPECT_EQ(r.rowCount(), 1);
        const bank_slips::LinhaBoleto linha = bank_slips::LinhaBoleto::daConsulta(r);
        bank_slips::ContextoPreenchimento ctx;
        ctx.metodoFaturamento = QStringLiteral("METODO_E");
        ctx.calculoMora = BuscaConfig("calculo_mora").toString();
        bank_slips::FontesBanco fontes;
        bank_slips::PreenchimentoBoleto fill(ctx, fontes);
        TgbTitulo boleto(nullptr);
        fill.Preenche(linha, boleto);
        for (const QString& i : boleto.Instrucoes)
            if (i.startsWith(QStringLiteral("Apos o vencimento cobrar")))
                l.linhaMulta = i;
        l.moraDoBoleto = boleto.ValorMoraJuros.centavos();
        bank_slips::ResultadoPreenchimento resultado;
        l.marcadores = fill.SubstituiMarcadores(QStringLiteral("<multa>|<valor multa>|<valor mora diaria>"), linha, 0, resultado);
        bank_slips::ContextoPreenchimento ctxH = ctx;
        ctxH.metodoFaturamento = QStringLiteral("METODO_H");
        bank_slips::PreenchimentoBoleto fillH(ctxH, fontes);
        TgbTitulo bbm(nullptr);
        fillH.Preenche(bank_slips::LinhaBoleto(linha).define(QStringLiteral("CODIGO_BANCO"), 107), bbm);
        const QString cobrar = QStringLiteral("Após o vencimento cobrar R$");
        for (const QString& i : bbm.Instrucoes)
            if (i.startsWith(cobrar))
                l.linhaBbm = i.mid(cobrar.size()).section(u' ', 0, 0);
        {
            dataset::Query q(&Database1());
            q.setSql(AlternaTrechosSQL(AlternaTrechosSQL(bank_slips::SqlBoletoLaser(), {QStringLiteral("CRITERIO-01")}, false),
                                       {QStringLiteral("CRITERIO-00")}, true));
            q.setParam(QStringLiteral("DATA_BASE"), QDateTime(QDate::currentDate(), QTime()), db::FieldType::DateTime);
            q.setParam(QStringLiteral("OPCAO_VALOR"), 0, db::FieldType::Integer);
            q.open();
            l.servico = QString::fromStdString(
                bank_slips::MontarObjetoMapeado(q, bank_slips::MapaCamposBoleto())["TituloValorMultaTaxa"].get<std::string>());
        }

        // The note's slip, printed by the note slips' laser run, then handed to the COM component.
        {
            ImpressorasGravadas impressoras;
            bank_slips::ImprimeBoletosNotas(nullptr, {950.0}, 341, QDateTime(QDate::currentDate(), QTime()), true);
            l.notaImprimeLinha = !l.linhaMulta.isEmpty() && impressoras.mostra(l.linhaMulta);
        }
        db().adminExec("update trelm_fin.conta_corrente set utiliza_cobrebemx = 1");
        bank_slips::ImprimeBoletosNotas(nullptr, {950.0}, 341, QDateTime(QDate::currentDate(), QTime()), true);
        if (componente_)
            for (const QString& m : componente_->membros)
                if (m.contains(QStringLiteral("Multa")) || m.contains(QStringLiteral("Juros")))
                    l.com << m;
        componente_.reset();

        // The package's fine, interest and updated value today, 10 days after the due date.
        QStringList pacote;
        for (const double titulo : {1.0, nota}) {
            const db::Result p = sessao().execute(
                QStringLiteral("SELECT TRELM_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(:T, TRUNC(SYSDATE)),"
                               " TRELM_FIN.PKG_TITULO_RECEBER.VALOR_MORA(:T, TRUNC(SYSDATE)),"
                               " TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:T, TRUNC(SYSDATE)) FROM DUAL"),
                db::Params().set(QStringLiteral("T"), titulo, db::FieldType::Float));
            pacote << QStringLiteral("%1 / %2 / %3")
                          .arg(p.value(0, 0).toDouble(), 0, 'f', 2)
                          .arg(p.value(0, 1).toDouble(), 0, 'f', 2)
                          .arg(p.value(0, 2).toDouble(), 0, 'f', 2);
        }
        l.pacote = pacote.join(QStringLiteral(" | "));

        // A complementary slip of the typed title's updated value today.
        const std::string empenho = valor("select codigo_empenho from trelm_fin.titulo_receber where sequencial_titulo_receber = 1");
        sessao().execute(QStringLiteral("BEGIN TRELM_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(1, 'C-1', %1, 7, 341, 901, "
                                        "TRUNC(SYSDATE) + 5, 'C', 'VT'); COMMIT; END;")
                             .arg(QString::fromStdString(empenho)));
        const std::string novo = valor("select max(sequencial_titulo_destino) from trelm_fin.item_conversao_receber");
        l.complementar = QString::fromStdString(valor("select round(valor, 2)::float8 || ' / ' || round(" + std::string(coluna) +
                                                      ", 4)::float8 from trelm_fin.titulo_receber where sequencial_titulo_receber = " + novo));
        sessao().execute(QStringLiteral("BEGIN TRELM_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(1); COMMIT; END;"));
        return l;
    }

private:
    com::ServerFactory anterior_;
    std::shared_ptr<ComponenteGravador> componente_;
};

TEST_F(MultaMoraTituloTest, FineByItsMethod)
{
    struct Caso {
        const char* metodo;
        double percentual;
        double gravado;
        const char* linha, *bbm, *servico, *marcadores, *com, *pacote, *complementar;
    };
    // Lower case in the configuration reads as the method all the same.
    const Caso casos[] = {
        {"METODO_C", 2.5, 25.0, "Apos o vencimento cobrar 2,5%", "25,00", "2,5", "2,50|25,00|0,00", "valorMultaAtraso=25",
         "25.00 / 0.00 / 1025.00 | 25.00 / 0.00 / 1025.00", "1025 / 25.625"},
        {"METODO_A", 2.5, 2.5, "Apos o vencimento cobrar 2,5%", "25,00", "2,5", "2,50|25,00|0,00", "PercentualMultaAtraso=2.5",
         "25.00 / 0.00 / 1025.00 | 25.00 / 0.00 / 1025.00", "1025 / 2.5"},
        {"metodo_a", 2.5, 2.5, "Apos o vencimento cobrar 2,5%", "25,00", "2,5", "2,50|25,00|0,00", "PercentualMultaAtraso=2.5",
         "25.00 / 0.00 / 1025.00 | 25.00 / 0.00 / 1025.00", "1025 / 2.5"},
        {"METODO_B", 2.5, 2.5, "Apos o vencimento cobrar 2,5%", "25,00", "2,5", "2,50|25,00|0,00", "valorMultaAtraso=25",
         "25.00 / 0.00 / 1025.00 | 25.00 / 0.00 / 1025.00", "1025 / 2.5"},
        // The note slips' own case: a note's receivable of 1.000,00 with a 2 % fine.
        {"METODO_C", 2.0, 20.0, "Apos o vencimento cobrar 2%", "20,00", "2", "2,00|20,00|0,00", "valorMultaAtraso=20",
         "20.00 / 0.00 / 1020.00 | 20.00 / 0.00 / 1020.00", "1020 / 20.4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.metodo) + " " + std::to_string(c.percentual));
        const Leitura l = le("multa", titulos(c.metodo, "METODO_B", c.percentual, 0));
        EXPECT_DOUBLE_EQ(l.gravadoDigitado, c.gravado);
        EXPECT_DOUBLE_EQ(l.gravadoNota, c.gravado);
        EXPECT_EQ(l.linhaMulta.toStdString(), c.linha);
        EXPECT_EQ(l.linhaBbm.toStdString(), c.bbm);
        EXPECT_EQ(l.servico.toStdString(), c.servico);
        EXPECT_TRUE(l.notaImprimeLinha);
        EXPECT_EQ(l.marcadores.toStdString(), c.marcadores);
        EXPECT_EQ(l.com.join(u' ').toStdString(), std::string("ValorJurosDiaAtraso=0 ") + c.com);
        EXPECT_EQ(l.pacote.toStdString(), c.pacote);
        EXPECT_EQ(l.complementar.toStdString(), c.complementar);
    }
}

TEST_F(MultaMoraTituloTest, DailyInterestByItsMethod)
{
    struct Caso {
        const char* metodo;
        double gravado;
        const char* com, *complementar;
    };
    // 0,33 % a day of 1.000,00: 3,30 a day, 33,00 for the 10 days; the complementary title of
    // 1.033,00 keeps the 0,33 %.
    const Caso casos[] = {
        {"METODO_C", 0.33, "PercentualJurosDiaAtraso=0.33", "1033 / 0.33"},
        {"metodo_c", 0.33, "PercentualJurosDiaAtraso=0.33", "1033 / 0.33"},
        {"METODO_A", 3.3, "ValorJurosDiaAtraso=3.3", "1033 / 3.4089"},
        {"METODO_B", 3.3, "ValorJurosDiaAtraso=3.3", "1033 / 3.4089"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo);
        const Leitura l = le("mora_diaria", titulos("METODO_B", c.metodo, 0, 0.33));
        EXPECT_DOUBLE_EQ(l.gravadoDigitado, c.gravado);
        EXPECT_DOUBLE_EQ(l.gravadoNota, c.gravado);
        EXPECT_EQ(l.moraDoBoleto, 330);
        EXPECT_EQ(l.marcadores.toStdString(), "0,00|0,00|3,30");
        EXPECT_EQ(l.com.join(u' ').toStdString(), std::string(c.com) + " valorMultaAtraso=0");
        EXPECT_EQ(l.pacote.toStdString(), "0.00 / 33.00 / 1033.00 | 0.00 / 33.00 / 1033.00");
        EXPECT_EQ(l.complementar.toStdString(), c.complementar);
    }
}

// The liquidation and the slips pass a day; a complementary slip passes the clock with its time of
// day. Either way the fine starts the day after the due date and the interest counts whole days:
// 2,5 % and 0,33 % a day of 1.000,00.
TEST_F(MultaMoraTituloTest, ADateWithItsTimeOfDayCountsByItsDay)
{
    titulos("METODO_C", "METODO_C", 2.5, 0.33);
    const QDate vencimento = QDate::fromString(QString::fromStdString(valor(
                                                   "select to_char(data_vencimento, 'YYYY-MM-DD') from trelm_fin.titulo_receber"
                                                   " where sequencial_titulo_receber = 1")),
                                               Qt::ISODate);
    struct Caso {
        int dias;
        QTime hora;
        const char* pacote; // fine / interest / updated value
    };
    const Caso casos[] = {
        {0, QTime(0, 0), "0.00 / 0.00 / 1000.00"},
        {0, QTime(18, 30), "0.00 / 0.00 / 1000.00"},
        {10, QTime(0, 0), "25.00 / 33.00 / 1058.00"},
        {10, QTime(18, 30), "25.00 / 33.00 / 1058.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.dias) + " " + c.hora.toString().toStdString());
        const db::Result p = sessao().execute(
            QStringLiteral("SELECT TRELM_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(1, :D), TRELM_FIN.PKG_TITULO_RECEBER.VALOR_MORA(1, :D),"
                           " TRELM_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(1, :D) FROM DUAL"),
            db::Params().set(QStringLiteral("D"), QDateTime(vencimento.addDays(c.dias), c.hora), db::FieldType::DateTime));
        EXPECT_EQ(QStringLiteral("%1 / %2 / %3")
                      .arg(p.value(0, 0).toDouble(), 0, 'f', 2)
                      .arg(p.value(0, 1).toDouble(), 0, 'f', 2)
                      .arg(p.value(0, 2).toDouble(), 0, 'f', 2)
                      .toStdString(),
                  c.pacote);
    }
}

} // namespace
} // namespace trelm::test
