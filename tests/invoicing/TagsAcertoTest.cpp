// The program tag each statement of the settlement windows carries (the database's statement
// statistics and the server log group them by it): a missing or borrowed tag shows here.

#include "invoicing/CalculoPautaSQL.h"
#include "invoicing/ItemAcertoRealSQL.h"
#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/PagamentoAcertoSQL.h"

#include <gtest/gtest.h>

using namespace trelm::invoicing;

namespace {

TEST(TagsAcerto, EachStatementCarriesItsWindowsTag)
{
    const struct {
        const char* nome;
        QString sql;
        const char* tag;
    } casos[] = {
        {"detail: batch pick list", item_acerto_sql::PesquisaLote(), "/*PRG# 3331*/"},
        {"detail: Funrural exemption of the order", item_acerto_sql::FunruralLivre(), "/*PRG #3331*/"},
        {"detail: stored FUNDEPEC", item_acerto_sql::ValorFundepecGravado(), "/*PRG# 3331*/"},
        {"detail: order's advances", item_acerto_sql::Adiantamentos(), "/*PRG# 3331*/"},
        {"real detail: order's advances", item_acerto_sql::Adiantamentos(3332), "/*PRG# 3332*/"},
        {"real detail: rancher", item_acerto_sql::Entidade(3332), "/*PRG# 3332*/"},
        {"real detail: first price row", calculo_pauta_sql::PrimeiroPrecoLote(3332), "/*PRG# 3332*/"},
        {"real detail: batch link insert", item_acerto_real_sql::InsereAcertoLote(), "/*PRG# 3332*/"},
        {"real detail: batch link delete", item_acerto_real_sql::ExcluiAcertoLote(), "/*PRG# 3332*/"},
        {"real detail: advance delete", item_acerto_real_sql::ExcluiAdiantamentos(), "/*PRG# 3332*/"},
        {"recalculation: first price row", calculo_pauta_sql::PrimeiroPrecoLote(), "/*PRG# 3294*/"},
        {"recalculation: promissory title species", calculo_pauta_sql::EspecieTituloNaoContabilizar(), "/*PRG# 3294*/"},
        {"recalculation: rancher", item_acerto_sql::Entidade(3294), "/*PRG# 3294*/"},
        {"detail's line editor: payment-form pick list", pagamento_acerto_sql::PesquisaFormaPagamento(), "/*PRG# 3312*/"},
        {"detail's line editor: due date", pagamento_acerto_sql::DataBanco(), "/*PRG# 3312*/"},
        {"detail's line editor: working day", pagamento_acerto_sql::DiaUtil(), "/*PRG# 3312*/"},
        {"real line editor: payment-form pick list", pagamento_acerto_sql::PesquisaFormaPagamento("/*PRG# 3313*/"), "/*PRG# 3313*/"},
    };
    for (const auto& c : casos) {
        const QString inicio = c.sql.section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(c.sql.startsWith(inicio + QLatin1Char(' ') + QLatin1String(c.tag))) << c.nome << ": " << c.sql.left(60).toStdString();
    }
}

} // namespace
