#pragma once
// The payables fixture with what the payables list reads: the companies the session may see and
// their collection place, species per user (the session user may use "DUP" and "TIT", not
// "ADI"), approvals, an electronic payment awaiting the bank's return and an employee row.

#include "tests/payables/PayablesFixture.h"

#include "framework/trelm/U_TRELM.h"
#include "payables/ConsultasTituloPagar.h"
#include "payables/PesquisaTituloPagar.h"
#include "platform/dataset/Query.h"

#include <memory>

namespace trelm::test {

class TituloPagarTest : public PayablesTest {
protected:
    void SetUp() override
    {
        PayablesTest::SetUp();
        usuario_ = UsuarioAtual().trimmed().toUpper().toStdString();
        db().adminExec(
            "update trelm_fin.titulo_pagar set codigo_empresa_local = codigo_empresa, usuario_criacao = 'OUTRO', "
            "origem = 'D', codigo_especie = 'TIT';\n"
            "insert into trelm_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values "
            "(2, 'DUP', 'DUPLICATA'), (3, 'ADI', 'ADIANTAMENTO');\n"
            "insert into trelm_fin.especie_titulo_usuario (id_especie_titulo, usuario) values "
            "(1, '" + usuario_ + "'), (2, '" + usuario_ + "');\n"
            "insert into trelm_fin.parametros (codigo_empresa, altera_titulo_pagar) values (1, 0), (2, 1);\n"
            "update trelm.config_trelm set aprovacao_pagamento = 1;\n");
    }

    std::string usuario_;

    // A payable of the test user written as the administrator.
    void titulo(int chave, int empresa, int especie, const std::string& vencimento, const std::string& baixa = "null",
                const std::string& criador = "OUTRO", const std::string& origem = "D")
    {
        db().adminExec("insert into trelm_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                       "codigo_fornecedor, numero_titulo, sequencial_especie_titulo, codigo_indice, valor, data_emissao, "
                       "data_vencimento, data_vencimento_original, data_baixa, situacao_aprovacao, usuario_criacao, origem) values (" +
                       std::to_string(chave) + ", " + std::to_string(empresa) + ", " + std::to_string(empresa) +
                       ", 10, 'T" + std::to_string(chave) + "', " + std::to_string(especie) +
                       ", 1, 100, date '2026-01-01', " + vencimento + ", " + vencimento + ", " + baixa + ", 'N', '" +
                       criador + "', '" + origem + "')");
    }

    // The list's query opened as the list opens it.
    std::unique_ptr<dataset::Query> abre(const payables::PesquisaTituloPagar& p)
    {
        auto q = std::make_unique<dataset::Query>(&sessao());
        QStringList sql = payables::SqlListaTituloPagar();
        const db::Params valores = payables::PreparaTituloPagar(sql, p);
        q->setSql(sql);
        for (const auto& v : valores.items())
            q->setParam(v.name, v.value, v.type);
        q->open();
        return q;
    }
    static QList<int> chaves(dataset::Query& q)
    {
        QList<int> r;
        for (q.first(); !q.eof(); q.next())
            r << q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asInteger();
        return r;
    }
};

} // namespace trelm::test
