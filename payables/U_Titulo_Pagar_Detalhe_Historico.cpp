// The payable editor's payment history tab: the history and summary queries, the currency
// panels and their labels, and the printout.
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/HistoricoPagamentoTitulo.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace trelm {

// Only the quotation and foreign-currency panels depend on the argument; the legend and the
// national panel show in both cases. RotulosResumo() calls this with the result of its currency
// comparison.
void TF_Titulo_Pagar_Detalhe::ExibePaineisMoeda(bool estrangeira)
{
    pLegenda->setVisible(true);
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(estrangeira);
    pMoedaEstrangeira->setVisible(estrangeira);
}

// Collects the currency symbols into a plain structure, lets MontaRotulosHistorico() decide texts
// and visibility, then copies the result to the controls.
void TF_Titulo_Pagar_Detalhe::RotulosResumo()
{
    const QVariant chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    const db::Result r = Database1().execute(payables::SqlSimbolosHistorico(), db::Params().set(QStringLiteral("SEQUENCIAL"), chave));
    payables::SimbolosHistorico s;
    // Without a row, existe is false and the symbols keep their defaults. The labels are still
    // rebuilt, so texts of a previously shown payable do not stay on screen.
    s.existe = r.rowCount() > 0;
    if (s.existe) {
        s.nacional = r.value(0, 0).toString();
        s.estrangeira1 = r.value(0, 1).toString();
        s.contaMoedaInternacional = r.value(0, 2).toInt();
        s.internacional1 = r.value(0, 3).toString();
        s.internacional2 = r.value(0, 4).toString();
    }
    const payables::RotulosHistorico rotulos = payables::MontaRotulosHistorico(s);
    lbMoedaNacional->setText(rotulos.moedaNacional);
    const QVariant moeda = campo("CODIGO_INDICE").value();
    // Both codes are compared as numbers, so a text "1" and a numeric 1 count as the same
    // currency. A null index converts to 0 and is foreign unless the configured code is 0 too.
    const bool estrangeira = moeda.toDouble() != BuscaConfig("MOEDA_NACIONAL").toDouble();
    ExibePaineisMoeda(estrangeira);
    pMoedaEstrangeira->setTitle((estrangeira ? CifraMoeda(moeda) : campo("CIFRA").asString()) + rotulos.sufixoPainelEstrangeiro);
    // b_imprimirClick() reads the visibility of LbEstrangeira1 and DBText27 to lay out the
    // printout, so a change here also changes the report.
    LbEstrangeira1->setVisible(rotulos.estrangeira1);
    DBText27->setVisible(rotulos.estrangeira1);
    DBText41->setVisible(rotulos.estrangeira1);
    LbEstrangeira1->setText(rotulos.rotuloEstrangeira1);
    LbEstrangeira2->setVisible(rotulos.estrangeira2);
    DBText42->setVisible(rotulos.estrangeira2);
    LbEstrangeira2->setText(rotulos.rotuloEstrangeira2);
}

// Opens the history, then the configuration, then the summary. The order matters: the summary
// takes its two international currencies from Q_ConfigTrelm, which must already hold this
// payable's row.
void TF_Titulo_Pagar_Detalhe::AbreHistorico()
{
    const QVariant chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    Q_Baixa->close();
    // A non-empty sql_baixa replaces the standard history query. ValorPagoForaModalidade() makes
    // the same choice, so both work from the same history.
    Q_Baixa->setSql(sql_baixa.isEmpty() ? payables::SqlHistoricoPagamento() : sql_baixa);
    // The server's date at midnight is used, so the result depends neither on the workstation's
    // clock nor on the time of day.
    Q_Baixa->setParam(QStringLiteral("HOJE"), QDateTime(DataServidor().date(), QTime(0, 0)), db::FieldType::DateTime);
    Q_Baixa->setParam(QStringLiteral("SEQUENCIAL"), chave, db::FieldType::Float);
    Q_Baixa->open();
    // Nothing to print without payments.
    b_imprimir->setEnabled(!Q_Baixa->isEmpty());
    abreConsulta(Q_ConfigTrelm, "SEQUENCIAL", chave);
    Q_Resumo->close();
    Q_Resumo->setParam(QStringLiteral("SEQUENCIAL"), chave, db::FieldType::Float);
    Q_Resumo->setParam(QStringLiteral("MOEDA_INTERNACIONAL1"), Q_ConfigTrelm->fieldByName(QStringLiteral("MOEDA_INTERNACIONAL1")).value(),
                       db::FieldType::Float);
    Q_Resumo->setParam(QStringLiteral("MOEDA_INTERNACIONAL2"), Q_ConfigTrelm->fieldByName(QStringLiteral("MOEDA_INTERNACIONAL2")).value(),
                       db::FieldType::Float);
    Q_Resumo->open();
    // "Em Aberto": the history's open value, or the payable's updated value without history.
    const QVariant aberto =
        Q_Baixa->isEmpty() ? campo("VALOR_ATUALIZADO").value() : Q_Baixa->fieldByName(QStringLiteral("VALOR_ABERTO")).value();
    // A null amount leaves the label blank instead of showing zero; 1234.5 appears as "1.234,50".
    DBText11->setText(aberto.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(aberto.toDouble(), 'f', 2));
}

// Gathers the header from the payable and from the two queries AbreHistorico() opened, then builds
// the report over Q_Baixa itself and shows the preview.
void TF_Titulo_Pagar_Detalhe::b_imprimirClick()
{
    if (!Q_Baixa->isActive() || Q_Baixa->isEmpty()) {
        ui::information(QStringLiteral("Não há Dados para Imprimir! "));
        return;
    }
    payables::CabecalhoHistorico c;
    c.empresa = campo("RAZAO_SOCIAL_EMPRESA").asString();
    c.numero = campo("NUMERO_TITULO").asString();
    c.fornecedor = campo("RAZAO_SOCIAL_FORNECEDOR").asString();
    c.vencimento = campo("DATA_VENCIMENTO").asDateTime().date();
    c.valor = campo("VALOR").asFloat();
    c.atualizado = campo("VALOR_LIQUIDO").asFloat();
    c.liquidadoNacional = Q_Resumo->fieldByName(QStringLiteral("VALOR_LIQUIDADO_N")).asFloat();
    c.liquidadoEstrangeira1 = Q_Resumo->fieldByName(QStringLiteral("VALOR_LIQUIDADO1_E")).asFloat();
    // The printout follows the screen: without the first foreign row "Em Aberto" moves up.
    c.mostraEstrangeira1 = !(LbEstrangeira1->isHidden() && DBText27->isHidden());
    // mostraEstrangeira1 turns false only if both controls were hidden explicitly. isHidden() is
    // used because isVisible() would also be false when just a parent, such as an unselected tab
    // page, is not showing.
    if (!c.mostraEstrangeira1)
        c.rotuloLiquidado = LbNacional->text();
    c.emAberto = Q_Baixa->fieldByName(QStringLiteral("VALOR_ABERTO")).asFloat();
    c.emissao = QDateTime::currentDateTime();
    c.logotipo = LogotipoEmpresa();
    // Controls bound to Q_Baixa are detached while the report uses it. Each disableControls()
    // needs its enableControls(), which is why both the normal path and the catch block call it.
    Q_Baixa->disableControls();
    try {
        const auto relatorio = payables::MontaRelatorioHistorico(*Q_Baixa, c);
        TF_Preview previa(this);
        previa.Execute(relatorio->relatorio);
    } catch (...) {
        Q_Baixa->enableControls();
        throw;
    }
    Q_Baixa->enableControls();
}

} // namespace trelm
