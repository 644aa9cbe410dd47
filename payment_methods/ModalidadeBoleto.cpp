// Bank-slip entry of the payment-method window: the entry's checks, its split into the row by the
// barcode kind's field layout, the field list under it and its write-back, the barcode-kind edits.

#include "payment_methods/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Database1.h"
#include "payment_methods/CodigoBarras.h"
#include "payment_methods/ConsultasModalidade.h"
#include "payment_methods/FocoModalidade.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace trelm {

using payment_methods::PaginaBoleto;

namespace {


// Indexed by the layout button's id, through indiceLeiaute. The same id goes to the layout queries
// as "tipo", so the order here, the button ids and the stored layouts must agree, and a third
// button would need a third text.
const QString kItensLeiaute[] = {QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")};

// Enter in a slip entry splits it before the window's Enter moves the focus on (which then runs
// the entry's exit), so it watches the application's keys like the window's Enter does.
class TeclaEntrada : public QObject {
public:
    // The entry is the parent, so Qt destroys the filter together with it and entrada_ cannot
    // outlast the widget.
    TeclaEntrada(QWidget* entrada, std::function<void()> acao) : QObject(entrada), entrada_(entrada), acao_(std::move(acao))
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // As an application filter it sees events of other objects too, so the target is compared
        // before the event is cast.
        if (o == entrada_ && e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // The keypad's Enter arrives with KeypadModifier set, which is masked out so that both
            // keys count. Enter with Shift, Ctrl or Alt is left alone.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
                ui::guarded(acao_)();
        }
        // The key is not consumed; the window's own Enter still has to receive it to move the
        // focus.
        return false;
    }

private:
    QWidget* entrada_;
    std::function<void()> acao_;
};

} // namespace

// Wires each slip page from its table entry and skips controls the window does not have. It needs
// the controls to exist already and should run once, because connections and event filters add up.
// The lambdas copy the control names, so they do not depend on the loop variable.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaBoleto()
{
    for (const PaginaBoleto& p : payment_methods::PaginasBoleto()) {
        if (auto* e = C<QLineEdit>(p.entrada)) {
            DefineOnExit(e, [this, n = p.entrada](QWidget*) { EntradaBoletoExit(n); });
            e->installEventFilter(new TeclaEntrada(e, [this, n = p.entrada] { EntradaBoletoEnter(n); }));
            // The caption above the entry shows the layout chosen; an entry with a clear button
            // beside it has its caption on the row that holds both.
            for (QWidget* linha = e; linha && linha->parentWidget() && !p.rotulo.isEmpty(); linha = linha->parentWidget()) {
                auto* f = qobject_cast<QFormLayout*>(linha->parentWidget()->layout());
                auto* rotulo = f ? qobject_cast<QLabel*>(f->labelForField(linha)) : nullptr;
                if (!rotulo) {
                    if (f)
                        break;
                    continue;
                }
                // Registered under the page's name so that LeiauteBoletoClick can find the caption
                // and change its text. It starts with the barcode text, the layout assumed while
                // no button is checked.
                rotulo->setObjectName(p.rotulo);
                rotulo->setText(kItensLeiaute[0]);
                controles_.insert(p.rotulo, rotulo);
                break;
            }
        }
        if (QButtonGroup* g = Grupo(p.leiaute))
            connect(g, &QButtonGroup::idClicked, this, ui::guarded([this, n = p.leiaute] { LeiauteBoletoClick(n); }));
        if (QWidget* tipo = Controle(p.tipoCodBar)) {
            DefineOnExit(tipo, [this, n = p.tipoCodBar](QWidget*) { TipoCodBarExit(n); });
            if (auto* b = C<QToolButton>(p.tipoCodBar + QStringLiteral("_Pesquisa"))) {
                // The search button answers to its page's own name as well.
                if (!p.pesquisa.isEmpty()) {
                    b->setObjectName(p.pesquisa);
                    controles_.insert(p.pesquisa, b);
                }
                connect(b, &QToolButton::clicked, this, ui::guarded([this, n = p.tipoCodBar] { PesquisaTipoCodBar(n); }));
                // The kind's description beside its search button.
                auto* rotulo = new QLabel(b->parentWidget());
                rotulo->setObjectName(p.rotuloTipo);
                if (auto* h = qobject_cast<QBoxLayout*>(b->parentWidget()->layout()))
                    h->insertWidget(h->indexOf(b) + 1, rotulo);
                // TipoCodBarExit looks the label up by this name to write the description; it
                // starts empty.
                controles_.insert(p.rotuloTipo, rotulo);
            }
        }
    }
    // Pairs each clear button with the entry it empties.
    const std::pair<const char*, const char*> limpa[] = {{"btnApagaCodBarBB", "edtCodBarBB"},
                                                         {"btnBanrisulCodBarraLimpa", "edtBanrisulCodBarraTT"},
                                                         {"btnSafraCodBarraLimpa", "edtSafraCodBarraTT"},
                                                         {"btnSofisaCodBarraLimpa", "edtSofisaCodBarraTT"},
                                                         {"SpBCodigoBarraSicoob", "EdtCodBarraSicoob"}};
    for (const auto& [botao, edit] : limpa)
        if (auto* b = C<QToolButton>(QLatin1String(botao)))
            connect(b, &QToolButton::clicked, this,
                    ui::guarded([this, n = QString::fromLatin1(edit)] { LimpaEntradaBoleto(n); }));
}

// Drops only the typed text. The fields split from it stay in the row until another entry is
// split.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaEntradaBoleto(const QString& entrada)
{
    if (auto* e = C<QLineEdit>(entrada)) {
        e->clear();
        e->setFocus();
    }
}

namespace {

// A missing group, or one with nothing checked (id -1), counts as layout 0, the barcode.
int indiceLeiaute(QButtonGroup* g) { return g && g->checkedId() > 0 ? g->checkedId() : 0; }

} // namespace

// Checks an entry when it loses the focus: first the payee bank, then the entry itself, and only
// then is it stored or split. A failed check puts the focus back and aborts, so the later steps
// see only entries that passed the checks applying to their page.
void TF_Titulo_Pagar_Detalhe_Modalidade::EntradaBoletoExit(const QString& entrada)
{
    const PaginaBoleto* p = payment_methods::PaginaDaEntrada(entrada);
    auto* e = C<QLineEdit>(entrada);
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!p || !e || !q.isActive())
        return;
    const QString texto = e->text();
    if (p->guarda) {
        auto* banco = C<QLineEdit>(p->bancoFornecedor);
        // An entry needs its payee bank first on pages with this guard. With both blank the user
        // may leave freely; text typed beside a blank bank brings the warning and moves the focus
        // to the bank.
        if (banco && banco->text().trimmed().isEmpty() && !texto.trimmed().isEmpty()) {
            ui::messageBox(payment_methods::kBancoFornecedorObrigatorio, payment_methods::kTituloAdvertencia,
                           ui::Icon::Warning, ui::Ok);
            payment_methods::FocoDeVolta(banco);
            platform::silentAbort();
        }
    }
    const bool linha = indiceLeiaute(Grupo(p->leiaute)) == 1;
    // The entry is checked only when the payment method is one the page uses for slips, and an
    // empty entry is not an error.
    if (payment_methods::MetodoDeBoleto(*p, q.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString())
        && !texto.isEmpty()) {
        QString erro;
        // If the check itself throws, the focus is put back first and the same exception then goes
        // on to the caller.
        try {
            erro = payment_methods::VerificaEntradaBoleto(texto, linha);
        } catch (...) {
            payment_methods::FocoDeVolta(e);
            throw;
        }
        if (!erro.isEmpty()) {
            ui::messageBox(erro, QString(), ui::Icon::Error, ui::Ok);
            payment_methods::FocoDeVolta(e);
            platform::silentAbort();
        }
        // The page of bank 33 also keeps the whole barcode in the row, so a typed line is
        // converted first while a barcode is stored as entered.
        if (p->banco == 33)
            defineCampo(QStringLiteral("CODIGO_BARRA_BOLETO"),
                        linha ? payment_methods::LinhaDigitavelParaCodigoBarra(texto) : texto);
    }
    // Leaving the edit splits only a typed line; a barcode is split when Enter runs
    // EntradaBoletoEnter.
    if (linha)
        EntradaBoletoEnter(entrada);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::EntradaBoletoEnter(const QString& entrada)
{
    const PaginaBoleto* p = payment_methods::PaginaDaEntrada(entrada);
    auto* e = C<QLineEdit>(entrada);
    if (!p || !e)
        return;
    const QString texto = p->aparaEntrada ? e->text().trimmed() : e->text();
    // A lone "!" is treated like an empty entry here and in SetarCodBarraBoleto, so neither the
    // row nor the list is touched.
    if (!texto.isEmpty() && texto != QLatin1String("!"))
        SetarCodBarraBoleto();
}

// Cuts the entry into row fields as the layout of the barcode kind says, then shows them. The page
// is found from the row's bank and leiaute_pagfor, not from the edit that had the focus. Without a
// page, entry or layout group nothing happens.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    const PaginaBoleto* p = payment_methods::PaginaDoBanco(
        int(q.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).asInteger()), leiaute_pagfor);
    auto* e = p ? C<QLineEdit>(p->entrada) : nullptr;
    QButtonGroup* g = p ? Grupo(p->leiaute) : nullptr;
    if (!e || !g)
        return;
    const QString entrada = e->text();
    if (entrada.isEmpty() || entrada == QLatin1String("!"))
        return;
    const db::Result r = Database1().execute(
        payment_methods::SqlLeiauteBoleto(),
        db::Params()
            .set(QStringLiteral("id_tipo_codbar"), q.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).asFloat())
            .set(QStringLiteral("tipo"), indiceLeiaute(g)));
    std::vector<payment_methods::LinhaLeiaute> linhas;
    // Columns are taken by position, so the select list of SqlLeiauteBoleto must keep the member
    // order of LinhaLeiaute.
    for (int i = 0; i < r.rowCount(); ++i)
        linhas.push_back({r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toInt(), r.value(i, 3).toInt()});
    if (!linhas.empty()) {
        const int ultima = payment_methods::UltimaPosicao(linhas);
        // The entry must reach the last position the layout uses. If that is 44, an entry of 43
        // characters brings the message and changes no field, while 44 or more are split. The
        // field list is refreshed either way.
        if (entrada.size() < ultima) {
            ui::messageBox(payment_methods::MensagemEntradaCurta(ultima, entrada.size()), QString(), ui::Icon::Error, ui::Ok);
        } else if (q.state() == dataset::State::Edit || q.state() == dataset::State::Insert) {
            // The split is finished before anything is cleared, so an exception in it leaves the
            // row as it was. The callback tells DivideEntrada which target fields are numeric.
            const auto campos = payment_methods::DivideEntrada(entrada, linhas, [&](const QString& c) {
                return q.fieldByName(c).type() == db::FieldType::Float;
            });
            // Every field of the layout is emptied first; otherwise one that gets no value from
            // this entry would keep its part of the previous slip.
            for (const auto& l : linhas)
                q.fieldByName(l.nomeCampo).clear();
            for (const auto& [campo, valor] : campos) {
                dataset::Field& f = q.fieldByName(campo);
                if (valor.typeId() == QMetaType::QString)
                    f.setAsString(valor.toString());
                else
                    f.setValue(valor);
            }
        }
    }
    MostraCamposBoleto();
}

// Fills Q_Grid with one line per field of the chosen kind and layout, using the values now in the
// row. SetaValorCampoBoleto later carries edits in that list back.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraCamposBoleto()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    const PaginaBoleto* p = payment_methods::PaginaDoBanco(
        int(q.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).asInteger()), leiaute_pagfor);
    QButtonGroup* g = p ? Grupo(p->leiaute) : nullptr;
    const QVariant tipo = q.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).value();
    // Without a barcode kind the method leaves before closing the grid, so an earlier list stays
    // on screen.
    if (!g || payment_methods::Vazio(tipo))
        return;
    const db::Result r = Database1().execute(
        payment_methods::SqlCamposBoleto(),
        db::Params().set(QStringLiteral("id_tipo_codbar"), tipo.toDouble()).set(QStringLiteral("tipo"), indiceLeiaute(g)));
    // Closed before its statement is replaced. If the kind has no fields it stays closed, which
    // SetaValorCampoBoleto takes as nothing to write back.
    Q_Grid->close();
    if (r.rowCount() == 0)
        return;
    // One row of constant values per field, the values bound.
    QStringList partes;
    db::Params params;
    for (int i = 0; i < r.rowCount(); ++i) {
        // Numbers the parameters so that each line has its own: for i = 2, ":VALOR_CAMPO " becomes
        // ":VALOR_CAMPO_2 ". The search includes the blank after the name, so the placeholders in
        // SQL_Boleto must be followed by one or they would not be renamed.
        const QString sufixo = QStringLiteral("_%1").arg(i);
        QString linha = SQL_Boleto;
        for (const char* c : {"DESCRICAO_CAMPO", "VALOR_CAMPO", "NOME_CAMPO"})
            linha.replace(QLatin1Char(':') + QLatin1String(c) + QLatin1Char(' '),
                          QLatin1Char(':') + QLatin1String(c) + sufixo + QLatin1Char(' '));
        partes << linha;
        const QString nome = r.value(i, 1).toString();
        QString valor;
        // A name the row does not have gives an empty value instead of an error, while a field
        // that exists but is blank is shown as a single space.
        if (dataset::Field* f = q.findField(nome)) {
            valor = f->type() == db::FieldType::Float ? payment_methods::FormataReal(f->asFloat()) : f->asString();
            if (valor.isEmpty())
                valor = QStringLiteral(" ");
        }
        Q_Grid->setParam(QStringLiteral("DESCRICAO_CAMPO") + sufixo, r.value(i, 0).toString());
        Q_Grid->setParam(QStringLiteral("VALOR_CAMPO") + sufixo, valor);
        Q_Grid->setParam(QStringLiteral("NOME_CAMPO") + sufixo, nome);
    }
    // UNION ALL keeps every line, whereas a plain UNION would merge two fields with the same
    // texts.
    Q_Grid->setSql(partes.join(QStringLiteral("\nUNION ALL\n")));
    Q_Grid->open();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todos)
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if ((q.state() != dataset::State::Edit && q.state() != dataset::State::Insert) || !Q_Grid->isActive()
        || Q_Grid->isEmpty())
        return;
    // Each line names its own target column in NOME_CAMPO; a line without a name is skipped.
    const auto escreve = [&] {
        const QString nome = Q_Grid->fieldByName(QStringLiteral("NOME_CAMPO")).asString();
        if (!nome.isEmpty())
            q.fieldByName(nome).setAsString(Q_Grid->fieldByName(QStringLiteral("VALOR_CAMPO")).asString());
    };
    if (!todos) {
        escreve();
        return;
    }
    // Record numbers run from 0, so three lines are visited as 0, 1 and 2. The position is put
    // back afterwards so the user stays on the same line.
    const int atual = Q_Grid->recNo();
    for (int i = 0; i < Q_Grid->recordCount(); ++i) {
        Q_Grid->setRecNo(i);
        escreve();
    }
    Q_Grid->setRecNo(atual);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LeiauteBoletoClick(const QString& leiaute)
{
    for (const PaginaBoleto& p : payment_methods::PaginasBoleto()) {
        if (p.leiaute != leiaute)
            continue;
        if (auto* rotulo = qobject_cast<QLabel*>(Controle(p.rotulo)))
            rotulo->setText(kItensLeiaute[indiceLeiaute(Grupo(leiaute))]);
        dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
        // For this entry with a bank in the row, the bank rule runs again instead. It ends in
        // TipoCodBarExit, which refreshes the field list itself, so the call below is not needed.
        if (p.entrada == QLatin1String("ed_Codigo_Barra") && q.isActive()
            && !q.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).isNull()) {
            BancoTituloExit(QStringLiteral("edBanco"), false);
            return;
        }
        MostraCamposBoleto();
        return;
    }
}

// Shows the description of the row's barcode kind and refreshes the field list. The kind is looked
// up together with the payee bank, so a missing bank brings a warning, the focus on the bank edit
// and an abort. BancoTituloExit ends here too, so it meets the same demand.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(const QString& edit)
{
    const PaginaBoleto* p = payment_methods::PaginaDoTipo(edit);
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!p || !q.isActive())
        return;
    const QVariant banco = q.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).value();
    if (payment_methods::Vazio(banco)) {
        ui::messageBox(payment_methods::kBancoFornecedorObrigatorio, payment_methods::kTituloAdvertencia,
                       ui::Icon::Warning, ui::Ok);
        payment_methods::FocoDeVolta(Controle(p->bancoFornecedor));
        platform::silentAbort();
    }
    auto* rotulo = qobject_cast<QLabel*>(Controle(p->rotuloTipo));
    // For edits with this name prefix a failed lookup leaves the old description standing and the
    // field list is still refreshed. For the others the exception leaves before the refresh.
    const bool ignoraErro = edit.startsWith(QLatin1String("dbtTipoCodBar"));
    try {
        // The payee bank is bound, never written into the statement.
        const db::Result r = Database1().execute(
            payment_methods::SqlDescricaoTipoCodBar(),
            db::Params()
                .set(QStringLiteral("id_tipo_codbar"), q.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).asFloat())
                .set(QStringLiteral("codigo_banco"), banco.toDouble()));
        if (rotulo)
            rotulo->setText(r.rowCount() > 0 ? r.value(0, 0).toString() : QString());
    } catch (const std::exception&) {
        if (!ignoraErro)
            throw;
    }
    MostraCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar(const QString& tipoCodBar)
{
    const PaginaBoleto* p = payment_methods::PaginaDoTipo(tipoCodBar);
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!p || !q.isActive())
        return;
    const QVariant banco = q.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).value();
    // The page of bank 1 sends the user to the bank edit when the bank is missing. Other pages
    // still open the list, and a null bank is then bound as 0.
    if (p->banco == 1 && payment_methods::Vazio(banco)) {
        if (QWidget* b = Controle(p->bancoFornecedor))
            b->setFocus();
        return;
    }
    if (QWidget* tipo = Controle(tipoCodBar))
        tipo->setFocus();
    TF_PesquisaGlobal pesquisa(this);
    pesquisa.Query.setSql(payment_methods::SqlPesquisaTipoCodBar());
    pesquisa.Query.setParam(QStringLiteral("codigo_banco"), banco.toDouble());
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    const QVariant escolhido = pesquisa.Open();
    // A null result means nothing was chosen, so the row is not put into edit state.
    if (escolhido.isNull())
        return;
    // A row being browsed must enter edit state before a field is set; one already in edit or
    // insert keeps its pending changes.
    if (q.state() == dataset::State::Browse)
        q.edit();
    q.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(escolhido);
    // The kind was set in the row by code, so the exit rule is called directly to update the
    // description and the field list.
    TipoCodBarExit(tipoCodBar);
}

} // namespace trelm
