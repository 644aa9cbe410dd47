// The amount to pay on a day and the charge-field rules of a payable. Each amount case runs
// through the editor's function and through the database function on the same payable, so the
// lists and the editor never disagree.
#include "payables/ValorTituloPagar.h"
#include "tests/payables/PayablesFixture.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using payables::ValoresTituloPagar;

// Checks the payable's calculations with tables of named cases. The cases from casos() go first
// through CalculaValorAtualizado and then, stored as a row by grava, through the database
// function, both against the same expected amount. The two tests after that need no database: one
// applies each charge rule to a copy of a starting state and compares the fields, the other
// compares typed payable numbers with their normalized form.
const QDate kSabado(2026, 3, 7);
// These names must match the real calendar, since a due date on a weekend is treated differently
// from one on a working day.
const QDate kDomingo(2026, 3, 8);
const QDate kSexta(2026, 3, 6);
const QDate kSegunda(2026, 3, 9);
const QDate kTerca(2026, 3, 10);

struct CasoValor {
    const char* nome;
    ValoresTituloPagar titulo;
    // The reference day is part of the case and never the clock, so the results do not change with
    // the date of the run.
    QDate hoje;
    double esperado;
};

// Round figures that make the expected amount easy to read: n days late gives 1000 + 20 + n. An
// invalid date stands for a payable with no original due date.
ValoresTituloPagar atrasavel(QDate vencimento)
{
    ValoresTituloPagar t;
    t.valor = 1000;
    t.multa = 20;
    t.moraDiaria = 1;
    t.vencimentoOriginal = vencimento;
    return t;
}

std::vector<CasoValor> casos()
{
    std::vector<CasoValor> c;
    {
        // A Saturday due date may still be paid on Monday without charges: 1000 + 2.5. On Tuesday
        // the delay counts from Saturday itself, not from Monday, so it is 3 days and 1025.5. The
        // slip fee is added in both cases.
        ValoresTituloPagar t = atrasavel(kSabado);
        t.taxaBoleto = 2.5;
        c.push_back({"sábado, na segunda: não vence", t, kSegunda, 1002.5});
        c.push_back({"sábado, na terça: 3 dias", t, kTerca, 1000 + 20 + 3 + 2.5});
    }
    c.push_back({"domingo, na segunda: não vence", atrasavel(kDomingo), kSegunda, 1000});
    // Friday is a working day, so Monday is already late and the weekend counts: 3 days, 1023.
    c.push_back({"sexta, na segunda: 3 dias", atrasavel(kSexta), kSegunda, 1023});
    c.push_back({"no dia do vencimento", atrasavel(kTerca), kTerca, 1000});
    c.push_back({"sem vencimento original: não vence", atrasavel(QDate()), kTerca, 1000});
    {
        // The discount is valid up to and including its date. On that day 10 means 10% of 500,
        // leaving 450, or a plain 10, leaving 490; one day later nothing comes off. Each push_back
        // copies t, so changing it afterwards leaves earlier cases alone.
        ValoresTituloPagar t;
        t.valor = 500;
        t.desconto = 10;
        t.descontoPercentual = true;
        t.dataDesconto = kTerca;
        t.vencimentoOriginal = QDate(2026, 3, 20);
        c.push_back({"desconto %", t, kTerca, 450});
        t.descontoPercentual = false;
        c.push_back({"desconto $", t, kTerca, 490});
        t.dataDesconto = kSegunda;
        c.push_back({"desconto vencido", t, kTerca, 500});
    }
    {
        // Five days early at 2 a day takes off 10. With an abatement of 100, the daily discount
        // and the dated discount are not added together: 1000 - 100 - 10 = 890. Without the
        // abatement both apply: 1000 - 10 - 10 = 980.
        ValoresTituloPagar t;
        t.valor = 1000;
        t.descontoDiario = 2;
        t.vencimentoOriginal = kTerca.addDays(5);
        c.push_back({"desconto diário, 5 dias antes", t, kTerca, 990});
        t.abatimento = 100;
        c.push_back({"abatimento e desconto diário", t, kTerca, 890});
        t.desconto = 10;
        t.dataDesconto = kTerca;
        c.push_back({"abatimento: só o desconto", t, kTerca, 890});
        t.abatimento = 0;
        c.push_back({"sem abatimento: os dois descontos", t, kTerca, 980});
    }
    {
        // Fixed interest is added on top of the fine and the 3 days of daily interest, giving
        // 1031. Once settled, the same payable owes 0.
        ValoresTituloPagar t = atrasavel(kSexta);
        t.valorJuros = 5;
        t.taxaBoleto = 3;
        c.push_back({"juros fixos e taxa do boleto", t, kSegunda, 1000 + 20 + 3 + 5 + 3});
        t.baixado = true;
        c.push_back({"baixado", t, kSegunda, 0});
    }
    return c;
}

class ValorTituloPagarTest : public PayablesTest {
protected:
    // A payable with these values in the database; its key.
    int grava(const ValoresTituloPagar& t, int seq)
    {
        // An invalid date becomes a null parameter, so the database sees the same absence as the
        // editor's function.
        auto data = [](const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); };
        db::Params p;
        p.set(QStringLiteral("SEQ"), seq, db::FieldType::Integer);
        p.set(QStringLiteral("VALOR"), t.valor, db::FieldType::Float);
        p.set(QStringLiteral("ABAT"), t.abatimento, db::FieldType::Float);
        p.set(QStringLiteral("MULTA"), t.multa, db::FieldType::Float);
        p.set(QStringLiteral("MORA"), t.moraDiaria, db::FieldType::Float);
        p.set(QStringLiteral("JUROS"), t.valorJuros, db::FieldType::Float);
        p.set(QStringLiteral("DESC"), t.desconto, db::FieldType::Float);
        p.set(QStringLiteral("TIPO"), t.descontoPercentual ? QStringLiteral("P") : QStringLiteral("V"), db::FieldType::String);
        p.set(QStringLiteral("DTDESC"), data(t.dataDesconto), db::FieldType::DateTime);
        p.set(QStringLiteral("DIARIO"), t.descontoDiario, db::FieldType::Float);
        p.set(QStringLiteral("TAXA"), t.taxaBoleto, db::FieldType::Float);
        p.set(QStringLiteral("VENC"), data(t.vencimentoOriginal), db::FieldType::DateTime);
        // The database knows a settled payable by its date, so the flag turns into a fixed day.
        p.set(QStringLiteral("BAIXA"), t.baixado ? data(QDate(2026, 3, 1)) : QVariant(), db::FieldType::DateTime);
        // VENC feeds both due dates. Without an original date the current one falls back to the
        // end of 2099, while the original stays null, which is what that case needs to test.
        executa(QStringLiteral(
                    "INSERT INTO TRELM_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                    "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, VALOR, ABATIMENTO, MULTA, MORA_DIARIA, "
                    "VALOR_JUROS, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, DESCONTO_DIARIO, TAXA_BOLETO, DATA_EMISSAO, "
                    "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_BAIXA, SITUACAO_APROVACAO) "
                    "VALUES (:SEQ, 1, 10, 'V' || :SEQ, 1, 1, :VALOR, :ABAT, :MULTA, :MORA, :JUROS, :DESC, :TIPO, :DTDESC, "
                    ":DIARIO, :TAXA, TO_DATE('01/02/2026','DD/MM/YYYY'), NVL(:VENC, TO_DATE('31/12/2099','DD/MM/YYYY')), "
                    ":VENC, :BAIXA, 'N')"),
                p);
        return seq;
    }
};

TEST_F(ValorTituloPagarTest, EditorEBancoConcordam)
{
    // Raised before each use, so every case has its own row, starting at 5001, and its own payable
    // number.
    int seq = 5000;
    for (const CasoValor& c : casos()) {
        SCOPED_TRACE(c.nome);
        EXPECT_NEAR(payables::CalculaValorAtualizado(c.titulo, c.hoje), c.esperado, 1e-9);
        db::Params p;
        // grava inserts the row before the query runs and returns the key to look up.
        p.set(QStringLiteral("T"), grava(c.titulo, ++seq), db::FieldType::Integer);
        p.set(QStringLiteral("D"), QDateTime(c.hoje, QTime(0, 0)), db::FieldType::DateTime);
        const db::Result r = executa(
            QStringLiteral("SELECT TRELM_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:T, :D) FROM DUAL"), p);
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_NEAR(r.value(0, 0).toDouble(), c.esperado, 1e-9);
    }
}

TEST(EncargosTituloPagar, CamposQueSeSeguem)
{
    using payables::EncargosTituloPagar;
    struct Caso {
        const char* nome;
        // The rule changes the structure in place, as leaving the field would in the editor.
        void (*regra)(EncargosTituloPagar&);
        // Both states are filled by position, so a field added or moved in the structure silently
        // shifts these values.
        EncargosTituloPagar antes;
        EncargosTituloPagar depois;
    };
    const QDate dia(2026, 3, 10);
    // valor, %multa, multa, %mora, mora, juros, desconto, data desconto, desconto diário
    const Caso casos[] = {
        {"multa de 2% sobre 1500", payables::SaiPercentualMulta, {1500, 2, 0, 0, 0, 0, 0, {}, 0}, {1500, 2, 30, 0, 0, 0, 0, {}, 0}},
        {"multa sem percentual fica", payables::SaiPercentualMulta, {1500, 0, 12, 0, 0, 0, 0, {}, 0}, {1500, 0, 12, 0, 0, 0, 0, {}, 0}},
        {"mora em % apaga os juros fixos", payables::SaiPercentualMora, {1000, 0, 0, 0.5, 0, 7, 0, {}, 0}, {1000, 0, 0, 0.5, 5, 0, 0, {}, 0}},
        {"juros fixos apagam a mora", payables::SaiValorJuros, {1000, 0, 0, 0.5, 5, 7, 0, {}, 0}, {1000, 0, 0, 0, 0, 7, 0, {}, 0}},
        {"juros fixos sem mora", payables::SaiValorJuros, {1000, 0, 0, 0, 0, 7, 0, {}, 0}, {1000, 0, 0, 0, 0, 7, 0, {}, 0}},
        {"desconto diário apaga o desconto", payables::SaiDescontoDiario, {1000, 0, 0, 0, 0, 0, 10, dia, 2}, {1000, 0, 0, 0, 0, 0, 0, {}, 2}},
        {"desconto apaga o desconto diário", payables::SaiDesconto, {1000, 0, 0, 0, 0, 0, 10, dia, 2}, {1000, 0, 0, 0, 0, 0, 10, dia, 0}},
        {"sem desconto, sem data", payables::SaiDesconto, {1000, 0, 0, 0, 0, 0, 0, dia, 2}, {1000, 0, 0, 0, 0, 0, 0, {}, 2}},
    };
    // Worked figures: 2% of 1500 is a fine of 30, and 0.5% of 1000 is 5 a day. A zero percentage
    // keeps the fine already typed. Daily and fixed interest exclude each other, as do the two
    // discounts, and the field just left wins. A discount of zero clears its date but spares the
    // daily discount.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EncargosTituloPagar e = c.antes;
        c.regra(e);
        EXPECT_DOUBLE_EQ(e.multa, c.depois.multa);
        EXPECT_DOUBLE_EQ(e.jurosMora, c.depois.jurosMora);
        EXPECT_DOUBLE_EQ(e.moraDiaria, c.depois.moraDiaria);
        EXPECT_DOUBLE_EQ(e.valorJuros, c.depois.valorJuros);
        EXPECT_DOUBLE_EQ(e.desconto, c.depois.desconto);
        EXPECT_EQ(e.dataDesconto, c.depois.dataDesconto);
        EXPECT_DOUBLE_EQ(e.descontoDiario, c.depois.descontoDiario);
    }
    // The second date may equal or precede the first but not follow it; an absent second date is
    // accepted.
    EXPECT_TRUE(payables::DataDescontoValida(dia, dia));
    EXPECT_TRUE(payables::DataDescontoValida(dia, dia.addDays(-1)));
    EXPECT_FALSE(payables::DataDescontoValida(dia, dia.addDays(1)));
    EXPECT_TRUE(payables::DataDescontoValida(dia, QDate()));
}

// Each character is replaced by exactly one other, so the length is kept: the eight symbols give
// eight dots. Accented vowels lose their accent and keep their case, while Ç and Ñ stay.
TEST(NumeroTituloPagar, Normalizacao)
{
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {
        {"Nº 123", "N. 123"},
        {"ÁGUA-1", "AGUA-1"},
        {"$^`~ª´º@", "........"},
        {"ÀÈÌÒÙàèìòùÄËÏÖÜ", "AEIOUaeiouAEIOU"},
        {"AÇÃO ÑÇç/2026", "AÇAO ÑÇç/2026"},
        {"", ""},
    };
    // The literals hold accented text in UTF-8, so they must be decoded as such before comparing.
    for (const auto& c : casos)
        EXPECT_EQ(payables::NormalizaNumeroTitulo(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.gravado)) << c.digitado;
}

} // namespace
} // namespace trelm::test
