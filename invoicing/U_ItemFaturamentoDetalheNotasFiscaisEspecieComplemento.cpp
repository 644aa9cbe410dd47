/*
 * Edits one species line directly in the invoice window's Q_AcertoEspecieComplemento, so both
 * windows work on the same current record and nothing is copied back. On show, the invoice's
 * category decides between a line that carries only a value and one with a quantity, and
 * categoriaComplemento keeps that choice for the later checks. Leaving the quantity or the unit
 * value recomputes the total, and leaving the species looks up its description. Saving, and
 * closing with changes pending, both pass the quantity check before the base form goes on.
 */
#include "invoicing/U_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "invoicing/EditorNotaAcertoSQL.h"
#include "invoicing/RegrasNotaAcerto.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "invoicing/U_ItemFaturamentoDetalheNotasFiscais.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

namespace trelm {

namespace sql = invoicing::editor_nota_sql;

// The field bindings take the query pointer from the invoice window once, here. That window must
// therefore have created Q_AcertoEspecieComplemento before it builds this one, and must keep the
// same object for as long as this one lives.
TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento(
    TF_ItemFaturamentoDetalheNotasFiscais* nota)
    : TF_DetailGrid5(nota)
    , nota_(nota)
{
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento"));
    setWindowTitle(QStringLiteral("Detalhes do Acerto - Notas Fiscais - Espécie Complementadas"));
    resize(520, 200);
    auto* g = new QGridLayout(Corpo);
    auto edicao = [this](const char* nome) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(140);
        return e;
    };
    DBEditEspecie = edicao("DBEditEspecie");
    b_especie = new QToolButton(Corpo);
    b_especie->setObjectName(QStringLiteral("b_especie"));
    b_especie->setText(QStringLiteral("..."));
    L_Descricao = new QLabel(Corpo);
    L_Descricao->setObjectName(QStringLiteral("L_Descricao"));
    DBEditQuantidade = edicao("DBEditQuantidade");
    DBEditValorUnitario = edicao("DBEditValorUnitario");
    DBEditValorTotal = edicao("DBEditValorTotal");
    L_ValorUnitario = new QLabel(QStringLiteral("Valor Unitário"), Corpo);
    L_ValorUnitario->setObjectName(QStringLiteral("L_ValorUnitario"));
    g->addWidget(new QLabel(QStringLiteral("Espécie"), Corpo), 0, 0);
    g->addWidget(DBEditEspecie, 0, 1);
    g->addWidget(b_especie, 0, 2);
    g->addWidget(L_Descricao, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), Corpo), 1, 0);
    g->addWidget(DBEditQuantidade, 1, 1);
    g->addWidget(L_ValorUnitario, 2, 0);
    g->addWidget(DBEditValorUnitario, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Total"), Corpo), 3, 0);
    g->addWidget(DBEditValorTotal, 3, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);
    dataset::Query* q = nota_->Q_AcertoEspecieComplemento;
    ui::FieldBinding::lineEdit(DBEditEspecie, q, QStringLiteral("ID_ESPECIE_GADO"));
    ui::FieldBinding::numericEdit(DBEditQuantidade, q, QStringLiteral("QUANTIDADE"));
    ui::FieldBinding::numericEdit(DBEditValorUnitario, q, QStringLiteral("VALOR_UNITARIO"));
    ui::FieldBinding::numericEdit(DBEditValorTotal, q, QStringLiteral("VALOR_TOTAL"));
    connect(b_especie, &QToolButton::clicked, this, ui::guarded([this] { b_especieClick(); }));
    // Enter in the species field opens its pick list too.
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        // The shortcut is active only while the species field itself has the focus, so Enter in
        // the other fields does not open the pick list.
        auto* atalho = new QShortcut(QKeySequence(enter), DBEditEspecie, nullptr, nullptr, Qt::WidgetShortcut);
        connect(atalho, &QShortcut::activated, b_especie, &QToolButton::click);
    }
    DefineOnExit(DBEditEspecie, [this](QWidget*) { DBEditEspecieExit(); });
    DefineOnExit(DBEditQuantidade, [this](QWidget*) { CalculaValorTotal(); });
    DefineOnExit(DBEditValorUnitario, [this](QWidget*) { CalculaValorTotal(); });
}

dataset::Query& TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::linhas() const { return *nota_->Q_AcertoEspecieComplemento; }

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::FormShow()
{
    TF_DetailGrid5::FormShow();
    dataset::Query& notas = *nota_->Detalhe()->Q_AcertoNotaFiscal;
    db::Params p;
    p.set("SEQUENCIAL_CATEGORIA_ENTRADA", notas.fieldByName(QStringLiteral("CATEGORIA_NOTA_PROPRIA")).value(), db::FieldType::Float);
    const db::Result c = Database1().execute(sql::CategoriaEntrada(), p);
    // The second column tells whether the category is a complement one. A category that is not
    // found counts as an ordinary one.
    categoriaComplemento = c.rowCount() && c.value(0, 1).toDouble() == 1;
    dataset::Query& l = linhas();
    // Defaults go only into a line being inserted; a line opened for change keeps its stored
    // quantity and unit value.
    const bool nova = l.state() == dataset::State::Insert;
    if (categoriaComplemento) {
        // A complement category carries values only: the whole value goes in one field.
        if (nova) {
            l.fieldByName(QStringLiteral("QUANTIDADE")).setValue(0);
            l.fieldByName(QStringLiteral("VALOR_UNITARIO")).setValue(0);
        }
        DBEditValorTotal->setReadOnly(false);
        // On an unchanged stored line this returns at once and the stored total stays. On a new
        // line it works from the zeros just set and turns the label into "Valor".
        CalculaValorTotal();
    } else {
        if (nova)
            l.fieldByName(QStringLiteral("QUANTIDADE")).setValue(1);
        DBEditQuantidade->setReadOnly(false);
        // Here the total is derived from the other two fields, so it cannot be typed.
        DBEditValorTotal->setReadOnly(true);
    }
    L_Descricao->setText(l.fieldByName(QStringLiteral("DESCRICAO")).asString());
}

// Recomputes only on an inserted line, or on an edited one whose quantity, unit value or total has
// changed. Tabbing through a stored line therefore does not overwrite its total.
void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::CalculaValorTotal()
{
    dataset::Query& l = linhas();
    dataset::Field& q = l.fieldByName(QStringLiteral("QUANTIDADE"));
    dataset::Field& u = l.fieldByName(QStringLiteral("VALOR_UNITARIO"));
    dataset::Field& t = l.fieldByName(QStringLiteral("VALOR_TOTAL"));
    const bool mudou = l.state() == dataset::State::Insert ||
                       (l.state() == dataset::State::Edit && (q.changed() || u.changed() || t.changed()));
    if (!mudou)
        return;
    t.setValue(invoicing::ValorTotalLinha(q.asFloat(), u.asFloat()));
    // With a quantity of 0 there is no price per unit, so the same field is labelled as a plain
    // value; a quantity of 3 brings "Valor Unitário" back.
    L_ValorUnitario->setText(q.asFloat() != 0 ? QStringLiteral("Valor Unitário") : QStringLiteral("Valor"));
}

// The pick list is limited by the settlement and the order's company. The exit handler is called
// by hand afterwards, because setting the field from code does not move the focus and would leave
// the old description in place.
void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::b_especieClick()
{
    TF_FaturamentoDetalhe* h = nota_->Detalhe()->Cabecalho();
    db::Params p;
    p.set("ID_ACERTO", h->Q_Acerto->fieldByName(QStringLiteral("ID_ACERTO")).value(), db::FieldType::Float);
    p.set("CODIGO_EMPRESA", h->EmpresaOrdem(), db::FieldType::Float);
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql::PesquisaEspecie(), 1, 2, 1, pgWordSearch, QString(), p);
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    linhas().fieldByName(QStringLiteral("ID_ESPECIE_GADO")).setValue(escolhido);
    DBEditEspecieExit();
}

// An empty species leaves the description as it is. A species of 0, or one the query does not find
// for this settlement and company, clears the description but stays in the field: nothing is
// refused here.
void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::DBEditEspecieExit()
{
    dataset::Query& l = linhas();
    const QVariant especie = l.fieldByName(QStringLiteral("ID_ESPECIE_GADO")).value();
    if (especie.isNull() || especie.toString().isEmpty())
        return;
    QVariant descricao;
    if (especie.toDouble() != 0) {
        TF_FaturamentoDetalhe* h = nota_->Detalhe()->Cabecalho();
        db::Params p;
        p.set("ID_ACERTO", h->Q_Acerto->fieldByName(QStringLiteral("ID_ACERTO")).value(), db::FieldType::Float);
        p.set("CODIGO_EMPRESA", h->EmpresaOrdem(), db::FieldType::Float);
        p.set("ID_ESPECIE_GADO", especie, db::FieldType::Float);
        const db::Result r = Database1().execute(sql::Especie(), p);
        if (r.rowCount())
            descricao = r.value(0, 1);
    }
    l.fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
    L_Descricao->setText(descricao.toString());
}

// Answers false after showing the warning itself, so callers only have to stop. The rule depends
// on the category mode set in FormShow, the quantity and the invoice type, so it must not be asked
// before the window has been shown.
bool TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::ValidaQuantidade()
{
    if (invoicing::QuantidadeValida(categoriaComplemento, linhas().fieldByName(QStringLiteral("QUANTIDADE")).asFloat(),
                                    nota_->TipoNota()))
        return true;
    ui::warning(QStringLiteral("Atenção! É necessário informar a quantidade, a Categoria Informada não é de Nota de Complemento"),
                QStringLiteral("Atenção"));
    return false;
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::B_GravaClick()
{
    ExecutaOnExit();
    // A complement category's total is typed and kept; any other line's total is its quantity
    // times its unit value.
    if (!categoriaComplemento)
        CalculaValorTotal();
    // A refused quantity returns before the base save, so the line is not posted and can be
    // corrected.
    if (!ValidaQuantidade())
        return;
    TF_DetailGrid5::B_GravaClick();
}

// Closing must not get round the check that saving makes, so a changed line in insert or edit is
// checked here too. An untouched line closes without a warning, even a new one.
bool TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::FormCloseQuery()
{
    const dataset::State estado = linhas().state();
    if ((estado == dataset::State::Insert || estado == dataset::State::Edit) && linhas().modified() && !ValidaQuantidade())
        return false;
    return TF_DetailGrid5::FormCloseQuery();
}

} // namespace trelm
