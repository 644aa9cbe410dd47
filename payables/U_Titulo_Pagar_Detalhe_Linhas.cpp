// The payable editor's sub-lists edited one row at a time in their dialogs: occurrences (and the
// reload of the payable they may change) and attachments.
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/AnexosTituloPagar.h"
#include "payables/DocumentosTituloPagar.h"
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/OcorrenciasTituloPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace trelm {

// Stores the payable before one of its rows is edited. A new record is saved in all cases, one in
// Edit only while DATA_BAIXA is null; in other states nothing happens.
void TF_Titulo_Pagar_Detalhe::salvaAntesDeLinha()
{
    const bool novo = MainTable->state() == dataset::State::Insert;
    if (!novo && !(campo("DATA_BAIXA").isNull() && MainTable->state() == dataset::State::Edit))
        return;
    if (lista_.utiliza_devolucao == 1) {
        Gravar();
    } else {
        Grava();
        Altera();
    }
}

// The payable is saved first because RecarregaTitulo() overwrites its fields with the stored
// values, and unsaved typing would be lost. The list is re-opened last, with the key the payable
// holds after the save.
void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick()
{
    salvaAntesDeLinha();
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(*Q_HistoricoOcorrencia);
    RecarregaTitulo();
    poeEmEdicao();
    abreConsulta(Q_HistoricoOcorrencia, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
}

// Runs its checks from the general to the particular: a row must exist, the user must have the
// right to delete occurrences, the type must be allowed to that user, and the row must not come
// from logistics. Only then is it deleted and the payable read again.
void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick()
{
    if (!Q_HistoricoOcorrencia->isActive() || Q_HistoricoOcorrencia->isEmpty())
        return;
    // The employee is found by the database login, which USER returns. A missing employee row, a
    // null and a 0 all count as no permission.
    const db::Result direito = Database1().execute(
        QStringLiteral("SELECT PERMITE_EXCLUIR_OCORRENCIA FROM TRELM_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"));
    if (direito.rowCount() == 0 || direito.value(0, 0).toInt() == 0) {
        ui::information(QString::fromUtf8(payables::kSemPermissaoExcluirOcorrencia));
        return;
    }
    const payables::TipoOcorrencia tipo =
        payables::LeTipoOcorrencia(Database1(), Q_HistoricoOcorrencia->fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).value());
    // Only a type that exists and is forbidden stops the deletion; a type that is not found lets
    // it go on.
    if (tipo.existe && !tipo.permitido) {
        ui::error(payables::MensagemExclusaoNaoPermitida(UsuarioAtual()));
        return;
    }
    // The pending changes of an open payable are stored before the reload at the end replaces its
    // fields. A settled payable, with DATA_BAIXA filled, is not saved here.
    if (campo("DATA_BAIXA").isNull() && MainTable->state() == dataset::State::Edit) {
        if (lista_.utiliza_devolucao == 1) {
            Gravar();
        } else {
            Grava();
            Altera();
        }
    }
    const int logistica = Q_HistoricoOcorrencia->fieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA")).asInteger();
    // A positive number ties the row to a logistics occurrence: 57 shows the message with 57 and
    // stops, while 0 goes on to the deletion.
    if (logistica > 0) {
        ui::information(QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (%1). Por favor, "
                                       "efetue a exclusão pela tela de Ocorrência de Logística.")
                            .arg(logistica));
        return;
    }
    // For a return of goods the row is deleted directly, without the dialog. commitUpdates() is
    // reached only after the database commit has returned, so a failed commit does not settle the
    // query's pending change.
    if (lista_.utiliza_devolucao == 1) {
        db::TransactionScope transacao(*Q_HistoricoOcorrencia->session());
        Q_HistoricoOcorrencia->remove();
        Q_HistoricoOcorrencia->applyUpdates();
        transacao.commit();
        Q_HistoricoOcorrencia->commitUpdates();
    } else {
        F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(*Q_HistoricoOcorrencia);
    }
    RecarregaTitulo();
    poeEmEdicao();
}

// Only column 4 opens the viewer, and a negative row is ignored. The text is read by the clicked
// row's number, not from the query's current record, and an empty text opens no window.
void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(int linha, int coluna)
{
    if (coluna != 4 || linha < 0)
        return;
    const QString texto = Q_HistoricoOcorrencia->valueAt(linha, QStringLiteral("OBSERVACAO_MOSTRAR")).toString();
    if (texto.isEmpty())
        return;
    TF_Titulo_Pagar_Ocorrencia observacao(this);
    observacao.mObservacao->appendPlainText(texto);
    ui::showModal(observacao);
    if (Q_HistoricoOcorrencia->state() == dataset::State::Browse)
        Q_HistoricoOcorrencia->edit();
}

// Brings the stored payable back into the open record, field by field, without writing it again.
// The record's own modify statement is exchanged for the duration and put back on every path.
void TF_Titulo_Pagar_Detalhe::RecarregaTitulo()
{
    dataset::Query& q = *MainTable;
    const db::Result r = payables::LeTituloGravado(Database1(), campo("SEQUENCIAL_TITULO_PAGAR").value());
    // The real statement is kept before the exchange. If it were not restored, later saves of this
    // payable would run the statement that writes nothing and lose the user's changes silently.
    const QStringList modificacao = q.updateSql().modifySql;
    // The record takes the database's values and is "applied" with a statement that writes nothing.
    q.updateSql().modifySql = payables::SqlNaoGrava();
    // Shared ending for success, failure and a payable that was not found: restores the statement,
    // re-opens the cost list and applies the control rules.
    const auto depois = [&] {
        q.updateSql().modifySql = modificacao;
        abreConsulta(Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
        payables::MapaControles m;
        m.habilita({"RG_Origem", "DBEdit20", "b_Empresa", "DBEdit15", "B_Especie", "DBEdit1", "DBDateEdit2", "DBDateEdit3",
                    "DBEdit4", "b_indice", "DBEdit7", "DBEdit2", "b_Fornecedor"},
                   false);
        m.mostra({"Label32", "TabSheet6"}, false);
        AplicaRegras(m);
    };
    try {
        if (r.rowCount() > 0) {
            poeEmEdicao();
            // Columns are matched to fields by upper-case name. A column without a field is
            // skipped, and so is a calculated field.
            for (int c = 0; c < r.columnCount(); ++c)
                if (dataset::Field* f = q.findField(r.column(c).name.toUpper()); f && !f->isCalculated())
                    f->setValue(r.value(0, c));
            // Set after the loop so that it prevails over a CODIGO_ESPECIE copied there. When it
            // is null, the loop's value stays.
            const QVariant especie = r.value(0, QStringLiteral("ESPECIE_GRAVADA"));
            if (!especie.isNull())
                campo("CODIGO_ESPECIE").setValue(especie);
            // The full post, apply and commit cycle still runs so that the reloaded values do not
            // remain as pending changes of the record.
            db::TransactionScope transacao(*q.session());
            q.post();
            q.applyUpdates();
            transacao.commit();
            q.commitUpdates();
        }
    } catch (...) {
        // The statement must be restored before the exception leaves, since the query outlives
        // this call.
        depois();
        throw;
    }
    depois();
}

// ---- related documents ----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::AbreDocumentos()
{
    const QVariant chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    abreConsulta(Q_TipoBaixa, "CHAVE", chave);
    const db::Result conversao =
        Database1().execute(payables::SqlConversaoDoTitulo(), db::Params().set(QStringLiteral("CHAVE"), chave, db::FieldType::Float));
    // Without a conversion the number is a null variant. Both queries are still closed and opened
    // with it, so rows of the previous payable do not remain.
    const QVariant numero = conversao.rowCount() > 0 ? conversao.value(0, 0) : QVariant();
    for (dataset::Query* q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        q->close();
        q->setParam(QStringLiteral("SEQUENCIAL_CONVERSAO"), numero, db::FieldType::Float);
        q->setParam(QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value(), db::FieldType::Float);
        q->open();
    }
    // A hidden tab keeps its index in the QTabWidget, so indexOf() still finds the page when a
    // later payable has to show it again.
    PageControl1->setTabVisible(PageControl1->indexOf(tbs_Conversao), !Q_ConversaoDestino->isEmpty());
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The three texts go into one arg() call, which replaces them in a single pass: a "%2" inside
    // the conversion's text would not be taken for a placeholder. A value of 1500 reads
    // "1.500,00".
    LabelConversao->setText(Q_ConversaoDestino->isEmpty()
                                ? QString()
                                : QStringLiteral("Conversão: %1    Data: %2    Valor: %3")
                                      .arg(Q_ConversaoDestino->fieldByName(QStringLiteral("Conversão")).asString(),
                                           Q_ConversaoDestino->fieldByName(QStringLiteral("Data")).asDateTime().date().toString(
                                               QStringLiteral("dd/MM/yyyy")),
                                           br.toString(Q_ConversaoDestino->fieldByName(QStringLiteral("Valor")).asFloat(), 'f', 2)));
    abreConsulta(Q_TitulosAdiantamento, "SEQUENCIAL_TITULO_PAGAR", chave);
    PageControl1->setTabVisible(PageControl1->indexOf(tabTitulosAdiantamento), !Q_TitulosAdiantamento->isEmpty());
    // The total is read from the row the query stands on after opening; nothing is added up here.
    LabelTotalPago->setText(Q_TitulosAdiantamento->isEmpty()
                                ? QString()
                                : QStringLiteral("Total Pago ") +
                                      br.toString(Q_TitulosAdiantamento->fieldByName(QStringLiteral("TOTAL_PAGO")).asFloat(), 'f', 2));
    abreConsulta(Q_HistoricoCancelamento, "CHAVE", chave);
    PageControl1->setTabVisible(PageControl1->indexOf(tbHistoricoCancelamentoBaixa), !Q_HistoricoCancelamento->isEmpty());
}

// Does nothing without an entry note or with a number below 1. The number has to be set before the
// window is shown.
void TF_Titulo_Pagar_Detalhe::SpeedButton6Click()
{
    if (!Q_NotaEntrada->isActive() || Q_NotaEntrada->isEmpty())
        return;
    const int nota = Q_NotaEntrada->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).asInteger();
    if (nota < 1)
        return;
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada janela(this);
    janela.pb_Sequencial_Nota_Entrada = nota;
    ui::showModal(janela);
}

// ---- attachments ------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::habilitaBotoesAnexos()
{
    // An unopened query counts as having no rows. Adding stays enabled because
    // B_AdicionaAnexosClick() itself checks that the payable is being edited.
    const bool linhas = Q_TituloPagarAnexos->isActive() && !Q_TituloPagarAnexos->isEmpty();
    B_AdicionaAnexos->setEnabled(true);
    B_ModificaAnexos->setEnabled(linhas);
    B_ExcluiAnexos->setEnabled(linhas);
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick()
{
    if (!emEdicao())
        return;
    // Only a new payable is saved first, so that it is stored before the dialog adds a row to it.
    // Changes to an existing payable stay pending.
    if (MainTable->state() == dataset::State::Insert) {
        if (lista_.utiliza_devolucao == 1)
            Gravar();
        else {
            Grava();
            Altera();
        }
    }
    F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(*Q_TituloPagarAnexos);
    // With v_nota_entrada_fechado set, the payable is not put back into edit.
    if (!v_nota_entrada_fechado)
        poeEmEdicao();
    abreConsulta(Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
}

// A new payable is saved first, as when adding. The dialog then works on the query's current row,
// and the list is not re-opened afterwards.
void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick()
{
    if (MainTable->state() == dataset::State::Insert) {
        if (lista_.utiliza_devolucao == 1)
            Gravar();
        else {
            Grava();
            Altera();
        }
    }
    F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(*Q_TituloPagarAnexos);
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick()
{
    // A payable of a return of goods deletes its attachment without the question (still written at
    // once, so re-opening the list does not bring it back).
    const bool pergunta = lista_.utiliza_devolucao != 1;
    // The last argument is the answer used when no question is asked. With utiliza_devolucao at 1,
    // pergunta is false and mrYes is passed; otherwise the user is asked and mrNone is passed.
    F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(*Q_TituloPagarAnexos, pergunta, pergunta ? ui::mrNone : ui::mrYes);
    abreConsulta(Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
}

// The attachment is identified by the given row's own number, so the query's current record need
// not be that row.
void TF_Titulo_Pagar_Detalhe::AbreAnexoLinha(int linha)
{
    payables::AbreAnexo(Database1(), payables::OrigemAnexo::Titulo,
                        Q_TituloPagarAnexos->valueAt(linha, QStringLiteral("ID_TITULO_PAGAR_ANEXOS")));
}

// Abre() reports whether the note has something to show; on false the window is never displayed
// and the user gets the warning instead.
void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick()
{
    if (!B_AnexosNotaEntrada->isEnabled() || !Q_NotaEntrada->isActive() || Q_NotaEntrada->isEmpty())
        return;
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada janela(this);
    if (janela.Abre(Q_NotaEntrada->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).value()))
        ui::showModal(janela);
    else
        ui::warning(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."));
}

} // namespace trelm
