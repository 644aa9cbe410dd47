// The order editor's negotiation extras: the rancher's signature card, the futures negotiation,
// the live-weight results of the order and the live-weight grid per batch, and the link to a
// receiving order on "Recebimento".

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldBinding.h"
#include "purchase_orders/ConsultasDetalhe.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <stdexcept>

namespace trelm {

using namespace purchase_orders;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

// --- signature card ----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::corPainelCartao(const QColor& cor)
{
    QPalette p = pnlCartaoAssinatura->palette();
    p.setColor(QPalette::Window, cor);
    pnlCartaoAssinatura->setPalette(p);
}

// Decides what the signature panel shows for the order's rancher. The button is hidden first, so
// each early return leaves it hidden; only the last path, a card without an end date, shows it
// again. The panel itself depends on EXIGE_CONFERENCIA_ASSINATURA being 1.
void TF_OrdemCompraDetalhe::ValidaCartaoAssinatura()
{
    B_CartaoAssinatura->setVisible(false);
    const bool exige = valor("EXIGE_CONFERENCIA_ASSINATURA").toInt() == 1;
    pnlCartaoAssinatura->setVisible(exige);
    const QVariant pecuarista = valor("ID_PECUARISTA");
    if (pecuarista.isNull() || pecuarista.toString().isEmpty() || !exige)
        return;
    // Closed before the parameter changes, so the open below runs for the rancher now in the
    // order. The query stays open afterwards because CarregaCartaoAssinatura takes the file name
    // and the file bytes from it.
    Q_PecuaristaCartaoAssinatura->close();
    Q_PecuaristaCartaoAssinatura->setParam(QStringLiteral("id_entidade_proprietario"), pecuarista, db::FieldType::Integer);
    Q_PecuaristaCartaoAssinatura->open();
    if (Q_PecuaristaCartaoAssinatura->isEmpty()) {
        corPainelCartao(Qt::red);
        lblCartaoAssinatura->setText(u("Cartão de Assinatura não Anexado no Cadastro de Pecuarista"));
        return;
    }
    const dataset::Field& vigencia = Q_PecuaristaCartaoAssinatura->fieldByName(QStringLiteral("DATA_VIGENCIA"));
    // Any filled DATA_VIGENCIA counts as expired; the date is only shown in the text and is not
    // compared with today.
    if (!vigencia.isNull()) {
        corPainelCartao(Qt::red);
        lblCartaoAssinatura->setText(u("Cartão de Assinatura Expirado em ") +
                                     vigencia.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    corPainelCartao(QColor(0, 185, 0));
    lblCartaoAssinatura->setText(u("Cartão de Assinatura Anexado"));
    // The card button goes right behind "&Sair".
    if (QLayout* barra = ToolBar1->layout()) {
        // addWidget appends at the end of the layout, so both buttons are taken out and put back
        // in this order. The card button then ends up last however often the method runs.
        barra->removeWidget(B_CartaoAssinatura);
        barra->removeWidget(B_Sair);
        barra->addWidget(B_Sair);
        barra->addWidget(B_CartaoAssinatura);
    }
    B_CartaoAssinatura->setVisible(true);
}

// Writes the card's bytes to a file in the user's folder and opens it. It relies on the query that
// ValidaCartaoAssinatura left open; a closed or empty one gives an empty name and ends in the "não
// Anexado" message.
void TF_OrdemCompraDetalhe::CarregaCartaoAssinatura()
{
    const QString nome = Q_PecuaristaCartaoAssinatura->isActive() && !Q_PecuaristaCartaoAssinatura->isEmpty()
                             ? Q_PecuaristaCartaoAssinatura->fieldByName(QStringLiteral("CARTAO_ASSINATURA_NOME")).asString()
                             : QString();
    if (nome.trimmed().isEmpty()) {
        ui::information(u("Cartão de Assinatura não Anexado! Verifique."));
        return;
    }
    // The stored name comes from outside: only its base name, in the user's own folder, and
    // only pictures and PDF go to the desktop's viewer.
    if (!TipoCartaoPermitido(nome)) {
        ui::warning(u("O Cartão de Assinatura \"") + nome +
                    u("\" não é uma imagem nem um PDF e não será aberto. Verifique o arquivo anexado ao Cadastro de "
                      "Pecuarista."));
        return;
    }
    try {
        const QString arquivo = ArquivoCartaoAssinatura(PastaCartaoAssinatura(), nome);
        if (arquivo.isEmpty())
            throw std::runtime_error("nome de arquivo inválido");
        QFile f(arquivo);
        // Truncate drops what an earlier copy of the same name held, so a shorter card leaves no
        // old bytes at the end.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(f.errorString().toStdString());
        f.write(Q_PecuaristaCartaoAssinatura->fieldByName(QStringLiteral("CARTAO_ASSINATURA_ARQUIVO")).asBytes());
        // Closed before the viewer starts, so the buffered bytes are on disk when the other
        // program reads the file.
        f.close();
        if (!AbreArquivo(arquivo, this))
            throw std::runtime_error("arquivo não encontrado");
    } catch (const std::exception& e) {
        // Failures from the steps above, including the two texts thrown here, leave with one
        // common prefix. Both conversions go through UTF-8 to keep the accents of the message.
        throw std::runtime_error((u("Erro ao Carregar o Cartão de Assinatura!") + QString::fromUtf8(e.what())).toStdString());
    }
}

// --- futures negotiation -----------------------------------------------------------------

void TF_OrdemCompraDetalhe::HabilitaNegociacaoMercadoFuturo(bool AHabilitar)
{
    // Enabling shows the situation label and the refusal text, disabling hides them. The fields
    // are written only while the order is being edited, so calling this to display an order does
    // not change it.
    if (AHabilitar) {
        // Only an order without a situation becomes pending. One already at "A" or "R" keeps its
        // answer, and the reply and the refusal text are emptied only together with the new "P".
        if (editando() && campo("SITUACAO_NEGOCIACAO_M_FUTURO").asString().trimmed().isEmpty()) {
            campo("SITUACAO_NEGOCIACAO_M_FUTURO").setValue(QStringLiteral("P"));
            campo("DESCR_SIT_NEGOCIACAO_M_FUTURO").setValue(QStringLiteral("Pendente"));
            campo("RESPOSTA_NEGOCIACAO_M_FUTURO").setValue(QVariant());
            campo("JUSTIFICA_RECUSA_NEGOCIACAO").setValue(QVariant());
        }
        L_SituacaoMercadoFuturo->setVisible(true);
        DBMemo_JustificaRecusa->setVisible(true);
        L_SituacaoMercadoFuturo->setText(campo("DESCR_SIT_NEGOCIACAO_M_FUTURO").asString());
        // The label colour follows the code, not the description: "A" is green, "R" is red, and
        // any other value, such as "P" or an empty one, is yellow.
        const QString s = campo("SITUACAO_NEGOCIACAO_M_FUTURO").asString();
        const QColor cor = s == QLatin1String("A")   ? QColor(158, 189, 121)
                           : s == QLatin1String("R") ? QColor(189, 113, 118)
                                                     : QColor(255, 244, 147);
        QPalette p = L_SituacaoMercadoFuturo->palette();
        p.setColor(QPalette::Window, cor);
        L_SituacaoMercadoFuturo->setPalette(p);
    } else {
        L_SituacaoMercadoFuturo->setVisible(false);
        DBMemo_JustificaRecusa->setVisible(false);
        // The four fields are emptied together, so no answer outlives the negotiation. Fields
        // already null are skipped, which avoids writing to them for nothing.
        if (editando())
            for (const char* c : {"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO",
                                  "DESCR_SIT_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"})
                if (!campo(c).isNull())
                    campo(c).setValue(QVariant());
    }
}

// --- live weight of the order ------------------------------------------------------------

void TF_OrdemCompraDetalhe::AtualizaNegociacaoPesoVivo()
{
    // The order must be in edit before the editors write to it. Writing them by hand brings in a
    // value still being typed, which would otherwise reach its field only when the editor is left,
    // after the calculation below.
    colocaEmEdicao();
    for (QLineEdit* e : {DBEdit_PesoOrigem, DBEdit_RendimentoNegociado, DBEdit_PrejuizoLucro, DBEdit_AumentoCusto})
        if (auto* b = e->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
            b->write();
    // With no carcass weighed yet the results stay as they are; the stored scale weight is kept.
    const std::optional<TotaisPesoVivo> t = TotaisNegociacaoPesoVivo(valor("Número Ordem Compra"), valor("PESO_ORIGEM"),
                                                                     valor("RENDIMENTO_NEGOCIADO"),
                                                                     valor("PESO_LIQUIDO_BALANCAO"));
    if (!t)
        return;
    // PESO_LIQUIDO_BALANCAO is both an input of the calculation and one of its results, so the
    // next run starts from the value stored here.
    campo("RENDIMENTO_REAL").setValue(t->rendimentoReal);
    campo("PESO_LIQUIDO_BALANCAO").setValue(t->pesoLiquidoBalancao);
    campo("QUEBRA_PESO_VIAGEM_CB").setValue(t->quebraPesoViagemCb);
    campo("QUEBRA_SOBRA_CB").setValue(t->quebraSobraCb);
}

// --- live weight per batch ---------------------------------------------------------------

void TF_OrdemCompraDetalhe::AbrePesoVivoLote()
{
    dataset::Query& q = *Q_PesoVivoLote;
    // The handlers are attached on the first opening only; beforePost being set serves as the
    // mark. Later calls just reload the grid.
    if (!q.beforePost) {
        q.beforePost = [this](dataset::Query&) { GravaPesoVivoLote(); };
        // Runs after GravaPesoVivoLote let the post through. The row is applied first, then the
        // price block runs for its batch, then both are committed. If the block throws, neither
        // the commit nor commitUpdates is reached, so the row is not marked as stored.
        q.afterPost = [this](dataset::Query& linha) {
            const QVariant lote = linha.fieldByName(QStringLiteral("ID_LOTE_ABATE")).value();
            db::TransactionScope transacao(*linha.session());
            linha.applyUpdates();
            db::Params p;
            p.set(QStringLiteral("id_lote_abate"), lote, db::FieldType::Integer);
            executaBloco(BlocoGerarPrecoLote(), p);
            transacao.commit();
            linha.commitUpdates();
        };
    }
    q.close();
    q.setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
    q.open();
    // findField is used instead of fieldByName so that a column absent from the query is passed
    // over.
    for (const char* c : {"PESO_FAZENDA", "DESCONTO_QUILOS", "PESO_FAZENDA_LIQUIDO", "PESO_ABATE", "RENDIMENTO_NEGOCIADO",
                          "RENDIMENTO"})
        if (dataset::Field* f = q.findField(QString::fromLatin1(c)))
            f->displayFormat = QStringLiteral("##,###,##0.00");
    DBGridPesoVivoLote->applyWidths();
}

void TF_OrdemCompraDetalhe::B_AlterarPesoVivoClick()
{
    if (Q_PesoVivoLote->isActive() && !Q_PesoVivoLote->isEmpty())
        Q_PesoVivoLote->edit();
}

// The beforePost step of the grid. Each silentAbort stops the post, so the afterPost handler
// neither stores the row nor regenerates prices. When nothing objects, the two derived fields are
// filled in and the post goes on.
void TF_OrdemCompraDetalhe::GravaPesoVivoLote()
{
    dataset::Query& q = *Q_PesoVivoLote;
    dataset::Field& fazenda = q.fieldByName(QStringLiteral("PESO_FAZENDA"));
    dataset::Field& negociado = q.fieldByName(QStringLiteral("RENDIMENTO_NEGOCIADO"));
    // Nothing changed in either editable field: nothing to write or regenerate.
    if (q.state() == dataset::State::Edit && !fazenda.changed() && !negociado.changed()) {
        // The cancel ends the edit before the abort; without it the unchanged row would stay in
        // edit.
        q.cancel();
        platform::silentAbort();
    }
    // The release date is read from the database at this moment, since the batch may have been
    // released after the grid was opened. A batch with no row or a null date passes. On refusal
    // the row is not cancelled and the typed values remain in it.
    db::Params p;
    p.set(QStringLiteral("ID_LOTE_ABATE"), q.fieldByName(QStringLiteral("ID_LOTE_ABATE")).value(), db::FieldType::Integer);
    const db::Result r = Database1().execute(u("SELECT DATA_LIBERACAO_FAT FROM TRELM_PEC.LOTE_ABATE"
                                               " WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"),
                                             p, QStringLiteral("Q_LoteLiberado"));
    if (r.rowCount() && !r.value(0, 0).isNull()) {
        ui::warning(u("Atenção! Operção não permitida, os dados da negociação não podem ser alterados com o Lote Liberado "
                      "para Faturamento!"));
        platform::silentAbort();
    }
    const double pesoFazenda = fazenda.asFloat();
    const double desconto = q.fieldByName(QStringLiteral("DESCONTO_QUILOS")).asFloat();
    const double abate = q.fieldByName(QStringLiteral("PESO_ABATE")).asFloat();
    // Both results are worked out again from the farm weight and the discount in kilos, so they
    // follow a change of PESO_FAZENDA. The yield takes these two inputs and the slaughter weight,
    // not the net field just written.
    q.fieldByName(QStringLiteral("PESO_FAZENDA_LIQUIDO")).setValue(PesoFazendaLiquido(pesoFazenda, desconto));
    q.fieldByName(QStringLiteral("RENDIMENTO")).setValue(RendimentoRealLote(pesoFazenda, desconto, abate));
}

// --- receiving-order link ----------------------------------------------------------------

void TF_OrdemCompraDetalhe::AtualizaVinculoRecebimento(bool mensagem)
{
    // isHidden is true only when the panel itself was hidden; a panel on a tab that is not
    // selected still goes through the refresh.
    if (PanelOrdemRecebimento->isHidden())
        return;
    // Enabled first and disabled again below when needed, so a released order shown earlier does
    // not leave the controls locked for the next one.
    for (QWidget* w : std::initializer_list<QWidget*>{b_vincularOrdemRecebimento, edtOrdemRecebimento,
                                                      btnPesquisaOrdemRecebimento})
        w->setEnabled(true);
    const QVariant ordemCompra = valor("Número Ordem Compra");
    // The caption is more than text: VinculaOrdemRecebimento reads it to choose between linking
    // and unlinking, so it is set from what the database holds.
    b_vincularOrdemRecebimento->setText(LegendaVinculo(OrdemRecebimentoNoBanco(ordemCompra)));
    if (OrdemLiberadaFaturamento(ordemCompra)) {
        for (QWidget* w : std::initializer_list<QWidget*>{b_vincularOrdemRecebimento, edtOrdemRecebimento,
                                                          btnPesquisaOrdemRecebimento})
            w->setEnabled(false);
        // With mensagem false a released order only gets its controls disabled. With true the
        // abort also stops the caller, which keeps the link click from going on.
        if (mensagem) {
            ui::warning(u("Operação não permitida! Ordem de Compra Liberada para Faturamento!"));
            platform::silentAbort();
        }
    }
}

// Brings PROCEDENCIA_ORDEM_RECEBIMENTO in line with the receiving order in the field. It is also
// called directly by the search and by the unlinking, which change the number without the user
// leaving the editor.
void TF_OrdemCompraDetalhe::edtOrdemRecebimentoExit()
{
    if (auto* b = edtOrdemRecebimento->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        b->write();
    const QVariant recebimento = valor("ID_ORDEM_RECEBIMENTO");
    if (recebimento.isNull() || recebimento.toLongLong() == 0) {
        // An empty number and zero both mean no receiving order. The order is put in edit only if
        // there is an origin to clear, so merely passing through the editor does not open an edit.
        if (!campo("PROCEDENCIA_ORDEM_RECEBIMENTO").isNull()) {
            colocaEmEdicao();
            campo("PROCEDENCIA_ORDEM_RECEBIMENTO").setValue(QVariant());
        }
        return;
    }
    // The receiving order is looked up in ordem_compra_gado by its own key, so the origin comes
    // from that order's row.
    const QVariant procedencia =
        BuscaCampo("trelm_pec.ordem_compra_gado", "procedencia", "id_ordem_compra_gado", "", recebimento);
    if (!procedencia.isNull()) {
        colocaEmEdicao();
        campo("PROCEDENCIA_ORDEM_RECEBIMENTO").setValue(procedencia);
    }
}

void TF_OrdemCompraDetalhe::btnPesquisaOrdemRecebimentoClick()
{
    const QVariant escolhido = F_PesquisaGlobal5().Open(PesquisaOrdemRecebimento(), 1, 2, 3, pgWordSearch);
    // The focus goes back to the editor before the result is tested, so a cancelled search returns
    // there too.
    if (edtOrdemRecebimento->isEnabled())
        edtOrdemRecebimento->setFocus();
    if (escolhido.isNull())
        return;
    colocaEmEdicao();
    campo("ID_ORDEM_RECEBIMENTO").setValue(escolhido);
    edtOrdemRecebimentoExit();
}

// Links or unlinks according to the button's caption. The caption changes only after the database
// block has run, so it keeps matching the stored link. A missing number only warns, and the
// reloads at the end still run.
void TF_OrdemCompraDetalhe::VinculaOrdemRecebimento(const QVariant& ordemCompra, const QVariant& ordemRecebimento)
{
    const QString antes = b_vincularOrdemRecebimento->text();
    try {
        if (antes == u(kDesfazerVinculo)) {
            db::Params p;
            p.set(QStringLiteral("p_id_ordem_compra_gado"), ordemCompra, db::FieldType::Integer);
            executaBloco(BlocoDesvincularRecebimento(), p);
            b_vincularOrdemRecebimento->setText(u(kVincularRecebimento));
            colocaEmEdicao();
            campo("ID_ORDEM_RECEBIMENTO").setValue(QVariant());
            // With the number now empty, this call clears the origin as well.
            edtOrdemRecebimentoExit();
        } else {
            if (ordemRecebimento.isNull() || ordemRecebimento.toLongLong() == 0) {
                ui::warning(u("Informe a Ordem de Recebimento!"));
                if (edtOrdemRecebimento->isEnabled())
                    edtOrdemRecebimento->setFocus();
            } else {
                db::Params p;
                p.set(QStringLiteral("p_id_ordem_compra_gado"), ordemCompra, db::FieldType::Integer);
                p.set(QStringLiteral("p_id_ordem_recebimento"), ordemRecebimento, db::FieldType::Integer);
                executaBloco(BlocoVincularRecebimento(), p);
                b_vincularOrdemRecebimento->setText(u(kDesfazerVinculo));
            }
        }
    } catch (...) {
        // A failure may come after the caption was changed, for instance while the fields are
        // being cleared. The old caption is put back before the exception goes on to the caller.
        b_vincularOrdemRecebimento->setText(antes);
        throw;
    }
    // The link may change the receipts and the species of the producer invoices.
    if (PageControl2->isTabVisible(PageControl2->indexOf(TabSheet9)))
        reabreRecebimentos();
    reabreEspecies();
}

void TF_OrdemCompraDetalhe::b_vincularOrdemRecebimentoClick()
{
    // Must come first: it refreshes the caption that decides the direction and aborts when the
    // order is released. For example, if the link was already made elsewhere, the click unlinks
    // instead of linking twice.
    AtualizaVinculoRecebimento(true);
    if (auto* b = edtOrdemRecebimento->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        b->write();
    VinculaOrdemRecebimento(valor("Número Ordem Compra"), valor("ID_ORDEM_RECEBIMENTO"));
}

} // namespace trelm
