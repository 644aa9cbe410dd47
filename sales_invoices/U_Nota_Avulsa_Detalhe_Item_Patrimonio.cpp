// The line editor's "Patrimônio" tab, for a category that controls assets: the pages "Bens"
// (the line's assets), "Baixa" (the kind of write-off) and "Localização" (cost object, location
// and responsible), shown by the category's asset operation, with their pick lists and exits.
#include "sales_invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ControlesDesenhados.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace trelm {

namespace {

using payables::desenho::edit;
using payables::desenho::leitura;
using payables::desenho::linha;

enum PaginaPatrimonio { ppBens, ppBaixa, ppLocalizacao };

} // namespace

void TF_Nota_Avulsa_Detalhe_Item::criaPatrimonio()
{
    dataset::Query* q = cabecalho_.Q_Item_Servico;
    using ui::FieldBinding;
    tsPatrimonio = new QWidget(PageControl1);
    tsPatrimonio->setObjectName(QStringLiteral("tsPatrimonio"));
    PageControl1->insertTab(PageControl1->indexOf(tsComplemento), tsPatrimonio, QString::fromUtf8("Patrimônio"));
    auto* lp = new QFormLayout(tsPatrimonio);
    pcPatrimonio = new QTabWidget(tsPatrimonio);
    pcPatrimonio->setObjectName(QStringLiteral("pcPatrimonio"));
    for (const char* pagina : {"Bens", "Baixa", "Localização"}) {
        auto* w = new QWidget(pcPatrimonio);
        new QFormLayout(w);
        pcPatrimonio->addTab(w, QString::fromUtf8(pagina));
    }
    lp->addRow(pcPatrimonio);
    PageControl1->setTabVisible(PageControl1->indexOf(tsPatrimonio), false);
    const auto pagina = [this](PaginaPatrimonio p) { return pcPatrimonio->widget(p); };
    const auto form = [&](PaginaPatrimonio p) { return static_cast<QFormLayout*>(pagina(p)->layout()); };
    // A code with its pick button and, when it has one, its description.
    const auto codigo = [&](PaginaPatrimonio p, const char* rotulo, const char* nome, const char* coluna, const char* descricao,
                            QPushButton*& botao) {
        QLineEdit* e = edit(pagina(p), nome);
        FieldBinding::numericEdit(e, q, QString::fromLatin1(coluna));
        botao = payables::desenho::botao(pagina(p), (QByteArray("b_") + nome).constData());
        QLineEdit* d = nullptr;
        if (descricao) {
            d = leitura(pagina(p), (QByteArray(nome) + "_descricao").constData());
            FieldBinding::lineEdit(d, q, QString::fromLatin1(descricao));
        }
        form(p)->addRow(QString::fromUtf8(rotulo), d ? linha(pagina(p), {e, botao, d}) : linha(pagina(p), {e, botao}));
        sales_invoices::TeclaF3(e, botao, [botao] { return botao->isEnabled(); });
        return e;
    };
    const auto texto = [&](PaginaPatrimonio p, const char* rotulo, const char* nome, const char* coluna) {
        QLineEdit* e = edit(pagina(p), nome);
        FieldBinding::lineEdit(e, q, QString::fromLatin1(coluna));
        form(p)->addRow(QString::fromUtf8(rotulo), e);
    };
    edtTipoBaixaBem = codigo(ppBaixa, "Tipo Baixa", "edtTipoBaixaBem", "ID_TIPO_BAIXA_BEM", "DESC_TIPO_BAIXA", b_TipoBaixaBem);
    texto(ppBaixa, "Observação", "edtObservacaoBaixaBem", "OBSERVACAO_BAIXA_BEM");
    edtObjetoCustoBem = codigo(ppLocalizacao, "Objeto Custo", "edtObjetoCustoBem", "CODIGO_OBJETO_CUSTO_BEM", "DESC_OBJETO_CUSTO",
                               b_ObjetoCustoBem);
    edtLocalBem = codigo(ppLocalizacao, "Local", "edtLocalBem", "ID_LOCAL_BEM", "DESC_LOCAL", b_LocalBem);
    edtResponsavelBem = codigo(ppLocalizacao, "Responsável", "edtResponsavelBem", "RESPONSAVEL_BEM", nullptr, b_ResponsavelBem);
    texto(ppLocalizacao, "Observação", "edtObservacaoLocalBem", "OBSERVACAO_LOCAL_BEM");

    aoSair(edtTipoBaixaBem, [this] { edtTipoBaixaBemExit(); });
    aoSair(edtObjetoCustoBem, [this] { edtObjetoCustoBemExit(); });
    aoSair(edtLocalBem, [this] { edtLocalBemExit(); });
    const auto liga = [this](QPushButton* botao, void (TF_Nota_Avulsa_Detalhe_Item::*acao)()) {
        connect(botao, &QPushButton::clicked, this, ui::guarded([this, acao] { (this->*acao)(); }));
    };
    liga(b_TipoBaixaBem, &TF_Nota_Avulsa_Detalhe_Item::b_TipoBaixaBemClick);
    liga(b_ObjetoCustoBem, &TF_Nota_Avulsa_Detalhe_Item::b_ObjetoCustoBemClick);
    liga(b_LocalBem, &TF_Nota_Avulsa_Detalhe_Item::b_LocalBemClick);
    liga(b_ResponsavelBem, &TF_Nota_Avulsa_Detalhe_Item::b_ResponsavelBemClick);
}

void TF_Nota_Avulsa_Detalhe_Item::mostraPatrimonio(const QVariant& operacao)
{
    PageControl1->setTabVisible(PageControl1->indexOf(tsPatrimonio), v_controle_patrimonial == 1);
    if (v_controle_patrimonial != 1)
        return;
    const QString op = operacao.toString();
    pcPatrimonio->setTabVisible(ppBaixa, op == QLatin1String("B") || op == QLatin1String("T"));
    pcPatrimonio->setTabVisible(ppLocalizacao, op != QLatin1String("B"));
    if (op == QLatin1String("T"))
        pcPatrimonio->setCurrentIndex(ppBens);
}


void TF_Nota_Avulsa_Detalhe_Item::b_TipoBaixaBemClick()
{
    focaCampo(edtTipoBaixaBem);
    const bool transferencia = operacao_controle_patrimonial == QLatin1String("T");
    const QVariant escolhido = sales_invoices::EscolheNaLista(
        QString::fromUtf8("SELECT /*PRG# 4489*/ T.DESCRICAO \"Descrição\", T.ID_TIPO_BAIXA_BEM \"Código\"\n"
                          "  FROM TRELM_FIS.TIPO_BAIXA_BEM T%1")
            .arg(transferencia ? QStringLiteral("\n WHERE T.CLASSIFICACAO = 'T'") : QString()),
        2, false);
    if (escolhido.isNull() || !editando())
        return;
    define("ID_TIPO_BAIXA_BEM", escolhido);
    edtTipoBaixaBemExit();
}

void TF_Nota_Avulsa_Detalhe_Item::edtTipoBaixaBemExit()
{
    if (!editando())
        return;
    const bool transferencia = operacao_controle_patrimonial == QLatin1String("T");
    define("DESC_TIPO_BAIXA", BuscaCampo("TRELM_FIS.TIPO_BAIXA_BEM", "Descricao", "ID_TIPO_BAIXA_BEM",
                                         transferencia ? "CLASSIFICACAO = 'T'" : "", valor("ID_TIPO_BAIXA_BEM")));
}

void TF_Nota_Avulsa_Detalhe_Item::b_ObjetoCustoBemClick()
{
    focaCampo(edtObjetoCustoBem);
    const QVariant escolhido = sales_invoices::EscolheNaLista(QStringLiteral("SELECT /*PRG# 4489*/ O.DESCRICAO \"Objeto Custo\", O.CODIGO_OBJETO_CUSTO "
                                                                "\"C\u00f3digo\"\n  FROM TRELM_GER.OBJETO_CUSTO O\n WHERE O.ATIVO = 1"),
                                                 2, false);
    if (escolhido.isNull() || !editando())
        return;
    define("CODIGO_OBJETO_CUSTO_BEM", escolhido);
    edtObjetoCustoBemExit();
}

void TF_Nota_Avulsa_Detalhe_Item::edtObjetoCustoBemExit()
{
    if (editando())
        define("DESC_OBJETO_CUSTO", BuscaCampo("TRELM_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "ATIVO = 1",
                                               valor("CODIGO_OBJETO_CUSTO_BEM")));
}

void TF_Nota_Avulsa_Detalhe_Item::b_LocalBemClick()
{
    focaCampo(edtLocalBem);
    const QVariant escolhido = sales_invoices::EscolheNaLista(QStringLiteral("SELECT /*PRG# 4489*/ L.DESCRICAO \"Local\", L.ID_LOCAL \"C\u00f3digo\"\n"
                                                                "  FROM TRELM_FIS.LOCAL L\n"
                                                                " WHERE (L.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"
                                                                " OR L.CODIGO_OBJETO_CUSTO IS NULL)"),
                                                 2, false, {{QStringLiteral("CODIGO_OBJETO_CUSTO"), valor("CODIGO_OBJETO_CUSTO_BEM")}});
    if (escolhido.isNull() || !editando())
        return;
    define("ID_LOCAL_BEM", escolhido);
    edtLocalBemExit();
}

void TF_Nota_Avulsa_Detalhe_Item::edtLocalBemExit()
{
    if (editando())
        define("DESC_LOCAL", BuscaCampo("TRELM_FIS.LOCAL", "DESCRICAO", "ID_LOCAL", "", valor("ID_LOCAL_BEM")));
}

void TF_Nota_Avulsa_Detalhe_Item::b_ResponsavelBemClick()
{
    focaCampo(edtResponsavelBem);
    const QVariant escolhido = sales_invoices::EscolheNaLista(QStringLiteral("SELECT /*PRG# 4489*/ F.CODIGO_FUNCIONARIO \"C\u00f3digo\", F.NOME \"Nome\"\n"
                                                                "  FROM TRELM_RH.FUNCIONARIO F"),
                                                 1, false); // the code: the column is the employee's code
    if (!escolhido.isNull() && editando())
        define("RESPONSAVEL_BEM", escolhido);
}

} // namespace trelm
