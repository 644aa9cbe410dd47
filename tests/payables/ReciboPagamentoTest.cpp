// The payment receipts: the layout chosen by the installation, the date window, the wording of a
// receipt of one date's payments, two suppliers giving two receipts, layout F splitting settled
// and open payables, the charges of layout A; checked on the receipts and on the page model,
// one PDF each.
#include "tests/payables/TituloPagarFixture.h"

#include "payables/ImpressaoRecibo.h"
#include "payables/ReciboPagamento.h"
#include "platform/report/Renderer.h"

#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace trelm::test {
namespace {

using payables::LayoutRecibo;

// These rules are plain functions of their arguments, so the test uses no fixture and no database.
// The tables pair each input with the expected answer, and the streamed value names the failing
// row.
TEST(ReciboPagamentoRegras, LayoutDataEReferente)
{
    // One row per value of the setting: the layout it selects, the copies that layout prints and
    // whether it asks for a payment date. An empty value and the unknown LAYOUT_X both fall back
    // to layout A, with one copy and no date.
    struct L { const char* valor; LayoutRecibo layout; int vias; bool data; };
    for (const L& c : std::vector<L>{{"LAYOUT_B", LayoutRecibo::B, 2, false}, {"LAYOUT_C", LayoutRecibo::C, 2, true},
                                     {"LAYOUT_D", LayoutRecibo::D, 1, true},  {"LAYOUT_E", LayoutRecibo::E, 2, false},
                                     {"LAYOUT_F", LayoutRecibo::F, 2, false}, {"", LayoutRecibo::A, 1, false},
                                     {"LAYOUT_X", LayoutRecibo::A, 1, false}}) {
        EXPECT_EQ(payables::LayoutDoRecibo(QString::fromLatin1(c.valor)), c.layout) << c.valor;
        EXPECT_EQ(payables::ViasDoRecibo(c.layout), c.vias) << c.valor;
        EXPECT_EQ(payables::PedeDataPagamento(c.layout), c.data) << c.valor;
    }
    // The current day is passed in as a fixed date, so the window does not move with the day the
    // test runs. Both ends are inclusive: 1970-01-01 and the day 3650 days ahead are accepted,
    // while one day beyond either end gives a null date, as does a null input.
    const QDate hoje(2026, 3, 15);
    EXPECT_TRUE(payables::DataDoRecibo(QDate(1969, 12, 31), hoje).isNull());
    EXPECT_FALSE(payables::DataDoRecibo(QDate(1970, 1, 1), hoje).isNull());
    EXPECT_FALSE(payables::DataDoRecibo(hoje.addDays(3650), hoje).isNull());
    EXPECT_TRUE(payables::DataDoRecibo(hoje.addDays(3651), hoje).isNull());
    EXPECT_TRUE(payables::DataDoRecibo(QDate(), hoje).isNull());

    // Here d is the date of the receipt and baixa the settlement date of the payable. Settled on
    // d, one payment reads total and two read final. With no settlement date, or one two days
    // after d, the wording is partial whatever the count, and a count of zero gives an empty text.
    const QDate d(2026, 3, 10);
    struct R { int qtd; QDate baixa; const char* texto; };
    for (const R& c : std::vector<R>{{1, d, "referente ao pagamento total do(s):"},
                                     {1, QDate(), "referente ao pagamento parcial do(s):"},
                                     {1, d.addDays(2), "referente ao pagamento parcial do(s):"},
                                     {2, d, "referente ao pagamento final do(s):"},
                                     {3, QDate(), "referente ao pagamento parcial do(s):"},
                                     {0, d, ""}})
        EXPECT_EQ(payables::TextoReferente(c.qtd, c.baixa, d), QString::fromLatin1(c.texto)) << c.qtd;
    // The space after the full stop belongs to the expected text. The same false flag gives the
    // neutral closing in layout F but a closing with quitação in layout B, so the flag alone does
    // not decide the wording.
    EXPECT_EQ(payables::FechoRecibo(LayoutRecibo::F, false), QStringLiteral("Por ser verdade, firmo o presente recibo. "));
    EXPECT_TRUE(payables::FechoRecibo(LayoutRecibo::B, false).contains(QStringLiteral("quitação")));
}

// Gives the receipt tests a known set of payments on top of the base fixture's data, a way to
// choose the payables, and a way to turn receipts into page texts. The selection is shared state:
// MontaRecibos receives no keys, so a test must call seleciona, or fill the list itself, before
// it.
class ReciboPagamentoTest : public TituloPagarTest {
protected:
    // The base set-up has to come first: the payments below refer to payables 1001, 1003 and 1004,
    // which are not inserted here.
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        // Existing payments are deleted so that the amounts in the tests come from these five rows
        // alone. Payable 3010 is the one paid in two parts, 300 on 1 March and 500 on 10 March,
        // the day it is settled, which makes 800. Ids 1 to 5 are taken here, so payments added by
        // a test start at 6.
        db().adminExec(
            "delete from trelm_fin.pagamento_titulo;"
            "insert into trelm_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) values "
            "(1, 'PAGAMENTO', 1, 'B'), (29, 'DEBITO AUTOMATICO', 1, 'D'), (5, 'COMPENSACAO', 0, 'X');"
            "insert into trelm_fin.movimento_bancario (sequencial_movimento_bancario, codigo_especie_movimento, documento) "
            "values (1, 'TED', '000123');"
            "insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor, "
            "numero_titulo, sequencial_especie_titulo, codigo_indice, valor, data_emissao, data_vencimento, "
            "data_vencimento_original, data_baixa, valor_pago, situacao_aprovacao, origem) values "
            "(3010, 1, 1, 10, '300/01', 1, 1, 800, date '2026-02-01', date '2026-03-10', date '2026-03-10', "
            "date '2026-03-10', 800, 'N', 'D');"
            "insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, "
            "valor_liquido, codigo_tipo_baixa, id_movimento_bancario, observacao) values "
            "(1, 1003, date '2026-03-05', 500, 500, 1, 1, 'PAGO NO CAIXA'),"
            "(2, 1004, date '2026-03-06', 100, 100, 1, null, null),"
            "(3, 3010, date '2026-03-01', 300, 300, 1, 1, null),"
            "(4, 3010, date '2026-03-10', 500, 500, 29, null, null),"
            "(5, 1001, date '2026-03-12', 200, 200, 1, null, null)");
    }
    void seleciona(std::initializer_list<int> chaves)
    {
        // The list is emptied first, so each call replaces the previous selection. Without this, a
        // test that selects several times would also get receipts for the earlier payables.
        LimpaClausulaIn(0);
        for (int c : chaves)
            InsereClausulaIn(0, double(c));
    }
    // Day first, then month, always in 2026. The invalid QTime makes Qt use midnight, so the value
    // stands for the date alone.
    static QVariant dia(int d, int m) { return QDateTime(QDate(2026, m, d), QTime()); }
    // Asks the database to spell the amount, so a receipt's words can be compared with the amount
    // the test expects without fixing the Portuguese text in the test.
    QString extenso(double valor)
    {
        return sessao().execute(QStringLiteral("SELECT TRELM.EXTENSO(:VALOR) FROM DUAL"), db::Params().set("VALOR", valor))
            .value(0, 0)
            .toString();
    }
    // The receipts laid out, one PDF written; the page texts.
    QStringList paginas(std::vector<payables::Recibo> recibos, LayoutRecibo layout)
    {
        // The receipts are taken by value because they are moved into the report, so a caller's
        // const list is copied and can be used again afterwards. The letterhead is that of company
        // 1, and the image passed is empty.
        auto r = payables::MontaRelatorioRecibo(std::move(recibos), payables::LeEmpresaRecibo(sessao(), 1), layout, QImage());
        // One rendered document serves both for the PDF and for the page texts, so the wording is
        // checked on the page model and the PDF is never parsed.
        const report::Document doc = r->relatorio.render();
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("recibo.pdf"));
        report::writePdf(doc, pdf);
        // The size has to be read while pasta is in scope, since its destructor removes the
        // directory. A missing file has size 0 and fails here too. EXPECT is used because the
        // ASSERT macros need a function returning void.
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        QStringList t;
        for (const auto& p : doc.pages)
            t << p.plainText();
        return t;
    }
};

TEST_F(ReciboPagamentoTest, AFilialDaEmpresaEOEnderecoSeguidoDoNumero)
{
    // Street and number sit in separate columns; the receipt needs them as one text joined by a
    // single space.
    sessao().execute(QStringLiteral("UPDATE TRELM_FIS.EMPRESA SET ENDERECO = 'RUA DO FRIGORIFICO', NUMERO = '100'"
                                    " WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(payables::LeEmpresaRecibo(sessao(), 1).filial, QStringLiteral("RUA DO FRIGORIFICO 100"));
}

TEST_F(ReciboPagamentoTest, DoisFornecedoresDoisRecibos)
{
    seleciona({1003, 1004});
    // Layout B asks for no payment date, so an empty QVariant is passed and the receipts cover the
    // payments of the selected payables: 500 on 1003 and 100 on 1004, each to its own supplier.
    const auto recibos = payables::MontaRecibos(sessao(), LayoutRecibo::B, QVariant());
    ASSERT_EQ(recibos.size(), 2u);
    EXPECT_EQ(recibos[0].razaoSocial, QStringLiteral("JOAO PECUARISTA DA SILVA"));
    EXPECT_DOUBLE_EQ(recibos[0].valor, 500);
    EXPECT_EQ(recibos[0].titulos, QStringLiteral("100/03"));
    EXPECT_EQ(recibos[1].razaoSocial, QStringLiteral("EXPORT TRADING CORP"));
    EXPECT_DOUBLE_EQ(recibos[1].valor, 100);
    EXPECT_FALSE(recibos[0].valorExtenso.isEmpty());
    const QStringList p = paginas(recibos, LayoutRecibo::B);
    // Two receipts of two copies give two pages, not four: both copies of a receipt share its
    // page, which is why each page is searched for the 1ª and the 2ª Via. The size is asserted
    // first because p[1] is read below.
    ASSERT_EQ(p.size(), 2);
    for (const QString& pagina : p) {
        EXPECT_TRUE(pagina.contains(QString::fromUtf8("1ª Via")));
        EXPECT_TRUE(pagina.contains(QString::fromUtf8("2ª Via")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("FRIGORIFICO TESTE")));
    }
    EXPECT_TRUE(p[1].contains(QStringLiteral("EXPORT TRADING CORP")));
}

TEST_F(ReciboPagamentoTest, LayoutFSeparaLiquidadosDosAbertos)
{
    // Both payables belong to the same supplier, so it is the settlement that makes two receipts.
    // The settled 1003 comes first, although 1001 has the lower key.
    seleciona({1003, 1001});
    const auto recibos = payables::MontaRecibos(sessao(), LayoutRecibo::F, QVariant());
    ASSERT_EQ(recibos.size(), 2u);
    EXPECT_TRUE(recibos[0].baixaLiquidada);
    EXPECT_TRUE(recibos[0].fecho.contains(QStringLiteral("quitação")));
    EXPECT_FALSE(recibos[1].baixaLiquidada);
    EXPECT_EQ(recibos[1].fecho, QStringLiteral("Por ser verdade, firmo o presente recibo. "));
    // Each receipt states what was paid on the payables it lists, in figures and in words.
    EXPECT_DOUBLE_EQ(recibos[0].valor, 500);
    EXPECT_EQ(recibos[0].titulos, QStringLiteral("100/03"));
    EXPECT_EQ(recibos[0].valorExtenso, extenso(500));
    EXPECT_DOUBLE_EQ(recibos[1].valor, 200);
    EXPECT_EQ(recibos[1].titulos, QStringLiteral("100/01"));
    EXPECT_EQ(recibos[1].valorExtenso, extenso(200)) << "a partly paid payable: the words of what was paid";
    // In layout F each payment has its own line. The document part is built from the bank movement
    // linked to the payment, with the movement kind in brackets before the number: TED and 000123
    // give (TED) 000123.
    ASSERT_EQ(recibos[0].formasPagamento.size(), 1);
    EXPECT_TRUE(recibos[0].formasPagamento[0].startsWith(QStringLiteral("Tipo: PAGAMENTO")));
    EXPECT_TRUE(recibos[0].formasPagamento[0].contains(QStringLiteral("Documento: (TED) 000123")));
    ASSERT_EQ(recibos[1].formasPagamento.size(), 1);
    EXPECT_TRUE(recibos[1].formasPagamento[0].contains(QStringLiteral("Valor : 200,00")));
    const QStringList p = paginas(recibos, LayoutRecibo::F);
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[1].contains(QStringLiteral("Por ser verdade, firmo o presente recibo.")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("R$ 200,00"))) << p[1].toStdString();
    // 700,00 would be the 500 and the 200 of the two receipts added together, so finding it would
    // mean that the page of the open payable shows more than its own payment.
    EXPECT_FALSE(p[1].contains(QStringLiteral("700,00")));
}

TEST_F(ReciboPagamentoTest, TituloDeClienteAssinadoPeloCliente)
{
    // This payable has a client code and no supplier code. Of its 300 only 120 is paid, which lets
    // the checks tell the amount paid from the value of the payable.
    db().adminExec("insert into trelm_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, cidade, uf) "
                   "values (50, 'CLIENTE DA DEVOLUCAO', 'J', '11222333000181', 'AV GOIAS', '5', 'RIO VERDE', 'GO');"
                   "insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                   "codigo_cliente, numero_titulo, sequencial_especie_titulo, codigo_indice, valor, data_emissao, "
                   "data_vencimento, data_vencimento_original, situacao_aprovacao, origem) values "
                   "(3030, 1, 1, 50, 'DEV-9', 1, 1, 300, date '2026-02-01', date '2026-03-20', date '2026-03-20', 'N', 'D');"
                   "insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, "
                   "valor_liquido, codigo_tipo_baixa) values (8, 3030, date '2026-03-08', 120, 120, 1)");
    seleciona({3030, 1001});
    // The three layouts must agree: the supplier's receipt comes first with its own 200, and the
    // client's follows with 120. A payable without a supplier must neither disappear nor be added
    // to the supplier's receipt.
    for (LayoutRecibo l : {LayoutRecibo::B, LayoutRecibo::E, LayoutRecibo::F}) {
        const auto recibos = payables::MontaRecibos(sessao(), l, QVariant());
        ASSERT_EQ(recibos.size(), 2u);
        EXPECT_EQ(recibos[0].razaoSocial, QStringLiteral("JOAO PECUARISTA DA SILVA"));
        EXPECT_DOUBLE_EQ(recibos[0].valor, 200);
        const payables::Recibo& c = recibos[1];
        EXPECT_TRUE(c.cliente);
        EXPECT_EQ(c.razaoSocial, QStringLiteral("CLIENTE DA DEVOLUCAO"));
        EXPECT_EQ(c.cidade, QStringLiteral("RIO VERDE"));
        EXPECT_FALSE(c.cgc.isEmpty());
        EXPECT_EQ(c.titulos, QStringLiteral("DEV-9"));
        EXPECT_DOUBLE_EQ(c.valor, 120);
        EXPECT_EQ(c.valorExtenso, extenso(120));
    }
    // Layout A makes one receipt per payable, so there are two here as well, and the client's name
    // must still be found without a supplier.
    const auto a = payables::MontaRecibos(sessao(), LayoutRecibo::A, QVariant());
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1].razaoSocial, QStringLiteral("CLIENTE DA DEVOLUCAO"));
}

TEST_F(ReciboPagamentoTest, PagamentosDaDataTotalFinalParcial)
{
    // Each row selects one payable and asks for the receipt of one date. Payable 3010 appears
    // twice: on 10 March its second payment settles it, so the wording is final, and on 1 March
    // the settlement is still to come, so it is partial. Final needs more than one payment, so the
    // count reaches beyond the 500 paid on the 10th itself.
    struct Caso { int chave; QVariant data; const char* referente; double valor; };
    for (const Caso& c : std::vector<Caso>{{1003, dia(5, 3), "referente ao pagamento total do(s):", 500},
                                           {3010, dia(10, 3), "referente ao pagamento final do(s):", 500},
                                           {3010, dia(1, 3), "referente ao pagamento parcial do(s):", 300},
                                           {1001, dia(12, 3), "referente ao pagamento parcial do(s):", 200}}) {
        seleciona({c.chave});
        const auto recibos = payables::MontaRecibos(sessao(), LayoutRecibo::C, c.data);
        ASSERT_EQ(recibos.size(), 1u) << c.chave;
        EXPECT_EQ(recibos[0].referente, QString::fromLatin1(c.referente)) << c.chave;
        EXPECT_DOUBLE_EQ(recibos[0].valor, c.valor) << c.chave;
        // The check covers the month in capitals with its cedilla and the year, and leaves the day
        // out.
        EXPECT_TRUE(recibos[0].dataExtenso.contains(QStringLiteral("de MARÇO de 2026"))) << c.chave;
    }
    // The loop above ends with 1001 selected, so 1003 has to be chosen again.
    seleciona({1003});
    // A compensation on the same day pays nothing: the payment is still the only one of the date
    // and its value is not spelled out.
    db().adminExec("insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, "
                   "valor_liquido, codigo_tipo_baixa) values (8, 1003, date '2026-03-05', 0, 0, 5)");
    const auto recibos = payables::MontaRecibos(sessao(), LayoutRecibo::C, dia(5, 3));
    // The number comes from the bank movement of the payment. No bank is given for that movement,
    // so nothing stands between the two spaces after Banco. The list holds a single entry, which
    // shows that the compensation of zero added no line.
    EXPECT_EQ(recibos[0].formasPagamento, QStringList{QString::fromUtf8("PAGAMENTO Nº 000123 do Banco  - ")});
    // Observations come in pairs, a heading with the payable's number and then the text of the
    // payment.
    EXPECT_EQ(recibos[0].observacoes, (QStringList{QStringLiteral("Título No. 100/03: "), QStringLiteral("PAGO NO CAIXA")}));
    // Another payable of the same number settled that day is named over its own observation.
    db().adminExec("insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                   "codigo_fornecedor, numero_titulo, sequencial_especie_titulo, codigo_indice, valor, data_emissao, "
                   "data_vencimento, data_vencimento_original, data_baixa, valor_pago, situacao_aprovacao, origem) values "
                   "(3040, 1, 1, 10, '100/03', 1, 1, 70, date '2026-02-01', date '2026-03-05', date '2026-03-05', "
                   "date '2026-03-05', 70, 'N', 'D');"
                   "insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, "
                   "valor_liquido, codigo_tipo_baixa, observacao) values (10, 3040, date '2026-03-05', 70, 70, 1, 'SEGUNDO')");
    seleciona({1003, 3040});
    const auto mesmoNumero = payables::MontaRecibos(sessao(), LayoutRecibo::C, dia(5, 3));
    // Both payables are settled and belong to the same supplier, so they share one receipt. The
    // heading must appear twice although the number is the same, which fails if headings are kept
    // apart by number instead of by payable.
    ASSERT_EQ(mesmoNumero.size(), 1u);
    EXPECT_EQ(mesmoNumero[0].observacoes,
              (QStringList{QStringLiteral("Título No. 100/03: "), QStringLiteral("PAGO NO CAIXA"), QStringLiteral("Título No. 100/03: "),
                           QStringLiteral("SEGUNDO")}));
    seleciona({1003});
    EXPECT_EQ(paginas(recibos, LayoutRecibo::C).size(), 1);
    // A supplier paid on one date on a settled and on an open payable: layout C gives a receipt to
    // each, layout D one receipt with both payments.
    db().adminExec("insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, "
                   "valor_liquido, codigo_tipo_baixa) values (9, 1001, date '2026-03-05', 50, 50, 1)");
    seleciona({1003, 1001});
    const auto c = payables::MontaRecibos(sessao(), LayoutRecibo::C, dia(5, 3));
    ASSERT_EQ(c.size(), 2u);
    // The settled payable comes first here too, with 500, and the open one follows with the 50
    // paid on the same date. The 200 paid on 12 March stays out because the date does not match.
    EXPECT_DOUBLE_EQ(c[0].valor, 500);
    EXPECT_DOUBLE_EQ(c[1].valor, 50);
    const auto d = payables::MontaRecibos(sessao(), LayoutRecibo::D, dia(5, 3));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_DOUBLE_EQ(d[0].valor, 550);
    // The numbers are joined in ascending order although 1003 was selected before 1001. The words
    // below must spell the sum, 500 + 50 = 550, and not one of the two payments.
    EXPECT_EQ(d[0].titulos, QStringLiteral("100/01, 100/03"));
    EXPECT_EQ(d[0].formasPagamento.size(), 2);
    EXPECT_EQ(d[0].valorExtenso, extenso(550));
    EXPECT_EQ(paginas(d, LayoutRecibo::D).size(), 1);
    // No payment on the date: no receipt.
    EXPECT_TRUE(payables::MontaRecibos(sessao(), LayoutRecibo::D, dia(6, 3)).empty());
    // Payable 3010 has payments on 1 and 10 March and the later date is returned. Payable 1002 has
    // none, so the result is a null value that a caller has to check before using it as a date.
    EXPECT_EQ(payables::UltimaDataPagamento(sessao(), 3010).toDateTime().date(), QDate(2026, 3, 10));
    EXPECT_TRUE(payables::UltimaDataPagamento(sessao(), 1002).isNull());
}

TEST_F(ReciboPagamentoTest, ContaTodasAsFormasDePagamento)
{
    // A payable of supplier 10 paid by the bank, by an invoice, by a payment later reversed and by
    // a value occurrence.
    db().adminExec(
        "insert into trelm_fin.movimento_bancario (sequencial_movimento_bancario, codigo_especie_movimento, documento, data) values "
        "(2, 'CHQ', '777', date '2026-03-02'), (3, 'EST', '778', date '2026-03-03');"
        "insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor, "
        "numero_titulo, sequencial_especie_titulo, codigo_indice, valor, data_emissao, data_vencimento, "
        "data_vencimento_original, data_baixa, situacao_aprovacao, origem) values "
        "(3020, 1, 1, 10, '302/01', 1, 1, 160, date '2026-02-01', date '2026-03-20', date '2026-03-20', date '2026-03-15', 'N', 'D');"
        "insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, valor_liquido, "
        "codigo_tipo_baixa) values (6, 3020, date '2026-03-01', 100, 100, 1);"
        "insert into trelm_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, data, codigo_tipo_baixa, documento, "
        "valor_bruto, valor_liquido) values (1, 3020, date '2026-03-15', 1, 'NF 55', 50, 50);"
        "insert into trelm_fin.estorno_pagamento (id_estorno_pagamento, id_movimento_estornado, id_movimento_gerado, data) "
        "values (1, 2, 3, date '2026-03-03');"
        "insert into trelm_fin.estorno_pagamento_titulo (id_estorno_pagamento_titulo, id_estorno_pagamento, sequencial_titulo_pagar, "
        "codigo_tipo_baixa, valor_bruto, valor_liquido) values (1, 1, 3020, 1, 40, 40);"
        "insert into trelm_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, campo_modificacao, "
        "atualiza_titulo) values (901, 'ABATIMENTO ACORDO', 1, 'N', 'A', 1);"
        "insert into trelm_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar, id_ocorrencia_pagar, "
        "complemento, data) values (901, 3020, 901, '10', date '2026-03-04')");
    seleciona({3020});
    // The reversal takes back what the reversed payment paid.
    const auto f = payables::MontaRecibos(sessao(), LayoutRecibo::F, QVariant());
    ASSERT_EQ(f.size(), 1u);
    // In order: the bank payment, the invoice, the payment later reversed, its reversal and the
    // occurrence. The reversed 40 counts once for and once against, so the total is 160, the value
    // of the payable.
    EXPECT_DOUBLE_EQ(f[0].valorPago, 100 + 50 + 40 - 40 + 10);
    EXPECT_DOUBLE_EQ(f[0].valor, 160);
    // The reversed payment and its reversal keep a line each, even though they cancel out. The
    // entries checked follow the dates: the cheque of 2 March, the reversal of 3 March with a
    // negative value, then the occurrence of 4 March.
    ASSERT_EQ(f[0].formasPagamento.size(), 5);
    EXPECT_TRUE(f[0].formasPagamento[1].contains(QStringLiteral("Documento: (CHQ) 777"))) << f[0].formasPagamento[1].toStdString();
    EXPECT_TRUE(f[0].formasPagamento[2].contains(QStringLiteral("Valor : -40,00"))) << f[0].formasPagamento[2].toStdString();
    EXPECT_TRUE(f[0].formasPagamento[3].contains(QStringLiteral("Documento: (OCOR.)")));
    EXPECT_TRUE(f[0].formasPagamento[4].contains(QStringLiteral("302/01")));
    // The invoice payment of the date is the last of two payments: it settled the payable.
    EXPECT_EQ(payables::UltimaDataPagamento(sessao(), 3020).toDateTime().date(), QDate(2026, 3, 15));
    // A compensation of zero is added on the day of the invoice payment. It must leave the wording
    // final, the value at 50 and a single payment line.
    db().adminExec("insert into trelm_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, "
                   "valor_liquido, codigo_tipo_baixa) values (7, 3020, date '2026-03-15', 0, 0, 5)");
    const auto c = payables::MontaRecibos(sessao(), LayoutRecibo::C, dia(15, 3));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].referente, QStringLiteral("referente ao pagamento final do(s):"));
    EXPECT_DOUBLE_EQ(c[0].valor, 50);
    ASSERT_EQ(c[0].formasPagamento.size(), 1);
    // An invoice payment has no bank movement behind it, so the number is the document stored with
    // the payment, NF 55. Its value is spelled out although the date shows one line, unlike the
    // sole payment of payable 1003.
    EXPECT_TRUE(c[0].formasPagamento[0].startsWith(QString::fromUtf8("PAGAMENTO Nº NF 55"))) << c[0].formasPagamento[0].toStdString();
    EXPECT_TRUE(c[0].formasPagamento[0].contains(QStringLiteral("no valor de")));
}

TEST_F(ReciboPagamentoTest, LayoutAUmPorTituloComEncargos)
{
    seleciona({1005, 1006});
    const auto recibos = payables::MontaRecibos(sessao(), LayoutRecibo::A, QVariant());
    ASSERT_EQ(recibos.size(), 2u);
    const auto& r = recibos[0];
    EXPECT_EQ(r.titulos, QStringLiteral("200/01"));
    EXPECT_EQ(r.recebemosDe, QStringLiteral("Recebemos de FRIGORIFICO TESTE"));
    // The run of spaces after MARÇO is part of the expected text, so the check fails if the
    // spacing after the month name changes.
    EXPECT_TRUE(r.dataVencimentoDesc.endsWith(QStringLiteral("07 de MARÇO     de 2026"))) << r.dataVencimentoDesc.toStdString();
    EXPECT_FALSE(r.valorExtenso.isEmpty());
    // An open payable's net is what it costs today, as the database computes it.
    for (const auto& x : recibos) {
        // The net must follow from the other three amounts of the same receipt. The small
        // tolerance absorbs the rounding of sums of doubles.
        EXPECT_NEAR(x.liquido, x.valor + x.acrescimos - x.descontos, 1e-9);
        // The view is asked for open payables alone, so a settled one gives an empty text. That
        // case is skipped: std::stod throws on an empty string.
        const std::string hoje = admin("select valor_liquido from trelm_fin.v_titulo_pagar where numero_titulo = '" +
                                       x.titulos.toStdString() + "' and data_baixa is null");
        if (!hoje.empty())
            EXPECT_NEAR(x.liquido, std::stod(hoje), 1e-9) << x.titulos.toStdString();
    }
    const QStringList p = paginas(recibos, LayoutRecibo::A);
    ASSERT_EQ(p.size(), 1); // two receipts of one copy on a page
    EXPECT_TRUE(p[0].contains(QStringLiteral("R E C I B O")));
}

// Layout A (the setting left empty): every receipt carries the words of its own value, also the
// second and later payables of one number, whose value may differ from the first one's.
TEST_F(ReciboPagamentoTest, LayoutAExtensoDoProprioValor)
{
    // The expected words are written out here instead of being asked from the database, so an
    // error in the spelling of an amount would show as well.
    struct Titulo { const char* numero; double valor; const char* extenso; };
    struct Caso { const char* nome; std::vector<Titulo> titulos; };
    const Caso casos[] = {
        {"um número, um título", {{"500", 1200, "mil e duzentos reais"}}},
        {"um número, dois de mesmo valor", {{"501", 300, "trezentos reais"}, {"501", 300, "trezentos reais"}}},
        {"um número, dois valores", {{"502", 1200, "mil e duzentos reais"}, {"502", 800, "oitocentos reais"}}},
        {"dois números", {{"503", 150, "cento e cinquenta reais"}, {"504", 75.5, "setenta e cinco reais e cinquenta centavos"}}},
    };
    db().adminExec("update trelm.config_trelm set imprime_recibo_pagar = null");
    // A null string stands for the empty setting and must select layout A, as the empty text does
    // in the rules test.
    const LayoutRecibo layout = payables::LayoutDoRecibo(QString());
    ASSERT_EQ(layout, LayoutRecibo::A);
    // The rows of earlier cases stay in the table, so the keys keep rising through all the cases,
    // starting at 4101.
    int chave = 4100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<int> chaves;
        for (const Titulo& t : c.titulos) {
            chaves.push_back(++chave);
            db().adminExec("insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                           "codigo_fornecedor, numero_titulo, sequencial_especie_titulo, codigo_indice, valor, data_emissao, "
                           "data_vencimento, data_vencimento_original, situacao_aprovacao, origem) values (" +
                           std::to_string(chave) + ", 1, 1, 10, '" + t.numero + "', 1, 1, " + std::to_string(t.valor) +
                           ", date '2026-02-01', date '2026-03-07', date '2026-03-07', 'N', 'D')");
        }
        // The keys are known only at run time and seleciona takes an initializer list, so the
        // selection is emptied and filled by hand in the same way.
        LimpaClausulaIn(0);
        for (int k : chaves)
            InsereClausulaIn(0, double(k));
        const auto recibos = payables::MontaRecibos(sessao(), layout, QVariant());
        // One receipt per payable, even where two have the same number and value. The loop below
        // also relies on the receipts coming back in the order of insertion.
        ASSERT_EQ(recibos.size(), c.titulos.size());
        // A page can hold more than one receipt, so the page texts are joined and the amounts are
        // counted over the whole print.
        const QString impresso = paginas(recibos, layout).join(QLatin1Char('\n'));
        for (size_t i = 0; i < recibos.size(); ++i) {
            const Titulo& t = c.titulos[i];
            EXPECT_EQ(recibos[i].titulos, QString::fromLatin1(t.numero)) << i;
            EXPECT_DOUBLE_EQ(recibos[i].valor, t.valor) << i;
            EXPECT_EQ(recibos[i].valorExtenso, QString::fromUtf8(t.extenso)) << i;
        }
        // On the pages, one line of words per receipt, each with its own amount.
        EXPECT_EQ(impresso.count(QStringLiteral("A Importância de : (")), int(recibos.size()));
        // The expected count is the number of payables in the case with the same words: two for
        // trezentos reais in the second case, one for each amount in the third. The brackets on
        // both sides make the whole amount match, not a part of a longer one. The comparison goes
        // through std::string because comparing the pointers would compare addresses.
        for (const Titulo& t : c.titulos)
            EXPECT_EQ(impresso.count(QStringLiteral("A Importância de : (") + QString::fromUtf8(t.extenso) + QStringLiteral(")")),
                      int(std::count_if(c.titulos.begin(), c.titulos.end(),
                                        [&](const Titulo& o) { return std::string(o.extenso) == t.extenso; })))
                << t.extenso;
        EXPECT_FALSE(impresso.contains(QStringLiteral("A Importância de : ()")));
    }
}

// Paid late, on its due date and early: the fine once and only when late, interest per day late,
// the discount while its date lasts (or the daily discount before the due date), never a
// negative line, and value + charges - discounts = net, on the receipt and on its page.
TEST_F(ReciboPagamentoTest, LayoutAEncargosDoDiaDoPagamento)
{
    // The encargos text goes as it is into the insert below, so its nine values must keep the
    // order of the columns there, from abatimento to taxa_boleto. The last three fields are the
    // amounts expected on the receipt.
    struct Caso {
        const char* titulo;
        const char* pago;  // settlement date
        const char* encargos;  // abatimento, multa, mora_diaria, valor_juros, desconto, tipo, data_desconto, diario, taxa
        double acrescimos, descontos, liquido;
    };
    // Every payable is worth 1000 and due on 7 March, so the net is 1000 + charges - discounts; in
    // the second case 1000 + 5 - 30 = 975. That 5 is the fixed interest, charged on the due date
    // as well. The early case takes 100 for the 10% and 10 x 2 = 20 for the days. The abated one
    // takes 50 + 10 and no daily discount, and the last is 20 days late.
    const Caso casos[] = {
        // 10 days late: fine 20 once, 10 x 1.00 interest, fixed interest 5; the discount's date has passed
        {"ATRASADO", "2026-03-17", "0, 20, 1, 5, 30, 'V', date '2026-03-05', 0, 0", 35, 0, 1035},
        // on the due date: no fine, no interest; the discount of its last day
        {"EM DIA", "2026-03-07", "0, 20, 1, 5, 30, 'V', date '2026-03-07', 0, 0", 5, 30, 975},
        // 10 days early: 10% discount and 2.00 a day early, nothing charged
        {"ANTECIPADO", "2026-02-25", "0, 20, 1, 0, 10, 'P', date '2026-03-01', 2, 0", 0, 120, 880},
        // with an abatement only the discount is taken; the slip fee is a charge
        {"ABATIDO", "2026-02-25", "50, 20, 1, 0, 10, 'V', date '2026-03-01', 2, 3.5", 3.5, 60, 943.5},
        // late with a daily discount only: nothing off, the fine once
        {"ATRASO DIARIO", "2026-03-27", "0, 20, 0, 0, 0, 'V', null, 2, 0", 20, 0, 1020},
    };
    int chave = 4000;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        ++chave;
        db().adminExec(
            "insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
            "codigo_fornecedor, numero_titulo, sequencial_especie_titulo, codigo_indice, valor, data_emissao, data_vencimento, "
            "data_vencimento_original, data_baixa, situacao_aprovacao, origem, abatimento, multa, mora_diaria, valor_juros, "
            "desconto, tipo_desconto, data_desconto, desconto_diario, taxa_boleto) values (" + std::to_string(chave) +
            ", 1, 1, 10, '" + c.titulo + "', 1, 1, 1000, date '2026-02-01', date '2026-03-07', date '2026-03-07', date '" +
            c.pago + "', 'N', 'D', " + c.encargos + ")");
        // The payables of earlier cases are still in the table; selecting this key alone keeps the
        // result at one receipt.
        seleciona({chave});
        const auto recibos = payables::MontaRecibos(sessao(), LayoutRecibo::A, QVariant());
        ASSERT_EQ(recibos.size(), 1u);
        const auto& r = recibos[0];
        EXPECT_DOUBLE_EQ(r.valor, 1000);
        EXPECT_DOUBLE_EQ(r.acrescimos, c.acrescimos);
        EXPECT_DOUBLE_EQ(r.descontos, c.descontos);
        EXPECT_DOUBLE_EQ(r.liquido, c.liquido);
        // value(0) gives an empty text if there is no page, so the checks below fail instead of
        // reading out of range.
        const QString pagina = paginas(recibos, LayoutRecibo::A).value(0);
        // The amounts are formatted the Brazilian way, with a point for thousands and a comma for
        // decimals: 1035 becomes 1.035,00. A zero is expected on the page too, as 0,00.
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        for (const auto& [rotulo, valor] : {std::pair{"ACRÉSCIMOS.......... R$ ", c.acrescimos},
                                            std::pair{"DESCONTOS........... R$ ", c.descontos},
                                            std::pair{"LÍQUIDO................... R$ ", c.liquido}})
            EXPECT_TRUE(pagina.contains(QString::fromUtf8(rotulo) + br.toString(valor, 'f', 2))) << rotulo;
        // Catches a minus sign after the currency on the whole page, so a negative amount fails
        // even on a line that is not among the three checked above.
        EXPECT_FALSE(pagina.contains(QStringLiteral("R$ -"))) << pagina.toStdString();
    }
}

} // namespace
} // namespace trelm::test
