// The payable editor's payment-method lines: the lines and the wallet value, the buttons that
// open the payment-method window, and the amount paid outside the lines.
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/HistoricoPagamentoTitulo.h"
#include "payables/ModalidadesTituloPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QPushButton>

namespace trelm {

// Runs the history query with an added condition that keeps only payments without a payment-method
// line. It uses a query of its own, so the history on screen keeps its rows and position.
double TF_Titulo_Pagar_Detalhe::ValorPagoForaModalidade()
{
    dataset::Query fora(&Database1());
    fora.setSql(payables::SqlHistoricoPagamentoFiltrado(sql_baixa.isEmpty() ? payables::SqlHistoricoPagamento() : sql_baixa,
                                                        QStringLiteral("AND P.ID_TITULO_PAGAR_MODALIDADE IS NULL")));
    // The same two parameters AbreHistorico() sets, because the statement comes from the same
    // source.
    fora.setParam(QStringLiteral("SEQUENCIAL"), campo("SEQUENCIAL_TITULO_PAGAR").value(), db::FieldType::Float);
    fora.setParam(QStringLiteral("HOJE"), QDateTime(DataServidor().date(), QTime(0, 0)), db::FieldType::DateTime);
    fora.open();
    double soma = 0;
    for (int i = 0; i < fora.recordCount(); ++i) {
        const double bruto = fora.valueAt(i, QStringLiteral("VALOR_BRUTO")).toDouble();
        // A reversal takes its gross value off: payments of 500 and 200 with a reversal of 200
        // give 500. Without rows the result is 0.
        soma += fora.valueAt(i, QStringLiteral("ESTORNO")).toInt() != 0 ? -bruto : bruto;
    }
    return soma;
}

void TF_Titulo_Pagar_Detalhe::AbreModalidades()
{
    abreConsulta(Q_Total_Modalidade, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
    abreConsulta(Q_Titulo_Modalidade, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
}

// The two totals are read from the current line, not summed over the lines. With no lines both are
// 0, and temLinhas lets the calculation tell that apart from lines that total zero.
payables::Carteira TF_Titulo_Pagar_Detalhe::carteiraDasLinhas()
{
    const bool temLinhas = !Q_Titulo_Modalidade->isEmpty();
    const double lancado = temLinhas ? Q_Titulo_Modalidade->fieldByName(QStringLiteral("VALOR_TOTAL_LANCADO")).asFloat() : 0;
    const double rejeitado = temLinhas ? Q_Titulo_Modalidade->fieldByName(QStringLiteral("VALOR_TOTAL_REJEITADO")).asFloat() : 0;
    return payables::CalculaCarteira(CalculaValorAtualizado(), ValorPagoForaModalidade(), lancado, rejeitado, temLinhas);
}

// Returns the wallet value only when it has to be stored. No value comes back if AtivaOuDesativa
// is off, the payable is settled or not being edited, or the calculation gave no wallet.
std::optional<double> TF_Titulo_Pagar_Detalhe::carteiraMovida(const payables::Carteira& c)
{
    if (!AtivaOuDesativa || !campo("DATA_BAIXA").isNull() || !c.valorCarteira || !emEdicao())
        return std::nullopt;
    const dataset::Field& atual = campo("VALOR_CARTEIRA");
    // Both sides are rounded before comparing, so a difference that rounding removes does not
    // cause a save. A null stored value counts as different, even from 0.
    if (!atual.isNull() && payables::ArredondaValor(atual.asFloat()) == payables::ArredondaValor(*c.valorCarteira))
        return std::nullopt;
    return c.valorCarteira;
}

// Stores the wallet of a payable that is already in the database, hence the Edit state: the UPDATE
// has no row to find for a new record.
void TF_Titulo_Pagar_Detalhe::guardaCarteiraAoMostrar()
{
    if (!MainTable || MainTable->state() != dataset::State::Edit || !Q_Titulo_Modalidade->isActive())
        return;
    const std::optional<double> carteira = carteiraMovida(carteiraDasLinhas());
    if (!carteira)
        return;
    // Only the wallet is written: opening a payable runs none of the save's checks, and the
    // record keeps no change of its own to save.
    db::TransactionScope transacao(Database1());
    Database1().execute(QStringLiteral("UPDATE TRELM_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = :VALOR_CARTEIRA "
                                       "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                        db::Params()
                            .set(QStringLiteral("VALOR_CARTEIRA"), *carteira, db::FieldType::Float)
                            .set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").value(), db::FieldType::Float));
    transacao.commit();
    // Done after the commit, so the record takes the new value only once the database holds it. If
    // the update throws, the old value stays and the difference can be detected again.
    MainTable->takeStoredValue(QStringLiteral("VALOR_CARTEIRA"), *carteira);
}

// Refreshes the buttons from the newly read lines and then stores a wallet that has moved. The
// buttons come first because they must be right even when nothing is stored.
void TF_Titulo_Pagar_Detalhe::carteiraAposAbrir()
{
    if (!MainTable || !MainTable->isActive() || MainTable->isEmpty())
        return;
    const bool temLinhas = !Q_Titulo_Modalidade->isEmpty();
    const payables::Carteira c = carteiraDasLinhas();
    // Adding a line needs an amount still to be assigned. The payee can be edited only while there
    // are no lines.
    SpeedButton1->setEnabled(c.restante > 0 && !v_nota_entrada_fechado);
    edtFavorecido->setEnabled(!temLinhas);
    btnFavorecido->setEnabled(!temLinhas);
    // While the window is being shown the wallet is stored once it is set up
    // (guardaCarteiraAoMostrar); a view writes nothing.
    if (mostrando_)
        return;
    const std::optional<double> carteira = carteiraMovida(c);
    if (!carteira)
        return;
    // The wallet goes into the record before the net value is calculated and before the save. A
    // repeated call with the same amount stops at carteiraMovida(), since the field already holds
    // it.
    campo("VALOR_CARTEIRA").setAsFloat(*carteira);
    Calcula_Valor_Liquido();
    // A new record only keeps the value in memory until the user saves it.
    if (MainTable->state() == dataset::State::Edit) {
        if (lista_.utiliza_devolucao == 1) {
            Gravar();
        } else {
            Grava();
            Altera();
        }
    }
}

// The payable is saved before the line is started, so the line belongs to a stored record. Both
// queries are read again at the end even if no line was added.
void TF_Titulo_Pagar_Detalhe::SpeedButton1Click()
{
    if (SpeedButton1->isEnabled() && emEdicao()) {
        if (lista_.utiliza_devolucao == 1) {
            Gravar();
            Q_Titulo_Modalidade->insert();
            ui::showModal(*F_Titulo_Pagar_Detalhe_Modalidade);
        } else {
            Grava();
            Altera();
            F_Titulo_Pagar_Detalhe_Modalidade->NovoRegistro(*Q_Titulo_Modalidade);
        }
    }
    if (!v_nota_entrada_fechado)
        poeEmEdicao();
    AbreModalidades();
}

// Only a new payable is saved before its line is changed. For a return of goods the line is put
// into edit here and the window is shown directly; otherwise AlteraRegistro() does the work.
void TF_Titulo_Pagar_Detalhe::SpeedButton2Click()
{
    if (!Q_Titulo_Modalidade->isActive() || Q_Titulo_Modalidade->isEmpty())
        return;
    if (MainTable->state() == dataset::State::Insert) {
        if (lista_.utiliza_devolucao == 1) {
            Gravar();
        } else {
            Grava();
            Altera();
        }
    }
    if (lista_.utiliza_devolucao == 1) {
        Q_Titulo_Modalidade->edit();
        ui::showModal(*F_Titulo_Pagar_Detalhe_Modalidade);
    } else {
        F_Titulo_Pagar_Detalhe_Modalidade->AlteraRegistro(*Q_Titulo_Modalidade);
    }
    AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click()
{
    if (!SpeedButton3->isEnabled() || !Q_Titulo_Modalidade->isActive() || Q_Titulo_Modalidade->isEmpty())
        return;
    // This branch deletes at once, without the window, and reads only the totals again. The line
    // query stays open with the row removed.
    if (lista_.utiliza_devolucao == 1) {
        db::TransactionScope transacao(*Q_Titulo_Modalidade->session());
        Q_Titulo_Modalidade->remove();
        Q_Titulo_Modalidade->applyUpdates();
        transacao.commit();
        Q_Titulo_Modalidade->commitUpdates();
        abreConsulta(Q_Total_Modalidade, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
        return;
    }
    F_Titulo_Pagar_Detalhe_Modalidade->ExcluiRegistro(*Q_Titulo_Modalidade);
    AbreModalidades();
}

} // namespace trelm
