// The payable editor's cost apportionment tab: the line buttons, the totals, the check that the
// lines add up, the regeneration from the invoice and the apportionment tables.
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/CustoTituloPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace trelm {

namespace {

// Formats with Brazilian separators and two decimals whatever the system locale: 1234.5 becomes
// "1.234,50".
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

} // namespace

// A query that was never created or is closed counts as 0 lines, so the caller needs no check of
// its own.
int TF_Titulo_Pagar_Detalhe::linhasCusto() const
{
    return Q_Custo_Titulo_Pagar && Q_Custo_Titulo_Pagar->isActive() ? Q_Custo_Titulo_Pagar->recordCount() : 0;
}

// Reads the totals again for the current payable and writes the same two texts to this tab and to
// the line dialog, so both footers agree. Other methods call it after changing lines; until then
// the labels keep the earlier figures.
void TF_Titulo_Pagar_Detalhe::AbreTotalCusto()
{
    if (!MainTable || !MainTable->isActive())
        return;
    abreConsulta(Q_Total_Custo, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
    const double valor = campo("VALOR").asFloat();
    // No total row means nothing is apportioned yet: for a payable of 1000 the distributed label
    // stays blank and the whole 1000 is shown as still to distribute.
    const bool comLinhas = !Q_Total_Custo->isEmpty();
    // The totals in the payable's currency mask, when its index has one.
    const dataset::Field* mascara = MainTable->findField(QStringLiteral("MASCARA"));
    const QString formato = mascara ? mascara->asString().trimmed() : QString();
    const auto total = [&](double v) { return formato.isEmpty() ? dinheiro(v) : format::formatFloat(formato, v); };
    const QString distribuido = comLinhas ? total(Q_Total_Custo->fieldByName(QStringLiteral("VALOR_DISTRIBUIDO")).asFloat()) : QString();
    const QString aDistribuir =
        total(comLinhas ? Q_Total_Custo->fieldByName(QStringLiteral("A_DISTRIBUIR")).asFloat() : valor);
    LabelValorTitulo->setText(dinheiro(valor));
    LabelDistribuido->setText(distribuido);
    LabelADistribuir->setText(aDistribuir);
    F_Titulo_Pagar_Detalhe_Custo->MostraTotais(distribuido, aDistribuir);
}

// The callers pass 0 to add, 1 to modify and 2 to delete. A refusal has already been shown to the
// user when this returns false, so the caller only has to stop.
bool TF_Titulo_Pagar_Detalhe::permiteDistribuicao(int operacao)
{
    const payables::PermissaoDistribuicao p = payables::LePermissaoDistribuicao(Database1(), campo("SITUACAO_APROVACAO").asString(),
                                                                               campo("ORIGEM").asString());
    if (const auto recusa = payables::VerificaPermissaoDistribuicao(p, operacao)) {
        ui::messageBox(recusa->mensagem, QString(), recusa->icone);
        return false;
    }
    return true;
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick()
{
    if (!permiteDistribuicao(0))
        return;
    // The stored value is compared with the one on screen: 100 stored and 150 typed counts as
    // changed. A payable without a stored row counts as changed too, which forces the save below.
    const db::Result gravado = Database1().execute(
        QStringLiteral("SELECT VALOR FROM TRELM_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
        db::Params().set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").value(), db::FieldType::Float));
    const bool valorMudou = gravado.rowCount() == 0 || gravado.value(0, 0).toDouble() != campo("VALOR").asFloat();
    // A payable merely browsed with its stored value is only put back in edit: the line is added
    // from there.
    if (MainTable->state() == dataset::State::Insert || valorMudou || MainTable->state() == dataset::State::Edit) {
        // The payable is saved before the dialog opens, so the line is entered against the stored
        // payable and value. Saving comes first and the edit state is restored after it.
        Gravar();
        poeEmEdicao();
        // The dialog object is reused between calls and keeps its flags, so both are set again
        // before it is shown.
        F_Titulo_Pagar_Detalhe_Custo->notaEntradaFechada = v_nota_entrada_fechado;
        F_Titulo_Pagar_Detalhe_Custo->utilizaDevolucao = lista_.utiliza_devolucao == 1;
        // A return of goods: the line is started here and the dialog stores it.
        if (lista_.utiliza_devolucao == 1) {
            Q_Custo_Titulo_Pagar->insert();
            F_Titulo_Pagar_Detalhe_Custo->MostraRegistro(*Q_Custo_Titulo_Pagar);
        } else {
            F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(*Q_Custo_Titulo_Pagar);
        }
    }
    // Runs on both paths. After a payable that was only browsed, this is what makes the next click
    // pass the state test above.
    poeEmEdicao();
    desabilita_origem_avulso();
    AbreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick()
{
    // The permission check stands last because it may show a message; with a disabled button or no
    // line to modify the click ends silently.
    if (!b_modifica->isEnabled() || !Q_Custo_Titulo_Pagar->isActive() || Q_Custo_Titulo_Pagar->isEmpty() || !permiteDistribuicao(1))
        return;
    const db::Result gravado = Database1().execute(
        QStringLiteral("SELECT VALOR FROM TRELM_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
        db::Params().set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").value(), db::FieldType::Float));
    // Unlike adding a line, being in edit is not enough to save here: the payable must be new,
    // have no stored row, or differ in value from the stored one.
    if (MainTable->state() == dataset::State::Insert || gravado.rowCount() == 0
        || gravado.value(0, 0).toDouble() != campo("VALOR").asFloat())
        Gravar();
    F_Titulo_Pagar_Detalhe_Custo->notaEntradaFechada = v_nota_entrada_fechado;
    F_Titulo_Pagar_Detalhe_Custo->utilizaDevolucao = lista_.utiliza_devolucao == 1;
    if (lista_.utiliza_devolucao == 1) {
        // The line must be in edit before MostraRegistro, which shows the record as it stands;
        // AlteraRegistro in the other branch is given the query without that step.
        Q_Custo_Titulo_Pagar->edit();
        F_Titulo_Pagar_Detalhe_Custo->MostraRegistro(*Q_Custo_Titulo_Pagar);
    } else {
        F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(*Q_Custo_Titulo_Pagar);
    }
    AbreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick()
{
    if (!Q_Custo_Titulo_Pagar->isActive() || Q_Custo_Titulo_Pagar->isEmpty() || !permiteDistribuicao(2))
        return;
    // A payable of a return of goods deletes the line at once, without the question.
    if (lista_.utiliza_devolucao == 1)
        F_Titulo_Pagar_Detalhe_Custo->TF_DetailGrid5::ExcluiRegistro(*Q_Custo_Titulo_Pagar, false, ui::mrYes);
    else
        F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(*Q_Custo_Titulo_Pagar);
    // The totals must be reopened before the test below, which reads Q_Total_Custo. With 1000 to
    // distribute and 600 left in lines the warning names 400,00; with no lines left it names the
    // full 1.000,00.
    AbreTotalCusto();
    const bool semLinhas = Q_Total_Custo->isEmpty();
    const double falta = semLinhas ? campo("VALOR").asFloat() : Q_Total_Custo->fieldByName(QStringLiteral("A_DISTRIBUIR")).asFloat();
    if (semLinhas || falta > 0)
        ui::warning(QStringLiteral("Atenção! Faltam ") + dinheiro(falta) +
                    QStringLiteral(" a serem distribuídos na apuração dos custos!!!"));
}

// Compares the stored lines with the payable's value, but only for a kind of payable that requires
// apportionment. A refusal puts the payable in edit, shows the reason and aborts, so code after a
// call to this runs only when the check passed or did not apply.
void TF_Titulo_Pagar_Detalhe::Verifica_Rateio()
{
    if (!AtivaOuDesativa || !MainTable || campo("VALOR").asFloat() == 0)
        return;
    const db::Result obrigatorio = Database1().execute(
        QStringLiteral("SELECT OBRIGATORIO_RATEIO_CUSTO_PAGAR FROM TRELM_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :ESPECIE"),
        db::Params().set(QStringLiteral("ESPECIE"), campo("CODIGO_ESPECIE").asString()));
    // A kind that is not found, or whose flag is null or anything but 1, is exempt.
    if (obrigatorio.rowCount() == 0 || obrigatorio.value(0, 0).toInt() != 1)
        return;
    // A sum without grouping returns exactly one row, and NVL turns the null of a payable without
    // lines into 0, so the first cell can be read without a row check.
    const db::Result soma = Database1().execute(
        QStringLiteral("SELECT /*PRG #4044*/ NVL(SUM(VALOR), 0) FROM TRELM_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
        db::Params().set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").value(), db::FieldType::Float));
    if (const auto recusa = payables::VerificaRateio(soma.value(0, 0).toDouble(), campo("VALOR").asFloat())) {
        poeEmEdicao();
        ui::messageBox(recusa->mensagem, QString(), recusa->icone);
        platform::silentAbort();
    }
}

// Collects the facts and leaves the decision to GeraCustoDaNota: the invoice key, the number of
// stored lines, whether the value changed, and the configured and issue dates. It answers false
// while a generation is running, which stops the save inside GeraCustoTituloPagar from starting
// another.
bool TF_Titulo_Pagar_Detalhe::deveGerarCusto()
{
    if (gerandoCusto_ || !MainTable || !MainTable->isActive() || MainTable->isEmpty())
        return false;
    const db::Result gravado = Database1().execute(
        QStringLiteral("SELECT T.VALOR, (SELECT COUNT(*) FROM TRELM_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                       "  FROM TRELM_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
        db::Params().set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").value(), db::FieldType::Float));
    // A payable not yet stored has no row for the lines to belong to, so nothing is generated.
    if (gravado.rowCount() == 0)
        return false;
    const bool valorMudou = gravado.value(0, 0).toDouble() != campo("VALOR").asFloat();
    return payables::GeraCustoDaNota(campo("SEQUENCIAL_NOTA_ENTRADA").value(), gravado.value(0, 1).toInt(), valorMudou,
                                     BuscaConfig("Data_Sistema_Custo_NE").toDateTime().date(),
                                     campo("DATA_EMISSAO").asDateTime().date());
}

void TF_Titulo_Pagar_Detalhe::geraCustoTituloPagar()
{
    if (gravando_) {
        // During a save the need is only noted. It is worked out now because once the new value is
        // stored the comparison would find no change. An earlier yes is kept, and then the queries
        // are not repeated.
        custoPendente_ = custoPendente_ || deveGerarCusto();
        return;
    }
    GeraCustoTituloPagar();
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar()
{
    // Taking the focus away lets DBEdit7 finish its focus-out handling before the fields are read
    // below. A disabled dbMultaPerc could not take the focus, hence the second test.
    if (DBEdit7->hasFocus() && dbMultaPerc->isEnabled())
        dbMultaPerc->setFocus();
    if (!deveGerarCusto())
        return;
    // The key is taken before the save and the same copy serves the update, the generation and the
    // reopening.
    const QVariant chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    gerandoCusto_ = true;
    try {
        if (MainTable->state() == dataset::State::Edit) {
            // Writes the new value straight to the table before Gravar, so a comparison with the
            // stored value made during that save finds them equal, for example 150 and 150 instead
            // of 100 and 150.
            Database1().execute(QStringLiteral("UPDATE TRELM_FIN.TITULO_PAGAR SET VALOR = :VALOR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                                db::Params()
                                    .set(QStringLiteral("VALOR"), campo("VALOR").value(), db::FieldType::Float)
                                    .set(QStringLiteral("CHAVE"), chave, db::FieldType::Float));
            Gravar();
        }
        payables::GeraCustoTituloPagar(Database1(), campo("SEQUENCIAL_NOTA_ENTRADA").value(), chave, DBDateEdit3->date());
    } catch (...) {
        // The flag must be cleared on failure as well; left set, deveGerarCusto would answer false
        // from then on. The exception still reaches the caller.
        gerandoCusto_ = false;
        throw;
    }
    gerandoCusto_ = false;
    // The lines were generated through the database and not through this query, so it is reopened
    // to show them.
    abreConsulta(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR", chave);
}

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click()
{
    Edit2->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(payables::PesquisaTabelaRateio(), 1, 2, 1, pgWordSearch);
    // A cancelled search leaves the table number and its description as they were.
    if (escolhido.isNull())
        return;
    Edit2->setText(escolhido.toString());
    // The table's description goes with its number, so that the question names it.
    Label44->setText(BuscaCampo("TRELM_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", "", escolhido).toString());
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click()
{
    const db::Result gravado = Database1().execute(
        QStringLiteral("SELECT VALOR FROM TRELM_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
        db::Params().set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").value(), db::FieldType::Float));
    const bool valorMudou = gravado.rowCount() == 0 || gravado.value(0, 0).toDouble() != campo("VALOR").asFloat();
    // An edit without a value change leads to a save only while DATA_BAIXA is empty; a new payable
    // or a changed value is saved regardless. This happens before the table is checked, so the
    // payable stays saved even if the user then answers no.
    if (MainTable->state() == dataset::State::Insert || valorMudou
        || (MainTable->state() == dataset::State::Edit && campo("DATA_BAIXA").isNull())) {
        if (lista_.utiliza_devolucao == 1) {
            Gravar();
        } else {
            Grava();
            Altera();
        }
    }
    const QString tabela = Edit2->text().trimmed();
    if (tabela.isEmpty())
        return;
    // A number typed by hand has not passed through the search, so its description is fetched here
    // for the question.
    if (Label44->text().isEmpty())
        Label44->setText(BuscaCampo("TRELM_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", "", tabela).toString());
    if (!ui::confirm(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label44->text() + QStringLiteral("?")))
        return;
    payables::IncluiCustoTabela(Database1(), tabela, campo("SEQUENCIAL_TITULO_PAGAR").value());
    // The lines are reopened first and the totals after them, since the table's lines were
    // inserted directly in the database.
    abreConsulta(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
    AbreTotalCusto();
}

} // namespace trelm
