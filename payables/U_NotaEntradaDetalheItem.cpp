/*
 * Edits one row of the editor's Q_ItemNota through bound boxes: exit handlers write derived fields
 * back into the row, and the three handlers given to LigaEventos set a new row's defaults, check
 * it before the post and follow it up afterwards. Tax situation codes are looked up on exit, where
 * the result also switches rate boxes on or off, and looked up again before the post, so the save
 * doesn't depend on the exit handlers having run. A failed check shows its message and aborts the
 * operation. SituacaoIcmsPadrao is shared with the species line editor.
 */
#include "payables/U_NotaEntradaDetalheItem.h"

#include "framework/trelm/Consultas.h"
#include "framework/trelm/Controles.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ConsultasNotaEntradaDetalhe.h"
#include "payables/RegrasNotaEntradaDetalhe.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "payables/ControlesDesenhados.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace trelm {

namespace {
// Runs a one-parameter query whose text is kept as a list of lines. They are joined with a line
// break so that the last word of one line can't merge with the first of the next. Codes go in as
// String by default; the invoice sequential is passed as Float.
db::Result le(const QStringList& sql, const QString& parametro, const QVariant& valor,
              db::FieldType tipo = db::FieldType::String)
{
    db::Params p;
    p.set(parametro, valor, tipo);
    return Database1().execute(sql.join('\n'), p);
}

// Shows the message and ends the running operation; callers read result rows right after their
// checks, so they depend on this not returning. The focus moves only to a visible box: one on a
// tab page that isn't current is left alone, and the page isn't switched.
void erro(const QString& mensagem, QWidget* foco = nullptr)
{
    ui::error(mensagem);
    if (foco && foco->isVisible())
        foco->setFocus();
    platform::silentAbort();
}
} // namespace

// Takes the first row of the query only. Without a row both parts of the pair are invalid
// variants, which is why the callers test the code with isValid() before writing it into a new
// line.
std::pair<QVariant, QVariant> SituacaoIcmsPadrao(const QVariant& sequencialNotaEntrada)
{
    const db::Result r = le(payables::SqlSituacaoIcmsPadrao(), QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                            sequencialNotaEntrada, db::FieldType::Float);
    if (r.rowCount() == 0)
        return {};
    return {r.value(0, 0), r.value(0, 1)};
}

// The base receives the editor's own Q_ItemNota, so the boxes work on the row the editor's grid
// shows and not on a copy. The field names given to liga must exist in that query.
TF_NotaEntradaDetalheItem::TF_NotaEntradaDetalheItem(TF_NotaEntradaDetalhe& editor)
    : TCF_NotaEntradaDetalheItem(editor, *editor.Q_ItemNota)
{
    setWindowTitle(QStringLiteral("Detalhe dos Itens  da Nota de Entrada"));
    E_Produto->setMaxLength(480);
    E_ClassificacaoFiscal->setVisible(true);
    // On a service line the product is free text stored in DESCRICAO, not a code, so the
    // description box beside it and the pick button have no use and are hidden below.
    liga(E_Produto, "DESCRICAO", false);
    E_DescricaoProduto->setVisible(false);
    B_Produto->setVisible(false);
    liga(E_Unidade, "CODIGO_UNIDADE_MEDIDA", false);
    liga(E_DescricaoUnidade, "DESCRICAO_UNIDADE_MEDIDA", false);
    liga(E_Quantidade, "QUANTIDADE", true);
    liga(E_Peso, "PESO", true);
    liga(E_ValorUnitario, "VALOR_UNITARIO", true);
    liga(E_ValorTotal, "Valor Total", true);
    liga(E_ClassificacaoFiscal, "CODIGO_CLASSIFICACAO_FISCAL", false);
    liga(E_DescricaoClassificacao, "DESCRICAO_CLASSIFICACAO_FISCAL", false);
    liga(E_SituacaoIcms, "CODIGO_SITUACAO_TRIBUTARIA", false);
    liga(E_DescricaoSituacaoIcms, "DESCRICAO_SITUACAO_TRIBUTARIA", false);
    liga(E_AliquotaIcms, "ALIQUOTA_ICMS", true);
    liga(E_ReducaoIcms, "REDUCAO_ICMS", true);
    liga(E_SituacaoIpi, "SITUACAO_TRIBUTARIA_IPI", false);
    liga(E_DescricaoSituacaoIpi, "DESCRICAO_SITUACAO_IPI", false);
    liga(E_AliquotaIpi, "ALIQUOTA_IPI", true);
    liga(E_ValorIpi, "VALOR_IPI", true);
    // The total column has a different name in each line query, \"Valor Total\" here and
    // VALOR_TOTAL on species lines, so the shared PIS/COFINS part has to be told which one to use.
    LigaPisCofins("Valor Total");
    FirstTabField = E_Produto;
    connect(B_Unidade, &QPushButton::clicked, this, ui::guarded([this] {
                escolhe(E_Unidade, "CODIGO_UNIDADE_MEDIDA", payables::PesquisaUnidade());
            }));
    connect(B_SituacaoIpi, &QPushButton::clicked, this, ui::guarded([this] {
                escolhe(E_SituacaoIpi, "SITUACAO_TRIBUTARIA_IPI", payables::PesquisaSituacaoIpi());
            }));
    payables::desenho::LigaF3(E_Unidade, B_Unidade);
    payables::desenho::LigaF3(E_SituacaoIpi, B_SituacaoIpi);
    connect(B_ClassificacaoFiscal, &QPushButton::clicked, this, ui::guarded([this] {
                escolhe(E_ClassificacaoFiscal, "CODIGO_CLASSIFICACAO_FISCAL", payables::PesquisaClassificacaoFiscal());
            }));
    payables::desenho::LigaF3(E_ClassificacaoFiscal, B_ClassificacaoFiscal);
    LigaPesquisasTributacao(3, nullptr);
    // The classification code is looked up as a number. An empty code, or one that doesn't parse
    // such as \"12A\", clears the description without a query; a description that is found is cut
    // to 254 characters.
    DefineOnExit(E_ClassificacaoFiscal, [this](QWidget*) {
        const QString codigo = Linhas.fieldByName(QStringLiteral("CODIGO_CLASSIFICACAO_FISCAL")).asString().trimmed();
        bool numero = false;
        const double valor = codigo.toDouble(&numero);
        Linhas.fieldByName(QStringLiteral("DESCRICAO_CLASSIFICACAO_FISCAL"))
            .setValue(codigo.isEmpty() || !numero
                          ? QVariant()
                          : QVariant(BuscaCampo("TRELM_FIS.CLASSIFICACAO_FISCAL", "DESCRICAO", "CODIGO_CLASSIFICACAO", "",
                                                valor).toString().left(254)));
    });

    // A stale total was stored when only the quantity or the weight changed: every operand
    // recomputes it.
    for (QLineEdit* e : {E_Unidade, E_Quantidade, E_Peso, E_ReducaoIcms, E_AliquotaIcms})
        DefineOnExit(e, [this](QWidget*) { RecalculaTotal(); });
    // The order matters: the PIS base is copied from the total, so the total has to be recomputed
    // with the new price first.
    DefineOnExit(E_ValorUnitario, [this](QWidget*) {
        RecalculaTotal();
        Linhas.fieldByName(QStringLiteral("BASE_CALCULO_PIS")).setValue(Linhas.fieldByName(QStringLiteral("Valor Total")).value());
    });
    // The IPI value is the line total times the percentage: a total of 200 at a rate of 5 gives
    // 200 * 5 / 100 = 10. An unchanged row keeps the value it has.
    DefineOnExit(E_AliquotaIpi, [this](QWidget*) {
        if (RegistroAlterado(&Linhas))
            Linhas.fieldByName(QStringLiteral("VALOR_IPI"))
                .setValue(Linhas.fieldByName(QStringLiteral("Valor Total")).asFloat() *
                          Linhas.fieldByName(QStringLiteral("ALIQUOTA_IPI")).asFloat() / 100);
    });
    // An empty code leaves the description as it was. The total is recomputed in either case,
    // because the unit is one of the inputs of ValorTotalItem.
    DefineOnExit(E_Unidade, [this](QWidget*) {
        const QString codigo = Linhas.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).asString();
        if (!codigo.isEmpty())
            Linhas.fieldByName(QStringLiteral("DESCRICAO_UNIDADE_MEDIDA"))
                .setValue(BuscaCampo("TRELM_MAT.UNIDADE_MEDIDA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "", codigo));
        RecalculaTotal();
    });
    DefineOnExit(E_SituacaoIcms, [this](QWidget*) { saidaSituacaoIcms(); });
    DefineOnExit(E_SituacaoIpi, [this](QWidget*) { VerificaSituacaoIpi(); });
    DefineOnExit(E_SituacaoPis, [this](QWidget*) { saidaSituacaoPis(); });

    LigaEventos([this](dataset::Query& q) { padroes(q); }, [this](dataset::Query& q) { antesDeGravar(q); },
                [this](dataset::Query& q) { depoisDeGravar(q); });
}

// Defaults of a new line. The key is drawn from the sequence here, before anything is saved, and
// the line is tied to the invoice by the editor's Sequencial(), so the header must already have
// its number. The numeric fields start at 0 so the arithmetic of the exit handlers begins with
// defined operands.
void TF_NotaEntradaDetalheItem::padroes(dataset::Query& q)
{
    q.fieldByName(QStringLiteral("ID_ITEM_DESCRICAO_NOTA")).setValue(ProximoSequencial("TRELM_PEC.SQ_ITEM_DESCRICAO_NOTA"));
    q.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(Editor.Sequencial());
    for (const char* c : {"PESO", "VALOR_UNITARIO", "QUANTIDADE", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "ALIQUOTA_IPI", "VALOR_IPI"})
        q.fieldByName(QString::fromLatin1(c)).setValue(0);
    q.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).setValue(QStringLiteral("0"));
    const auto [codigo, descricao] = SituacaoIcmsPadrao(Editor.Sequencial());
    if (codigo.isValid()) {
        q.fieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).setValue(codigo);
        q.fieldByName(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")).setValue(descricao);
    }
}

void TF_NotaEntradaDetalheItem::FormShow()
{
    TCF_NotaEntradaDetalheItem::FormShow();
    // Only a line being inserted gets these PIS/COFINS starting values; a line opened for change
    // keeps what was stored. They complete the defaults set by padroes.
    if (Linhas.state() == dataset::State::Insert) {
        Linhas.fieldByName(QStringLiteral("CODIGO_BASE_CREDITO_PISCOFINS")).setValue(2);
        Linhas.fieldByName(QStringLiteral("CODIGO_TIPO_CREDITO_PISCOFINS")).setValue(6);
        for (const char* c : {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "ALIQUOTA_PERCENTUAL_PIS",
                              "ALIQUOTA_PERCENTUAL_COFINS", "CRED_PRESUMIDO_PISCOFINS", "VALOR_PIS_NFE",
                              "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS"})
            Linhas.fieldByName(QString::fromLatin1(c)).setValue(0);
    }
    PageTributacao->setCurrentIndex(0);
}

// Writes the total only when RegistroAlterado reports a change, so walking through the boxes of an
// untouched line doesn't alter its stored total. The unit goes along with the amounts because
// ValorTotalItem takes it into account.
void TF_NotaEntradaDetalheItem::RecalculaTotal()
{
    if (!RegistroAlterado(&Linhas))
        return;
    const auto v = [&](const char* c) { return Linhas.fieldByName(QString::fromLatin1(c)).asFloat(); };
    Linhas.fieldByName(QStringLiteral("Valor Total"))
        .setValue(payables::ValorTotalItem(Linhas.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).asString(),
                                           v("QUANTIDADE"), v("PESO"), v("VALOR_UNITARIO")));
}

// Column 0 of the query is the description and column 1 the taxed flag. With flag 1 the rate box
// opens; with any other value it is disabled and the rate becomes 0. An unknown code clears the
// description but leaves box and rate alone, and antesDeGravar refuses it later.
void TF_NotaEntradaDetalheItem::saidaSituacaoIcms()
{
    const QVariant codigo = Linhas.fieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).value();
    const db::Result r = le(payables::SqlSituacaoIcms(), QStringLiteral("CODIGO"), codigo);
    Linhas.fieldByName(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")).setValue(r.rowCount() ? r.value(0, 0) : QVariant());
    if (r.rowCount()) {
        const bool tributado = r.value(0, 1).toInt() == 1;
        E_AliquotaIcms->setEnabled(tributado);
        if (!tributado)
            Linhas.fieldByName(QStringLiteral("ALIQUOTA_ICMS")).setValue(0);
    }
}

// Serves both as exit handler and as save check. A line left without a description ends in the
// error, so the code below it runs only for an accepted situation; there, anything but flag 1
// disables the rate box and sets the rate to 0.
void TF_NotaEntradaDetalheItem::VerificaSituacaoIpi()
{
    const QVariant codigo = Linhas.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI")).value();
    const db::Result r = le(payables::SqlSituacaoIpi(), QStringLiteral("CODIGO"), codigo);
    if (!codigo.isNull())
        Linhas.fieldByName(QStringLiteral("DESCRICAO_SITUACAO_IPI")).setValue(r.rowCount() ? r.value(0, 0) : QVariant());
    if (Linhas.fieldByName(QStringLiteral("DESCRICAO_SITUACAO_IPI")).isNull())
        erro(QStringLiteral("Situação Tributária do IPI inválida!"), E_SituacaoIpi);
    const bool tributado = r.rowCount() && r.value(0, 1).toInt() == 1;
    E_AliquotaIpi->setEnabled(tributado);
    if (!tributado)
        Linhas.fieldByName(QStringLiteral("ALIQUOTA_IPI")).setValue(0);
}

// PIS and COFINS share one situation, so the PIS code is copied to COFINS even when it is empty.
// An empty code stops there, without touching the rate boxes. A code whose column 0 isn't \"E\"
// gets no description here; the refusal comes in antesDeGravar.
void TF_NotaEntradaDetalheItem::saidaSituacaoPis()
{
    const QVariant codigo = Linhas.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")).value();
    Linhas.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS")).setValue(codigo);
    if (codigo.isNull() || codigo.toString().isEmpty())
        return;
    const db::Result r = le(payables::SqlSituacaoPisCofins(), QStringLiteral("CODIGO"), codigo);
    const bool entrada = r.rowCount() && r.value(0, 0).toString() == QLatin1String("E");
    Linhas.fieldByName(QStringLiteral("DESCRICAO_SITUACAO_PIS_COFINS")).setValue(entrada ? r.value(0, 3) : QVariant());
    HabilitaPisCofins();
}

// Reads the code from the box text, not from the row's field. A code without a row counts as type
// 0, and PisCofinsHabilitado decides from the type. When the answer is no, rates and values are
// zeroed before the boxes are disabled, so no amount remains that the user couldn't edit.
void TF_NotaEntradaDetalheItem::HabilitaPisCofins()
{
    const db::Result r = le(payables::SqlSituacaoPisCofins(), QStringLiteral("CODIGO"),
                            E_SituacaoPis->text().trimmed());
    const int tipo = r.rowCount() ? r.value(0, 1).toInt() : 0;
    const bool habilita = payables::PisCofinsHabilitado(tipo);
    if (!habilita)
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            Linhas.fieldByName(QString::fromLatin1(c)).setValue(0);
    for (QLineEdit* e : {E_AliquotaPis, E_AliquotaCofins, E_ValorPis, E_ValorCofins})
        e->setEnabled(habilita);
}

void TF_NotaEntradaDetalheItem::antesDeGravar(dataset::Query& q)
{
    const auto f = [&](const char* c) -> dataset::Field& { return q.fieldByName(QString::fromLatin1(c)); };
    // Fields derived from others are filled just before the post. The COFINS base and situation
    // are overwritten from PIS, so a different COFINS value in the row doesn't survive the save.
    // DESCRICAO_ITEM takes the first 250 characters of DESCRICAO.
    f("VALOR_TOTAL_ITEM").setValue(f("Valor Total").value());
    f("DESCRICAO_ITEM").setValue(f("DESCRICAO").asString().left(250));
    f("BASE_CALCULO_COFINS").setValue(f("BASE_CALCULO_PIS").value());
    f("SITUACAO_TRIBUTARIA_COFINS").setValue(f("SITUACAO_TRIBUTARIA_PIS").value());
    // The exit check is repeated because a save may come without the box having been left; it can
    // still set the IPI rate to 0 in the row about to be posted.
    VerificaSituacaoIpi();
    // The row keeps the classification's id beside its code. The id is derived again on every
    // save, so it follows a changed code and becomes null when the code is cleared.
    f("ID_CLASSIFICACAO_FISCAL")
        .setValue(f("CODIGO_CLASSIFICACAO_FISCAL").isNull()
                      ? QVariant()
                      : BuscaCampo("TRELM_FIS.CLASSIFICACAO_FISCAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_CLASSIFICACAO", "",
                                   f("CODIGO_CLASSIFICACAO_FISCAL").value()));

    const db::Result icms = le(payables::SqlSituacaoIcms(), QStringLiteral("CODIGO"), f("CODIGO_SITUACAO_TRIBUTARIA").value());
    if (icms.rowCount() == 0)
        erro(QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"), E_SituacaoIcms);
    // A taxed situation needs a rate above zero: flag 1 with a rate of 0 is refused, while flag 0
    // with a rate of 0 passes.
    if (icms.value(0, 1).toInt() == 1 && !(f("ALIQUOTA_ICMS").asFloat() > 0))
        erro(QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"), E_AliquotaIcms);

    const db::Result pis = le(payables::SqlSituacaoPisCofins(), QStringLiteral("CODIGO"), f("SITUACAO_TRIBUTARIA_PIS").value());
    if (pis.rowCount() == 0)
        erro(QStringLiteral("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!"), E_SituacaoPis);
    if (pis.value(0, 0).toString() != QLatin1String("E"))
        erro(QStringLiteral("Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor "
                            "verifique!"),
             E_SituacaoPis);
    // Only when column 1 is 1 and column 2 is 0 must both rates and both values be present and
    // above zero. A null counts as missing, so a rate of 1.65 with a null value still stops the
    // save.
    if (pis.value(0, 1).toInt() == 1 && pis.value(0, 2).toInt() == 0) {
        const auto positivo = [&](const char* c) { return !f(c).isNull() && f(c).asFloat() > 0; };
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"})
            if (!positivo(c))
                erro(QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
        for (const char* c : {"VALOR_PIS_NFE", "VALOR_COFINS_NFE"})
            if (!positivo(c))
                erro(QStringLiteral("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
    }
}

// Runs once the row is posted. The method check comes before AplicaERegenera, so a message here
// ends the operation before the line is applied and the ICMS/IPI lines are regenerated.
void TF_NotaEntradaDetalheItem::depoisDeGravar(dataset::Query& q)
{
    Editor.HabilitarCategoria();
    const QString mensagem = payables::ValidaPisCofinsNota(
        Editor.metodo_pis_cofins, [&](const QString& c) { return q.fieldByName(c).value(); });
    if (!mensagem.isEmpty())
        erro(mensagem);
    AplicaERegenera(q);
}

} // namespace trelm
