// The program tag each statement of the settlement windows carries (the database's statement
// statistics and the server log group them by it): one tag, right after the first keyword, and
// the one of the program that runs it; a missing, misplaced or borrowed tag shows here.

#include "invoicing/AcertoRealSQL.h"
#include "invoicing/AcertoSQL.h"
#include "invoicing/CalculoPautaSQL.h"
#include "invoicing/DevolucaoSQL.h"
#include "invoicing/EncerramentoSQL.h"
#include "invoicing/GeracaoNotaAcerto.h"
#include "invoicing/ItemAcertoRealSQL.h"
#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/PagamentoAcertoSQL.h"
#include "payables/NumeracaoNota.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// Builds the SQL text of the settlement programs' statements and checks the program tags found in
// each, without running any statement. Each row pairs a label and a freshly built statement with
// the tag expected in it. One test fills the table, adds the statements that come as a list, then
// puts every row through the same two checks: the complete list of tags found, and the position of
// the tag. The checks do not stop the test, so one run reports every row that is off. A new
// statement needs only a new row.
struct Etiquetada {
    const char* nome;
    // Held by value, so text returned as a temporary by a builder stays alive for the loop. The
    // label and the tag are bare pointers and must point to storage that outlives the row, as
    // string literals do.
    QString sql;
    const char* tag; // empty: the statement carries none
};

TEST(TagsAcerto, EachStatementCarriesItsWindowsTag)
{
    // Expected tags are written out in full rather than taken from the builders' constants, so a
    // changed constant shows up as a difference. Spacing counts: some rows expect "PRG# 3331" and
    // others "PRG #3331", and the two are not interchangeable. A builder shared by several
    // programs appears once per caller: Entidade is built with 3332 and with 3294, and each result
    // must carry its own number. The list is not const because rows are appended below.
    std::vector<Etiquetada> casos = {
        {"detail: batch pick list", item_acerto_sql::PesquisaLote(), "/*PRG# 3331*/"},
        {"detail: Funrural exemption of the order", item_acerto_sql::FunruralLivre(), "/*PRG #3331*/"},
        {"detail: stored FUNDEPEC", item_acerto_sql::ValorFundepecGravado(), "/*PRG# 3331*/"},
        {"detail: order's advances", item_acerto_sql::Adiantamentos(), "/*PRG# 3331*/"},
        {"detail: stored invoice", item_acerto_sql::NotaEntradaGravada(), "/*PRG# 3331*/"},
        {"save: stored invoice", item_acerto_sql::NotaEntradaGravada(3321), "/*PRG# 3321*/"},
        {"real detail: order's advances", item_acerto_sql::Adiantamentos(3332), "/*PRG# 3332*/"},
        {"real detail: rancher", item_acerto_sql::Entidade(3332), "/*PRG# 3332*/"},
        {"real detail: first price row", calculo_pauta_sql::PrimeiroPrecoLote(3332), "/*PRG# 3332*/"},
        {"real detail: batch link insert", item_acerto_real_sql::InsereAcertoLote(), "/*PRG# 3332*/"},
        {"real detail: batch link delete", item_acerto_real_sql::ExcluiAcertoLote(), "/*PRG# 3332*/"},
        {"real detail: advance delete", item_acerto_real_sql::ExcluiAdiantamentos(), "/*PRG# 3332*/"},
        {"recalculation: first price row", calculo_pauta_sql::PrimeiroPrecoLote(), "/*PRG# 3294*/"},
        {"recalculation: promissory title species", calculo_pauta_sql::EspecieTituloNaoContabilizar(), "/*PRG# 3294*/"},
        {"recalculation: rancher", item_acerto_sql::Entidade(3294), "/*PRG# 3294*/"},
        {"recalculation: amounts an update stored", calculo_pauta_sql::ValoresGravadosAcerto(), "/*PRG# 3294*/"},
        {"detail's line editor: payment-form pick list", pagamento_acerto_sql::PesquisaFormaPagamento(), "/*PRG# 3312*/"},
        {"detail's line editor: due date", pagamento_acerto_sql::DataBanco(), "/*PRG# 3312*/"},
        {"detail's line editor: working day", pagamento_acerto_sql::DiaUtil(), "/*PRG# 3312*/"},
        {"real line editor: payment-form pick list", pagamento_acerto_sql::PesquisaFormaPagamento("/*PRG# 3313*/"), "/*PRG# 3313*/"},
        {"closing: close", encerramento_sql::EncerraAcerto(), "/*PRG# 3321*/"},
        {"closing: release", encerramento_sql::LiberaAcerto(), "/*PRG# 3321*/"},
        {"closing: TFSA", encerramento_sql::CalculaTFSA(), "/*PRG# 3321*/"},
        {"closing: TFSA already deducted", encerramento_sql::DescontoTFSA(), "/*PRG# 3321*/"},
        {"closing: package checks", encerramento_sql::ValidaAcerto(), "/*PRG# 3321*/"},
        {"closing: closed slaughter map", encerramento_sql::DataAbateFechada(), "/*PRG# 3321*/"},
        {"closing: authorised documents", encerramento_sql::NotasAutorizadas(), "/*PRG# 3321*/"},
        {"closing: legal-entity settlements", encerramento_sql::AcertosPessoaJuridica(), "/*PRG# 3321*/"},
        {"closing: available cash", encerramento_sql::CaixaDisponivel(), "/*PRG# 3321*/"},
        {"closing: advance balance", encerramento_sql::ValidacaoAdiantamentos(), "/*PRG# 3321*/"},
        {"closing: returns counted", encerramento_sql::ContaDevolucoes(), "/*PRG# 3321*/"},
        {"closing: invoices for the outside ERP", encerramento_sql::NotasFiscaisAcerto(), "/*PRG# 3321*/"},
        {"real: parameters", acerto_real_sql::Parametros(), "/*PRG# 3323*/"},
        {"real: order's payment forms", acerto_real_sql::FormaPagamentoOC(), "/*PRG# 3323*/"},
        {"real: owner's supplier relationship", acerto_real_sql::Entidade(), "/*PRG# 3323*/"},
        {"real: advance link", acerto_real_sql::InsereAdiantamento(), "/*PRG# 3323*/"},
        {"real: work rows emptied", acerto_real_sql::LimpaTempAdiantamento(), "/*PRG# 3323*/"},
        {"real: payment line", acerto_real_sql::InsereFormaPagamento(), "/*PRG# 3323*/"},
        {"real: payment lines counted", acerto_real_sql::ContaFormasPagamento(), "/*PRG# 3323*/"},
        {"real: payment lines recomputed", acerto_real_sql::RecalculaFormasPagamento(), "/*PRG# 3323*/"},
        {"real: release", acerto_real_sql::LiberaAcertoReal(), "/*PRG# 3323*/"},
        {"return invoices: outgoing deleted", acerto_sql::ExcluiNotaDevolucaoSaida(), "/*PRG# 3321*/"},
        {"return invoices: incoming deleted", acerto_sql::ExcluiNotaDevolucaoEntrada(), "/*PRG# 3321*/"},
        {"return invoices: outgoing detached", acerto_sql::DesligaNotaDevolucaoSaida(), "/*PRG# 3321*/"},
        {"return invoices: incoming detached", acerto_sql::DesligaNotaDevolucaoEntrada(), "/*PRG# 3321*/"},
        {"returns grid: returned value cleared", devolucao_sql::AbatimentoFormasPagamentoGrade(), "/*PRG# 3331*/"},
        {"return invoice: returned value", devolucao_sql::AbatimentoFormasPagamento(), "/*PRG# 3321*/"},
        {"return invoices: sales parameters", devolucao_sql::ParametrosVenda(), "/*PRG# 3321*/"},
        {"return numbering: sales parameters", devolucao_sql::ParametrosVendaNumeracao(), "/*PRG #3321*/"},
        {"detail: rancher search", item_acerto_sql::PesquisaPecuarista(), "/*PRG# 3331*/"},
        {"detail: property search", item_acerto_sql::PesquisaPropriedade(), "/*PRG# 3331*/"},
        {"return numbering: highest plus one",
         payables::TextoProximoNumeroSeriePropria({.etiqueta = QString::fromLatin1(devolucao_sql::kEtiquetaNumeracao)}), "/*PRG #3321*/"},
        {"return numbering: lock", payables::TextoBloqueiaNumeracao(QString::fromLatin1(devolucao_sql::kEtiquetaNumeracao)), "/*PRG #3321*/"},
        {"settlement numbering: lock", payables::TextoBloqueiaNumeracao(QString::fromLatin1(kEtiquetaNumeracaoAcerto)), "/*PRG# 3321*/"},
        {"payables numbering: no tag of the settlement", payables::TextoBloqueiaNumeracao(), ""},
    };
    // The deletion yields several statements, each of which must carry the tag itself. They share
    // one label, so the statement's opening text in the position check's message tells them apart.
    for (const QString& s : acerto_real_sql::ExcluiAcertoReal())
        casos.push_back({"real: deletion", s, "/*PRG# 3323*/"});
    // Deliberately looser than the expected tags: blanks are optional around PRG, the # and the
    // number, and any number matches. A tag with other spacing or another program's number is
    // therefore still collected, and then fails the exact comparison instead of going unseen.
    const QRegularExpression qualquer(QStringLiteral("/\\*\\s*PRG\\s*#\\s*\\d+\\s*\\*/"));
    for (const Etiquetada& c : casos) {
        QStringList achadas;
        // Collects every match in order, not just the first, so a second tag anywhere in the
        // statement is noticed.
        for (auto it = qualquer.globalMatch(c.sql); it.hasNext();)
            achadas << it.next().captured(0);
        // Comparing whole lists covers several cases at once: no tag gives an empty list, a
        // repeated tag gives two entries, and a borrowed one gives different text. For a row with
        // an empty tag the list must be empty.
        EXPECT_EQ(achadas, c.tag[0] ? QStringList{QString::fromUtf8(c.tag)} : QStringList()) << c.nome;
        // A row without a tag has no position to check.
        if (!c.tag[0])
            continue;
        const QString inicio = c.sql.section(QLatin1Char(' '), 0, 0);
        // Exactly one blank may stand between keyword and tag; a line break or a second blank
        // there fails. The message shows the first 60 characters, enough to see what stands in the
        // tag's place.
        EXPECT_TRUE(c.sql.startsWith(inicio + QLatin1Char(' ') + QLatin1String(c.tag))) << c.nome << ": " << c.sql.left(60).toStdString();
    }
}

} // namespace
