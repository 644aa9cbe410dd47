#pragma once
// The demo company with its e-document manager settings pointing at a fake manager on loopback.

#include "tests/invoicing/InvoicingFixture.h"
#include "tests/support/fakes/FakeEdocManager.h"

#include <memory>
#include <string>

namespace trelm::test {

class EdocTest : public InvoicingTest {
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        manager_ = std::make_unique<FakeEdocManager>();
        configuraManager(1, manager_->port());
    }
    void TearDown() override
    {
        manager_.reset();
        InvoicingTest::TearDown();
    }

    // The manager settings of a company: loopback, the given port, complete.
    void configuraManager(int empresa, int porta)
    {
        sessao().execute("DELETE FROM TRELM_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :E", db::Params().set("E", empresa));
        sessao().execute(
            "INSERT INTO TRELM_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
            "EDOC_SENHA, EDOC_DELIMITADOR, QTD_DIAS_NOTIFICACAO, IMPRESSORAS_EDOC, EDOC_MOTIVOS_CONTINGENCIA) "
            "VALUES (:E, '127.0.0.1', :P, 'grupo1', 'admin', 'segredo-123', '|', 30, "
            "'Padrão; Expedição ;Faturamento', 'Sefaz fora do ar;Internet indisponível')",
            db::Params().set("E", empresa).set("P", QString::number(porta)));
    }

    FakeEdocManager& manager() { return *manager_; }
    std::unique_ptr<FakeEdocManager> manager_;
};

} // namespace trelm::test
