// The promissory note: the two lines of a text in words closed with marks up to the label's edge,
// one note per title under key 0 with its due date and value in words, and the settled titles it
// refers to (the header alone when there are none).
#include "tests/receivables/TituloReceberFixture.h"

#include "framework/trelm/U_TRELM.h"
#include "receivables/U_RRelatorioNotaPromissoria.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

double larguraPt(const QString& texto, const report::FontSpec& f)
{
    QImage superficie(1, 1, QImage::Format_RGB32);
    superficie.setDotsPerMeterX(2835);
    superficie.setDotsPerMeterY(2835);
    return QFontMetricsF(report::toQFont(f), &superficie).horizontalAdvance(texto);
}

TEST(NotaPromissoriaRegras, TwoLinesClosedWithMarks)
{
    const report::FontSpec f{QStringLiteral("Arial"), 10};
    const double largura = 100; // mm
    const QString marcas80 = QString(" *").repeated(80);
    // A short text: its line is filled with marks, the second line is marks only.
    auto [a1, a2] = receivables::DuasLinhas(QStringLiteral("dez reais"), f, largura);
    EXPECT_TRUE(a1.startsWith(QStringLiteral("dez reais * *")));
    EXPECT_TRUE(a1.endsWith(marcas80));
    EXPECT_TRUE(a2.remove(QLatin1Char('*')).trimmed().isEmpty());
    // Before the closing marks, each printed line fits the label and the next word would not.
    const QString primeira = a1.left(a1.size() - marcas80.size());
    EXPECT_LE(larguraPt(primeira, f), largura * 72 / 25.4);
    EXPECT_GT(larguraPt(primeira + QStringLiteral(" *"), f), largura * 72 / 25.4);
    // A long text breaks between words; what does not fit in two lines is not printed.
    const QString longo = QStringLiteral("novecentos e noventa e nove milhões, novecentos e noventa e nove mil, novecentos e "
                                         "noventa e nove reais e noventa e nove centavos");
    auto [b1, b2] = receivables::DuasLinhas(longo, f, 60);
    EXPECT_TRUE(longo.startsWith(b1.left(b1.size() - marcas80.size())));
    EXPECT_FALSE(b2.startsWith(QLatin1Char('*')));
    EXPECT_TRUE(longo.contains(b2.left(b2.indexOf(QStringLiteral(" *")))));
}

class NotaPromissoriaTest : public TituloReceberTest {};

TEST_F(NotaPromissoriaTest, OneNotePerKeyWithItsWordsAndSettledTitles)
{
    db().adminExec("update trelm_fin.cliente set cgc = '12.345.678/0001-90', inscricao_estadual = '1020', endereco = 'RUA A', "
                   "numero = '10', bairro = 'CENTRO', cidade = 'GOIANIA', estado = 'GO' where codigo_cliente in (10, 14);"
                   "update trelm_fis.empresa set cgc = '01.234.567/0001-00', cidade = 'ANAPOLIS' where codigo_empresa = 1;"
                   "update trelm_fin.titulo_receber set data_vencimento = date '2027-03-05' where sequencial_titulo_receber = 1;"
                   // Title 2 was paid by a bank receipt the note of title 1 refers to.
                   "insert into trelm_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, "
                   "codigo_tipo_baixa, data, valor_bruto, valor_liquido) values (77, 2, null, date '2026-03-01', 10.50, 10.50);"
                   "insert into trelm_fin.link_recebimento_nota (sequencial_titulo_receber, id_recebimento_titulo) values (1, 77)");
    LimpaClausulaIn(0);
    for (int chave : {1, 2, 5})
        InsereClausulaIn(0, chave);
    TF_RRelatorioNotaPromissoria nota(sessao());
    nota.Abre();
    const report::Document doc = nota.Documento();
    QString tudo;
    int notas = 0;
    for (const auto& p : doc.pages) {
        tudo += p.plainText() + QLatin1Char('\n');
        notas += int(p.textsContaining(QStringLiteral("NOTA PROMISSÓRIA")).size());
    }
    // Each note says "NOTA PROMISSÓRIA" in its title and in its promise.
    EXPECT_EQ(notas, 6);
    EXPECT_TRUE(tudo.contains(QStringLiteral("05 de Março de 2027"))) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("cinco dia(s) do mês de Março do ano de dois mil e vinte e sete * *")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("cem reais * *")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("R$1.234,50")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("RUA A 10 - CENTRO - GOIANIA/GO")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("RG: 1020")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("ANAPOLIS/GO, 02/01/2026")));
    // Three lists: one with title 1002, the others with their header only.
    EXPECT_EQ(tudo.count(QStringLiteral("Número Título")), 3);
    EXPECT_EQ(tudo.count(QStringLiteral("Nota Promissória referente ao(s) Título(s) :")), 1);
    EXPECT_TRUE(tudo.contains(QStringLiteral("1002")));
}

} // namespace
} // namespace trelm::test
