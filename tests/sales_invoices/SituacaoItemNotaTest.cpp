// The situation rules of a manual note line as tables: the fields each combination of situation
// codes opens or locks and the values it clears, the registers read from the database, and the
// single-phase fuel fields by the code's last two digits.
#include "tests/sales_invoices/NotaAvulsaFixture.h"

#include "sales_invoices/SituacaoItemNota.h"

#include <gtest/gtest.h>

namespace trelm::test {
namespace {

using sales_invoices::EntradaSituacaoItem;
using sales_invoices::SituacaoRegistro;

// The tests hand a line's situation to the rules and compare the answer with tables. In a row of
// this one, prepara fills a default input, VerificaSituacao returns the state of the fields by
// name and the names of the values to clear, and the four lists are checked against that. The
// single-phase rules answer with optional states, which are squeezed into a short string for
// comparison. The last test fills the same input type from the database, the step that comes
// before the rules when the codes are real.
struct Caso {
    const char* nome;
    std::function<void(EntradaSituacaoItem&)> prepara;
    QStringList abertos, travados, zerados, mantidos;
};

TEST(SituacaoItemNota, CamposEValoresPorSituacao)
{
    // The four numbers of a register are the kind of taxation, the reduction, the ST and the zero
    // rate, in that order: {1, 0, 1, 0} is taxed, without reduction, with ST. Neighbouring rows
    // often differ in one setting. The first two have the same ICMS register and rate of 12, and
    // only transferenciaIcms decides whether ICMS and VALOR_ICMS_NFE are cleared or kept.
    const Caso casos[] = {
        {"ICMS nao tributado numa nota comum",
         [](EntradaSituacaoItem& e) { e.icms = {2, 0, 0, 0}; e.aliquotaIcms = 12; },
         {},
         {"aliquotaIcms", "reducaoIcms", "liberaBaseIcms", "valorIcmsCompl", "aliquotaIva"},
         {"ICMS", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS", "ALIQUOTA_ICMS_NFE"},
         {}},
        {"nota de transferencia com aliquota guarda aliquota e valor",
         [](EntradaSituacaoItem& e) { e.icms = {2, 0, 0, 0}; e.aliquotaIcms = 12; e.transferenciaIcms = true; },
         {},
         {"aliquotaIcms"},
         {},
         {"ICMS", "VALOR_ICMS_NFE"}},
        {"tributado com reducao",
         [](EntradaSituacaoItem& e) { e.icms = {1, 1, 0, 0}; },
         {"aliquotaIcms", "reducaoIcms", "reducaoIcmsCompl", "liberaBaseIcms", "aliquotaIva"},
         {"grupoStComCredito", "grupoStSemCredito"},
         {"BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST"},
         {"REDUCAO_BASE_ICMS", "ICMS"}},
        {"ST sem aliquota zera o ST e o retido",
         [](EntradaSituacaoItem& e) { e.icms = {1, 0, 1, 0}; },
         {"grupoStComCredito", "grupoStSemCredito", "modalidadeStCompl", "aliquotaStCompl"},
         {"reducaoStCompl", "reducaoIcms"},
         {"ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO", "REDUCAO_BASE_ICMS"},
         {"BASE_CALCULO_ICMS_ST"}},
        {"IPI tributado a aliquota zero",
         [](EntradaSituacaoItem& e) { e.icms = {1, 1, 0, 0}; e.ipi = {1, 0, 0, 1}; },
         {},
         {"aliquotaIpi", "valorIpi", "aliquotaIpiCompl"},
         {"IPI", "IPI_VALOR", "VALOR_IPI_NFE", "ALIQUOTA_IPI_NFE"},
         {}},
        {"METODO_A: PIS sem registro decide o COFINS pelo tipo do PIS",
         [](EntradaSituacaoItem& e) { e.icms = {1, 1, 0, 0}; e.metodoPisCofins = QStringLiteral("METODO_A"); e.pis = {1, 0, 0, 1}; e.cofins = {2, 0, 0, 0}; },
         {"aliquotaCofins", "liberaBaseCofins"},
         {"aliquotaPis", "liberaBasePis"},
         {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "BASE_CALCULO_PIS"},
         {"ALIQUOTA_PERCENTUAL_COFINS"}},
        {"outro metodo: a nota comum nao digita PIS/COFINS",
         [](EntradaSituacaoItem& e) { e.icms = {1, 1, 0, 0}; e.metodoPisCofins = QStringLiteral("METODO_B"); e.pis = {1, 0, 0, 0}; e.cofins = {2, 0, 0, 0}; },
         {"liberaBasePis"},
         {"situacaoPisCofins", "aliquotaPis", "aliquotaCofins", "liberaBaseCofins"},
         {},
         {"ALIQUOTA_PERCENTUAL_PIS"}},
        {"sem metodo: a situacao e digitada, as aliquotas nao",
         [](EntradaSituacaoItem& e) { e.icms = {1, 1, 0, 0}; e.pis = {1, 0, 0, 0}; },
         {"situacaoPisCofins", "situacaoPisCompl"},
         {"aliquotaPis", "aliquotaCofins"},
         {},
         {}},
        {"codigo desconhecido: nao tributado, sem ST",
         [](EntradaSituacaoItem&) {},
         {},
         {"aliquotaIcms", "grupoStComCredito", "aliquotaIpi"},
         {"ICMS", "VALOR_ICMS_ST", "IPI"},
         {}},
        {"090 numa nota de transferencia abre base, aliquota e valor",
         [](EntradaSituacaoItem& e) { e.codigoIcms = QStringLiteral("090"); e.icms = {3, 0, 0, 0}; e.transferenciaIcms = true; e.aliquotaIcms = 7; },
         {"baseIcms", "aliquotaIcms", "valorIcms", "liberaBaseIcms"},
         {},
         {},
         {"ICMS"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new input for each row, so what prepara does not set keeps its default and nothing
        // carries over from the row before.
        EntradaSituacaoItem e;
        c.prepara(e);
        const auto r = sales_invoices::VerificaSituacao(e);
        // The fallback is the opposite of what is expected, here false and below true. A name that
        // is absent from the answer therefore fails both ways and cannot pass as open or locked.
        for (const QString& n : c.abertos)
            EXPECT_TRUE(r.campos.value(n, false)) << n.toStdString();
        for (const QString& n : c.travados)
            EXPECT_FALSE(r.campos.value(n, true)) << n.toStdString();
        for (const QString& z : c.zerados)
            EXPECT_TRUE(r.zerados.contains(z)) << z.toStdString();
        // Values that must survive, checked because clearing too much would otherwise go
        // unnoticed.
        for (const QString& m : c.mantidos)
            EXPECT_FALSE(r.zerados.contains(m)) << m.toStdString();
    }
}

TEST(SituacaoItemNota, CamposMonofasicos)
{
    using sales_invoices::CamposMonofasicos;
    // Turns the seven states into one character each, in the order of the list: '+' for opened,
    // '-' for locked and '=' for no value, meaning the rule does not decide that field.
    const auto campos = [](const CamposMonofasicos& c) {
        std::string s;
        for (const auto& v : {c.aliquotaIcms, c.reducaoBase, c.diferimento, c.desoneracao, c.adremReten, c.adremRet, c.outros})
            s += v ? (*v ? '+' : '-') : '=';
        return s;
    };
    // Read by position, "53" gives "=-+----": the rate is left undecided, the deferral is opened
    // and the other five are locked. Codes outside the rule, even "xx", decide nothing. With the
    // flag false, "61" no longer opens adremRet: the rate is opened and the last three fields are
    // locked.
    const std::tuple<const char*, bool, const char*> casos[] = {
        {"02", true, "=------"}, {"15", true, "=---+--"}, {"53", true, "=-+----"}, {"61", true, "-----+-"},
        {"00", true, "======="}, {"xx", true, "======="}, {"61", false, "+===---"}};
    for (const auto& [digitos, monofasica, esperado] : casos)
        EXPECT_EQ(campos(sales_invoices::HabilitarCamposMonofasicos(QString::fromLatin1(digitos), monofasica)), esperado) << digitos;
}

using SituacaoItemNotaBanco = NotaAvulsaTest;

TEST_F(SituacaoItemNotaBanco, RegistrosLidosPeloCodigo)
{
    // The nulls are there on purpose: '010' has no reduction and '07' no zero-rate mark, and both
    // must be read as 0.
    db().adminExec("insert into trelm_fis.situacao_tributaria (codigo_situacao_tributaria, codigo_tipo_tributacao, codigo_tipo_reducao,"
                   " substituicao_tributaria) values ('020', 1, 1, 0), ('010', 1, null, 1);"
                   "insert into trelm_fis.situacao_tributaria_ipi (codigo_situacao_ipi, codigo_tipo_tributacao, tributado_aliquota_zero)"
                   " values ('50', 1, 1);"
                   "insert into trelm_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, codigo_tipo_tributacao,"
                   " tributado_aliquota_zero) values ('01', 1, 0), ('07', 2, null);");
    EntradaSituacaoItem e;
    // The codes go in as ICMS, IPI, PIS and COFINS. The last two are looked up in the same table,
    // each by its own code.
    sales_invoices::LeSituacoes(sessao(), QStringLiteral("020"), QStringLiteral("50"), QStringLiteral("01"), QStringLiteral("07"), e);
    EXPECT_EQ(e.icms.tipoTributacao, 1);
    EXPECT_EQ(e.icms.tipoReducao, 1);
    EXPECT_EQ(e.ipi.aliquotaZero, 1);
    EXPECT_EQ(e.pis.tipoTributacao, 1);
    EXPECT_EQ(e.cofins.tipoTributacao, 2);
    EXPECT_EQ(e.cofins.aliquotaZero, 0);
    // Reads into the same input on purpose, so that leftovers would show. The reduction was 1 from
    // '020' and must fall to 0 for the null of '010'; the IPI kind was 1 from '50' and must fall
    // to 0, since '99' has no row.
    sales_invoices::LeSituacoes(sessao(), QStringLiteral("010"), QStringLiteral("99"), QString(), QString(), e);
    EXPECT_EQ(e.icms.substituicao, 1);
    EXPECT_EQ(e.icms.tipoReducao, 0);
    EXPECT_EQ(e.ipi.tipoTributacao, 0);
}

} // namespace
} // namespace trelm::test
