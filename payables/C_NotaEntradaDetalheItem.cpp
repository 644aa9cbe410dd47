/*
 * Builds the entry form for one invoice line and ties it to the query that holds the lines.
 * Construction only creates and lays out controls; bindings, lookups and query events are attached
 * by separate methods, so a form that skips them shows fields that do nothing. A picked code goes
 * into the current line, and the field's exit handler then runs to refresh what depends on it.
 * Deleting a line applies the change and has the editor run its taxation again. The query is
 * shared with code outside the form, so the destructor takes the form's handlers off it.
 */
#include "payables/C_NotaEntradaDetalheItem.h"

#include "payables/U_NotaEntradaDetalhe.h"
#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "payables/ControlesDesenhados.h"
#include "platform/dataset/Query.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/ConsultasNotaEntradaDetalhe.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trelm {

using payables::desenho::edit;
using payables::desenho::leitura;
using payables::desenho::linha;
using payables::desenho::botao;

namespace {





} // namespace

// Both arguments are kept as references. The query has to be alive when the destructor runs,
// because the destructor writes to it; the editor is also this form's parent and is called back
// after a deletion.
TCF_NotaEntradaDetalheItem::TCF_NotaEntradaDetalheItem(TF_NotaEntradaDetalhe& editor, dataset::Query& linhas)
    : TF_DetailGrid5(&editor)
    , Editor(editor)
    , Linhas(linhas)
{
    setObjectName(QStringLiteral("F_NotaEntradaDetalheItem"));
    // The layout is installed on Corpo, not on the form itself, so the controls below take Corpo
    // or a tab page as their parent.
    auto* raiz = new QVBoxLayout(Corpo);
    auto* f = new QFormLayout;
    raiz->addLayout(f);
    // This label is kept in a member so it can be changed later. Rows added with a plain string
    // get a label that the layout creates and this class holds no pointer to.
    L_Produto = new QLabel(QStringLiteral("Produto"), Corpo);
    // Qt's default Tab order follows the order of creation, so moving these lines changes the
    // keyboard path as well as the code.
    E_Produto = edit(Corpo, "E_Produto");
    B_Produto = botao(Corpo, "B_Produto");
    E_DescricaoProduto = leitura(Corpo, "E_DescricaoProduto");
    f->addRow(L_Produto, linha(Corpo, {E_Produto, B_Produto, E_DescricaoProduto}));
    E_Unidade = edit(Corpo, "E_Unidade");
    B_Unidade = botao(Corpo, "B_Unidade");
    E_DescricaoUnidade = leitura(Corpo, "E_DescricaoUnidade");
    f->addRow(QStringLiteral("Unidade"), linha(Corpo, {E_Unidade, B_Unidade, E_DescricaoUnidade}));
    E_Quantidade = edit(Corpo, "E_Quantidade");
    E_Peso = edit(Corpo, "E_Peso");
    E_ValorUnitario = edit(Corpo, "E_ValorUnitario");
    E_ValorTotal = leitura(Corpo, "E_ValorTotal");
    f->addRow(QStringLiteral("Quantidade"), E_Quantidade);
    f->addRow(QStringLiteral("Peso"), E_Peso);
    f->addRow(QStringLiteral("Valor Unitário"), E_ValorUnitario);
    f->addRow(QStringLiteral("Valor Total"), E_ValorTotal);
    E_ClassificacaoFiscal = edit(Corpo, "E_ClassificacaoFiscal");
    B_ClassificacaoFiscal = botao(Corpo, "B_ClassificacaoFiscal");
    E_DescricaoClassificacao = leitura(Corpo, "E_DescricaoClassificacao");
    f->addRow(QStringLiteral("Classificação Fiscal"),
              linha(Corpo, {E_ClassificacaoFiscal, B_ClassificacaoFiscal, E_DescricaoClassificacao}));

    // The order of the addTab calls fixes the page indexes: ICMS is 0, IPI is 1 and PIS/COFINS is
    // 2. A page inserted earlier shifts the later ones.
    PageTributacao = new QTabWidget(Corpo);
    PageTributacao->setObjectName(QStringLiteral("PageTributacao"));
    raiz->addWidget(PageTributacao);
    auto* icms = new QWidget(PageTributacao);
    icms->setObjectName(QStringLiteral("TabIcms"));
    auto* fi = new QFormLayout(icms);
    E_SituacaoIcms = edit(icms, "E_SituacaoIcms");
    B_SituacaoIcms = botao(icms, "B_SituacaoIcms");
    E_DescricaoSituacaoIcms = leitura(icms, "E_DescricaoSituacaoIcms");
    fi->addRow(QStringLiteral("Situação Tributária"),
               linha(icms, {E_SituacaoIcms, B_SituacaoIcms, E_DescricaoSituacaoIcms}));
    L_Aliquota = new QLabel(QStringLiteral("Alíquota"), icms);
    E_AliquotaIcms = edit(icms, "E_AliquotaIcms");
    fi->addRow(L_Aliquota, E_AliquotaIcms);
    E_ReducaoIcms = edit(icms, "E_ReducaoIcms");
    fi->addRow(QStringLiteral("Redução"), E_ReducaoIcms);
    PageTributacao->addTab(icms, QStringLiteral("ICMS"));

    auto* ipi = new QWidget(PageTributacao);
    ipi->setObjectName(QStringLiteral("TabIpi"));
    auto* fp = new QFormLayout(ipi);
    E_SituacaoIpi = edit(ipi, "E_SituacaoIpi");
    B_SituacaoIpi = botao(ipi, "B_SituacaoIpi");
    E_DescricaoSituacaoIpi = leitura(ipi, "E_DescricaoSituacaoIpi");
    fp->addRow(QStringLiteral("Situação Tributária IPI"), linha(ipi, {E_SituacaoIpi, B_SituacaoIpi, E_DescricaoSituacaoIpi}));
    E_AliquotaIpi = edit(ipi, "E_AliquotaIpi");
    E_ValorIpi = edit(ipi, "E_ValorIpi");
    fp->addRow(QStringLiteral("Alíquota IPI"), E_AliquotaIpi);
    fp->addRow(QStringLiteral("Valor IPI"), E_ValorIpi);
    PageTributacao->addTab(ipi, QStringLiteral("IPI"));

    auto* pis = new QWidget(PageTributacao);
    pis->setObjectName(QStringLiteral("TabPisCofins"));
    auto* fc = new QFormLayout(pis);
    E_BaseCredito = edit(pis, "E_BaseCredito");
    B_BaseCredito = botao(pis, "B_BaseCredito");
    E_DescricaoBaseCredito = leitura(pis, "E_DescricaoBaseCredito");
    E_TipoCredito = edit(pis, "E_TipoCredito");
    B_TipoCredito = botao(pis, "B_TipoCredito");
    E_DescricaoTipoCredito = leitura(pis, "E_DescricaoTipoCredito");
    E_SituacaoPis = edit(pis, "E_SituacaoPis");
    B_SituacaoPis = botao(pis, "B_SituacaoPis");
    E_DescricaoSituacaoPis = leitura(pis, "E_DescricaoSituacaoPis");
    E_BasePis = edit(pis, "E_BasePis");
    E_AliquotaPis = edit(pis, "E_AliquotaPis");
    E_ValorPis = edit(pis, "E_ValorPis");
    E_AliquotaCofins = edit(pis, "E_AliquotaCofins");
    E_ValorCofins = edit(pis, "E_ValorCofins");
    E_CredPresumido = edit(pis, "E_CredPresumido");
    fc->addRow(QStringLiteral("Base de Crédito"), linha(pis, {E_BaseCredito, B_BaseCredito, E_DescricaoBaseCredito}));
    fc->addRow(QStringLiteral("Tipo de Crédito"), linha(pis, {E_TipoCredito, B_TipoCredito, E_DescricaoTipoCredito}));
    fc->addRow(QStringLiteral("Situação Tributária"),
               linha(pis, {E_SituacaoPis, B_SituacaoPis, E_DescricaoSituacaoPis}));
    fc->addRow(QStringLiteral("Base Cálculo"), E_BasePis);
    fc->addRow(QStringLiteral("Alíquota PIS"), E_AliquotaPis);
    fc->addRow(QStringLiteral("Valor PIS"), E_ValorPis);
    fc->addRow(QStringLiteral("Alíquota COFINS"), E_AliquotaCofins);
    fc->addRow(QStringLiteral("Valor COFINS"), E_ValorCofins);
    fc->addRow(QStringLiteral("Crédito Presumido"), E_CredPresumido);
    PageTributacao->addTab(pis, QStringLiteral("PIS/COFINS"));
}

TCF_NotaEntradaDetalheItem::~TCF_NotaEntradaDetalheItem()
{
    // The afterDelete handler captures this, and the other three come from the caller and may
    // point at the form too. The query can outlive the form, and a later insert, post or delete
    // would then call into a destroyed object.
    Linhas.afterInsert = nullptr;
    Linhas.beforePost = nullptr;
    Linhas.afterPost = nullptr;
    Linhas.afterDelete = nullptr;
}

// Replaces whatever handlers the query had, and the destructor clears them without restoring the
// old ones. Only one form at a time can therefore listen to a given query. The caller supplies the
// insert and post steps, while deletion is handled here.
void TCF_NotaEntradaDetalheItem::LigaEventos(Evento padroes, Evento antesDeGravar, Evento depoisDeGravar)
{
    Linhas.afterInsert = std::move(padroes);
    Linhas.beforePost = std::move(antesDeGravar);
    Linhas.afterPost = std::move(depoisDeGravar);
    Linhas.afterDelete = [this](dataset::Query& q) {
        Editor.HabilitarCategoria();
        AplicaERegenera(q);
    };
}

// The order matters: the line changes are applied first, the taxation runs next, and commitUpdates
// closes the cycle. If either of the first two steps throws, commitUpdates is not reached.
void TCF_NotaEntradaDetalheItem::AplicaERegenera(dataset::Query& q)
{
    q.applyUpdates();
    Editor.ExecutaTributacao();
    q.commitUpdates();
}

// Lets the user pick a code and stores it in nomeCampo of the current line. Cancelling, seen as a
// null result, leaves the line and its state untouched.
void TCF_NotaEntradaDetalheItem::escolhe(QLineEdit* campo, const char* nomeCampo, const QString& sql, int operador,
                                         pgStyle estilo)
{
    campo->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql, 1, 2, operador, estilo);
    if (escolhido.isNull())
        return;
    // A line that is only being browsed has to enter edit mode before a field can be set. One
    // already in insert or edit keeps its state, so a new line stays new.
    if (Linhas.state() == dataset::State::Browse)
        Linhas.edit();
    Linhas.fieldByName(QString::fromLatin1(nomeCampo)).setValue(escolhido);
    // Setting the value in code does not count as leaving the control, so the exit handler is
    // called by hand. It has to come after setValue because it reads the new code from the field.
    if (const TratadorSaida saida = OnExitDe(campo))
        saida(campo);
}

// Connects the lookup buttons of the ICMS and PIS/COFINS pages. The handlers outlive this call, so
// operador and depoisSituacaoPis are captured by value.
void TCF_NotaEntradaDetalheItem::LigaPesquisasTributacao(int operador, std::function<void()> depoisSituacaoPis)
{
    // Inside this method the name liga means this lambda and hides the member function that binds
    // fields.
    const auto liga = [this](QPushButton* b, QLineEdit* campo, auto acao) {
        connect(b, &QPushButton::clicked, this, ui::guarded(acao));
        payables::desenho::LigaF3(campo, b);
    };
    liga(B_SituacaoIcms, E_SituacaoIcms, [this, operador] {
        escolhe(E_SituacaoIcms, "CODIGO_SITUACAO_TRIBUTARIA", payables::PesquisaSituacaoIcms(), operador);
    });
    liga(B_BaseCredito, E_BaseCredito, [this, operador] {
        escolhe(E_BaseCredito, "CODIGO_BASE_CREDITO_PISCOFINS", payables::PesquisaBaseCredito(), operador);
    });
    liga(B_TipoCredito, E_TipoCredito, [this, operador] {
        escolhe(E_TipoCredito, "CODIGO_TIPO_CREDITO_PISCOFINS", payables::PesquisaTipoCredito(), operador);
    });
    // This repeats the steps of escolhe because one choice fills two fields, PIS and COFINS. Both
    // are set before the exit handler and depoisSituacaoPis run, so each of those sees the pair in
    // agreement.
    liga(B_SituacaoPis, E_SituacaoPis, [this, operador, depoisSituacaoPis] {
        E_SituacaoPis->setFocus();
        const QVariant escolhido = F_PesquisaGlobal5().Open(payables::PesquisaSituacaoPisCofins(), 1, 2, operador, pgWordSearch);
        if (escolhido.isNull())
            return;
        if (Linhas.state() == dataset::State::Browse)
            Linhas.edit();
        Linhas.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")).setValue(escolhido);
        Linhas.fieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS")).setValue(escolhido);
        if (const TratadorSaida saida = OnExitDe(E_SituacaoPis))
            saida(E_SituacaoPis);
        if (depoisSituacaoPis)
            depoisSituacaoPis();
    });
    // The descriptions of the credit base and type are read with the line and follow its codes.
    const auto descricao = [this](const char* tabela, const char* campo, const char* campoDescricao) {
        // The handler keeps bare char pointers, which works because the callers pass string
        // literals; a temporary buffer would dangle.
        return [this, tabela, campo, campoDescricao](QWidget*) {
            // Leaving the field while merely browsing must not change the line, so the handler
            // acts only during insert or edit.
            if (Linhas.state() != dataset::State::Insert && Linhas.state() != dataset::State::Edit)
                return;
            const QVariant codigo = Linhas.fieldByName(QString::fromLatin1(campo)).value();
            Linhas.fieldByName(QString::fromLatin1(campoDescricao))
                .setValue(codigo.isNull() || codigo.toString().trimmed().isEmpty()
                              ? QVariant()
                              : BuscaCampo(TrechoSQL::doPrograma(QString::fromLatin1(tabela)), "DESCRICAO",
                                           "CODIGO_CREDITO", "", codigo));
        };
    };
    DefineOnExit(E_BaseCredito, descricao("TRELM_FIS.BASE_CREDITO_PIS_COFINS", "CODIGO_BASE_CREDITO_PISCOFINS",
                                          "DESCRICAO_BASE_CREDITO"));
    DefineOnExit(E_TipoCredito, descricao("TRELM_FIS.TIPO_CREDITO_PIS_COFINS", "CODIGO_TIPO_CREDITO_PISCOFINS",
                                          "DESCRICAO_TIPO_CREDITO"));
}

// Binds the PIS/COFINS page and makes each rate field compute its amount. campoTotal names the
// field that holds the line total, so forms whose queries use different names can share this
// method.
void TCF_NotaEntradaDetalheItem::LigaPisCofins(const char* campoTotal)
{
    liga(E_BaseCredito, "CODIGO_BASE_CREDITO_PISCOFINS", false);
    liga(E_TipoCredito, "CODIGO_TIPO_CREDITO_PISCOFINS", false);
    liga(E_DescricaoBaseCredito, "DESCRICAO_BASE_CREDITO", false);
    liga(E_DescricaoTipoCredito, "DESCRICAO_TIPO_CREDITO", false);
    liga(E_SituacaoPis, "SITUACAO_TRIBUTARIA_PIS", false);
    liga(E_DescricaoSituacaoPis, "DESCRICAO_SITUACAO_PIS_COFINS", false);
    liga(E_BasePis, "BASE_CALCULO_PIS", true);
    liga(E_AliquotaPis, "ALIQUOTA_PERCENTUAL_PIS", true);
    liga(E_ValorPis, "VALOR_PIS_NFE", true);
    liga(E_AliquotaCofins, "ALIQUOTA_PERCENTUAL_COFINS", true);
    liga(E_ValorCofins, "VALOR_COFINS_NFE", true);
    liga(E_CredPresumido, "CRED_PRESUMIDO_PISCOFINS", true);
    // The name is copied into a QString that the handlers keep, so the caller's buffer need not
    // outlive the call.
    const QString total = QString::fromLatin1(campoTotal);
    const auto valor = [this, total](const char* aliquota, const char* destino) {
        // The amount is total times rate divided by 100: a total of 1500 at 1.65 gives 24.75, and
        // at 7.6 gives 114. No rounding happens here, so 33.33 at 1.65 is passed on as 0.549945.
        // Leaving the rate field overwrites an amount typed by hand.
        return [this, total, aliquota, destino](QWidget*) {
            Linhas.fieldByName(QString::fromLatin1(destino))
                .setValue(Linhas.fieldByName(total).asFloat() * Linhas.fieldByName(QString::fromLatin1(aliquota)).asFloat() / 100);
        };
    };
    DefineOnExit(E_AliquotaPis, valor("ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE"));
    DefineOnExit(E_AliquotaCofins, valor("ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"));
}

// Pass true for rates and amounts, and false for codes and descriptions, which are bound as text.
void TCF_NotaEntradaDetalheItem::liga(QLineEdit* e, const char* campo, bool numerico)
{
    const QString nome = QString::fromLatin1(campo);
    if (numerico)
        ui::FieldBinding::numericEdit(e, &Linhas, nome);
    else
        ui::FieldBinding::lineEdit(e, &Linhas, nome);
}

} // namespace trelm
