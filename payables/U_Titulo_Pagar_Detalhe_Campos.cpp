// The payable editor: the look-ups and pick lists of its fields, the values computed while
// typing and the currency and exchange-closing fields.
#include "payables/U_Titulo_Pagar_Detalhe.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "payables/ConsultasTituloPagarDetalhe.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

namespace trelm {

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

// ---- values -----------------------------------------------------------------------------

payables::EncargosTituloPagar TF_Titulo_Pagar_Detalhe::encargos() const
{
    // The number fields are read with asFloat, so the rules work on plain doubles and not on the
    // dataset itself.
    const auto num = [this](const char* c) { return campo(c).asFloat(); };
    payables::EncargosTituloPagar e;
    e.valor = num("VALOR");
    e.jurosMulta = num("JUROS_MULTA");
    e.multa = num("MULTA");
    e.jurosMora = num("JUROS_MORA");
    e.moraDiaria = num("MORA_DIARIA");
    e.valorJuros = num("VALOR_JUROS");
    e.desconto = num("DESCONTO");
    const dataset::Field& d = campo("DATA_DESCONTO");
    // A null date travels as an invalid QDate, which gravaEncargos turns back into null.
    e.dataDesconto = d.isNull() ? QDate() : d.asDateTime().date();
    e.descontoDiario = num("DESCONTO_DIARIO");
    return e;
}

// Writes back what a charge rule changed. The fields are read again as the reference and only
// those that differ are set, so a rule that changes nothing leaves the record untouched. VALOR and
// JUROS_MULTA are input for the rules and are not written, even if a rule alters them.
void TF_Titulo_Pagar_Detalhe::gravaEncargos(const payables::EncargosTituloPagar& e)
{
    const payables::EncargosTituloPagar antes = encargos();
    const auto poe = [this](const char* c, double anterior, double depois) {
        if (anterior != depois)
            campo(c).setAsFloat(depois);
    };
    poe("MULTA", antes.multa, e.multa);
    poe("JUROS_MORA", antes.jurosMora, e.jurosMora);
    poe("MORA_DIARIA", antes.moraDiaria, e.moraDiaria);
    poe("VALOR_JUROS", antes.valorJuros, e.valorJuros);
    poe("DESCONTO", antes.desconto, e.desconto);
    poe("DESCONTO_DIARIO", antes.descontoDiario, e.descontoDiario);
    // The date is stored at midnight, and an invalid one as null.
    if (antes.dataDesconto != e.dataDesconto)
        campo("DATA_DESCONTO").setValue(e.dataDesconto.isValid() ? QVariant(QDateTime(e.dataDesconto, QTime(0, 0))) : QVariant());
}

// Common exit of the charge fields: the fields are copied into a struct, the given rule adjusts
// the copy, and the differences go back to the record. The rules therefore need no knowledge of
// the dataset, and a new charge field must be added to both encargos and gravaEncargos.
void TF_Titulo_Pagar_Detalhe::saiEncargo(void (*regra)(payables::EncargosTituloPagar&))
{
    if (!MainTable)
        return;
    if (emEdicao()) {
        payables::EncargosTituloPagar e = encargos();
        regra(e);
        gravaEncargos(e);
    }
    // Runs after the write so that the net value is computed from the charges just adjusted; it
    // does nothing when the record is not being changed.
    Calcula_Valor_Liquido();
}

// Drops a discount date that DataDescontoValida refuses for the due date. With either date missing
// there is nothing to compare, and the check passes.
void TF_Titulo_Pagar_Detalhe::verificaDataDesconto()
{
    const dataset::Field& venc = campo("DATA_VENCIMENTO");
    const dataset::Field& desc = campo("DATA_DESCONTO");
    if (venc.isNull() || desc.isNull() || payables::DataDescontoValida(venc.asDateTime().date(), desc.asDateTime().date()))
        return;
    ui::information(QString::fromUtf8(payables::kDataDescontoMaior));
    // The record has to be in edit before the date is cleared, since this method does not test the
    // state itself.
    poeEmEdicao();
    campo("DATA_DESCONTO").clear();
    if (DBDateEdit4->isEnabled())
        DBDateEdit4->setFocus();
}

double TF_Titulo_Pagar_Detalhe::CalculaValorAtualizado() const
{
    return payables::CalculaValorAtualizado(payables::ValoresDoTitulo(*MainTable), QDate::currentDate());
}

// Refreshes two values from different sources. VALOR_ATUALIZADO comes from a query by the
// payable's key, while VALOR_LIQUIDO is computed from the fields in memory for today's date and so
// sees changes not yet saved.
void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido()
{
    if (!emEdicao())
        return;
    const db::Result r = Database1().execute(payables::SqlValorAtualizado(),
                                             db::Params().set(QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").value()));
    // A payable the query does not find keeps the value it has.
    if (r.rowCount() > 0)
        campo("VALOR_ATUALIZADO").setValue(r.value(0, 0));
    // The net value is optional in the dataset, hence findField and the test instead of campo.
    if (dataset::Field* liquido = MainTable->findField(QStringLiteral("VALOR_LIQUIDO")))
        liquido->setAsFloat(CalculaValorAtualizado());
}

// Gives the rate that turns a value in the currency into the national one, for the server's date
// at midnight. There are three outcomes: no row gives 1, a row with a null rate gives nullopt, and
// otherwise the rate itself. Callers have to handle nullopt and must not take it for 1.
std::optional<double> TF_Titulo_Pagar_Detalhe::CotacaoMoeda(const QVariant& indice)
{
    const db::Result r = Database1().execute(payables::SqlCotacaoMoeda(),
                                             db::Params()
                                                 .set(QStringLiteral("INDICE"), indice)
                                                 .set(QStringLiteral("DATA"), QDateTime(DataServidor().date(), QTime(0, 0))));
    if (r.rowCount() == 0)
        return 1.0;
    // The national currency is worth 1; a foreign one without a rate has no national value.
    if (r.value(0, 0).isNull())
        return std::nullopt;
    return r.value(0, 0).toDouble();
}

QString TF_Titulo_Pagar_Detalhe::CifraMoeda(const QVariant& indice)
{
    return BuscaCampo("TRELM_FIN.INDICE", "CIFRA", "CODIGO_INDICE", "", indice).toString();
}

// Shows the exchange-closing panel when the payable's currency differs from MOEDA_NACIONAL, and
// empties its fields when it does not. With no open record the panel is hidden.
void TF_Titulo_Pagar_Detalhe::AtualizaFechamentoCambio()
{
    bool visivel = false;
    try {
        if (MainTable && MainTable->isActive() && !MainTable->isEmpty()) {
            const QVariant nacional = Database1()
                                          .execute(QStringLiteral("SELECT /*PRG #4044*/ MOEDA_NACIONAL FROM TRELM.CONFIG_TRELM"))
                                          .value(0, 0);
            visivel = campo("CODIGO_INDICE").asFloat() != nacional.toDouble();
        }
    } catch (const std::exception&) {
        visivel = false;
    }
    pnlFechamentoCambio->setVisible(visivel);
    // A payable in the national currency has no exchange closing. Only a record being changed
    // is cleared: a view is never put in edit by showing it.
    if (visivel || !emEdicao())
        return;
    // Both fields are tested before being written, so a record that already has no closing is not
    // changed again.
    if (!campo("DATA_FECHAMENTO_CAMBIO").isNull())
        campo("DATA_FECHAMENTO_CAMBIO").clear();
    // The amount goes to 0 and not to null; a null one is brought to 0 as well.
    if (campo("VALOR_FECHAMENTO_CAMBIO").isNull() || campo("VALOR_FECHAMENTO_CAMBIO").asFloat() != 0)
        campo("VALOR_FECHAMENTO_CAMBIO").setAsFloat(0);
}

void TF_Titulo_Pagar_Detalhe::mostraCotacaoDia(bool recalcula)
{
    const QVariant indice = campo("CODIGO_INDICE").value();
    // The day's rate is shown only for a third currency, neither the national one nor the first
    // foreign one. With MOEDA_NACIONAL 1 and MOEDA_ESTRANGEIRA1 2, currency 3 shows it, while 1, 2
    // and a null currency hide it.
    const bool terceira = !indice.isNull() && indice.toDouble() != BuscaConfig("MOEDA_NACIONAL").toDouble()
        && indice.toDouble() != BuscaConfig("MOEDA_ESTRANGEIRA1").toDouble();
    // The rate is fetched only on request; with recalcula false the labels are shown or hidden and
    // COTACAO_DIA keeps its value.
    if (terceira && recalcula) {
        const QVariant texto =
            Database1().execute(payables::SqlCotacaoDia(), db::Params().set(QStringLiteral("CODIGO_INDICE"), indice)).value(0, 0);
        if (emEdicao())
            campo("COTACAO_DIA").setValue(texto);
    }
    Label45->setVisible(terceira);
    DBText28->setVisible(terceira);
}

// Exit of the value field. Costs and charges follow the value in any state, but the derived
// amounts further down are filled only while the payable is being inserted.
void TF_Titulo_Pagar_Detalhe::DBEdit7Exit()
{
    if (!MainTable)
        return;
    GeraCustoTituloPagar();
    // The fine is settled before the late interest; each call reads the fields anew, so the second
    // rule works on what the first one wrote.
    saiEncargo(payables::SaiPercentualMulta);
    if (emEdicao())
        saiEncargo(payables::SaiPercentualMora);
    // On an existing payable the total, open and national amounts are not reset by passing through
    // the field.
    if (MainTable->state() != dataset::State::Insert)
        return;
    const QVariant indice = campo("CODIGO_INDICE").value();
    const double valor = campo("VALOR").asFloat();
    const std::optional<double> cotacao = CotacaoMoeda(indice);
    // The rate of the emission day, or the contract's exchange for a contract payable; read
    // before anything is written, so a failure leaves the fields as they were.
    Q_Cotacao->close();
    // Closing and reopening makes the query read the rate again instead of keeping the row of an
    // earlier exit.
    Q_Cotacao->open();
    const QVariant cambio = Q_Cotacao->fieldByName(QStringLiteral("VALOR_CAMBIO")).value();
    const QVariant hoje = Q_Cotacao->fieldByName(QStringLiteral("COTACAO_HOJE")).value();
    // Writes a national amount, or clears it when there is no rate, so that a value in foreign
    // currency never passes for a national one.
    const auto nacional = [&](dataset::Field& f) {
        if (cotacao)
            f.setAsFloat(valor * *cotacao);
        else
            f.clear();
    };
    // VALOR_TOTAL takes the value as typed and VALOR_TITULO the national one, except for currency
    // 1, where they change places. For 100 in currency 2 at a rate of 5, VALOR_TOTAL is 100 and
    // VALOR_TITULO 500.
    if (indice.toDouble() != 1) {
        campo("VALOR_TOTAL").setAsFloat(valor);
        nacional(campo("VALOR_TITULO"));
    } else {
        nacional(campo("VALOR_TOTAL"));
        campo("VALOR_TITULO").setAsFloat(valor);
    }
    // This replaces whatever Calcula_Valor_Liquido put there during the charge rules above.
    nacional(campo("VALOR_ATUALIZADO"));
    // The open amount stays in the payable's own currency, 100 in the example above.
    campo("VALOR_ABERTO").setAsFloat(valor);
    campo("VALOR_CAMBIO").setValue(cambio);
    campo("COTACAO_HOJE").setValue(hoje);
    // The warning comes last, when the fields already hold their final state: typed amounts
    // filled, national ones empty.
    if (!cotacao)
        ui::warning(QStringLiteral("Não há cotação da moeda %1 até %2: o valor em moeda nacional do título não foi "
                                   "calculado. Cadastre a cotação e informe o valor novamente.")
                        .arg(CifraMoeda(indice), DataServidor().date().toString(QStringLiteral("dd/MM/yyyy"))));
}

// Exit of the currency field: fills the description, carries the value's format to the charges and
// then brings the parts of the screen that depend on the currency into line. That last part also
// runs for a record that is only viewed.
void TF_Titulo_Pagar_Detalhe::DBEdit4Exit()
{
    if (!MainTable)
        return;
    if (emEdicao()) {
        // An empty currency gives a warning and takes the focus back, but does not abort; the
        // steps below still run.
        if (DBEdit4->text().trimmed().isEmpty()) {
            ui::warning(QStringLiteral("Moeda Inválida"));
            DBEdit4->setFocus();
        } else {
            campo("DESCRICAO_INDICE").setValue(BuscaCampo("TRELM_FIN.indice", "Descricao", "codigo_indice", "", campo("CODIGO_INDICE").value()));
        }
        // The charges show in the value's format, whatever currency the value is in.
        const QString formato = campo("VALOR").displayFormat;
        for (const char* nome : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            if (dataset::Field* f = MainTable->findField(QString::fromLatin1(nome)))
                f->displayFormat = formato;
    }
    // These calls read CODIGO_INDICE from the record, so they come after any change to it.
    mostraCotacaoDia(true);
    AtualizaFechamentoCambio();
    const QVariant indice = campo("CODIGO_INDICE").value();
    const bool estrangeira = indice.toDouble() != BuscaConfig("MOEDA_NACIONAL").toDouble();
    ExibePaineisMoeda(estrangeira);
    if (estrangeira)
        pMoedaEstrangeira->setTitle(CifraMoeda(indice));
}

// ---- look-ups ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::escolhe(QWidget* campoTela, const char* nomeCampo, const QString& sql, int resultado,
                                      const db::Params& p)
{
    // Common path of the pick buttons: search, write the chosen key, then run the field's own exit
    // handler, just as if the key had been typed. resultado is the column of the search whose
    // value is returned.
    campoTela->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(sql, resultado, 1, 1, pgWordSearch, QString(), p);
    // A null result means nothing was chosen, and the record is not even put in edit.
    if (escolhido.isNull())
        return;
    poeEmEdicao();
    campo(nomeCampo).setValue(escolhido);
    // Writing to the field from code is not an exit from the control, so its handler is called
    // here; it fills the descriptions and applies the checks.
    if (const TratadorSaida saida = OnExitDe(campoTela))
        saida(campoTela);
}

// Refuses a company the query does not return. It throws, so whatever follows the call in an exit
// handler does not run; the control, if given, gets the focus first.
void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const QVariant& empresa, QWidget* controle)
{
    const db::Result r = Database1().execute(payables::SqlEmpresaPermitida(), db::Params().set(QStringLiteral("CODIGO_EMPRESA"), empresa));
    if (r.rowCount() > 0)
        return;
    if (controle)
        controle->setFocus();
    throw std::runtime_error("Empresa não permitida!");
}

// Looks for a default collection company for the payable's company and the current user, and locks
// the field when there is one. Only payables with ORIGEM M are handled; for the others the flag
// ends false and the controls are not touched.
void TF_Titulo_Pagar_Detalhe::LocalCobrancaPadrao()
{
    // The flag is reset before the tests, so an early return does not leave the answer of a
    // previous record.
    localCobrancaPadrao_ = false;
    if (!MainTable || !MainTable->isActive() || campo("ORIGEM").asString() != QLatin1String("M"))
        return;
    const db::Result r = Database1().execute(payables::SqlLocalCobrancaPadrao(),
                                             db::Params()
                                                 .set(QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value())
                                                 .set(QStringLiteral("USUARIO"), UsuarioAtual().trimmed()));
    localCobrancaPadrao_ = r.rowCount() > 0;
    // The default fills a new payable, or one whose collection company is 0; a company already
    // chosen on a saved payable is kept, though its field is locked too.
    if (localCobrancaPadrao_ && (MainTable->state() == dataset::State::Insert || campo("CODIGO_EMPRESA_LOCAL").asFloat() == 0)) {
        poeEmEdicao();
        campo("CODIGO_EMPRESA_LOCAL").setValue(r.value(0, 0));
        campo("RAZAO_SOCIAL_LOCAL").setValue(r.value(0, 1));
    }
    payables::MapaControles m;
    // Lock and colour follow the same flag, so a later call without a default opens the field
    // again.
    m.habilita({"DBEdit13", "B_Local"}, !localCobrancaPadrao_);
    m.pinta({"DBEdit13"}, localCobrancaPadrao_ ? payables::CorControle::Menu : payables::CorControle::Janela);
    AplicaRegras(m);
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit()
{
    if (!emEdicao() || DBEdit20->text().trimmed().isEmpty())
        return;
    // The check comes first because it throws: a refused company gets neither a default collection
    // company nor a name.
    VerificaEmpresaPermitida(campo("CODIGO_EMPRESA").value(), DBEdit20);
    LocalCobrancaPadrao();
    campo("RAZAO_SOCIAL_EMPRESA").setValue(BuscaCampo("TRELM_FIS.EMPRESA", "Razao_social", "CODIGO_EMPRESA", "", campo("CODIGO_EMPRESA").value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit()
{
    if (!emEdicao() || DBEdit13->text().trimmed().isEmpty())
        return;
    // The company is checked before its name is written, as in DBEdit20Exit.
    VerificaEmpresaPermitida(campo("CODIGO_EMPRESA_LOCAL").value(), DBEdit13);
    campo("RAZAO_SOCIAL_LOCAL")
        .setValue(BuscaCampo("TRELM_FIS.EMPRESA", "Razao_social", "CODIGO_EMPRESA", "", campo("CODIGO_EMPRESA_LOCAL").value()));
}

// Accepts only a kind of payable the current user may use. An empty code is refused like a
// forbidden one, so the field cannot be left blank while editing.
void TF_Titulo_Pagar_Detalhe::DBEdit15Exit()
{
    if (!emEdicao())
        return;
    const QString codigo = campo("CODIGO_ESPECIE").asString().trimmed();
    db::Result r;
    if (!codigo.isEmpty())
        r = Database1().execute(payables::SqlEspeciePermitida(), db::Params()
                                                                     .set(QStringLiteral("CODIGO_ESPECIE"), codigo)
                                                                     .set(QStringLiteral("USUARIO"), UsuarioAtual()));
    // The empty code is tested first because r holds no query result in that case.
    if (codigo.isEmpty() || r.rowCount() == 0) {
        ui::information(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"));
        DBEdit15->clear();
        campo("CODIGO_ESPECIE").clear();
        campo("DESCRICAO_ESPECIE_TITULO").clear();
        // The line below reads row 0, so it relies on the abort ending the method here.
        platform::silentAbort();
    }
    campo("DESCRICAO_ESPECIE_TITULO").setValue(r.value(0, 0));
}

// Fills the supplier's data and then refuses an inactive or blocked one. The result columns are
// read by position: 1 name, 2 CGC, 3 status, 4 person type, 5 the key given to EntidadeAtiva. A
// change in the order of SqlFornecedorTitulo has to be repeated here.
void TF_Titulo_Pagar_Detalhe::DBEdit2Exit()
{
    if (!emEdicao() || DBEdit2->text().trimmed().isEmpty())
        return;
    const db::Result r = Database1().execute(payables::SqlFornecedorTitulo(),
                                             db::Params().set(QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()));
    // An unknown supplier loses its name but does not abort the exit.
    if (r.rowCount() == 0) {
        campo("RAZAO_SOCIAL_FORNECEDOR").clear();
        return;
    }
    campo("RAZAO_SOCIAL_FORNECEDOR").setValue(r.value(0, 1));
    campo("CGC_FORNECEDOR").setValue(r.value(0, 2));
    campo("TIPO_PESSOA_FORNECEDOR").setValue(r.value(0, 4));
    if (EntidadeAtiva(r.value(0, 5).toDouble()) == 0) {
        ui::error(u("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        platform::silentAbort();
    }
    // Status B is a blocked supplier; the abort stops whatever called this handler, escolhe
    // included.
    if (r.value(0, 3).toString() == QLatin1String("B")) {
        ui::messageBox(u("Não é possível realizar esta operação com um fornecedor bloqueado"), QStringLiteral("Fornecedor bloqueado"),
                       ui::Icon::Warning);
        DBEdit2->setFocus();
        platform::silentAbort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit()
{
    if (!emEdicao() || DBEdit10->text().trimmed().isEmpty())
        return;
    campo("NOME_BANCO").setValue(BuscaCampo("TRELM_FIN.BANCO", "Nome", "CODIGO_BANCO", "", campo("CODIGO_BANCO").value()));
}

// For payables with ORIGEM T, makes sure the contract belongs to the supplier; the query receives
// both keys, and no row means they do not match.
void TF_Titulo_Pagar_Detalhe::DBEdit18Exit()
{
    if (campo("ORIGEM").asString() != QLatin1String("T") || DBEdit18->text().trimmed().isEmpty())
        return;
    const db::Result r = Database1().execute(payables::SqlContratoFornecedor(),
                                             db::Params()
                                                 .set(QStringLiteral("ID_CONTRATO"), campo("ID_CONTRATO").value())
                                                 .set(QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()));
    if (r.rowCount() == 0) {
        ui::warning(u("Este contrato não pertence a este fornecedor !"));
        DBEdit18->setFocus();
        platform::silentAbort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit()
{
    // The due date proposed from the original due date.
    if (!emEdicao() || !DBDateEdit3->isEnabled() || !DBDateEdit3->isVisible() || !campo("DATA_VENCIMENTO").isNull())
        return;
    // Only an empty due date is filled, so a date already typed is never replaced: with an
    // original date of 10/03 and no due date, the due date becomes 10/03.
    if (!campo("DATA_VENCIMENTO_ORIGINAL").isNull())
        campo("DATA_VENCIMENTO").setValue(campo("DATA_VENCIMENTO_ORIGINAL").value());
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit()
{
    if (!emEdicao())
        return;
    // The due date is mandatory, and it is tested before the discount date, which is compared with
    // it.
    if (campo("DATA_VENCIMENTO").isNull()) {
        ui::information(u("Atenção! Informe a data de vencimento! "));
        DBDateEdit3->setFocus();
        platform::silentAbort();
    }
    verificaDataDesconto();
}

// Fills the payee's name, document and bank account. The search uses payee and supplier together,
// so a payee of another supplier is refused like an inactive one.
void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit()
{
    if (!emEdicao() || campo("CODIGO_FAVORECIDO").asFloat() == 0)
        return;
    const db::Result r = Database1().execute(payables::SqlFavorecido(),
                                             db::Params()
                                                 .set(QStringLiteral("CODIGO_FAVORECIDO"), campo("CODIGO_FAVORECIDO").value())
                                                 .set(QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()));
    if (r.rowCount() == 0) {
        // The displayed data of the previous payee is removed before the abort, so it does not
        // stand beside the refused code.
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            campo(c).clear();
        ui::warning(u("Favorecido inválido, ou não ativo no Sistema!"));
        platform::silentAbort();
    }
    const auto v = [&](int c) { return r.value(0, c); };
    campo("RAZAO_FAVORECIDO").setValue(v(0));
    campo("CGC_FAVORECIDO").setValue(v(1));
    // Number and digit are joined for display; branch 1234 with digit 5 becomes 1234-5 in the
    // field below.
    campo("BANCO_FAV").setValue(v(2).toString() + QStringLiteral("-") + v(3).toString());
    campo("CODIGO_AGENCIA_FAV").setValue(v(4).toString() + QStringLiteral("-") + v(5).toString());
    campo("CONTA_CORRENTE_FAV").setValue(v(6).toString() + QStringLiteral("-") + v(7).toString());
    // The same columns again, this time as separate parts and without the dash.
    campo("CODIGO_BANCO_FAVORECIDO_CCE").setValue(v(2));
    campo("TIPO_PESSOA_FAVORECIDO_CCE").setValue(v(8));
    campo("CONTA_FAVORECIDO_CCE").setValue(v(6));
    campo("DIGITO_CONTA_FAVORECIDO_CCE").setValue(v(7));
    campo("AGENCIA_FAVORECIDO_CCE").setValue(v(4));
    campo("DIGITO_AGENCIA_CCE").setValue(v(5));
    campo("ID_CONTA_CORRENTE_ENTIDADE").setValue(v(9));
    // Done last, with the person type of the payee just loaded.
    mostraDocumentoFavorecido(v(8).toString());
}

// Shows the description of the sales order whose key is in the box. It works on the text of the
// control and not on a record field, and an empty box empties the label without a query.
void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit()
{
    const QString id = edtOrdemExp->text().trimmed();
    lblOrdemVenda->setText(id.isEmpty() ? QString()
                                        : BuscaCampo("TRELM_VEN.ORDEM_VENDA", "Descricao", "ID_ORDEM_VENDA", "", id).toString());
}

// ---- pick buttons -----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick() { escolhe(DBEdit20, "CODIGO_EMPRESA", payables::PesquisaEmpresaTitulo(), 1); }

void TF_Titulo_Pagar_Detalhe::B_LocalClick() { escolhe(DBEdit13, "CODIGO_EMPRESA_LOCAL", payables::PesquisaEmpresaTitulo(), 1); }

// Uses the other search form, which is set up through its members, so escolhe does not serve here.
// The query is closed before its SQL and parameter are replaced.
void TF_Titulo_Pagar_Detalhe::B_EspecieClick()
{
    TF_PesquisaGlobal& pesquisa = F_PesquisaGlobal();
    pesquisa.Query.close();
    pesquisa.Query.setSql(QStringList{payables::PesquisaEspecieTitulo()});
    pesquisa.Query.setParam(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = false;
    DBEdit15->setFocus();
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    poeEmEdicao();
    campo("CODIGO_ESPECIE").setValue(escolhido);
    // Called directly to fill the description; it also repeats the permission check on the chosen
    // code.
    DBEdit15Exit();
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick() { escolhe(DBEdit2, "CODIGO_FORNECEDOR", payables::PesquisaFornecedorTitulo(), 2); }

void TF_Titulo_Pagar_Detalhe::b_indiceClick()
{
    TF_PesquisaGlobal& pesquisa = F_PesquisaGlobal();
    pesquisa.Query.close();
    pesquisa.Query.setSql(QStringList{payables::PesquisaIndice()});
    // Column and search mode are set before each opening, so they do not depend on what the form
    // was last used for.
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = false;
    DBEdit4->setFocus();
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    poeEmEdicao();
    campo("CODIGO_INDICE").setValue(escolhido);
    // The exit handler refreshes the description, the formats and the currency panels.
    DBEdit4Exit();
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick()
{
    TF_PesquisaGlobal& pesquisa = F_PesquisaGlobal();
    pesquisa.Query.close();
    pesquisa.Query.setSql(QStringList{payables::PesquisaBanco()});
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    DBEdit10->setFocus();
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    poeEmEdicao();
    campo("CODIGO_BANCO").setValue(escolhido);
    DBEdit10Exit();
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick()
{
    // The search is limited to the payable's supplier, the same pair that DBEdit18Exit then
    // checks.
    escolhe(DBEdit18, "ID_CONTRATO", payables::PesquisaContratoTitulo(), 2,
            db::Params().set(QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()));
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick()
{
    // Tested here as well, so a call that does not come from a click cannot change the document
    // while the button is disabled.
    if (!b_Matricula->isEnabled())
        return;
    escolhe(dbdtDocumento, "DOCUMENTO", payables::PesquisaMatricula(), 1,
            db::Params().set(QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()));
}

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick()
{
    // The search takes the supplier as a parameter, so without one it has nothing to look for.
    if (campo("CODIGO_FORNECEDOR").isNull()) {
        ui::error(QStringLiteral("Informe o Fornecedor!"));
        return;
    }
    escolhe(edtFavorecido, "CODIGO_FAVORECIDO", payables::PesquisaFavorecido(), 1,
            db::Params().set(QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()));
}

void TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick()
{
    edtOrdemExp->setFocus();
    const QVariant escolhido = F_PesquisaGlobal5().Open(payables::PesquisaOrdemVenda(), 2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    // The key goes only into the box; no record is put in edit, and the exit handler then shows
    // the description.
    edtOrdemExp->setText(escolhido.toString());
    edtOrdemExpExit();
}

} // namespace trelm
