// The emission modes on the e-document window: the mode combo and its FS-DA permission, the
// change of the manager's mode, the current mode read at show, the service status with its
// cool-down, and the EPEC watch that counts the notes still waiting in EPEC contingency.

#include "edoc/ConsultasEdoc.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

namespace trelm {

using edoc::TipoDocumento;

namespace {

const QChar kQuebra = QChar(13);

// A missing country setting returns false, so the status query stays available unless the setting
// is exactly 5860.
bool paisSemStatus()
{
    const QVariant pais = BuscaConfig("CODIGO_PAIS_EMPRESA");
    return !pais.isNull() && pais.toInt() == 5860;
}

// The mode list while FS-DA is forbidden: each item on a cleared background, the second in grey
// (on white when highlighted), the others black, or white when highlighted.
class DelegadoModoFSDA : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const bool destacado = opcao.state & QStyle::State_Selected;
        const bool desabilitado = indice.row() == 1;
        p->save();
        // Row 1 stays white even under the selection, so it never looks like a choice that can be
        // taken.
        p->fillRect(opcao.rect, destacado && !desabilitado ? opcao.palette.highlight() : QBrush(Qt::white));
        p->setPen(desabilitado ? QColor(Qt::gray) : destacado ? QColor(Qt::white) : QColor(Qt::black));
        p->drawText(opcao.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    indice.data(Qt::DisplayRole).toString());
        p->restore();
    }
};

// The manager settings row of a company (contingency switches, SVC).
db::Result parametrosManager(const QVariant& empresa)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    return Database1().execute(edoc::SqlParametros().join('\n'), p);
}

// No row, a missing column and a null value all give 0. The callers compare with 1 for a switch
// and with 0 for an interval, so absent settings read as switched off or not configured.
int inteiro(const db::Result& r, const char* coluna)
{
    if (!r.rowCount())
        return 0;
    const int c = r.indexOf(QString::fromLatin1(coluna));
    return c < 0 ? 0 : r.value(0, c).toInt();
}

void preencheModos(QComboBox* combo, const QStringList& modos)
{
    // The position is kept across a refill, not the text. From item 3 of a four-entry list, a
    // refill with two entries falls back to item 0.
    const int item = combo->currentIndex();
    // Without the blocker, clearing and refilling would announce index changes that the user never
    // made.
    const QSignalBlocker semSinais(combo);
    combo->clear();
    combo->addItems(modos);
    combo->setCurrentIndex(item >= 0 && item < combo->count() ? item : 0);
}

} // namespace

void TF_eDoc::ligaModos()
{
    TimerAtualizaStatus = new edoc::TimerEdoc(180000, true, this);
    // Ends the cool-down of the status query: after 180000 ms, three minutes, the button comes
    // back and the timer stops itself, so that each run counts once. consultarStatusServicoNFe
    // starts it again.
    TimerAtualizaStatus->OnTimer = ui::guarded([this] {
        btnAtualizaStatus->setEnabled(true);
        TimerAtualizaStatus->stop();
    });
    // The one-minute interval holds only until HabilitarControleContingenciaEPEC puts the
    // company's own interval in its place.
    TimerStandBy = new edoc::TimerEdoc(60000, false, this);
    TimerStandBy->OnTimer = ui::guarded([this] { TrataIndicadoresContingencia(getFormaEmissao()); });
    // `activated` comes from the list and from the keys alike: both go through the same question.
    connect(comboModo, &QComboBox::activated, this, ui::guarded([this] { comboModoCloseUp(); }));
}

QVariant TF_eDoc::empresaAtiva() const
{
    // The active document's company wins over the session's. The fallback covers a missing query
    // or a missing column, not a null inside the column.
    dataset::Query* q = getQueryAtiva();
    return q && q->findField(QStringLiteral("CODIGO_EMPRESA")) ? q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()
                                                               : EmpresaAtual();
}

edoc::TFormaEmissao TF_eDoc::getFormaEmissao() const
{
    // Read from the combo at each call, so it gives what the combo shows. While a change is being
    // confirmed or requested, that can differ from itemModoManager, the last mode known for the
    // manager.
    edoc::TFormaEmissao f = edoc::formaEmissaoNFe(comboModo->currentIndex(), comboModo->currentText());
    f.MotivoContingencia = getMotivoContingencia();
    return f;
}

QString TF_eDoc::getMotivoContingencia() const
{
    return comboMotivoContingencia->currentIndex() < 0 ? QString() : comboMotivoContingencia->currentText();
}

void TF_eDoc::carregarModosNFe()
{
    // The SVC entry comes from the company's settings. When there is no row or column the slot is
    // still added, so that EPEC stays at item 3, where itemDoModoManager expects it.
    const db::Result r = parametrosManager(empresaAtiva());
    const int c = r.indexOf(QStringLiteral("SVC"));
    preencheModos(comboModo, edoc::modosNFe(r.rowCount() && c >= 0 ? r.value(0, c).toString() : QString()));
    pintaModos();
}

void TF_eDoc::carregarModosCTe()
{
    preencheModos(comboModo, edoc::modosCTe());
    pintaModos();
}

void TF_eDoc::carregarModosMDFe()
{
    preencheModos(comboModo, edoc::modosMDFe());
    pintaModos();
}

// Has to run after each refill, because clearing the combo also drops the colours stored on its
// items. It only changes the look: the forbidden item can still be picked, and comboModoCloseUp is
// what refuses it.
void TF_eDoc::pintaModos()
{
    if (vPermiteContigenciaFSDA) {
        // The type check replaces the delegate only when the permission has changed, so repeated
        // refills do not create a new one each time.
        if (dynamic_cast<DelegadoModoFSDA*>(comboModo->itemDelegate()))
            comboModo->setItemDelegate(new QStyledItemDelegate(comboModo));
        // Removes the grey that an earlier call may have left while FS-DA was forbidden.
        for (int i = 0; i < comboModo->count(); ++i)
            comboModo->setItemData(i, QVariant(), Qt::ForegroundRole);
        return;
    }
    if (!dynamic_cast<DelegadoModoFSDA*>(comboModo->itemDelegate()))
        comboModo->setItemDelegate(new DelegadoModoFSDA(comboModo));
    if (comboModo->count() > 1)
        comboModo->setItemData(1, QColor(Qt::gray), Qt::ForegroundRole);
}

bool TF_eDoc::permiteContingenciaFSDA(const QVariant& codigoEmpresa)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa, db::FieldType::Float);
    // A null permission counts as 1, allowed. Only a row holding another value forbids FS-DA.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT NVL(PERMITE_CONTIGENCIA_FSDA, 1) FROM TRELM_VEN.PARAMETROS"
                       " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        p);
    // A company without commercial settings has nothing that forbids it.
    return !r.rowCount() || r.value(0, 0).toInt() == 1;
}

// The combo already shows the new choice when this runs, so each way out that does not change the
// mode has to put the manager's mode back. The order is permission first, then the question, then
// the request.
void TF_eDoc::comboModoCloseUp()
{
    // Falls back to item 0 when itemModoManager lies outside the current list, as can happen after
    // moving to a tab with fewer modes. Setting the index in code does not emit `activated`, so
    // this handler is not entered again.
    const auto voltaAoManager = [this] {
        comboModo->setCurrentIndex(itemModoManager >= 0 && itemModoManager < comboModo->count() ? itemModoManager : 0);
        gbMotivoContingencia->setVisible(comboModo->currentIndex() != 0);
    };
    if (!vPermiteContigenciaFSDA && comboModo->currentIndex() == 1) {
        voltaAoManager();
        ui::warning(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."));
        platform::silentAbort();
    }
    if (!ui::confirm(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"))) {
        // The sends must go in the mode the manager is in.
        voltaAoManager();
        return;
    }
    // Kept before the request because a failure inside it may move the combo, and the catch below
    // needs the original choice.
    const int escolhido = comboModo->currentIndex();
    try {
        alterarModoFacade();
    } catch (...) {
        // Equal items mean the manager did accept the mode and a later step failed, such as
        // reading the EPEC settings. The combo then keeps the choice, since going back would show
        // a mode the manager has left.
        if (itemModoManager != escolhido)
            voltaAoManager();
        throw;
    }
}

// The active tab decides which service is asked: CT-e through a registered hook, then MDF-e, and
// NF-e for the rest.
void TF_eDoc::alterarModoFacade()
{
    if (tabCTeAtiva()) {
        if (const auto& cte = edoc::Ganchos_Modo().alterarModoCTe)
            cte(*this);
        else
            exibirLog(QStringLiteral("A alteração de modo do CTe não está registrada."), Qt::red);
        return;
    }
    if (abaMostrando(TabSheetMDFe)) {
        // MDF-e has two modes, so any item but the first is sent as contingency.
        alterarModoMDFe(comboModo->currentIndex() == 0 ? QStringLiteral("NORMAL") : QStringLiteral("CONTINGENCIA"));
        return;
    }
    alterarModoNFe(getFormaEmissao().descricao);
    // alteraModo handles ordinary request errors itself, so the watch is set up again after a
    // refused change too, unless an exception escapes from the renewed status query.
    HabilitarControleContingenciaEPEC(true);
}

namespace {

// A mode change at the manager: the request of `tipo` with `palavra`, the answer's message, the
// success text; on an error the combo goes back to the manager's mode, the error box, then
// `statusDeNovo`. The item chosen becomes the manager's on success.
void alteraModo(TF_eDoc& j, const QString& tipo, const QString& palavra, bool contingencia,
                const QString& sucesso, const std::function<void()>& statusDeNovo)
{
    const int escolhido = j.comboModo->currentIndex();
    try {
        j.limparLog();
        j.exibirLog(QStringLiteral("Solicitando alteração de modo ..."), Qt::black);
        const QString resposta = j.Manager().executa(edoc::req::modo(tipo, palavra));
        j.exibirLog(QStringLiteral("recuperando retorno ..."), Qt::black);
        j.validaException(resposta);
        j.validarModo(resposta);
        // Stored only after both validations have passed. If either throws, itemModoManager still
        // holds the former mode, and the handler below uses it to restore the combo.
        j.itemModoManager = escolhido;
        j.gbMotivoContingencia->setVisible(contingencia);
        ui::information(sucesso);
    } catch (const platform::Abort&) {
        // Passed on before the general handler, so that a silent cancellation does not appear as a
        // failed change with an error box.
        throw;
    } catch (const std::exception& e) {
        j.exibirLog(QString::fromStdString(e.what()), Qt::red);
        // The manager kept its mode: the combo shows it again before the status is asked anew.
        j.comboModo->setCurrentIndex(j.itemModoManager);
        j.gbMotivoContingencia->setVisible(j.itemModoManager != 0);
        ui::error(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!")
                  + kQuebra + QString::fromStdString(e.what()));
        // Runs outside the try, so an exception from the status query leaves this function and
        // reaches comboModoCloseUp. The combo has already been restored by then.
        statusDeNovo();
    }
}

} // namespace

void TF_eDoc::alterarModoNFe(const QString& descricao)
{
    const bool contingencia = descricao.toUpper() != QLatin1String("NORMAL");
    // The manager gets the translated word while the messages keep the description: "FS-DA" is
    // sent as "FSDA" but shown as "FS-DA".
    alteraModo(*this, QStringLiteral("nfe"), edoc::palavraModoNFe(descricao), contingencia,
               contingencia ? QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + descricao
                                  + kQuebra + QStringLiteral("Informe o Motivo da Contingência.")
                            : QStringLiteral("Modo de Emissão alterado com sucesso para ") + descricao,
               [this] { consultarStatusServicoNFe(); });
}

void TF_eDoc::alterarModoMDFe(const QString& palavra)
{
    const bool contingencia = palavra.toUpper() != QLatin1String("NORMAL");
    // The caller already passes a manager word, so no translation is needed here, unlike for NF-e.
    alteraModo(*this, QStringLiteral("mdfe"), palavra, contingencia,
               contingencia ? QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + kQuebra
                                  + QStringLiteral("Informe o Motivo da Contingência.")
                            : QStringLiteral("Modo de Emissão alterado com sucesso para Normal"),
               [this] { atualizarStatusFacade(); });
}

void TF_eDoc::carregarModoAtual()
{
    // A company that does not transmit has no mode to read. One that transmits without complete
    // manager settings cannot reach the manager: that is a failure to read the mode, with the
    // settings' own message, so that "Envia" and "Cancela" refuse at once.
    if (!manager_->configurado() && utilizaNFeEmpresa() != 1)
        return;
    try {
        // Configured on first need, inside the try, so that incomplete settings end in the same
        // failure notice as an unreachable manager.
        if (!manager_->configurado())
            manager_->configura(empresaDaQueryAtiva(), QVariant());
        QString palavra;
        if (tabCTeAtiva()) {
            const auto& cte = edoc::Ganchos_Modo().retornaModoCTe;
            // Without a registered hook the CT-e counts as normal, and vContingenciaCTe becomes
            // false.
            palavra = cte ? cte(*this) : QStringLiteral("NORMAL");
            vContingenciaCTe = palavra == QLatin1String("CONTINGENCIA");
        } else {
            const QString tipo = abaMostrando(TabSheetMDFe) ? QStringLiteral("mdfe") : QStringLiteral("nfe");
            palavra = edoc::valorConfiguracao(manager_->executa(edoc::req::modoGetConfig(tipo)),
                                              QStringLiteral("ModoOperacao"));
        }
        const int item = edoc::itemDoModoManager(palavra);
        // The range check matters because the words are shared by lists of different lengths:
        // "EPEC" gives item 3, which a two-entry list does not have.
        if (item >= 0 && item < comboModo->count())
            comboModo->setCurrentIndex(item);
        // Read back from the combo rather than taken from the word, so the position kept for later
        // restores is one the combo really has.
        itemModoManager = comboModo->currentIndex();
        gbMotivoContingencia->setVisible(comboModo->currentIndex() != 0);
        exibirFalhaComunicacao(false, QString());
    } catch (const std::exception& e) {
        // The error is kept as state and as a notice instead of being thrown, so the window still
        // opens when the manager is down.
        FSemControle = true;
        exibirFalhaComunicacao(true, QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele "
                                                    "está ativo. [")
                                         + QString::fromStdString(e.what()) + QLatin1Char(']'));
    }
    // The service status is not asked here: "Atualiza" asks it, and the sends take their
    // environment without it.
}

void TF_eDoc::consultarStatusServicoNFe()
{
    // The button's enabled state doubles as the cool-down flag. Any caller, including the one
    // after a failed mode change, returns here without asking while the button is off.
    if (paisSemStatus() || !btnAtualizaStatus->isEnabled())
        return;
    const int codigo = getFormaEmissao().codigo;
    // Codes 5 (FS-DA) and 4 (EPEC) skip the query.
    if (codigo == 5 || codigo == 4)
        return;
    try {
        // Turned off before the request, so that a second query cannot start while this one is
        // waiting for its answer.
        btnAtualizaStatus->setEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), Qt::black);
        const QString resposta = manager_->executa(edoc::req::status(QStringLiteral("nfe")));
        const bool vencido = verificarCertificadoVencido(resposta);
        // The certificate check puts the panels (and with them the buttons) back: the cool-down
        // keeps "Atualiza" off.
        btnAtualizaStatus->setEnabled(false);
        if (vencido)
            return;
        // Refreshes the SVC entry from the settings; the selected position survives the refill.
        carregarModosNFe();
        const QString modo = validarStatus(resposta);
        // An EPEC status skips validaException. For the others the cool-down starts only once the
        // answer has passed it, so a rejected answer goes to the handler below.
        if (modo.toUpper() != QLatin1String("EPEC")) {
            validaException(resposta);
            TimerAtualizaStatus->setEnabled(true);
        } else {
            TimerAtualizaStatus->stop();
        }
        limparLog();
    } catch (const std::exception& e) {
        // A query that failed did not start the cool-down: the user may ask again.
        btnAtualizaStatus->setEnabled(true);
        throw edoc::ErroManager(QString::fromStdString(e.what()));
    }
}

// Returns false only when the control is on but has no interval. A company with the control
// switched off gives true, with the timer stopped.
bool TF_eDoc::HabilitarControleContingenciaEPEC(bool habilitar)
{
    const db::Result r = parametrosManager(empresaAtiva());
    if (inteiro(r, "ATIVA_CONTROLE_EPEC") != 1) {
        TimerStandBy->stop();
        return true;
    }
    const int minutos = inteiro(r, "CONTROLE_EPEC_INTERVALO");
    if (minutos == 0) {
        TimerStandBy->stop();
        ui::warning(QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
                                   "Por favor Verique!"));
        return false;
    }
    // The setting is in minutes and the timer in milliseconds: 5 becomes 300000. The interval is
    // set before the timer is enabled, so the first wait already uses it.
    TimerStandBy->setInterval(edoc::intervaloControleEpecMs(minutos));
    TimerStandBy->setEnabled(habilitar);
    return true;
}

void TF_eDoc::TrataIndicadoresContingencia(const edoc::TFormaEmissao& modo)
{
    // The alert invites the user to transmit, which btnContingenciaClick accepts only in normal
    // mode, so other modes leave the panel as it is.
    if (modo.codigo != 1)
        return;
    const QVariant empresa = empresaAtiva();
    // Read again on each tick, so a control switched off in the settings takes effect without
    // setting up the watch again.
    if (inteiro(parametrosManager(empresa), "ATIVA_CONTROLE_EPEC") != 1)
        return;
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    // Characters 21 and 22 of an access key hold the document model, and 55 is the NF-e. Form 4 is
    // the EPEC code of formaEmissaoNFe, so this counts pending EPEC notes.
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT COUNT(*) FROM TRELM_NFE.NOTA_FISCAL N"
                       " WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND SUBSTR(N.CHAVE_ACESSO, 21, 2) = '55'"
                       "   AND N.SITUACAO = 'P' AND N.FORMA_EMISSAO = 4"),
        p);
    const int documentos = r.rowCount() ? r.value(0, 0).toInt() : 0;
    lblAlerta->setText(edoc::textoAlertaEpec(documentos));
    // A count of zero hides the panel again, once the last waiting note has been sent.
    pnlAlerta->setVisible(documentos > 0);
    pnlAlerta->setEnabled(documentos > 0);
}

void TF_eDoc::btnContingenciaClick()
{
    if (getFormaEmissao().descricao.toUpper() != QLatin1String("NORMAL")) {
        ui::warning(QStringLiteral("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor "
                                   "Verifique"));
        platform::silentAbort();
    }
    const auto& f = edoc::Janelas_Edoc().contingenciaEPEC;
    if (!f)
        return invoicing::JanelaIndisponivel(QString::fromUtf8(edoc::kTituloContingenciaEPEC));
    // The pointer destroys the window when this method ends, even after an exception. A factory
    // that returns null simply shows nothing.
    std::unique_ptr<QDialog> janela(f(this));
    if (janela)
        ui::showModal(*janela);
}

void TF_eDoc::setarFormaEmissaoNFe(double idNota, int codigo)
{
    db::Params p;
    p.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    p.set(QStringLiteral("CODIGO"), codigo, db::FieldType::Integer);
    p.set(QStringLiteral("JUSTIFICATIVA"), getMotivoContingencia(), db::FieldType::String);
    try {
        // The block commits by itself, so the note keeps its new form even if the sending that
        // follows fails.
        Database1().execute(QStringLiteral("BEGIN\n"
                                           "  TRELM_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:ID_NOTA_FISCAL, :CODIGO, "
                                           ":JUSTIFICATIVA);\n"
                                           "  COMMIT;\n"
                                           "END;"),
                            p);
    } catch (const std::exception& e) {
        throw edoc::ErroManager(QStringLiteral("Problemas ao setar a forma de Emissão para Contingência! ")
                                + QString::fromStdString(e.what()));
    }
}

void TF_eDoc::aplicarFormaEmissaoNFe(edoc::TNFe& nfe)
{
    // Read once, so the description on the note and the code in the database come from the same
    // choice. The note in memory is changed first and keeps the description if the database call
    // throws.
    const edoc::TFormaEmissao forma = getFormaEmissao();
    nfe.descricaoFormaEmissao = forma.descricao;
    setarFormaEmissaoNFe(nfe.id_nota, forma.codigo);
}

} // namespace trelm
