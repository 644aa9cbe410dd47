/*
 * Runs the returns tab of a cattle settlement: a grid of return lines, by unit or by value, kept
 * in a cached-update query. Columns are checked as the cursor leaves them, and losing grid focus
 * posts the line. The query's before-events then check it and may abort, while its after-events
 * lead to gravaDevolucoes, which in one transaction undoes the retentions, writes the lines, posts
 * the settlement, redoes the return invoice and recalculates the retentions. The settlement row,
 * its parameters and vValorDevolucao are shared with the header and detail windows, so
 * AtivaDevolucoes needs the settlement row loaded first.
 */
#include "invoicing/AbaDevolucoes.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/AcertoSQL.h"
#include "invoicing/Desenho.h"
#include "invoicing/DevolucaoSQL.h"
#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/NotaAcertoSQL.h"
#include "invoicing/NotasDevolucao.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace trelm {

namespace sql = invoicing::devolucao_sql;
using invoicing::ParametrosNumericos;

namespace {

const QString kAtencao = QStringLiteral("Atenção");
// Raised both on leaving the type column and before the post, since a line can be posted by a loss
// of focus without that column ever being left.
const QString kSoPessoaJuridica =
    QStringLiteral("Atenção! Devolução do Tipo \"Valor\" só é permitida para Acerto de Pessoa Jurídica!");
// Used when gross value plus highlighted Funrural already reaches the invoices' total: invoices of
// 1000 against 980 + 20 leave nothing to give back.
const QString kSemValor = QStringLiteral("Atenção! Não existe valor para ser devolvido!");

// The caption, which doubles as tooltip, is read as UTF-8 because it carries accents; the object
// name is plain ASCII. The button belongs to pai.
QToolButton* botao(QWidget* pai, const char* nome, const char* texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolTip(QString::fromUtf8(texto));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Uses the same shared session as the TransactionScope in gravaDevolucoes, so statements run from
// inside that scope belong to its transaction.
db::Result executa(const QString& texto, const db::Params& p = db::Params()) { return Database1().execute(texto, p); }

} // namespace

// The page owns the tab, while detalhe is only referred to and must outlive it. The grid model
// needs the query, and the column-exit connection needs the view's selection model, so the order
// of construction matters.
TF_AbaDevolucoes::TF_AbaDevolucoes(TF_ItemFaturamentoDetalhe& detalhe, QWidget* pagina)
    : QWidget(pagina)
    , detalhe_(detalhe)
{
    setObjectName(QStringLiteral("AbaDevolucoes"));
    auto* externo = new QVBoxLayout(pagina);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(this);
    auto* corpo = new QVBoxLayout(this);

    // With cached updates a post stays in memory until applyUpdates. That lets depoisDeGravar open
    // the transaction first and write the line inside it.
    Q_Devolucao = invoicing::NovaConsulta(this, "Q_Devolucao", sql::Devolucao());
    Q_Devolucao->setCachedUpdates(true);
    // Only the table's own columns are listed as written; the descriptions shown in the grid
    // (type, species, unit of measure) are for display and stay out of the statements.
    Q_Devolucao->setUpdateTable(QStringLiteral("TRELM_PEC.ACERTO_DEVOLUCAO"), {QStringLiteral("ID_ACERTO_DEVOLUCAO")},
                                {QStringLiteral("ID_ACERTO_DEVOLUCAO"), QStringLiteral("ID_ACERTO"), QStringLiteral("ID_ESPECIE_GADO"),
                                 QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR_UNITARIO"), QStringLiteral("TIPO"),
                                 QStringLiteral("VALOR_TOTAL")});
    // The grid's writes carry the window's program tag as its other statements do: after the
    // statement's first word ("update", "insert", "delete").
    dataset::UpdateSql& escritas = Q_Devolucao->updateSql();
    for (QStringList* texto : {&escritas.modifySql, &escritas.insertSql, &escritas.deleteSql})
        if (!texto->isEmpty())
            texto->first().replace(QRegularExpression(QStringLiteral("^(\\w+)")), QStringLiteral("\\1 /*PRG# 3331*/"));
    Q_DevolucaoFinanceiraDefault = invoicing::NovaConsulta(this, "Q_DevolucaoFinanceiraDefault", sql::DevolucaoFinanceiraDefault());

    PanelFinanceiro = new QWidget(this);
    PanelFinanceiro->setObjectName(QStringLiteral("PanelFinanceiro"));
    auto* financeiro = new QHBoxLayout(PanelFinanceiro);
    financeiro->setContentsMargins(0, 0, 0, 0);
    financeiro->addWidget(new QLabel(QStringLiteral("Financeiro"), PanelFinanceiro));
    cmbDevolucaoFinanceiraDefault = new QComboBox(PanelFinanceiro);
    cmbDevolucaoFinanceiraDefault->setObjectName(QStringLiteral("cmbDevolucaoFinanceiraDefault"));
    financeiro->addWidget(cmbDevolucaoFinanceiraDefault, 1);
    corpo->addWidget(PanelFinanceiro);

    auto* linhaGrade = new QHBoxLayout;
    ModeloDevolucao = new ui::GridModel(Q_Devolucao, this);
    // A stored line is never typed over: only the line being included takes typing.
    ModeloDevolucao->setAutoEdit(false);
    ui::GridColumn tipo{.fieldName = QStringLiteral("DESCRICAO_TIPO"), .title = QStringLiteral("Tipo"), .kind = ui::GridColumn::PickList,
                        .width = 80};
    // These two texts are compared literally in DBGrid5ColExit and antesDeGravar; changing one
    // here without changing it there would alter how a line is classified.
    tipo.pickItems = {QStringLiteral("Unidade"), QStringLiteral("Valor")};
    // The order of the addColumn calls has to match the Col... indexes by which colunasPorTipo,
    // focaColuna and DBGrid5ColExit address the columns.
    ModeloDevolucao->addColumn(tipo);
    ModeloDevolucao->addColumn({.fieldName = QStringLiteral("ID_ESPECIE_GADO"), .title = QStringLiteral("Espécie"),
                                .kind = ui::GridColumn::ButtonEdit, .width = 60,
                                .onButton = [this] { PesquisaEspecieDevolucao(); }});
    ModeloDevolucao->addColumn({.fieldName = QStringLiteral("DESCRICAO_ESPECIE"), .title = QStringLiteral("Descrição"), .width = 160});
    ModeloDevolucao->addColumn(
        {.fieldName = QStringLiteral("DESCRICAO_UNIDADE_MEDIDA"), .title = QStringLiteral("Un. Medida"), .readOnly = true, .width = 80});
    ModeloDevolucao->addColumn({.fieldName = QStringLiteral("QUANTIDADE"), .title = QStringLiteral("Quantidade"), .width = 80});
    ModeloDevolucao->addColumn({.fieldName = QStringLiteral("VALOR_UNITARIO"), .title = QStringLiteral("Valor Un."), .width = 90});
    ModeloDevolucao->addColumn(
        {.fieldName = QStringLiteral("VALOR_TOTAL"), .title = QStringLiteral("Total"), .readOnly = true, .width = 100});
    DBGrid5 = new ui::DataGrid(ModeloDevolucao, this);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    // The filter sits on the inner view, which receives the keys and the focus changes; F3 and the
    // automatic post on leaving depend on it.
    DBGrid5->view()->installEventFilter(this);
    linhaGrade->addWidget(DBGrid5, 1);
    auto* botoes = new QVBoxLayout;
    SpeedButton13 = botao(this, "SpeedButton13", "Inclui Devolução");
    SpeedButton15 = botao(this, "SpeedButton15", "Altera Devolução");
    SpeedButton15->setVisible(false);
    SpeedButton14 = botao(this, "SpeedButton14", "Exclui Devolução");
    for (QToolButton* b : {SpeedButton13, SpeedButton15, SpeedButton14})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linhaGrade->addLayout(botoes);
    corpo->addLayout(linhaGrade, 1);

    // The checks leave by exception, which Qt does not support crossing its signal delivery, so
    // the connected handlers are wrapped in ui::guarded.
    connect(SpeedButton13, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton13Click(); }));
    connect(SpeedButton14, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton14Click(); }));
    connect(DBGrid5->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            ui::guarded([this](const QModelIndex& atual, const QModelIndex& anterior) {
                // A column counts as left only when the cursor moves within one row: from column 4
                // to 5 of row 2 calls DBGrid5ColExit(4), while going from row 2 to row 3 calls
                // nothing. An invalid new index keeps the last known column.
                const int saiu = anterior.isValid() ? anterior.column() : colunaAtual_;
                colunaAtual_ = atual.isValid() ? atual.column() : colunaAtual_;
                if (anterior.isValid() && atual.isValid() && saiu != atual.column() && anterior.row() == atual.row())
                    DBGrid5ColExit(saiu);
            }));
    // activated fires for a choice made by the user, not for the refill in AtivaDevolucoes, so
    // loading the list does not put the settlement into edit. The choice stays in the settlement
    // row until that row is posted.
    connect(cmbDevolucaoFinanceiraDefault, &QComboBox::activated, this, ui::guarded([this](int) {
                dataset::Query& q = *cabecalho().Q_Acerto;
                if (q.state() == dataset::State::Browse)
                    q.edit();
                q.fieldByName(QStringLiteral("DEVOLUCAO_FINANCEIRA")).setValue(cmbDevolucaoFinanceiraDefault->currentData());
            }));

    // The before-events refuse by aborting, so the matching after-event runs only for an operation
    // that passed. The after-events of post and delete do the actual storing.
    Q_Devolucao->beforeInsert = [this](dataset::Query&) { antesDeInserir(); };
    Q_Devolucao->afterInsert = [this](dataset::Query&) { depoisDeInserir(); };
    Q_Devolucao->afterOpen = [this](dataset::Query& q) {
        q.fieldByName(QStringLiteral("VALOR_UNITARIO")).displayFormat = QStringLiteral("##,###,##0.00");
        q.fieldByName(QStringLiteral("VALOR_TOTAL")).displayFormat = QStringLiteral("##,###,##0.00");
        estadoFinanceiro();
    };
    Q_Devolucao->afterScroll = [this](dataset::Query&) { estadoFinanceiro(); };
    Q_Devolucao->beforePost = [this](dataset::Query&) { antesDeGravar(); };
    Q_Devolucao->afterPost = [this](dataset::Query&) { depoisDeGravar(); };
    Q_Devolucao->beforeDelete = [this](dataset::Query&) { antesDeExcluir(); };
    Q_Devolucao->afterDelete = [this](dataset::Query&) { depoisDeExcluir(); };
}

// --- helpers ---------------------------------------------------------------------------------

TF_FaturamentoDetalhe& TF_AbaDevolucoes::cabecalho() const { return *detalhe_.Cabecalho(); }

// A field missing from the settlement query gives an invalid QVariant, which reads as 0 or as
// empty text, so callers treat it like a null value.
QVariant TF_AbaDevolucoes::acerto(const char* campo) const
{
    dataset::Field* f = cabecalho().Q_Acerto->findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

// Reads whichever row is current, so the result changes after an append, cancel or remove; a value
// needed later has to be taken before those calls.
QVariant TF_AbaDevolucoes::linha(const char* campo) const { return Q_Devolucao->fieldByName(QString::fromLatin1(campo)).value(); }

void TF_AbaDevolucoes::poeLinha(const char* campo, const QVariant& valor)
{
    Q_Devolucao->fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

// A null or missing flag reads as 0 and therefore counts as not being a legal person.
bool TF_AbaDevolucoes::pessoaJuridica() const { return acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 1; }

// Closed or empty parameters count as the option being off; the order of the tests keeps the field
// from being read when there is no row.
bool TF_AbaDevolucoes::somaDevolucao() const
{
    dataset::Query* p = cabecalho().Q_Parametros;
    return p->isActive() && !p->isEmpty() && p->fieldByName(QStringLiteral("SOMA_DEVOLUCAO_NOTA_ENTRADA")).asFloat() == 1;
}

bool TF_AbaDevolucoes::editando() const
{
    return Q_Devolucao->state() == dataset::State::Edit || Q_Devolucao->state() == dataset::State::Insert;
}

// Moves the cursor without it counting as leaving a column. The selection signals are blocked,
// otherwise returning to the type column after a refusal could run DBGrid5ColExit again;
// colunaAtual_ is therefore set by hand. A negative record number is raised to row 0.
void TF_AbaDevolucoes::focaColuna(int coluna)
{
    QTableView* v = DBGrid5->view();
    const int linhaAtual = std::max(0, Q_Devolucao->recNo());
    colunaAtual_ = coluna;
    const QSignalBlocker bloqueio(v->selectionModel());
    v->setCurrentIndex(ModeloDevolucao->index(linhaAtual, coluna));
}

void TF_AbaDevolucoes::AtivaDevolucoes()
{
    // Also the way back after a failed save: both queries are closed, given their parameters and
    // reopened, so nothing of the previous settlement or of a cancelled step remains in the grid.
    const QVariant empresa = cabecalho().EmpresaOrdem();
    Q_Devolucao->close();
    Q_Devolucao->setParam(QStringLiteral("ID_ACERTO"), acerto("ID_ACERTO"), db::FieldType::Float);
    Q_Devolucao->setParam(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    Q_Devolucao->open();
    // "Financeiro": the company's treatments and the settlement's own, shown where a return's
    // value goes back by money.
    const QString atual = acerto("DEVOLUCAO_FINANCEIRA").toString();
    Q_DevolucaoFinanceiraDefault->close();
    Q_DevolucaoFinanceiraDefault->setParam(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    // "SD" stands in for an empty treatment in this lookup only. The settlement's field is not
    // filled, so antesDeGravar still asks for it where it is required.
    Q_DevolucaoFinanceiraDefault->setParam(QStringLiteral("CODIGO"), atual.isEmpty() ? QStringLiteral("SD") : atual,
                                           db::FieldType::String);
    Q_DevolucaoFinanceiraDefault->open();
    cmbDevolucaoFinanceiraDefault->clear();
    for (int i = 0; i < Q_DevolucaoFinanceiraDefault->recordCount(); ++i)
        cmbDevolucaoFinanceiraDefault->addItem(Q_DevolucaoFinanceiraDefault->valueAt(i, QStringLiteral("DESCRICAO")).toString(),
                                               Q_DevolucaoFinanceiraDefault->valueAt(i, QStringLiteral("CODIGO")));
    // Index -1 shows no choice, so an undecided settlement does not appear to have the first
    // treatment of the list.
    cmbDevolucaoFinanceiraDefault->setCurrentIndex(atual.isEmpty() ? -1 : cmbDevolucaoFinanceiraDefault->findData(atual));
    // The same condition makes the field mandatory in antesDeGravar. The two must stay equal, or
    // the user would be asked for a field that is hidden.
    PanelFinanceiro->setVisible(pessoaJuridica() || somaDevolucao());
    estadoFinanceiro();
}

void TF_AbaDevolucoes::estadoFinanceiro()
{
    // Chosen once: with lines the treatment stays as it is.
    const bool comLinhas = Q_Devolucao->isActive() && !Q_Devolucao->isEmpty();
    // Called after opening, scrolling and saving, so the field locks once a first line exists and
    // is released when the last one is gone.
    cmbDevolucaoFinanceiraDefault->setEnabled(!comLinhas);
    QPalette p = cmbDevolucaoFinanceiraDefault->palette();
    // The normal colour comes from the tab's palette, not from the combo's, because the combo's
    // own Base may already have been replaced by the grey.
    p.setColor(QPalette::Base, palette().color(comLinhas ? QPalette::Button : QPalette::Base));
    cmbDevolucaoFinanceiraDefault->setPalette(p);
}

void TF_AbaDevolucoes::colunasPorTipo(bool valor)
{
    // A value line takes only a total; a unit line takes species, quantity and price, and its
    // total is calculated. readOnly belongs to the column, not to the row, so the setting holds
    // for the whole grid until a type column is left again.
    ModeloDevolucao->column(ColEspecie).readOnly = valor;
    ModeloDevolucao->column(ColDescricao).readOnly = false;
    ModeloDevolucao->column(ColQuantidade).readOnly = valor;
    ModeloDevolucao->column(ColValorUnitario).readOnly = valor;
    ModeloDevolucao->column(ColUnidade).readOnly = true;
    ModeloDevolucao->column(ColTotal).readOnly = !valor;
    DBGrid5->view()->setColumnHidden(ColUnidade, false);
}

// --- buttons ---------------------------------------------------------------------------------

void TF_AbaDevolucoes::SpeedButton13Click()
{
    if (!SpeedButton13->isEnabled())
        return;
    if (detalhe_.AcertoJaEncerrado() || invoicing::TituloBaixadoAcerto(true, acerto("ID_ACERTO")))
        platform::silentAbort();
    // The query's first cell is a count of the settlement's invoice links; zero stops the
    // inclusion before a line or a sequence number is created.
    if (executa(sql::VinculosNotaAcerto(), ParametrosNumericos({{"ID_ACERTO", acerto("ID_ACERTO")}})).value(0, 0).toInt() == 0) {
        ui::error(QStringLiteral("Necessário informar a nota fiscal do produtor antes de informar a devolução !"));
        platform::silentAbort();
    }
    // append runs antesDeInserir, which may abort, and then depoisDeInserir. The focus moves
    // afterwards, so a refused inclusion leaves the cursor where it was.
    Q_Devolucao->append();
    DBGrid5->view()->setFocus();
    focaColuna(ColTipo);
}

void TF_AbaDevolucoes::SpeedButton14Click()
{
    if (!SpeedButton14->isEnabled())
        return;
    if (detalhe_.AcertoJaEncerrado() || invoicing::TituloBaixadoAcerto(true, acerto("ID_ACERTO")))
        platform::silentAbort();
    // A line still being typed was never stored, so cancelling is enough: no delete event runs,
    // the retentions stay as they are and no change is signalled.
    if (Q_Devolucao->state() == dataset::State::Insert) {
        Q_Devolucao->cancel();
        return;
    }
    // remove passes through antesDeExcluir and depoisDeExcluir, so by the time the signal below
    // goes out the settlement and its invoice have been redone.
    if (!Q_Devolucao->isEmpty())
        Q_Devolucao->remove();
    emit devolucoesAlteradas();
}

// --- the grid --------------------------------------------------------------------------------

void TF_AbaDevolucoes::DBGrid5ColExit(int coluna)
{
    // Moving through the columns of a stored line has no effect. For a line being typed, the rules
    // below may cancel it, append another or abort, so the current row may differ afterwards.
    if (!editando())
        return;
    const bool valor = linha("DESCRICAO_TIPO").toString() == QLatin1String("Valor");
    if (coluna == ColTipo) {
        if (!pessoaJuridica() && valor) {
            ui::warning(kSoPessoaJuridica, kAtencao);
            focaColuna(ColTipo);
            platform::silentAbort();
        }
        // Comes after the refusal above, so a type that is not allowed does not change which
        // columns can be typed in.
        colunasPorTipo(valor);
        if (valor) {
            const QVariant id = acerto("ID_ACERTO");
            // Proposes what is left to return: with invoices of 1000, gross value 900, Funrural 15
            // and 35 from ValorDevolucaoAcerto, the total becomes 1000 - 900 - 15 - 35 = 50.
            poeLinha("VALOR_TOTAL", invoicing::TotalNotasPessoaJuridica(id) - acerto("VALOR_BRUTO").toDouble() -
                                        detalhe_.ValorFunruralDestacado() - detalhe_.ValorDevolucaoAcerto());
            // Equality counts as nothing left, as in antesDeGravar: 980 + 20 against invoices of
            // 1000 cancels the line.
            if (pessoaJuridica() && acerto("VALOR_BRUTO").toDouble() + detalhe_.ValorFunruralDestacado() >=
                                        invoicing::TotalNotasPessoaJuridica(id)) {
                ui::warning(kSemValor, kAtencao);
                Q_Devolucao->cancel();
            }
        }
        return;
    }
    if (!valor && (coluna == ColQuantidade || coluna == ColValorUnitario)) {
        // Shown as soon as either factor is left, so 3 at 250.50 gives 751.50. antesDeGravar
        // calculates it again, because a post can come before the column is left.
        poeLinha("VALOR_TOTAL", linha("QUANTIDADE").toDouble() * linha("VALOR_UNITARIO").toDouble());
        // Leaving the price of a complete line starts the next one, so several returns can be
        // typed in a row without the button. With a species, quantity or price of zero the line
        // stays current.
        if (coluna == ColValorUnitario && linha("ID_ESPECIE_GADO").toDouble() != 0 && linha("QUANTIDADE").toDouble() != 0 &&
            linha("VALOR_UNITARIO").toDouble() != 0) {
            Q_Devolucao->append();
            focaColuna(ColTipo);
        }
        return;
    }
    if (coluna == ColEspecie && !linha("ID_ESPECIE_GADO").isNull() && !linha("ID_ESPECIE_GADO").toString().isEmpty()) {
        // The result holds the description in column 0 and the active flag in column 1. A code
        // without a row aborts, leaving the line in typing so the code can be corrected.
        const db::Result r = executa(sql::Especie(), ParametrosNumericos({{"ID_ESPECIE_GADO", linha("ID_ESPECIE_GADO")}}));
        if (r.rowCount() == 0) {
            ui::warning(QStringLiteral("Espécie não Cadastrada!"), kAtencao);
            platform::silentAbort();
        }
        // A null flag also reads as 0 and is treated as inactive.
        if (r.value(0, 1).toDouble() == 0) {
            ui::information(QStringLiteral("Atenção! Esta espécie ") + r.value(0, 0).toString() +
                            QStringLiteral(" está inativado no sistema!"));
            // Emptied so the line does not keep showing the name of a previously accepted species
            // beside the inactive code.
            poeLinha("DESCRICAO_ESPECIE", QVariant());
            platform::silentAbort();
        }
        poeLinha("DESCRICAO_ESPECIE", r.value(0, 0));
        focaColuna(ColDescricao);
    }
}

void TF_AbaDevolucoes::PesquisaEspecieDevolucao()
{
    // F3 arrives from any column and in any state, so the search opens only with the cursor on the
    // species of a line being typed. Closing it without a choice leaves the line unchanged.
    if (!editando() || colunaAtual_ != ColEspecie)
        return;
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql::PesquisaEspecie(), 1, 2, 3, pgWordSearch);
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    poeLinha("ID_ESPECIE_GADO", escolhido.toDouble());
    focaColuna(ColQuantidade);
}

void TF_AbaDevolucoes::SaiDaGrade()
{
    // Leaving the grid is what saves a line: this post runs antesDeGravar and then depoisDeGravar.
    // In browse state there is nothing pending and nothing is written.
    if (editando())
        Q_Devolucao->post();
}

bool TF_AbaDevolucoes::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DBGrid5->view()) {
        // Returning true consumes the key, so the view does not handle F3 as well.
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
            ui::guarded([this] { PesquisaEspecieDevolucao(); })();
            return true;
        }
        // A popup taking the focus, such as an open list, does not count as leaving, and neither
        // does a cell editor inside the grid. Without these exceptions a half-typed line would be
        // posted as soon as one of them opened.
        if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason &&
            !DBGrid5->isAncestorOf(QApplication::focusWidget()))
            ui::guarded([this] { SaiDaGrade(); })();
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- the query's events ----------------------------------------------------------------------

void TF_AbaDevolucoes::antesDeInserir()
{
    // Guards every insert, including the one DBGrid5ColExit starts by itself after a complete
    // line. The first condition that fails shows its message and aborts, so no sequence number is
    // taken.
    dataset::Query* p = cabecalho().Q_Parametros;
    // Closed parameters, no parameter row and a blank field all count as not configured; the first
    // two are tested before the field is read.
    auto vazio = [&](const char* campo) {
        return !p->isActive() || p->isEmpty() || p->fieldByName(QString::fromLatin1(campo)).asString().isEmpty();
    };
    const std::pair<const char*, const char*> exigidos[] = {
        {"CATEGORIA_DEVOLUCAO_ENTRADA",
         "Categoria Devolução NF Entrada não parametrizada! Verifique em parâmetros Compra Gado Aba Faturamento - Categoria."},
        {"CATEGORIA_DEVOLUCAO_SAIDA",
         "Categoria Devolução NF Saída não parametrizada! Verifique em parâmetros Compra Gado Aba Faturamento - Categoria."},
        {"NATUREZA_DEV_DENTRO_ESTADO", "Natureza Operação Devolução Dentro Estado não parametrizada! Verifique em parâmetros "
                                       "Compra Gado Aba Faturamento - Natureza Operação."},
        {"NATUREZA_DEV_FORA_ESTADO", "Natureza Operação Devolução Fora Estado não parametrizada! Verifique em parâmetros "
                                     "Compra Gado Aba Faturamento - Natureza Operação."},
    };
    // Follows the order of the table and stops at the first gap, so several missing parameters are
    // reported one per attempt.
    for (const auto& [campo, mensagem] : exigidos) {
        if (vazio(campo)) {
            ui::warning(QString::fromUtf8(mensagem), kAtencao);
            platform::silentAbort();
        }
    }
    const QVariant dono = cabecalho().CampoOrdem(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"));
    // The first cell is a count; zero means the order's owner is not registered as a client.
    if (executa(sql::Cliente(), ParametrosNumericos({{"ID_ENTIDADE", dono}})).value(0, 0).toInt() == 0) {
        ui::warning(QStringLiteral("O Pecuarista precisa ser configurado como Cliente, Verifique o Cadastro de Entidades!"), kAtencao);
        platform::silentAbort();
    }
    if (!detalhe_.Q_LotesAbatidos->isActive() || detalhe_.Q_LotesAbatidos->isEmpty()) {
        ui::warning(QStringLiteral("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto."), kAtencao);
        platform::silentAbort();
    }
}

void TF_AbaDevolucoes::depoisDeInserir()
{
    // The key is taken now: a line cancelled later leaves its number unused.
    poeLinha("ID_ACERTO_DEVOLUCAO", ProximoSequencial("TRELM_PEC.SQ_ACERTO_DEVOLUCAO"));
    poeLinha("ID_ACERTO", acerto("ID_ACERTO"));
    // The unit comes from the company and is for display only, so a company without one leaves the
    // cell empty instead of stopping the inclusion.
    const db::Result unidade = executa(sql::UnidadeMedida(), ParametrosNumericos({{"CODIGO_EMPRESA", cabecalho().EmpresaOrdem()}}));
    if (unidade.rowCount())
        poeLinha("DESCRICAO_UNIDADE_MEDIDA", unidade.value(0, 0));
}

void TF_AbaDevolucoes::confereNotasDevolucao(bool exclusao)
{
    // exclusao selects the wording and the stricter rule: an invoice in situation "R" lets a line
    // be changed but blocks its deletion.
    const QString acao = exclusao ? QStringLiteral("excluída") : QStringLiteral("alterada");
    cabecalho().AbreNotasFiscais();
    const db::Result r = executa(invoicing::acerto_sql::ExibeNF(), ParametrosNumericos({{"ID_ACERTO", acerto("ID_ACERTO")}}));
    // Any single blocking return invoice is enough: the first one found is reported and ends the
    // operation. Invoices of a type other than "D" do not matter here.
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.value(i, "TIPO_NOTA").toString() != QLatin1String("D"))
            continue;
        // "A" and "P" are matched as first letters, the other codes as whole text. A situation
        // matching none of them leaves estado empty, and the loop goes on to the next invoice.
        const QString situacao = r.value(i, "SITUACAO").toString();
        QString estado;
        if (situacao.startsWith(QLatin1Char('A')) || situacao.startsWith(QLatin1Char('P')))
            estado = QStringLiteral("já foi impressa");
        else if (situacao == QLatin1String("C"))
            estado = QStringLiteral("está cancelada");
        // A denied document ("G") is a fiscal record: its lines are neither changed nor
        // deleted. A refused one ("R") is corrected and sent again, so its lines may change,
        // but are not deleted from under it.
        else if (situacao == QLatin1String("G") || (exclusao && situacao == QLatin1String("R")))
            estado = QStringLiteral("está denegada");
        if (estado.isEmpty())
            continue;
        ui::warning(QStringLiteral("A NF de Devolução (") + r.value(i, "NOTA").toString() + QStringLiteral(") ") + estado +
                        QStringLiteral(", portanto não pode ser ") + acao + QLatin1Char('.'),
                    kAtencao);
        // Drops what was typed before the abort, so the rejected change is not posted again the
        // next time the grid loses focus.
        Q_Devolucao->cancel();
        platform::silentAbort();
    }
}

void TF_AbaDevolucoes::antesDeGravar()
{
    // 1. How the value goes back is asked where it goes back by money.
    if ((pessoaJuridica() || somaDevolucao()) && acerto("DEVOLUCAO_FINANCEIRA").toString().isEmpty()) {
        ui::error(QStringLiteral("Atenção! É obrigatório informar o campo Financeiro. Por favor verifique!"));
        focaColuna(ColTipo);
        platform::silentAbort();
    }
    // 2.-3.
    const bool valor = linha("DESCRICAO_TIPO").toString() != QLatin1String("Unidade");
    // Anything other than "Unidade" is taken as a value return, even an empty type, so an untyped
    // line on a settlement that is not of a legal person is refused just below.
    poeLinha("TIPO", valor ? QStringLiteral("V") : QStringLiteral("C"));
    if (!pessoaJuridica() && valor) {
        ui::warning(kSoPessoaJuridica, kAtencao);
        focaColuna(ColTipo);
        platform::silentAbort();
    }
    // 4. A value return needs something left to return.
    if (valor) {
        // Clears a quantity and price typed before the type was switched to "Valor", so they are
        // not stored with the line.
        poeLinha("QUANTIDADE", 0);
        poeLinha("VALOR_UNITARIO", 0);
        if (invoicing::TotalNotasPessoaJuridica(acerto("ID_ACERTO")) <=
            acerto("VALOR_BRUTO").toDouble() + detalhe_.ValorFunruralDestacado()) {
            ui::warning(kSemValor, kAtencao);
            // Read before the cancel, which ends the insert state. A new line disappears with the
            // cancel alone; a stored one is still there afterwards and has to be removed.
            const bool nova = Q_Devolucao->state() == dataset::State::Insert;
            Q_Devolucao->cancel();
            if (!nova)
                Q_Devolucao->remove();
            platform::silentAbort();
        }
    }
    // 5.-6.
    const double especie = linha("ID_ESPECIE_GADO").toDouble();
    // A line left entirely empty, as when the focus moves away right after an append, is dropped
    // without a message. A value line has zero quantity and price by now, so its total is what
    // keeps it.
    if (especie == 0 && linha("QUANTIDADE").toDouble() == 0 && linha("VALOR_UNITARIO").toDouble() == 0 &&
        linha("VALOR_TOTAL").toDouble() == 0) {
        Q_Devolucao->cancel();
        platform::silentAbort();
    }
    // A value return needs no species; only a unit return stops here, and it stays open for
    // correction.
    if (especie == 0 && !valor) {
        ui::warning(QStringLiteral("Espécie não informada!"), kAtencao);
        platform::silentAbort();
    }
    // 7. Only species the order received.
    if (!valor && executa(sql::EspecieNaOrdem(), ParametrosNumericos({{"ID_ESPECIE_GADO", especie},
                                                                      {"ID_ORDEM_COMPRA_GADO", cabecalho().OrdemCompra()}}))
                          .value(0, 0)
                          .toInt() == 0) {
        // Unlike a missing species or a zero quantity, which leave the line in typing, a species
        // the order did not receive discards it.
        ui::warning(QStringLiteral("Atenção!\rEspécie não lançada no Recebimento de Gado. Verifique!"), kAtencao);
        Q_Devolucao->cancel();
        platform::silentAbort();
    }
    // 8.
    if (!valor) {
        if (linha("QUANTIDADE").toDouble() <= 0) {
            ui::warning(QStringLiteral("A Quantidade tem que ser maior que Zero"), kAtencao);
            platform::silentAbort();
        }
        if (linha("VALOR_UNITARIO").toDouble() <= 0) {
            ui::warning(QStringLiteral("O Valor Unitário tem que ser maior que Zero"), kAtencao);
            platform::silentAbort();
        }
        poeLinha("VALOR_TOTAL", linha("QUANTIDADE").toDouble() * linha("VALOR_UNITARIO").toDouble());
    }
    // 9. Issued, cancelled or denied return invoices keep their lines.
    confereNotasDevolucao(false);
}

void TF_AbaDevolucoes::retencoes(const char* acao)
{
    const QVariant id = acerto("ID_ACERTO");
    const QVariant empresa = cabecalho().EmpresaOrdem();
    const QString prefixo = QString::fromLatin1(acao);
    // Each statement is named from action and fund, as in "DESFAZER_FUNDEPEC". The two actions run
    // the funds in different orders: FUNDESA second when undoing, last when calculating.
    const QStringList fundos = prefixo.startsWith(QLatin1String("DESFAZER"))
                                   ? QStringList{QStringLiteral("FUNDEPEC"), QStringLiteral("FUNDESA"), QStringLiteral("FUNDEINFRA")}
                                   : QStringList{QStringLiteral("FUNDEPEC"), QStringLiteral("FUNDEINFRA"), QStringLiteral("FUNDESA")};
    for (const QString& fundo : fundos) {
        // The condition applies to calculating alone. Undoing always includes FUNDESA, so an
        // amount from an earlier calculation is removed even if the fund no longer applies.
        if (fundo == QLatin1String("FUNDESA") && !prefixo.startsWith(QLatin1String("DESFAZER")) && !detalhe_.FundesaCalculavel())
            continue;
        executa(invoicing::item_acerto_sql::Retencao(prefixo + QLatin1Char('_') + fundo),
                ParametrosNumericos({{"ID_ACERTO", id}, {"CODIGO_EMPRESA", empresa}}));
    }
}

void TF_AbaDevolucoes::refrescaValores()
{
    // What undoing the retentions gave back to the stored row, so the post below keeps it.
    dataset::Query& q = *cabecalho().Q_Acerto;
    // The undo statements change the stored row behind the loaded copy. If they moved the net
    // value from 970 to 1000, the later post would otherwise write 970 back. Without a stored row
    // the loaded values stay.
    const db::Result r = executa(sql::ValoresAcerto(), ParametrosNumericos({{"ID_ACERTO", acerto("ID_ACERTO")}}));
    if (r.rowCount() == 0)
        return;
    if (q.state() == dataset::State::Browse)
        q.edit();
    for (const char* campo : {"VALOR_LIQUIDO", "VALOR_FUNDEPEC", "VALOR_FUNDEINFRA", "VALOR_FUNDESA"})
        if (dataset::Field* f = q.findField(QString::fromLatin1(campo)))
            f->setValue(r.value(0, QString::fromLatin1(campo)));
}

void TF_AbaDevolucoes::reabreAcerto()
{
    TF_FaturamentoDetalhe& h = cabecalho();
    // Taken before the reload, which loses the position; locate needs it to return to the same
    // settlement.
    const QVariant id = acerto("ID_ACERTO");
    h.Q_Acerto->cancelUpdates();
    h.AtivaQueryAcerto();
    h.Q_Acerto->locate(QStringLiteral("ID_ACERTO"), id);
    // The settlement is left in edit, so its window can go on taking changes after the reload.
    if (h.Q_Acerto->state() == dataset::State::Browse)
        h.Q_Acerto->edit();
    h.AbreNotasFiscais();
}

void TF_AbaDevolucoes::gravaDevolucoes(double sinal, const std::function<void(dataset::Query&)>& passos)
{
    TF_FaturamentoDetalhe& h = cabecalho();
    // Remembered because the step runs with "A"; both the normal end and the failure path put the
    // old value back.
    const QString situacao = h.situacao_acerto;
    db::Session& s = Database1();
    try {
        // Declared inside the try, so an exception destroys the scope before the catch block runs,
        // and the rereading there sees the data without this step.
        db::TransactionScope t(s);
        // The undo comes first and its results are loaded at once, because the posts further on
        // write the settlement row and the retentions are recalculated only at the end.
        retencoes("DESFAZER");
        refrescaValores();
        h.situacao_acerto = QStringLiteral("A");
        Q_Devolucao->applyUpdates();
        h.gerando_acerto = true;
        dataset::Query& q = *h.Q_Acerto;
        if (q.state() == dataset::State::Browse)
            q.edit();
        // Returns added to the settlement's own invoice move its gross and net values.
        if (!pessoaJuridica() && somaDevolucao()) {
            // sinal is 1 for a saved line and -1 for a deleted one: with a gross value of 10000
            // and a return of 500, saving gives 10500 and deleting brings it back to 10000.
            const double v = sinal * detalhe_.vValorDevolucao;
            q.fieldByName(QStringLiteral("VALOR_BRUTO")).setValue(acerto("VALOR_BRUTO").toDouble() + v);
            q.fieldByName(QStringLiteral("VALOR_LIQUIDO")).setValue(acerto("VALOR_LIQUIDO").toDouble() + v);
        }
        // Runs after the lines are written and before the retentions are calculated, so it works
        // on the new set of lines, and a failure inside it undoes the whole step.
        passos(q);
        retencoes("CALCULAR");
        t.commit();
        // The caches are released only after the commit; done earlier, they would treat rows as
        // stored that a failure could still take back.
        q.commitUpdates();
        Q_Devolucao->commitUpdates();
    } catch (...) {
        // Nothing of the step stayed: the lines and the settlement are read again.
        h.situacao_acerto = situacao;
        Q_Devolucao->cancelUpdates();
        reabreAcerto();
        AtivaDevolucoes();
        // Passed on so the caller learns of the failure; the signal and the statements after
        // gravaDevolucoes are then skipped.
        throw;
    }
    h.situacao_acerto = situacao;
    reabreAcerto();
    estadoFinanceiro();
}

void TF_AbaDevolucoes::postaAcerto(dataset::Query& q)
{
    // The settlement's checks and its invoice update run with the post.
    q.post();
    q.applyUpdates();
    if (detalhe_.OnCommit)
        detalhe_.OnCommit(false);
}

void TF_AbaDevolucoes::depoisDeGravar()
{
    // Set before gravaDevolucoes, which adds it to the gross and net values when returns are
    // summed into the settlement's own invoice.
    detalhe_.vValorDevolucao = linha("VALOR_TOTAL").toDouble();
    const QVariant financeiro = cmbDevolucaoFinanceiraDefault->currentData();
    // Kept in a variable because gravaDevolucoes reloads the settlement before the statement that
    // uses it below.
    const QVariant id = acerto("ID_ACERTO");
    gravaDevolucoes(1, [&](dataset::Query& q) {
        q.fieldByName(QStringLiteral("DEVOLUCAO_FINANCEIRA")).setValue(financeiro);
        // The settlement, now with its financial treatment, is written before the return invoice
        // is generated from it.
        postaAcerto(q);
        invoicing::GeraDevolucao(Database1(), invoicing::ContextoDevolucaoDe(cabecalho()));
    });
    // Comes after the commit, so the apportionment works on the stored lines and the recalculated
    // retentions.
    executa(sql::RateioFunruralTributacao(), ParametrosNumericos({{"ID_ACERTO", id}}));
    emit devolucoesAlteradas();
}

void TF_AbaDevolucoes::antesDeExcluir()
{
    confereNotasDevolucao(true);
    // Taken while the line still exists; in depoisDeExcluir the current row is another one or
    // none, and the amount has to be subtracted there.
    detalhe_.vValorDevolucao = linha("VALOR_TOTAL").toDouble();
}

void TF_AbaDevolucoes::depoisDeExcluir()
{
    gravaDevolucoes(-1, [&](dataset::Query& q) {
        // While lines remain, the return invoice is generated again from them; once the last one
        // is gone, the invoice itself is deleted.
        if (!Q_Devolucao->isEmpty())
            invoicing::GeraDevolucao(Database1(), invoicing::ContextoDevolucaoDe(cabecalho()));
        else
            invoicing::ExcluiNotaDevolucao(acerto("ID_ACERTO"));
        // Only a settlement that is not of a legal person has its payment forms adjusted, with
        // VALOR passed as null and not as an amount.
        if (!pessoaJuridica())
            executa(sql::AbatimentoFormasPagamentoGrade(), ParametrosNumericos({{"ID_ACERTO", acerto("ID_ACERTO")}})
                                                          .set(QStringLiteral("VALOR"), QVariant(), db::FieldType::Float));
        // Here the settlement is posted last, after the invoice step, whereas saving a line posts
        // it first.
        postaAcerto(q);
    });
}

} // namespace trelm
