// The order editor's contract prices ("Preço Contratual"): the slaughtered arrobas, the window of
// working days whose indicators are averaged, the hedges applied to the order and the price per
// arroba for the settlement written into the order; the order's links to sale contracts.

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
#include "purchase_orders/RegrasLotes.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <cmath>

namespace trelm {

using namespace purchase_orders;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The name given here only labels the statement; it has no effect on the parameters or the result.
db::Result consulta(const QString& sql, const db::Params& p, const char* nome)
{
    return Database1().execute(sql, p, QString::fromLatin1(nome));
}

// How far back the window of indicator days may reach before it gives up.
constexpr int kDiasMaximosJanela = 366;

} // namespace

// Turns the order's slaughter weight into arrobas through PesoArroba. An order for which the query
// gives no row counts as weight 0, so callers get a number in either case.
double TF_OrdemCompraDetalhe::pesoAbateArroba()
{
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    const db::Result r = consulta(SqlPesoAbate(), p, "Q_PesoAbate");
    return PesoArroba(r.rowCount() ? r.value(0, 0).toDouble() : 0.0);
}

// Gives the inclusive window that ends the day before slaughter and holds at least the asked
// number of working days. It starts with that many calendar days and grows backwards. For a Monday
// slaughter and 5 days it first tries Wednesday to Sunday; if only three of those count as working
// days, the start moves to Tuesday (4) and then Monday (5), and Monday to Sunday is returned.
std::pair<QDate, QDate> TF_OrdemCompraDetalhe::janelaIndicadores(const QDate& abate, int dias)
{
    const QDate fim = abate.addDays(-1);
    QDate inicio = abate.addDays(-dias);
    // Counts working days for the order's company from the given day to the fixed end. It is one
    // query per step of the loop below.
    const auto uteis = [&](const QDate& de) {
        db::Params p;
        p.set(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer)
            .set(QStringLiteral("DATA_INICIAL"), QDateTime(de, QTime()), db::FieldType::DateTime)
            .set(QStringLiteral("DATA_FINAL"), QDateTime(fim, QTime()), db::FieldType::DateTime);
        const db::Result r = consulta(SqlDiasUteis(), p, "Q_DiasUteis");
        return r.rowCount() ? r.value(0, 0).toInt() : 0;
    };
    while (dias > uteis(inicio)) {
        inicio = inicio.addDays(-1);
        // Tested after each step back, so a calendar with too few working days ends in a warning
        // instead of an endless loop. The abort does not return, so callers never see a window
        // that is too short.
        if (inicio.daysTo(abate) > kDiasMaximosJanela) {
            ui::warning(u("Atenção! Não há %1 dias úteis no último ano anterior à data de abate para a média dos "
                          "indicadores.")
                            .arg(dias));
            platform::silentAbort();
        }
    }
    return {inicio, fim};
}

void TF_OrdemCompraDetalhe::atualizaPrecosContratos()
{
    // 1.
    const int utiliza = parametroCompra("UTILIZA_CONTRATO_MP");
    // Values other than 1 and 2 switch the whole calculation off, and without an open order there
    // is nothing to read from or write to.
    if ((utiliza != 1 && utiliza != 2) || !ordem().isActive() || ordem().isEmpty())
        return;
    // 2.
    const QDate abate = valor("Data Abate").toDate();
    db::Params pc;
    // The contract is looked up by company, rural property and slaughter date, not by an id kept
    // in the order, so changing one of those fields can change which contract applies.
    pc.set(QStringLiteral("CODIGO_EMPRESA"), valor("Empresa"), db::FieldType::Integer)
        .set(QStringLiteral("ID_PROPRIEDADE_RURAL"), valor("ID_PROPRIEDADE_RURAL"), db::FieldType::Integer)
        .set(QStringLiteral("DATA_ABATE"), QDateTime(abate, QTime()), db::FieldType::DateTime)
        .set(QStringLiteral("APROVADO"), 0, db::FieldType::Integer);
    const db::Result contrato = consulta(SqlContratoMP(), pc, "Q_ContratoMP");
    const bool temContrato = contrato.rowCount() > 0;
    db::Params ph;
    ph.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    // Looks only at the payment row the query is positioned on; a closed or empty payment list
    // counts as not "VI".
    const bool aVista = Q_Forma_Pagamento->isActive() && !Q_Forma_Pagamento->isEmpty() &&
                        Q_Forma_Pagamento->fieldByName(QStringLiteral("FORMA_PAGAMENTO")).asString() == QLatin1String("VI");
    // A value equal to the stored one (a null read as 0) is left alone: showing the editor must not
    // turn an untouched order into a changed one.
    const auto escreve = [this](const PrecosContrato& p) {
        const auto atribui = [this](const char* nome, double v) {
            dataset::Field& f = campo(nome);
            // The tolerance absorbs floating-point noise. A stored 210.50 against a computed
            // 210.50 changes nothing, while 210.51 differs by 0.01, puts the order in edit and is
            // written.
            if (std::abs(f.asFloat() - v) > 1e-9) {
                colocaEmEdicao();
                f.setValue(v);
            }
        };
        atribui("MEDIA_INDICADORES", p.mediaIndicadores);
        atribui("PESO_APLICADO_CONTRATO", p.pesoHedge);
        atribui("MEDIA_HEDGE", p.mediaHedge);
        atribui("PESO_APLICADO_INDICADORES", p.pesoIndicadores);
        atribui("VALOR_BASE_MACHO", p.base);
        atribui("AJUSTE_MACHO_PRAZO", p.ajustePrazo);
        atribui("PERCENTUAL_ACRESCIMO_FUNRURAL", p.percentualFunrural);
        atribui("VALOR_FAT_ACERTO", p.valorAcerto);
        if (campo("TIPO_AJUSTE_MACHO_PRAZO").asString() != p.tipoAjuste) {
            colocaEmEdicao();
            // No adjustment type is stored as null rather than as an empty text.
            campo("TIPO_AJUSTE_MACHO_PRAZO").setValue(p.tipoAjuste.isEmpty() ? QVariant() : QVariant(p.tipoAjuste));
        }
    };
    // Without a contract the page shows nothing, but the order's values follow what it holds: no
    // indicators and no contract adjustments, the hedges applied to it alone.
    if (!temContrato) {
        for (QLineEdit* e : {edtVigencia, edtContrato, edtMediaIndicadores, edtPesoIndicadores, edtMediaHedge, edtPesoHedge,
                             edtBase, edtAjustePrazo, edtAjusteFunrural, edtValorAcerto})
            e->clear();
        // The supplier comes from the order itself, so it stays visible although the contract
        // fields were cleared.
        edtFornecedor->setText(valor("Pecuarista").toString());
        Q_Indice->close();
        Q_ContratoHedge->close();
        const db::Result hedge = consulta(SqlTotalHedge(), ph, "Q_TotalHedge");
        // Zeros and an empty type stand in for the indicator average and the contract's terms, so
        // this path and the contract path share one formula.
        escreve(CalculaPrecosContrato(pesoAbateArroba(), 0.0, hedge.value(0, 0).toDouble(), hedge.value(0, 1).toDouble(), 0.0,
                                      QString(), 0.0, aVista));
        return;
    }
    const QVariant idContrato = temContrato ? contrato.value(0, 0) : QVariant();
    // Days set on the order win over the contract's. With null on the order and 5 in the contract
    // the window uses 5; with 3 on the order it uses 3. A stored 0 is not null, so it also wins
    // and leads to the empty window below.
    const int dias = valor("DIAS_MEDIA_INDICADORES").isNull() ? (temContrato ? contrato.value(0, 3).toInt() : 0)
                                                                : valor("DIAS_MEDIA_INDICADORES").toInt();
    edtVigencia->setText(temContrato ? contrato.value(0, 1).toDate().toString(u("dd/MM/yyyy")) + u(" à ") +
                                           contrato.value(0, 2).toDate().toString(u("dd/MM/yyyy"))
                                     : QString());
    L_Indicadores->setText(u("Indicadores referente aos último %1 anteriores à data de abate %2")
                               .arg(dias)
                               .arg(abate.toString(u("dd/MM/yyyy"))));
    // Without a valid slaughter date or a positive day count no working days are counted; the
    // start then lies one day after the end, a range that holds no day.
    const auto [inicio, fim] = abate.isValid() && dias > 0 ? janelaIndicadores(abate, dias)
                                                           : std::pair<QDate, QDate>{abate, abate.addDays(-1)};
    // 3.
    Q_Indice->close();
    // The index list shown on the page gets the same contract and window as the averaging query
    // further down. Change both together, or the rows on screen will no longer explain the
    // average.
    Q_Indice->setParam(QStringLiteral("ID_CONTRATO_MP"), idContrato, db::FieldType::Integer);
    Q_Indice->setParam(QStringLiteral("DATA_INICIAL"), QDateTime(inicio, QTime()), db::FieldType::DateTime);
    Q_Indice->setParam(QStringLiteral("DATA_FINAL"), QDateTime(fim, QTime()), db::FieldType::DateTime);
    Q_Indice->open();
    Q_ContratoHedge->close();
    Q_ContratoHedge->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    Q_ContratoHedge->open();
    // 4.
    db::Params pi;
    pi.set(QStringLiteral("ID_CONTRATO_MP"), idContrato, db::FieldType::Integer)
        .set(QStringLiteral("DATA_INICIAL"), QDateTime(inicio, QTime()), db::FieldType::DateTime)
        .set(QStringLiteral("DATA_FINAL"), QDateTime(fim, QTime()), db::FieldType::DateTime);
    const db::Result medias = consulta(SqlValorIndicadores(), pi, "Q_ValorIndicadores");
    colocaEmEdicao();
    // 5.
    const db::Result hedge = consulta(SqlTotalHedge(), ph, "Q_TotalHedge");
    // A missing average counts as 0. Column 0 of the hedge totals is the number of arrobas already
    // hedged, the same figure btnAddContratoClick subtracts to find what is still uncovered.
    const PrecosContrato p = CalculaPrecosContrato(pesoAbateArroba(), medias.rowCount() ? medias.value(0, 0).toDouble() : 0.0,
                                                   hedge.value(0, 0).toDouble(), hedge.value(0, 1).toDouble(),
                                                   contrato.value(0, 5).toDouble(), contrato.value(0, 6).toString(),
                                                   contrato.value(0, 7).toDouble(), aVista);
    escreve(p);
    // Shown, not bound: the page writes the order only through the values above.
    const auto mostra = [](QLineEdit* e, double v) { e->setText(format::formatFloat(QStringLiteral("##,###,##0.00"), v)); };
    mostra(edtMediaIndicadores, p.mediaIndicadores);
    mostra(edtPesoIndicadores, p.pesoIndicadores);
    mostra(edtMediaHedge, p.mediaHedge);
    mostra(edtPesoHedge, p.pesoHedge);
    mostra(edtBase, p.base);
    mostra(edtAjustePrazo, p.ajustePrazo);
    mostra(edtAjusteFunrural, p.percentualFunrural);
    mostra(edtValorAcerto, p.valorAcerto);
    edtContrato->setText(idContrato.toString());
    edtFornecedor->setText(valor("Pecuarista").toString());
}

void TF_OrdemCompraDetalhe::pgContratosChange()
{
    if (pgContratos->currentWidget() == tabAcerto) {
        // A null contract id reads as 0 and counts as no contract.
        const bool contrato = valor("ID_CONTRATO_MP").toLongLong() > 0;
        QTableView* v = DBGridPrecos->view();
        // The two column sets are opposites: with a contract the bonus pair is hidden and the
        // columns of the second list appear, without one it is the other way round. A column added
        // to the grid for one case only belongs in the matching list.
        for (const char* c : {"VALOR_BONUS", "UNIDADE_BONUS"})
            v->setColumnHidden(ModeloPrecos->columnOf(QString::fromLatin1(c)), contrato);
        for (const char* c : {"VALOR_BASE", "VALOR_BONUS_DESCONTO", "UNIDADE_BONUS_DESCONTO", "LINHA_ABATE", "HABILITACAO",
                              "ACRESCIMO_HABILITACAO", "UNIDADE_ACRESCIMO_HABILITACAO"})
            v->setColumnHidden(ModeloPrecos->columnOf(QString::fromLatin1(c)), !contrato);
    } else if (pgContratos->currentWidget() == tabPrecoContratual) {
        // Recalculated on every visit to the tab, so changes made elsewhere in the editor are
        // picked up when the user comes back.
        atualizaPrecosContratos();
    }
}

// Applies a negotiated hedge to the order. The checks come before the picker opens, the amount is
// worked out from the uncovered arrobas and what the hedge offers, and the prices are recalculated
// at the end because they depend on the hedge total.
void TF_OrdemCompraDetalhe::btnAddContratoClick()
{
    const QVariant numero = valor("Número Ordem Compra");
    // 1.
    if (valor("LIBERADO_PARA_ACERTO").toInt() == 1) {
        ui::error(u("Atenção! Acerto liberado!"));
        platform::silentAbort();
    }
    // 2.
    db::Params po;
    po.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), numero, db::FieldType::Integer);
    // One batch still open is enough to refuse: the slaughter weight used below is the base for
    // how much may be hedged.
    if (consulta(SqlLoteSemEncerramento(), po, "Q_LoteSemEncerramento").value(0, 0).toLongLong() > 0) {
        ui::information(u("Atenção! É Necessário encerrar o abate para que seja possível incluir Contratos Hedge!"));
        platform::silentAbort();
    }
    // 3.
    const double descobertas = pesoAbateArroba() - consulta(SqlTotalHedge(), po, "Q_TotalHedge").value(0, 0).toDouble();
    // 4.
    db::Params ps;
    ps.set(QStringLiteral("ID_PECUARISTA"), valor("ID_PECUARISTA"), db::FieldType::Integer)
        .set(QStringLiteral("DATA_ABATE"), valor("Data Abate").toDateTime(), db::FieldType::DateTime)
        .set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), numero, db::FieldType::Integer);
    const QVariant escolha = F_PesquisaGlobal5().Open(PesquisaHedge(), 1, 2, 3, pgWordSearch, QString(), ps);
    // Null means nothing was picked, so the order stays as it was.
    if (escolha.isNull())
        return;
    // 5.
    db::Params pn;
    pn.set(QStringLiteral("ID"), escolha, db::FieldType::Integer);
    const db::Result n = consulta(u("SELECT NVL(PESO_ARROBA_POR_CONTRATO, 0), NVL(QUANTIDADE_CONTRATOS, 0)"
                                    " FROM TRELM_PEC.CONTRATO_HEDGE_NEGOCIADO WHERE ID_CONTRATO_HEDGE_NEGOCIADO = :ID"),
                                  pn, "Q_HedgeNegociado");
    // The offer is arrobas per contract times the number of contracts, so 2 contracts of 330 offer
    // 660. A hedge that gives no row offers 0.
    const double ofertadas = n.rowCount() ? n.value(0, 0).toDouble() * n.value(0, 1).toDouble() : 0.0;
    const std::optional<double> aplicadas = ArrobasAplicadas(descobertas, ofertadas);
    // An empty result is kept apart from an amount, so no link row is created when there is
    // nothing left to cover.
    if (!aplicadas) {
        ui::information(u("Atenção! Não há arrobas abatidas descobertas para aplicar o Contrato Hedge."));
        return;
    }
    dataset::Query& h = *Q_ContratoHedge;
    // The query can be closed here, since atualizaPrecosContratos closes it for an order without a
    // contract.
    if (!h.isActive()) {
        h.setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), numero, db::FieldType::Integer);
        h.open();
    }
    h.append();
    h.fieldByName(QStringLiteral("ID_CONTRATO_HEDGE_NEGOCIADO_OC"))
        .setValue(qlonglong(ProximoSequencial("trelm_pec.sq_contrato_hedge_negociado_oc")));
    h.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(numero);
    h.fieldByName(QStringLiteral("ID_CONTRATO_HEDGE_NEGOCIADO")).setValue(escolha);
    h.fieldByName(QStringLiteral("PESO_UTILIZADO")).setValue(*aplicadas);
    h.post();
    atualizaPrecosContratos();
}

void TF_OrdemCompraDetalhe::btnExcluirContratoClick()
{
    if (valor("LIBERADO_PARA_ACERTO").toInt() == 1) {
        ui::error(u("Atenção! Acerto liberado!"));
        platform::silentAbort();
    }
    dataset::Query& h = *Q_ContratoHedge;
    if (!h.isActive() || h.isEmpty())
        return;
    if (ui::messageBox(u("Deseja Excluir o registro?"), QString(), ui::Icon::Question, ui::Yes | ui::No) != ui::mrYes)
        return;
    // The removal is written before the prices are recalculated, because the hedge total is read
    // from the database and would otherwise still include this row.
    h.remove();
    h.applyUpdates();
    h.commitUpdates();
    atualizaPrecosContratos();
}

void TF_OrdemCompraDetalhe::AbreContratoVenda()
{
    Q_ContratoVenda->close();
    Q_ContratoVenda->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    Q_ContratoVenda->open();
    // Leaves before the mask is read, as there is no current row to take it from.
    if (Q_ContratoVenda->isEmpty())
        return;
    // The value in the currency's own mask.
    dataset::Field& v = Q_ContratoVenda->fieldByName(QStringLiteral("VALOR"));
    // The mask comes from the first row but belongs to the field, so it formats the value of every
    // row in the list.
    v.displayFormat = Q_ContratoVenda->fieldByName(QStringLiteral("MASCARA_MOEDA")).asString();
}

} // namespace trelm
