#pragma once
// A company's cash terminals (company 7) on the fake manager, a second session standing for the
// terminal's own connection, and the e-document window bound to it.

#include "edoc/U_eDoc.h"
#include "platform/db/Session.h"
#include "tests/edoc/EdocFixture.h"

#include <QStringList>

#include <memory>

namespace trelm::test {

class PontoVendaTest : public EdocTest {
protected:
    // `linhas`: the statements that add the terminals and receipts the test needs.
    void prepara(const QStringList& linhas)
    {
        pdv_ = std::make_unique<db::Session>();
        pdv_->setParams(parametrosHost(conn()));
        // The point of sale's own connection, with the product role as its process takes it.
        pdv_->setAfterConnect([](db::Session& s) { HabilitaPapelProduto(s); });
        pdv_->open();
        sessao().execute(QStringLiteral("INSERT INTO TRELM_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA,"
                                        " EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA)"
                                        " VALUES (7, '127.0.0.1', '%1', 'loja7', 'caixa', 'pdv-s3nha', '|',"
                                        " 'Sefaz fora do ar; Internet indisponível ;')")
                             .arg(manager().port()));
        sessao().execute("INSERT INTO TRELM_PDV.EMPRESA (CODIGO_EMPRESA, CGC) VALUES (7, '11.222.333/0001-81')");
        sessao().execute("INSERT INTO TRELM_PDV.PARAMETROS_VENDA (CODIGO_EMPRESA, SERIE_NFE) VALUES (7, '2')");
        for (const QString& sql : linhas)
            sessao().execute(sql);
        janela_ = std::make_unique<TF_eDoc>();
        janela_->ConexaoPDV = pdv_.get();
    }
    void TearDown() override
    {
        janela_.reset();
        pdv_.reset();
        EdocTest::TearDown();
    }

    QVariant valor(const QString& sql) { return sessao().execute(sql).value(0, 0); }

    std::unique_ptr<db::Session> pdv_;
    std::unique_ptr<TF_eDoc> janela_;
};

} // namespace trelm::test
