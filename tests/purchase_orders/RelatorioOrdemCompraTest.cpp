// The order printout and the approval attachment as page models over demo orders, and the
// attachment stored when an order closes (one row per order, replaced by a second closing).

#include "platform/report/Page.h"
#include "purchase_orders/RelatorioOrdemCompra.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"

#include <QDir>
#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace trelm;
using namespace trelm::purchase_orders;

namespace {

// Stops at the first page with a matching text. A document with no pages gives false, so an
// EXPECT_FALSE on this helper passes on an empty document too.
bool contem(const report::Document& d, const QString& parte)
{
    for (const report::Page& p : d.pages)
        if (!p.textsContaining(parte).empty())
            return true;
    return false;
}

class RelatorioOrdemCompraTest : public test::OrdemCompraTestBase {};

TEST_F(RelatorioOrdemCompraTest, PrintoutWithAndWithoutAdvancesAndAttachmentWithAndWithoutJustification)
{
    // Clearing the advances first leaves order 3000 with exactly one, id 99001, and order 3003
    // with none. The justification is split the same way, text on 3000 and null on 3003, so each
    // optional section has one order that shows it and one that doesn't.
    db().adminExec("delete from trelm_pec.adiantamento_compra_gado where id_ordem_compra_gado in (3000, 3003);"
                   "insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado,"
                   " data_pagamento, tipo, favorecido, valor, deduz_acerto_final) values"
                   " (99001, 3000, current_date, 'PIX', 'FAVORECIDO TESTE', 1500, 1);"
                   "update trelm_pec.ordem_compra_gado set justificativa_acima_tabela = 'Boi de qualidade superior'"
                   " where id_ordem_compra_gado = 3000;"
                   "update trelm_pec.ordem_compra_gado set justificativa_acima_tabela = null where id_ordem_compra_gado = 3003");
    // The rows above must be in place before this call, since the document is built from the data
    // loaded here.
    const report::Document com = ImpressaoOrdemCompra(CarregaDadosRelatorio(3000));
    EXPECT_TRUE(contem(com, "Ordem de Compra 3000"));
    EXPECT_TRUE(contem(com, "Adiantamentos"));
    EXPECT_TRUE(contem(com, "FAVORECIDO TESTE"));
    EXPECT_TRUE(contem(com, "TOLVEMAR Software"));
    const report::Document sem = ImpressaoOrdemCompra(CarregaDadosRelatorio(3003));
    EXPECT_FALSE(contem(sem, "Adiantamentos"));
    // Shows that the printout of 3003 does have content, so the missing advances section above is
    // not just an empty document.
    EXPECT_TRUE(contem(sem, QString::fromUtf8("Espécie do Gado")));

    const report::Document anexo = AnexoAprovacaoOrdemCompra(CarregaDadosRelatorio(3000));
    EXPECT_TRUE(contem(anexo, QString::fromUtf8("Ordem de Compra Nº 3000")));
    EXPECT_TRUE(contem(anexo, QString::fromUtf8("Justificativa Negociação Acima da Tolerância")));
    EXPECT_TRUE(contem(anexo, "Boi de qualidade superior"));
    EXPECT_TRUE(contem(anexo, "Formas de Pagamento"));
    // Searches for the single word rather than the full heading, so a reworded heading would still
    // be caught.
    EXPECT_FALSE(contem(AnexoAprovacaoOrdemCompra(CarregaDadosRelatorio(3003)), "Justificativa"));
}

// Order 3000: João (entity 1, a natural person) on his Fazenda Boa Vista (property 1, Campo Grande).
TEST_F(RelatorioOrdemCompraTest, HeaderFieldsOfThePrintoutAndTheAttachment)
{
    // Phone and fax come from different tables and every number differs, so a mix-up between
    // property, rancher and company shows. The two advances, 1500 and 250.5, give the total a sum
    // to prove, and they differ in bank: 33 is expected with a name, 999 without one.
    db().adminExec("update trelm_pec.propriedade_rural set endereco = 'RODOVIA MS-080', numero = 'KM 12',"
                   " telefone = '(67) 3321-1000' where id_propriedade_rural = 1;"
                   "update trelm_ven.entidade set fax = '(67) 3321-1001' where id_entidade = 1;"
                   "update trelm_fis.empresa set telefone = '(67) 3300-0000', fax = '(67) 3300-0001' where codigo_empresa = 1;"
                   "update trelm_pec.ordem_compra_gado set observacao = 'Embarcar cedo', observacao_recebimento = 'Curral 4'"
                   " where id_ordem_compra_gado = 3000;"
                   "delete from trelm_pec.adiantamento_compra_gado where id_ordem_compra_gado = 3000;"
                   "insert into trelm_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado,"
                   " data_pagamento, tipo, favorecido, codigo_banco, valor, deduz_acerto_final) values"
                   " (99001, 3000, current_date, 'TED', 'JOAO', 33, 1500, 1), (99002, 3000, current_date, 'PIX', 'JOAO', 999, 250.5, 1);"
                   "insert into trelm_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,"
                   " codigo_forma_pagamento, porcentagem) values (99101, 3000, 1, 62.5)");
    // campo only labels a failure; texto is what gets searched for, anywhere in the document and
    // not tied to that field's position.
    struct Caso {
        const char* campo;
        const char* texto;
    };
    // Texts that both documents must contain. Entity and property codes are padded to eight
    // digits, so 1 reads 00000001, and the total is 1500 + 250.5 in Brazilian format, 1.750,50.
    const Caso comuns[] = {
        {"Pecuarista", "00000001 - JOAO BATISTA DE OLIVEIRA"},
        {"Propriedade", "00000001 - FAZENDA BOA VISTA"},
        {"Endereço", "RODOVIA MS-080 KM 12"},
        {"Cidade", "CAMPO GRANDE / MS"},
        {"Fone", "(67) 3321-1000"},
        {"Fax", "(67) 3321-1001"},
        {"Assessor", "00000011 - CARLOS EDUARDO MENDES"},
        {"CNPJ", "12345678143"},
        {"Observações Gerais", "Embarcar cedo"},
        {"Observações Recebimento", "Curral 4"},
        {"Banco", "33 - BANCO SANTANDER (BRASIL) S.A."},
        {"Banco sem cadastro", "999"},
        {"Total Adiantamento", "Total Adiantamento"},
        {"Total", "1.750,50"},
    };
    const report::Document impressao = ImpressaoOrdemCompra(CarregaDadosRelatorio(3000));
    const report::Document anexo = AnexoAprovacaoOrdemCompra(CarregaDadosRelatorio(3000));
    for (const Caso& c : comuns) {
        // Every case fails on the same two lines, so the trace is what tells which field was
        // missing.
        SCOPED_TRACE(c.campo);
        EXPECT_TRUE(contem(impressao, QString::fromUtf8(c.texto)));
        EXPECT_TRUE(contem(anexo, QString::fromUtf8(c.texto)));
    }
    EXPECT_TRUE(contem(impressao, "(67) 3300-0000 / (67) 3300-0001")) << "the company's phone and fax";
    EXPECT_TRUE(contem(anexo, "62.50 %")) << "the payment form's share";

    // The rancher's document: his CNPJ when marked as having one, the property's before both.
    db().adminExec("update trelm_pec.pecuarista set cnpj = '11222333000144', utiliza_cnpj_sefaz = 1 where id_entidade = 1");
    // The order is loaded again for each check, because the documents built earlier hold the data
    // from before the update.
    EXPECT_TRUE(contem(ImpressaoOrdemCompra(CarregaDadosRelatorio(3000)), "11222333000144"));
    db().adminExec("update trelm_pec.propriedade_rural set cnpj_propriedade = '99888777000166' where id_propriedade_rural = 1");
    // The rancher's CNPJ is still set and marked here, so the property's number is printed even
    // when both are available.
    EXPECT_TRUE(contem(ImpressaoOrdemCompra(CarregaDadosRelatorio(3000)), "99888777000166"));
}

TEST_F(RelatorioOrdemCompraTest, ClosingStoresTheAttachmentAndASecondClosingReplacesIt)
{
    const std::string anexos = "select count(*) from trelm_ger.workflow_anexo where id_tabela_base = 8 and chave = '3000'";
    // A file someone left under the attachment's name in the shared temporary folder is neither
    // read nor touched.
    const QString plantado = QDir(QDir::tempPath()).filePath("OC_MATERIA_PRIMA3000");
    // Drops a leftover of an earlier run; if there is none, remove just returns false.
    QFile::remove(plantado);
    {
        // The inner block closes the file, and so flushes it, before the order is closed.
        QFile f(plantado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("plantado");
    }
    // Each pass closes the order and then reopens it, so that the second pass can close it again.
    // The count stays 1 on both passes because the second closing replaces the row.
    for (int vez = 0; vez < 2; ++vez) {
        ordem(3000);
        test::ScriptedDialogs d;
        // The answer is queued before the click, since the question is asked while the click is
        // being handled.
        d.yes("Deseja fechar a ordem selecionada?");
        lista().B_Fechar->click();
        // An assertion that ends the test: the same button closes and reopens, so after a failed
        // closing the next click would not ask the question scripted below.
        ASSERT_EQ(valor("select situacao from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000"), "FE");
        EXPECT_EQ(valor(anexos), "1");
        d.yes("Deseja desfazer o fechamento?");
        lista().B_Fechar->click();
    }
    // The order is reopened by now, yet its attachment row remains. The first four bytes must be
    // %PDF; the planted file's content would give "plan" and so false.
    EXPECT_EQ(valor("select nome_anexo || '|' || (substr(anexo, 1, 4) = '%PDF'::bytea)::text from trelm_ger.workflow_anexo"
                    " where chave = '3000'"),
              "OC_MATERIA_PRIMA3000|true");
    {
        QFile f(plantado);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "plantado");
    }
    QFile::remove(plantado);
    // Without approvals in use no attachment is stored.
    db().adminExec("delete from trelm_ger.workflow_anexo; update trelm_pec.parametros set aprovacao_ordem_compra = 0");
    // The table was emptied just before, so the zero count below can only mean that this call
    // wrote no row.
    EXPECT_FALSE(GerarAnexoParaAprovacao(3000));
    EXPECT_EQ(valor(anexos), "0");
}

} // namespace
