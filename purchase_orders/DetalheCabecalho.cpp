// The order editor's header: the code fields' exit handlers and searches, the radios, and the
// commission and funrural consequences of the assessor and the rancher.

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldBinding.h"
#include "purchase_orders/ConsultasDetalhe.h"
#include "purchase_orders/U_OrdemCompra.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "purchase_orders/ValidacaoOrdem.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace trelm {

using namespace purchase_orders;

namespace {

// Decodes a literal as UTF-8, which the accented messages, SQL and column names need; read as
// Latin-1, each accented letter would come out as two characters.
QString u(const char* s) { return QString::fromUtf8(s); }

// What the user typed reaches the order before the handler reads it.
void escreve(QWidget* controle)
{
    // Only a direct child binding counts, so the binding of a nested control is not written by
    // mistake. A control without a binding is left alone.
    if (auto* b = controle->findChild<ui::FieldBinding*>(QString(), Qt::FindDirectChildrenOnly))
        b->write();
}

// Null, blank text and a numeric 0 all count as "no code", because 0 turns into the text "0". The
// zero test compares the whole text, so "00" counts as filled.
bool vazioOuZero(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() || v.toString() == "0"; }

// Gives focus only to a control that can take it, so the handlers can call this without checking
// first. isVisible() also needs the parents to be shown, so a field on a hidden page is skipped.
void foca(QWidget* w)
{
    if (w->isEnabled() && w->isVisible())
        w->setFocus();
}

db::Result consulta(const QString& sql, const db::Params& p, const char* origem)
{
    return Database1().execute(sql, p, QString::fromLatin1(origem));
}

// A blocked property shows its box ("Atenção", warning icon).
bool bloqueada(const QVariant& propriedade)
{
    // The optional carries the message itself: no value means the property is free, and a value is
    // the text to show. The callers get true only once the box has been shown.
    const std::optional<QString> bloqueio = BloqueioPropriedade(propriedade);
    if (bloqueio)
        ui::messageBox(*bloqueio, u("Atenção"), ui::Icon::Warning, ui::Ok);
    return bloqueio.has_value();
}

} // namespace

// Reopens Q_Entidade on one entity code. The assessor, rancher, receiving rancher and slaughter
// responsible handlers share this query and read ID_ENTIDADE and NOME from it afterwards, so a
// second call between the lookup and those reads would give them another entity's row.
void TF_OrdemCompraDetalhe::AtivaEntidade(const QVariant& codigo_entidade)
{
    Q_Entidade->close();
    // A blank code goes in as a null integer, not as empty text, so the query opens without a
    // conversion and finds no entity by that code.
    Q_Entidade->setParam(QStringLiteral("ENTIDADE"), codigo_entidade.toString().trimmed().isEmpty() ? QVariant() : codigo_entidade,
                         db::FieldType::Integer);
    Q_Entidade->open();
}

// Tells whether an entity is registered under a kind such as "Assessor" or "Proprietario". The
// kind is the name of a column of Q_Tipo_Entidade that holds the type's id; that query is opened
// on first use, since the id is read from it just below.
bool TF_OrdemCompraDetalhe::relacionada(const QVariant& idEntidade, const char* tipo)
{
    if (!Q_Tipo_Entidade->isActive())
        reabreTiposEntidade();
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), idEntidade, db::FieldType::Integer);
    p.set(QStringLiteral("ID_TIPO_ENTIDADE"), Q_Tipo_Entidade->fieldByName(QString::fromLatin1(tipo)).value(),
          db::FieldType::Integer);
    const db::Result r = consulta(u("SELECT COUNT(*) FROM TRELM_VEN.RELACIONAMENTO_ENTIDADE"
                                    " WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE"),
                                  p, "Q_Relacionamento");
    // COUNT(*) returns one row even when nothing matches, so the value decides and the row count
    // only guards the read.
    return r.rowCount() && r.value(0, 0).toLongLong() > 0;
}

// Runs a picker and writes the chosen value into the named field of the order. It returns true
// only when something was picked; the callers then run the field's exit handler themselves,
// because names, ids and other dependent fields are filled there and not here.
bool TF_OrdemCompraDetalhe::escolhe(const QString& sql, const char* nome, QLineEdit* edicao, const db::Params& p)
{
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql, 1, 2, 3, pgWordSearch, QString(), p);
    if (escolhido.isNull())
        return false;
    // The field is entered first, so that its entry step sees what it held.
    foca(edicao);
    colocaEmEdicao();
    campo(nome).setValue(escolhido);
    return true;
}

// --- buyer -------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::DBEdit7Exit()
{
    // Leaving the field while the order is only being viewed must change nothing, so the handler
    // stops before the binding is written.
    if (!editando())
        return;
    escreve(DBEdit7);
    const QVariant codigo = valor("Código Funcionário");
    // No code is a valid answer here: the buyer's name is cleared without a query or a message.
    if (vazioOuZero(codigo)) {
        campo("Comprador Ordem Compra").setValue(QVariant());
        return;
    }
    db::Params p;
    p.set(QStringLiteral("CODIGO_FUNCIONARIO"), codigo, db::FieldType::Integer);
    const db::Result r = consulta(u("SELECT NOME, ID_ENTIDADE FROM TRELM_RH.FUNCIONARIO"
                                    " WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO"),
                                  p, "Q_Funcionario_Codigo");
    // The unknown code is cleared before focus goes back to the field. If the user then leaves it
    // empty, the branch for a missing code runs and the message is not repeated.
    if (!r.rowCount()) {
        ui::information(u("O Código selecionado não é um Funcionário Comprador válido! "));
        campo("Código Funcionário").setValue(QVariant());
        foca(DBEdit7);
        campo("Comprador Ordem Compra").setValue(QVariant());
        return;
    }
    campo("Comprador Ordem Compra").setValue(r.value(0, 0));
    // The second column of the query is the employee's entity id, and a result of 0 means the
    // entity is inactive. The name has already been written by then, so the abort stops the action
    // with code and name still in the order.
    if (EntidadeAtiva(r.value(0, 1).toDouble()) == 0) {
        ui::error(u("Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        platform::silentAbort();
    }
}

// Uses the shared search window rather than escolhe(), so its query is closed before the new SQL
// goes in, and the result column and word search are set before Open(). A null result means
// nothing was picked and leaves the order untouched. The exit handler is called at the end to
// fetch the name.
void TF_OrdemCompraDetalhe::SpeedButton14Click()
{
    TF_PesquisaGlobal& pesquisa = F_PesquisaGlobal();
    pesquisa.Query.close();
    pesquisa.Query.setSql(QStringList{PesquisaComprador()});
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    colocaEmEdicao();
    campo("Código Funcionário").setValue(escolhido);
    foca(DBEdit7);
    DBEdit7Exit();
}

// --- assessor ----------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::DBEdit1Enter() { vAssessorAnterior = campo("Código Assessor").asString(); }

// Resolves the assessor's code to an entity, checks that it is active and registered as an
// assessor, then carries the change over to the commission. It relies on DBEdit1Enter having kept
// the earlier code in vAssessorAnterior, which AtualizaComissaoItens needs to tell whether the
// assessor changed.
void TF_OrdemCompraDetalhe::DBEdit1Exit()
{
    colocaEmEdicao();
    escreve(DBEdit1);
    digita_comissao = false;
    const QVariant codigo = valor("Código Assessor");
    if (codigo.toString().trimmed().isEmpty()) {
        campo("ID_ENTIDADE_ACESSOR").setValue(QVariant());
    } else {
        AtivaEntidade(codigo);
        campo("ID_ENTIDADE_ACESSOR").setValue(Q_Entidade->isEmpty() ? QVariant()
                                                                     : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    }
    if (vazioOuZero(codigo)) {
        campo("Assessor Pecuário").setValue(QVariant());
        return;
    }
    if (EntidadeAtiva(valor("ID_ENTIDADE_ACESSOR").toDouble()) == 0) {
        ui::error(u("Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        platform::silentAbort();
    }
    if (relacionada(valor("ID_ENTIDADE_ACESSOR"), "Assessor")) {
        campo("Assessor Pecuário").setValue(Q_Entidade->fieldByName(QStringLiteral("NOME")).value());
    } else {
        ui::information(u("O Código selecionado não é um assessor valido! "));
        campo("Código Assessor").setValue(QVariant());
        foca(DBEdit1);
        campo("Assessor Pecuário").setValue(QVariant());
    }
    // The order matters: DigitaValorComissao shows or hides the value field from the flag set
    // here, and AtualizaComissaoItens then works from the assessor code as the checks above left
    // it.
    digita_comissao = DigitaComissao(valor("ID_ENTIDADE_ACESSOR"));
    DigitaValorComissao();
    AtualizaComissaoItens();
}

// The entry step is run by hand first, so that vAssessorAnterior holds the code from before the
// pick even when the field itself never gets focus. Run after escolhe(), it would store the new
// code and hide the change from the commission update.
void TF_OrdemCompraDetalhe::SpeedButton12Click()
{
    DBEdit1Enter();
    if (escolhe(PesquisaAssessor(), "Código Assessor", DBEdit1))
        DBEdit1Exit();
}

// --- rancher -----------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::DBEdit2Exit()
{
    colocaEmEdicao();
    escreve(DBEdit2);
    const QVariant codigo = valor("Código Pecuarista");
    if (!codigo.toString().trimmed().isEmpty()) {
        AtivaEntidade(codigo);
        const QVariant id = Q_Entidade->isEmpty() ? QVariant() : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE")).value();
        // Both columns take the same entity. The checks below read ID_ENTIDADE_PROPRIETARIO, while
        // AtualizaResponsavelAbate copies ID_PECUARISTA as the default slaughter responsible. An
        // unknown code sets both to null.
        campo("ID_ENTIDADE_PROPRIETARIO").setValue(id);
        campo("ID_PECUARISTA").setValue(id);
        ValidaCartaoAssinatura();
    }
    // The test above lets "0" through, so its ids are looked up, but here "0" counts as no
    // rancher: the checks are skipped and the name is cleared.
    if (!vazioOuZero(codigo)) {
        if (EntidadeAtiva(valor("ID_ENTIDADE_PROPRIETARIO").toDouble()) == 0) {
            ui::error(u("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
            platform::silentAbort();
        }
        if (relacionada(valor("ID_ENTIDADE_PROPRIETARIO"), "Proprietario")) {
            campo("Pecuarista").setValue(Q_Entidade->fieldByName(QStringLiteral("NOME")).value());
        } else {
            ui::information(u("O Código selecionado não é um pecuarista válido! "));
            foca(DBEdit2);
            campo("Pecuarista").setValue(QVariant());
        }
        db::Params p;
        p.set(QStringLiteral("ID_ENTIDADE"), valor("ID_ENTIDADE_PROPRIETARIO"), db::FieldType::Integer);
        const db::Result r = consulta(u("SELECT PREVIDENCIA_CONTRIBUICAO FROM TRELM_PEC.PECUARISTA"
                                        " WHERE ID_ENTIDADE = :ID_ENTIDADE"),
                                      p, "Q_Previdencia");
        if (r.rowCount()) {
            const QString pr = r.value(0, 0).toString();
            // "I" and "S" have their own texts; another letter or a null gives "Não Informado". A
            // rancher without a row in PECUARISTA never gets here, so the field keeps what it had.
            campo("PREVIDENCIA").setValue(pr == QLatin1String("I")   ? u("Contribuinte Individual")
                                          : pr == QLatin1String("S") ? u("Segurado Especial")
                                                                     : u("Não Informado"));
        }
        // The funrural flag from the rancher: a new order or another rancher takes the default.
        const bool trocado = ordem().state() == dataset::State::Insert ||
                             (ordem().state() == dataset::State::Edit && campo("Código Pecuarista").changed());
        // The two parts of the result are separate optionals. A missing part means "leave as it
        // is", so reopening the field on the same rancher need not overwrite a flag the user set
        // by hand.
        const FlagFunrural flag = FunruralDoPecuarista(LePecuaristaFunrural(valor("ID_ENTIDADE_PROPRIETARIO")), trocado);
        if (flag.visivel)
            CB_Funrural->setVisible(*flag.visivel);
        if (flag.valor)
            campo("Funrural").setValue(*flag.valor);
        // This check comes after the name is filled in, because the warning prints the rancher's
        // code and name from the order.
        if (!validarOCTerceiro(ordem())) {
            ui::warning(u("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o Pecuarista ") +
                        campo("Código Pecuarista").asString() + QStringLiteral(" - ") + campo("Pecuarista").asString());
            foca(DBEdit2);
            platform::silentAbort();
        }
    } else {
        campo("Pecuarista").setValue(QVariant());
    }
    // Runs with or without a rancher, since the panel depends on the slaughter type alone. With no
    // rancher and type "T" the panel is shown but no default responsible is filled in.
    AtualizaResponsavelAbate(campo("TIPO_ABATE").asString());
}

void TF_OrdemCompraDetalhe::SpeedButton9Click()
{
    if (escolhe(PesquisaPecuarista(), "Código Pecuarista", DBEdit2))
        DBEdit2Exit();
}

// --- property ----------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::DBEdit3Enter() { GuardaEntradaUF = DBEdit3->text(); }

// Checks the property against the rancher and for a block, copies its data into the order,
// refreshes the items' tax price when the property changed, and last takes the distances
// calculated for the selected company. A refused property returns early with focus back on the
// field, before any of those steps.
void TF_OrdemCompraDetalhe::DBEdit3Exit()
{
    colocaEmEdicao();
    escreve(DBEdit3);
    const QVariant propriedade = valor("ID_PROPRIEDADE_RURAL");
    if (vazioOuZero(propriedade)) {
        for (const char* c : {"Propriedade Rural", "Cidade", "Distância Asfalto", "Distância Terra", "UF", "Distância Total"})
            campo(c).setValue(QVariant());
    } else {
        if (!ValidaPropriedade(propriedade, valor("ID_ENTIDADE_PROPRIETARIO"))) {
            foca(DBEdit3);
            return;
        }
        if (bloqueada(propriedade)) {
            foca(DBEdit3);
            return;
        }
        db::Params p;
        p.set(QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade, db::FieldType::Integer);
        // The left joins keep the property's row even when its postal code is missing or unknown;
        // city and state then come back null and clear those fields.
        const db::Result r = consulta(u("SELECT PR.DESCRICAO, CID.DESCRICAO CIDADE, PR.NUMERO_CAR, PR.DISTANCIA_ASFALTO,"
                                        "       PR.DISTANCIA_TERRA, CID.UF, PR.LATITUDE, PR.LONGITUDE"
                                        "  FROM TRELM_PEC.PROPRIEDADE_RURAL PR"
                                        "  LEFT JOIN TRELM_FIN.CEP CEP ON CEP.CEP = PR.CEP"
                                        "  LEFT JOIN TRELM_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE"
                                        " WHERE PR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"),
                                      p, "Q_Propriedade");
        // Despite the names, this pair holds the text of the property field, not a state: the
        // other value is taken on entry, this one only after both checks pass. Entering with "120"
        // and leaving with "120" makes them equal and skips the price update; leaving with "135"
        // triggers it.
        GuardaSaidaUF = DBEdit3->text();
        if (r.rowCount()) {
            campo("Propriedade Rural").setValue(r.value(0, 0));
            campo("Cidade").setValue(r.value(0, 1));
            campo("NUMERO_CAR").setValue(r.value(0, 2));
            campo("Distância Asfalto").setValue(r.value(0, 3));
            campo("Distância Terra").setValue(r.value(0, 4));
            campo("UF").setValue(r.value(0, 5));
            // A null distance counts as 0 in the sum: no asphalt figure and 12.5 of dirt road give
            // a total of 12.5.
            campo("Distância Total").setValue(r.value(0, 3).toDouble() + r.value(0, 4).toDouble());
            campo("LATITUDE").setValue(r.value(0, 6));
            campo("LONGITUDE").setValue(r.value(0, 7));
        }
        Q_PropriedadeRural->close();
        Q_PropriedadeRural->setParam(QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade, db::FieldType::Integer);
        Q_PropriedadeRural->open();
        // The memo is set even when the query finds nothing, so the route of the property shown
        // before does not stay on screen.
        DBMemo_Roteiro->setPlainText(Q_PropriedadeRural->isEmpty()
                                         ? QString()
                                         : Q_PropriedadeRural->fieldByName(QStringLiteral("ROTEIRO")).asString());
    }
    // Another property accepted during this visit: the items' tax price list of its state.
    if (GuardaEntradaUF != GuardaSaidaUF && !vazioOuZero(propriedade)) {
        db::Params p;
        p.set(QStringLiteral("ID_ORDEM_COMPRA_GADO"), valor("Número Ordem Compra"), db::FieldType::Integer);
        p.set(QStringLiteral("UF"), valor("UF"), db::FieldType::String);
        // MAX gives one price per species even when the state has several rows, and NVL turns "no
        // price" into 0. With rows of 180 and 195 for the state and species, the item gets 195;
        // with none, it gets 0.
        consulta(u("UPDATE TRELM_PEC.ITEM_ORDEM_COMPRA_GADO I"
                   "   SET VALOR_PAUTA = NVL((SELECT MAX(P.VALOR) FROM TRELM_PEC.PAUTA_COMPRA_GADO P"
                   "                           WHERE P.UF = :UF AND P.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO), 0)"
                   " WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                 p, "Q_AtualizaPauta");
        // The UPDATE went straight to the database, past the items' dataset, so the items are
        // loaded again to show the new prices.
        AtivaQuery();
    }
    if (editando() && !vazioOuZero(propriedade)) {
        db::Params p;
        p.set(QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade, db::FieldType::Integer);
        p.set(QStringLiteral("CODIGO_EMPRESA"), lista_.EmpresaSelecionada(), db::FieldType::Integer);
        const db::Result d = consulta(
            u("SELECT NVL(TRELM_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(:ID_PROPRIEDADE_RURAL, "
              ":CODIGO_EMPRESA, 'T'), 0), NVL(TRELM_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL("
              ":ID_PROPRIEDADE_RURAL, :CODIGO_EMPRESA, 'A'), 0) FROM DUAL"),
            p, "Q_Distancia");
        // These figures replace the registered distances written above, so they must come later.
        // 'T' fills the dirt road and 'A' the asphalt, each 0 when the package has none: 8 and 42
        // give a total of 50.
        if (d.rowCount()) {
            campo("Distância Terra").setValue(d.value(0, 0));
            campo("Distância Asfalto").setValue(d.value(0, 1));
            campo("Distância Total").setValue(d.value(0, 0).toDouble() + d.value(0, 1).toDouble());
        }
    }
}

void TF_OrdemCompraDetalhe::SpeedButton10Click()
{
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), valor("ID_ENTIDADE_PROPRIETARIO"), db::FieldType::Integer);
    // Both texts are emptied so that a value from an earlier visit cannot match the pick. If the
    // field gets no entry event, the entry text stays empty, differs from the picked code, and the
    // price update still runs.
    GuardaEntradaUF.clear();
    GuardaSaidaUF.clear();
    if (escolhe(PesquisaPropriedade(), "ID_PROPRIEDADE_RURAL", DBEdit3, p))
        DBEdit3Exit();
}

// --- slaughter responsible, radios, currency, procedência, carrier ----------------------

void TF_OrdemCompraDetalhe::AtualizaResponsavelAbate(const QString& tipoAbate)
{
    // For a type other than "T" the responsible is removed from the order as well as from the
    // screen. Only filled fields are set to null, so an order that had no responsible is not
    // touched, and outside editing nothing but the panel changes.
    if (tipoAbate != QLatin1String("T")) {
        PanelResponsavelAbate->setVisible(false);
        if (editando())
            for (const char* c : {"ID_ENTIDADE_RESPONSAVEL_ABATE", "CODIGO_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"})
                if (!campo(c).isNull())
                    campo(c).setValue(QVariant());
        return;
    }
    PanelResponsavelAbate->setVisible(true);
    // The rancher becomes the responsible only while no code is there, so a responsible chosen
    // earlier is kept. A disabled field, a missing rancher or an order not being edited also stops
    // the default.
    if (DBEDT_ResponsavelAbate->isEnabled() && campo("CODIGO_RESPONSAVEL_ABATE").isNull() &&
        !vazioOuZero(valor("Código Pecuarista")) && editando()) {
        campo("ID_ENTIDADE_RESPONSAVEL_ABATE").setValue(valor("ID_PECUARISTA"));
        campo("CODIGO_RESPONSAVEL_ABATE").setValue(valor("Código Pecuarista"));
        AtivaEntidade(valor("Código Pecuarista"));
        campo("RESPONSAVEL_ABATE").setValue(Q_Entidade->isEmpty() ? QVariant()
                                                                   : Q_Entidade->fieldByName(QStringLiteral("NOME")).value());
    }
}

void TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit()
{
    colocaEmEdicao();
    escreve(DBEDT_ResponsavelAbate);
    if (DBEDT_ResponsavelAbate->text().trimmed().isEmpty()) {
        campo("ID_ENTIDADE_RESPONSAVEL_ABATE").setValue(QVariant());
        campo("RESPONSAVEL_ABATE").setValue(QVariant());
        return;
    }
    AtivaEntidade(valor("CODIGO_RESPONSAVEL_ABATE"));
    // 0 stands for "not found" inside this handler only; the order gets null in that case, never
    // 0.
    const qlonglong id = Q_Entidade->isEmpty() ? 0 : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger();
    campo("ID_ENTIDADE_RESPONSAVEL_ABATE").setValue(id ? QVariant(id) : QVariant());
    // Name and code are cleared before the warning and the abort, so the unknown code does not
    // stay in the order once the action has stopped.
    if (id == 0) {
        campo("RESPONSAVEL_ABATE").setValue(QVariant());
        campo("CODIGO_RESPONSAVEL_ABATE").setValue(QVariant());
        ui::warning(u("Responsável não encontrado, ou não cadastrado"));
        foca(DBEDT_ResponsavelAbate);
        platform::silentAbort();
    }
    if (EntidadeAtiva(valor("ID_ENTIDADE_PROPRIETARIO").toDouble()) == 0) {
        ui::error(u("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        platform::silentAbort();
    }
    campo("RESPONSAVEL_ABATE").setValue(Q_Entidade->fieldByName(QStringLiteral("NOME")).value());
}

void TF_OrdemCompraDetalhe::BTN_ResponsavelAbateClick()
{
    if (escolhe(PesquisaResponsavel(), "CODIGO_RESPONSAVEL_ABATE", DBEDT_ResponsavelAbate))
        DBEDT_ResponsavelAbateExit();
}

void TF_OrdemCompraDetalhe::RG_TipoAbateClick()
{
    if (!editando())
        return;
    // Button 1 is "T"; any other state, including no button checked, becomes "P".
    const QString tipo = GrupoTipoAbate->checkedId() == 1 ? QStringLiteral("T") : QStringLiteral("P");
    campo("TIPO_ABATE").setValue(tipo);
    // Only a new order has its responsible filled or cleared by the click. On an existing order
    // the stored responsible stays, and the line below just shows or hides the panel.
    if (ordem().state() == dataset::State::Insert)
        AtualizaResponsavelAbate(tipo);
    PanelResponsavelAbate->setVisible(tipo == QLatin1String("T"));
    // The check receives the order itself, so TIPO_ABATE has to be written before this point.
    if (!validarOCTerceiro(ordem())) {
        ui::warning(u("É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o Pecuarista ") +
                    campo("Código Pecuarista").asString() + QStringLiteral(" - ") + campo("Pecuarista").asString());
        platform::silentAbort();
    }
}

void TF_OrdemCompraDetalhe::RG_NegociacaoClick()
{
    // The batch prices' live-weight page goes with the negotiation at once, not on the next show.
    pgPrecos->setTabVisible(pgPrecos->indexOf(tabPesoVivoPrecos), GrupoNegociacao->checkedId() == 1);
}

// Button 1 puts the freight on the producer: the carrier field becomes read-only, takes the button
// colour, and its code and name are cleared while editing. Any other choice opens the field again
// with the editor's own base colour. Null fields are skipped so that they are not written for
// nothing.
void TF_OrdemCompraDetalhe::RG_FreteClick()
{
    const bool produtor = GrupoFrete->checkedId() == 1;
    DBEdit6->setReadOnly(produtor);
    QPalette cores = DBEdit6->palette();
    cores.setColor(QPalette::Base, produtor ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    DBEdit6->setPalette(cores);
    b_transportadora->setEnabled(!produtor);
    if (produtor && editando()) {
        if (!campo("Código Transportadora").isNull())
            campo("Código Transportadora").setValue(QVariant());
        if (!campo("Razão Social Transportadora").isNull())
            campo("Razão Social Transportadora").setValue(QVariant());
    }
}

void TF_OrdemCompraDetalhe::DBEdit6Exit()
{
    if (!editando())
        return;
    escreve(DBEdit6);
    db::Params p;
    p.set(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), valor("Código Transportadora"), db::FieldType::Integer);
    const db::Result r = consulta(u("SELECT RAZAO_SOCIAL FROM TRELM_VEN.TRANSPORTADORA"
                                    " WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"),
                                  p, "Q_Transportadora");
    // An empty code matches no row, since a comparison with NULL is never true in SQL, so it ends
    // like an unknown one: the carrier's name is cleared without a message.
    campo("Razão Social Transportadora").setValue(r.rowCount() ? r.value(0, 0) : QVariant());
}

void TF_OrdemCompraDetalhe::b_transportadoraClick()
{
    if (escolhe(PesquisaTransportadora(), "Código Transportadora", DBEdit6))
        DBEdit6Exit();
}

void TF_OrdemCompraDetalhe::DBEdit4Exit()
{
    escreve(DBEdit4);
    // The condition narrows the indexes to the national currency and the two foreign ones set in
    // CONFIG_TRELM. The lookup runs even while viewing, but the description is written only in
    // edit mode.
    const QVariant descricao = BuscaCampo("TRELM_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE",
                                          "CODIGO_INDICE IN (SELECT MOEDA_NACIONAL FROM TRELM.CONFIG_TRELM"
                                          " UNION SELECT MOEDA_ESTRANGEIRA1 FROM TRELM.CONFIG_TRELM"
                                          " UNION SELECT MOEDA_ESTRANGEIRA2 FROM TRELM.CONFIG_TRELM)",
                                          valor("Código Moeda"));
    if (editando())
        campo("Descrição Moeda").setValue(descricao);
}

void TF_OrdemCompraDetalhe::b_moedaClick()
{
    if (escolhe(PesquisaMoeda(), "Código Moeda", DBEdit4))
        DBEdit4Exit();
}

void TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit()
{
    escreve(DBEdt_Procedencia);
    if (!editando()) {
        ValidaCartaoAssinatura();
        return;
    }
    const QString sigla = DBEdt_Procedencia->text().trimmed();
    if (!sigla.isEmpty()) {
        db::Params p;
        p.set(QStringLiteral("SIGLA"), sigla, db::FieldType::String);
        // Only destinations of type 'P' are accepted, and a null ATIVO counts as active, so just
        // an explicit value other than 1 shuts a code out.
        const db::Result r = consulta(u("SELECT SIGLA, RASTREADO, DESCRICAO, ID_DESTINO_ABATE, EXIGE_CONFERENCIA_ASSINATURA"
                                        "  FROM TRELM_PEC.DESTINO_ABATE"
                                        " WHERE SIGLA = :SIGLA AND TIPO_DESTINO = 'P' AND NVL(ATIVO, 1) = 1"),
                                      p, "Q_DestinoAbate");
        if (r.rowCount()) {
            campo("RASTREADO").setValue(r.value(0, 1));
            campo("DESCRICAO_DESTINO_ABATE").setValue(r.value(0, 2));
            campo("ID_DESTINO_ABATE").setValue(r.value(0, 3));
            campo("EXIGE_CONFERENCIA_ASSINATURA").setValue(r.value(0, 4));
        } else {
            // For an unknown code the focus moves back before SIGLA is cleared, and the signature
            // requirement is set to 0 rather than null.
            campo("DESCRICAO_DESTINO_ABATE").setValue(QVariant());
            ui::warning(u("Sigla não cadastrada ou inativa!!"));
            foca(DBEdt_Procedencia);
            campo("SIGLA").setValue(QVariant());
            campo("EXIGE_CONFERENCIA_ASSINATURA").setValue(0);
        }
    } else {
        for (const char* c : {"ID_DESTINO_ABATE", "SIGLA", "DESCRICAO_DESTINO_ABATE", "EXIGE_CONFERENCIA_ASSINATURA"})
            campo(c).setValue(QVariant());
    }
    // Comes after EXIGE_CONFERENCIA_ASSINATURA has been written in each branch, so the signature
    // card check works with the order as it now stands. The viewing path above makes the same call
    // without writing.
    ValidaCartaoAssinatura();
}

void TF_OrdemCompraDetalhe::b_destino_abateClick()
{
    if (escolhe(PesquisaProcedencia(), "SIGLA", DBEdt_Procedencia))
        DBEdt_ProcedenciaExit();
}

// --- receiving rancher and property ------------------------------------------------------

void TF_OrdemCompraDetalhe::edtPecuaristaRecebExit()
{
    colocaEmEdicao();
    escreve(edtPecuaristaReceb);
    const QVariant codigo = valor("CODIGO_ENTIDADE_RECEB");
    if (!codigo.toString().trimmed().isEmpty()) {
        AtivaEntidade(codigo);
        campo("ID_ENTIDADE_PROPRIETARIO_RECEB")
            .setValue(Q_Entidade->isEmpty() ? QVariant() : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    }
    // A "0" passes the blank test above and is looked up, so the id is cleared again here along
    // with the name. Both a blank code and "0" therefore leave no receiving rancher.
    if (vazioOuZero(codigo)) {
        campo("NOME_ENTIDADE_RECEB").setValue(QVariant());
        campo("ID_ENTIDADE_PROPRIETARIO_RECEB").setValue(QVariant());
        return;
    }
    if (EntidadeAtiva(valor("ID_ENTIDADE_PROPRIETARIO_RECEB").toDouble()) == 0) {
        ui::error(u("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        platform::silentAbort();
    }
    if (relacionada(valor("ID_ENTIDADE_PROPRIETARIO_RECEB"), "Proprietario")) {
        campo("NOME_ENTIDADE_RECEB").setValue(Q_Entidade->fieldByName(QStringLiteral("NOME")).value());
    } else {
        ui::information(u("O Código selecionado não é um pecuarista válido! "));
        foca(edtPecuaristaReceb);
        campo("NOME_ENTIDADE_RECEB").setValue(QVariant());
    }
}

void TF_OrdemCompraDetalhe::btnPecuaristaRecebClick()
{
    if (escolhe(PesquisaPecuarista(), "CODIGO_ENTIDADE_RECEB", edtPecuaristaReceb))
        edtPecuaristaRecebExit();
}

void TF_OrdemCompraDetalhe::edtPropriedadeRecebExit()
{
    colocaEmEdicao();
    escreve(edtPropriedadeReceb);
    const QVariant propriedade = valor("ID_PROPRIEDADE_RURAL_RECEB");
    if (vazioOuZero(propriedade)) {
        campo("DESC_PROPRIEDADE_RECEBIMENTO").setValue(QVariant());
        return;
    }
    // The property is checked against the receiving rancher, not the order's own. On a refusal,
    // here or for a block, the description is left as it was and focus returns to the field.
    if (!ValidaPropriedade(propriedade, valor("ID_ENTIDADE_PROPRIETARIO_RECEB"))) {
        foca(edtPropriedadeReceb);
        return;
    }
    if (bloqueada(propriedade)) {
        foca(edtPropriedadeReceb);
        return;
    }
    campo("DESC_PROPRIEDADE_RECEBIMENTO")
        .setValue(BuscaCampo("TRELM_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", "", propriedade));
}

void TF_OrdemCompraDetalhe::btnPropriedadeRecebClick()
{
    // The property search is limited to the receiving rancher's entity, so that rancher must be
    // given first; with a null id the list would have nothing to match.
    if (vazioOuZero(valor("CODIGO_ENTIDADE_RECEB"))) {
        ui::warning(u("Informe o pecuarista!!"));
        platform::silentAbort();
    }
    db::Params p;
    p.set(QStringLiteral("ID_ENTIDADE"), valor("ID_ENTIDADE_PROPRIETARIO_RECEB"), db::FieldType::Integer);
    if (escolhe(PesquisaPropriedade(), "ID_PROPRIEDADE_RURAL_RECEB", edtPropriedadeReceb, p))
        edtPropriedadeRecebExit();
}

// --- commission and funrural -------------------------------------------------------------

void TF_OrdemCompraDetalhe::DigitaValorComissao()
{
    // Label and field follow the same flag. HabilitaValorComissao later reads the field's hidden
    // state, so this has to run first for the colours to be set.
    L_ValorComissao->setVisible(digita_comissao);
    DBEdit_ValorComissao->setVisible(digita_comissao);
}

void TF_OrdemCompraDetalhe::HabilitaValorComissao(bool habilita)
{
    // isHidden() is true only for a field hidden on purpose, unlike !isVisible(), which also holds
    // while its page is not on show. A field on another page still gets its state and colour.
    if (DBEdit_ValorComissao->isHidden())
        return;
    DBEdit_ValorComissao->setEnabled(habilita);
    QPalette cores = DBEdit_ValorComissao->palette();
    cores.setColor(QPalette::Base, habilita ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    DBEdit_ValorComissao->setPalette(cores);
}

// Brings the items' commission rates into line with the current assessor. The rate column is shown
// or hidden first, whether or not the items are rewritten; ReescreveComissaoItens then decides on
// the rewrite from the order's situation, the old and new assessor and whether there are items.
void TF_OrdemCompraDetalhe::AtualizaComissaoItens()
{
    const QString assessor = campo("Código Assessor").asString();
    const TComissaoEspecie tipo = ComissaoEspecie(assessor);
    DBGrid13->view()->setColumnHidden(ModeloItens->columnOf(QStringLiteral("ALIQUOTA_COMISSAO")), tipo.utiliza != 1);
    if (!Q_Item_Ordem_Compra_Gado->isActive())
        AtivaQuery();
    if (!ReescreveComissaoItens(campo("Situação").asString(), campo("ID_MODIFICA_OC").asInteger(), habilitaBotaoInclui(),
                                parametro("VALIDAR_ESPECIE_NEGOCIADA_OC"), assessor, vAssessorAnterior,
                                !Q_Item_Ordem_Compra_Gado->isEmpty()))
        return;
    // Once the rewrite is accepted, the current assessor becomes the earlier one, so the next call
    // compares against it and not against a code from before this change.
    vAssessorAnterior = assessor;
    dataset::Query& itens = *Q_Item_Ordem_Compra_Gado;
    itens.first();
    while (!itens.eof()) {
        // Each item is posted and applied to the database on its own before the cursor moves. When
        // the assessor does not use rates per species the item gets 0, which clears a rate left by
        // the previous assessor.
        itens.edit();
        itens.fieldByName(QStringLiteral("ALIQUOTA_COMISSAO"))
            .setValue(tipo.utiliza == 1
                          ? aliquotaComissaoEspecie(tipo.idEspecieComissao, int(itens.fieldByName(u("Código")).asInteger()))
                          : 0.0);
        itens.post();
        itens.applyUpdates();
        itens.commitUpdates();
        itens.next();
    }
}

// Recalculates the funrural rate and its label from the rancher, the two rates in the parameters
// and the order's flag. Nothing happens while the description label is hidden. It reopens the
// shared Q_Entidade on the rancher, so a caller must not count on the row it held before.
void TF_OrdemCompraDetalhe::atualizaAliquotaFunrural()
{
    if (L_DescricaoFunrural->isHidden())
        return;
    AtivaEntidade(valor("Código Pecuarista"));
    const PecuaristaFunrural p =
        LePecuaristaFunrural(Q_Entidade->isEmpty() ? QVariant() : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    // Without a parameters row both rates are 0.
    const double pf = Q_Parametros->isEmpty() ? 0 : Q_Parametros->fieldByName(QStringLiteral("FUNRURAL_PESSOA_FISICA")).asFloat();
    const double pj = Q_Parametros->isEmpty() ? 0 : Q_Parametros->fieldByName(QStringLiteral("FUNRURAL_PESSOA_JURIDICA")).asFloat();
    // The rate and label now in use go in as the last argument and the result replaces both, so
    // the calculation has the previous values at hand.
    const AliquotaFunrural r = CalculaAliquotaFunrural(p, pf, pj, valor("Funrural").toInt() == 1,
                                                       AliquotaFunrural{v_aliquota_funrural, L_AliquotaFunrural->text()});
    v_aliquota_funrural = r.aliquota;
    L_AliquotaFunrural->setText(r.rotulo);
}

} // namespace trelm
