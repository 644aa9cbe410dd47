/*
 * Builds the window that edits one discount row of the order and binds its fields to the order
 * editor's Q_TabelaDesconto, so it keeps no copy of the row. The constructor lays out the company,
 * the four keys with their descriptions, and the percentage. When the window shows, FormShow lets
 * the base class work first, reads the company code and calls HabilitaChaves, which opens or locks
 * the keys by the query's state. The editor is held by reference and must outlive the window.
 */
#include "purchase_orders/U_TabelaDescontoDetalhe.h"

#include "platform/lang/Language.h"
#include "platform/ui/FieldBinding.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace trelm {

namespace {

QString t(const char* pt) { return lang::Text{QString::fromUtf8(pt), {}, {}}(); }

// A read-only edit also refuses focus, so Tab and mouse clicks pass over the descriptions and stop
// only where something can be typed.
QLineEdit* edicao(QWidget* pai, const char* nome, bool leitura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (leitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

} // namespace

TF_TabelaDescontoDetalhe::TF_TabelaDescontoDetalhe(TF_OrdemCompraDetalhe& editor)
    : TF_DetailGrid5(&editor)
    , Editor(editor)
{
    setObjectName(QStringLiteral("F_TabelaDescontoDetalhe"));
    setWindowTitle(t("Tabela Desconto Detalhe"));
    auto* g = new QGridLayout(Corpo);
    dataset::Query* q = editor.Q_TabelaDesconto;
    // The last three columns hold the addresses of the class's own pointers, so the loop below
    // fills those members while it creates the widgets. HabilitaChaves dereferences them, so a key
    // added to the window belongs here too.
    const struct {
        const char* rotulo;
        const char* codigo;
        const char* botao;
        const char* nome;
        const char* campoCodigo;
        const char* campoNome;
        QLineEdit** e;
        QToolButton** b;
        QLineEdit** n;
    } chaves[] = {
        {"Espécie", "edtEspecie", "btnEspecie", "edtDescEspecie", "ID_ESPECIE_GADO", "DESC_ESPECIE_GADO", &edtEspecie,
         &btnEspecie, &edtDescEspecie},
        {"Classificação", "edtClassificacao", "btnClassificacao", "edtDescClassificacao", "ID_CLASSIFICACAO_PESAGEM",
         "DESC_CLASSIFICACAO_PESAGEM", &edtClassificacao, &btnClassificacao, &edtDescClassificacao},
        {"Tipificação", "edtTipificacao", "btnTipificacao", "edtDescTipificacao", "ID_TIPIFICACAO_GADO",
         "DESC_TIPIFICACAO_GADO", &edtTipificacao, &btnTipificacao, &edtDescTipificacao},
        {"Qualidade", "edtQualidade", "btnQualidade", "edtDescQualidade", "ID_QUALIDADE_CARCACA", "DESC_QUALIDADE_CARCACA",
         &edtQualidade, &btnQualidade, &edtDescQualidade}};
    // Counts grid rows: the company takes 0, the keys 1 to 4 and the percentage 5. The increment
    // sits in the last addWidget of a row, so its earlier widgets share the number.
    int linha = 0;
    edtEmpresa = edicao(Corpo, "edtEmpresa", true);
    g->addWidget(new QLabel(t("Empresa"), Corpo), linha, 0);
    g->addWidget(edtEmpresa, linha++, 1, 1, 3);
    ui::FieldBinding::lineEdit(edtEmpresa, q, QStringLiteral("DESC_EMPRESA"));
    for (const auto& c : chaves) {
        *c.e = edicao(Corpo, c.codigo, false);
        (*c.e)->setFixedWidth(70);
        *c.b = new QToolButton(Corpo);
        (*c.b)->setObjectName(QString::fromLatin1(c.botao));
        (*c.b)->setText(QStringLiteral("..."));
        *c.n = edicao(Corpo, c.nome, true);
        g->addWidget(new QLabel(t(c.rotulo), Corpo), linha, 0);
        g->addWidget(*c.e, linha, 1);
        g->addWidget(*c.b, linha, 2);
        g->addWidget(*c.n, linha++, 3);
        ui::FieldBinding::numericEdit(*c.e, q, QString::fromLatin1(c.campoCodigo));
        ui::FieldBinding::lineEdit(*c.n, q, QString::fromLatin1(c.campoNome));
    }
    edtDesconto = edicao(Corpo, "edtDesconto", false);
    edtDesconto->setFixedWidth(90);
    g->addWidget(new QLabel(t("% Desconto"), Corpo), linha, 0);
    g->addWidget(edtDesconto, linha++, 1);
    g->setColumnStretch(3, 1);
    ui::FieldBinding::numericEdit(edtDesconto, q, QStringLiteral("PERCENTUAL_DESCONTO"));
    FirstTabField = edtDesconto;
}

void TF_TabelaDescontoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Read at each show, not in the constructor, because the query may by then stand on another
    // row.
    vCodigoEmpresa = int(Editor.Q_TabelaDesconto->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger());
    HabilitaChaves();
}

void TF_TabelaDescontoDetalhe::HabilitaChaves()
{
    const bool nova = Editor.Q_TabelaDesconto->state() == dataset::State::Insert;
    // Enabling comes before the focus, since Qt gives no focus to a disabled widget.
    for (QWidget* w : std::initializer_list<QWidget*>{edtEspecie, btnEspecie, edtClassificacao, btnClassificacao,
                                                      edtTipificacao, btnTipificacao, edtQualidade, btnQualidade})
        w->setEnabled(nova);
    if (nova)
        edtEspecie->setFocus();
    else
        edtDesconto->setFocus();
}

} // namespace trelm
