// The receivable editor's lookups: each code field's pick list (F3 in the field clicks its
// button), the names and checks filled when a field is left, the accounting account's cost
// object, the bank's own account, the account typed by number, the currency and the discount.
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/ConsultasTituloReceberCampos.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace trelm {

namespace {
using Parametros = QList<QPair<QString, QVariant>>;

void define(dataset::Query& q, const char* campo, const QVariant& v)
{
    if (auto* f = q.findField(QString::fromLatin1(campo)))
        f->setValue(v);
}
bool editando(const dataset::Query& q) { return q.state() == dataset::State::Edit || q.state() == dataset::State::Insert; }
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Runs `acao` when the watched field takes the focus.
class AoEntrar : public QObject {
public:
    AoEntrar(QObject* campo, std::function<void()> acao)
        : QObject(campo)
        , acao_(std::move(acao))
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            ui::guarded(acao_)();
        return false;
    }

private:
    std::function<void()> acao_;
};

// F3 in the field clicks its lookup button while the button is enabled.
void teclaF3(QWidget* campo, QPushButton* botao)
{
    auto* f3 = new QAction(campo);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(f3);
    QObject::connect(f3, &QAction::triggered, botao, [botao] {
        if (botao->isEnabled())
            botao->click();
    });
}
} // namespace

void TF_Titulo_Receber_Novo_Detalhe::conectaCampos()
{
    const auto aoClicar = [this](QPushButton* b, void (TF_Titulo_Receber_Novo_Detalhe::*f)()) {
        connect(b, &QPushButton::clicked, this, ui::guarded([this, f] { (this->*f)(); }));
    };
    const auto aoSair = [this](QLineEdit* e, void (TF_Titulo_Receber_Novo_Detalhe::*f)()) {
        connect(e, &QLineEdit::editingFinished, this, ui::guarded([this, f] { (this->*f)(); }));
    };
    using T = TF_Titulo_Receber_Novo_Detalhe;
    const struct {
        QLineEdit* campo;
        QPushButton* botao;
        void (T::*clique)();
    } lookups[] = {{DBEdit11, b_EmpresaLocal, &T::b_EmpresaLocalClick}, {edtEmpresa, b_Empresa, &T::b_EmpresaClick},
                   {edtEspecie, b_Especie, &T::b_EspecieClick},         {edtCliente, b_Cliente, &T::b_ClienteClick},
                   {edtCedente, b_Cedente, &T::b_CedenteClick},         {edtEmitente, b_Emitente, &T::b_EmitenteClick},
                   {edtAgente, b_Agente, &T::b_AgenteClick},            {edtEmpenho, b_Empenho, &T::b_EmpenhoClick},
                   {edtObjetoCusto, b_ObjetoCusto, &T::b_ObjetoCustoClick},
                   {edtEspecieCobranca, b_EspecieCobranca, &T::b_EspecieCobrancaClick},
                   {edtBanco, b_Banco, &T::b_BancoClick},               {edtConta, b_Conta, &T::b_ContaClick},
                   {edtIndice, b_Indice, &T::b_IndiceClick},
                   {edtIndiceLucroPerda, b_IndiceLucroPerda, &T::b_IndiceLucroPerdaClick}};
    for (const auto& l : lookups) {
        aoClicar(l.botao, l.clique);
        teclaF3(l.campo, l.botao);
    }
    aoSair(edtEmpresa, &T::edtEmpresaExit);
    aoSair(edtEspecie, &T::edtEspecieExit);
    aoSair(edtCedente, &T::edtCedenteExit);
    aoSair(edtEmitente, &T::edtEmitenteExit);
    aoSair(edtAgente, &T::edtAgenteExit);
    aoSair(edtEmpenho, &T::edtEmpenhoExit);
    aoSair(edtObjetoCusto, &T::edtObjetoCustoExit);
    aoSair(edtEspecieCobranca, &T::edtEspecieCobrancaExit);
    aoSair(edtBanco, &T::edtBancoExit);
    aoSair(edtConta, &T::edtContaExit);
    aoSair(edtIndice, &T::edtIndiceExit);
    aoSair(edtDesconto, &T::edtDescontoExit);
    aoSair(edtFechamentoCambio, &T::edtDescontoExit);
    aoSair(edtIndiceLucroPerda, &T::edtIndiceLucroPerdaExit);
    connect(dtVencimentoOriginal, &QDateEdit::editingFinished, this, ui::guarded([this] { dtVencimentoOriginalExit(); }));
    new AoEntrar(edtBanco, [this] { edtBancoEnter(); });
    new AoEntrar(edtDesconto, [this] { edtDescontoEnter(); });
    // Typing an account number asks for the account again when the field is left.
    connect(edtConta, &QLineEdit::textEdited, this, [this] {
        if (MainTable && editando(*MainTable))
            PesquisarConta = true;
    });
    connect(GrupoOrigem, &QButtonGroup::idClicked, this, ui::guarded([this] { RG_OrigemClick(); }));
}

QVariantList TF_Titulo_Receber_Novo_Detalhe::primeiraLinha(const QString& sql, const Parametros& parametros)
{
    db::Params p;
    for (const auto& [nome, v] : parametros)
        p.set(nome, v);
    const db::Result r = lista_.Q_Titulo_Receber->session()->execute(sql, p);
    QVariantList linha;
    if (r.rowCount() > 0)
        for (int c = 0; c < r.columnCount(); ++c)
            linha << r.value(0, c);
    return linha;
}

bool TF_Titulo_Receber_Novo_Detalhe::escolhe(QLineEdit* campo, const QString& sql, int resultado, bool palavras,
                                             const char* coluna, const Parametros& parametros)
{
    if (campo && campo->isEnabled())
        campo->setFocus();
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.setSql(sql);
    for (const auto& [nome, v] : parametros)
        pesquisa.Query.setParam(nome, v);
    pesquisa.ResultField = resultado;
    pesquisa.WordSearch = palavras;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return false;
    dataset::Query& q = *MainTable;
    if (!editando(q))
        q.edit();
    define(q, coluna, escolhido);
    return true;
}

// ---- pick lists ----

void TF_Titulo_Receber_Novo_Detalhe::b_EmpresaLocalClick()
{
    if (escolhe(DBEdit11, receivables::SqlPesquisaEmpresa(), 2, true, "CODIGO_EMPRESA_LOCAL"))
        DBEdit11Exit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_EmpresaClick()
{
    if (escolhe(edtEmpresa, receivables::SqlPesquisaEmpresa(), 2, true, "CODIGO_EMPRESA"))
        edtEmpresaExit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_EspecieClick()
{
    if (escolhe(edtEspecie, receivables::SqlPesquisaEspecieTitulo(), 2, false, "CODIGO_ESPECIE"))
        edtEspecieExit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_ClienteClick()
{
    if (escolhe(edtCliente, receivables::SqlPesquisaCliente(true), 2, true, "CODIGO_CLIENTE"))
        edtClienteExit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_CedenteClick()
{
    if (escolhe(edtCedente, receivables::SqlPesquisaCliente(true), 2, true, "CODIGO_CEDENTE"))
        edtCedenteExit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_EmitenteClick()
{
    if (escolhe(edtEmitente, receivables::SqlPesquisaCliente(false), 2, true, "CODIGO_CLIENTE_EMITENTE"))
        edtEmitenteExit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_AgenteClick()
{
    const bool porCliente = BuscaConfig("FILTRA_AGENTE_TITULO_RECEBER").toInt() == 1;
    Parametros p;
    if (porCliente)
        p << qMakePair(QStringLiteral("CLIENTE"), valor("CODIGO_CLIENTE"));
    if (escolhe(edtAgente, receivables::SqlPesquisaAgente(porCliente), 2, true, "CODIGO_REPRESENTANTE", p))
        edtAgenteExit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_EmpenhoClick()
{
    const bool unificado = plano_contas_unificado == 1;
    Parametros p;
    if (unificado)
        p << qMakePair(QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA"));
    if (escolhe(edtEmpenho, receivables::SqlPesquisaEmpenho(unificado), 2, true, "CODIGO_EMPENHO", p))
        edtEmpenhoExit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_ObjetoCustoClick()
{
    bool daConta = false;
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(valor("CODIGO_EMPENHO"));
        daConta = Q_ContaContabil.possui_objeto_custo.toInt() > 1;
    }
    Parametros p;
    if (daConta)
        p << qMakePair(QStringLiteral("CONTA_CONTABIL"), Q_ContaContabil.codigo_conta_contabil);
    if (escolhe(edtObjetoCusto, receivables::SqlPesquisaObjetoCusto(daConta), 2, true, "CODIGO_OBJETO_CUSTO", p))
        edtObjetoCustoExit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_EspecieCobrancaClick()
{
    if (escolhe(edtEspecieCobranca, receivables::SqlPesquisaEspecieCobranca(), 1, true, "ID_ESPECIE_COBRANCA"))
        edtEspecieCobrancaExit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_BancoClick()
{
    edtBancoEnter();
    if (escolhe(edtBanco, receivables::SqlPesquisaBanco(), 2, true, "CODIGO_BANCO"))
        edtBancoExit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_IndiceClick()
{
    if (escolhe(edtIndice, receivables::SqlPesquisaIndice(), 2, false, "CODIGO_INDICE"))
        edtIndiceExit();
}
void TF_Titulo_Receber_Novo_Detalhe::b_IndiceLucroPerdaClick()
{
    if (escolhe(edtIndiceLucroPerda, receivables::SqlPesquisaIndice(), 2, false, "CODIGO_INDICE_LUCRO_PERDA"))
        edtIndiceLucroPerdaExit();
}

QVariant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int coluna)
{
    const bool porLocal = BuscaConfig("UTILIZA_EMPRESA_LOCAL").toInt() == 1;
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.setSql(receivables::SqlPesquisaContaCorrente(porLocal));
    pesquisa.Query.setParam(QStringLiteral("BANCO"), valor("CODIGO_BANCO"));
    if (porLocal)
        pesquisa.Query.setParam(QStringLiteral("EMPRESA_LOCAL"), valor("CODIGO_EMPRESA_LOCAL"));
    pesquisa.ResultField = coluna;
    pesquisa.WordSearch = true;
    return pesquisa.Open();
}

void TF_Titulo_Receber_Novo_Detalhe::b_ContaClick()
{
    const QVariant chave = pesquisaContaCorrente(5);
    if (chave.isNull())
        return;
    dataset::Query& q = *MainTable;
    if (!editando(q))
        q.edit();
    const QVariantList c = primeiraLinha(QStringLiteral("SELECT NUMERO_CONTA, NOME FROM TRELM_FIN.CONTA_CORRENTE"
                                                        " WHERE SEQUENCIAL_CONTA_CORRENTE = :CHAVE"),
                                         {qMakePair(QStringLiteral("CHAVE"), chave)});
    define(q, "SEQUENCIAL_CONTA_CORRENTE", chave);
    define(q, "NUMERO_CONTA", c.value(0));
    define(q, "NOME_CONTA_CORRENTE", c.value(1));
    PesquisarConta = false;
}

// ---- field exits ----

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit()
{
    // The list's defaults run it too, before the editor is bound to the row.
    dataset::Query& q = *lista_.Q_Titulo_Receber;
    if (!editando(q))
        return;
    const auto* local = q.findField(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    define(q, "RAZAO_SOCIAL_EMPRESA_ORIGEM",
           primeiraLinha(QStringLiteral("SELECT RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"),
                         {qMakePair(QStringLiteral("C"), local ? local->value() : QVariant())})
               .value(0));
}

void TF_Titulo_Receber_Novo_Detalhe::edtEmpresaExit()
{
    const QVariant empresa = valor("CODIGO_EMPRESA");
    if (editando(*MainTable))
        define(*MainTable, "RAZAO_SOCIAL_EMPRESA",
               primeiraLinha(QStringLiteral("SELECT RAZAO_SOCIAL FROM TRELM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"),
                             {qMakePair(QStringLiteral("C"), empresa)})
                   .value(0));
    const bool obrigatorio =
        primeiraLinha(QStringLiteral("SELECT OBRIGATORIO_OBJETO_CUSTO FROM TRELM_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :C"),
                      {qMakePair(QStringLiteral("C"), empresa)})
            .value(0)
            .toInt()
        == 1;
    // Shown where the company requires a cost object, and wherever the title already has one.
    const bool mostra = obrigatorio || !vazio(valor("CODIGO_OBJETO_CUSTO"));
    if (formCabecalho)
        formCabecalho->setRowVisible(edtObjetoCusto->parentWidget(), mostra);
    edtObjetoCusto->setVisible(true);
    b_ObjetoCusto->setVisible(true);
}

void TF_Titulo_Receber_Novo_Detalhe::edtEspecieExit()
{
    if (editando(*MainTable))
        define(*MainTable, "DESCRICAO_ESPECIE_TITULO",
               primeiraLinha(QStringLiteral("SELECT DESCRICAO FROM TRELM_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C"),
                             {qMakePair(QStringLiteral("C"), valor("CODIGO_ESPECIE"))})
                   .value(0));
}

namespace {
// Name and entity of a client or agent; an inactive entity refuses the field.
void confereEntidade(const QVariant& idEntidade, const QString& papel, QLineEdit* campo)
{
    if (idEntidade.isNull() || EntidadeAtiva(idEntidade.toDouble()) != 1) {
        ui::error(QString::fromUtf8("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ").arg(papel));
        campo->setFocus();
        platform::silentAbort();
    }
}
} // namespace

void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit()
{
    const QVariant cedente = valor("CODIGO_CEDENTE");
    if (!editando(*MainTable) || vazio(cedente))
        return;
    const QVariantList c = primeiraLinha(QStringLiteral("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                         {qMakePair(QStringLiteral("C"), cedente)});
    define(*MainTable, "RAZAO_SOCIAL_CEDENTE", c.value(0));
    confereEntidade(c.value(1), QStringLiteral("Cedente"), edtCedente);
}

void TF_Titulo_Receber_Novo_Detalhe::edtEmitenteExit()
{
    if (!editando(*MainTable))
        return;
    const QVariantList c = primeiraLinha(QStringLiteral("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM TRELM_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                         {qMakePair(QStringLiteral("C"), valor("CODIGO_CLIENTE_EMITENTE"))});
    define(*MainTable, "EMITENTE", c.value(0));
    if (!vazio(c.value(0)))
        confereEntidade(c.value(1), QStringLiteral("Emitente"), edtEmitente);
}

void TF_Titulo_Receber_Novo_Detalhe::edtAgenteExit()
{
    if (!editando(*MainTable))
        return;
    const QVariantList c = primeiraLinha(QStringLiteral("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM TRELM_FIN.REPRESENTANTE"
                                                        " WHERE CODIGO_REPRESENTANTE = :C"),
                                         {qMakePair(QStringLiteral("C"), valor("CODIGO_REPRESENTANTE"))});
    define(*MainTable, "RAZAO_SOCIAL_REPRESENTANTE", c.value(0));
    if (!vazio(c.value(0)))
        confereEntidade(c.value(1), QStringLiteral("Agente"), edtAgente);
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const QVariant& conta)
{
    dataset::Query& q = *MainTable;
    const QVariantList c = primeiraLinha(receivables::SqlContaContabilTitulo(),
                                         {qMakePair(QStringLiteral("CONTA"), conta), qMakePair(QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA"))});
    Q_ContaContabil = {c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5), c.value(6)};
    if (!editando(q))
        q.edit();
    const int centro = Q_ContaContabil.possui_centro_custo.toInt();
    const int objetos = Q_ContaContabil.possui_objeto_custo.toInt();
    bool livre = false;
    if (centro == 1 && objetos == 1) {
        define(q, "CODIGO_OBJETO_CUSTO", Q_ContaContabil.codigo_objeto_custo);
        define(q, "DESCRICAO_OBJETO_CUSTO", Q_ContaContabil.descricao);
    } else if (centro != 0) {
        livre = true;
    } else {
        define(q, "CODIGO_OBJETO_CUSTO", QVariant());
        define(q, "DESCRICAO_OBJETO_CUSTO", QVariant());
    }
    b_ObjetoCusto->setEnabled(livre);
    edtObjetoCusto->setReadOnly(!livre);
}

void TF_Titulo_Receber_Novo_Detalhe::edtEmpenhoExit()
{
    const QVariant empenho = valor("CODIGO_EMPENHO");
    if (!editando(*MainTable) || vazio(empenho))
        return;
    const QVariantList e = primeiraLinha(QStringLiteral("SELECT DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO FROM TRELM_GER.EMPENHO"
                                                        " WHERE CODIGO_EMPENHO = :C"),
                                         {qMakePair(QStringLiteral("C"), empenho)});
    define(*MainTable, "DESCRICAO_EMPENHO", e.value(0));
    const auto recusa = [this](const QString& texto) {
        ui::warning(texto);
        edtEmpenho->setFocus();
        platform::silentAbort();
    };
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(empenho);
    if (plano_contas_unificado != 0) {
        const QVariantList s = primeiraLinha(receivables::SqlSituacaoContaContabil(),
                                             {qMakePair(QStringLiteral("CONTA"), empenho), qMakePair(QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA"))});
        if (s.value(0).toInt() != 0)
            recusa(QString::fromUtf8("Não pode haver lançamentos para conta %1 porque ela não é do Ultimo Nível").arg(empenho.toString()));
        if (s.value(1).toInt() == 0)
            recusa(QString::fromUtf8("Conta Contábil Desativada!!"));
        if (s.value(2).toInt() == 0)
            recusa(QString::fromUtf8("Conta Contábil não ativada para Financeiro!!"));
    } else {
        if (e.value(1).toInt() == 0)
            recusa(QStringLiteral("Empenho Desativado!!"));
        if (e.value(2).toInt() == 0)
            recusa(QString::fromUtf8("Empenho não ativado para Financeiro!!"));
    }
}

void TF_Titulo_Receber_Novo_Detalhe::edtObjetoCustoExit()
{
    const QVariant objeto = valor("CODIGO_OBJETO_CUSTO");
    if (!editando(*MainTable) || vazio(objeto))
        return;
    const QVariantList o = primeiraLinha(QStringLiteral("SELECT DESCRICAO, ATIVO FROM TRELM_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C"),
                                         {qMakePair(QStringLiteral("C"), objeto)});
    define(*MainTable, "DESCRICAO_OBJETO_CUSTO", o.value(0));
    if (o.value(1).toInt() != 1) {
        ui::warning(QStringLiteral("Objeto de Custo Desativado!!"));
        edtObjetoCusto->setFocus();
        platform::silentAbort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente()
{
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
        define(*MainTable, c, QVariant());
}

void TF_Titulo_Receber_Novo_Detalhe::edtEspecieCobrancaExit()
{
    dataset::Query& q = *MainTable;
    if (!editando(q))
        return;
    const QVariant especie = valor("ID_ESPECIE_COBRANCA");
    const QVariantList e = primeiraLinha(QStringLiteral("SELECT DESCRICAO, TIPO, CODIGO_BANCO, NVL(PERCENTUAL_MORA_DIARIA, 0),"
                                                        " NVL(MULTA, 0) FROM TRELM_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :C"),
                                         {qMakePair(QStringLiteral("C"), especie)});
    define(q, "DESCRICAO_ESPECIE_COBRANCA", vazio(especie) ? QVariant(QStringLiteral("< Todos >")) : e.value(0));
    const auto bancoLivre = [this](bool livre) {
        for (QWidget* w : std::initializer_list<QWidget*>{edtBanco, b_Banco, edtMora, edtMulta})
            w->setEnabled(livre);
    };
    if (valor("ORIGEM").toString() != QLatin1String("D")) {
        bancoLivre(true);
    } else {
        LimpaContaCorrente();
        if (e.value(1).toString() != QLatin1String("CO")) {
            bancoLivre(true);
            mora = multa = 0;
        } else {
            // Registered collection: the species' own bank, rates and fine.
            define(q, "CODIGO_BANCO", e.value(2));
            edtBancoExit();
            edtBancoEnter();
            bancoLivre(false);
            edtMora->setEnabled(true);
            edtMulta->setEnabled(true);
            mora = e.value(3).toDouble();
            multa = e.value(4).toDouble();
        }
    }
    aoTrocarAba();
}

void TF_Titulo_Receber_Novo_Detalhe::edtBancoEnter()
{
    const QVariant b = valor("CODIGO_BANCO");
    OldCodBanco = vazio(b) ? QVariant(0) : b;
}

void TF_Titulo_Receber_Novo_Detalhe::edtBancoExit()
{
    dataset::Query& q = *MainTable;
    if (!editando(q))
        return;
    const QVariant b = valor("CODIGO_BANCO");
    NewCodBanco = vazio(b) ? QVariant(0) : b;
    if (vazio(b))
        return;
    define(q, "NOME_BANCO",
           primeiraLinha(QStringLiteral("SELECT NOME FROM TRELM_FIN.BANCO WHERE CODIGO_BANCO = :C"), {qMakePair(QStringLiteral("C"), b)}).value(0));
    if (BuscaConfig("CONTA_CORRENTE_TITULO_RECEBER").toInt() == 1 && NewCodBanco.toDouble() != OldCodBanco.toDouble()) {
        const bool porEmpresa = BuscaConfig("UTILIZA_EMPRESA_LOCAL").toInt() == 1;
        Parametros p{qMakePair(QStringLiteral("BANCO"), b)};
        if (porEmpresa)
            p << qMakePair(QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA"));
        const QVariantList c = primeiraLinha(receivables::SqlContaDoBanco(porEmpresa), p);
        if (!vazio(c.value(1))) {
            define(q, "SEQUENCIAL_CONTA_CORRENTE", c.value(0));
            define(q, "NUMERO_CONTA", c.value(1));
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::edtContaExit()
{
    dataset::Query& q = *MainTable;
    if (!PesquisarConta)
        return;
    PesquisarConta = false;
    try {
        const QVariant numero = valor("NUMERO_CONTA");
        if (vazio(numero)) {
            define(q, "SEQUENCIAL_CONTA_CORRENTE", QVariant());
            define(q, "NOME_CONTA_CORRENTE", QVariant());
            return;
        }
        const bool porLocal = BuscaConfig("UTILIZA_EMPRESA_LOCAL").toInt() == 1;
        Parametros p{qMakePair(QStringLiteral("BANCO"), valor("CODIGO_BANCO")), qMakePair(QStringLiteral("NUMERO"), numero)};
        if (porLocal)
            p << qMakePair(QStringLiteral("EMPRESA_LOCAL"), valor("CODIGO_EMPRESA_LOCAL"));
        if (primeiraLinha(receivables::SqlContasComNumero(porLocal), p).value(0).toInt() < 2) {
            // The bank's account of that number (not another bank's account sharing it).
            const QVariantList c = primeiraLinha(QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME FROM TRELM_FIN.CONTA_CORRENTE C"
                                                                " JOIN TRELM_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
                                                                " WHERE C.NUMERO_CONTA = :NUMERO AND A.CODIGO_BANCO = :BANCO"),
                                                 {qMakePair(QStringLiteral("NUMERO"), numero),
                                                  qMakePair(QStringLiteral("BANCO"), valor("CODIGO_BANCO"))});
            define(q, "SEQUENCIAL_CONTA_CORRENTE", c.value(0));
            define(q, "NOME_CONTA_CORRENTE", c.value(1));
            return;
        }
        ui::warning(QString::fromUtf8("Existem várias contas correntes com o número informado..\r"
                                      " Informe a conta corrente desejada na pesquisa a seguir!"));
        const QVariant chave = pesquisaContaCorrente(5);
        if (chave.isNull()) {
            define(q, "NUMERO_CONTA", QVariant());
            define(q, "NOME_CONTA_CORRENTE", QVariant());
            return;
        }
        define(q, "SEQUENCIAL_CONTA_CORRENTE", chave);
        define(q, "NOME_CONTA_CORRENTE",
               primeiraLinha(QStringLiteral("SELECT NOME FROM TRELM_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C"),
                             {qMakePair(QStringLiteral("C"), chave)})
                   .value(0));
    } catch (...) {
        // Never a half-filled account.
        LimpaContaCorrente();
        throw;
    }
}

void TF_Titulo_Receber_Novo_Detalhe::MostraCifraMoedaNacional()
{
    const QVariant indice = valor("CODIGO_INDICE");
    const bool outraMoeda = vazio(indice) || indice.toDouble() != BuscaConfig("MOEDA_NACIONAL").toDouble();
    const QString cifra = valor("CIFRA_MOEDA_NACIONAL").toString();
    for (QLabel* l : {lblCifraAbatimento, lblCifraValorAtualizado}) {
        l->setText(cifra);
        l->setVisible(outraMoeda);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::edtIndiceExit()
{
    dataset::Query& q = *MainTable;
    const QVariant indice = valor("CODIGO_INDICE");
    const QVariant nacional = BuscaConfig("MOEDA_NACIONAL");
    const bool estrangeira = !vazio(indice) && indice.toDouble() != nacional.toDouble();
    MostraCifraMoedaNacional();
    if (editando(q)) {
        define(q, "DESCRICAO_INDICE",
               primeiraLinha(QStringLiteral("SELECT DESCRICAO FROM TRELM_FIN.INDICE WHERE CODIGO_INDICE = :C"),
                             {qMakePair(QStringLiteral("C"), indice)})
                   .value(0));
        if (estrangeira) {
            const QVariant cotacao = primeiraLinha(receivables::SqlCotacaoDia(), {qMakePair(QStringLiteral("INDICE"), indice)}).value(0);
            define(q, "COTACAO_DIA", cotacao);
            lblCotacaoDia->setText(cotacao.toString());
        }
        formDocumento->setRowVisible(lblCotacaoDia, estrangeira);
        lblCotacaoDia->setVisible(estrangeira);
    }
    // The amounts are shown as the value is.
    if (const auto* v = q.findField(QStringLiteral("VALOR")))
        for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
            if (auto* f = q.findField(QString::fromLatin1(c)))
                f->displayFormat = v->displayFormat;
    formatoValorRecebido();
}

void TF_Titulo_Receber_Novo_Detalhe::edtDescontoEnter()
{
    dtDesconto->setReadOnly(false);
    dtDesconto->setStyleSheet(QStringLiteral("background-color: white;"));
}

void TF_Titulo_Receber_Novo_Detalhe::edtDescontoExit()
{
    if (editando(*MainTable) && vazio(valor("DESCONTO")))
        define(*MainTable, "DESCONTO", 0);
    ControlaDataDesconto();
}

void TF_Titulo_Receber_Novo_Detalhe::ControlaDataDesconto()
{
    const bool comDesconto = edtDesconto->isEnabled() && valor("DESCONTO").toDouble() != 0;
    if (edtDesconto->isEnabled() && !comDesconto && editando(*MainTable))
        define(*MainTable, "DATA_DESCONTO", QVariant());
    if (!comDesconto) {
        dtDesconto->setReadOnly(true);
        dtDesconto->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
    }
}

void TF_Titulo_Receber_Novo_Detalhe::dtVencimentoOriginalExit()
{
    dataset::Query& q = *MainTable;
    if (q.state() != dataset::State::Insert && gerou_parcela != 1)
        return;
    define(q, "DATA_VENCIMENTO", valor("DATA_VENCIMENTO_ORIGINAL"));
    dtVencimento->setEnabled(false);
    if (edtIndice->isEnabled() && edtIndice->isVisible())
        edtIndice->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::RG_OrigemClick()
{
    ConfiguraAprovacao();
    const QString origem = valor("ORIGEM").toString();
    for (QWidget* w : std::initializer_list<QWidget*>{edtCliente, b_Cliente, edtEmpenho, b_Empenho, edtBanco, b_Banco})
        w->setEnabled(true);
    bool emitente = true;
    if (origem == QLatin1String("P")) {
        if (MainTable && editando(*MainTable))
            define(*MainTable, "CODIGO_CLIENTE", QVariant());
    } else if (origem != QLatin1String("F")) {
        emitente = BuscaConfig("UTILIZA_EMITENTE_TITULO").toInt() != 0;
    }
    edtEmitente->setEnabled(emitente);
    b_Emitente->setEnabled(emitente);
    edtConta->setEnabled(edtBanco->isEnabled());
    edtConta->setStyleSheet(edtBanco->styleSheet());
    b_Conta->setEnabled(edtConta->isEnabled());
    MostraDocumentoOrigem();
}

void TF_Titulo_Receber_Novo_Detalhe::edtIndiceLucroPerdaExit()
{
    const QVariant chave = valor("SEQUENCIAL_TITULO_RECEBER");
    if (!editando(*MainTable) || vazio(chave) || vazio(valor("CODIGO_INDICE_LUCRO_PERDA")))
        return;
    define(*MainTable, "VALOR_LUCRO_PERDA",
           primeiraLinha(receivables::SqlValorLucroPerda(),
                         {qMakePair(QStringLiteral("CHAVE"), chave), qMakePair(QStringLiteral("INDICE"), valor("CODIGO_INDICE_LUCRO_PERDA"))})
               .value(0));
}

} // namespace trelm
