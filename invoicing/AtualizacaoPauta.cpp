/*
 * Carries recalculated values into the settlement, its incoming invoice and the rows that depend
 * on them. Two conversions bring either origin to the same FonteAtualizacao, so
 * AtualizaAcertoPauta runs one sequence of statements and looks at the origin again just for the
 * Funrural advance. The sequence uses the Database1 session inside one transaction scope,
 * committed after the last statement. The caller passes its current head-count rule in and takes
 * the resulting one back.
 */
#include "invoicing/AtualizacaoPauta.h"

#include "framework/trelm/Database1.h"
#include "invoicing/CalculoPautaSQL.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/format/Format.h"
#include "platform/ui/Dialogs.h"

namespace trelm::invoicing {

namespace sql = calculo_pauta_sql;

// Takes the unit price from valorApurado. The braced values follow the field order of
// FonteAtualizacao::Item: species, quantity, unit price, ICMS rate, total. The last four are
// doubles, so swapping two of them would still compile.
FonteAtualizacao FonteDaPauta(const ValoresPauta& v)
{
    FonteAtualizacao f;
    f.daPauta = true;
    f.subtotal = v.subtotal;
    f.valorIcms = v.valorIcms;
    f.aliquotaFunrural = v.aliquotaFunrural;
    f.valorFunrural = v.valorFunrural;
    f.adiantamento = v.adiantamento;
    f.totalLiquido = v.totalLiquido;
    f.aliquotaIcms = v.aliquotaIcms;
    for (const EspeciePauta& e : v.especies)
        f.itens.push_back({e.grupo.especie, e.grupo.quantidade, e.valorApurado, e.grupo.aliquotaIcms, e.valorTotal});
    return f;
}

// Uses the unit price and total with embedding, while quantity and ICMS rate still come from the
// species group.
FonteAtualizacao FonteDoCalculo(const CalculoEmbutido& c)
{
    FonteAtualizacao f;
    f.daPauta = false;
    f.subtotal = c.subtotal;
    f.valorIcms = c.valorIcms;
    f.aliquotaFunrural = c.aliquotaFunrural;
    f.valorFunrural = c.valorFunrural;
    f.adiantamento = c.adiantamento;
    f.totalLiquido = c.totalLiquido;
    f.aliquotaIcms = c.aliquotaIcms;
    for (const EspecieCalculo& e : c.especies)
        f.itens.push_back({e.grupo.especie, e.grupo.quantidade, e.valorUnitarioEmbutido, e.grupo.aliquotaIcms, e.valorTotalEmbutido});
    return f;
}

std::optional<int> AtualizaAcertoPauta(const FonteAtualizacao& fonte, const ContextoAtualizacao& c, int situacao)
{
    // Refused before the transaction scope is opened, so there is nothing to undo.
    if (fonte.itens.empty()) {
        ui::warning(QString::fromUtf8(kFonteVazia));
        return std::nullopt;
    }
    db::Session& s = Database1();
    const auto numero = [](const QVariant& v) { return v; };
    // Builds a new parameter set at each call, so values chained on for one statement do not reach
    // the next.
    const auto nota = [&] { return db::Params().set("SEQUENCIAL_NOTA_ENTRADA", c.notaEntrada, db::FieldType::Float); };
    // The package blocks commit their own work; inside the scope their commits are left to it,
    // so a failure at any step undoes every step.
    db::TransactionScope tx(s);
    s.execute(sql::DesfazIrrfCsll(), nota());
    s.execute(sql::AtualizaAcerto(), db::Params()
                                         .set("VALOR_BRUTO", fonte.subtotal, db::FieldType::Float)
                                         .set("ICMS_ORIGEM", fonte.valorIcms, db::FieldType::Float)
                                         .set("ALIQUOTA_FUNRURAL", fonte.aliquotaFunrural, db::FieldType::Float)
                                         .set("VALOR_FUNRURAL", fonte.valorFunrural, db::FieldType::Float)
                                         .set("VALOR_ADIANTAMENTO", fonte.adiantamento, db::FieldType::Float)
                                         .set("VALOR_LIQUIDO", fonte.totalLiquido, db::FieldType::Float)
                                         .set("ID_ACERTO", numero(c.idAcerto), db::FieldType::Float));
    // A zero Funrural from the tax list skips this statement and leaves the advance as it stands;
    // a zero from the calculation is written.
    if (!fonte.daPauta || fonte.valorFunrural > 0)
        s.execute(sql::AtualizaAdiantamentoFunrural(), nota()
                                                           .set("EMPENHO_FUNRURAL", c.empenhoFunrural, db::FieldType::Float)
                                                           .set("VALOR", fonte.valorFunrural, db::FieldType::Float));
    s.execute(sql::AtualizaNotaEntrada(), nota()
                                              .set("VALOR_TOTAL", fonte.subtotal, db::FieldType::Float)
                                              .set("VALOR_ICMS", fonte.valorIcms, db::FieldType::Float)
                                              .set("ALIQUOTA_ICMS", fonte.aliquotaIcms, db::FieldType::Float)
                                              .set("TOTAL_PRODUTOS", fonte.totalLiquido, db::FieldType::Float));
    s.execute(sql::GeraTributacao(), nota().set("CODIGO_EMPRESA", c.empresa, db::FieldType::Float));
    for (const FonteAtualizacao::Item& i : fonte.itens)
        s.execute(sql::AtualizaItemEspecie(), nota()
                                                  .set("ID_ESPECIE_GADO", i.especie, db::FieldType::Float)
                                                  .set("QUANTIDADE", i.quantidade, db::FieldType::Float)
                                                  .set("VALOR_UNITARIO", i.valorUnitario, db::FieldType::Float)
                                                  .set("ALIQUOTA_ICMS", i.aliquotaIcms, db::FieldType::Float)
                                                  .set("VALOR_TOTAL", i.valorTotal, db::FieldType::Float));
    const db::Result linhas = s.execute(sql::LinhasPagamentoNota(),
                                        db::Params().set("ID_ACERTO_NOTA_FISCAL", c.idAcertoNotaFiscal, db::FieldType::Float));
    // Splits the net total less expenses by the percentage in column 1. With a net of 10000,
    // expenses of 500 and a line of 40 percent, the line gets 9500 * 40 / 100 = 3800. Lines are
    // rounded one by one to 9 decimals, with no remainder carried to the last.
    for (int i = 0; i < linhas.rowCount(); ++i)
        s.execute(sql::AtualizaValorLinha(),
                  db::Params()
                      .set("ID_ACERTO_FORMA_PAGAMENTO", linhas.value(i, 0), db::FieldType::Float)
                      .set("VALOR", format::roundHalfAway((fonte.totalLiquido - c.valorDespesas) * linhas.value(i, 1).toDouble() / 100, 9),
                           db::FieldType::Float));
    const db::Params porLote = db::Params().set("ID_LOTE_ABATE", c.lote, db::FieldType::Float);
    const db::Result primeiro = s.execute(sql::PrimeiroPrecoLote(), porLote);
    if (primeiro.rowCount() > 0) {
        // With 100 head and 100 settled the rule becomes 1, with 100 and 60 it becomes 0, and with
        // 100 and 110 the caller's value stays.
        const double quantidade = primeiro.value(0, 0).toDouble(), acertada = primeiro.value(0, 1).toDouble();
        if (quantidade == acertada)
            situacao = 1;
        else if (quantidade > acertada)
            situacao = 0;
    }
    // INTEGRAL is written from the context; the rule derived above goes to the caller alone. The
    // parameters are copied first, so porLote keeps just the batch.
    s.execute(sql::AtualizaIntegralLote(), db::Params(porLote).set("INTEGRAL", c.situacaoAtual, db::FieldType::Float));
    s.execute(sql::CalculaOutrosImpostos(), nota());
    // Has to stay behind the last statement: an exception thrown earlier skips it and the scope
    // ends uncommitted.
    tx.commit();
    return situacao;
}

} // namespace trelm::invoicing
