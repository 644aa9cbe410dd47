/*
 * Two windows that change the slaughter schedule through database packages. The first closes or
 * reopens the forecast of one production line and day; the second moves one purchase order to new
 * slaughter and boarding dates. Both check the dates, query the current state for reasons to
 * refuse and ask the user to confirm before calling the package. A refusal or database error
 * leaves the window open, and it closes only after the call has succeeded.
 */
#include "purchase_orders/U_OrdemCompraFecharPrevisaoEscala.h"

#include "framework/forms/CamposPesquisa.h"
#include "framework/trelm/Database1.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QToolButton>

namespace trelm {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

db::Result roda(const QString& sql, const db::Params& p)
{
    return Database1().execute(sql, p);
}

} // namespace

TF_OrdemCompraFecharPrevisaoEscala::TF_OrdemCompraFecharPrevisaoEscala(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_OrdemCompraFecharPrevisaoEscala"));
    setWindowTitle(u("Fechar Previsão de Abate"));
    btnFechar = NovoBotao(ToolBar1, QStringLiteral("btnFechar"), u("&Fechar Previsão Abate"), QString(),
                          [this] { btnFecharClick(); });
    auto* form = new QFormLayout(Corpo);
    edtDataAbate = NovoCampoData(Corpo, QStringLiteral("edtDataAbate"));
    form->addRow(u("Data Abate"), edtDataAbate);
    resize(360, 140);
}

void TF_OrdemCompraFecharPrevisaoEscala::FormShow()
{
    TF_Single_Form5::FormShow();
    // vDataAbate and vIdLinhaProducao come from the opener; the date is only a suggestion, and the
    // click uses what the field holds then.
    DefineDataDoCampo(edtDataAbate, vDataAbate.date());
}

void TF_OrdemCompraFecharPrevisaoEscala::btnFecharClick()
{
    const QDate data = DataDoCampo(edtDataAbate);
    if (data.isNull()) {
        ui::warning(u("É Necessário informar a Data do Abate!"));
        return;
    }
    // The button's caption is the mode: this exact text, ampersand included, means close, and a
    // different caption means reopen. Changing the caption in the constructor without changing it
    // here would turn closing into reopening.
    const bool fechar = btnFechar->text() == u("&Fechar Previsão Abate");
    if (!ui::confirm(fechar ? u("Deseja Fechar a Previsão da Escala de Abate?")
                            : u("Deseja Reabrir a Previsão da Escala de Abate?")))
        return;
    db::Params p;
    p.set(QStringLiteral("ID_LINHA_PRODUCAO"), vIdLinhaProducao, db::FieldType::Float);
    // The date is bound with time 00:00 and compared by equality, so the queries find orders whose
    // DATA_ABATE holds no time of day.
    p.set(QStringLiteral("DATA_ABATE"), QDateTime(data, QTime()), db::FieldType::DateTime);
    const db::Result ordens = roda(QStringLiteral("SELECT SITUACAO FROM TRELM_PEC.ORDEM_COMPRA_GADO"
                                                  " WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO AND DATA_ABATE = :DATA_ABATE"),
                                   p);
    if (fechar) {
        // Without this test a day with no orders would pass the loop below and be closed, since
        // there would be nothing to object to.
        if (ordens.rowCount() == 0) {
            ui::warning(u("Não possui ordem de compra para esta data informada!"));
            return;
        }
        for (int i = 0; i < ordens.rowCount(); ++i) {
            const QString s = ordens.value(i, 0).toString();
            // One order in another state is enough to refuse the whole day, and a null state, read
            // as an empty text, refuses it too.
            if (s != QLatin1String("AP") && s != QLatin1String("FE") && s != QLatin1String("RE") && s != QLatin1String("CA")) {
                ui::warning(u("É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! "));
                return;
            }
        }
    } else {
        // Reopening is barred as soon as one batch of that line and day has a closing date. COUNT
        // always returns one row, so the value can be read without testing rowCount.
        const db::Result fechada = roda(
            QStringLiteral("SELECT COUNT(*) FROM TRELM_PEC.LOTE_ABATE L JOIN TRELM_PEC.ORDEM_COMPRA_GADO O"
                           " ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
                           " AND O.DATA_ABATE = :DATA_ABATE AND L.DATA_FECHAMENTO IS NOT NULL"),
            p);
        if (fechada.value(0, 0).toInt() > 0) {
            ui::warning(u("Não é permitido reabrir a previsão de abate, pois a escala já está fechada! "));
            return;
        }
        if (ordens.rowCount() == 0) {
            ui::warning(u("Não possui ordem de compra para esta data informada!"));
            return;
        }
    }
    // A second set is built because the package call names its parameters in lower case, unlike
    // the queries above.
    db::Params c;
    c.set(QStringLiteral("id_linha_producao"), vIdLinhaProducao, db::FieldType::Float);
    c.set(QStringLiteral("data_abate"), QDateTime(data, QTime()), db::FieldType::DateTime);
    try {
        // Each block commits by itself, so no transaction scope is opened here. The two differ
        // only in the package procedure they call.
        roda(fechar ? QStringLiteral("BEGIN\n  trelm_pec.pkg_escala_ordem_compra.fechar_previsao_escala(:id_linha_producao,"
                                     " :data_abate);\n  COMMIT;\nEND;")
                    : QStringLiteral("BEGIN\n  trelm_pec.pkg_escala_ordem_compra.reabrir_previsao_escala(:id_linha_producao,"
                                     " :data_abate);\n  COMMIT;\nEND;"),
             c);
    } catch (const db::DatabaseError& e) {
        // The same message serves closing and reopening; the window stays open so the user can try
        // again.
        ui::warning(u("Erro ao Fechar Escala: ") + QString::fromUtf8(e.what()));
        return;
    }
    close();
}

TF_OrdemCompraReprogramar::TF_OrdemCompraReprogramar(QWidget* owner, double idOrdemCompraGado)
    : TF_Single_Form5(owner), FIDOrdemCompraGado(idOrdemCompraGado)
{
    setObjectName(QStringLiteral("F_OrdemCompraReprogramar"));
    setWindowTitle(u("Reprogramar para Nova Data de Abate"));
    btnReprogramar = NovoBotao(ToolBar1, QStringLiteral("btnReprogramar"), QStringLiteral("&Reprogramar"), QString(),
                               [this] { btnReprogramarClick(); });
    auto* form = new QFormLayout(Corpo);
    edtDataAbate = NovoCampoData(Corpo, QStringLiteral("edtDataAbate"));
    edtDataEmbarque = NovoCampoData(Corpo, QStringLiteral("edtDataEmbarque"));
    // Both dates start empty, so the user has to choose each one; the checks in the click handler
    // refuse a blank.
    DefineDataDoCampo(edtDataAbate, QDate());
    DefineDataDoCampo(edtDataEmbarque, QDate());
    form->addRow(u("Nova Data de Abate"), edtDataAbate);
    form->addRow(u("Data Embarque"), edtDataEmbarque);
    resize(360, 160);
}

void TF_OrdemCompraReprogramar::btnReprogramarClick()
{
    const QDate abate = DataDoCampo(edtDataAbate), embarque = DataDoCampo(edtDataEmbarque);
    const QDate hoje = QDate::currentDate();
    // The checks stop at the first failure, so one message is shown at a time. Today itself is
    // accepted, because only earlier dates are refused.
    if (abate.isNull())
        return ui::error(u("É obrigatório informar a Nova Data de Abate!"));
    if (abate < hoje)
        return ui::error(u("A Nova Data de Abate não pode ser menor que HOJE!"));
    if (embarque.isNull())
        return ui::error(u("É obrigatório informar a Data Embarque!"));
    if (embarque < hoje)
        return ui::error(u("A Data Embarque não pode ser menor que HOJE!"));
    db::Params p;
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), FIDOrdemCompraGado, db::FieldType::Float);
    // One query brings all that the decision needs: whether slaughter has begun, the three futures
    // market values and the approval setting. The left joins keep the order's row when its company
    // has no parameters, and NVL then supplies 0, or 'P' for the negotiation status.
    const db::Result r = roda(
        QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM TRELM_PEC.REGISTRO_ABATE R JOIN TRELM_PEC.LOTE_ABATE L"
                       "   ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)"
                       "   THEN 1 ELSE 0 END ABATE_INICIADO,"
                       " NVL(PC.ACEITE_NEGOCIACAO_FUTURA, 0), NVL(O.NEGOCIACAO_MERCADO_FUTURO, 0),"
                       " NVL(O.SITUACAO_NEGOCIACAO_M_FUTURO, 'P'), NVL(P.ATIVA_ALCADA_COMPRA, 0)"
                       " FROM TRELM_PEC.ORDEM_COMPRA_GADO O"
                       " LEFT JOIN TRELM_PEC.PARAMETRO_ORDEM_COMPRA_GADO PC ON PC.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
                       " LEFT JOIN TRELM_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
                       " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        p);
    if (r.rowCount() && r.value(0, 0).toInt() == 1)
        return ui::error(u("Operação não permitida! O Abate da Ordem de Compra já foi iniciado!"));
    // All three must hold: the company uses the acceptance, the order is a futures negotiation and
    // its status is 'A'. So 1, 1, 'A' is refused, while 1, 1 with a null status reads as 'P' and
    // goes on.
    if (r.rowCount() && r.value(0, 1).toInt() == 1 && r.value(0, 2).toInt() == 1 && r.value(0, 3).toString() == QLatin1String("A"))
        return ui::error(u("Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!"));
    if (!ui::confirm(u("Deseja mover a ordem de compra para nova data informada?")))
        return;
    db::Params c;
    c.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), FIDOrdemCompraGado, db::FieldType::Float);
    c.set(QStringLiteral("DATA_ABATE"), QDateTime(abate, QTime()), db::FieldType::DateTime);
    c.set(QStringLiteral("DATA_EMBARQUE"), QDateTime(embarque, QTime()), db::FieldType::DateTime);
    // The approval setting read above is passed to the package; it is 0 when the order query found
    // no row.
    c.set(QStringLiteral("ATIVA_ALCADA_COMPRA"), r.rowCount() ? r.value(0, 4).toInt() : 0, db::FieldType::Integer);
    try {
        // The change is the call's own: committed when it succeeds, undone when it fails.
        db::TransactionScope tx(Database1());
        roda(QStringLiteral("BEGIN\n  TRELM_PEC.PKG_ORDEM_COMPRA_GADO.ATUALIZA_ORDEM_COMPRA_REPROC(:ID_ORDEM_COMPRA_GADO,"
                            " :DATA_ABATE, :DATA_EMBARQUE, :ATIVA_ALCADA_COMPRA);\nEND;"),
             c);
        // Inside the try, so a database error raised by the commit itself is also reported and
        // does not close the window as a success.
        tx.commit();
    } catch (const db::DatabaseError& e) {
        ui::error(u("Falha ao Reprogramar a Ordem de Compra!\rErro: ") + QString::fromUtf8(e.what()));
        return;
    }
    // Reached only after the commit, so an accepted result tells the opener that the order was
    // moved.
    setResult(QDialog::Accepted);
    accept();
}

} // namespace trelm
