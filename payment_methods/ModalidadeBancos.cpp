// The payee and slip bank edits, the Citibank branch, the supplier update and the transfer
// details of the payment-method window.

#include "payment_methods/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/trelm/Controles.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payment_methods/BancosFavorecido.h"
#include "payment_methods/Codigos.h"
#include "payment_methods/FocoModalidade.h"
#include "payment_methods/ConsultasModalidade.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldBinding.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace trelm {

using payment_methods::Vazio;

namespace {

void escreveCampo(QWidget* w) { payment_methods::EscreveCampo(w); }

void focoDeVolta(QWidget* w) { payment_methods::FocoDeVolta(w); }

// Turns a bank code into its name. An empty code gives an empty name without a query. With
// ignoraErro a standard exception from the lookup also gives an empty name, so the caller cannot
// tell a failed query from an unknown bank; without it the exception goes on to the caller.
QString nomeBanco(const QVariant& banco, bool ignoraErro)
{
    if (Vazio(banco))
        return {};
    if (!ignoraErro)
        return BuscaCampo("TRELM_FIN.BANCO", "NOME", "CODIGO_BANCO", "", banco).toString();
    try {
        return BuscaCampo("TRELM_FIN.BANCO", "NOME", "CODIGO_BANCO", "", banco).toString();
    } catch (const std::exception&) {
        return {};
    }
}

// Prefers the checked button and falls back to the group's first one. A null group, or one without
// buttons, leaves the focus where it is.
void focaGrupo(QButtonGroup* g)
{
    if (!g)
        return;
    QAbstractButton* b = g->checkedButton();
    if (!b && !g->buttons().isEmpty())
        b = g->buttons().first();
    if (b)
        b->setFocus();
}

} // namespace

// Applies the rule the credit table holds for this edit. The exit of an edit passes escrever as
// true; PesquisaBanco passes false, because the picker was already given the column to fill. The
// rules look at CODIGO_BANCO_FORNECEDOR in the row, not at the typed text; only Valida also looks
// at the text.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoCreditoExit(const QString& edit, bool escrever)
{
    using R = payment_methods::RegraBanco;
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    QWidget* e = Controle(edit);
    if (!q.isActive() || !e)
        return;
    const auto& tabela = payment_methods::BancosCredito();
    const auto it = std::find_if(tabela.begin(), tabela.end(), [&](const auto& b) { return b.edit == edit; });
    // An edit without a table entry leaves before the write, so neither the row nor the bank name
    // changes.
    if (it == tabela.end())
        return;
    // Must come before the row is read, or the rule below would work on the bank that was there
    // before the edit.
    if (escrever)
        escreveCampo(e);
    const QVariant banco = q.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).value();
    const QString credito = QStringLiteral("BANCO_CREDITO");
    switch (it->regra) {
    case R::Nenhuma:
        break;
    // The quiet rule: an empty bank, an unknown one and a failed lookup all end as an empty name,
    // with no message.
    case R::RefrescaNome:
        defineCampo(credito, nomeBanco(banco, true));
        break;
    case R::RefrescaNomeDDA:
        defineCampo(credito, nomeBanco(banco, true));
        // The panel needs a bank, and one other than 237: code 341 shows it, while 237 or an empty
        // code hides it.
        DefineVisivel(QStringLiteral("Panel14"), !Vazio(banco) && banco.toLongLong() != 237);
        break;
    case R::RefrescaHsbc:
        // Zero counts as no bank here. In that case the name already in the row stays, where
        // RefrescaNome would overwrite it with an empty one.
        if (!Vazio(banco) && banco.toLongLong() != 0)
            defineCampo(credito, nomeBanco(banco, true));
        break;
    case R::RefrescaBB:
        // An empty bank leaves both the name and the clearing house alone. A failed lookup throws
        // before the clearing house is touched.
        if (!Vazio(banco)) {
            defineCampo(credito, nomeBanco(banco, false));
            if (banco.toLongLong() == 1) // a transfer inside the bank has no clearing house
                defineCampo(QStringLiteral("CODIGO_COMPENSACAO"), QVariant());
        }
        break;
    case R::RefrescaOuLimpa:
        // Null and empty text differ here: no bank stores null, while a code that finds no name
        // stores an empty string.
        defineCampo(credito, Vazio(banco) ? QVariant() : QVariant(nomeBanco(banco, false)));
        break;
    case R::ChecaNome:
        if (Vazio(banco)) {
            defineCampo(credito, QVariant());
        } else {
            // The name is stored before it is checked, so an unknown code replaces the old name
            // with an empty one. The user then gets the message and the focus returns to the edit,
            // but the method still ends normally, unlike Valida.
            const QString nome = nomeBanco(banco, false);
            defineCampo(credito, nome);
            if (nome.isEmpty()) {
                ui::messageBox(payment_methods::kBancoNaoEncontrado, QString(), ui::Icon::Error, ui::Ok);
                focoDeVolta(e);
            }
        }
        break;
    // The strict rule. A blank edit is accepted and the stored name is not touched. A code without
    // a name clears the stored name and ends in silentAbort, so the message has to be shown before
    // that call.
    case R::Valida: {
        auto* l = qobject_cast<QLineEdit*>(e);
        if (l && l->text().trimmed().isEmpty())
            break;
        const QString nome = nomeBanco(banco, false);
        if (nome.isEmpty()) {
            ui::messageBox(payment_methods::kBancoFornecedorNaoLocalizado, QString(), ui::Icon::Error, ui::Ok);
            defineCampo(credito, QVariant());
            platform::silentAbort();
        }
        defineCampo(credito, nome);
        break;
    }
    }
}

// Gives the default barcode kind of a bank. Zero stands for none, whether the query finds no row
// or a null, which is why BancoTituloExit tests for a value above zero.
double TF_Titulo_Pagar_Detalhe_Modalidade::BuscaTipoCodBarPadrao(double banco)
{
    const db::Result r =
        Database1().execute(payment_methods::SqlTipoCodBarPadrao(), db::Params().set(QStringLiteral("codigo_banco"), banco));
    return r.rowCount() > 0 && !r.value(0, 0).isNull() ? r.value(0, 0).toDouble() : 0;
}

// Works in a fixed order: write the edit, show the bank's name, settle the barcode kind, then let
// TipoCodBarExit refresh the kind's description and the field list. That last call reads the kind
// and the bank from the row, so both must be in place before it.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoTituloExit(const QString& edit, bool escrever)
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    auto* e = C<QLineEdit>(edit);
    if (!q.isActive() || !e)
        return;
    const auto& tabela = payment_methods::BancosTitulo();
    const auto it = std::find_if(tabela.begin(), tabela.end(), [&](const auto& b) { return b.edit == edit; });
    if (it == tabela.end())
        return;
    if (escrever)
        escreveCampo(e);
    const QVariant banco = q.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).value();
    // Whether a failed lookup is passed over or stops the exit is set per edit in the table.
    const QString nome = nomeBanco(banco, it->ignoraErro);
    if (auto* rotulo = C<QLineEdit>(it->rotulo))
        rotulo->setText(nome);
    // An empty bank is no error at this point; only a code that finds no name is reported. The
    // method goes on afterwards, so the barcode kind is still handled.
    if (it->checaNome && nome.isEmpty() && !Vazio(banco)) {
        ui::messageBox(payment_methods::kBancoNaoEncontrado, QString(), ui::Icon::Error, ui::Ok);
        focoDeVolta(e);
    }
    const bool temTipo = !Vazio(q.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).value());
    // BuscaTipoPadrao decides from the edit's text, the row's bank, the bank remembered in
    // NovoCodBanco and whether a kind is already set. When it declines, the kind in the row is
    // kept and only its display is refreshed.
    if (!payment_methods::BuscaTipoPadrao(e->text(), banco.toLongLong(), qlonglong(NovoCodBanco), temTipo)) {
        TipoCodBarExit(it->tipoCodBar);
        return;
    }
    const double tipo = BuscaTipoCodBarPadrao(banco.toDouble());
    // Remembered even when the bank has no default kind, so the next exit is compared with this
    // bank and not with an older one.
    NovoCodBanco = banco.toDouble();
    // Without a default, the kind already in the row is left as it is instead of being set to
    // zero.
    if (tipo > 0) {
        defineCampo(QStringLiteral("ID_TIPO_CODBAR"), tipo);
        TipoCodBarExit(it->tipoCodBar);
    }
    TipoCodBarExit(it->tipoCodBar);
}

// Opens the bank list for an edit, then runs the rule its exit would run, since a choice from the
// list has to update the name and the dependent fields too. If the picker reports no choice, no
// rule runs.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBanco(const QString& edit)
{
    QWidget* e = Controle(edit);
    if (!e || !escolheDaLista(e, payment_methods::SqlPesquisaBancoFavorecido(), 2, true,
                              QStringLiteral("CODIGO_BANCO_FORNECEDOR")))
        return;
    const auto& titulos = payment_methods::BancosTitulo();
    // Slip edits are tested first because their rule also settles the barcode kind; what remains
    // goes to the credit rules.
    if (std::any_of(titulos.begin(), titulos.end(), [&](const auto& b) { return b.edit == edit; })) {
        BancoTituloExit(edit, false);
        return;
    }
    if (edit == QLatin1String("DBEdit26")) {
        // The DOC edit has no rule of its own: the credit edit's rule, when it shows a bank.
        if (auto* credito = C<QLineEdit>(QStringLiteral("DBEdit19")); credito && !credito->text().isEmpty())
            BancoCreditoExit(QStringLiteral("DBEdit19"), false);
        return;
    }
    BancoCreditoExit(edit, false);
}

// A filled payee name sets the person type to "F" whatever it held before; an empty name leaves
// the type alone. The name must be written to the row first, as the test reads it from there.
void TF_Titulo_Pagar_Detalhe_Modalidade::PessoaFavorecidoExit(const QString& edit)
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    escreveCampo(Controle(edit));
    if (!Vazio(q.fieldByName(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).value()))
        defineCampo(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick()
{
    // The list and the lookup in dbeFilialCitiBankExit are built on the same statement, so a
    // change to SQL_FilialCitiBank affects both.
    escolheDaLista(Controle(QStringLiteral("dbeFilialCitiBank")), SQL_FilialCitiBank, 1, false,
                   QStringLiteral("CODIGO_FILIAL"));
}

// Keeps the branch label in step with the code in the row. An empty code clears the label without
// a query, and a code that finds nothing leaves it blank as well.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    auto* rotulo = C<QLineEdit>(QStringLiteral("lblFilialCitiBank"));
    if (!q.isActive() || !rotulo)
        return;
    escreveCampo(Controle(QStringLiteral("dbeFilialCitiBank")));
    const QVariant filial = q.fieldByName(QStringLiteral("CODIGO_FILIAL")).value();
    if (Vazio(filial)) {
        rotulo->clear();
        return;
    }
    const db::Result r = Database1().execute(payment_methods::SqlFilialCitiBankPorCodigo(SQL_FilialCitiBank),
                                             db::Params().set(QStringLiteral("codigo"), filial.toString()));
    rotulo->setText(r.rowCount() > 0 ? r.value(0, 0).toString() : QString());
}

// Sends either the PIX key or the bank account of this payment to the supplier's record, after the
// user agrees. The two updates exclude each other.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick()
{
    if (ui::messageBox(QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no "
                                      "cadastro do fornecedor?"),
                       QString(), ui::Icon::Information, ui::Yes | ui::No)
        != ui::mrYes)
        return;
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    dataset::Query& t = titulos_.Q_TituloPagar();
    try {
        const qlonglong banco = q.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).asInteger();
        const QString codigo = q.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString();
        const bool bancoPix = banco == 341 || banco == 237 || banco == 41 || banco == 637;
        // The key is sent only when both bank and method fit: bank 341 with method "45" updates
        // the key, while 341 with another method, or bank 1 with "45", updates the account.
        if (!bancoPix || !payment_methods::CodigoEm(codigo, {"45", "47"})) {
            AtualizaContaFornecedor();
        } else {
            // Runs before the update, so a key check that throws leaves the supplier's record
            // unchanged.
            VerificaChavePix();
            Database1().execute(payment_methods::SqlAtualizaChavePixFornecedor(),
                                db::Params()
                                    .set(QStringLiteral("tipo_chave"), q.fieldByName(QStringLiteral("TIPO_CHAVE")).value())
                                    .set(QStringLiteral("chave_pix"), q.fieldByName(QStringLiteral("CHAVE_PIX")).value())
                                    .set(QStringLiteral("fornecedor"), t.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value()));
        }
    } catch (...) {
        // Whatever is thrown in either branch ends in this one warning, and the original error
        // text is not shown.
        ui::messageBox(QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!"), QString(),
                       ui::Icon::Warning, ui::Ok);
        platform::silentAbort();
    }
}

// Reads the account from MainTable when one is set and otherwise from the window's own row; the
// supplier code comes from the title in both cases. The closing message is reached only if the
// statement did not throw.
void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor()
{
    dataset::Query& q = MainTable ? *MainTable : detalhe_.Q_Titulo_Modalidade();
    dataset::Query& t = titulos_.Q_TituloPagar();
    const auto texto = [&](const char* coluna) -> QVariant {
        // Agency and account are text on both sides: "0012" stays "0012", an account may hold a letter.
        const QVariant v = q.fieldByName(QLatin1String(coluna)).value();
        // Null is passed on as null, so a missing digit does not become an empty text.
        return v.isNull() ? QVariant() : QVariant(v.toString());
    };
    Database1().execute(payment_methods::SqlAtualizaContaFornecedor(),
                        db::Params()
                            .set(QStringLiteral("codigo_banco"), q.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).value())
                            .set(QStringLiteral("codigo_agencia"), texto("CODIGO_AGENCIA_FORNECEDOR"))
                            .set(QStringLiteral("digito_agencia"), texto("DIGITO_AGENCIA_FORNECEDOR"))
                            .set(QStringLiteral("conta_corrente_fornecedor"), texto("CONTA_CORRENTE_FORNECEDOR"))
                            .set(QStringLiteral("digito_conta_corrente"), texto("DIGITO_CONTA_FORNECEDOR"))
                            .set(QStringLiteral("fornecedor"), t.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value()));
    ui::messageBox(QStringLiteral("Dados atualizados!"), QString(), ui::Icon::Warning, ui::Ok);
}

// Groups 3 and 4 take turns: button 1 shows group 4, and any other state, including nothing
// checked, shows group 3. AdrockRadioGroup2Exit relies on this to pick where the focus goes.
void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Click()
{
    QButtonGroup* g = Grupo(QStringLiteral("AdrockRadioGroup2"));
    const bool mesmoTitular = g && g->checkedId() == 1;
    DefineVisivel(QStringLiteral("AdrockRadioGroup3"), !mesmoTitular);
    DefineVisivel(QStringLiteral("AdrockRadioGroup4"), mesmoTitular);
}

// Acts only while the purpose is empty: it fills in "1" and moves the focus to whichever of the
// two groups is visible. A purpose already chosen is kept and the focus is not moved.
void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive() || !Vazio(q.fieldByName(QStringLiteral("FINALIDADE_DOC")).value()))
        return;
    defineCampo(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("1"));
    focaGrupo(Grupo(Visivel(QStringLiteral("AdrockRadioGroup3")) ? QStringLiteral("AdrockRadioGroup3")
                                                                  : QStringLiteral("AdrockRadioGroup4")));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    const QString tipo = q.fieldByName(QStringLiteral("TIPO_CONTA")).asString().trimmed();
    // Blank, "1" and "2" are replaced by "01", and only then does the focus move to the account
    // type. Values such as "01" or "02" pass unchanged.
    if (tipo.isEmpty() || tipo == QLatin1String("1") || tipo == QLatin1String("2")) {
        defineCampo(QStringLiteral("TIPO_CONTA"), QStringLiteral("01"));
        focaGrupo(Grupo(QStringLiteral("AdrockDBRadioGroup1")));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    const QString titular = q.fieldByName(QStringLiteral("CAMPO_LIVRE")).asString();
    // The comparison is exact, so an empty value, "c" or "C " all become "C". The focus moves on
    // in either case.
    if (titular != QLatin1String("C") && titular != QLatin1String("D"))
        defineCampo(QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C"));
    focaGrupo(Grupo(QStringLiteral("AdrockRadioGroup2")));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    // Without the visible document group there is nothing to fill, and no default may slip into
    // the row.
    if (!q.isActive() || !Visivel(QStringLiteral("cxDBRadioGroup18")))
        return;
    if (Vazio(q.fieldByName(QStringLiteral("TIPO_DOCUMENTO")).value()))
        defineCampo(QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("01"));
    focaGrupo(Grupo(QStringLiteral("cxDBRadioGroup18")));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FinalidadeHsbcExit()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (q.isActive() && Vazio(q.fieldByName(QStringLiteral("FINALIDADE_DOC")).value()))
        defineCampo(QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20"));
}

// Ties the PIX controls to the clearing-house choice and clears the key when the payment method is
// not "45".
void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick()
{
    dataset::Query& q = detalhe_.Q_Titulo_Modalidade();
    if (!q.isActive())
        return;
    QButtonGroup* g = Grupo(QStringLiteral("rgpBanrisulCamaraCompensacao"));
    QWidget* caixa = Controle(QStringLiteral("rgpBanrisulCamaraCompensacao"));
    const bool pix = g && g->checkedId() == 2; // "009"
    // A disabled group leaves the PIX controls in the state they have; the key is still cleared
    // below if the method calls for it.
    if (caixa && caixa->isEnabled()) {
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            if (QWidget* w = Controle(QLatin1String(n)))
                w->setEnabled(pix);
        if (QWidget* chave = Controle(QStringLiteral("edt_Banrisul_chave_pix")))
            HabilitaCampoCor(chave, pix);
    }
    const bool transferenciaPix = q.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString() == QLatin1String("45");
    // Does not depend on the clearing house: with method "41" the key and its type are dropped
    // even if button 2 is checked, and the message below then tells the user why PIX is refused.
    if (!transferenciaPix) {
        defineCampo(QStringLiteral("CHAVE_PIX"), QVariant());
        defineCampo(QStringLiteral("TIPO_CHAVE"), QVariant());
    }
    // Only the Banrisul group offers PIX; the Safra clicks come here too and only clear the key.
    if (pix && !transferenciaPix && Visivel(QStringLiteral("tabBanrisul")))
        ui::messageBox(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""),
                       QStringLiteral(".:: Opção Não Disponível ::."), ui::Icon::Information, ui::Ok);
}

} // namespace trelm
