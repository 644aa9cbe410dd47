#pragma once
// A company on Trafegus (or another layout) with one romaneio of vehicle, driver, helper,
// carrier, three orders (one for export), two invoices and a CT-e; the integration console
// pointing at a local fake platform; the logic of the window with its lines collected.

#include "integrations/MonitoramentoViagens.h"
#include "platform/Settings.h"
#include "platform/clock/Clock.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/fakes/FakeHttpServer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace trelm::test {

using integrations::MonitoramentoViagens;

struct Linha {
    QString texto;
    QColor cor;
};

class MonitoramentoTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        platform::Settings::instance().setOverride("TRELM_TRAFEGUS_APP", "321");
        relogio_ = std::make_unique<platform::ScopedSource<decltype(&platform::clock::setWorkstationSource),
                                                           platform::clock::Source>>(
            &platform::clock::setWorkstationSource, [this] { return agora; });
        db().adminExec(R"SQL(
insert into trelm_fis.empresa (codigo_empresa, nome_fantasia, endereco, cep, numero, bairro, cidade, uf, cgc)
  values (1, 'FRIGORIFICO MODELO', 'ROD BR 163 KM 10', '79000-000', 'S/N', 'DISTRITO', 'CAMPO GRANDE', 'MS',
          '11.111.111/0001-11');
insert into trelm_fin.cidade (id_cidade, codigo_cidade, codigo_municipio_ibge, descricao, uf)
  values (1, 3550308, '3550308', 'SAO PAULO', 'SP');
insert into trelm_fin.cliente (codigo_cliente, razao_social, nome_fantazia, endereco, numero, bairro, cidade, uf, cep,
                               latitude, longitude, cgc, codigo_cidade)
  values (100, 'FRIGORIFICO MODELO', 'FRIGORIFICO MODELO', 'ROD BR 163', 'S/N', 'DISTRITO', 'CAMPO GRANDE', 'MS',
          '79000-000', '-20.4697100', '-54.6201200', '11.111.111/0001-11', null),
         (201, 'ACOUGUE SAO JOAO LTDA', 'AÇOUGUE SÃO JOÃO', 'RUA DAS CARNES', '45', 'CENTRO', 'SAO PAULO', 'SP',
          '01234-567', '-23.5505199', '-46.6333094', '33.333.333/0001-33', 3550308),
         (202, 'MEAT IMPORTS', 'MEAT IMPORTS', 'HARBOUR ST', '1', 'PORT', 'LISBOA', 'EX', null, null, null, null, null);
insert into trelm_ven.entidade (id_entidade, nome, cpf_cnpj)
  values (901, 'JOAO MOTORISTA', '123.456.789-00'), (902, 'PEDRO AJUDANTE', '987.654.321-00'),
         (903, 'TRANSPORTES MODELO LTDA', '22.222.222/0001-22');
insert into trelm_rh.funcionario (codigo_funcionario, id_entidade, nome)
  values (11, 901, 'JOAO MOTORISTA'), (12, 902, 'PEDRO AJUDANTE');
insert into trelm_fro.equipamento (codigo_equipamento, numero_placa, uf_placa, tipo_rodado)
  values (31, 'ABC1D23', 'MS', '03');
insert into trelm_ven.transportadora (sequencial_transportadora, cgc, razao_social, id_entidade)
  values (41, '22.222.222/0001-22', 'TRANSPORTES MODELO LTDA', 903);
insert into trelm_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, codigo_motorista, codigo_entregador,
                                sequencial_transportadora, placa_veiculo, situacao, polyline_roteirizador)
  values (5001, 1, 31, 11, 12, 41, 'ABC 1D23', 'A', 'f~pmC~nqeF??');
insert into trelm_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, ordem_carregamento,
                              rota_monitoramento_id, rota_monitoramento_poi)
  values (601, 1, 201, 5001, 2, '77', 'A'), (602, 1, 201, 5001, 1, '77', 'B'), (603, 1, 202, 5001, 3, '77', null);
insert into trelm_mat.nota_saida (sequencial_nota_saida, codigo_empresa, codigo_cliente, sequencial_pedido,
                                  sequencial_romaneio, uf, uf_dest, valor_total)
  values (801, 1, 201, 601, 5001, 'MS', 'SP', 1234.5), (802, 1, 201, 602, 5001, 'MS', 'SP', 500.25);
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota_saida, numero_documento, valor_total)
  values (851, 801, 1001, 1234.5), (852, 802, 1002, 500.25);
insert into trelm_fis.cte (id_cte, situacao, numero_documento, valor_prestacao_servico_total)
  values (951, 'A', 77, 350.75);
insert into trelm_fis.cte_viagem (id_cte_viagem) values (961);
insert into trelm_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte, id_cte_viagem, sequencial_nota_saida)
  values (971, 951, 961, 801);
insert into trelm_ven.parametros (codigo_empresa, layout_integracao, id_api_carga_trafegus, codigo_pgr_padrao,
                                  id_api_carga_pathfind, id_api_ravex)
  values (1, 'T', 70, '55', 80, 90);
)SQL");
    }

    void TearDown() override
    {
        logica_.reset();
        relogio_.reset();
        Database1Test::TearDown();
    }

    // The API row of a platform and its resources (name, path) at the fake's address.
    void console(int idApi, const std::string& base, const std::vector<std::pair<std::string, std::string>>& recursos,
                 const std::string& usuario = "usuario", const std::string& senha = "s3nh@")
    {
        db().adminExec("insert into trelm_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio) values ("
                       + std::to_string(idApi) + ", 'API " + std::to_string(idApi) + "', '" + base + "', "
                       + (usuario.empty() ? "null" : "'" + usuario + "'") + ", "
                       + (senha.empty() ? "null" : "'" + senha + "'") + ", 'OPX')");
        for (const auto& [nome, caminho] : recursos)
            db().adminExec("insert into trelm_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
                           "stored_procedure) values (" + std::to_string(++proximoRecurso_) + ", " + std::to_string(idApi)
                           + ", '" + nome + "', '" + caminho + "')");
    }

    MonitoramentoViagens& logica(double romaneio = 5001)
    {
        logica_ = std::make_unique<MonitoramentoViagens>(
            sessao(), [this](const QString& t, const QColor& c) { linhas.push_back({t, c}); },
            [this](const QString& t) {
                perguntas.push_back(t);
                return respostaConfirmacao;
            });
        logica_->vCodigoEmpresa = 1;
        logica_->vSequencialRomaneio = romaneio;
        logica_->FormShow();
        return *logica_;
    }

    QStringList textos() const
    {
        QStringList t;
        for (const Linha& l : linhas)
            t << l.texto;
        return t;
    }
    bool temLinha(const QString& texto, const QColor& cor) const
    {
        for (const Linha& l : linhas)
            if (l.texto == texto && l.cor == cor)
                return true;
        return false;
    }
    int linhasLog() { return std::stoi(admin("select count(*) from trelm_mat.integracao_log")); }
    std::string status() { return admin("select coalesce(status_monitoramento, 'nulo') from trelm_ven.romaneio where sequencial_romaneio = 5001"); }

    QDateTime agora{QDate(2026, 3, 5), QTime(14, 30, 0)};
    std::vector<Linha> linhas;
    QStringList perguntas;
    bool respostaConfirmacao = true;

private:
    std::unique_ptr<platform::ScopedSource<decltype(&platform::clock::setWorkstationSource), platform::clock::Source>>
        relogio_;
    std::unique_ptr<MonitoramentoViagens> logica_;
    int proximoRecurso_ = 700;
};

} // namespace trelm::test
