// "Detalhe do Acerto": the payment lines, advances and occurrences of the selected settlement
// invoice ("Pagamento", "Adiantamentos", "Ocorrências").

#include "invoicing/U_ItemFaturamentoDetalhe.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/ConsultaDetalhe.h"
#include "invoicing/ItemAcertoSQL.h"
#include "invoicing/JanelasAcerto.h"
#include "invoicing/NotaAcertoSQL.h"
#include "invoicing/PagamentoAcertoSQL.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/RegrasPagamentoAcerto.h"
#include "invoicing/U_DetalheAcertoFormaPagamento.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_FaturamentoDetalheDesconto.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace trelm {

namespace sql = invoicing::pagamento_acerto_sql;
using invoicing::Redonda;

using invoicing::detalhe::executa;
using invoicing::detalhe::numeros;
using invoicing::detalhe::primeiro;

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// Covers both an altered and a freshly inserted row. The occurrence handlers test it before they
// write fields or post, so a row that is merely being browsed is left alone.
bool emEdicao(const dataset::Query& q) { return q.state() == dataset::State::Edit || q.state() == dataset::State::Insert; }

} // namespace

// Hands out a reference to one function object shared by all instances of this window; it is
// created empty on the first call. Code that assigns through the reference replaces the built-in
// parameters dialog in SpeedButton3Click, which falls back to that dialog while the object is
// empty.
std::function<bool(TF_ItemFaturamentoDetalhe&)>& TF_ItemFaturamentoDetalhe::ParametrosAcerto()
{
    static std::function<bool(TF_ItemFaturamentoDetalhe&)> janela;
    return janela;
}

// Ties the datasets' events, the grids' colours and the buttons to the methods below. The datasets
// and grids must exist already, as they are used without a test. Run it once per window: the
// connections are made to lambdas, so a second run would add them again and one click would act
// twice.
void TF_ItemFaturamentoDetalhe::ligaPagamentos()
{
    Q_FormaPagamento->afterInsert = [this](dataset::Query&) { Q_FormaPagamentoAfterInsert(); };
    Q_FormaPagamento->beforePost = [this](dataset::Query&) { Q_FormaPagamentoBeforePost(); };
    // The column layout depends on the values of the current line, so it is worked out again
    // whenever another line becomes current.
    Q_FormaPagamento->afterScroll = [this](dataset::Query&) { AjustaColunasPagamento(); };
    // The names are looked up with findField and tested, so a column that the query does not
    // return is skipped.
    Q_FormaPagamento->afterOpen = [](dataset::Query& f) {
        for (const char* c : {"VALOR", "VALOR_BRUTO", "VALOR_ADIANTAMENTO", "VALOR_OCORRENCIA", "VALOR_ABATIMENTO_DEV", "VALOR_LIQUIDO",
                              "CAIXA_DISPONIVEL", "PERCENTAGEM"})
            if (dataset::Field* campo = f.findField(QString::fromLatin1(c)))
                campo->displayFormat = QStringLiteral("##,###,##0.00");
    };
    // A line over the day's purchase cash shows in red while the cash control is on.
    DBGrid2->model()->foreground = [this](int linha, int) -> std::optional<QColor> {
        if (parametro("ATIVA_ALCADA_COMPRA") == 1 &&
            Q_FormaPagamento->valueAt(linha, QStringLiteral("STATUS_CX")).toString() == QLatin1String("Excedido"))
            return QColor(Qt::red);
        return std::nullopt;
    };
    Q_AdiantamentosNotaEntrada->afterOpen = [](dataset::Query& a) {
        for (const char* c : {"VALOR", "VALOR_RESSARCIMENTO"})
            a.fieldByName(QString::fromLatin1(c)).displayFormat = QStringLiteral("##,###,##0.00");
    };
    // A deleted advance is written to the database at once. The dataset's pending changes are
    // confirmed after the database commit, so a failed write still leaves the deletion pending in
    // memory.
    Q_AdiantamentosNotaEntrada->afterDelete = [](dataset::Query& a) {
        db::TransactionScope transacao(*a.session());
        a.applyUpdates();
        transacao.commit();
        a.commitUpdates();
    };
    Q_OcorrenciaAcerto->afterInsert = [this](dataset::Query&) { Q_OcorrenciaAcertoAfterInsert(); };
    Q_OcorrenciaAcerto->beforePost = [this](dataset::Query&) { Q_OcorrenciaAcertoBeforePost(); };
    Q_OcorrenciaAcerto->afterPost = [this](dataset::Query&) { Q_OcorrenciaAcertoAfterPost(); };
    Q_OcorrenciaAcerto->beforeDelete = [this](dataset::Query&) { Q_OcorrenciaAcertoBeforeDelete(); };
    Q_OcorrenciaAcerto->afterDelete = [this](dataset::Query&) { Q_OcorrenciaAcertoAfterDelete(); };
    // Debits show in red and credits in blue. TIPO is read for the row being painted, not for the
    // current one, and a row without either letter gets no colour of its own.
    DBGrid4->model()->foreground = [this](int linha, int) -> std::optional<QColor> {
        const QString tipo = Q_OcorrenciaAcerto->valueAt(linha, QStringLiteral("TIPO")).toString();
        if (tipo == QLatin1String("D"))
            return QColor(Qt::red);
        if (tipo == QLatin1String("C"))
            return QColor(Qt::blue);
        return std::nullopt;
    };
    // Leaving the code cell sideways looks the code up. Moving up or down within the code column
    // keeps the column number and triggers nothing. The call is guarded because DBGrid4ColExit may
    // abort, and an exception must not escape into Qt's signal handling.
    connect(DBGrid4->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (anterior.isValid() && atual.column() != anterior.column() &&
                    anterior.column() == DBGrid4->model()->columnOf(QStringLiteral("CODIGO_OCORRENCIA")))
                    ui::guarded([this] { DBGrid4ColExit(); })();
            });
    // The widget context limits F3 to the moments when the grid's view has the focus, so the key
    // stays free for the rest of the window.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), DBGrid4->view(), nullptr, nullptr, Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, this, ui::guarded([this] { PesquisaOcorrencia(); }));
    // The code's cell button opens the same pick list.
    ui::GridColumn& codigo = DBGrid4->model()->column(DBGrid4->model()->columnOf(QStringLiteral("CODIGO_OCORRENCIA")));
    codigo.kind = ui::GridColumn::ButtonEdit;
    codigo.onButton = [this] { PesquisaOcorrencia(); };

    using A = AcaoPagamento;
    // Buttons, double click and menu actions all end in the same method with a different action,
    // so the checks at its start hold for every way in.
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(A::Inclui); }));
    connect(SpeedButton5, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(A::Altera); }));
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(A::Exclui); }));
    connect(DBGrid2->view(), &QTableView::doubleClicked, this, ui::guarded([this] { SpeedButton1Click(A::Altera); }));
    // The menu actions may be null, unlike the buttons, hence the test before each connection.
    if (Adiciona1)
        connect(Adiciona1, &QAction::triggered, this, ui::guarded([this] { SpeedButton1Click(A::Inclui); }));
    if (Modifica1)
        connect(Modifica1, &QAction::triggered, this, ui::guarded([this] { SpeedButton1Click(A::Altera); }));
    if (Exclui1)
        connect(Exclui1, &QAction::triggered, this, ui::guarded([this] { SpeedButton1Click(A::Exclui); }));
    connect(SpeedButton3, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton3Click(); }));
    connect(SpeedButton8, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton8Click(); }));
    connect(SpeedButton7, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton7Click(); }));
    connect(SpeedButton10, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton10Click(); }));
}

// Reloads the settlement header and returns to the same settlement. The id is read before the
// reload, because afterwards the current row may be a different one. The header ends in edit
// state, ready for further values to be put into its fields.
void TF_ItemFaturamentoDetalhe::recarregaCabecalho()
{
    const QVariant id = acerto("ID_ACERTO");
    cabecalho_->AtivaQueryAcerto();
    cabecalho_->Q_Acerto->locate(QStringLiteral("ID_ACERTO"), id);
    if (cabecalho_->Q_Acerto->state() == dataset::State::Browse)
        cabecalho_->Q_Acerto->edit();
}

// Stores the header and leaves it open for editing again. OnCommit runs between the write and the
// commit, so a failure in it also stops the header from being committed.
void TF_ItemFaturamentoDetalhe::gravaCabecalho()
{
    dataset::Query* q = cabecalho_->Q_Acerto;
    if (q->state() == dataset::State::Browse)
        q->edit();
    {
        db::TransactionScope transacao(*q->session());
        q->post();
        q->applyUpdates();
        OnCommit(false);
        transacao.commit();
    }
    // Comes after the transaction block: had the write thrown, the header's changes would still be
    // pending instead of being taken as stored.
    q->commitUpdates();
    q->edit();
}

// --- payment lines -----------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::SpeedButton1Click(AcaoPagamento acao)
{
    // The double click and the menu actions reach this method without passing through the button,
    // so the button's enabled state is tested here to hold for them too.
    if (!SpeedButton1->isEnabled())
        return;
    const QVariant idAcerto = acerto("ID_ACERTO");
    // A closed settlement, one with settled titles or one with a return keeps its payment lines as
    // they are; the editor is not even created.
    if (AcertoJaEncerrado() || invoicing::TituloBaixadoAcerto(true, idAcerto) || ExisteDevolucao(idAcerto))
        return;
    if (!Q_AcertoNotaFiscal->isActive() || Q_AcertoNotaFiscal->isEmpty()) {
        ui::error(QStringLiteral("Necessário informar a nota fiscal do produtor antes de informar a forma de pagamento !"));
        return;
    }
    {
        // While the editor is alive, Q_FormaPagamentoBeforePost reads the old values, the base and
        // the species through F_DetalheAcertoFormaPagamento. The block destroys the editor before
        // the invoices are opened again.
        std::unique_ptr<TF_DetalheAcertoFormaPagamento> editor(new TF_DetalheAcertoFormaPagamento(this));
        F_DetalheAcertoFormaPagamento = editor.get();
        switch (acao) {
        case AcaoPagamento::Inclui:
            // Must be set before the editor can post: Q_FormaPagamentoBeforePost takes "N" for a
            // new line and any other text for an alteration.
            situacao_pagamento = QStringLiteral("N");
            editor->NovoRegistro(*Q_FormaPagamento);
            break;
        case AcaoPagamento::Altera:
            if (Q_FormaPagamento->isEmpty())
                break;
            situacao_pagamento = QStringLiteral("A");
            editor->AlteraRegistro(*Q_FormaPagamento);
            break;
        case AcaoPagamento::Exclui:
            if (!Q_FormaPagamento->isEmpty())
                editor->ExcluiRegistro(*Q_FormaPagamento, true, 0);
            break;
        case AcaoPagamento::Nenhuma:
            break;
        }
    }
    // Runs after every action, also when there was no line to alter or delete, and the header is
    // then put back into edit state if the reopening left it browsing.
    AbreNotasFiscais();
    if (cabecalho_->Q_Acerto->state() == dataset::State::Browse)
        cabecalho_->Q_Acerto->edit();
}

// Fills in the keys of a new line. The sequence number is drawn before the line is posted, and the
// line is tied to the current invoice, whose number Q_FormaPagamentoBeforePost later uses to read
// the totals.
void TF_ItemFaturamentoDetalhe::Q_FormaPagamentoAfterInsert()
{
    dataset::Query& f = *Q_FormaPagamento;
    f.fieldByName(QStringLiteral("ID_ACERTO_FORMA_PAGAMENTO")).setValue(ProximoSequencial("TRELM_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
    f.fieldByName(QStringLiteral("ID_ACERTO")).setValue(acerto("ID_ACERTO"));
    f.fieldByName(QStringLiteral("SITUACAO_PAGAMENTO")).setValue(QStringLiteral("C"));
    f.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(notaAtual("SEQUENCIAL_NOTA_ENTRADA"));
}

// Checks and completes a line before it is posted. A refusal shows its message and aborts, which
// leaves the line in edit state for correction. The order matters: the percentage limit is tested
// first, and the values are worked out afterwards from the same percentage.
void TF_ItemFaturamentoDetalhe::Q_FormaPagamentoBeforePost()
{
    dataset::Query& f = *Q_FormaPagamento;
    auto campo = [&f](const char* nome) -> dataset::Field& { return f.fieldByName(QString::fromLatin1(nome)); };
    TF_DetalheAcertoFormaPagamento* editor = F_DetalheAcertoFormaPagamento;
    const QVariant idAcerto = acerto("ID_ACERTO");
    // The percentages and values are totalled per settlement and invoice together, so the lines of
    // another invoice in the same settlement do not count against this one.
    const db::Params daNota = numeros({{"ID_ACERTO", idAcerto}, {"SEQUENCIAL_NOTA_ENTRADA", campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    // 1. The invoice's percentages.
    const bool alterando = situacao_pagamento != QLatin1String("N");
    // The stored sum is read before this post reaches the database, so for an altered line the
    // rule also receives the old percentage. It comes from the editor when one is open, otherwise
    // from the field's value before the change.
    const double anterior = editor ? editor->porcentagem_anterior : campo("PERCENTAGEM").oldValue().toDouble();
    if (invoicing::PorcentagemExcedida(primeiro(executa(sql::SomaPorcentagem(), daNota)), campo("PERCENTAGEM").asFloat(), alterando,
                                       anterior)) {
        ui::information(QStringLiteral("Porcentagem não deve ultrapassar a 100% !"));
        platform::silentAbort();
    }
    // 2. The due date on a working day.
    if (parametro("ATIVA_ALCADA_COMPRA") == 1 && !campo("DATA").isNull()) {
        // The query receives the company and the typed date and answers with a date. An empty
        // answer, or one on the same day, leaves DATA untouched. If a Saturday is typed and the
        // answer is the Monday after it, DATA becomes that Monday at midnight, since an empty
        // QTime counts as 00:00.
        db::Params d;
        d.set("codigo_empresa", empresa(), db::FieldType::Float);
        d.set("data", campo("DATA").value(), db::FieldType::DateTime);
        const db::Result util = executa(sql::DiaUtil(QStringLiteral("/*PRG# 3331*/")), d);
        if (util.rowCount() && !util.value(0, 0).isNull() && util.value(0, 0).toDate() != campo("DATA").asDateTime().date())
            campo("DATA").setValue(QDateTime(util.value(0, 0).toDate(), QTime()));
    }
    // 3. to 5. Percentage and value against the base.
    const double base = editor ? editor->BaseLinhas() : acerto("VALOR_LIQUIDO").toDouble();
    // The line's figures are copied into plain structures, so the calculation works without the
    // dataset and the record changes only after the result has been accepted.
    invoicing::LinhaPagamento linha;
    linha.porcentagem = campo("PERCENTAGEM").asFloat();
    linha.valor = campo("VALOR").asFloat();
    linha.valorOcorrencia = campo("VALOR_OCORRENCIA").asFloat();
    linha.valorAdiantamento = campo("VALOR_ADIANTAMENTO").asFloat();
    invoicing::EdicaoPagamento edicao;
    edicao.valorAnterior = editor ? editor->valor_anterior : campo("VALOR").oldValue().toDouble();
    edicao.porcentagemDigitada = editor && editor->PorcentagemDigitada();
    // Without an editor there is no occurrence total at hand and zero is passed, while the advance
    // total is read from the header in both cases.
    edicao.valorOcorrenciaAcerto = editor ? editor->VvalorOcorrencia : 0;
    edicao.adiantamentoAcerto = acerto("VALOR_ADIANTAMENTO").toDouble();
    const std::optional<invoicing::LinhaPagamento> r =
        invoicing::CalculaLinhaPagamento(linha, edicao, base, primeiro(executa(sql::ValorTotalLinhas(), daNota)));
    // An empty result means that the line does not fit into the base. None of the calculated
    // values has been written to the record at this point.
    if (!r) {
        ui::error(QStringLiteral("Valor ultrapassou o Valor Total da Nota Fiscal! "));
        platform::silentAbort();
    }
    // Only figures that the calculation changed are written back. An untouched figure is a plain
    // copy, so the exact comparison of doubles holds here.
    if (r->porcentagem != linha.porcentagem)
        campo("PERCENTAGEM").setValue(r->porcentagem);
    if (r->valor != linha.valor)
        campo("VALOR").setValue(r->valor);
    // Advance and occurrence are written as a pair: a change in one of them sets both, so the
    // record takes the two from the same calculation.
    if (r->valorAdiantamento != linha.valorAdiantamento || r->valorOcorrencia != linha.valorOcorrencia) {
        campo("VALOR_ADIANTAMENTO").setValue(r->valorAdiantamento);
        campo("VALOR_OCORRENCIA").setValue(r->valorOcorrencia);
    }
    // 6. The species chosen in the editor.
    if (editor)
        campo("SEQUENCIAL_ESPECIE_TITULO").setValue(editor->EspecieEscolhida());
    // 7. Under the unified chart of accounts the account must be a leaf ledger account of the company.
    const int unificado = editor ? editor->plano_contas_unificado : BuscaConfig("plano_contas_unificado").toInt();
    // A line without an account passes this step. With one, a zero from the query means that no
    // acceptable account was found for this company, and the post is refused.
    if (unificado == 1 && !campo("CODIGO_EMPENHO").isNull() &&
        primeiro(executa(sql::ContaContabilValida(),
                         numeros({{"CODIGO_EMPENHO", campo("CODIGO_EMPENHO").value()}, {"CODIGO_EMPRESA", empresa()}}))) == 0) {
        ui::error(QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                                 "Plano de Contas! "));
        platform::silentAbort();
    }
}

// Lays out the payment grid for the current line in two passes. The first looks at advance and
// occurrence, the second at the return deduction, and the second overrides the first. With advance
// 0, occurrence 0 and deduction 50, the first pass hides the gross value and sets wide columns;
// the second shows the gross value and the deduction again and sets the narrow widths.
void TF_ItemFaturamentoDetalhe::AjustaColunasPagamento()
{
    if (!Q_FormaPagamento->isActive() || Q_FormaPagamento->isEmpty())
        return;
    QTableView* v = DBGrid2->view();
    ui::GridModel* m = DBGrid2->model();
    // Some column names here carry accents, so they are converted from UTF-8; a Latin-1 conversion
    // would garble them and the column would not be found.
    auto coluna = [m](const char* campo) { return m->columnOf(QString::fromUtf8(campo)); };
    // The width goes into both the model's column and the view, so that the two do not drift
    // apart.
    auto largura = [&](const char* campo, int pixels) {
        m->column(coluna(campo)).width = pixels;
        v->setColumnWidth(coluna(campo), pixels);
    };
    // Names and widths are matched by position: "Forma Pagamento" gets 74, "DATA" gets 78. A
    // column added to one list needs its width in the other and a new loop limit.
    const char* oito[] = {"Forma Pagamento", "Descrição Espécie Titulo", "PERCENTAGEM", "DATA",
                          "VALOR_BRUTO", "VALOR_ADIANTAMENTO", "VALOR_OCORRENCIA", "VALOR_ABATIMENTO_DEV"};
    const int larguras[] = {74, 95, 80, 78, 70, 80, 82, 90};
    auto oitoLarguras = [&] {
        for (int i = 0; i < 8; ++i)
            largura(oito[i], larguras[i]);
    };
    // One part other than zero is enough to show all three columns, so the gross value appears
    // next to whatever is taken from it or added to it.
    const bool partes = Q_FormaPagamento->fieldByName(QStringLiteral("VALOR_ADIANTAMENTO")).asFloat() != 0 ||
                        Q_FormaPagamento->fieldByName(QStringLiteral("VALOR_OCORRENCIA")).asFloat() != 0;
    for (const char* c : {"VALOR_BRUTO", "VALOR_ADIANTAMENTO", "VALOR_OCORRENCIA"})
        v->setColumnHidden(coluna(c), !partes);
    if (partes) {
        oitoLarguras();
    } else {
        largura("Forma Pagamento", 120);
        largura("Descrição Espécie Titulo", 200);
        largura("PERCENTAGEM", 100);
        largura("DATA", 100);
        largura("VALOR_ABATIMENTO_DEV", 130);
    }
    if (Q_FormaPagamento->fieldByName(QStringLiteral("VALOR_ABATIMENTO_DEV")).asFloat() <= 0) {
        v->setColumnHidden(coluna("VALOR_ABATIMENTO_DEV"), true);
    } else {
        // The first pass hides the gross value when the line has neither advance nor occurrence,
        // so it has to be shown again beside the deduction.
        v->setColumnHidden(coluna("VALOR_BRUTO"), false);
        oitoLarguras();
        v->setColumnHidden(coluna("VALOR_ABATIMENTO_DEV"), false);
        largura("VALOR_LIQUIDO", 90);
    }
}

// --- advances ----------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::SpeedButton3Click()
{
    // Lets the user choose advances, links the chosen ones to the invoice and stores the new
    // totals. The retentions are undone before the choice and computed again afterwards, whether
    // the choice succeeds or fails.
    if (!SpeedButton3->isEnabled())
        return;
    const QVariant idAcerto = acerto("ID_ACERTO");
    if (AcertoJaEncerrado() || invoicing::TituloBaixadoAcerto(true, idAcerto) || ExisteDevolucao(idAcerto))
        return;
    if (!Q_AcertoNotaFiscal->isActive() || Q_AcertoNotaFiscal->isEmpty()) {
        ui::error(QStringLiteral("Necessário informar a nota fiscal do produtor antes de informar o adiantamento !"));
        return;
    }
    AtivaQuery();
    // Tested before the retentions are undone, so a refusal at this point has nothing to restore.
    if (Q_LotesAbatidos->isEmpty()) {
        ui::warning(QStringLiteral("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto."), kAtencao);
        return;
    }
    // From here on each way out has to compute the retentions again: the catch block does it for
    // failures, and the lines after it for the normal end.
    DesfazRetencoes();
    try {
        if (ParametrosAcerto()) {
            ParametrosAcerto()(*this);
        } else {
            TF_FaturamentoDetalheDesconto parametros(TF_FaturamentoDetalheDesconto::AcertoComum(this), this);
            parametros.situacao_lote = QStringLiteral("C");
            ui::showModal(parametros);
        }
        // Only for a settlement with this mark are the pending advances of the purchase order
        // copied to the invoice here. Otherwise the method goes straight on to the totals.
        if (acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 1) {
            const QVariant ordem = cabecalho_->OrdemCompra();
            const db::Result pendentes = executa(sql::TempAdiantamentos(), numeros({{"ID_ORDEM_COMPRA_GADO", ordem}}));
            if (pendentes.rowCount() > 0) {
                // The invoice row in memory may lack the entry number, so it is then read from the
                // database by the row's own id.
                QVariant nota = notaAtual("SEQUENCIAL_NOTA_ENTRADA");
                if (nota.isNull())
                    nota = executa(sql::NotaDaLinha(), numeros({{"ID_ACERTO_NOTA_FISCAL", notaAtual("ID_ACERTO_NOTA_FISCAL")}})).value(0, 0);
                // The abort leaves through the outer catch, which computes the retentions again.
                // The pending rows are kept, because the block that clears them has not been
                // entered yet.
                if (nota.isNull() || nota.toDouble() == 0) {
                    ui::error(QStringLiteral("Não existe Nota de Entrada gerada para lançar Adiantamentos!"), QStringLiteral("Atenção!"));
                    platform::silentAbort();
                }
                try {
                    // The scope lies inside the try, so it has already ended when the handler
                    // runs. The handler's deletion of the pending rows is therefore not undone
                    // together with the inserts.
                    db::TransactionScope transacao(Database1());
                    for (int i = 0; i < pendentes.rowCount(); ++i) {
                        // The columns are read by position, so they must follow the order of the
                        // query's select list. A 1 in column 3 marks a payable: its number comes
                        // from column 4 and the purchase advance stays empty. Otherwise column 5
                        // gives the purchase advance and the payable stays empty.
                        const bool titulo = pendentes.value(i, 3).toDouble() == 1;
                        // Empty columns of the pending row stay empty in the advance row.
                        db::Params p;
                        auto poeNumero = [&p](const char* nome, const QVariant& v) { p.set(nome, v, db::FieldType::Float); };
                        poeNumero("ID_ADIANTAMENTO_NOTA_ENTRADA", ProximoSequencial("trelm_pec.sq_adiantamento_nota_entrada"));
                        poeNumero("SEQUENCIAL_NOTA_ENTRADA", nota);
                        poeNumero("CODIGO_EMPENHO", pendentes.value(i, 0));
                        poeNumero("VALOR", pendentes.value(i, 1));
                        poeNumero("VALOR_RESSARCIMENTO", pendentes.value(i, 2));
                        poeNumero("SEQUENCIAL_TITULO_PAGAR", titulo ? pendentes.value(i, 4) : QVariant());
                        poeNumero("ID_ADIANTAMENTO_COMPRA_GADO", titulo ? QVariant() : pendentes.value(i, 5));
                        executa(sql::InsereAdiantamentoNota(), p);
                        if (titulo)
                            executa(sql::VinculaTituloNota(),
                                    numeros({{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"SEQUENCIAL_TITULO_PAGAR", pendentes.value(i, 4)}}));
                    }
                    transacao.commit();
                } catch (const std::exception& e) {
                    // The inserts went back with their transaction; only the choice goes too. The
                    // advances linked to the invoice before stay, with their payables.
                    executa(sql::ExcluiTempAdiantamentos(), numeros({{"ID_ORDEM_COMPRA_GADO", ordem}}));
                    throw std::runtime_error("Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): \r" + std::string(e.what()));
                }
            }
            // Once copied, the pending rows are removed; if they stayed, the next run would insert
            // the same advances a second time.
            executa(sql::ExcluiTempAdiantamentos(), numeros({{"ID_ORDEM_COMPRA_GADO", ordem}}));
        }
    } catch (...) {
        // The outer catch restores what the start of the method took away, then passes the error
        // on to the guarded caller.
        CalculaRetencoes();
        AbreNotasFiscais();
        throw;
    }
    CalculaRetencoes();
    AbreNotasFiscais();
    // The totals are read back from the database instead of being summed from the rows just added,
    // so advances linked earlier are counted too. Column 0 is the advance, column 1 the
    // reimbursement.
    const db::Result totais = executa(sql::AdiantamentosAcerto(), numeros({{"ID_ACERTO", idAcerto}}));
    poe("VALOR_ADIANTAMENTO", totais.value(0, 0));
    poe("VALOR_RESSARCIMENTO", totais.value(0, 1));
    gravaCabecalho();
    habilitaTxtTotais();
}

void TF_ItemFaturamentoDetalhe::SpeedButton8Click()
{
    // Deletes the listed advances and recomputes the settlement without them. Deletion,
    // recomputation and header are written under one transaction, and the flags set on the shared
    // header object are cleared on success and on failure alike.
    if (!SpeedButton8->isEnabled())
        return;
    if (AcertoJaEncerrado())
        return;
    const QVariant idAcerto = acerto("ID_ACERTO");
    // Starts from the header's total and drops by the share of each deleted advance: with 300 in
    // the header and rows of 100 and 50, 150 is stored.
    double ressarcimento = acerto("VALOR_RESSARCIMENTO").toDouble();
    if (invoicing::TituloBaixadoAcerto(true, idAcerto) || ExisteDevolucao(idAcerto))
        return;
    if (!Q_AdiantamentosNotaEntrada->isActive() || Q_AdiantamentosNotaEntrada->isEmpty() ||
        ui::messageBox(QStringLiteral("Confirma a Exclusão dos Adiantamentos deste Acerto?"), kAtencao, ui::Icon::Warning,
                       ui::Yes | ui::No) == ui::mrNo)
        return;
    // Whatever happens below, the retentions are computed again, and the totals shown are
    // those they leave stored.
    struct Recalcula {
        TF_ItemFaturamentoDetalhe* d;
        // Declared before the retentions are undone, so it also runs if that step throws. Both
        // calls are guarded separately: an exception leaving a destructor would end the program,
        // and a failed recomputation must not keep the totals from being refreshed.
        ~Recalcula()
        {
            ui::guard([this] { d->CalculaRetencoes(); });
            ui::guard([this] { d->habilitaTxtTotais(); });
        }
    } recalcula{this};
    DesfazRetencoes();
    cabecalho_->gerando_acerto = true;
    try {
        db::TransactionScope transacao(Database1());
        dataset::Query& a = *Q_AdiantamentosNotaEntrada;
        // Reopened so that the loop runs over what is stored now. The rows are deleted by direct
        // SQL and not through the dataset, so its count and positions stay fixed while the loop
        // goes on.
        a.close();
        a.open();
        for (int i = 0; i < a.recordCount(); ++i) {
            executa(sql::ExcluiAdiantamentoNota(), numeros({{"ID_ADIANTAMENTO_NOTA_ENTRADA", a.valueAt(i, QStringLiteral("ID_ADIANTAMENTO_NOTA_ENTRADA"))}}));
            ressarcimento -= a.valueAt(i, QStringLiteral("VALOR_RESSARCIMENTO")).toDouble();
        }
        // Read after the deletions and inside the same transaction, so it holds just the advances
        // that the settlement still has.
        const double restante = primeiro(executa(sql::AdiantamentosAcerto(), numeros({{"ID_ACERTO", idAcerto}})));
        // The settlement recomputed over its batches without the expense and the ICMS advance,
        // less what is left of the advances.
        cabecalho_->desconto_pf = 0;
        cabecalho_->adiantamento = 0;
        cabecalho_->adiantamento_compra = restante;
        // Tells the recomputation that it runs because of a deletion. It is set just for this
        // call, and the catch block clears it too if the call throws.
        cabecalho_->exclusao = 1;
        calculaEGrava(LoteAtual().toDouble(), true);
        cabecalho_->exclusao = 0;
        // The freight ICMS of origin stays as the recomputation left it: the values just worked
        // out hold it, and the invoice's items spread it again from this column.
        poe("VALOR_ADIANTAMENTO", restante);
        poe("ADIANTAMENTO_COMPRA", 0);
        poe("VALOR_DESPESAS", 0);
        poe("VALOR_RESSARCIMENTO", ressarcimento);
        gravaCabecalho();
        transacao.commit();
    } catch (...) {
        // The transaction has already been left without a commit when this block runs. The header
        // must be reloaded before the expense and advance are read from it, otherwise they would
        // be the values set by the failed attempt.
        cabecalho_->exclusao = 0;
        cabecalho_->gerando_acerto = false;
        cabecalho_->adiantamento_compra = 0;
        recarregaCabecalho();
        cabecalho_->desconto_pf = acerto("VALOR_DESPESAS").toDouble();
        cabecalho_->adiantamento = acerto("VALOR_ADIANTAMENTO").toDouble();
        AbreNotasFiscais();
        throw;
    }
    cabecalho_->gerando_acerto = false;
    cabecalho_->desconto_pf = 0;
    cabecalho_->adiantamento = 0;
    cabecalho_->adiantamento_compra = 0;
    recarregaCabecalho();
    AbreNotasFiscais();
    habilitaTxtTotais();
}

// --- occurrences ---------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalhe::SpeedButton7Click()
{
    // Opens a blank occurrence row in the grid. The checks come first because the row takes its
    // settlement and invoice from the current records at the moment it is inserted.
    if (!SpeedButton7->isEnabled())
        return;
    if (AcertoJaEncerrado() || invoicing::TituloBaixadoAcerto(true, acerto("ID_ACERTO")))
        return;
    AtivaQuery();
    if (Q_LotesAbatidos->isEmpty()) {
        ui::warning(QStringLiteral("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto."), kAtencao);
        return;
    }
    // A settlement still being inserted, or with id 0, has no stored record that the occurrence
    // could refer to.
    if (acerto("ID_ACERTO").toDouble() == 0 || inserindo()) {
        ui::error(QStringLiteral("Necessário informar o acerto antes de informar a ocorrência da nota fiscal do produtor !"));
        return;
    }
    if (!Q_AcertoNotaFiscal->isActive() || Q_AcertoNotaFiscal->isEmpty()) {
        ui::error(QStringLiteral("Necessário informar a nota fiscal do produtor antes de informar a ocorrência !"));
        return;
    }
    Q_OcorrenciaAcerto->insert();
    DBGrid4->view()->setFocus();
    // The record number counts from zero, as the grid's rows do, so it serves directly as the row
    // index of the new line.
    DBGrid4->view()->setCurrentIndex(DBGrid4->model()->index(Q_OcorrenciaAcerto->recNo(), 0));
}

void TF_ItemFaturamentoDetalhe::SpeedButton10Click()
{
    // Deletes the current occurrence, provided it was typed by hand, and with it the invoice's
    // payables if it was the last one.
    if (!SpeedButton10->isEnabled())
        return;
    const QVariant idAcerto = acerto("ID_ACERTO");
    if (AcertoJaEncerrado() || invoicing::TituloBaixadoAcerto(true, idAcerto) || ExisteDevolucao(idAcerto))
        return;
    dataset::Query& o = *Q_OcorrenciaAcerto;
    if (!o.isActive() || o.isEmpty())
        return;
    // The origin decides: "M", which Q_OcorrenciaAcertoAfterInsert writes, may be deleted here;
    // "A" is refused with a hint at the proper command; any other origin is ignored without a
    // message.
    const QString origem = o.fieldByName(QStringLiteral("ORIGEM")).asString();
    if (origem == QLatin1String("A")) {
        ui::warning(QStringLiteral("Ocorrência de cálculo de TFSA automático deve ser excluído através do \"Desfazer TFSA\"?"), kAtencao);
        return;
    }
    if (origem != QLatin1String("M"))
        return;
    if (ui::messageBox(QStringLiteral("Confirma a exclusão desta Ocorrência?"), QString(), ui::Icon::Warning, ui::Yes | ui::No) !=
        ui::mrYes)
        return;
    // A refused deletion must not cost the invoice its payables: the refusal comes first.
    Q_OcorrenciaAcertoBeforeDelete();
    // The invoice's last hand-typed occurrence takes its payables along, in one unit of work.
    const QVariant nota = notaAtual("SEQUENCIAL_NOTA_ENTRADA");
    // Evaluated before the removal, while the row still counts. With two occurrences in the list
    // the payables stay; with one, they go if the invoice has a number and payables exist.
    const bool comTitulos = o.recordCount() == 1 && !nota.isNull() && ExisteTituloPagar(nota);
    {
        // Leaving this block without the commit also takes back the deletion of the payables, so
        // the two happen together or not at all.
        db::TransactionScope transacao(Database1());
        if (comTitulos)
            ExcluiTitulosAcerto(nota);
        o.remove();
        // The deletion's own step shows why it could not be written and leaves it pending.
        if (!o.updatesPending())
            transacao.commit();
    }
    AbreOcorrencias();
}

// Gives a new row its key and ties it to the settlement and the current invoice. The origin "M"
// marks it as typed by hand, which SpeedButton10Click later requires for deletion.
void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoAfterInsert()
{
    dataset::Query& o = *Q_OcorrenciaAcerto;
    o.fieldByName(QStringLiteral("ID_OCORRENCIA_ACERTO")).setValue(ProximoSequencial("Trelm_Pec.Sq_ocorrencia_acerto"));
    o.fieldByName(QStringLiteral("ID_ACERTO")).setValue(acerto("ID_ACERTO"));
    o.fieldByName(QStringLiteral("ID_ACERTO_NOTA_FISCAL")).setValue(notaAtual("ID_ACERTO_NOTA_FISCAL"));
    o.fieldByName(QStringLiteral("ORIGEM")).setValue(QStringLiteral("M"));
}

// Looks up the typed code and copies its description and type into the row, which must be in edit
// state. An unknown code gives a warning and false, and leaves those fields as they were. The type
// matters beyond display: the balance check and the row's colour depend on it.
bool TF_ItemFaturamentoDetalhe::procuraOcorrencia(dataset::Query& o)
{
    const db::Result r = executa(sql::Ocorrencia(), numeros({{"CODIGO_OCORRENCIA", o.fieldByName(QStringLiteral("CODIGO_OCORRENCIA")).value()}}));
    if (r.rowCount() == 0) {
        ui::warning(QStringLiteral("Código da Ocorrência não cadastrado!"), kAtencao);
        return false;
    }
    o.fieldByName(QStringLiteral("DESCRICAO")).setValue(r.value(0, 0));
    o.fieldByName(QStringLiteral("TIPO")).setValue(r.value(0, 1));
    o.fieldByName(QStringLiteral("DESCRICAO_TIPO")).setValue(r.value(0, 2));
    return true;
}

void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoBeforePost()
{
    dataset::Query& o = *Q_OcorrenciaAcerto;
    auto vazio = [&o](const char* c) { return o.fieldByName(QString::fromLatin1(c)).asString().trimmed().isEmpty(); };
    // A row with date, code and note all blank is dropped without a message. The cancel puts the
    // dataset back into browse state, by which GravaOcorrenciaEmEdicao tells a dropped row from a
    // refused one.
    if (vazio("DATA") && vazio("CODIGO_OCORRENCIA") && vazio("OBSERVACAO")) {
        o.cancel();
        platform::silentAbort();
    }
    // The first missing field stops the post, so the user sees one message at a time, in the order
    // date, code, note.
    for (auto [c, texto] : {std::pair{"DATA", "Data da Ocorrência não informada!"}, std::pair{"CODIGO_OCORRENCIA", "Código da Ocorrência não informado!"},
                            std::pair{"OBSERVACAO", "Observação da Ocorrência não informada!"}})
        if (vazio(c)) {
            ui::warning(QString::fromUtf8(texto), kAtencao);
            platform::silentAbort();
        }
    // Looked up again even if the grid has done so already: the post can come without the code
    // cell being left, and the type used below has to belong to the code being stored.
    if (!procuraOcorrencia(o))
        platform::silentAbort();
    // The query gets the row's own id, while its type and value go to the rule straight from the
    // record, since what is typed now may differ from what is stored.
    const db::Result saldo = executa(sql::SaldoOcorrencias(), numeros({{"ID_ACERTO", acerto("ID_ACERTO")},
                                                                       {"ID_ACERTO_NOTA_FISCAL", notaAtual("ID_ACERTO_NOTA_FISCAL")},
                                                                       {"ID_OCORRENCIA_ACERTO", o.fieldByName(QStringLiteral("ID_OCORRENCIA_ACERTO")).value()}}));
    if (invoicing::OcorrenciasExcedemNota(primeiro(saldo, 0), primeiro(saldo, 1), o.fieldByName(QStringLiteral("TIPO")).asString(),
                                          o.fieldByName(QStringLiteral("VALOR")).asFloat(), notaAtual("VALOR").toDouble())) {
        // Only the wording depends on the kind of settlement; the limit tested is the value of the
        // current invoice in both cases.
        ui::warning(acerto("ACERTO_PESSOA_JURIDICA").toDouble() == 1
                        ? QStringLiteral("O Valor da Nota menos a Soma (Créditos menos Débitos) das Ocorrências não pode ser menor que zero!")
                        : QStringLiteral("O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos) das Ocorrências não pode ser menor "
                                         "que zero!"),
                    kAtencao);
        platform::silentAbort();
    }
}

void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoAfterPost()
{
    // During a save, GravaOcorrenciaEmEdicao writes the row itself inside the save's transaction,
    // so nothing may be written or reloaded here.
    if (ocorrenciaNaGravacao_)
        return;
    // The settlement's next post must not be taken for a new or changed settlement.
    const QString situacao = cabecalho_->situacao_acerto;
    cabecalho_->situacao_acerto.clear();
    dataset::Query& o = *Q_OcorrenciaAcerto;
    try {
        db::TransactionScope transacao(*o.session());
        o.applyUpdates();
        transacao.commit();
        o.commitUpdates();
    } catch (...) {
        // A row that could not be stored is dropped from the pending changes, and the settlement's
        // status is put back before the error goes on.
        o.cancelUpdates();
        cabecalho_->situacao_acerto = situacao;
        throw;
    }
    Q_FormaPagamento->close();
    Q_FormaPagamento->open();
    recarregaCabecalho();
}

// Brings an occurrence still being typed into the running save. The result is true when something
// was written; those changes stay pending until ConfirmaOcorrencias is called.
bool TF_ItemFaturamentoDetalhe::GravaOcorrenciaEmEdicao()
{
    dataset::Query& o = *Q_OcorrenciaAcerto;
    if (!o.isActive())
        return false;
    if (emEdicao(o)) {
        // Silences Q_OcorrenciaAcertoAfterPost during the post. It is reset on each way out,
        // otherwise later posts made in the grid would no longer be written.
        ocorrenciaNaGravacao_ = true;
        try {
            o.post();
        } catch (const platform::Abort&) {
            ocorrenciaNaGravacao_ = false;
            // A blank row goes away and the save goes on; a refused one stops it with its message.
            if (o.state() != dataset::State::Browse)
                throw;
        } catch (...) {
            ocorrenciaNaGravacao_ = false;
            throw;
        }
        ocorrenciaNaGravacao_ = false;
    }
    // Looks at pending changes as a whole and not just at the row posted above, so a row left
    // pending by an earlier rolled-back save is written as well.
    if (!o.updatesPending())
        return false;
    // Inside the save's transaction: its rollback undoes the row and leaves it pending.
    o.applyUpdates();
    return true;
}

// Belongs after the commit of the save. Called earlier, it would mark the rows as stored, and a
// rollback would then leave nothing pending to write again.
void TF_ItemFaturamentoDetalhe::ConfirmaOcorrencias() { Q_OcorrenciaAcerto->commitUpdates(); }

// Rereads the payment lines and returns to about the same place. With unsaved changes it does
// nothing, because closing the dataset would lose them.
void TF_ItemFaturamentoDetalhe::ReabreFormasPagamento()
{
    dataset::Query& f = *Q_FormaPagamento;
    if (!f.isActive() || f.updatesPending())
        return;
    const int linha = f.recNo();
    f.close();
    f.open();
    // The position is limited to the last line that remains: from position 3, with two lines left,
    // it goes to min(3, 1) = 1. Position 0 needs no move, and an empty list is left alone.
    if (linha > 0 && f.recordCount() > 0)
        f.setRecNo(std::min(linha, f.recordCount() - 1));
}

// Blocks the deletion of an occurrence that carries a withholding id, in companies set to country
// code 5860. It runs both from SpeedButton10Click, before the payables are touched, and as the
// dataset's own event.
void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoBeforeDelete()
{
    if (BuscaConfig("CODIGO_PAIS_EMPRESA").toDouble() == 5860 &&
        !Q_OcorrenciaAcerto->fieldByName(QStringLiteral("ID_RETENCAO_IVA")).isNull()) {
        ui::warning(QStringLiteral("Esta Ocorrência não pode ser excluida pois foi gerada automaticamente pelo Cálculo de Retenção IVA!"),
                    kAtencao);
        platform::silentAbort();
    }
}

// Writes the deletion at once. Unlike the step after a post, a failure is shown here and not
// thrown: the deletion stays pending, and SpeedButton10Click reads that as the sign not to commit.
void TF_ItemFaturamentoDetalhe::Q_OcorrenciaAcertoAfterDelete()
{
    const QString situacao = cabecalho_->situacao_acerto;
    cabecalho_->situacao_acerto.clear();
    dataset::Query& o = *Q_OcorrenciaAcerto;
    const bool gravou = ui::guard([&] {
        db::TransactionScope transacao(*o.session());
        o.applyUpdates();
        transacao.commit();
        o.commitUpdates();
    });
    if (!gravou) {
        cabecalho_->situacao_acerto = situacao;
        return;
    }
    Q_FormaPagamento->close();
    Q_FormaPagamento->open();
    recarregaCabecalho();
}

// A blank code is let through, so the user can leave an empty new row freely; the checks before
// the post deal with it. An unknown code aborts after its warning.
void TF_ItemFaturamentoDetalhe::DBGrid4ColExit()
{
    dataset::Query& o = *Q_OcorrenciaAcerto;
    if (!emEdicao(o) || o.fieldByName(QStringLiteral("CODIGO_OCORRENCIA")).asString().trimmed().isEmpty())
        return;
    if (!procuraOcorrencia(o))
        platform::silentAbort();
}

// Opens the pick list just while the row is being edited and the code cell is current, since both
// F3 and the cell's button lead here.
void TF_ItemFaturamentoDetalhe::PesquisaOcorrencia()
{
    dataset::Query& o = *Q_OcorrenciaAcerto;
    const int codigo = DBGrid4->model()->columnOf(QStringLiteral("CODIGO_OCORRENCIA"));
    if (!emEdicao(o) || DBGrid4->view()->currentIndex().column() != codigo)
        return;
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql::PesquisaOcorrencia(), 1, 1, 1, pgWordSearch);
    // Closing the list without a choice leaves the code already typed in place.
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    o.fieldByName(QStringLiteral("CODIGO_OCORRENCIA")).setValue(escolhido);
    // Moving on to the note cell does more than save a keystroke: it leaves the code column, so
    // DBGrid4ColExit runs and fills in the description and type of the chosen code.
    DBGrid4->view()->setCurrentIndex(DBGrid4->model()->index(o.recNo(), DBGrid4->model()->columnOf(QStringLiteral("OBSERVACAO"))));
}

} // namespace trelm
