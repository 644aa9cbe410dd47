// The manual note editor's look-ups: each code field's pick list (F3 in the field clicks its
// button), and the descriptions and checks filled when a field is left: inactive clients and
// carriers refused, the rural property by billing profile and line of business, the order, the
// weighing ticket, the service activity and the port.
#include "sales_invoices/U_Nota_Avulsa_Detalhe.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal.h"
#include "framework/picklists/U_PesquisaGlobal2.h"
#include "framework/trelm/U_TRELM.h"
#include "framework/trelm/Verificacoes.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "sales_invoices/ConsultasNotaAvulsaDetalhe.h"
#include "sales_invoices/ListasNota.h"
#include "sales_invoices/SaidaCampo.h"
#include "sales_invoices/U_Nota_Avulsa.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace trelm {

namespace {

// Null, empty and blanks-only values count as empty; a zero does not, because its text is "0". A
// caller for which 0 also means no code has to test that separately, as edtTransportadoraExit
// does.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Builds the named parameters of one query from name, value and type. The type is stated for each
// one, so a null field value still goes out with a declared type instead of leaving it to be
// inferred from an empty QVariant.
db::Params param(std::initializer_list<std::tuple<const char*, QVariant, db::FieldType>> valores)
{
    db::Params p;
    // Names are read as Latin-1, so a parameter name must not carry UTF-8 accents.
    for (const auto& [n, v, t] : valores)
        p.set(QString::fromLatin1(n), v, t);
    return p;
}

using sales_invoices::AoEntrar;

} // namespace

void TF_Nota_Avulsa_Detalhe::aoSair(QWidget* campo, std::function<void()> acao)
{
    sales_invoices::DefineSaidaCampo(*this, campo, std::move(acao));
}

void TF_Nota_Avulsa_Detalhe::teclaF3(QWidget* campo, QPushButton* botao, std::function<bool()> pode)
{
    sales_invoices::TeclaF3(campo, botao, std::move(pode));
}

// Wires each field to its look-up: button to pick list, F3 to button, and leaving the field to its
// check. The F3 conditions are handed over as functions rather than values because editing state
// and button state change while the screen is open; edtClienteExit, for one, switches
// b_propriedade on and off.
void TF_Nota_Avulsa_Detalhe::conectaCamposPesquisa()
{
    using T = TF_Nota_Avulsa_Detalhe;
    // The pick lists run the same exit checks as the fields, and those may abort, so each click
    // goes through the guard instead of calling the method directly.
    const auto clique = [this](QPushButton* b, void (T::*f)()) {
        connect(b, &QPushButton::clicked, this, ui::guarded([this, f] { (this->*f)(); }));
    };
    clique(b_cliente, &T::b_clienteClick);
    clique(b_propriedade, &T::b_propriedadeClick);
    clique(b_transportadora, &T::b_transportadoraClick);
    clique(b_condicao, &T::b_condicaoClick);
    clique(b_especie_cobranca, &T::b_especie_cobrancaClick);
    clique(b_pedido, &T::b_pedidoClick);
    clique(b_indice, &T::b_indiceClick);
    clique(b_atividade, &T::b_atividadeClick);
    clique(b_pesagem, &T::b_pesagemClick);
    clique(b_porto, &T::b_portoClick);

    // F3: each field has its own condition.
    const auto emEdicao = [this] { return editando(); };
    // The button is captured by value: the inner function outlives this call, and a reference to
    // the parameter would dangle.
    const auto edicaoEBotao = [this](QPushButton* b) { return [this, b] { return editando() && b->isEnabled(); }; };
    const auto botaoHabilitado = [](QPushButton* b) { return [b] { return b->isEnabled(); }; };
    const auto sempre = [] { return true; };
    teclaF3(DBEdit17, b_categoria, emEdicao);
    teclaF3(edtCliente, b_cliente, edicaoEBotao(b_cliente));
    teclaF3(edtTransportadora, b_transportadora, edicaoEBotao(b_transportadora));
    teclaF3(edtCondicao, b_condicao, emEdicao);
    teclaF3(edtEspecieCobranca, b_especie_cobranca, emEdicao);
    // Only the button's state counts here, so whatever disables b_propriedade also turns off F3 in
    // the property field.
    teclaF3(DBEdit13, b_propriedade, botaoHabilitado(b_propriedade));
    teclaF3(edtIndice, b_indice, botaoHabilitado(b_indice));
    teclaF3(edtAtividade, b_atividade, botaoHabilitado(b_atividade));
    teclaF3(edtPorto, b_porto, botaoHabilitado(b_porto));
    teclaF3(edtPedido, b_pedido, sempre);
    teclaF3(edtPesagem, b_pesagem, sempre);

    new AoEntrar(DBEdit17, [this] { DBEdit17Enter(); });
    // The ticket number has to be remembered on entry, since edtPesagemExit does its work only
    // when the number has changed by the time the field is left.
    new AoEntrar(edtPesagem, [this] { edtPesagemEnter(); });
    aoSair(edtCliente, [this] { edtClienteExit(); });
    aoSair(DBEdit13, [this] { DBEdit13Exit(); });
    aoSair(edtTransportadora, [this] { edtTransportadoraExit(); });
    aoSair(edtCondicao, [this] { edtCondicaoExit(); });
    aoSair(edtEspecieCobranca, [this] { edtEspecieCobrancaExit(); });
    aoSair(edtIndice, [this] { edtIndiceExit(); });
    aoSair(edtPedido, [this] { edtPedidoExit(); });
    aoSair(edtAtividade, [this] { edtAtividadeExit(); });
    aoSair(edtPorto, [this] { edtPortoExit(); });
    aoSair(edtPesagem, [this] { edtPesagemExit(); });
}

// Opens a pick list for a field and writes the chosen code to the note's field `destino`. It
// returns true only when something was chosen, and the callers then run the field's exit method
// themselves, so that description and checks follow the new code at once. On false the note has
// not been touched.
bool TF_Nota_Avulsa_Detalhe::escolhe(QLineEdit* campo, const QString& sql, int coluna, bool palavras, const char* destino,
                                     const QList<QPair<QString, QVariant>>& parametros)
{
    // A disabled or hidden field cannot usefully take the focus, so the list then opens with the
    // focus where it was.
    if (campo->isEnabled() && campo->isVisible())
        campo->setFocus();
    const QVariant escolhido = sales_invoices::EscolheNaLista(sql, coluna, palavras, parametros);
    if (escolhido.isNull())
        return false;
    // The note enters edit only after a choice, so a cancelled list does not leave an unchanged
    // note in edit state. It must come before define, which writes to the record.
    if (!editando())
        browse_.Q_Nota_Saida->edit();
    define(destino, escolhido);
    return true;
}

// The same contract as escolhe, but through the other search window, always in word-search mode
// and without query parameters. A list that has to be narrowed by company or client therefore
// needs escolhe.
bool TF_Nota_Avulsa_Detalhe::escolhe2(QLineEdit* campo, const QString& sql, int coluna, const char* destino)
{
    if (campo->isEnabled() && campo->isVisible())
        campo->setFocus();
    const QVariant escolhido = F_PesquisaGlobal2().Open(sql, coluna, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return false;
    if (!editando())
        browse_.Q_Nota_Saida->edit();
    define(destino, escolhido);
    return true;
}

// ---- pick lists ----

void TF_Nota_Avulsa_Detalhe::b_categoriaClick()
{
    // Run by hand because escolhe may not move the focus into the field, and the entry step must
    // come before the new value is written.
    DBEdit17Enter();
    if (escolhe(DBEdit17, sales_invoices::SqlPesquisaCategoria(), 2, false, "SEQUENCIAL_CATEGORIA_PEDIDO",
                {{QStringLiteral("codigo_empresa"), valor("CODIGO_EMPRESA")}}))
        DBEdit17Exit();
}
void TF_Nota_Avulsa_Detalhe::b_clienteClick()
{
    if (escolhe2(edtCliente, sales_invoices::SqlPesquisaCliente(), 2, "CODIGO_CLIENTE"))
        edtClienteExit();
}
// The list is narrowed by the note's current client, so the client has to be set first;
// edtClienteExit disables this button while it is blank.
void TF_Nota_Avulsa_Detalhe::b_propriedadeClick()
{
    if (escolhe(DBEdit13, sales_invoices::SqlPesquisaPropriedade(), 1, true, "ID_PROPRIEDADE_RURAL",
                {{QStringLiteral("codigo_cliente"), valor("CODIGO_CLIENTE")}}))
        DBEdit13Exit();
}
void TF_Nota_Avulsa_Detalhe::b_transportadoraClick()
{
    if (escolhe(edtTransportadora, sales_invoices::SqlPesquisaTransportadora(), 2, true, "SEQUENCIAL_TRANSPORTADORA"))
        edtTransportadoraExit();
}
void TF_Nota_Avulsa_Detalhe::b_condicaoClick()
{
    if (escolhe(edtCondicao, sales_invoices::SqlPesquisaCondicao(), 2, false, "CODIGO_CONDICAO_PAGAMENTO"))
        edtCondicaoExit();
}
void TF_Nota_Avulsa_Detalhe::b_especie_cobrancaClick()
{
    if (escolhe(edtEspecieCobranca, sales_invoices::SqlPesquisaEspecieCobranca(), 2, true, "ID_ESPECIE_COBRANCA"))
        edtEspecieCobrancaExit();
}
void TF_Nota_Avulsa_Detalhe::b_pedidoClick()
{
    if (escolhe(edtPedido, sales_invoices::SqlPesquisaPedido(), 2, false, "NUMERO_PEDIDO",
                {{QStringLiteral("codigo_empresa"), valor("CODIGO_EMPRESA")}}))
        edtPedidoExit();
}
void TF_Nota_Avulsa_Detalhe::b_indiceClick()
{
    if (escolhe(edtIndice, sales_invoices::SqlPesquisaIndice(), 2, false, "CODIGO_INDICE"))
        edtIndiceExit();
}
void TF_Nota_Avulsa_Detalhe::b_atividadeClick()
{
    if (escolhe2(edtAtividade, sales_invoices::SqlPesquisaAtividade(), 1, "CODIGO_ATIVIDADE_SERVICO"))
        edtAtividadeExit();
}
// The entry step comes first so that pesagemAnterior holds the ticket from before the choice.
// Taken after escolhe it would equal the new number, and edtPesagemExit would return without
// copying the weights.
void TF_Nota_Avulsa_Detalhe::b_pesagemClick()
{
    edtPesagemEnter();
    if (escolhe(edtPesagem, sales_invoices::SqlPesquisaPesagem(), 3, false, "ID_PESAGEM",
                {{QStringLiteral("codigo_empresa"), valor("CODIGO_EMPRESA")}}))
        edtPesagemExit();
}
void TF_Nota_Avulsa_Detalhe::b_portoClick()
{
    if (escolhe(edtPorto, sales_invoices::SqlPesquisaPorto(), 1, true, "SEQUENCIAL_PORTO"))
        edtPortoExit();
}

// ---- exits ----

void TF_Nota_Avulsa_Detalhe::edtCondicaoExit()
{
    // Outside edit or insert there is nothing to refresh, and writing a description would mean
    // changing a record nobody is editing.
    if (!editando())
        return;
    const db::Result r = sessao().execute(sales_invoices::SqlCondicaoPagamento(),
                                          param({{"CODIGO", valor("CODIGO_CONDICAO_PAGAMENTO"), db::FieldType::Float}}));
    // An unknown or blank code clears the description without a message, so the text of the
    // previous code does not stay beside the new one.
    define("DESCRICAO_CONDICAO_PAGAMENTO", r.rowCount() ? r.value(0, 0) : QVariant());
}

void TF_Nota_Avulsa_Detalhe::edtEspecieCobrancaExit()
{
    if (editando())
        define("DESCRICAO_ESPECIE_COBRANCA",
               BuscaCampo("TRELM_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "", valor("ID_ESPECIE_COBRANCA")));
}

void TF_Nota_Avulsa_Detalhe::edtIndiceExit()
{
    if (editando())
        define("DESCRICAO_INDICE", BuscaCampo("TRELM_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "", valor("CODIGO_INDICE")));
}

// Looks the property up together with the client, so a property code belonging to someone else
// finds no row. That case only clears DESCRICAO; it neither warns nor holds the user in the field.
// Without a client the pair cannot be checked and the method returns.
void TF_Nota_Avulsa_Detalhe::DBEdit13Exit()
{
    if (!editando() || vazio(valor("CODIGO_CLIENTE")))
        return;
    const db::Result r = sessao().execute(sales_invoices::SqlPropriedadeCliente(),
                                          param({{"ID_PROPRIEDADE_RURAL", valor("ID_PROPRIEDADE_RURAL"), db::FieldType::Float},
                                                 {"CODIGO_CLIENTE", valor("CODIGO_CLIENTE"), db::FieldType::Float}}));
    define("DESCRICAO", r.rowCount() ? r.value(0, 0) : QVariant());
}

void TF_Nota_Avulsa_Detalhe::edtPortoExit()
{
    if (!edtPorto->text().trimmed().isEmpty())
        define("DESC_PORTO", BuscaCampo("TRELM_VEN.PORTO", "DESCRICAO", "SEQUENCIAL_PORTO", "", valor("SEQUENCIAL_PORTO")));
}

void TF_Nota_Avulsa_Detalhe::edtAtividadeExit()
{
    if (edtAtividade->text().trimmed().isEmpty())
        return;
    // This code is bound as text, unlike the numeric codes of the other look-ups, so it is
    // compared in the form it is stored in the note.
    const db::Result r =
        sessao().execute(sales_invoices::SqlAtividade(), param({{"CODIGO", valor("CODIGO_ATIVIDADE_SERVICO"), db::FieldType::String}}));
    // An unknown activity stops here, before the description is written. The read of row 0 below
    // relies on the abort not returning.
    if (r.rowCount() == 0) {
        ui::warning(QString::fromUtf8("Código Atividade não cadastrado!"));
        platform::silentAbort();
    }
    define("DESCRICAO_COD_ATIVIDADE", r.value(0, 0));
}

// Checks the client in stages, each relying on the one before: a code is present, the client
// exists, its entity is active, and only then is it decided whether a rural property may be
// entered. The aborts end the method, so a refused client never reaches the property rules.
void TF_Nota_Avulsa_Detalhe::edtClienteExit()
{
    if (!editando())
        return;
    // 1.
    if (vazio(valor("CODIGO_CLIENTE"))) {
        // A property is looked up by client, so with no client both the field and its button are
        // closed before leaving. F3 in the field follows the button.
        DBEdit13->setEnabled(false);
        b_propriedade->setEnabled(false);
        platform::silentAbort();
    }
    // 2.
    const db::Result c =
        sessao().execute(sales_invoices::SqlCliente(), param({{"CODIGO_CLIENTE", valor("CODIGO_CLIENTE"), db::FieldType::Float}}));
    // Name and state are written before the missing row is reported, so an unknown code also wipes
    // the data of the client entered earlier.
    define("RAZAO_SOCIAL_CLIENTE", c.rowCount() ? c.value(0, 0) : QVariant());
    define("ESTADO_CLIENTE", c.rowCount() ? c.value(0, 1) : QVariant());
    if (c.rowCount() == 0) {
        ui::error(QString::fromUtf8("Cliente não cadastrado!"));
        platform::silentAbort();
    }
    // 3.
    const QVariant entidade = c.value(0, 2);
    // Activity is kept on the entity behind the client, not on the client code, hence the id from
    // the third column. Any answer other than 1 refuses the client.
    if (EntidadeAtiva(entidade.toDouble()) != 1) {
        ui::error(QString::fromUtf8("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        platform::silentAbort();
    }
    // 4.
    const auto relacionada = [&](int tipo) {
        // The first cell is read as a number and compared with zero: 0 gives false, while 1 or 2
        // relationships of that type give true.
        return sessao()
                   .execute(sales_invoices::SqlRelacionamentoEntidade(),
                            param({{"ID_ENTIDADE", entidade, db::FieldType::Float}, {"TIPO", tipo, db::FieldType::Float}}))
                   .value(0, 0)
                   .toInt() > 0;
    };
    // Field and button change together; enabling just one would let typing and the pick list
    // disagree.
    const auto habilita = [this](bool sim) {
        DBEdit13->setEnabled(sim);
        b_propriedade->setEnabled(sim);
    };
    // This billing setting takes precedence over the line of business: relationship type 9 alone
    // decides, and the return keeps the rules below from overriding it.
    if (BuscaConfig("Calculo_Faturamento").toString() == QLatin1String("METODO_A")) {
        habilita(relacionada(9));
        return;
    }
    const QString ramo = RamoAtividade(valor("CODIGO_EMPRESA").toDouble());
    // These two lines of business ask for relationship type 5, whereas AGRI below opens the
    // property for any client that got this far.
    if (ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP")) {
        habilita(relacionada(5));
    } else if (ramo == QLatin1String("AGRI")) {
        habilita(true);
    } else {
        // For the remaining lines of business the property is taken off the screen altogether,
        // label and description included, instead of being shown disabled.
        for (QWidget* w : std::initializer_list<QWidget*>{lblPropriedade, DBEdit13, b_propriedade, edtDescricaoPropriedade})
            w->setVisible(false);
    }
}

// Fills the carrier's name, then refuses an inactive one. The name is written first, so a code
// that finds no row clears the old name even when the check below is skipped.
void TF_Nota_Avulsa_Detalhe::edtTransportadoraExit()
{
    if (!editando())
        return;
    const db::Result t =
        sessao().execute(sales_invoices::SqlTransportadora(), param({{"SEQ", valor("SEQUENCIAL_TRANSPORTADORA"), db::FieldType::Float}}));
    define("RAZAO_SOCIAL_TRANSPORTADORA", t.rowCount() ? t.value(0, 0) : QVariant());
    const double codigo = valor("SEQUENCIAL_TRANSPORTADORA").toDouble();
    // A note may go without a carrier: blank and 0 both skip the activity check. The zero needs
    // its own test because vazio does not count it as empty.
    if (!vazio(valor("SEQUENCIAL_TRANSPORTADORA")) && codigo != 0) {
        // A non-zero code without a row goes to the check as entity 0.
        const double entidade = t.rowCount() ? t.value(0, 1).toDouble() : 0;
        if (EntidadeAtiva(entidade) != 1) {
            ui::error(QString::fromUtf8("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
            platform::silentAbort();
        }
    }
}

// Ties the note to an order of its own company: the number typed is searched together with
// CODIGO_EMPRESA, and the row found supplies issue date, order key and packing list key. A blank
// number is accepted and leaves the method early.
void TF_Nota_Avulsa_Detalhe::edtPedidoExit()
{
    if (!editando() || vazio(valor("NUMERO_PEDIDO")))
        return;
    // Surrounding blanks are dropped before the search, so " 4501 " is sent as "4501".
    const QString numero = valor("NUMERO_PEDIDO").toString().trimmed();
    // The number goes as the text typed: the database reads it against the order's own number.
    const db::Result r = sessao().execute(sales_invoices::SqlPedidoNota(),
                                          param({{"NUMERO_PEDIDO", numero, db::FieldType::String},
                                                 {"CODIGO_EMPRESA", valor("CODIGO_EMPRESA"), db::FieldType::Float}}));
    if (r.rowCount() > 0) {
        define("EMISSAO_PEDIDO", r.value(0, 0));
        define("SEQUENCIAL_PEDIDO", r.value(0, 1));
        define("SEQUENCIAL_ROMANEIO", r.value(0, 2));
        return;
    }
    // Unlike the client check this one does not abort; it reports the number and puts the focus
    // back in the field.
    ui::error(QStringLiteral("Pedido inexistente!"));
    foca(QStringLiteral("edtPedido"));
}

// A blank ticket is remembered as 0, so entering ticket 37 in an empty field counts as a change.
void TF_Nota_Avulsa_Detalhe::edtPesagemEnter() { pesagemAnterior = valor("ID_PESAGEM").toDouble(); }

void TF_Nota_Avulsa_Detalhe::edtPesagemExit()
{
    // Leaving with the same ticket does nothing, which keeps weights and plate corrected by hand
    // from being overwritten. Entering with 120 and leaving with 120 returns here; leaving with
    // 121 goes on to the query. A read-only field never reloads.
    if (!editando() || vazio(valor("ID_PESAGEM")) || edtPesagem->isReadOnly() || valor("ID_PESAGEM").toDouble() == pesagemAnterior)
        return;
    const db::Result r = sessao().execute(sales_invoices::SqlPesagem(), param({{"ID_PESAGEM", valor("ID_PESAGEM"), db::FieldType::Float}}));
    if (r.rowCount() == 0) {
        ui::error(QString::fromUtf8("Pesagem inválida ou não cadastrada no sistema!"));
        foca(QStringLiteral("edtPesagem"));
        return;
    }
    // A cancelled ticket is taken off the note again together with the vehicle plate and its
    // state, and none of its weights are copied.
    if (r.value(0, QStringLiteral("CANCELADO")).toInt() == 1) {
        ui::error(QString::fromUtf8("ATENÇÃO! Pesagem Balanção informada foi Cancelada."));
        define("ID_PESAGEM", QVariant());
        define("PLACA_VEICULO", QVariant());
        define("UF_PLACA", QVariant());
        foca(QStringLiteral("edtPesagem"));
        return;
    }
    // Net weight, gross weight and plate data replace whatever the note held, and this happens
    // only once the ticket is known to exist and not to be cancelled.
    define("PESO_LIQUIDO", r.value(0, QStringLiteral("PESO_LIQUIDO")));
    define("PESO_BRUTO", r.value(0, QStringLiteral("PESO_BRUTO")));
    define("PLACA_VEICULO", r.value(0, QStringLiteral("PLACA")));
    define("UF_PLACA", r.value(0, QStringLiteral("UF_PLACA")));
    // The ticket now copied counts as the one entered.
    pesagemAnterior = valor("ID_PESAGEM").toDouble();
}

} // namespace trelm
