// The order dataset of the list: a new order written with its defaults and the columns the
// header checks fill, a change writing only what changed (a column changed meanwhile by someone
// else survives), and the rancher's document as the list shows it.

#include "framework/trelm/U_TRELM.h"
#include "purchase_orders/GravacaoOrdem.h"
#include "tests/purchase_orders/OrdemCompraFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace trelm;

namespace {

class OrdemCompraDatasetTest : public test::OrdemCompraTestBase {};

TEST_F(OrdemCompraDatasetTest, NewOrderRoundTrip)
{
    // A new order's key and number follow the demo's orders.
    const std::string chave = valor("select max(id_ordem_compra_gado) + 1 from trelm_pec.ordem_compra_gado");
    dataset::Query& q = *lista().MainTable;
    q.insert();
    const QVariant numero = q.fieldByName("Número Ordem Compra").value();
    EXPECT_EQ(numero.toString().toStdString(), chave);
    q.fieldByName("ID_ENTIDADE_PROPRIETARIO").setValue(1);
    q.fieldByName("Código Pecuarista").setValue(1001);
    q.fieldByName("ID_ENTIDADE_ACESSOR").setValue(11);
    q.fieldByName("Código Assessor").setValue(2001);
    q.fieldByName("ID_PROPRIEDADE_RURAL").setValue(1);
    q.fieldByName("NUMERO_CAR").setValue("MS-5002704-0A1B2C3D4E5F");
    q.fieldByName("CABECA").setValue(25);
    q.fieldByName("Observação").setValue("Nova ordem");
    q.post();
    q.applyUpdates();
    q.commitUpdates();

    const std::string onde = " from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = " + chave;
    EXPECT_EQ(valor("select situacao || '|' || usuario || '|' || codigo_empresa || '|' || id_linha_producao || '|' ||"
                    " peso_morto || pesar_balanca || '|' || codigo_indice || '|' || valor_icms || '|' || tipo_frete ||"
                    " tipo_abate || '|' || cabeca || '|' || observacao" + onde),
              "PE|" + UsuarioAtual().toStdString() + "|1|1|11|1|1|CP|25|Nova ordem");
    EXPECT_EQ(valor("select to_char(data_abate, 'DD/MM/YYYY') || to_char(data_compra, 'DD/MM/YYYY')" + onde),
              (hoje().toString("dd/MM/yyyy") + hoje().toString("dd/MM/yyyy")).toStdString());
    // The header checks filled the price table in force and the property's contract.
    EXPECT_EQ(valor("select id_preco_originacao || '|' || id_contrato_mp || '|' || tipo_registro" + onde), "1|1|C");
    EXPECT_EQ(q.fieldByName("NUMERO_DESCRICAO_OC").asString(),
              QString::fromUtf8("O.C: Nº %1\r\nPec: JOAO BATISTA DE OLIV\r\nAss: CARLOS EDUARDO MENDE\r\nCabeças: 25")
                  .arg(QString::fromStdString(chave)));
}

TEST_F(OrdemCompraDatasetTest, ChangeWritesOnlyTheChangedColumns)
{
    // The stored total was left behind by item changes whose order edit was discarded.
    db().adminExec("update trelm_pec.ordem_compra_gado set valor_total = 1 where id_ordem_compra_gado = 3000");
    dataset::Query& q = ordem(3000);
    q.edit();
    q.fieldByName("Observação").setValue("Alterada aqui");
    // Another user changes the freight meanwhile.
    db().adminExec("update trelm_pec.ordem_compra_gado set km_frete = 999 where id_ordem_compra_gado = 3000");
    q.post();
    QStringList alteradas;
    q.onUpdateRecord = [&alteradas, gravador = q.onUpdateRecord](dataset::Query& d, dataset::UpdateKind k,
                                                                  dataset::UpdateAction& a) {
        alteradas = purchase_orders::ColunasAlteradas(d);
        gravador(d, k, a);
    };
    q.applyUpdates();
    q.commitUpdates();
    // The calendar text the checks rebuilt is not a column; of the changed columns only the remark.
    EXPECT_EQ(alteradas, QStringList{"OBSERVACAO"});
    EXPECT_EQ(valor("select km_frete || '|' || observacao from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000"),
              "999|Alterada aqui");
    // ...and the total of the items is written with it.
    EXPECT_EQ(valor("select (o.valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)"
                    " from trelm_pec.item_ordem_compra_gado i where i.id_ordem_compra_gado = o.id_ordem_compra_gado))::text"
                    " from trelm_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 3000"),
              "true");

    // An order removed meanwhile is not silently lost.
    q.edit();
    q.fieldByName("Observação").setValue("Outra vez");
    q.post();
    db().adminExec("delete from trelm_pec.ordem_compra_gado where id_ordem_compra_gado = 3000");
    EXPECT_THROW(q.applyUpdates(), dataset::DatasetError);
}

TEST_F(OrdemCompraDatasetTest, DocumentAndDerivedColumns)
{
    struct Caso {
        int ordem;
        const char* documento;
    };
    // A natural person's CPF, a legal entity's CNPJ, and the property's CNPJ over the rancher's.
    for (const Caso& c : {Caso{3000, "123.456.781-43"}, Caso{3001, "234.567.892-54"}, Caso{3003, "33444555000262"}}) {
        dataset::Query& q = ordem(c.ordem);
        EXPECT_EQ(q.fieldByName("CPF_CNPJ").asString().toStdString(), c.documento) << c.ordem;
    }
    db().adminExec("update trelm_pec.propriedade_rural set cnpj_propriedade = null where id_propriedade_rural = 4");
    reabre();
    EXPECT_EQ(ordem(3003).fieldByName("CPF_CNPJ").asString(), "33.444.555/0001-81");

    dataset::Query& q = ordem(3000);
    EXPECT_EQ(q.fieldByName("Descrição Situação").asString(), "Pendente");
    EXPECT_EQ(q.fieldByName("PREVIDENCIA").asString(), "Contribuinte Individual");
    EXPECT_EQ(q.fieldByName("Distância Total").asFloat(), 115.0);
    EXPECT_EQ(q.fieldByName("STATUS_MONITORAMENTO").asString(), "Liberado");
    EXPECT_EQ(q.fieldByName("DESCR_SIT_NEGOCIACAO_M_FUTURO").asString(), "Pendente");
    // An order without items is worth 0; an order whose currency is missing is not listed.
    db().adminExec("delete from trelm_pec.item_ordem_compra_gado where id_ordem_compra_gado = 3000");
    db().adminExec("update trelm_pec.ordem_compra_gado set codigo_indice = 99 where id_ordem_compra_gado = 3002");
    reabre();
    EXPECT_EQ(ordem(3000).fieldByName("Valor Total").asFloat(), 0.0);
    EXPECT_FALSE(lista().MainTable->locate("Número Ordem Compra", 3002));
}

} // namespace
