// Invoices printed on pre-printed paper from the "Extras" panel of the e-document window, and the
// cancellation of printed notes from the same panel. The template of a note is the layout of its
// category (TRELM_FIS.LAYOUT_NOTA_FISCAL); the paper is the 18 x 18 cm form "Custom".

#include "edoc/CancelamentoEdoc.h"
#include "edoc/FormularioPreImpresso.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/U_LayoutNotaFiscal.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocDialogos.h"
#include "framework/trelm/Database1.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/report/FormulariosPapel.h"
#include "platform/report/ModeloRelatorio.h"
#include "platform/report/Printers.h"
#include "platform/report/QueryData.h"
#include "platform/report/Renderer.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QGroupBox>
#include <QPageSize>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

#include <memory>
#include <stdexcept>

namespace trelm {

namespace {

// Prints notes one by one on the form, and runs the cancellation with the window's print controls
// switched off. imprimirFormularioNota checks the selection, asks for confirmation, then for each
// id renews the window's model and queries, passes them to edoc::ImprimeNoFormulario and changes
// the note's status only when that answers Impresso. edoc::ImprimeFormularioNota reaches the same
// printing with queries of its own and leaves the status alone. In both window flows a local
// struct's destructor restores the window's state however the method ends.
constexpr int kMaximoNotasFormulario = 50;
const char* const kSqlLayout =
    "SELECT L.* FROM TRELM_FIS.LAYOUT_NOTA_FISCAL L WHERE L.ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL";
constexpr int kLadoFormularioCm = 18;

// A missing, closed or empty preferences query gives an empty name, which lets ImprimeNoFormulario
// fall back to the template's printer.
QString impressoraPreferida(const dataset::Query* preferencias)
{
    if (!preferencias || !preferencias->isActive() || preferencias->isEmpty())
        return QString();
    return preferencias->valueAt(preferencias->recNo(), QStringLiteral("IMPRESSORA")).toString().trimmed();
}

} // namespace

void TF_eDoc::btnImprimeNotaClick() { imprimirFormularioNota(selecionarNFe()); }

// Stops at the first failed test with a single warning. Null is accepted as input, so
// imprimirFormularioNota can call this before it touches the selection.
bool TF_eDoc::validarSelecaoImpressaoFormulario(dataset::Query* selecionadas)
{
    if (!selecionadas || !selecionadas->isActive() || selecionadas->isEmpty()) {
        ui::warning(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        return false;
    }
    // 50 notes pass and 51 are refused. The limit is also written out in the message, so both must
    // change together.
    if (selecionadas->recordCount() > kMaximoNotasFormulario) {
        ui::warning(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas"));
        return false;
    }
    // A single note outside status 'D' refuses the whole selection, before anything is printed.
    for (int i = 0; i < selecionadas->recordCount(); ++i)
        if (selecionadas->valueAt(i, QStringLiteral("SITUACAO")).toString() != QLatin1String("D")) {
            ui::warning(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!"));
            return false;
        }
    return true;
}

void TF_eDoc::AtribuiPropriedadesImpressora()
{
    // Same form name that ImprimeNoFormulario gives to its page size; the two must stay equal.
    edoc::TF_LayoutNotaFiscal::SetCustomForm(QStringLiteral("Custom"), kLadoFormularioCm, kLadoFormularioCm);
}

// Each note gets a new model, so nothing of the previous template remains in it. The layout query
// is created once and kept, because ImprimeNoFormulario reopens it with the id each note needs.
void TF_eDoc::CriaNovoReport()
{
    CurrentReport = std::make_shared<report::ModeloRelatorio>();
    if (!ppQ_Reports) {
        ppQ_Reports = new dataset::Query(&Database1(), this);
        ppQ_Reports->setObjectName(QStringLiteral("ppQ_Reports"));
        ppQ_Reports->setSql(QString::fromLatin1(kSqlLayout));
    }
}

// The pointers are cleared because opening the next note's queries may throw, and they must not be
// left pointing at deleted objects. Calling this with nothing open is harmless, since deleting
// null does nothing.
void TF_eDoc::destruirFontesDadosNota()
{
    delete Q_NotaFiscal;
    delete Q_ItemNota;
    Q_NotaFiscal = Q_ItemNota = nullptr;
}

// Overwrites both pointers without freeing what they held, so destruirFontesDadosNota must run
// first.
void TF_eDoc::criarFontesDadosNota(const QVariant& idNotaFiscal)
{
    auto abre = [&](const QString& nome, const QString& sql) {
        auto* q = new dataset::Query(&Database1(), this);
        q->setObjectName(nome);
        q->setSql(sql);
        q->setParam(QStringLiteral("ID_NOTA_FISCAL"), idNotaFiscal, db::FieldType::Float);
        q->open();
        return q;
    };
    Q_NotaFiscal = abre(QStringLiteral("Q_NotaFiscal"), edoc::SqlNotaFiscalLayout());
    Q_ItemNota = abre(QStringLiteral("Q_ItemNota"), edoc::SqlItemNotaLayout());
}

// Commits for this note alone, so notes printed earlier in a batch keep their mark when a later
// one fails. With status 'A' the note no longer passes validarSelecaoImpressaoFormulario.
void TF_eDoc::setarSituacaoNotaImpressa(const QVariant& idNotaFiscal)
{
    try {
        db::TransactionScope t(Database1());
        Database1().execute(QStringLiteral("UPDATE TRELM_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
                            db::Params().set(QStringLiteral("ID_NOTA_FISCAL"), idNotaFiscal, db::FieldType::Float));
        t.commit();
    } catch (const std::exception& e) {
        // Adds the context to the database's message and throws again, which stops the batch. Both
        // conversions use UTF-8, so the accents survive.
        throw std::runtime_error((QStringLiteral("Problemas ao setar a situação da Nota para Impressa! \r")
                                  + QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}

void TF_eDoc::imprimirFormularioNota(dataset::Query* selecionadas)
{
    // Reloads the list on every way out, including a refused selection and a cancelled dialog.
    struct Reabre {
        TF_eDoc& janela;
        dataset::Query* selecionadas;
        ~Reabre()
        {
            // Destructors are noexcept by default, so an exception escaping from here would
            // terminate the program.
            try {
                janela.reabrirSelecionandoNFe(selecionadas);
            } catch (...) {
                // The list keeps its rows; the run's own outcome is what the user sees.
            }
        }
    } reabre{*this, selecionadas};
    if (!validarSelecaoImpressaoFormulario(selecionadas))
        return;
    AtribuiPropriedadesImpressora();

    // The dialog comes from a registered factory; if none is registered the user is told and
    // nothing is printed.
    const auto& fabrica = edoc::Janelas_Edoc().validaNumeroNota;
    if (!fabrica)
        return invoicing::JanelaIndisponivel(QStringLiteral("Formulário de Confirmação"));
    {
        // The block destroys the dialog before printing starts. With several notes selected, only
        // the number of the first one is given to it.
        std::unique_ptr<QDialog> confirma(fabrica(this));
        if (auto* numero = qobject_cast<TF_eDocValidaNumeroNota*>(confirma.get()))
            numero->v_numero_nota = selecionadas->valueAt(0, QStringLiteral("NUMERO_DOCUMENTO")).toDouble();
        if (ui::showModal(*confirma) != QDialog::Accepted)
            return;
    }

    // The ids first: each printed note changes the selection's rows when it is reopened.
    QVariantList notas;
    for (int i = 0; i < selecionadas->recordCount(); ++i)
        notas << selecionadas->valueAt(i, QStringLiteral("ID_NOTA_FISCAL"));
    const QString preferida = impressoraPreferida(Q_UsuarioPreferencias);
    for (const QVariant& id : notas) {
        CriaNovoReport();
        destruirFontesDadosNota();
        criarFontesDadosNota(id);
        // A missing layout or a cancelled print ends the batch, not just this note. If the second
        // of three is called off, the first is printed and marked 'A' while the other two stay in
        // 'D'.
        if (edoc::ImprimeNoFormulario(*Q_NotaFiscal, *Q_ItemNota, *ppQ_Reports, *CurrentReport, preferida)
            != edoc::FormularioNota::Impresso)
            return;
        // Follows the printing, so a note whose printing throws keeps its status.
        setarSituacaoNotaImpressa(id);
    }
}

namespace edoc {

// Common to the window's batch and ImprimeFormularioNota. Both data queries must already be open;
// the layout query and the model belong to the caller and are filled here. The result tells the
// caller whether the note may be marked, which is not done here.
FormularioNota ImprimeNoFormulario(const dataset::Query& nota, const dataset::Query& itens, dataset::Query& layouts,
                                   report::ModeloRelatorio& modelo, const QString& preferidaDoUsuario)
{
    // For an empty note the id is null, and a comparison with null matches no row, so the layout
    // query comes back empty too.
    const QVariant layout = nota.isEmpty() ? QVariant() : nota.valueAt(0, QStringLiteral("ID_LAYOUT_NOTA_FISCAL"));
    // The query is reused between notes; it is closed so that it runs again with the new id
    // instead of keeping the previous template's row.
    layouts.close();
    layouts.setParam(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"), layout, db::FieldType::Float);
    layouts.open();
    // A layout id that names no stored template is as missing as none at all.
    if (layout.isNull() || layout.toDouble() <= 0 || layouts.isEmpty()) {
        ui::error(QStringLiteral("Layout não cadastrado na Categoria ")
                  + (nota.isEmpty() ? QString() : nota.valueAt(0, QStringLiteral("DESC_CATEGORIA")).toString())
                  + QStringLiteral("! Por favor, verifique!"));
        return FormularioNota::SemLayout;
    }
    // Assigned only after the layout is known to exist, so on SemLayout the caller's model is
    // unchanged.
    modelo = report::carregaModelo(layouts.valueAt(0, QStringLiteral("LAYOUT")).toString());
    modelo.nome = layouts.valueAt(0, QStringLiteral("DESCRICAO")).toString();
    // The user's printer for paper forms, else the template's own when this machine has it, else
    // the system's default.
    QString impressoraPreferida = preferidaDoUsuario;
    // Letter case is ignored: a template naming "matricial" accepts an installed "Matricial". The
    // user's own choice is taken without this lookup.
    if (impressoraPreferida.isEmpty() && !modelo.impressora.isEmpty()
        && report::printers().names().contains(modelo.impressora, Qt::CaseInsensitive))
        impressoraPreferida = modelo.impressora;

    // The report is given the addresses of these two objects, so they are locals that outlive
    // render().
    const report::QueryData dadosNota(nota), dadosItens(itens);
    report::BandReport relatorio = report::montaRelatorio(
        modelo, {{QStringLiteral("RBpp_NotaFiscal"), &dadosNota}, {QStringLiteral("RBpp_ItemNota"), &dadosItens}});
    // Must come before paperMm is copied, so that the page size below reflects any change made to
    // the setup.
    report::FormulariosPapel::instancia().aplicaPapel(relatorio.setup);
    const QSizeF papel = relatorio.setup.paperMm;

    QPrinter impressora(QPrinter::HighResolution);
    if (!impressoraPreferida.isEmpty())
        impressora.setPrinterName(impressoraPreferida);
    impressora.setDocName(modelo.nome);
    // This size is in millimetres, while SetCustomForm receives centimetres: the 18 cm form is 180
    // x 180 here.
    impressora.setPageSize(QPageSize(papel, QPageSize::Millimeter, QStringLiteral("Custom")));
    // A note whose print the user called off is neither printed nor marked printed.
    if (!ui::dialogs().print(ui::PrintRequest{QStringLiteral("Imprimir"), &impressora}))
        return FormularioNota::Cancelado;
    // Rendered only after the dialog is accepted, so a cancelled print costs no layout work.
    report::Document documento = relatorio.render();
    documento.title = modelo.nome;
    // A file chosen in the dialog (the machine's own PDF printer) is written; otherwise the
    // printer chosen there, the preferred one when the system knows no such name.
    if (!impressora.outputFileName().isEmpty()) {
        report::printDocument(documento, impressora);
        return FormularioNota::Impresso;
    }
    const QString escolhida = impressora.printerName();
    report::printers().print(documento, escolhida.isEmpty() ? impressoraPreferida : escolhida);
    return FormularioNota::Impresso;
}

// Opens its own queries for a single note and frees them on return, so no window state is needed
// or changed. An empty printer name is allowed and leads to the template's printer or the system
// default.
FormularioNota ImprimeFormularioNota(const QVariant& idNotaFiscal, const QString& impressoraPreferida)
{
    const auto abre = [&](const QString& sql) {
        auto q = std::make_unique<dataset::Query>(&Database1());
        q->setSql(sql);
        q->setParam(QStringLiteral("ID_NOTA_FISCAL"), idNotaFiscal, db::FieldType::Float);
        q->open();
        return q;
    };
    const auto nota = abre(SqlNotaFiscalLayout());
    const auto itens = abre(SqlItemNotaLayout());
    dataset::Query layouts(&Database1());
    layouts.setSql(QString::fromLatin1(kSqlLayout));
    report::ModeloRelatorio modelo;
    return ImprimeNoFormulario(*nota, *itens, layouts, modelo, impressoraPreferida);
}

} // namespace edoc

void TF_eDoc::cancelarImpressao(int pImprime)
{
    // Declared before the selection is read and outside the try, so the controls come back on
    // every exit. It runs after the handlers, which means the list is reloaded in the error case
    // before the controls are enabled.
    struct Religa {
        TF_eDoc& janela;
        ~Religa()
        {
            janela.imprimeCancelamento = 0;
            janela.habilitaControlesImpressao(true, false);
        }
    } religa{*this};
    dataset::Query* selecionadas = selecionarNFe();
    try {
        verificaSelecaoCancelamento(selecionadas);
        if (!ui::confirm(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?")))
            return;
        imprimeCancelamento = pImprime;
        // This data is shared, so it is reset before each run; otherwise a confirmation left by an
        // earlier cancellation could be taken for this one below.
        edoc::Dados_Cancelamento() = edoc::DadosCancelamento();
        habilitaControlesImpressao(false, false);
        gerenciaCancelamento(selecionadas);
        // The panel appears only for a confirmed cancellation while the NFe tab is showing. The
        // protocol label may sit in one of several form layouts, so each is asked, and its whole
        // row is hidden, caption included.
        if (edoc::Dados_Cancelamento().confirmado && abaMostrando(TabSheetNFe)) {
            gbCancelamento->setFixedHeight(50);
            gbCancelamento->setVisible(true);
            // The cancellation stands where the authorisation's protocol stood.
            if (auto* protocolo = TabSheetNFe->findChild<QLabel*>(QStringLiteral("lbl_PROTOCOLO")))
                for (QFormLayout* f : TabSheetNFe->findChildren<QFormLayout*>())
                    if (f->indexOf(protocolo) >= 0)
                        f->setRowVisible(protocolo, false);
        }
    } catch (const platform::Abort&) {
        // Caught ahead of std::exception so that an abort goes up without a log entry or a reload
        // of the list.
        throw;
    } catch (const std::exception& e) {
        // The list is reloaded after a failure because some notes may already have changed; the
        // empty log line sets the error apart from earlier messages.
        reabrirSelecionandoNFe(selecionadas);
        exibirLog(QString(), Qt::red);
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

} // namespace trelm
