/*
 * Creates a complementary title from the receivable title selected in the list, and can undo it,
 * show its details or print its slip. FormShow fills the fields from that title and proposes a
 * number; the exit handlers turn typed codes into descriptions and keep the account's key in
 * v_sequencial_conta_corrente. B_GravarClick checks bank and account, calls the database package
 * and reads the outcome back through reabreGerado. Q_TituloReceberGerado, refilled there, feeds
 * the details window and the printing, and the service queries take their parameters from one
 * another starting with it. The caption of B_Gravar holds the state: save before a title is
 * generated, undo after.
 */
#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "bank_slips/ConsultasBoleto.h"
#include "bank_slips/JanelasReceber.h"
#include "bank_slips/NumeroTituloComplementar.h"
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "bank_slips/U_PlugBoleto.h"
#include "bank_slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "framework/forms/CamposPesquisa.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Controles.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/dataset/Query.h"
#include "platform/clock/Clock.h"
#include "platform/format/Format.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

bank_slips::ListaTitulosReceber& lista()
{
    return bank_slips::ListaReceber();
}

// Gives a reference, so the callers here use it with no null test: this dialog needs the detail
// window, while the print dialog can do without it.
bank_slips::DetalheTituloReceber& detalhe()
{
    return bank_slips::DetalheReceber();
}

// Reads the detail window's current row at the moment of the call; nothing is cached here.
QVariant campoTitulo(const QString& coluna)
{
    return detalhe().MainTable().fieldByName(coluna).value();
}

QString texto(const QVariant& v)
{
    return bank_slips::LinhaBoleto::textoDe(v);
}

// Empty or unreadable text gives 0, which the callers take as no code. The conversion follows the
// C locale, so "12" gives 12 and "1,5" gives 0.
double numero(const QLineEdit* e)
{
    return e->text().trimmed().toDouble();
}


// Runs a handler on focus-in (the enter handlers of the bank and account fields).
class AoEntrar : public QObject {
public:
    // The filter is a child of the field it watches, so it is deleted with the field and needs no
    // owner of its own.
    AoEntrar(QWidget* campo, std::function<void()> f) : QObject(campo), f_(std::move(f)) { campo->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The handler runs under the guard because an exception must not pass through Qt's event
        // delivery.
        if (e->type() == QEvent::FocusIn)
            ui::guard(f_);
        // False lets the field go on to handle the focus event itself; true would swallow it.
        return false;
    }

private:
    std::function<void()> f_;
};

const QString kBancoInvalido = QStringLiteral("Banco inválido! Verifique!");

} // namespace

// --- the details window ------------------------------------------------------------------------

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(dataset::Query& titulo,
                                                                                                 QWidget* parent)
    : TF_Single_Form5(parent)
{
    // Builds a read-only form from the row the query stands on when the window is created. The
    // texts are copied once, so a later reopen of the query does not change an open window.
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"));
    setWindowTitle(QStringLiteral("Detalhes Título Receber"));
    auto* form = new QWidget(Corpo);
    (Corpo->layout() ? Corpo->layout() : new QVBoxLayout(Corpo))->addWidget(form);
    auto* f = new QFormLayout(form);
    const auto descr = [](const char* cod, const char* nome) {
        return [cod, nome](const dataset::Query& q) {
            return texto(q.fieldByName(QString::fromLatin1(cod)).value()) + QStringLiteral(" - ") +
                   texto(q.fieldByName(QString::fromLatin1(nome)).value());
        };
    };
    // The lambdas keep the pointer and not a copy of the name, so column names must be literals or
    // otherwise outlive the loop below.
    const auto col = [](const char* c) { return [c](const dataset::Query& q) { return texto(q.fieldByName(QString::fromLatin1(c)).value()); }; };
    // A null amount reads as 0. The daily interest is given four decimals because small amounts
    // matter there: 0.0042 would show as 0.00 with two.
    const auto val = [](const char* c, const char* fmt) {
        return [c, fmt](const dataset::Query& q) {
            return format::formatFloat(QString::fromLatin1(fmt), q.fieldByName(QString::fromLatin1(c)).value().toDouble());
        };
    };
    // Each caption is also the key under which Texto finds its field. A repeated caption would
    // take over the key, and the earlier field could no longer be looked up.
    const std::vector<std::pair<QString, std::function<QString(const dataset::Query&)>>> linhas = {
        {QStringLiteral("Chave"), col("SEQUENCIAL_TITULO_RECEBER")},
        {QStringLiteral("Local"), col("RAZAO_SOCIAL_EMPRESA_ORIGEM")},
        {QStringLiteral("Empresa"), col("RAZAO_SOCIAL_EMPRESA")},
        {QStringLiteral("Espécie"), col("DESCRICAO_ESPECIE_TITULO")},
        {QStringLiteral("Número"), col("NUMERO_TITULO")},
        {QStringLiteral("Cliente"), col("RAZAO_SOCIAL_CLIENTE")},
        {QStringLiteral("Emitente"), col("EMITENTE")},
        {QStringLiteral("Agente"), col("RAZAO_SOCIAL_REPRESENTANTE")},
        {QStringLiteral("Empenho"), col("DESCRICAO_EMPENHO")},
        {QStringLiteral("Espécie Cobrança"), col("DESCRICAO_ESPECIE_COBRANCA")},
        {QStringLiteral("Banco"), col("NOME_BANCO")},
        {QStringLiteral("Objeto Custo"), col("DESCRICAO_OBJETO_CUSTO")},
        {QStringLiteral("Conta Corrente"), col("NOME_CONTA_CORRENTE")},
        {QStringLiteral("Emissão"), col("DATA_EMISSAO")},
        {QStringLiteral("Vencimento Original"), col("DATA_VENCIMENTO_ORIGINAL")},
        {QStringLiteral("Vencimento"), col("DATA_VENCIMENTO")},
        {QStringLiteral("Moeda"), col("DESCRICAO_INDICE")},
        {QStringLiteral("Valor"), val("VALOR", ",0.00")},
        {QStringLiteral("Multa"), val("MULTA", ",0.00")},
        {QStringLiteral("Mora Diária"), val("MORA_DIARIA", ",0.0000")},
        {QStringLiteral("Desconto"), val("DESCONTO", ",0.00")},
        {QStringLiteral("Abatimento"), val("ABATIMENTO", ",0.00")},
        {QStringLiteral("Valor Atualizado"), val("VALOR_ATUALIZADO", ",0.00")},
        {QStringLiteral("Nº Título Banco"), col("NUMERO_TITULO_BANCO")},
        {QStringLiteral("Observação"), col("DESC_OBSERVACAO")},
    };
    (void)descr;
    for (const auto& [rotulo, valor] : linhas) {
        auto* e = new QLineEdit(form);
        e->setReadOnly(true);
        // Wide enough for a company's or client's code and name to be read whole.
        e->setMinimumWidth(360);
        // A closed or empty query still builds the whole form, with blank fields, and no column is
        // read from a row that does not exist.
        e->setText(titulo.isActive() && !titulo.isEmpty() ? valor(titulo) : QString());
        f->addRow(rotulo, e);
        campos_.insert(rotulo, e);
    }
}

// An unknown caption gives an empty text, the same answer as a field that is blank.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::Texto(const QString& rotulo) const
{
    const QLineEdit* e = campos_.value(rotulo);
    return e ? e->text() : QString();
}

// --- the dialog ----------------------------------------------------------------------------------

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* parent)
    : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    setWindowTitle(QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    resize(612, 290);
    B_Localiza->setVisible(false);
    B_Gravar = NovoBotao(ToolBar1, QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"), QStringLiteral("Gravar boleto complementar"),
                         [this] { B_GravarClick(); });

    auto* form = new QWidget(Corpo);
    (Corpo->layout() ? Corpo->layout() : new QVBoxLayout(Corpo))->addWidget(form);
    auto* f = new QFormLayout(form);
    txtCliente = new QLabel(form);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    f->addRow(QStringLiteral("Cliente"), txtCliente);
    edtTitulo = new QLineEdit(form);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    f->addRow(QStringLiteral("Título"), edtTitulo);
    // Builds one code row and stores its three widgets in the members passed by reference. The
    // object names are derived from nome, so "Banco" gives edtBanco, btnBanco and
    // txtDescricaoBanco.
    const auto linha = [&](const QString& rotulo, const QString& nome, QLineEdit*& campo, QToolButton*& botao, QLabel*& descricao,
                           std::function<void()> pesquisa, std::function<void()> saida) {
        f->addRow(rotulo, NovaLinhaCodigo(form, nome, QString(), campo, descricao, botao));
        campo->setObjectName(QStringLiteral("edt") + nome);
        botao->setObjectName(QStringLiteral("btn") + nome);
        descricao->setObjectName(QStringLiteral("txtDescricao") + nome);
        // The click handler outlives this call, so it takes a copy of the pointer and not the
        // reference parameter.
        QLineEdit* c = campo;
        // Focus moves to the field before the search opens. For the bank this lets the focus-in
        // handler record the old code, which edtBancoExit later compares with the picked one.
        connect(botao, &QToolButton::clicked, this, ui::guarded([c, pesquisa] {
                    c->setFocus();
                    pesquisa();
                }));
        DefineOnExit(campo, [saida](QWidget*) { saida(); });
    };
    linha(QStringLiteral("Conta Contábil"), QStringLiteral("ContaContabil"), edtContaContabil, btnContaContabil, txtDescricaoContaContabil,
          [this] { btnContaContabilClick(); }, [this] { edtContaContabilExit(); });
    linha(QStringLiteral("Espécie Cobrança"), QStringLiteral("EspecieCobranca"), edtEspecieCobranca, btnEspecieCobranca,
          txtDescricaoEspecieCobranca, [this] { btnEspecieCobrancaClick(); }, [this] { edtEspecieCobrancaExit(); });
    linha(QStringLiteral("Banco"), QStringLiteral("Banco"), edtBanco, btnBanco, txtDescricaoBanco, [this] { btnBancoClick(); },
          [this] { edtBancoExit(); });
    linha(QStringLiteral("Conta Corrente"), QStringLiteral("ContaCorrente"), edtContaCorrente, btnContaCorrente,
          txtDescricaoContaCorrente, [this] { btnContaCorrenteClick(); }, [this] { edtContaCorrenteExit(); });
    // The bank code must be noted before the user edits it; on leaving the field it would already
    // be the new one.
    new AoEntrar(edtBanco, [this] { edtBancoEnter(); });
    new AoEntrar(edtContaCorrente, [this] { edtContaCorrenteEnter(); });
    edtDataVencimento = NovoCampoData(form, QStringLiteral("edtDataVencimento"));
    f->addRow(QStringLiteral("Data Vencimento"), edtDataVencimento);
    auto* valor = new QWidget(form);
    auto* hv = new QHBoxLayout(valor);
    hv->setContentsMargins(0, 0, 0, 0);
    txtValor = new QLabel(valor);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    hv->addWidget(txtValor);
    // The ids are read again when saving: 0 is the open amount and 1 the updated one, which is the
    // choice at the start.
    cxRadioGroupValor = new QButtonGroup(this);
    for (const auto& [id, rotulo] : {std::pair{0, "Aberto"}, std::pair{1, "Atualizado"}}) {
        auto* b = new QRadioButton(QString::fromLatin1(rotulo), valor);
        b->setObjectName(QStringLiteral("cxRadioGroupValor%1").arg(id));
        cxRadioGroupValor->addButton(b, id);
        hv->addWidget(b);
    }
    cxRadioGroupValor->button(1)->setChecked(true);
    // A checked state set from code does not raise idClicked, which is why FormShow calls the
    // handler itself to show the first amount.
    connect(cxRadioGroupValor, &QButtonGroup::idClicked, this, ui::guarded([this](int) { cxRadioGroupValorClick(); }));
    f->addRow(QStringLiteral("Valor"), valor);

    // The left join keeps the title's number available when its company has no parameters row; the
    // separator is then null.
    Q_NumeroTitulo = bank_slips::NovaConsulta(this, QStringLiteral("Q_NumeroTitulo"),
                                  QStringLiteral("SELECT /*PRG #6085*/ T.NUMERO_TITULO, P.SEPARADOR_SUFIXO_PARCELA "
                                                 "FROM TRELM_FIN.TITULO_RECEBER T LEFT JOIN TRELM_FIN.PARAMETROS P "
                                                 "ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                                                 "WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial"));
    // A number counts as taken within the same company, client and title species. The same number
    // under another client does not stand in the way.
    Q_LocalizaTitulo = bank_slips::NovaConsulta(this, QStringLiteral("Q_LocalizaTitulo"),
                                    QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO FROM TRELM_FIN.TITULO_RECEBER "
                                                   "WHERE NUMERO_TITULO LIKE :NUMERO_TITULO AND CODIGO_EMPRESA = :CODIGO_EMPRESA "
                                                   "AND CODIGO_CLIENTE = :CODIGO_CLIENTE "
                                                   "AND SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO"));
    Q_TituloReceberGerado = bank_slips::NovaConsulta(this, QStringLiteral("Q_TituloReceberGerado"), bank_slips::SqlTituloReceberGerado());
    Q_VerificaBoleto = bank_slips::NovaConsulta(this, QStringLiteral("Q_VerificaBoleto"),
                                    QStringLiteral("SELECT ID_TITULO_RECEBER_BOLETO FROM TRELM_FIN.TITULO_RECEBER_BOLETO "
                                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    Q_ParametrosPlugBoleto = bank_slips::NovaConsulta(this, QStringLiteral("Q_ParametrosPlugBoleto"), bank_slips::SqlParametrosPlugBoleto(true));
    Q_Obs_Banco = bank_slips::NovaConsulta(this, QStringLiteral("Q_Obs_Banco"), bank_slips::SqlObservacaoBanco());
    Q_SolicitaPlugBoleto = bank_slips::NovaConsulta(this, QStringLiteral("Q_SolicitaPlugBoleto"), bank_slips::SqlSolicitaPlugBoleto());
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->sql().join(QLatin1Char('\n'));
    // The service queries form a chain: the generated title gives this query its key, and this
    // query gives the next two theirs. Opening them out of order would read columns of a query
    // that is not ready. The value option is fixed at 0 and the base date is today.
    Q_ParametrosPlugBoleto->beforeOpen = [this](dataset::Query& q) {
        q.setParam(QStringLiteral("TITULO_RECEBER"), Q_TituloReceberGerado->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value(),
                   db::FieldType::Float);
        q.setParam(QStringLiteral("OPCAO_VALOR"), 0, db::FieldType::Integer);
        q.setParam(QStringLiteral("DATA_BASE"), platform::clock::today(), db::FieldType::DateTime);
    };
    Q_SolicitaPlugBoleto->beforeOpen = [this](dataset::Query& q) {
        q.setParam(QStringLiteral("TITULO_RECEBER"), Q_ParametrosPlugBoleto->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value(),
                   db::FieldType::Float);
    };
    Q_Obs_Banco->beforeOpen = [this](dataset::Query& q) {
        q.setParam(QStringLiteral("BANCO"), Q_ParametrosPlugBoleto->fieldByName(QStringLiteral("CODIGO_BANCO")).value(), db::FieldType::Float);
        q.setParam(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                   Q_ParametrosPlugBoleto->fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).value(), db::FieldType::Float);
    };
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() = default;

// This is the key of the title selected in the list, the source of the conversion, and not that of
// the title generated from it.
double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::tituloAtual() const
{
    return lista().TituloAtual(QStringLiteral("CHAVE")).toDouble();
}

// Returns a condition to append to a WHERE clause that names the account table C. It admits the
// company and its branches; coluna becomes the parameter name in both places, so "CODIGO_EMPRESA"
// gives :CODIGO_EMPRESA twice. The text is empty unless nUtilizaEmpresaLocal is 1, and callers
// must then leave the parameter unset.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::restricaoEmpresa(const QString& coluna) const
{
    return detalhe().nUtilizaEmpresaLocal == 1
               ? QStringLiteral(" AND (C.CODIGO_EMPRESA = :%1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_FILIAL "
                                "FROM TRELM_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = :%1))")
                     .arg(coluna)
               : QString();
}

// Does not return to its caller: silentAbort leaves by an exception. The checks that call it rely
// on this and have no return of their own after a refusal.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::recusa(QWidget* campo, const QString& aviso)
{
    ui::warning(aviso);
    campo->setFocus();
    platform::silentAbort();
}

// Field, colour and search button change together, so that a bank fixed by the cobrança species
// cannot be replaced through the search.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::habilitaBanco(bool habilitar)
{
    edtBanco->setEnabled(habilitar);
    HabilitaCampoCor(edtBanco, habilitar);
    btnBanco->setEnabled(habilitar);
}

// Finds a number for the new title from that of the selected one. The proposing itself is done by
// PropoeNumeroTitulo; this method supplies the base number, the separator and two callbacks.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::NumeroProposto()
{
    const QVariant empresa = lista().TituloAtual(QStringLiteral("CODIGO_EMPRESA"));
    dataset::Query& n = *Q_NumeroTitulo;
    n.close();
    n.setParam(QStringLiteral("sequencial"), lista().TituloAtual(QStringLiteral("CHAVE")), db::FieldType::Float);
    n.open();
    // Both texts are taken out before the query is closed, since its fields are no longer to be
    // read afterwards.
    const QString numero = texto(n.fieldByName(QStringLiteral("NUMERO_TITULO")).value());
    const QString separador = texto(n.fieldByName(QStringLiteral("SEPARADOR_SUFIXO_PARCELA")).value());
    n.close();
    // The first callback formats a base number with a parcel number. The second looks a proposal
    // up and answers with the stored number when it is found, or with nothing when it is free.
    return bank_slips::PropoeNumeroTitulo(
        numero, separador,
        [&](const QString& base, qlonglong parcela) {
            return NumeroTituloReceberFormatado(base, QString(), QString(), empresa.toDouble(), parcela);
        },
        [&](const QString& proposto) -> std::optional<QString> {
            dataset::Query& q = *Q_LocalizaTitulo;
            q.close();
            q.setParam(QStringLiteral("NUMERO_TITULO"), proposto, db::FieldType::String);
            q.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
            q.setParam(QStringLiteral("CODIGO_CLIENTE"), lista().TituloAtual(QStringLiteral("CODIGO_CLIENTE")), db::FieldType::Float);
            q.setParam(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), lista().TituloAtual(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")),
                       db::FieldType::Float);
            q.open();
            std::optional<QString> r;
            if (!q.isEmpty())
                r = texto(q.fieldByName(QStringLiteral("NUMERO_TITULO")).value());
            // Closed on each call because the next proposal uses the same query with another
            // number.
            q.close();
            return r;
        });
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow()
{
    // The button was added at the end of the toolbar; taking it out and inserting it at 0 puts it
    // first. The cast needs the toolbar's layout to be a box layout.
    ToolBar1->layout()->removeWidget(B_Gravar);
    static_cast<QBoxLayout*>(ToolBar1->layout())->insertWidget(0, B_Gravar);
    txtCliente->setText(texto(campoTitulo(QStringLiteral("CODIGO_CLIENTE"))) + QStringLiteral(" - ") +
                        texto(campoTitulo(QStringLiteral("RAZAO_SOCIAL_CLIENTE"))));
    edtContaContabil->setText(texto(campoTitulo(QStringLiteral("CODIGO_EMPENHO"))));
    edtEspecieCobranca->setText(texto(campoTitulo(QStringLiteral("ID_ESPECIE_COBRANCA"))));
    // One test decides bank, account number and account key together. Mixing the title's own bank
    // with the correspondent's account would fail the check made when saving.
    const bool semCorrespondente = campoTitulo(QStringLiteral("BANCO_CORRESPONDENTE")).isNull();
    edtBanco->setText(texto(campoTitulo(semCorrespondente ? QStringLiteral("CODIGO_BANCO") : QStringLiteral("BANCO_CORRESPONDENTE"))));
    edtContaCorrente->setText(texto(campoTitulo(semCorrespondente ? QStringLiteral("NUMERO_CONTA") : QStringLiteral("NUMERO_CONTA_CORRES"))));
    v_sequencial_conta_corrente =
        campoTitulo(semCorrespondente ? QStringLiteral("SEQUENCIAL_CONTA_CORRENTE") : QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).toDouble();
    // Setting a text from code does not run the exit handlers, so the descriptions are filled here
    // from the title's row, without lookups or refusals.
    txtDescricaoContaContabil->setText(texto(campoTitulo(QStringLiteral("DESCRICAO_EMPENHO"))));
    txtDescricaoEspecieCobranca->setText(texto(campoTitulo(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))));
    // The names beside the bank and the account are those of the codes shown: the correspondent's
    // when the title has one (the title's own bank and account would name another bank).
    txtDescricaoBanco->setText(
        texto(campoTitulo(semCorrespondente ? QStringLiteral("NOME_BANCO") : QStringLiteral("NOME_BANCO_CORRESPONDENTE"))));
    txtDescricaoContaCorrente->setText(
        texto(campoTitulo(semCorrespondente ? QStringLiteral("NOME_CONTA_CORRENTE") : QStringLiteral("NOME_CONTA_CORRES"))));
    cxRadioGroupValorClick();
    const QDate hoje = DataServidor().date();
    const QDate vencimento = campoTitulo(QStringLiteral("DATA_VENCIMENTO")).toDate();
    // A due date that is missing or past becomes today. With the 8th as today, the 5th gives the
    // 8th, while the 8th and the 12th are kept.
    DefineDataDoCampo(edtDataVencimento, !vencimento.isValid() || hoje > vencimento ? hoje : vencimento);
    v_numero_titulo = NumeroProposto();
    edtTitulo->setText(v_numero_titulo);
    // Details and printing need a generated title, so they stay off until B_GravarClick has found
    // one.
    b_detalhe->setEnabled(false);
    b_imprime->setEnabled(false);
    B_Gravar->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormClose()
{
    for (dataset::Query* q : {Q_ParametrosPlugBoleto, Q_Obs_Banco, Q_SolicitaPlugBoleto})
        q->close();
}

// Changes the amount on display and nothing else: when saving, the package receives the kind of
// value and not this figure. A null amount shows as zero.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick()
{
    const QVariant v = campoTitulo(cxRadioGroupValor->checkedId() == 0 ? QStringLiteral("VALOR_ABERTO") : QStringLiteral("VALOR_ATUALIZADO"));
    txtValor->setText(format::formatFloat(QStringLiteral("###,###,##0.00"), v.toDouble()));
}

// Shows the account's description and refuses an account that is inactive or not meant for
// finance. An empty field is left without any check.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit()
{
    if (edtContaContabil->text().trimmed().isEmpty())
        return;
    const double conta = numero(edtContaContabil);
    txtDescricaoContaContabil->setText(texto(BuscaCampo("TRELM_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", conta)));
    bank_slips::DetalheTituloReceber& d = detalhe();
    // The value 1 brings in the detail window's own check as well, while any value other than 0
    // selects the chart query below. The two tests are deliberately not the same condition to
    // merge.
    if (d.plano_contas_unificado == 1)
        d.verifica_conta_contabil(conta);
    db::Result r;
    if (d.plano_contas_unificado != 0) {
        // Takes accounts without children, belonging to the title's company or to a company that
        // has it as a branch. This is the opposite direction to restricaoEmpresa, which goes from
        // the company down to its branches.
        r = Database1().execute(
            QStringLiteral("SELECT E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM TRELM_GER.EMPENHO E "
                           "JOIN TRELM_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO "
                           "WHERE E.CODIGO_EMPENHO = :CONTA AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
                           "(SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                           "AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA) = 0 FETCH FIRST 1 ROWS ONLY"),
            db::Params()
                .set(QStringLiteral("CONTA"), conta, db::FieldType::Float)
                .set(QStringLiteral("EMPRESA"), lista().TituloAtual(QStringLiteral("CODIGO_EMPRESA")), db::FieldType::Float));
    } else {
        r = Database1().execute(QStringLiteral("SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO FROM TRELM_GER.EMPENHO WHERE CODIGO_EMPENHO = :CONTA"),
                                db::Params().set(QStringLiteral("CONTA"), conta, db::FieldType::Float));
    }
    const bool unificado = d.plano_contas_unificado != 0;
    // A null flag reads as 0 and is refused like a zero. The active flag comes first, so an
    // account failing both tests is reported as inactive.
    if (r.rowCount() && r.value(0, 0).toInt() == 0)
        recusa(edtContaContabil, unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"));
    if (r.rowCount() && r.value(0, 1).toInt() == 0)
        recusa(edtContaContabil, unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                                           : QStringLiteral("Empenho não ativado para Financeiro!!"));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick()
{
    TF_PesquisaGlobal p(this);
    // With the unified chart only the leaf accounts of the title's company or its branches.
    const bool unificado = detalhe().plano_contas_unificado == 1;
    // Lists active accounts for finance in groups of type R or I. The optional condition stands
    // directly before ORDER BY, so its text has to end with a space.
    p.Query.setSql(QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM TRELM_GER.EMPENHO E "
                                  "JOIN TRELM_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I') "
                                  "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND UPPER(E.DESCRICAO) LIKE :WordSearch %1"
                                  "ORDER BY 2")
                       .arg(unificado ? QStringLiteral(
                                            "AND EXISTS (SELECT 1 FROM TRELM_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO "
                                            "AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
                                            "FROM TRELM_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                                            "AND TRELM_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA) = 0) ")
                                      : QString()));
    // The parameter exists in the statement only with the unified chart, so it is set under the
    // same test.
    if (unificado)
        p.Query.setParam(QStringLiteral("EMPRESA"), lista().TituloAtual(QStringLiteral("CODIGO_EMPRESA")), db::FieldType::Float);
    // The result column is counted from 1: here 2 is the code, while the species search has its
    // code in column 1.
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull())
        return;
    edtContaContabil->setText(texto(v));
    // The picked code goes through the same checks as a typed one; setText alone would not run
    // them.
    edtContaContabilExit();
}

// Loads the species and resets what depends on it. For type CO the species dictates the bank,
// which is then locked; otherwise the bank can be edited. An empty field shows the "all" text and
// leaves bank and account as they are.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit()
{
    if (edtEspecieCobranca->text().trimmed().isEmpty()) {
        txtDescricaoEspecieCobranca->setText(QStringLiteral("< Todos >"));
        return;
    }
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM TRELM_FIN.ESPECIE_COBRANCA "
                       "WHERE ID_ESPECIE_COBRANCA = :ID"),
        db::Params().set(QStringLiteral("ID"), numero(edtEspecieCobranca), db::FieldType::Float));
    const bank_slips::LinhaBoleto e = bank_slips::LinhaBoleto::daConsulta(r);
    txtDescricaoEspecieCobranca->setText(e.texto(QStringLiteral("DESCRICAO")));
    // The account goes whenever a species is looked up, even the same one again; number, name and
    // key are cleared together so that no old key stays behind a blank field.
    edtContaCorrente->clear();
    txtDescricaoContaCorrente->clear();
    v_sequencial_conta_corrente = 0;
    // A title with a correspondent bank keeps its bank editable, even when the species is of type
    // CO.
    if (e.texto(QStringLiteral("TIPO")) == QLatin1String("CO") && lista().TituloAtual(QStringLiteral("BANCO_CORRESPONDENTE")).isNull()) {
        edtBanco->setText(e.texto(QStringLiteral("CODIGO_BANCO")));
        // The exit handler must run first: it compares the new bank with OldCodBanco to decide
        // whether to bring in the default account. The enter handler then makes the new bank the
        // one to compare with. Should the exit handler abort, the steps below are skipped and the
        // bank is not locked.
        edtBancoExit();
        edtBancoEnter();
        habilitaBanco(false);
        mora = e.numero(QStringLiteral("PERCENTUAL_MORA_DIARIA"));
        multa = e.numero(QStringLiteral("MULTA"));
    } else {
        habilitaBanco(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick()
{
    TF_PesquisaGlobal p(this);
    p.Query.setSql(QStringLiteral("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM TRELM_FIN.ESPECIE_COBRANCA "
                                  "WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY 2"));
    p.ResultField = 1;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull())
        return;
    edtEspecieCobranca->setText(texto(v));
    edtEspecieCobrancaExit();
}

// Remembers the bank on entry, so that leaving the field unchanged can be told from choosing
// another bank.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter()
{
    OldCodBanco = numero(edtBanco);
}

// Resolves the bank's name and, where configured, proposes its default account. The name is set
// before the account is looked for, so the bank stands even when no account is found.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit()
{
    const double banco = numero(edtBanco);
    // Empty, zero and unreadable input all arrive here as 0. The abort shows no message but stops
    // the caller too, such as edtEspecieCobrancaExit.
    if (banco == 0) {
        NewCodBanco = 0;
        txtDescricaoBanco->clear();
        platform::silentAbort();
    }
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT NOME, SEQUENCIAL_CONTA_CORRENTE FROM TRELM_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
        db::Params().set(QStringLiteral("BANCO"), banco, db::FieldType::Float));
    if (r.rowCount() == 0)
        recusa(edtBanco, kBancoInvalido);
    txtDescricaoBanco->setText(texto(r.value(0, 0)));
    NewCodBanco = banco;
    // The default account is brought in only if the configuration is 1 and the bank changed.
    // Entering with bank 10 and leaving with 10 keeps an account chosen by hand; leaving with 20
    // looks for the default of 20.
    if (BuscaConfig("conta_corrente_titulo_receber").toInt() != 1 || NewCodBanco == OldCodBanco)
        return;
    db::Params p;
    p.set(QStringLiteral("CONTA"), r.value(0, 1), db::FieldType::Float);
    // The parameter name passed here must match the one set two lines on; the account searches use
    // CODIGO_EMPRESA_LOCAL instead.
    const QString restricao = restricaoEmpresa(QStringLiteral("CODIGO_EMPRESA"));
    if (!restricao.isEmpty())
        p.set(QStringLiteral("CODIGO_EMPRESA"), lista().TituloAtual(QStringLiteral("CODIGO_EMPRESA")), db::FieldType::Float);
    const db::Result conta = Database1().execute(
        QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM TRELM_FIN.CONTA_CORRENTE C "
                       "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA") + restricao,
        p);
    // Key, number and name are replaced together. When no usable account is found they stay as
    // they were, and saving checks the account against the bank again.
    if (conta.rowCount() && !texto(conta.value(0, 1)).isEmpty()) {
        v_sequencial_conta_corrente = conta.value(0, 0).toDouble();
        edtContaCorrente->setText(texto(conta.value(0, 1)));
        txtDescricaoContaCorrente->setText(texto(conta.value(0, 2)));
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick()
{
    TF_PesquisaGlobal p(this);
    p.Query.setSql(QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TRELM_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY 1"));
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull())
        return;
    edtBanco->setText(texto(v));
    // Runs the checks for the picked bank and, if it differs from the one noted at focus-in, the
    // search for its default account.
    edtBancoExit();
}

// Turns the typed account number into the account's key. A number can occur more than once at a
// bank, so it is counted first, and the user is asked to pick when it is ambiguous.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit()
{
    const QString numeroConta = edtContaCorrente->text().trimmed();
    // A blank or a single zero means no account; the key is reset with the description so that the
    // former account is not saved.
    if (numeroConta.isEmpty() || numeroConta == QLatin1String("0")) {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->clear();
        return;
    }
    try {
        db::Params p;
        p.set(QStringLiteral("NUMERO"), numeroConta, db::FieldType::String).set(QStringLiteral("BANCO"), numero(edtBanco), db::FieldType::Float);
        // Both statements below use the same condition and the same parameters, so the row fetched
        // is drawn from the rows counted.
        const QString restricao = restricaoEmpresa();
        if (!restricao.isEmpty())
            p.set(QStringLiteral("CODIGO_EMPRESA_LOCAL"), lista().TituloAtual(QStringLiteral("CODIGO_EMPRESA_LOCAL")), db::FieldType::Float);
        const db::Result n = Database1().execute(
            QStringLiteral("SELECT COUNT(*) FROM TRELM_FIN.CONTA_CORRENTE C JOIN TRELM_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                           "WHERE C.NUMERO_CONTA = :NUMERO AND A.CODIGO_BANCO = :BANCO") + restricao,
            p);
        if (n.value(0, 0).toInt() < 2) {
            // The account of that number at the chosen bank, as counted: another bank's account of
            // the same number would give the new title and its slip the wrong bank.
            const db::Result c = Database1().execute(
                QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME FROM TRELM_FIN.CONTA_CORRENTE C JOIN TRELM_FIN.AGENCIA A "
                               "ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA WHERE C.NUMERO_CONTA = :NUMERO AND A.CODIGO_BANCO = :BANCO")
                    + restricao + QStringLiteral(" FETCH FIRST 1 ROWS ONLY"),
                p);
            // With a count of 0 the key becomes 0 and the name blank while the typed number stays
            // visible; saving then refuses it. With a count of 1 the single account is taken.
            v_sequencial_conta_corrente = c.rowCount() ? c.value(0, 0).toDouble() : 0;
            txtDescricaoContaCorrente->setText(c.rowCount() ? texto(c.value(0, 1)) : QString());
            return;
        }
        ui::warning(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na "
                                   "pesquisa a seguir!"));
        // The search settles the key directly. Cancelling it clears the number as well, so the
        // ambiguous entry does not remain.
        btnContaCorrenteClick();
    } catch (const platform::Abort&) {
        // An abort has to keep stopping the callers, so it is passed on before the general handler
        // can take it for a failed lookup.
        throw;
    } catch (const std::exception&) {
        // A failed lookup leaves no account at all, rather than a number whose key is unknown.
        v_sequencial_conta_corrente = 0;
        edtContaCorrente->clear();
        txtDescricaoContaCorrente->clear();
    }
}

// Searches the accounts of the bank now in the field, under the same company condition as typed
// numbers. colunaRetorno counts the selected columns from 1, so 5 gives the key and 1 the number.
QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaContaCorrente(int colunaRetorno)
{
    TF_PesquisaGlobal p(this);
    QString sql = QStringLiteral("SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", A.CODIGO_BANCO \"Banco\", A.CODIGO_AGENCIA \"Agência\", "
                                 "C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM TRELM_FIN.CONTA_CORRENTE C "
                                 "JOIN TRELM_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                                 "WHERE A.CODIGO_BANCO = :BANCO AND UPPER(C.NOME) LIKE :WordSearch") +
                  restricaoEmpresa() + QStringLiteral(" ORDER BY 1");
    p.Query.setSql(sql);
    p.Query.setParam(QStringLiteral("BANCO"), numero(edtBanco), db::FieldType::Float);
    // The condition is empty without the local-company setting, and the statement then has no such
    // parameter to set.
    if (!restricaoEmpresa().isEmpty())
        p.Query.setParam(QStringLiteral("CODIGO_EMPRESA_LOCAL"), lista().TituloAtual(QStringLiteral("CODIGO_EMPRESA_LOCAL")),
                         db::FieldType::Float);
    p.ResultField = colunaRetorno;
    p.WordSearch = true;
    return p.Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick()
{
    // The key is asked for, not the number, because two agencies of the bank may have the same
    // number; number and name are then read by that key.
    const QVariant chave = pesquisaContaCorrente(5);
    if (chave.isNull()) {
        // Cancelling clears number, name and key together, so a key is not left without the number
        // it belongs to.
        edtContaCorrente->clear();
        txtDescricaoContaCorrente->clear();
        v_sequencial_conta_corrente = 0;
        return;
    }
    v_sequencial_conta_corrente = chave.toDouble();
    edtContaCorrente->setText(texto(BuscaCampo("TRELM_FIN.CONTA_CORRENTE", "NUMERO_CONTA", "SEQUENCIAL_CONTA_CORRENTE", "", chave)));
    txtDescricaoContaCorrente->setText(texto(BuscaCampo("TRELM_FIN.CONTA_CORRENTE", "NOME", "SEQUENCIAL_CONTA_CORRENTE", "", chave)));
}

// Goes from the title to its account and on to that account's remittance type, by which
// b_imprimeClick chooses between the service and the slip window.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(double ATituloReceber)
{
    return texto(BuscaCampo("TRELM_FIN.CONTA_CORRENTE", "TIPO_REMESSA", "SEQUENCIAL_CONTA_CORRENTE", "",
                            BuscaCampo("TRELM_FIN.TITULO_RECEBER", "SEQUENCIAL_CONTA_CORRENTE", "SEQUENCIAL_TITULO_RECEBER", "",
                                       ATituloReceber)));
}

// Searches by the selected title's key and yields the title generated from it. An empty result
// means there is none, which is how saving and undoing learn whether they worked.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::reabreGerado()
{
    Q_TituloReceberGerado->close();
    Q_TituloReceberGerado->setParam(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), tituloAtual(), db::FieldType::Float);
    Q_TituloReceberGerado->open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick()
{
    // One button does both jobs and its caption is the switch. The text compared here must stay
    // equal to the one set after saving, or undo would run a second conversion.
    if (B_Gravar->text() == QLatin1String("&Desfazer")) {
        if (!ui::confirm(QStringLiteral("Deseja realmente desfazer a Conversão do Título?")))
            return;
        reabreGerado();
        // Without a generated title the key is null; comparing with null matches no row, so the
        // slip check below finds nothing.
        const QVariant novo = Q_TituloReceberGerado->isEmpty()
                                  ? QVariant()
                                  : Q_TituloReceberGerado->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value();
        Q_VerificaBoleto->close();
        Q_VerificaBoleto->setParam(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), novo, db::FieldType::Float);
        Q_VerificaBoleto->open();
        // A stored slip blocks the undo, because the title it was issued for would be removed from
        // under it.
        const bool impresso = !Q_VerificaBoleto->isEmpty();
        Q_VerificaBoleto->close();
        if (impresso) {
            ui::error(QStringLiteral("Operação não permitida o boleto já foi impresso!"));
            return;
        }
        // The package receives the selected title's key, not the generated one's, and the commit
        // is part of the block, so the removal is final when the call returns.
        Database1().execute(QStringLiteral("BEGIN TRELM_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber); "
                                           "COMMIT; END;"),
                            db::Params().set(QStringLiteral("p_sequencial_titulo_receber"), tituloAtual(), db::FieldType::Float));
        reabreGerado();
        // Success is judged by looking again, not by the call having returned. If the generated
        // title is still there, the button stays on undo.
        if (Q_TituloReceberGerado->isEmpty()) {
            ui::information(QStringLiteral("Conversão desfeita com sucesso!"));
            B_Gravar->setText(QStringLiteral("&Gravar"));
            b_detalhe->setEnabled(false);
            b_imprime->setEnabled(false);
        }
        return;
    }

    // Bank and account are checked again here, so that saving does not depend on the exit handlers
    // having run for the last edit.
    const double banco = numero(edtBanco);
    if (BuscaCampo("TRELM_FIN.BANCO", "CODIGO_BANCO", "CODIGO_BANCO", "", banco).isNull())
        recusa(edtBanco, kBancoInvalido);
    {
        // The inner block keeps these parameters apart from those of the package call below, which
        // has a p of its own.
        db::Params p;
        p.set(QStringLiteral("NUMERO"), edtContaCorrente->text().trimmed(), db::FieldType::String)
            .set(QStringLiteral("BANCO"), banco, db::FieldType::Float);
        const QString restricao = restricaoEmpresa();
        if (!restricao.isEmpty())
            p.set(QStringLiteral("CODIGO_EMPRESA_LOCAL"), lista().TituloAtual(QStringLiteral("CODIGO_EMPRESA_LOCAL")), db::FieldType::Float);
        // The account handed over is the one checked: its key, of that number, at that bank.
        p.set(QStringLiteral("SEQUENCIAL"), v_sequencial_conta_corrente, db::FieldType::Float);
        const db::Result r = Database1().execute(
            QStringLiteral("SELECT 1 FROM TRELM_FIN.CONTA_CORRENTE C JOIN TRELM_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                           "WHERE C.NUMERO_CONTA = :NUMERO AND A.CODIGO_BANCO = :BANCO AND C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL")
                + restricao + QStringLiteral(" FETCH FIRST 1 ROWS ONLY"),
            p);
        // Key, number and bank must meet in one row. If 456 was typed over 123 but the key still
        // belongs to 123, no row matches and the save is refused instead of using the wrong
        // account.
        if (r.rowCount() == 0)
            recusa(edtContaCorrente, QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"));
    }
    db::Params p;
    // The kind of value goes as "VA" for the open amount and "VT" for the updated one. The number
    // is sent as it stands in the field, so the user may have changed the proposal.
    p.set(QStringLiteral("p_sequencial_titulo_receber"), tituloAtual(), db::FieldType::Float)
        .set(QStringLiteral("p_numero_titulo"), edtTitulo->text(), db::FieldType::String)
        .set(QStringLiteral("p_conta_contabil"), numero(edtContaContabil), db::FieldType::Float)
        .set(QStringLiteral("p_especie_cobranca"), numero(edtEspecieCobranca), db::FieldType::Float)
        .set(QStringLiteral("p_banco"), banco, db::FieldType::Float)
        .set(QStringLiteral("p_conta_corrente"), v_sequencial_conta_corrente, db::FieldType::Float)
        .set(QStringLiteral("p_data_vencimento"), QDateTime(DataDoCampo(edtDataVencimento), QTime()), db::FieldType::DateTime)
        .set(QStringLiteral("p_origem_processo"), v_origem_processo, db::FieldType::String)
        .set(QStringLiteral("p_tipo_valor"), cxRadioGroupValor->checkedId() == 0 ? QStringLiteral("VA") : QStringLiteral("VT"),
             db::FieldType::String);
    // Creation and commit are one block: once it returns, the title is permanent and is removed
    // through the undo branch, not by a rollback.
    Database1().execute(QStringLiteral("BEGIN TRELM_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(:p_sequencial_titulo_receber, "
                                       ":p_numero_titulo, :p_conta_contabil, :p_especie_cobranca, :p_banco, :p_conta_corrente, "
                                       ":p_data_vencimento, :p_origem_processo, :p_tipo_valor); COMMIT; END;"),
                        p);
    reabreGerado();
    // No generated title was found, so the button stays on save and details and printing keep
    // their state.
    if (Q_TituloReceberGerado->isEmpty())
        return;
    ui::information(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") +
                    texto(Q_TituloReceberGerado->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value()));
    // This caption makes the next click an undo, and it changes only after the generated title has
    // been read back.
    B_Gravar->setText(QStringLiteral("&Desfazer"));
    b_detalhe->setEnabled(true);
    b_imprime->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick()
{
    reabreGerado();
    // The query is reloaded first because the window copies its texts while being constructed.
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza janela(*Q_TituloReceberGerado, this);
    ui::showModal(janela);
}

// Prints the generated title's slip in one of three ways. Without a stored slip the print dialog
// opens to make one; with one, the remittance type decides between showing it in the slip window
// and going through the service.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick()
{
    dataset::Query& venda = detalhe().Q_ParametrosVenda();
    venda.close();
    venda.setParam(QStringLiteral("CODIGO_EMPRESA"), lista().TituloAtual(QStringLiteral("CODIGO_EMPRESA")), db::FieldType::Float);
    venda.open();
    // Besides finding the title, this leaves open the query from which the service parameters take
    // their key further down.
    reabreGerado();
    if (Q_TituloReceberGerado->isEmpty())
        return;
    const bank_slips::LinhaBoleto novo = bank_slips::LinhaBoleto::daConsulta(*Q_TituloReceberGerado);
    const double titulo = novo.numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    Q_VerificaBoleto->close();
    Q_VerificaBoleto->setParam(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo, db::FieldType::Float);
    Q_VerificaBoleto->open();
    const bool gravado = !Q_VerificaBoleto->isEmpty();
    Q_VerificaBoleto->close();
    if (!gravado) {
        // The correspondent's account takes precedence, as it does for the fields in FormShow, so
        // the approval is checked for the account the slip is meant for.
        const QVariant conta = novo.nulo(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")) ? novo.valor(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
                                                                                     : novo.valor(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
        // A false answer ends the click here, before the dialog opens and a slip can be made.
        if (!BoletoHomologado(novo.texto(QStringLiteral("NUMERO_CONTA_CORRENTE")), true, conta.toDouble(),
                              novo.numero(QStringLiteral("ID_ESPECIE_COBRANCA"))))
            return;
        TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(this);
        // The title must be set before the dialog is shown, since its FormShow looks up the e-mail
        // setting by this key.
        dialogo.setSequencialTitulo(titulo);
        // The value 1 locks the base date and the value options. A missing row or another value
        // leaves them open for the user.
        dialogo.habilitaOpcaoValorDocumento(
            !venda.isEmpty() && venda.fieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")).value().toInt() == 1);
        ui::showModal(dialogo);
        return;
    }
    const QString tipo = TipoParametrizacao(titulo);
    // An empty type falls in this branch too, so a title whose account has none is shown from its
    // stored slip.
    if (tipo != QLatin1String("PM") && tipo != QLatin1String("PA")) {
        TF_eDocImpressaoBoleto janela(this);
        janela.Empresa = lista().TituloAtual(QStringLiteral("CODIGO_EMPRESA")).toDouble();
        janela.ImprimeBoletoGerado(titulo, true);
        return;
    }
    Q_ParametrosPlugBoleto->close();
    Q_ParametrosPlugBoleto->setSql(FSQLPlugBoleto);
    // Opening reads the key of the generated title through beforeOpen; the registration then works
    // from this row, and the request query takes its title from it as well.
    Q_ParametrosPlugBoleto->open();
    bank_slips::RegistrarTitulosPlugBoleto(*Q_ParametrosPlugBoleto, *Q_Obs_Banco, *Q_SolicitaPlugBoleto);
    // The print follows the registration because both use the request query. Unlike the slip
    // window above, this road goes straight to printing.
    bank_slips::ImprimirLotePlugBoleto(nullptr, Q_SolicitaPlugBoleto, QStringLiteral("Print"), nullptr, QString());
}

} // namespace trelm
