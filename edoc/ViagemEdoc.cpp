// The trip tab of the e-document window: its entry over the trips under key 14, the CT-e of a
// loading's trip, the manifests of a loading or trip, the button states that follow the ticks of
// the trip and CT-e grids, the CT-e observations, the undo of a CT-e's invoicing and the incoming
// invoices of the freight vouchers.

#include "edoc/ConsultasMDFe.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocDialogos.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/ExceptionGuard.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace trelm {

namespace {

db::Session& sessao() { return Database1(); }

// Makes the page visible without selecting it. A page that is not in the tab widget has index -1,
// which setTabVisible ignores.
void poeNaLinha(QTabWidget* abas, QWidget* aba) { abas->setTabVisible(abas->indexOf(aba), true); }

} // namespace

// Ties the queries, the buttons and the SEL columns of the two grids to their handlers. It has to
// run once per window: connect adds a connection each time, so a second call would run every
// button's action twice per click.
void TF_eDoc::ligaMDFeViagem()
{
    consultarDocumentoMDFe = [this](const QString& chave, double id) { return consultarMDFe(chave, id); };
    consultarDocumentoCTe = [this](const QString& chave, double id) { return consultarCTe(chave, id); };
    Q_Viagem->afterOpen = [this](dataset::Query&) { Q_ViagemAfterOpen(); };
    Q_MDFe->afterOpen = [this](dataset::Query&) { Q_MDFeAfterOpen(); };
    Q_Viagem->afterScroll = [this](dataset::Query&) { Q_ViagemAfterScroll(); };
    auto liga = [this](QPushButton* b, void (TF_eDoc::*acao)()) {
        connect(b, &QPushButton::clicked, this, ui::guarded([this, acao] { (this->*acao)(); }));
    };
    liga(btnEncerra, &TF_eDoc::encerrarFacade);
    liga(btnObservacoesMDFe, &TF_eDoc::btnObservacaoMDFeClick);
    liga(btnInserirCondutor, &TF_eDoc::btnInserirCondutorClick);
    liga(btnObservacoesViagem, &TF_eDoc::btnObservacoesViagemClick);
    liga(btnDesfazerManifestacao, &TF_eDoc::btnDesfazerFaturamentoCTeClick);
    btnInserirCondutor->setVisible(false);
    // A tick the user changes in the trip or CT-e grid sets the buttons; the handler's own
    // selection posts the row, which must not run it again.
    auto marca = [this](ui::GridModel* modelo, void (TF_eDoc::*acao)()) {
        connect(modelo, &QAbstractItemModel::dataChanged, this,
                ui::guarded([this, modelo, acao](const QModelIndex& de, const QModelIndex& ate) {
                    const int sel = modelo->columnOf(QStringLiteral("SEL"));
                    // Only a change within one row whose columns include SEL gets through. With
                    // SEL at column 2, a change of columns 0 to 5 in one row runs the action,
                    // while columns 3 to 5, or a change spanning several rows, do not. A model
                    // without SEL (index -1) and a hidden window are left alone as well.
                    if (tratandoMarca_ || sel < de.column() || sel > ate.column() || de.row() != ate.row() || !isVisible())
                        return;
                    tratandoMarca_ = true;
                    try {
                        (this->*acao)();
                    } catch (...) {
                        // The flag is shared by both grids and must come down on failure too. Left
                        // at true, it would make every later tick in either grid go unnoticed.
                        tratandoMarca_ = false;
                        throw;
                    }
                    tratandoMarca_ = false;
                }));
    };
    marca(ModeloViagem, &TF_eDoc::cxGridDBTViagemSelPropertiesEditValueChanged);
    marca(ModeloCTe, &TF_eDoc::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged);
}

// Opens the trips and hands the tab, the query, the first row's CNPJ and a follow-up step to
// abreEntrada, whose result is returned. gerenciarViagem takes false to mean that there is nothing
// to manage.
bool TF_eDoc::abreViagem(bool mostrar)
{
    // Set on every entry, because habilitaEdocNfeCteViagem puts the loading's statement into this
    // same query.
    Q_Viagem->setSql(edoc::SqlViagem());
    btnExportarExcel->setVisible(false);
    Panel4->setVisible(true);
    btnDocumentos->setVisible(true);
    for (QPushButton* b : {btnCertificados, btnTermoCompromisso, btnComprovantes})
        b->setVisible(false);
    lblImprime->setText(QStringLiteral("DACTE"));
    Q_Viagem->close();
    Q_Viagem->open();
    // An empty result has no row 0 to read, so the CNPJ is then passed on as an invalid QVariant.
    const QVariant cnpj = Q_Viagem->isEmpty() ? QVariant() : Q_Viagem->valueAt(0, QStringLiteral("CNPJ"));
    return abreEntrada(TabSheetViagem, Q_Viagem, cnpj, QStringLiteral("cte"),
                       [this] {
                           carregarModosCTe();
                           // The first row's trip is recorded before its manifests are looked up,
                           // so a scroll event for that same trip finds the number unchanged and
                           // does not repeat the lookup.
                           v_sequencial_viagem_selecionada = Q_Viagem->valueAt(0, QStringLiteral("ID_CTE_VIAGEM")).toInt();
                           verificarViagemMDFe(0, v_sequencial_viagem_selecionada);
                       },
                       mostrar);
}

void TF_eDoc::gerenciarViagem()
{
    if (!abreViagem(true))
        ui::warning(QStringLiteral("Nenhum documento eletrônico a ser gerenciado"));
}

// Runs the manifest query with both the loading and the trip bound, and reveals the manifest tab
// when it finds rows. An empty result leaves the tab as it was; it is not hidden here.
void TF_eDoc::habilitaEdocViagem(int romaneio, int viagem)
{
    Q_MDFe->close();
    Q_MDFe->setSql(edoc::SqlMDFeRomaneioViagem());
    Q_MDFe->setParam(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio, db::FieldType::Float);
    Q_MDFe->setParam(QStringLiteral("ID_CTE_VIAGEM"), viagem, db::FieldType::Float);
    Q_MDFe->open();
    if (!Q_MDFe->isEmpty()) {
        // Showing a page can make it current when no other page is. With signals blocked until the
        // end of this scope, that does not set off the page-change handling.
        const QSignalBlocker semTroca(PageControl1);
        poeNaLinha(PageControl1, TabSheetMDFe);
    }
}

// Reuses Q_Viagem with the loading's statement, so the trips previously held there are replaced.
// Opening it also runs Q_ViagemAfterOpen, which sets the formats again for the new fields.
void TF_eDoc::habilitaEdocNfeCteViagem(int romaneio)
{
    Q_Viagem->close();
    Q_Viagem->setSql(edoc::SqlViagemCteNfe());
    Q_Viagem->setParam(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio, db::FieldType::Float);
    Q_Viagem->open();
    if (!Q_Viagem->isEmpty()) {
        const QSignalBlocker semTroca(PageControl1);
        poeNaLinha(PageControl1, TabSheetViagem);
    }
}

void TF_eDoc::Q_ViagemAfterOpen()
{
    // Q_Viagem runs more than one statement, so a column that is absent from the current one is
    // passed over instead of being an error.
    for (const char* campo : {"VALOR_TOTAL_CARGA", "VALOR_PRESTACAO_SERVICO_TOTAL"})
        if (dataset::Field* f = Q_Viagem->findField(QString::fromLatin1(campo)))
            f->displayFormat = QStringLiteral("#,0.00");
}

// Looks the manifests up only when the trip changes. Moving down rows of trips 7, 7 and 8 causes
// one lookup on reaching 7 and another on reaching 8; the second row of trip 7 returns at the
// comparison.
void TF_eDoc::Q_ViagemAfterScroll()
{
    // The loading view looks its manifests up itself.
    if (abaNaLinha(TabSheetRomaneio) || !Q_Viagem->isActive() || Q_Viagem->isEmpty() || !Q_Viagem->findField(QStringLiteral("ID_CTE_VIAGEM")))
        return;
    const int viagem = Q_Viagem->fieldByName(QStringLiteral("ID_CTE_VIAGEM")).asInteger();
    if (viagem == v_sequencial_viagem_selecionada)
        return;
    // Recorded before the lookup, so that a scroll raised for this trip while the lookup runs
    // returns early.
    v_sequencial_viagem_selecionada = viagem;
    verificarViagemMDFe(0, viagem);
}

// ---- button states by the ticks -------------------------------------------------------------------

void TF_eDoc::habilitaBotoesPorMarcaCTe()
{
    dataset::Query* selecionadas = selecionarCTe();
    QString especie;
    int foraDoSistema = 0;
    if (!selecionadas->isEmpty()) {
        // The last row returned decides for the whole selection: a "CTe" followed by a "CT" gives
        // the button states of "CT". With no row, especie stays empty and the final branch
        // applies.
        const int ultima = selecionadas->recordCount() - 1;
        especie = selecionadas->valueAt(ultima, QStringLiteral("ESPECIE")).toString();
        foraDoSistema = selecionadas->valueAt(ultima, QStringLiteral("DOCUMENTO_EMITIDO_FORA_SISTEMA")).toInt();
    }
    if (especie == QLatin1String("CTe")) {
        habilitarBotoes(true, true);
    } else if (especie == QLatin1String("CT")) {
        // For this kind, of the buttons handled here, just printing and preview are left enabled.
        for (QPushButton* b : {btnImprime, btnPreview})
            b->setEnabled(true);
        for (QPushButton* b : {btnEnvia, btnResolve, btnCancela, btnEncerra, btnReenvia, btnExporta, btnInutiliza,
                               btnDocumentos, btnCertificados})
            b->setEnabled(false);
        btnTermoCompromisso->setVisible(false);
    } else {
        habilitarBotoes(false, false);
    }
    // Has to follow the branches, since the "CT" one disables btnCancela. A last row flagged 1
    // therefore gets the button back whatever its kind.
    if (foraDoSistema == 1)
        btnCancela->setEnabled(true);
}

void TF_eDoc::cxGridDBTViagemSelPropertiesEditValueChanged() { habilitaBotoesPorMarcaCTe(); }
void TF_eDoc::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged() { habilitaBotoesPorMarcaCTe(); }

// ---- observations ---------------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoObservacoesCTe(dataset::Query* selecionadas)
{
    // The code relies on silentAbort not returning: the loop below dereferences the query, and
    // btnObservacoesViagemClick reads row 0 without testing for it.
    if (!selecionadas || selecionadas->isEmpty()) {
        ui::warning(QStringLiteral("Selecione um conhecimento para prosseguir!"));
        platform::silentAbort();
    }
    // One row in another situation rejects the whole selection. With "D", "D" and "A", the third
    // row stops the operation.
    for (int i = 0; i < selecionadas->recordCount(); ++i)
        if (selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString() != QLatin1String("D")) {
            ui::warning(QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"));
            platform::silentAbort();
        }
}

void TF_eDoc::btnObservacoesViagemClick()
{
    verificaSelecaoObservacoesCTe(selecionarCTe());
    dataset::Query* selecionadas = selecionarCTe();
    db::Params p;
    // With several CT-e ticked, the text is loaded from the first row's CT-e.
    p.set(QStringLiteral("ID_CTE"), selecionadas->valueAt(0, QStringLiteral("ID_CTE")), db::FieldType::Float);
    const db::Result r = sessao().execute(
        QStringLiteral("/*30823*/ SELECT 'ct' TIPO, OBSERVACOES_GERAIS OBSERVACOES, ID_CTE FROM TRELM_FIS.CTE"
                       " WHERE ID_CTE = :ID_CTE"),
        p);
    // Column 1 of the statement is OBSERVACOES. When the CT-e is not found, the dialog opens with
    // an empty text.
    TF_eDocObservacao janela(*this, QStringLiteral("ct"), r.rowCount() ? r.value(0, 1).toString() : QString(), this);
    ui::showModal(janela);
}

// ---- undo of a CT-e's invoicing -------------------------------------------------------------------

void TF_eDoc::btnDesfazerFaturamentoCTeClick()
{
    // Permission, selection and confirmation all come before the first change, so leaving at any
    // of them keeps the buttons and the data as they were.
    VerificaPermissaoCTe();
    verificaSelecaoFaturamento(selecionarCTe());
    if (!ui::confirm(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?")))
        return;
    habilitarBotoes(false, false);
    // Ends an edit still open on the current row, so that the loop below reads the settled value
    // of SEL.
    Q_Viagem->checkBrowseMode();
    // The ticked trip and CT-e pairs are copied out before the first undo. The calls then work
    // from a fixed list and do not depend on the query's rows.
    std::vector<std::pair<double, double>> linhas;
    for (int i = 0; i < Q_Viagem->recordCount(); ++i)
        if (Q_Viagem->valueAt(i, QStringLiteral("SEL")).toInt() == 1)
            linhas.emplace_back(Q_Viagem->valueAt(i, QStringLiteral("ID_CTE_VIAGEM")).toDouble(),
                                Q_Viagem->valueAt(i, QStringLiteral("ID_CTE")).toDouble());
    for (const auto& [viagem, cte] : linhas) {
        try {
            // Each call commits on its own. If the third of five fails, the first two stay undone
            // and the last two are not attempted; the handler then reopens the view and aborts, so
            // the completion message is not shown.
            desfazerFaturamentoCTe(viagem, cte);
        } catch (const std::exception& e) {
            habilitarBotoes(true, false);
            reabrirSelecionandoCTe(Q_CTeSelecionado);
            ui::error(QString::fromStdString(e.what()));
            platform::silentAbort();
        }
    }
    ui::information(QStringLiteral("Processamento Concluído!"));
    reabrirSelecionandoNFe(selecionarNFe());
    habilitarBotoes(true, false);
}

// Picks the package procedure by the view in use. Both blocks commit themselves, so any work still
// pending in the same database session is committed along with them.
void TF_eDoc::desfazerFaturamentoCTe(double viagem, double idCte)
{
    db::Params p;
    p.set(QStringLiteral("p_id_cte"), idCte, db::FieldType::Float);
    // On the loading view the undo is the loading's, whatever trip the row shows.
    if (Q_VerificaFat_NFe_CTe && Q_VerificaFat_NFe_CTe->isActive() && !Q_VerificaFat_NFe_CTe->isEmpty()) {
        sessao().execute(QStringLiteral("BEGIN\n"
                                        "  TRELM_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO(0, :p_id_cte);\n"
                                        "  COMMIT;\n"
                                        "END;"),
                         p);
        return;
    }
    // Added only after the loading's branch has returned, because that branch's block has no
    // :p_id_viagem placeholder.
    p.set(QStringLiteral("p_id_viagem"), viagem, db::FieldType::Float);
    sessao().execute(QStringLiteral("BEGIN\n"
                                    "  TRELM_FIS.PKG_CTE.DESFATURAR_CTE(:p_id_viagem, :p_id_cte);\n"
                                    "  COMMIT;\n"
                                    "END;"),
                     p);
}

// ---- incoming invoices of the freight vouchers --------------------------------------------------------

void TF_eDoc::geraNotaEntradaCartaFrete()
{
    // Generates the invoice for one CT-e. Unlike the undo blocks, this block has no COMMIT, so
    // ending the transaction is left to the session or the caller.
    const auto gera = [](const QVariant& idCte) {
        db::Params p;
        p.set(QStringLiteral("id_cte"), idCte, db::FieldType::Float);
        sessao().execute(QStringLiteral("BEGIN\n"
                                        "  TRELM_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(:id_cte);\n"
                                        "END;"),
                         p);
    };
    // A query that was not created or is not open contributes nothing. Rows here go straight to
    // the procedure, without the lookup that the second loop makes.
    if (Q_CartaFrete && Q_CartaFrete->isActive())
        for (int i = 0; i < Q_CartaFrete->recordCount(); ++i)
            gera(Q_CartaFrete->valueAt(i, QStringLiteral("ID_CTE")));
    if (Q_CartaFreteImpressa && Q_CartaFreteImpressa->isActive())
        for (int i = 0; i < Q_CartaFreteImpressa->recordCount(); ++i) {
            db::Params p;
            p.set(QStringLiteral("SEQUENCIAL_CARTA_FRETE"),
                  Q_CartaFreteImpressa->valueAt(i, QStringLiteral("SEQUENCIAL_CARTA_FRETE")), db::FieldType::Float);
            const db::Result nota = sessao().execute(
                QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM TRELM_MAT.NOTA_ENTRADA"
                               " WHERE SEQUENCIAL_CARTA_FRETE = :SEQUENCIAL_CARTA_FRETE FETCH FIRST 1 ROWS ONLY"),
                p);
            // A printed voucher gets an invoice only when none is linked to it. If voucher 10 has
            // entry 55, it is skipped; if voucher 11 returns no row, or a null number, its CT-e is
            // sent to the procedure.
            if (!nota.rowCount() || nota.value(0, 0).isNull())
                gera(Q_CartaFreteImpressa->valueAt(i, QStringLiteral("ID_CTE")));
        }
}

} // namespace trelm
