// "Detalhe do Acerto": the settlement invoices ("NF PJ / NFe") with the payment lines, advances
// and occurrences that follow the selected one, the producer invoices of "Documentos
// Referenciados", and the guards the window's buttons share.

#include "invoicing/U_ItemFaturamentoDetalhe.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/AbaDevolucoes.h"
#include "invoicing/ConsultaDetalhe.h"
#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/NotaAcertoSQL.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/RegrasNotaAcerto.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_FaturamentoEntrada.h"
#include "invoicing/U_ItemFaturamentoDetalheNotasFiscais.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace trelm {

namespace sql = invoicing::item_acerto_sql;
using invoicing::Redonda;

using invoicing::detalhe::executa;
using invoicing::detalhe::numeros;
using invoicing::detalhe::primeiro;

namespace {
const QString kAtencao = QStringLiteral("Atenção");
} // namespace

// --- the invoice list and what follows it ------------------------------------------------------

void TF_ItemFaturamentoDetalhe::ligaNotasFiscais()
{
    // The list is the master of this part of the window. Opening it sets the display formats, each
    // move of the row reloads occurrences, payment lines and advances, and post and delete write
    // to the database at once. AbreNotasFiscais, SpeedButton17Click and SpeedButton19Click rely on
    // these handlers being connected.
    dataset::Query* q = Q_AcertoNotaFiscal;
    // The settlement's id is bound at every open, so a caller that wants the list of the header's
    // present row only has to close and open it.
    q->beforeOpen = [this](dataset::Query& n) {
        n.setParam(QStringLiteral("ID_ACERTO"), acerto("ID_ACERTO"), db::FieldType::Float);
    };
    q->afterOpen = [this](dataset::Query&) { Q_AcertoNotaFiscalAfterOpen(); };
    q->afterScroll = [this](dataset::Query&) { Q_AcertoNotaFiscalAfterScroll(); };
    q->afterInsert = [this](dataset::Query&) { Q_AcertoNotaFiscalAfterInsert(); };
    q->beforePost = [this](dataset::Query&) { Q_AcertoNotaFiscalBeforePost(); };
    q->afterPost = [this](dataset::Query&) { Q_AcertoNotaFiscalAfterPost(); };
    // commitUpdates comes last because it drops the pending changes: if applying or committing
    // throws, they are still marked as pending. AfterPost keeps the same order.
    auto gravaNotas = [](dataset::Query& n) {
        db::TransactionScope transacao(*n.session());
        n.applyUpdates();
        transacao.commit();
        n.commitUpdates();
    };
    // With this handler q.remove() in SpeedButton19Click reaches the database immediately and
    // within the transaction that method has opened, not at some later save.
    q->afterDelete = gravaNotas;
    Q_NotaFiscalProdutor->afterOpen = [this](dataset::Query& n) {
        for (const char* c : {"BASE_CALCULO_ICMS", "ALIQUOTA_ICMS", "VALOR_TOTAL", "VALOR_ICMS"})
            if (dataset::Field* f = n.findField(QString::fromLatin1(c)))
                f->displayFormat = QStringLiteral("#,##0.00");
        // An empty mask means the number keeps its default display, so it must not be assigned as
        // a format.
        const QString mascara = MascaraNumeroDocumento();
        if (!mascara.isEmpty())
            n.fieldByName(QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR")).displayFormat = mascara;
    };
    // A cancelled payment line leaves the invoice list with nothing pending either.
    Q_FormaPagamento->afterCancel = [this, gravaNotas](dataset::Query&) { gravaNotas(*Q_AcertoNotaFiscal); };
    // Leaving the occurrence grid posts what was typed there.
    DBGrid4->view()->installEventFilter(this);
    // The payment grid's columns follow its width, also when only the window's body changes.
    DBGrid2->view()->viewport()->installEventFilter(this);
}

QVariant TF_ItemFaturamentoDetalhe::notaAtual(const char* campo) const
{
    // Gives a null QVariant when the list is closed or empty, or when it has no such column.
    // Callers build on that: a null id means no row to return to in AbreNotasFiscais, and a null
    // SITUACAO reads as an empty text in SpeedButton19Click.
    if (!Q_AcertoNotaFiscal->isActive() || Q_AcertoNotaFiscal->isEmpty())
        return QVariant();
    dataset::Field* f = Q_AcertoNotaFiscal->findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

QString TF_ItemFaturamentoDetalhe::MascaraNumeroDocumento()
{
    // The header's mask applies only when the configured country code is 5860. In any other case
    // the empty result tells the callers to leave invoice numbers unformatted.
    if (BuscaConfig("CODIGO_PAIS_EMPRESA").toDouble() != 5860)
        return QString();
    return cabecalho_->mascara_numero_documento;
}

void TF_ItemFaturamentoDetalhe::AbreNotasFiscais(bool primeiraLinha)
{
    // The key has to be read before the close, which gives up the current row. With primeiraLinha
    // it stays null on purpose, so the locate is skipped and the list remains where the open left
    // it.
    const QVariant atual = primeiraLinha ? QVariant() : notaAtual("ID_ACERTO_NOTA_FISCAL");
    Q_AcertoNotaFiscal->close();
    Q_AcertoNotaFiscal->open();
    if (!atual.isNull())
        Q_AcertoNotaFiscal->locate(QStringLiteral("ID_ACERTO_NOTA_FISCAL"), atual);
    // The children follow the row even when the list came back on the same one.
    Q_AcertoNotaFiscalAfterScroll();
}

void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalAfterOpen()
{
    // Formats belong to the fields of the open query, so they are set here after each open and not
    // once in ligaNotasFiscais.
    dataset::Query& q = *Q_AcertoNotaFiscal;
    q.fieldByName(QStringLiteral("VALOR")).displayFormat = QStringLiteral("##,###,##0.00");
    q.fieldByName(QStringLiteral("BASE_ICMS")).displayFormat = QStringLiteral("0.00");
    q.fieldByName(QStringLiteral("ALIQUOTA_ICMS")).displayFormat = QStringLiteral("0.00");
    // The mask has room for the 44 digits of an NF-e access key, in the groups 2 + 4 + 14 + 2 + 3
    // + 9 + 9 + 1; the group of 14 is punctuated like a CNPJ. The 0 between the semicolons is the
    // mask convention for keeping the separators out of the stored text.
    q.fieldByName(QStringLiteral("CHAVE_ACESSO")).editMask =
        QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");
    const QString mascara = MascaraNumeroDocumento();
    if (!mascara.isEmpty())
        q.fieldByName(QStringLiteral("NUMERO_NOTA")).displayFormat = mascara;
}

void TF_ItemFaturamentoDetalhe::AbreOcorrencias()
{
    dataset::Query& o = *Q_OcorrenciaAcerto;
    o.close();
    o.setParam(QStringLiteral("ID_Acerto"), acerto("ID_ACERTO"), db::FieldType::Float);
    const bool comNotas = Q_AcertoNotaFiscal->isActive() && !Q_AcertoNotaFiscal->isEmpty();
    // With invoices listed, the occurrences are those of the selected one. Without any, the
    // parameter is the number 0 and not a null, so the occurrences of a settlement that has no
    // invoice yet can still be asked for by a definite value.
    o.setParam(QStringLiteral("ID_ACERTO_NOTA_FISCAL"), comNotas ? notaAtual("ID_ACERTO_NOTA_FISCAL") : QVariant(0),
               db::FieldType::Float);
    o.open();
    o.fieldByName(QStringLiteral("VALOR")).displayFormat = QStringLiteral("##,###,##0.00");
    o.fieldByName(QStringLiteral("DATA")).editMask = QStringLiteral("!99/99/9999;1;_");
}

void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalAfterScroll()
{
    // AbreOcorrencias closes this dataset right afterwards, so a row still being typed is posted
    // first. Moved below that call, the post would come too late for the user's entry.
    if (Q_OcorrenciaAcerto->isActive() &&
        (Q_OcorrenciaAcerto->state() == dataset::State::Edit || Q_OcorrenciaAcerto->state() == dataset::State::Insert))
        Q_OcorrenciaAcerto->post();
    AbreOcorrencias();
    Q_FormaPagamento->close();
    // The parameter is set between close and open so that the query runs with the new invoice's
    // id. AbreNotasFiscais and the reload in retencoes call this method directly, so it must also
    // work when the row has not changed and when there is none, where the id is null.
    Q_FormaPagamento->setParam(QStringLiteral("ID_ACERTO_NOTA_FISCAL"), notaAtual("ID_ACERTO_NOTA_FISCAL"), db::FieldType::Float);
    Q_FormaPagamento->open();
    abreAdiantamentosNota();
}

void TF_ItemFaturamentoDetalhe::abreAdiantamentosNota()
{
    Q_AdiantamentosNotaEntrada->close();
    // Advances hang on the incoming invoice, not on the settlement's invoice row. A row whose
    // SEQUENCIAL_NOTA_ENTRADA is still empty therefore opens this query with a null parameter.
    Q_AdiantamentosNotaEntrada->setParam(QStringLiteral("sequencial_nota_entrada"), notaAtual("SEQUENCIAL_NOTA_ENTRADA"),
                                         db::FieldType::Float);
    Q_AdiantamentosNotaEntrada->open();
}

void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalAfterInsert()
{
    dataset::Query& q = *Q_AcertoNotaFiscal;
    // The key is drawn when the row is created, not when it is written, because BeforePost already
    // sends it to the ceiling query and AfterPost hands it to the procedure.
    q.fieldByName(QStringLiteral("ID_ACERTO_NOTA_FISCAL")).setValue(ProximoSequencial("TRELM_PEC.SQ_ACERTO_NOTA_FISCAL"));
    q.fieldByName(QStringLiteral("ID_ACERTO")).setValue(acerto("ID_ACERTO"));
    // New rows start as type J; the type decides in BeforePost which of the rate and the
    // complement category are adjusted, and in SpeedButton19Click whether the row may be deleted
    // while others exist.
    q.fieldByName(QStringLiteral("TIPO_NOTA")).setValue(QStringLiteral("J"));
    q.fieldByName(QStringLiteral("NUMERO_NOTA")).setValue(0);
    q.fieldByName(QStringLiteral("SERIE")).setValue(QString());
    q.fieldByName(QStringLiteral("BASE_ICMS")).setValue(0);
    q.fieldByName(QStringLiteral("ALIQUOTA_ICMS")).setValue(0);
    q.fieldByName(QStringLiteral("VALOR")).setValue(0);
    q.fieldByName(QStringLiteral("ESPECIE")).setValue(QString());
}

void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalBeforePost()
{
    // Gathers the row, the settlement's figures and a set of lookups, and leaves the decision to
    // VerificaNotaAcerto. The lookups are passed as functions, so a query behind one of them costs
    // nothing unless the rule calls it.
    dataset::Query& q = *Q_AcertoNotaFiscal;
    auto campo = [&q](const char* nome) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(nome)); };
    invoicing::LinhaNotaAcerto linha;
    linha.tipoNota = campo("TIPO_NOTA").asString();
    linha.idNotaFiscalProdutor = campo("ID_NOTA_FISCAL_PRODUTOR").asFloat();
    linha.numeroNota = campo("NUMERO_NOTA").asFloat();
    linha.especie = campo("ESPECIE").asString();
    linha.serie = campo("SERIE").asString();
    linha.valor = campo("VALOR").asFloat();
    linha.chaveAcesso = campo("CHAVE_ACESSO").asString();
    // A row without a document model is checked as model 4; the field itself stays null.
    linha.modelo = campo("MODELO_DOCUMENTO_FISCAL").isNull() ? 4 : campo("MODELO_DOCUMENTO_FISCAL").asFloat();
    linha.categoriaComplementoInformada = !campo("CATEGORIA_COMPLEMENTO").isNull();

    const QVariant idAcerto = acerto("ID_ACERTO");
    invoicing::FigurasAcerto figuras;
    // One query supplies four figures: whether it returned a row tells if there are other
    // invoices, and its columns 0, 1 and 2 are their sum, the returned value and the separately
    // stated Funrural. A change to the column order in the SQL has to be repeated here.
    const db::Result teto =
        executa(sql::TetoNotasAcerto(), numeros({{"ID_ACERTO", idAcerto}, {"ID_ACERTO_NOTA_FISCAL", campo("ID_ACERTO_NOTA_FISCAL").value()}}));
    figuras.haOutrasNotas = teto.rowCount() > 0;
    figuras.somaOutras = primeiro(teto, 0);
    figuras.valorDevolucao = primeiro(teto, 1);
    figuras.funruralDestacado = primeiro(teto, 2);
    figuras.valorBruto = acerto("VALOR_BRUTO").toDouble();
    figuras.temNotaTerceiro = primeiro(executa(sql::ContaNotaTerceiro(), numeros({{"ID_ACERTO", idAcerto}}))) > 0;

    invoicing::ConsultasNotaAcerto consultas;
    QString orgaoSefaz;
    // Besides returning the issuer's document this fills orgaoSefaz, which validaChave reads, so
    // it has to run before validaChave. When no issuer is found the document is fourteen zeros and
    // orgaoSefaz stays empty. These functions hold references to locals and may only be called
    // while this method runs.
    consultas.documentoEmitente = [&]() {
        const db::Result r = executa(sql::EmitenteChave(), numeros({{"ID_PROPRIEDADE_RURAL", acerto("ID_PROPRIEDADE_RURAL")},
                                                                    {"CODIGO_ENTIDADE", acerto("CODIGO_ENTIDADE")}}));
        if (r.rowCount() == 0)
            return QString(14, QLatin1Char('0'));
        orgaoSefaz = QString::number(r.value(0, 0).toLongLong());
        return r.value(0, 1).toString();
    };
    consultas.validaChave = [&](const QString& documento) {
        // Series and number go through integers to get plain digits: a series "001" becomes "1"
        // and a blank one "0". The number is a double, and converting 1234567 directly would give
        // "1.23457e+06".
        return ValidaChaveAcesso(linha.chaveAcesso, orgaoSefaz, documento, campo("DATA_EMISSAO").asDateTime().date(),
                                 QStringLiteral("55"), QString::number(campo("SERIE").asString().toLongLong()),
                                 QString::number(qlonglong(linha.numeroNota)), QString());
    };
    consultas.situacaoChave = [&]() {
        db::Params p;
        p.set("pn_cod_empresa", empresa(), db::FieldType::Float);
        p.set("pv_tipo_consulta", QStringLiteral("NFE"), db::FieldType::String);
        p.set("pv_chave", linha.chaveAcesso, db::FieldType::String);
        // No row for the key gives an empty text, which leaves it to the rule to judge a key of
        // unknown status.
        const db::Result r = executa(sql::SituacaoChave(), p);
        return r.rowCount() ? r.value(0, 0).toString() : QString();
    };
    consultas.categoriaComplementoValida = [&]() {
        return primeiro(executa(sql::CategoriaComplemento(),
                                numeros({{"SEQUENCIAL_CATEGORIA_ENTRADA", campo("CATEGORIA_COMPLEMENTO").value()}}))) > 0;
    };
    // An empty result means the row is accepted. Otherwise the rule chooses the kind of message
    // and its text, and silentAbort leaves the post without a second message, so neither the
    // adjustments below nor the write in AfterPost happen.
    if (const auto recusa = invoicing::VerificaNotaAcerto(linha, figuras, consultas)) {
        using Forma = invoicing::RecusaNotaAcerto::Forma;
        switch (recusa->forma) {
        case Forma::CaixaAtencao: ui::warning(recusa->texto, kAtencao); break;
        case Forma::Aviso: ui::warning(recusa->texto); break;
        case Forma::Informacao: ui::information(recusa->texto); break;
        case Forma::Erro: ui::error(recusa->texto); break;
        }
        platform::silentAbort();
    }
    // These adjustments run only on an accepted row. Types other than J get a rate of 0 in place
    // of null, while J keeps its null. The complement category survives only on type C: a row
    // changed from C to J is stored without the category it had.
    if (linha.tipoNota != QLatin1String("J") && campo("ALIQUOTA_ICMS").isNull())
        campo("ALIQUOTA_ICMS").setValue(0);
    if (linha.tipoNota != QLatin1String("C"))
        campo("CATEGORIA_COMPLEMENTO").clear();
}

void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalAfterPost()
{
    // The row, its incoming invoice and the Funrural spread stand or fall together; inside the
    // editor's save this joins its transaction.
    dataset::Query& q = *Q_AcertoNotaFiscal;
    const QVariant id = q.fieldByName(QStringLiteral("ID_ACERTO_NOTA_FISCAL")).value();
    db::TransactionScope transacao(*q.session());
    // The row must be in the database before the two calls below, since they receive only ids and
    // work on what is stored there. The spread comes last so that it sees the new invoice.
    q.applyUpdates();
    const QVariant idAcerto = acerto("ID_ACERTO");
    executa(sql::GeraAcertoNotaFiscal(), numeros({{"p_id_acerto", idAcerto}, {"p_id_acerto_nota_fiscal", id}}));
    executa(sql::RateioFunruralTributacao(), numeros({{"p_id_acerto", idAcerto}}));
    transacao.commit();
    // The row is written: the editor's save must not write it a second time.
    q.commitUpdates();
}

// --- new and deleted invoices -------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::retencao(const char* procedimento)
{
    // The procedure's name becomes part of the statement's text, while settlement and company
    // travel as parameters. The names come from the fixed lists in DesfazRetencoes and
    // CalculaRetencoes; keep it that way and never pass on a value from data or input.
    executa(sql::Retencao(QString::fromLatin1(procedimento)), numeros({{"ID_ACERTO", acerto("ID_ACERTO")}, {"CODIGO_EMPRESA", empresa()}}));
}

void TF_ItemFaturamentoDetalhe::retencoes(std::initializer_list<const char*> procedimentos)
{
    // The packages rewrite the settlement's net value and payment lines: the window takes what
    // they stored, also when one of them failed, so that the next post of the settlement does not
    // write back the values from before.
    struct Recarrega {
        TF_ItemFaturamentoDetalhe* d;
        ~Recarrega()
        {
            // This destructor also runs while an exception from a procedure is on its way out. A
            // second exception escaping from it would end the program, so the guard keeps any
            // failure of the reload inside. The header is reloaded before the lists that depend on
            // it.
            ui::guard([this] {
                d->recarregaCabecalho();
                d->Q_AcertoNotaFiscalAfterScroll();
            });
        }
    } recarrega{this};
    // Only the calculation of FUNDESA is conditional; undoing it always runs, so an amount
    // computed earlier is removed even if its conditions no longer hold. On a settlement without
    // batches, CalculaRetencoes runs FUNDEPEC and FUNDEINFRA and skips FUNDESA.
    for (const char* p : procedimentos)
        if (qstrcmp(p, "CALCULAR_FUNDESA") != 0 || FundesaCalculavel())
            retencao(p);
}

bool TF_ItemFaturamentoDetalhe::FundesaCalculavel() const
{
    // Three conditions must hold together: the company's parameter is 1, the header's third-party
    // invoice box is not ticked, and at least one slaughter batch is listed. A closed batch list
    // counts as none.
    return parametro("FUNDESA_CALCULAR") == 1 && !cabecalho_->CB_NFTerceiros->isChecked() && Q_LotesAbatidos->isActive() &&
           !Q_LotesAbatidos->isEmpty();
}

// First half of a pair: whoever calls this before changing invoices must call CalculaRetencoes
// afterwards, on failure too, or the settlement is left without its retentions.
void TF_ItemFaturamentoDetalhe::DesfazRetencoes() { retencoes({"DESFAZER_FUNDEPEC", "DESFAZER_FUNDESA", "DESFAZER_FUNDEINFRA"}); }

void TF_ItemFaturamentoDetalhe::CalculaRetencoes() { retencoes({"CALCULAR_FUNDEPEC", "CALCULAR_FUNDEINFRA", "CALCULAR_FUNDESA"}); }

void TF_ItemFaturamentoDetalhe::SpeedButton17Click()
{
    if (AcertoJaEncerrado())
        return;
    if (!Q_LotesAbatidos->isActive() || Q_LotesAbatidos->isEmpty()) {
        ui::warning(QStringLiteral("Atenção! Informe os Lotes Abatidos do Acerto!"), kAtencao);
        return;
    }
    // The invoice is entered while the retentions are off the settlement. From here each way out
    // of the editor, whether saved, given up or thrown, computes them again and then reloads the
    // list, which returns to the row it was on.
    DesfazRetencoes();
    try {
        EditaNotaFiscal(true);
    } catch (...) {
        CalculaRetencoes();
        AbreNotasFiscais();
        throw;
    }
    CalculaRetencoes();
    AbreNotasFiscais();
    // Fills the financial return option from the material parameters only while it is blank, so a
    // choice already made is kept. Without a main window, parameter row or such a column it simply
    // stays blank.
    if (acerto("DEVOLUCAO_FINANCEIRA").isNull() || acerto("DEVOLUCAO_FINANCEIRA").toString().isEmpty()) {
        TF_FaturamentoEntrada* principal = cabecalho_->Principal();
        if (principal && principal->Q_ParametrosMateriais->isActive() && !principal->Q_ParametrosMateriais->isEmpty())
            if (dataset::Field* f = principal->Q_ParametrosMateriais->findField(QStringLiteral("DEVOLUCAO_FINANCEIRA_DEFAULT")))
                poe("DEVOLUCAO_FINANCEIRA", f->value());
    }
}

std::function<void(TF_ItemFaturamentoDetalhe&, bool novo)>& TF_ItemFaturamentoDetalhe::EditorNotaFiscal()
{
    // One function shared by all windows of this class and empty until somebody assigns it. It is
    // returned by reference so that an assignment through the call replaces the editor that
    // EditaNotaFiscal uses.
    static std::function<void(TF_ItemFaturamentoDetalhe&, bool)> editor;
    return editor;
}

void TF_ItemFaturamentoDetalhe::EditaNotaFiscal(bool novo)
{
    // An assigned editor takes the place of the window completely. Without one, the real window
    // lives only for this call, and altering does nothing when the list has no row.
    if (EditorNotaFiscal()) {
        EditorNotaFiscal()(*this, novo);
        return;
    }
    std::unique_ptr<TF_ItemFaturamentoDetalheNotasFiscais> editor(new TF_ItemFaturamentoDetalheNotasFiscais(this));
    if (novo)
        editor->NovoRegistro(*Q_AcertoNotaFiscal);
    else if (!Q_AcertoNotaFiscal->isEmpty())
        editor->AlteraRegistro(*Q_AcertoNotaFiscal);
}

void TF_ItemFaturamentoDetalhe::SpeedButton19Click()
{
    if (AcertoJaEncerrado())
        return;
    dataset::Query& q = *Q_AcertoNotaFiscal;
    if (!q.isActive() || q.isEmpty())
        return;
    q.checkBrowseMode();
    // All refusals that can be decided from the row come before DesfazRetencoes, so a refused
    // deletion leaves retentions and header untouched.
    const QString situacao = notaAtual("SITUACAO").toString();
    if (situacao == QLatin1String("Autorizada") || situacao == QLatin1String("Cancelada")) {
        ui::warning(QStringLiteral("Atenção! Operação não permitida a Nota Fiscal está ") + situacao + QLatin1Char('!'));
        return;
    }
    // Written-off payables are named before anything of the settlement changes.
    if (!notaAtual("SEQUENCIAL_NOTA_ENTRADA").isNull() && TituloBaixadoNota(notaAtual("SEQUENCIAL_NOTA_ENTRADA")))
        return;
    DesfazRetencoes();
    try {
        db::TransactionScope transacao(*q.session());
        // A type J invoice has to be the last to go: while the settlement has other live invoices
        // it is refused. The abort passes through the catch below, which restores the retentions
        // already undone.
        if (notaAtual("TIPO_NOTA").toString() == QLatin1String("J") &&
            primeiro(executa(sql::OutrasNotasVivas(), numeros({{"ID_ACERTO", acerto("ID_ACERTO")}}))) > 0) {
            ui::warning(QStringLiteral("Atenção! Operação não permitida, primeiro exclua as Notas Terceiro Complemento ou Própria!"),
                        kAtencao);
            platform::silentAbort();
        }
        // Kept in a local because the current row changes once q.remove() has run. The payables go
        // first and the invoice row after them, in one transaction, so a failure in between leaves
        // both in place.
        const QVariant nota = notaAtual("SEQUENCIAL_NOTA_ENTRADA");
        if (!nota.isNull() && ExisteTituloPagar(nota))
            ExcluiTitulosAcerto(nota);
        q.remove();
        transacao.commit();
    } catch (...) {
        // The list shows what the database holds; the retentions are computed again either way.
        q.cancelUpdates();
        CalculaRetencoes();
        AbreNotasFiscais();
        throw;
    }
    CalculaRetencoes();
    AbreNotasFiscais();
}

QVariant TF_ItemFaturamentoDetalhe::PesquisaNotas(const QString& texto, int resultado, const db::Params& p, const QString& coluna)
{
    // The search window is shared, so its handler is only borrowed. It is put back on the normal
    // and on the throwing path; otherwise later searches would go on applying this mask to their
    // own lists.
    TF_PesquisaGlobal5& pesquisa = F_PesquisaGlobal5();
    // While this search runs its list shows the invoice numbers as the company writes them.
    const dataset::Query::Event QueryAfterOpenOriginal = pesquisa.Query.afterOpen;
    const QString mascara = MascaraNumeroDocumento();
    // The previous handler runs first and the mask is set after it, so the mask has the last word.
    // The captures are copies, and a list without the named column is shown as it is.
    pesquisa.Query.afterOpen = [QueryAfterOpenOriginal, mascara, coluna](dataset::Query& lista) {
        if (QueryAfterOpenOriginal)
            QueryAfterOpenOriginal(lista);
        if (!mascara.isEmpty())
            if (dataset::Field* f = lista.findField(coluna))
                f->displayFormat = mascara;
    };
    QVariant escolhido;
    try {
        escolhido = pesquisa.Open(texto, resultado, 1, 1, pgWordSearch, QString(), p);
    } catch (...) {
        pesquisa.Query.afterOpen = QueryAfterOpenOriginal;
        throw;
    }
    pesquisa.Query.afterOpen = QueryAfterOpenOriginal;
    return escolhido;
}

bool TF_ItemFaturamentoDetalhe::ExisteTituloPagar(const QVariant& notaEntrada)
{
    return primeiro(executa(sql::ContaTitulosPagar(), numeros({{"SEQUENCIAL_NOTA_ENTRADA", notaEntrada}}))) > 0;
}

bool TF_ItemFaturamentoDetalhe::TituloBaixadoNota(const QVariant& notaEntrada)
{
    // Shows the message itself, listing each written-off payable with its key and date, so a
    // caller that gets true only has to stop.
    const db::Result baixados = executa(sql::TitulosBaixadosNota(), numeros({{"SEQUENCIAL_NOTA_ENTRADA", notaEntrada}}));
    if (baixados.rowCount() == 0)
        return false;
    QString texto = QStringLiteral("Atenção!\r\rO Acerto não pode ser modificado. Existem títulos a pagar baixados.\r"
                                   "Chave     Data Baixa\r");
    for (int i = 0; i < baixados.rowCount(); ++i)
        texto += QString::number(baixados.value(i, 0).toLongLong()) + QStringLiteral("    ") +
                 format::dateToStr(baixados.value(i, 1).toDateTime().date()) + QLatin1Char('\r');
    ui::warning(texto, kAtencao);
    return true;
}

void TF_ItemFaturamentoDetalhe::ExcluiTitulosAcerto(const QVariant& notaEntrada)
{
    // A written-off payable stays: deleting it would lose a payment already made.
    if (TituloBaixadoNota(notaEntrada))
        platform::silentAbort();
    db::TransactionScope transacao(Database1());
    // The keys are read first because the payment lines are deleted payable by payable, and after
    // the payables are gone there would be nothing left to find them by. The transaction keeps
    // lines and payables from being deleted one without the other.
    const db::Result titulos = executa(sql::TitulosPagarNota(), numeros({{"SEQUENCIAL_NOTA_ENTRADA", notaEntrada}}));
    for (int i = 0; i < titulos.rowCount(); ++i)
        executa(sql::ExcluiFormaPagamentoTitulo(), numeros({{"SEQUENCIAL_TITULO_PAGAR", titulos.value(i, 0)}}));
    executa(sql::ExcluiTitulosNota(), numeros({{"SEQUENCIAL_NOTA_ENTRADA", notaEntrada}}));
    transacao.commit();
}

// --- producer invoices ---------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::SpeedButton18Click()
{
    if (AcertoJaEncerrado())
        return;
    // Producer invoices may be linked while batches exist only if the settlement is marked as one
    // of a legal entity. A null mark reads as 0 and is refused like an explicit 0.
    // SpeedButton20Click applies the same rule to unlinking.
    if (acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 0 && Q_LotesAbatidos->isActive() && !Q_LotesAbatidos->isEmpty()) {
        aviso(QStringLiteral("Operação não permitida! \rExistem Lotes Abatidos para este acerto!"), TS_Lotes);
        return;
    }
    db::Params p;
    p.set("ID_ORDEM_COMPRA_GADO", cabecalho_->OrdemCompra(), db::FieldType::Float);
    p.set("ID_PROPRIEDADE_RURAL", acerto("ID_PROPRIEDADE_RURAL"), db::FieldType::Float);
    // The settlement stores the entity's code but the search filters by its id, so the id is
    // looked up first.
    p.set("ID_ENTIDADE", executa(sql::IdEntidade(), numeros({{"CODIGO_ENTIDADE", acerto("CODIGO_ENTIDADE")}})).value(0, 0),
          db::FieldType::Float);
    // The last argument is a column name of the search's SQL, trailing blanks included. If the two
    // stop matching, nothing fails, but the numbers appear without the company's mask.
    const QVariant escolhido = PesquisaNotas(sql::PesquisaNotaProdutor(), 8, p, QStringLiteral("Nota              "));
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    VinculaNotaFiscalProdutor(acerto("ID_PROPRIEDADE_RURAL"), escolhido, acerto("ID_ACERTO"), cabecalho_->OrdemCompra());
}

void TF_ItemFaturamentoDetalhe::SpeedButton20Click()
{
    if (AcertoJaEncerrado())
        return;
    if (acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 0 && Q_LotesAbatidos->isActive() && !Q_LotesAbatidos->isEmpty()) {
        aviso(QStringLiteral("Operação não permitida! \rExistem Lotes abatidos para este acerto."), TS_Lotes);
        return;
    }
    if (!Q_NotaFiscalProdutor->isActive() || Q_NotaFiscalProdutor->isEmpty())
        return;
    // Only the link to the settlement is undone, by a statement that bypasses the dataset. The
    // list therefore has to be closed and reopened before the row disappears from it.
    executa(sql::DesvinculaNotaProdutor(),
            numeros({{"ID_NOTA_FISCAL_PRODUTOR", Q_NotaFiscalProdutor->fieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")).value()}}));
    Q_NotaFiscalProdutor->close();
    Q_NotaFiscalProdutor->setParam(QStringLiteral("ID_ACERTO"), acerto("ID_ACERTO"), db::FieldType::Float);
    Q_NotaFiscalProdutor->open();
}

// --- guards ---------------------------------------------------------------------------------------

bool TF_ItemFaturamentoDetalhe::AcertoJaEncerrado()
{
    // Compares the stored flag with the one the window holds, so it detects a change made
    // elsewhere since the settlement was loaded. Stored 1 against 0 here warns and returns true; 1
    // against 1 returns false, as does a settlement with no stored row. It is not a test of
    // whether the settlement is closed.
    const db::Result r = executa(sql::EncerradoAcerto(), numeros({{"ID_ACERTO", acerto("ID_ACERTO")}}));
    if (r.rowCount() == 0)
        return false;
    if (r.value(0, 0).toDouble() == acerto("ENCERRADO").toDouble())
        return false;
    ui::warning(QStringLiteral("Atenção! Acerto já foi encerrado. Por favor, verifique!"));
    return true;
}

bool TF_ItemFaturamentoDetalhe::ExisteDevolucao(const QVariant& idAcerto)
{
    if (primeiro(executa(sql::ContaDevolucoes(), numeros({{"ID_ACERTO", idAcerto}}))) == 0)
        return false;
    ui::warning(QStringLiteral("Atenção! Operação não permitida, existe devolução lançada neste acerto. \rPara continuar exclua a "
                               "devolução!"),
                kAtencao);
    return true;
}

bool TF_ItemFaturamentoDetalhe::FormaPagamentoDivergente()
{
    // Starts from the numbers of PR and VI payments agreed in the purchase order and takes one off
    // for each matching line. With 2 PR and 1 VI agreed, lines PR and VI leave pr at 1 and the
    // result is true. Lines PR, PR, PR and VI leave -1 and 0, which is false: only missing lines
    // count, and other types are ignored.
    const db::Result r = executa(sql::FormasPagamentoOrdem(), numeros({{"ID_ORDEM_COMPRA_GADO", cabecalho_->OrdemCompra()}}));
    double pr = primeiro(r, 0), vi = primeiro(r, 1);
    dataset::Query& f = *Q_FormaPagamento;
    if (f.isActive())
        for (int i = 0; i < f.recordCount(); ++i) {
            const QString tipo = f.valueAt(i, QStringLiteral("TIPO")).toString();
            if (tipo == QLatin1String("PR"))
                --pr;
            else if (tipo == QLatin1String("VI"))
                --vi;
        }
    return pr > 0 || vi > 0;
}

namespace {
bool recusaFormaPagamento(TF_ItemFaturamentoDetalhe& d)
{
    // The check waits until there is at least one payment line. Without this condition a
    // settlement with no lines yet would be refused, since everything agreed would count as
    // missing.
    if (d.Q_FormaPagamento->isActive() && !d.Q_FormaPagamento->isEmpty() && d.FormaPagamentoDivergente()) {
        ui::error(QStringLiteral("Atenção! A(s) Forma(s) de Pagamento divergem da negociada na Ordem de Compra."));
        return true;
    }
    return false;
}
} // namespace

void TF_ItemFaturamentoDetalhe::B_NovoClick()
{
    if (recusaFormaPagamento(*this))
        return;
    TCF_ItemFaturamentoDetalhe::B_NovoClick();
}

void TF_ItemFaturamentoDetalhe::B_GravaClick()
{
    if (recusaFormaPagamento(*this))
        return;
    TCF_ItemFaturamentoDetalhe::B_GravaClick();
}

void TF_ItemFaturamentoDetalhe::B_SairClick()
{
    // Leaving is held back like saving, so the window cannot be closed by this button while agreed
    // payment lines are missing.
    if (recusaFormaPagamento(*this))
        return;
    close();
}

void TF_ItemFaturamentoDetalhe::HabilitaBotoes(bool ligado)
{
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton12, SpeedButton9, SpeedButton4, SpeedButton6, SpeedButton18,
                                                      SpeedButton20, SpeedButton3, SpeedButton8, SpeedButton17, SpeedButton19,
                                                      SpeedButton7, SpeedButton10, GB_ICMS})
        w->setEnabled(ligado);
    // Some of these actions may not exist in a given window, hence the null test; the buttons
    // above are expected to be there.
    for (QAction* a : {Novo1, Grava1, Adiciona1, Modifica1, Exclui1, AdicionaLote1, ExcluiLote1})
        if (a)
            a->setEnabled(ligado);
    // Enabling is not enough for this button: it also needs a batch in the list. A caller that
    // adds or removes batches has to see to its state again.
    B_CalcularTFSA->setEnabled(ligado && Q_LotesAbatidos->isActive() && !Q_LotesAbatidos->isEmpty());
    if (AbaDevolucoes)
        for (QWidget* w : std::initializer_list<QWidget*>{AbaDevolucoes->SpeedButton13, AbaDevolucoes->SpeedButton14,
                                                          AbaDevolucoes->SpeedButton15})
            if (w)
                w->setEnabled(ligado);
    // The payment buttons need the company's permission as well, so ligado alone never switches
    // them on.
    const bool pagamentos = ligado && parametro("PERMITE_ALTERAR_TITULOS_FAT") != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton5, SpeedButton2})
        w->setEnabled(pagamentos);
    // The date, rancher and property fields are switched off directly, but switching on is left to
    // travaIdentificacao, which decides what may be edited.
    if (ligado)
        travaIdentificacao();
    else
        for (QWidget* w : std::initializer_list<QWidget*>{DBDateEdit1, DBEdit1, DBEdit2})
            w->setEnabled(false);
}

double TF_ItemFaturamentoDetalhe::valorAdiantamentoNotaFiscalPessoaJuridica(double vSequencialNotaEntrada, double vIdAcerto)
{
    return primeiro(executa(sql::AdiantamentoPessoaJuridica(),
                            numeros({{"SEQUENCIAL_NOTA_ENTRADA", vSequencialNotaEntrada}, {"ID_ACERTO", vIdAcerto}})));
}

void TF_ItemFaturamentoDetalhe::AjustaColunasGrid(ui::DataGrid* grade)
{
    QTableView* v = grade->view();
    ui::GridModel* m = grade->model();
    const QFontMetrics fm(v->horizontalHeader()->font());
    const int n = m->columnCount();
    if (n == 0)
        return;
    // The columns shown share the grid's width: each its title and a share of what is left by the
    // size of its data. A column never gets narrower than its title or what its rows show, so a
    // grid narrower than its columns scrolls instead of cutting them.
    std::vector<int> larguras(static_cast<size_t>(n)), pesos(static_cast<size_t>(n));
    int somaLarguras = 0, somaPesos = 0, mostradas = 0;
    for (int c = 0; c < n; ++c) {
        if (v->isColumnHidden(c))
            continue;
        ++mostradas;
        const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The extra letter gives the title some room at its edges. This width is also the column's
        // lower limit further down.
        larguras[size_t(c)] = fm.horizontalAdvance(titulo + QLatin1Char('A'));
        somaLarguras += larguras[size_t(c)];
        dataset::Field* f = m->query() && m->query()->isActive() ? m->query()->findField(m->columns()[size_t(c)].fieldName) : nullptr;
        // A number or date takes eight bytes; a text its declared size.
        pesos[size_t(c)] = !f ? 1 : f->size() > 0 ? f->size() : 8;
        somaPesos += pesos[size_t(c)];
    }
    if (mostradas == 0)
        return;
    // The view's client width: the row indicator lies outside it and a column's width holds its line.
    const int sobra = std::max(0, v->viewport()->width() - somaLarguras);
    // With a viewport of 500, titles of 60 and 40 and weights of 30 for a text and 8 for a number,
    // 400 is left to share: 60 + 400 * 30 / 38 = 375 and 40 + 400 * 8 / 38 = 124. Integer division
    // rounds down, so the sum of 499 never exceeds the viewport at this step.
    for (int c = 0; c < n; ++c) {
        if (v->isColumnHidden(c))
            continue;
        int largura = somaPesos != 0 ? larguras[size_t(c)] + sobra * pesos[size_t(c)] / somaPesos
                                     : (v->width() - fm.horizontalAdvance(QStringLiteral("AAAAAA"))) / mostradas;
        // The cast is needed because QTableView declares sizeHintForColumn as protected while its
        // base class has it public; the call still reaches the table's own version. Wide data can
        // push the total beyond the viewport.
        if (m->rowCount() > 0)
            largura = std::max(largura, static_cast<QAbstractItemView*>(v)->sizeHintForColumn(c));
        largura = std::max(largura, larguras[size_t(c)]);
        // The width goes to the model's column as well as to the view, so that the two stay in
        // agreement.
        m->column(c).width = largura;
        v->setColumnWidth(c, largura);
    }
}

} // namespace trelm
