// The order editor's batch prices: the price lines of the current batch on their two pages, the
// summary under the grid, the editing mode behind the second login with its editable columns,
// the recomputations of an edited line, its save rules and the pick lists of the line.

#include "framework/login/U_LoginOrdemCompra.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/ConsultasLotes.h"
#include "purchase_orders/JanelasOrdemCompra.h"
#include "purchase_orders/RegrasLotes.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "purchase_orders/U_OrdemCompraDetalheJustificativa.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace trelm {

using namespace purchase_orders;

namespace {

// The messages here carry accented letters as UTF-8, which fromLatin1 would split into two wrong
// characters each. The strings given to fromLatin1 in this unit are plain ASCII names.
QString u(const char* s) { return QString::fromUtf8(s); }
const QString kMoeda = QStringLiteral("##,###,##0.00");

// Runs one parameterised read on the shared database, with nome as the ASCII label passed along
// with the statement. A read that finds nothing gives a result with no rows, so a caller that
// needs a default has to test rowCount first.
db::Result consulta(const QString& sql, const db::Params& p, const char* nome)
{
    return Database1().execute(sql, p, QString::fromLatin1(nome));
}

// Holds the three columns of SqlPesoLote in the order of its select list, so reordering that list
// would silently swap the values. The field handlers use only quantidadeTotal.
struct PesoLote {
    double quantidade = 0, peso = 0, quantidadeTotal = 0;
};

} // namespace

// Decides the unit in which TotalLinha prices a line. The stored unit is trimmed and upper-cased
// before the test, so " a " counts as "A" and gives true. With the parameter query closed or empty
// the answer is false, and the line is priced by the other unit.
bool TF_OrdemCompraDetalhe::compraPorArroba() const
{
    const dataset::Query* q = lista_.Q_Parametro_Compra;
    if (!q->isActive() || q->isEmpty())
        return false;
    const QString unidade = q->fieldByName(QStringLiteral("UNIDADE_COMPRA")).asString().trimmed().toUpper();
    return unidade == QLatin1String("A") || unidade == QLatin1String("@");
}

// Follows the page on screen, not the order's "Peso Morto" value that the recomputations and save
// rules use. Any page other than the live one counts as "M".
QString TF_OrdemCompraDetalhe::tipoPesoPagina() const
{
    return pgPrecos->currentWidget() == tabPesoVivoPrecos ? QStringLiteral("V") : QStringLiteral("M");
}

// Loads the lines of the current batch for the page on screen, then sets the field handlers and
// species lists again. The handlers hold a reference to the query object itself, so that object
// must outlive them. They recompute in a chain: net weight first, then the line total that is
// built from it.
void TF_OrdemCompraDetalhe::AbreLoteAbatePreco()
{
    const QVariant idLote = loteAtual();
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), idLote, db::FieldType::Integer);
    // The advance is itself a parameter of the price query, so it has to be read before that query
    // opens. A batch with no advance row passes 0.0.
    const db::Result adiantamento = consulta(SqlAdiantamentoLote(), p, "Q_AdiantamentoLote");
    dataset::Query& q = *Q_LoteAbatePreco;
    q.close();
    q.setParam(QStringLiteral("ID_LOTE_ABATE"), idLote, db::FieldType::Integer);
    q.setParam(QStringLiteral("ADIANTAMENTO"), adiantamento.rowCount() ? adiantamento.value(0, 0) : QVariant(0.0),
               db::FieldType::Float);
    q.setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer);
    q.setParam(QStringLiteral("TIPO_PESO"), tipoPesoPagina(), db::FieldType::String);
    q.open();
    total_lote_abate_preco = 0;
    // Column steps of an edited cell.
    const auto emEdicao = [&q] { return q.state() == dataset::State::Edit || q.state() == dataset::State::Insert; };
    // Reads the batch's figures from the database at each call, so the limit kept in
    // quantidade_inicial is the one in force when the cell is edited. The weight type comes from
    // the order here, not from the visible page.
    const auto pesoLote = [this] {
        db::Params pp;
        pp.set(QStringLiteral("ID_LOTE_ABATE"), loteAtual(), db::FieldType::Integer)
            .set(QStringLiteral("TIPO_PESO"), valor("Peso Morto").toInt() != 0 ? u("M") : u("V"), db::FieldType::String);
        const db::Result r = consulta(SqlPesoLote(), pp, "Q_PesoLote");
        return PesoLote{r.value(0, 0).toDouble(), r.value(0, 1).toDouble(), r.value(0, 2).toDouble()};
    };
    // A changed head count is copied to the settled quantity, so the two start out equal and the
    // user can then lower or correct the settled one. quantidade_inicial is refreshed because
    // BeforePost passes it to the quantity limit check. Outside Edit and Insert nothing happens,
    // so setting the field in another state triggers no query.
    q.fieldByName(QStringLiteral("QUANTIDADE")).onChange = [this, emEdicao, pesoLote, &q](dataset::Field& f) {
        if (!emEdicao())
            return;
        quantidade_inicial = pesoLote().quantidadeTotal;
        q.fieldByName(QStringLiteral("QUANTIDADE_ACERTO")).setValue(f.value());
        AtualizaPesoLiquido();
    };
    // Weight and discount share one handler. The net weight must be updated before the total,
    // since AtualizaTotalLinha reads PESO_LIQUIDO as it stands; in the opposite order the total
    // would lag one edit behind.
    for (const char* nome : {"PESO", "DESCONTO_EFETUADO"})
        q.fieldByName(QString::fromLatin1(nome)).onChange = [this, emEdicao, pesoLote, &q](dataset::Field&) {
            if (!emEdicao())
                return;
            quantidade_inicial = pesoLote().quantidadeTotal;
            q.fieldByName(QStringLiteral("QUANTIDADE_ACERTO")).setValue(q.fieldByName(QStringLiteral("QUANTIDADE")).value());
            AtualizaPesoLiquido();
            AtualizaTotalLinha();
        };
    q.fieldByName(QStringLiteral("QUANTIDADE_ACERTO")).onChange = [this, emEdicao](dataset::Field&) {
        if (!emEdicao())
            return;
        AtualizaPesoLiquido();
        AtualizaTotalLinha();
    };
    // The unit price does not affect the weight, so only the total is redone. No state test is
    // needed here because AtualizaTotalLinha makes its own.
    q.fieldByName(QStringLiteral("VALOR_UNITARIO")).onChange = [this](dataset::Field&) { AtualizaTotalLinha(); };
    // Classification, typification and carcass quality are parameters of the weighings query in
    // AtualizaPesoLiquido, so changing one of them can select other weighings and give another net
    // weight.
    for (const char* nome : {"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA", "ID_CLASSIFICACAO_PESAGEM", "ID_TIPIFICACAO_GADO",
                             "ID_QUALIDADE_CARCACA"})
        q.fieldByName(QString::fromLatin1(nome)).onChange = [this](dataset::Field&) { AtualizaPesoLiquido(); };
    // The species lists of the two species columns.
    const auto lista = [this](const char* campo, dataset::Query* especies) {
        // pickItems and pickValues run in parallel: the text at position i stands for the id at
        // position i, so both must be filled together. They are cleared first because the lines
        // are reopened on each page change, and the species would otherwise pile up. A closed
        // species query leaves the list empty.
        ui::GridColumn& c = ModeloPrecos->column(ModeloPrecos->columnOf(QString::fromLatin1(campo)));
        c.pickItems.clear();
        c.pickValues.clear();
        if (especies->isActive())
            for (int i = 0; i < especies->recordCount(); ++i) {
                c.pickItems << especies->valueAt(i, QStringLiteral("DESCRICAO")).toString();
                c.pickValues << especies->valueAt(i, QStringLiteral("ID_ESPECIE_GADO"));
            }
    };
    lista("ESPECIE_PAUTA", Q_EspecieGadoPauta);
    lista("ID_ESPECIE_GADO_NOTA", Q_EspecieGado);
}

// Fills the summary from a single row whose columns are read by position: column 1 is the head
// count, columns 4 to 6 are the loyalty, UE and quality percentages, and 0, 2 and 3 go into
// CalculaTotaisLote. The weight type is the order's, so switching pages does not change what is
// summed.
void TF_OrdemCompraDetalhe::AbreTotaisLote()
{
    const QVariant idLote = loteAtual();
    const bool vivo = valor("Peso Morto").toInt() == 0;
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), idLote, db::FieldType::Integer)
        .set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer)
        .set(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer)
        .set(QStringLiteral("ALIQUOTA"), v_aliquota_funrural, db::FieldType::Float)
        .set(QStringLiteral("TIPO_PESO"), vivo ? u("V") : u("M"), db::FieldType::String);
    const db::Result r = consulta(SqlTotaisLote(), p, "Q_TotaisLote");
    // Without a row each figure becomes 0, so the labels are overwritten with zeros instead of
    // keeping the previous batch's values.
    const auto v = [&r](int c) { return r.rowCount() ? r.value(0, c).toDouble() : 0.0; };
    const BonusLote bonus{.fidelidade = v(4), .ue = v(5), .qualidade = v(6)};
    // Column 3 enters the calculation only when IMPRIME_INSS is 1; otherwise 0 is passed in its
    // place.
    const double acertado = parametro("IMPRIME_INSS") == 1 ? v(3) : 0.0;
    // Both settings must be 1: the company's bonus programme and the order's own participation in
    // it.
    const bool programa = parametroCompra("PROGRAMA_BONUS") == 1 && valor("PARTICIPA_PROGRAMA_BONUS").toInt() == 1;
    const TotaisLote t = CalculaTotaisLote(v(0), v(2), acertado, bonus, programa, lote("HABILITADO_UE").toInt() == 1);
    const auto texto = [](double x) { return format::formatFloat(kMoeda, x); };
    L_ValorBruto->setText(texto(t.totalGeral));
    L_Cabecas->setText(format::formatFloat(QStringLiteral("##,###,##0"), v(1)));
    L_ValorLiquido->setText(texto(t.valorLiquido));
    L_BonusFidelidade->setText(texto(t.bonusFidelidade));
    L_PercFidelidade->setText(texto(bonus.fidelidade) + u(" %"));
    L_BonusUE->setText(texto(t.bonusUE));
    L_PercUE->setText(texto(bonus.ue) + u(" %"));
    L_BonusQualidade->setText(texto(t.bonusQualidade));
    L_PercQualidade->setText(texto(bonus.qualidade) + u(" %"));
    L_Desconto->setText(texto(t.valorFunrural));
    L_AliquotaLote->setText(L_AliquotaFunrural->text());
    L_ValorComissaoLote->setText(texto(valor("VALOR_COMISSAO").toDouble()));
}

// Has two ways to the net weight. A live order computes it from the line's own fields, and that
// figure is provisional, as BeforePost computes it again with the yield percentage. A carcass
// order sums the matching weighings in the database and does so only while the line is in Edit.
void TF_OrdemCompraDetalhe::AtualizaPesoLiquido()
{
    dataset::Query& q = *Q_LoteAbatePreco;
    if (!q.isActive() || q.isEmpty())
        return;
    const auto f = [&q](const char* nome) { return q.fieldByName(QString::fromLatin1(nome)).asFloat(); };
    if (valor("Peso Morto").toInt() == 0) {
        q.fieldByName(QStringLiteral("PESO_LIQUIDO"))
            .setValue(PesoLiquidoVivo(f("PESO"), f("DESCONTO_EFETUADO"), f("DESCONTO"), f("DESCONTO_PESO")));
        return;
    }
    if (q.state() != dataset::State::Edit)
        return;
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), q.fieldByName(QStringLiteral("ID_LOTE_ABATE")).value(), db::FieldType::Integer);
    for (const char* c : {"ID_CLASSIFICACAO_PESAGEM", "ID_TIPIFICACAO_GADO", "ID_ESPECIE_GADO", "ID_QUALIDADE_CARCACA"})
        p.set(QString::fromLatin1(c), q.fieldByName(QString::fromLatin1(c)).value(), db::FieldType::Integer);
    // The weighings query takes a whole number of animals, so a fraction is cut off and not
    // rounded: 12.9 is sent as 12.
    p.set(QStringLiteral("QUANTIDADE"), qlonglong(f("QUANTIDADE_ACERTO")), db::FieldType::Integer);
    const db::Result r = consulta(SqlPesoPesagensLinha(), p, "Q_PesoPesagens");
    // When no weighing matches the line, the gross weight is 0 and the discounts are applied to
    // that.
    const double pesagens = r.rowCount() ? r.value(0, 0).toDouble() : 0.0;
    q.fieldByName(QStringLiteral("PESO_LIQUIDO"))
        .setValue(PesoLiquidoCarcaca(pesagens, f("DESCONTO_EFETUADO"), f("DESCONTO_PESO")));
}

// Works from the PESO_LIQUIDO already in the line, so a caller that changed the weight must run
// AtualizaPesoLiquido first. Outside Edit it returns without touching the line; an inserted line
// gets its total from BeforePost.
void TF_OrdemCompraDetalhe::AtualizaTotalLinha()
{
    dataset::Query& q = *Q_LoteAbatePreco;
    if (q.state() != dataset::State::Edit)
        return;
    const double total = TotalLinha(q.fieldByName(QStringLiteral("PESO_LIQUIDO")).asFloat(),
                                    q.fieldByName(QStringLiteral("VALOR_UNITARIO")).asFloat(), compraPorArroba());
    q.fieldByName(QStringLiteral("TOTAL")).setValue(total);
    // FunruralLinha gives a value only in some combinations of its settings. When it gives none,
    // the field keeps what it holds, including an amount typed by hand.
    if (const auto funrural = FunruralLinha(total, v_aliquota_funrural, digita_funrural_ordem_compra == 1,
                                            valor("Funrural").toInt() != 0))
        q.fieldByName(QStringLiteral("VALOR_DESCONTO_FUNRURAL")).setValue(*funrural);
}

// Applies the save rules in their numbered order, and later ones use what earlier ones set: the
// total needs the net weight of step 2. A refusal shows its message and calls silentAbort with no
// return after it, so the method depends on that call not coming back.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoBeforePost()
{
    dataset::Query& q = *Q_LoteAbatePreco;
    const auto f = [&q](const char* nome) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(nome)); };
    // 1.
    {
        // The release is read from the database at the moment of saving, so one made after the
        // lines were opened still counts. Either of the two columns being filled is enough to
        // refuse. This refusal alone cancels the edit, since nothing the user corrects in the line
        // could make it acceptable.
        db::Params p;
        p.set(QStringLiteral("ID_LOTE_ABATE"), f("ID_LOTE_ABATE").value(), db::FieldType::Integer);
        const db::Result r = consulta(SqlLoteLiberado(), p, "Q_LoteLiberado");
        if (r.rowCount() && (!r.value(0, 0).isNull() || !r.value(0, 1).isNull())) {
            ui::error(u("Atenção! Não é possivel alterar as informações pois o lote ja foi liberado para o Faturamento. "
                        "Por favor, verifique."));
            q.cancel();
            platform::silentAbort();
        }
    }
    const bool vivo = valor("Peso Morto").toInt() == 0;
    // 2.
    if (vivo) {
        // Keeps a missing yield apart from a stored number, so the user is told either to enter
        // the yield or to check the weight and discounts.
        const std::optional<double> aproveitamento =
            f("PERCENTUAL_APROVEITAMENTO").isNull() ? std::nullopt
                                                    : std::optional<double>(f("PERCENTUAL_APROVEITAMENTO").asFloat());
        const double liquido = PesoLiquidoVivoGravacao(f("PESO").asFloat(), f("DESCONTO_EFETUADO").asFloat(),
                                                       aproveitamento, f("DESCONTO_PESO").asFloat());
        // Without a yield the net weight would be minus the kilogram discount, and a negative one
        // would lower the batch totals: the line is not saved so.
        if (!aproveitamento || liquido < 0) {
            ui::error(aproveitamento
                          ? u("Atenção! O Peso Líquido da linha ficaria negativo. Verifique o Peso, o Desconto e o "
                              "Desconto em Quilos da linha.")
                          : u("Atenção! A linha não tem Percentual de Aproveitamento: sem ele o Peso Líquido não pode "
                              "ser calculado. Informe o rendimento do lote antes de gravar."));
            platform::silentAbort();
        }
        f("PESO_LIQUIDO").setValue(liquido);
    }
    // 3.
    const double total = TotalLinha(f("PESO_LIQUIDO").asFloat(), f("VALOR_UNITARIO").asFloat(), compraPorArroba());
    f("TOTAL").setValue(total);
    total_lote_abate_preco += total;
    // 4.
    db::Params pl;
    // Read before the line is stored, so the sum cannot include the quantity now being saved. That
    // is why rule 8 gets it together with both the previous and the new quantity of the line.
    pl.set(QStringLiteral("ID_LOTE_ABATE"), f("ID_LOTE_ABATE").value(), db::FieldType::Integer)
        .set(QStringLiteral("TIPO_PESO"), vivo ? u("V") : u("M"), db::FieldType::String);
    const db::Result pesoLote = consulta(SqlPesoLote(), pl, "Q_PesoLote");
    const double somaAcerto = pesoLote.rowCount() ? pesoLote.value(0, 0).toDouble() : 0.0;
    // 5.
    const int validarCota = parametroCompra("VALIDAR_COTA_OC");
    // With the value 2 the line is saved with its weight and total, and the remaining rules do not
    // apply: no re-pricing, no release, no quantity limit and no justification.
    if (validarCota == 2)
        return;
    // An order without a contract has null or 0 here, and both convert to 0, so only a positive id
    // counts as a contract.
    const bool contrato = valor("ID_CONTRATO_MP").toLongLong() > 0;
    // 6: re-pricing from the order's item of the price species.
    if (!contrato) {
        const bool notaMudou = f("ID_ESPECIE_GADO_NOTA").changed();
        if (notaMudou || f("ESPECIE_PAUTA").changed()) {
            // The species of the invoice column takes precedence and the other one is the
            // fallback. With 7 in ID_ESPECIE_GADO_NOTA and 3 in ESPECIE_PAUTA, the item of species
            // 7 is priced; with the first one null, species 3 is.
            const QVariant especie =
                f("ID_ESPECIE_GADO_NOTA").isNull() ? f("ESPECIE_PAUTA").value() : f("ID_ESPECIE_GADO_NOTA").value();
            db::Params p;
            p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer)
                .set(QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Integer);
            const db::Result r = consulta(SqlPrecoItemEspecie(), p, "Q_PrecoItem");
            // If the order has no item of that species, the line keeps its original, calculated
            // and unit prices.
            if (r.rowCount()) {
                const double original = r.value(0, 0).toDouble();
                f("VALOR_UNITARIO_ORIGINAL").setValue(original);
                const double calculado = UnitarioCalculado(original, f("DESCONTO").asFloat(), f("TIPO_BONUS").asString(),
                                                           f("VALOR_BONUS").asFloat());
                f("UNITARIO_CALCULADO").setValue(calculado);
                // The calculated price fills the unit price only when the invoice species changed
                // and no price was entered yet. With 210 calculated, a unit price of 0 becomes
                // 210, while one of 205 stays 205.
                if (notaMudou && f("VALOR_UNITARIO").asFloat() == 0)
                    f("VALOR_UNITARIO").setValue(calculado);
            }
        }
    }
    // 7: a price above the calculation puts the order's items under release, unless the line has
    // a release of its own; this stays even when a later rule refuses the save.
    if (((validarCota == 1 &&
          (parametroCompra("UTILIZA_LIBERACAO_PRECO") == 1 ||
           lista_.Q_Parametro_Compra->fieldByName(QStringLiteral("VALIDAR_COTA_METODO")).asString() == QLatin1String("F"))) ||
         parametroCompra("UTILIZA_CONTRATO_MP") > 0) &&
        f("UNITARIO_CALCULADO").asFloat() < f("VALOR_UNITARIO").asFloat()) {
        // Reached when the unit price is strictly above the calculated one: 210 against 200 goes
        // on, 200 against 200 does not. The update takes the order number as its key, so it is not
        // limited to the item behind this line.
        db::Params p;
        p.set(QStringLiteral("ID_LOTE_ABATE_PRECO"), f("ID_LOTE_ABATE_PRECO").value(), db::FieldType::Integer);
        if (consulta(SqlLinhaLiberada(), p, "Q_LinhaLiberada").rowCount() == 0) {
            db::Params s;
            s.set(QStringLiteral("SITUACAO"), u("A"), db::FieldType::String)
                .set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
            Database1().execute(AtualizaSituacaoItens(), s, QStringLiteral("/*PRG# 3362*/"));
        }
    }
    // 8.
    if (!QuantidadePermitida(somaAcerto, quantidade_anterior, f("QUANTIDADE_ACERTO").asFloat(), quantidade_inicial)) {
        // The line stays in edit and the cursor moves to the settled quantity, so the user can
        // correct it and save again. The previous quantity in this check comes from AfterScroll or
        // from entering the editing mode, the limit from the field handlers.
        ui::warning(u("Quantidade maior que a permitida! "));
        DBGridPrecos->view()->setCurrentIndex(
            ModeloPrecos->index(q.recNo(), ModeloPrecos->columnOf(QStringLiteral("QUANTIDADE_ACERTO"))));
        DBGridPrecos->setFocus();
        platform::silentAbort();
    }
    // 9.
    if ((contrato || (!vivo && parametro("UTILIZA_MOTIVO_RECLASSIFICACAO") == 1)) &&
        f("VALOR_UNITARIO").value() != f("VALOR_UNITARIO").oldValue()) {
        // Asked last, so a reason is requested only for a line that passed the other rules. The
        // test compares the current price with the one loaded, so saving other columns does not
        // ask, but a price filled in by step 6 counts as a change too. Closing the window without
        // accepting refuses the save.
        TF_OrdemCompraDetalheJustificativa justificativa(f("ID_LOTE_ABATE_PRECO").value(), this);
        if (ui::showModal(justificativa) != QDialog::Accepted) {
            ui::error(u("Para alterar o Valor unitário, é necessário informar a Justificativa! "));
            platform::silentAbort();
        }
    }
}

// Remembers the settled quantity of the line just reached, before anything is typed, as rule 8
// needs it for comparison. The editable columns are worked out again for each line because they
// depend on its weight type and on whether it has a condemnation.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoAfterScroll()
{
    if (Q_LoteAbatePreco->isEmpty())
        return;
    quantidade_anterior = Q_LoteAbatePreco->fieldByName(QStringLiteral("QUANTIDADE_ACERTO")).asFloat();
    if (login_alteracao_LoteAbatePreco)
        AplicaColunasEditaveis(false);
}

// Gathers the facts about order, line, batch and parameters, lets ColunasEditaveisPreco decide,
// and transfers its answer to the grid. entrando is true when the editing mode is being entered
// and false when only the current line changed.
void TF_OrdemCompraDetalhe::AplicaColunasEditaveis(bool entrando)
{
    dataset::Query& q = *Q_LoteAbatePreco;
    const auto col = [this](const char* campo) -> ui::GridColumn& {
        return ModeloPrecos->column(ModeloPrecos->columnOf(QString::fromUtf8(campo)));
    };
    // Without the second login, or with no line to edit, the whole grid is locked and no parameter
    // or permission is read.
    if (!login_alteracao_LoteAbatePreco || !q.isActive() || q.isEmpty()) {
        for (int i = 0; i < ModeloPrecos->columnCount(); ++i)
            ModeloPrecos->column(i).readOnly = true;
        return;
    }
    ContextoEdicao c;
    c.ordemVivo = valor("Peso Morto").toInt() == 0;
    c.linhaVivo = q.fieldByName(QStringLiteral("TIPO_PESO")).asString() == QLatin1String("V");
    c.condenacao = !q.fieldByName(QStringLiteral("ID_LOTE_ABATE_PRECO_CONDENACAO")).isNull();
    // Either release date is enough to mark the batch as released. This only steers the columns;
    // BeforePost queries the release again when the line is saved.
    c.liberado = !lote("DATA_LIBERACAO_FAT").isNull() || !lote("DATA_LIBERACAO_FAT_WF").isNull();
    c.controleDesconto = parametroCompra("CONTROLE_DESCONTO");
    c.validarCotaOC = parametroCompra("VALIDAR_COTA_OC");
    c.utilizaLiberacaoPreco = parametroCompra("UTILIZA_LIBERACAO_PRECO");
    c.utilizaContratoMP = parametroCompra("UTILIZA_CONTRATO_MP");
    // Whether the cattle are weighed at receiving is a property of the production line.
    c.pesagemItemRecebimento = parametroLinha("PESAGEM_ITEM_RECEBIMENTO");
    c.segmentarVivoDestino = parametroCompra("SEGMENTAR_ACERTO_VIVO_DESTINO");
    c.permiteAlterarPrecos = permite_alterar_precos_lote;
    // A carcass order looks up the user's permission only on entry, which spares a query on each
    // change of line. Later calls rely on permite_alterar_precos_lote, which carries the decision
    // made earlier.
    if (entrando || c.ordemVivo) {
        db::Params p;
        p.set(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
        const db::Result r = consulta(SqlPermissaoPrecosLote(), p, "Q_PermissaoPrecos");
        c.permissao = r.rowCount() ? r.value(0, 0).toInt() : 0;
    }
    const ColunasEditaveis e = ColunasEditaveisPreco(c, entrando);
    // An empty value means no new decision, so the remembered flag stays. A value given here goes
    // back into the context at the next call.
    if (e.permiteAlterarPrecos)
        permite_alterar_precos_lote = *e.permiteAlterarPrecos;
    // Everything is locked before the chosen columns are opened, so a column not named below stays
    // read-only, as does one added to the grid later.
    for (int i = 0; i < ModeloPrecos->columnCount(); ++i)
        ModeloPrecos->column(i).readOnly = true;
    col("VALOR_DESCONTO_FUNRURAL").readOnly = !e.funrural;
    col("QUANTIDADE_ACERTO").readOnly = !e.quantidadeAcerto;
    col("DESCONTO_EFETUADO").readOnly = !e.descontoEfetuado;
    col("ESPECIE_PAUTA").readOnly = !e.especiePauta;
    col("ID_ESPECIE_GADO_NOTA").readOnly = !e.especieNota;
    col("CLASSIFICACAO").readOnly = !e.classificacao;
    col("TIPIFICACAO").readOnly = !e.tipificacao;
    col("DESCRICAO").readOnly = !e.qualidade;
    col("QUANTIDADE").readOnly = !e.quantidade;
    col("PESO").readOnly = !e.pesoBruto;
    col("VALOR_UNITARIO").readOnly = !e.unitario;
    // The total is derived: AtualizaTotalLinha and BeforePost overwrite it, so a typed value would
    // be lost.
    col("TOTAL").readOnly = true;
}

// The lines are reopened first because their query is filtered by the weight type of the page.
// After that the columns are shown or hidden to match: classification, quality, traceability and
// bonus only on the carcass page, the kilogram discount only on the live page.
void TF_OrdemCompraDetalhe::pgPrecosChange()
{
    AbreLoteAbatePreco();
    const bool vivo = pgPrecos->currentWidget() == tabPesoVivoPrecos;
    QTableView* v = DBGridPrecos->view();
    for (const char* campo : {"CLASSIFICACAO", "DESCONTO_CLASSIFICACAO", "UNIDADE_DESCONTO", "DESCRICAO",
                              "RASTREADO", "VALOR_BONUS", "UNIDADE_BONUS"})
        v->setColumnHidden(ModeloPrecos->columnOf(QString::fromLatin1(campo)), vivo);
    // The age band only where the company settles by the animals' age.
    v->setColumnHidden(ModeloPrecos->columnOf(QStringLiteral("IDADE")), vivo || !AgruparPorIdade());
    v->setColumnHidden(ModeloPrecos->columnOf(QStringLiteral("DESCONTO_PESO")), !vivo);
}

void TF_OrdemCompraDetalhe::btnAlteraPrecosClick()
{
    if (!btnAlteraPrecos->isEnabled())
        return;
    // 1.
    if (pgPrecos->isTabVisible(pgPrecos->indexOf(tabPesoVivoPrecos))) {
        // Signals are held back so that changing the page cannot reopen the lines before
        // gravaLotes has stored the batches. pgPrecosChange then runs by hand, which also covers
        // the case where the live page was already current and no signal would come.
        pgPrecos->blockSignals(true);
        pgPrecos->setCurrentWidget(tabPesoVivoPrecos);
        pgPrecos->blockSignals(false);
        gravaLotes();
        pgPrecosChange();
    }
    // 2.
    TF_LoginOrdemCompra login(this);
    login.Edit1->setText(UsuarioAtual());
    ui::showModal(login);
    // The second login must belong to the user already working, ignoring case: "USER1" matches
    // "user1". A valid login of somebody else leaves the editing mode off, and so does closing the
    // window without connecting.
    login_alteracao_LoteAbatePreco =
        login.conectou && login.current_user.compare(UsuarioAtual(), Qt::CaseInsensitive) == 0;
    // 3 and 4: the columns by the table (with the segmented live order's locks).
    if (login_alteracao_LoteAbatePreco && !Q_LoteAbatePreco->isEmpty()) {
        // Taken before the edit starts, so that rule 8 compares against the quantity as it was and
        // not as typed.
        quantidade_anterior = Q_LoteAbatePreco->fieldByName(QStringLiteral("QUANTIDADE_ACERTO")).asFloat();
        Q_LoteAbatePreco->edit();
    }
    // Also called after a failed login, when it locks all columns, so an editing mode left open
    // from before is closed again.
    AplicaColunasEditaveis(true);
    DBGridPrecos->setFocus();
}

// Lets the user pick another classification for a line of a live order, offered by the line's
// species and the order's company. Cancelling the search returns null and leaves the line as it
// was.
void TF_OrdemCompraDetalhe::ClassificacaoLinhaClick()
{
    dataset::Query& q = *Q_LoteAbatePreco;
    if (valor("Peso Morto").toInt() != 0 || q.isEmpty())
        return;
    db::Params p;
    p.set(QStringLiteral("ID_ESPECIE_GADO"), q.fieldByName(QStringLiteral("ID_ESPECIE_GADO")).value(),
          db::FieldType::Integer)
        .set(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer);
    const QVariant escolha = F_PesquisaGlobal5().Open(PesquisaClassificacaoLinha(), 1, 0, 0, pgSingle, QString(), p);
    if (escolha.isNull())
        return;
    db::Params c;
    c.set(QStringLiteral("ID"), escolha, db::FieldType::Integer);
    // The left join keeps a classification whose species is missing; the species description then
    // comes back null instead of the whole row being lost.
    const db::Result r = consulta(u("SELECT C.DESCRICAO, C.ID_ESPECIE_GADO, E.DESCRICAO FROM TRELM_PEC.CLASSIFICACAO_PESAGEM C"
                                    " LEFT JOIN TRELM_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO"
                                    " WHERE C.ID_CLASSIFICACAO_PESAGEM = :ID"),
                                  c, "Q_Classificacao");
    if (!r.rowCount())
        return;
    // Edit is started only from Browse, so a line already being edited or inserted keeps its
    // pending changes. The values set below are stored with the line's next post, where BeforePost
    // checks them.
    if (q.state() == dataset::State::Browse)
        q.edit();
    q.fieldByName(QStringLiteral("CLASSIFICACAO")).setValue(r.value(0, 0));
    q.fieldByName(QStringLiteral("ID_ESPECIE_GADO")).setValue(r.value(0, 1));
    q.fieldByName(QStringLiteral("ESPECIE PESAGEM")).setValue(r.value(0, 2));
    q.fieldByName(QStringLiteral("ID_CLASSIFICACAO_PESAGEM")).setValue(escolha);
}

// The counterpart for carcass orders: on a live order or an empty grid no search opens and only
// the net weight is redone.
void TF_OrdemCompraDetalhe::TipificacaoLinhaClick()
{
    dataset::Query& q = *Q_LoteAbatePreco;
    if (valor("Peso Morto").toInt() == 0 && !q.isEmpty()) {
        const QVariant escolha = F_PesquisaGlobal5().Open(PesquisaTipificacao(), 1, 0, 0, pgSingle);
        if (!escolha.isNull()) {
            db::Params c;
            c.set(QStringLiteral("ID"), escolha, db::FieldType::Integer);
            // Only the first three characters of the description go into the line, so "ABCDE"
            // would show as "ABC". A typification without a discount counts as 0.
            const db::Result r = consulta(u("SELECT SUBSTR(DESCRICAO, 1, 3), NVL(DESCONTO, 0) FROM TRELM_PEC.TIPIFICACAO_GADO"
                                            " WHERE ID_TIPIFICACAO_GADO = :ID"),
                                          c, "Q_Tipificacao");
            if (r.rowCount()) {
                if (q.state() == dataset::State::Browse)
                    q.edit();
                q.fieldByName(QStringLiteral("TIPIFICACAO")).setValue(r.value(0, 0));
                // This discount is not part of the carcass net weight; BeforePost uses it when it
                // calculates the unit price from the order's item.
                q.fieldByName(QStringLiteral("DESCONTO")).setValue(r.value(0, 1));
                q.fieldByName(QStringLiteral("ID_TIPIFICACAO_GADO")).setValue(escolha);
            }
        }
    }
    // The net weight follows in every case.
    AtualizaPesoLiquido();
}

void TF_OrdemCompraDetalhe::QualidadeLinhaClick()
{
    dataset::Query& q = *Q_LoteAbatePreco;
    if (valor("Peso Morto").toInt() != 0 || q.isEmpty())
        return;
    const QVariant escolha = F_PesquisaGlobal5().Open(PesquisaQualidade(), 1, 0, 0, pgSingle);
    if (escolha.isNull())
        return;
    db::Params c;
    c.set(QStringLiteral("ID"), escolha, db::FieldType::Integer);
    const db::Result r = consulta(u("SELECT DESCRICAO FROM TRELM_PEC.QUALIDADE_CARCACA WHERE ID_QUALIDADE_CARCACA = :ID"), c,
                                  "Q_Qualidade");
    if (q.state() == dataset::State::Browse)
        q.edit();
    // Description and id are written together, so the old text cannot remain beside a new id; if
    // the description is not found, the cell is emptied.
    q.fieldByName(QStringLiteral("DESCRICAO")).setValue(r.rowCount() ? r.value(0, 0) : QVariant());
    q.fieldByName(QStringLiteral("ID_QUALIDADE_CARCACA")).setValue(escolha);
}

// Stores the batches before the reclassification opens, so that it starts from saved data, and
// stops when the order is already released for settlement.
void TF_OrdemCompraDetalhe::btnAlterarClassificacaoClick()
{
    gravaLotes();
    if (valor("LIBERADO_PARA_ACERTO").toInt() == 1) {
        ui::error(u("Atenção! Acerto liberado!"));
        platform::silentAbort();
    }
    // The first call obtains the function and the second runs it with this window as its argument.
    // The lines are then reopened, because the ones on screen were read before the
    // reclassification.
    ReclassificacaoPesagens()(this);
    AbreLoteAbatePreco();
}

} // namespace trelm
