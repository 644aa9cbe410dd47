/*
 * Builds a window with four code filters, shows the name behind each code, and turns the filters
 * into discount rows inserted for the order open in the editor. A code typed or picked ends in the
 * same step, which looks up its description and refreshes the label beside it. Showing the window
 * reads the company from the editor's current record, and both the class search and the
 * confirmation use that stored value, so it must be set first. Confirming queries the candidate
 * rows, asks the user, inserts them one by one and closes the window.
 */
#include "purchase_orders/U_OrdemCompraDetalheInsereTabelaDesconto.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/TransactionScope.h"
#include "platform/lang/Language.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "purchase_orders/ConsultasItens.h"
#include "purchase_orders/Desenho.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

using namespace purchase_orders;
using desenho::t;

namespace {


// Shown beside a filter that restricts nothing, both when the window is built and after a code of
// zero or less is left in the field.
const QString kTodas = QStringLiteral("< Todas > ");

} // namespace

// The editor is held by reference and read again at each show and each confirmation, so it has to
// outlive this window.
TF_OrdemCompraDetalheInsereTabelaDesconto::TF_OrdemCompraDetalheInsereTabelaDesconto(TF_OrdemCompraDetalhe& editor)
    : TF_Single_Form5(&editor)
    , Editor(editor)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheInsereTabelaDesconto"));
    setWindowTitle(t("Ordem Compra Inserir Tabela Desconto"));
    btnConfirma = NovoBotao(ToolBar1, QStringLiteral("btnConfirma"), t("&Confirma"), t("Gera as linhas de desconto"),
                            [this] { btnConfirmaClick(); });
    auto* l = new QVBoxLayout(Corpo);
    auto* g = new QGridLayout;
    lblEmpresa = new QLabel(Corpo);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    g->addWidget(new QLabel(t("Empresa"), Corpo), 0, 0);
    g->addWidget(lblEmpresa, 0, 1, 1, 3);
    // The last three columns hold the addresses of the member pointers, so the loop below can
    // create the widgets and store them in the members in one pass. A new filter needs a row here
    // and also a branch in each selection chain of SaidaFiltro.
    const struct {
        const char* rotulo;
        const char* edicao;
        const char* botao;
        const char* nome;
        QLineEdit** e;
        QToolButton** b;
        QLabel** n;
    } filtros[] = {{"Espécie", "nedtEspecie", "btnEspecie", "lblEspecie", &nedtEspecie, &btnEspecie, &lblEspecie},
                   {"Classificação", "nedtClassificacao", "btnClassificacao", "lblClassificacao", &nedtClassificacao,
                    &btnClassificacao, &lblClassificacao},
                   {"Tipificação", "nedtTipificacao", "btnTipificacao", "lblTipificacao", &nedtTipificacao, &btnTipificacao,
                    &lblTipificacao},
                   {"Qualidade", "nedtQualidade", "btnQualidade", "lblQualidade", &nedtQualidade, &btnQualidade, &lblQualidade}};
    // Grid row 0 already holds the company, so the filters take rows 1 to 4. The increment sits in
    // the last addWidget of the pass, after the other cells of the row are placed.
    int linha = 1;
    for (const auto& f : filtros) {
        *f.e = new QLineEdit(QStringLiteral("0"), Corpo);
        (*f.e)->setObjectName(QString::fromLatin1(f.edicao));
        (*f.e)->setFixedWidth(70);
        (*f.e)->setValidator(nullptr);
        *f.b = desenho::pesquisa(Corpo, f.botao, f.rotulo);
        *f.n = new QLabel(kTodas, Corpo);
        (*f.n)->setObjectName(QString::fromLatin1(f.nome));
        g->addWidget(new QLabel(t(f.rotulo), Corpo), linha, 0);
        g->addWidget(*f.e, linha, 1);
        g->addWidget(*f.b, linha, 2);
        g->addWidget(*f.n, linha++, 3);
        // Plain copies of the pointers are taken because the exit handler outlives both the loop
        // variable and the local table; capturing f by reference would dangle.
        QLineEdit* edicao = *f.e;
        QToolButton* botao = *f.b;
        DefineOnExit(edicao, [this, edicao](QWidget*) { SaidaFiltro(edicao); });
        desenho::ligaF3(edicao, botao);
    }
    g->setColumnStretch(3, 1);
    l->addLayout(g);
    l->addStretch(1);
    barraDeProgresso = new QProgressBar(Corpo);
    barraDeProgresso->setObjectName(QStringLiteral("barraDeProgresso"));
    barraDeProgresso->setRange(0, 100);
    l->addWidget(barraDeProgresso);

    // The buttons are null until the loop above has run, so the connections have to come after it.
    connect(btnEspecie, &QToolButton::clicked, this, ui::guarded([this] {
                pesquisa(nedtEspecie, t("SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\" FROM TRELM_PEC.ESPECIE_GADO"));
            }));
    connect(btnTipificacao, &QToolButton::clicked, this, ui::guarded([this] {
                pesquisa(nedtTipificacao,
                         t("SELECT ID_TIPIFICACAO_GADO \"Código\", DESCRICAO \"Descrição\" FROM TRELM_PEC.TIPIFICACAO_GADO"));
            }));
    connect(btnQualidade, &QToolButton::clicked, this, ui::guarded([this] {
                pesquisa(nedtQualidade,
                         t("SELECT ID_QUALIDADE_CARCACA \"Código\", DESCRICAO \"Descrição\" FROM TRELM_PEC.QUALIDADE_CARCACA"));
            }));
    // The class search has its own handler because its query takes the company and the species as
    // parameters, while the other three run fixed statements.
    connect(btnClassificacao, &QToolButton::clicked, this, ui::guarded([this] { btnClassificacaoClick(); }));
}

// toInt gives 0 for text that is not a number, so blank, "0" and "abc" all mean no restriction,
// while " 12 " gives 12.
int TF_OrdemCompraDetalheInsereTabelaDesconto::filtro(QLineEdit* e) const { return e->text().trimmed().toInt(); }

void TF_OrdemCompraDetalheInsereTabelaDesconto::FormShow()
{
    TF_Single_Form5::FormShow();
    nedtEspecie->setFocus();
    // Read at each show rather than in the constructor, so the window follows the record the
    // editor is on at that moment.
    empresa_ = Editor.MainTable->fieldByName(QStringLiteral("Empresa")).value();
    lblEmpresa->setText(empresa_.toString() + QStringLiteral(" - ") + NomeEmpresa(empresa_.toDouble()));
    barraDeProgresso->setValue(0);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::SaidaFiltro(QLineEdit* edicao)
{
    // Quality is the fallback of this chain and of the two below; the three must keep the same
    // order of cases so that label, table and key belong together.
    QLabel* rotulo = edicao == nedtEspecie         ? lblEspecie
                     : edicao == nedtClassificacao ? lblClassificacao
                     : edicao == nedtTipificacao   ? lblTipificacao
                                                   : lblQualidade;
    const int codigo = filtro(edicao);
    if (codigo <= 0) {
        rotulo->setText(kTodas);
        return;
    }
    const char* tabela = edicao == nedtEspecie         ? "TRELM_PEC.ESPECIE_GADO"
                         : edicao == nedtClassificacao ? "TRELM_PEC.CLASSIFICACAO_PESAGEM"
                         : edicao == nedtTipificacao   ? "TRELM_PEC.TIPIFICACAO_GADO"
                                                       : "TRELM_PEC.QUALIDADE_CARCACA";
    const char* chave = edicao == nedtEspecie         ? "ID_ESPECIE_GADO"
                        : edicao == nedtClassificacao ? "ID_CLASSIFICACAO_PESAGEM"
                        : edicao == nedtTipificacao   ? "ID_TIPIFICACAO_GADO"
                                                      : "ID_QUALIDADE_CARCACA";
    const QString nome = BuscaCampo(tabela, "DESCRICAO", chave, "", codigo).toString();
    // A code without a description blanks the label and sends the focus back to the field.
    rotulo->setText(nome);
    if (nome.isEmpty())
        edicao->setFocus();
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::pesquisa(QLineEdit* edicao, const QString& sql)
{
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql, 1, 2, 3, pgWordSearch, t("Descrição"));
    if (escolhido.isNull())
        return;
    // Setting the text from code does not make the field lose focus, so the exit step is called by
    // hand to refresh the label. A cancelled search returns earlier and leaves code and label as
    // they were.
    edicao->setText(escolhido.toString());
    SaidaFiltro(edicao);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnClassificacaoClick()
{
    // Only a blank field stops the search; the initial "0" passes.
    if (nedtEspecie->text().trimmed().isEmpty()) {
        ui::warning(t("É necessário informar a Espécie Gado!"));
        nedtEspecie->setFocus();
        return;
    }
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa_, db::FieldType::Integer);
    p.set(QStringLiteral("ID_ESPECIE_GADO"), filtro(nedtEspecie), db::FieldType::Integer);
    // With species 0 the first half of the OR is true and every class of the company is listed;
    // with species 3 only the classes whose ID_ESPECIE_GADO is 3 remain.
    const QVariant escolhido = F_PesquisaGlobal5().Open(
        t("SELECT ID_CLASSIFICACAO_PESAGEM \"Código\", DESCRICAO \"Descrição\", PESO_INICIAL \"Peso Inicial\","
          " PESO_FINAL \"Peso Final\" FROM TRELM_PEC.CLASSIFICACAO_PESAGEM WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"
          " AND (:ID_ESPECIE_GADO = 0 OR ID_ESPECIE_GADO = :ID_ESPECIE_GADO)"),
        1, 2, 3, pgWordSearch, t("Descrição"), p);
    if (escolhido.isNull())
        return;
    nedtClassificacao->setText(escolhido.toString());
    SaidaFiltro(nedtClassificacao);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnConfirmaClick()
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa_, db::FieldType::Integer);
    p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), Editor.MainTable->fieldByName(QString::fromUtf8("Número Ordem Compra")).value(),
          db::FieldType::Integer);
    p.set(QStringLiteral("ID_ESPECIE_GADO"), filtro(nedtEspecie), db::FieldType::Integer);
    p.set(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), filtro(nedtClassificacao), db::FieldType::Integer);
    p.set(QStringLiteral("ID_TIPIFICACAO_GADO"), filtro(nedtTipificacao), db::FieldType::Integer);
    p.set(QStringLiteral("ID_QUALIDADE_CARCACA"), filtro(nedtQualidade), db::FieldType::Integer);
    const db::Result r = Database1().execute(SqlTabelasDescontoFiltro(), p, QStringLiteral("/*PRG# 8968*/"));
    const int n = r.rowCount();
    if (n == 0) {
        ui::warning(t("Não existem registros a serem gerado(s)."));
        return;
    }
    if (!ui::confirm(t("Existem ") + QString::number(n) + t(" registro(s) a ser(em) gerados. Deseja continuar?")))
        return;
    // The bar counts rows instead of percent. The early return above guarantees n is at least 1,
    // which matters because Qt shows a range of 0 to 0 as a busy indicator.
    barraDeProgresso->setRange(0, n);
    barraDeProgresso->setValue(0);
    for (int i = 0; i < n; ++i) {
        db::Params linha;
        linha.set(QStringLiteral("ID_TABELA_DESCONTO"), r.value(i, 0), db::FieldType::Integer);
        // The order number comes from the parameters of the query, not from the dataset again, so
        // every insert targets the order the candidates were selected for.
        linha.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), p.value(QStringLiteral("ID_ORDEM_COMPRA_GADO")), db::FieldType::Integer);
        linha.set(QStringLiteral("PERCENTUAL_DESCONTO"), r.value(i, 1), db::FieldType::Float);
        // Each row is kept as soon as it is added.
        db::TransactionScope transacao(Database1());
        Database1().execute(InsereTabelaDescontoOrdem(QStringLiteral("/*PRG# 8968*/")), linha,
                            QStringLiteral("/*PRG# 8968*/"));
        transacao.commit();
        // Advances only after the commit. With n = 3, an exception in the third pass leaves two
        // rows committed, the bar at 2 and the window open, since close() is not reached.
        barraDeProgresso->setValue(i + 1);
    }
    close();
}

} // namespace trelm
