/*
 * Edits one species line of the invoice in the editor's Q_ItemEspecieNota, reusing the boxes of
 * the common item dialog and closing those a species line doesn't use. The chosen species supplies
 * description and unit, on exit and again before the post, while quantity and price give the
 * total. The handlers passed to LigaEventos set the defaults, check the row before it is posted,
 * and afterwards refresh the editor's category lock and totals before the line is applied. On an
 * invoice with utiliza_nfe equal to 1, an existing line has its species, quantity and price
 * locked.
 */
#include "payables/U_NotaEntradaDetalheItemEspecie.h"

#include "framework/trelm/Controles.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ConsultasNotaEntradaDetalhe.h"
#include "payables/RegrasNotaEntradaDetalhe.h"
#include "payables/U_NotaEntradaDetalhe.h"
#include "payables/U_NotaEntradaDetalheItem.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "payables/ControlesDesenhados.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace trelm {

namespace {
// Runs a query kept as a list of lines with a single parameter. The type has no default here: the
// species id goes in as Float, the tax situation codes as String.
db::Result le(const QStringList& sql, const QString& parametro, const QVariant& valor, db::FieldType tipo)
{
    db::Params p;
    p.set(parametro, valor, tipo);
    return Database1().execute(sql.join('\n'), p);
}
} // namespace

TF_NotaEntradaDetalheItemEspecie::TF_NotaEntradaDetalheItemEspecie(TF_NotaEntradaDetalhe& editor)
    : TCF_NotaEntradaDetalheItem(editor, *editor.Q_ItemEspecieNota)
{
    setObjectName(QStringLiteral("F_NotaEntradaDetalheItemEspecie"));
    setWindowTitle(QStringLiteral("Detalhes dos Itens da Nota de Entrada"));
    L_Produto->setText(QStringLiteral("Espécie Gado"));
    liga(E_Produto, "ID_ESPECIE_GADO", false);
    liga(E_DescricaoProduto, "DESCRICAO", false);
    liga(E_Unidade, "CODIGO_UNIDADE_MEDIDA", false);
    liga(E_DescricaoUnidade, "DESC_UNIDADE_MEDIDA", false);
    liga(E_Quantidade, "QUANTIDADE", true);
    liga(E_ValorUnitario, "VALOR_UNITARIO", true);
    liga(E_ValorTotal, "VALOR_TOTAL", true);
    liga(E_SituacaoIcms, "CODIGO_SITUACAO_TRIBUTARIA", false);
    liga(E_DescricaoSituacaoIcms, "DESCRICAO_SITUACAO_TRIBUTARIA", false);
    liga(E_AliquotaIcms, "ALIQUOTA_ICMS", true);
    liga(E_ReducaoIcms, "REDUCAO_BASE_ICMS", true);
    liga(E_SituacaoIpi, "SITUACAO_TRIBUTARIA_IPI", false);
    liga(E_DescricaoSituacaoIpi, "DESCRICAO_SITUACAO_IPI", false);
    liga(E_AliquotaIpi, "ALIQUOTA_IPI_NFE", true);
    liga(E_ValorIpi, "VALOR_IPI_NFE", true);
    LigaPisCofins("VALOR_TOTAL");
    // The unit is the species' own and a species line has no weight nor classification.
    for (QLineEdit* e : {E_Unidade, E_Peso}) {
        e->setEnabled(false);
        e->setReadOnly(true);
    }
    B_Unidade->setEnabled(false);
    // The ICMS rate is typed whatever the situation.
    E_ClassificacaoFiscal->setVisible(false);
    E_DescricaoClassificacao->setVisible(false);
    B_ClassificacaoFiscal->setVisible(false);
    // The caption's label is found by its text, so this comparison must follow any change of the
    // wording in the common dialog; otherwise the label would stay visible beside hidden boxes.
    for (QLabel* rotulo : findChildren<QLabel*>())
        if (rotulo->text() == QStringLiteral("Classificação Fiscal"))
            rotulo->setVisible(false);
    // No IPI situation pick on species lines.
    E_SituacaoIpi->setReadOnly(true);
    E_AliquotaIpi->setReadOnly(true);
    B_SituacaoIpi->setEnabled(false);
    FirstTabField = E_Produto;

    DefineOnExit(E_Produto, [this](QWidget*) { saidaEspecie(); });
    connect(B_Produto, &QPushButton::clicked, this, ui::guarded([this] {
                escolhe(E_Produto, "ID_ESPECIE_GADO", payables::PesquisaEspecieGado(), 1, pgSingle);
            }));
    payables::desenho::LigaF3(E_Produto, B_Produto);
    LigaPesquisasTributacao(1, nullptr);
    // Shared by the quantity and price boxes: 4 units at 12.50 give a total of 50. The state test
    // keeps the handler from writing when a box is left while the row is only being browsed.
    const auto total = [this](QWidget*) {
        if (Linhas.state() == dataset::State::Insert || Linhas.state() == dataset::State::Edit)
            Linhas.fieldByName(QStringLiteral("VALOR_TOTAL"))
                .setValue(Linhas.fieldByName(QStringLiteral("VALOR_UNITARIO")).asFloat() *
                          Linhas.fieldByName(QStringLiteral("QUANTIDADE")).asFloat());
    };
    DefineOnExit(E_Quantidade, total);
    DefineOnExit(E_ValorUnitario, total);
    DefineOnExit(E_SituacaoIcms, [this](QWidget*) {
        const QString codigo = Linhas.fieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).asString();
        if (codigo.isEmpty())
            return;
        // An unknown situation has no description.
        const db::Result r = le(payables::SqlSituacaoIcms(), QStringLiteral("CODIGO"), codigo, db::FieldType::String);
        Linhas.fieldByName(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")).setValue(r.rowCount() ? r.value(0, 0) : QVariant());
    });
    // COFINS takes over the PIS situation, also when it is empty; in that case the description and
    // the rate boxes stay as they are. Only a code whose column 0 is \"E\" shows a description,
    // taken from column 3.
    DefineOnExit(E_SituacaoPis, [this](QWidget*) {
        const QVariant codigo = Linhas.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")).value();
        Linhas.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS")).setValue(codigo);
        if (codigo.isNull() || codigo.toString().isEmpty())
            return;
        const db::Result r = le(payables::SqlSituacaoPisCofins(), QStringLiteral("CODIGO"), codigo, db::FieldType::String);
        Linhas.fieldByName(QStringLiteral("DESCRICAO_SITUACAO_PIS_COFINS"))
            .setValue(r.rowCount() && r.value(0, 0).toString() == QLatin1String("E") ? r.value(0, 3) : QVariant());
        HabilitaPisCofins();
    });

    LigaEventos([this](dataset::Query& q) { padroes(q); }, [this](dataset::Query& q) { antesDeGravar(q); },
                [this](dataset::Query& q) { depoisDeGravar(q); });
}

// Defaults of a new species line: its key comes from the sequence and its link from the editor's
// Sequencial(), so the invoice must have its number by then. The ICMS situation is filled in only
// when the query for the invoice finds one; otherwise it stays open for the user.
void TF_NotaEntradaDetalheItemEspecie::padroes(dataset::Query& q)
{
    q.fieldByName(QStringLiteral("ID_ITEM_ESPECIE_NOTA")).setValue(ProximoSequencial("TRELM_PEC.SQ_ITEM_ESPECIE_NOTA"));
    q.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(Editor.Sequencial());
    for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "ALIQUOTA_ICMS"})
        q.fieldByName(QString::fromLatin1(c)).setValue(0);
    const auto [codigo, descricao] = SituacaoIcmsPadrao(Editor.Sequencial());
    if (codigo.isValid()) {
        q.fieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).setValue(codigo);
        q.fieldByName(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")).setValue(descricao);
    }
}

void TF_NotaEntradaDetalheItemEspecie::FormShow()
{
    TCF_NotaEntradaDetalheItem::FormShow();
    // The lock needs both conditions: with utiliza_nfe at 1 a line in Edit state is locked, while
    // a line being inserted stays open so it can be filled in. The pick button is switched along
    // with the boxes, since it would otherwise still change the species.
    const bool travada = Editor.utiliza_nfe == 1 && Linhas.state() == dataset::State::Edit;
    for (QLineEdit* e : {E_Produto, E_Quantidade, E_ValorUnitario}) {
        e->setReadOnly(travada);
        HabilitaCampoCor(e, !travada);
    }
    B_Produto->setEnabled(!travada);
    PageTributacao->setCurrentIndex(0);
    SituacaoIpi();
}

// Copies description and unit from the species' row: column 0 is the description, column 1 the
// unit code. An empty species returns early and leaves both as they were; an id without a row
// clears them. The unit box is disabled, so this is how the unit reaches the screen.
void TF_NotaEntradaDetalheItemEspecie::saidaEspecie()
{
    const QVariant especie = Linhas.fieldByName(QStringLiteral("ID_ESPECIE_GADO")).value();
    if (especie.isNull() || especie.toString().isEmpty())
        return;
    const db::Result r = le(payables::SqlEspecieGado(), QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Float);
    Linhas.fieldByName(QStringLiteral("DESCRICAO")).setValue(r.rowCount() ? r.value(0, 0) : QVariant());
    const QVariant unidade = r.rowCount() ? r.value(0, 1) : QVariant();
    Linhas.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).setValue(unidade);
    Linhas.fieldByName(QStringLiteral("DESC_UNIDADE_MEDIDA"))
        .setValue(BuscaCampo("TRELM_MAT.UNIDADE_MEDIDA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "", unidade));
}

// Called on show to bring description and rate box in line with the stored situation; a line
// without one is left alone. The box stays read-only from the constructor even when it is enabled
// here.
void TF_NotaEntradaDetalheItemEspecie::SituacaoIpi()
{
    const QVariant codigo = Linhas.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI")).value();
    if (codigo.isNull())
        return;
    const db::Result r = le(payables::SqlSituacaoIpi(), QStringLiteral("CODIGO"), codigo, db::FieldType::String);
    Linhas.fieldByName(QStringLiteral("DESCRICAO_SITUACAO_IPI")).setValue(r.rowCount() ? r.value(0, 0) : QVariant());
    const bool tributado = r.rowCount() && r.value(0, 1).toInt() == 1;
    E_AliquotaIpi->setEnabled(tributado);
    // In Browse state the row isn't being edited, so the rate of a situation that isn't taxed is
    // reset only in the other states.
    if (!tributado && Linhas.state() != dataset::State::Browse)
        Linhas.fieldByName(QStringLiteral("ALIQUOTA_IPI_NFE")).setValue(0);
}

// Looks up the code shown in the box and lets PisCofinsHabilitado decide, with type 0 for an
// unknown code. Switching off also clears CRED_PRESUMIDO_PISCOFINS, which the service item editor
// leaves alone in its own version. Fields are zeroed before the boxes are disabled, so no amount
// is left out of the user's reach.
void TF_NotaEntradaDetalheItemEspecie::HabilitaPisCofins()
{
    const db::Result r = le(payables::SqlSituacaoPisCofins(), QStringLiteral("CODIGO"), E_SituacaoPis->text().trimmed(),
                            db::FieldType::String);
    const bool habilita = payables::PisCofinsHabilitado(r.rowCount() ? r.value(0, 1).toInt() : 0);
    if (!habilita)
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE",
                              "CRED_PRESUMIDO_PISCOFINS"})
            Linhas.fieldByName(QString::fromLatin1(c)).setValue(0);
    for (QLineEdit* e : {E_AliquotaPis, E_AliquotaCofins, E_ValorPis, E_ValorCofins})
        e->setEnabled(habilita);
}

void TF_NotaEntradaDetalheItemEspecie::antesDeGravar(dataset::Query& q)
{
    const QVariant especie = q.fieldByName(QStringLiteral("ID_ESPECIE_GADO")).value();
    // The unit is read again from the species' row, so the saved line carries the species' current
    // unit whatever the row held before. A species that isn't found and one without a unit both
    // give an empty text, which is stored as null and stops the save below.
    const db::Result r = le(payables::SqlEspecieGado(), QStringLiteral("ID_ESPECIE_GADO"), especie, db::FieldType::Float);
    const QString unidade = r.rowCount() ? r.value(0, 1).toString() : QString();
    q.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).setValue(unidade.isEmpty() ? QVariant() : QVariant(unidade));
    q.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS")).setValue(q.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")).value());
    // The COFINS base follows the PIS base, as on item lines.
    q.fieldByName(QStringLiteral("BASE_CALCULO_COFINS")).setValue(q.fieldByName(QStringLiteral("BASE_CALCULO_PIS")).value());
    if (unidade.isEmpty()) {
        ui::error(QStringLiteral("É necessário cadastrar a unidade de Medida para a espécie ") +
                  (r.rowCount() ? r.value(0, 0).toString() : QString()) +
                  QStringLiteral(" no Cadastro de Espécie de Gado! "));
        platform::silentAbort();
    }
    // The method check runs before the post here, so a line with a message is never posted; the
    // rule reads the fields by name, after the COFINS ones have been aligned with PIS above.
    const QString mensagem = payables::ValidaPisCofinsNota(
        Editor.metodo_pis_cofins, [&](const QString& c) { return q.fieldByName(c).value(); });
    if (!mensagem.isEmpty()) {
        ui::error(mensagem);
        platform::silentAbort();
    }
}

void TF_NotaEntradaDetalheItemEspecie::depoisDeGravar(dataset::Query& q)
{
    // The category lock and the invoice totals are brought up to date with the posted line first;
    // AplicaERegenera comes last.
    Editor.HabilitarCategoria();
    Editor.CalculaValores();
    AplicaERegenera(q);
}

} // namespace trelm
