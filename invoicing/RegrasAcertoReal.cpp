/*
 * Writes and computes real settlements: part of the functions run statements on Database1, the
 * rest is arithmetic on the values passed in. SomaLoteReal accumulates totals batch by batch, and
 * ValoresDoAcertoReal turns them into the values of the settlement row. Payment lines are created
 * once from the order's forms and later follow the net value through RecalculaFormasPagamentoReal.
 * Carrying advances and deleting a settlement each open a transaction and commit last.
 */
#include "invoicing/RegrasAcertoReal.h"

#include "invoicing/RegrasAcerto.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/AcertoRealSQL.h"
#include "invoicing/AcertoSQL.h"
#include "invoicing/PagamentoAcertoSQL.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

namespace trelm::invoicing {

namespace {

db::Params porAcerto(const QVariant& idAcerto)
{
    return db::Params().set("ID_ACERTO", idAcerto, db::FieldType::Float);
}

} // namespace

// Existing lines are left as they are, even if valorLiquido differs from the value they were made
// with, so calling this again does not duplicate them.
void GeraFormasPagamentoReal(const QVariant& idAcerto, const QVariant& ordemCompra, const QDate& dataFaturamento,
                             const QVariant& especieTitulo, double valorLiquido)
{
    db::Session& s = Database1();
    if (s.execute(acerto_real_sql::ContaFormasPagamento(), porAcerto(idAcerto)).value(0, 0).toLongLong() > 0)
        return;
    const db::Result formas = s.execute(acerto_real_sql::FormaPagamentoOC(),
                                        db::Params()
                                            .set("ID_ORDEM_COMPRA_GADO", ordemCompra, db::FieldType::Float)
                                            .set("DATA_FATURAMENTO", QDateTime(dataFaturamento, QTime()), db::FieldType::DateTime));
    const QVariant vista = BuscaConfig("EMPENHO_A_VISTA"), prazo = BuscaConfig("EMPENHO_A_PRAZO");
    for (int i = 0; i < formas.rowCount(); ++i) {
        const double percentagem = formas.value(i, QStringLiteral("PORCENTAGEM")).toDouble();
        const QVariant dias = formas.value(i, QStringLiteral("DIAS"));
        // The due date arrives as text and must be in day/month/year form; other text parses to an
        // invalid date.
        const QDate vencimento = QDate::fromString(formas.value(i, QStringLiteral("Data_Vencimento")).toString(), QStringLiteral("dd/MM/yyyy"));
        // The value is sent unrounded: 33.33 percent of 100.01 goes out as 33.333333. A null DIAS
        // counts as no days and takes the cash commitment.
        s.execute(acerto_real_sql::InsereFormaPagamento(),
                  db::Params()
                      .set("ID", ProximoSequencial("TRELM_PEC.SQ_ACERTO_FORMA_PAGAMENTO"), db::FieldType::Float)
                      .set("ID_ACERTO", idAcerto, db::FieldType::Float)
                      .set("CODIGO_FORMA_PAGAMENTO", formas.value(i, QStringLiteral("CODIGO_FORMA_PAGAMENTO")), db::FieldType::Float)
                      .set("ESPECIE", especieTitulo, db::FieldType::Float)
                      .set("DATA", QDateTime(vencimento, QTime()), db::FieldType::DateTime)
                      .set("PERCENTAGEM", percentagem, db::FieldType::Float)
                      .set("VALOR", percentagem * valorLiquido / 100, db::FieldType::Float)
                      .set("CODIGO_EMPENHO", dias.isNull() || dias.toDouble() == 0 ? vista : prazo, db::FieldType::Float));
    }
}

void RecalculaFormasPagamentoReal(const QVariant& idAcerto, double valorLiquido)
{
    Database1().execute(acerto_real_sql::RecalculaFormasPagamento(),
                        porAcerto(idAcerto).set("VALOR_LIQUIDO", valorLiquido, db::FieldType::Float));
}

void LevaAdiantamentosReal(const QVariant& idAcerto, const QVariant& ordemCompra)
{
    db::Session& s = Database1();
    db::TransactionScope tx(s);
    const db::Result temp = s.execute(acerto_real_sql::TempAdiantamento(),
                                      db::Params().set("ID_ORDEM_COMPRA_GADO", ordemCompra, db::FieldType::Float));
    for (int i = 0; i < temp.rowCount(); ++i) {
        // ID_ADIANTAMENTO_COMPRA_GADO holds a payable's key when TITULO_PAGAR is 1 and an
        // advance's key otherwise. The flag routes it to the matching parameter and leaves the
        // other null.
        const bool titulo = temp.value(i, QStringLiteral("TITULO_PAGAR")).toInt() == 1;
        const QVariant adiantamento = temp.value(i, QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"));
        db::Params p = porAcerto(idAcerto);
        p.set("VALOR", temp.value(i, QStringLiteral("VALOR")), db::FieldType::Float);
        p.set("CODIGO_EMPENHO", temp.value(i, QStringLiteral("CODIGO_EMPENHO")), db::FieldType::Float);
        p.set("ID_ADIANTAMENTO_COMPRA_GADO", titulo ? QVariant() : adiantamento, db::FieldType::Float);
        p.set("SEQUENCIAL_TITULO_PAGAR", titulo ? adiantamento : QVariant(), db::FieldType::Float);
        s.execute(acerto_real_sql::InsereAdiantamento(), p);
    }
    // Emptying the work rows belongs to the same transaction as the inserts, so the rows are not
    // lost if an insert fails.
    s.execute(acerto_real_sql::LimpaTempAdiantamento());
    tx.commit();
}

void ExcluiAcertoReal(const QVariant& idAcerto)
{
    db::Session& s = Database1();
    db::TransactionScope tx(s);
    for (const QString& sql : acerto_real_sql::ExcluiAcertoReal())
        s.execute(sql, porAcerto(idAcerto));
    tx.commit();
}

bool ContaContabilDaEmpresa(const QVariant& conta, const QVariant& empresa)
{
    const db::Result r = Database1().execute(pagamento_acerto_sql::ContaContabilValida(),
                                             db::Params()
                                                 .set("CODIGO_EMPENHO", conta, db::FieldType::Float)
                                                 .set("CODIGO_EMPRESA", empresa, db::FieldType::Float));
    // No row, a null and a 0 all mean that the account is refused.
    return r.rowCount() > 0 && r.value(0, 0).toDouble() != 0;
}

// The caller must pass the returned totals into the next step, or despesaTirada is lost and the
// expense comes off again. A first batch of 1000 with an advance of 200 deducted and an expense of
// 50 gives a net of 750; a second of 500 without deduction gives 1250. The advance, unlike the
// expense, is taken at each step whose flag is set.
TotaisReal SomaLoteReal(TotaisReal t, const PassoLoteReal& p)
{
    t.valorBruto += p.bruto;
    t.subtotal += p.bruto;
    t.adiantamento = p.adiantamentoCabecalho;
    t.totalLiquido += p.bruto - (p.deduzAdiantamento ? t.adiantamento : 0);
    if (p.semLotesAoAbrir && !t.despesaTirada) {
        t.totalLiquido -= p.despesa;
        t.despesaTirada = true;
    }
    return t;
}

// The result is filled by position and its fields are all doubles, so reordering the struct would
// swap values without a compile error.
ValoresAcertoReal ValoresDoAcertoReal(const TotaisReal& t, bool pessoaFisica, double despesa)
{
    return {pessoaFisica ? t.subtotal : t.totalLiquido, t.adiantamento, t.totalLiquido, despesa};
}

// Only the Funrural is rounded. With a gross value of 10000, a rate of 1.5 and an origin ICMS of
// 300, it is 150, and gross and net both become 10150.
SemAdiantamentosReal ValoresSemAdiantamentos(double bruto, double aliquotaFunrural, double icmsOrigem)
{
    const double funrural = Redonda(2, aliquotaFunrural * bruto / 100);
    return {icmsOrigem + bruto - funrural, bruto - funrural + icmsOrigem, funrural};
}

// Both conditions must hold, so a balance of 0 or more passes whatever the net value is. With a
// balance of 50, a debit of 200 leaves -150: a net value of 100 is refused, while 150 ends at
// exactly 0 and passes.
bool OcorrenciaDeixaLiquidoNegativo(double saldoOutras, double valor, bool debito, double valorLiquido)
{
    const double b = debito ? saldoOutras - valor : saldoOutras + valor;
    return b < 0 && valorLiquido + b < 0;
}

void LiberaAcertoReal(const QVariant& idAcerto)
{
    Database1().execute(acerto_real_sql::LiberaAcertoReal(), porAcerto(idAcerto));
}

} // namespace trelm::invoicing
