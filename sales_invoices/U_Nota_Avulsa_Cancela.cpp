/*
 * Cancels the browse's current outgoing note, from the dialog that asks for the reason down to the
 * database work. The dialog gathers the note's key, its category, the chosen company, the typed
 * reason and the lookup text for the destination, and passes them as one request to
 * CancelaNotaAvulsa. That function first looks for a matching incoming note through the
 * destination's own session, then writes everything through the browse query's session under one
 * transaction. The destination is only queried, and its check has to come before the first write.
 */
#include "sales_invoices/U_Nota_Avulsa_Cancela.h"

#include "sales_invoices/Auxiliares.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/TextoSQL.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/ConsultasNotaAvulsa.h"
#include "sales_invoices/U_Nota_Avulsa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace trelm {

namespace sales_invoices {

namespace {


} // namespace

// Callers use the result without a null test, so a missing link has to end in silentAbort and must
// not reach the return.
std::unique_ptr<db::Session> AbreSessaoLink(const QString& nome)
{
    std::unique_ptr<db::Session> sessao = AbreSessaoVinculo(Database1(), nome);
    if (!sessao) {
        ui::error(QString::fromUtf8("O vínculo de banco de dados \"%1\" da empresa de destino não está configurado nesta "
                                    "instalação. A nota não foi cancelada.")
                      .arg(nome.trimmed()));
        platform::silentAbort();
    }
    return sessao;
}

// The checks, the cancellation, the asset update and the receivables share one transaction scope.
// The commit is the last statement, so an exception or abort in an earlier step skips it.
void CancelaNotaAvulsa(db::Session& s, const PedidoCancelamento& p)
{
    db::TransactionScope transacao(s);
    const db::Params nota = param({{"sequencial_nota_saida", p.sequencialNotaSaida}});

    // A transfer whose incoming twin is already in the destination company's database.
    const db::Result transferencia = s.execute(SqlTransferencia(), nota);
    // With no row, or a null or blank DBLINK, the twin check is skipped and the cancellation goes
    // ahead.
    if (transferencia.rowCount() > 0 && !transferencia.value(0, QStringLiteral("DBLINK")).isNull() &&
        !transferencia.value(0, QStringLiteral("DBLINK")).toString().trimmed().isEmpty()) {
        const QString link = transferencia.value(0, QStringLiteral("DBLINK")).toString().trimmed();
        const std::unique_ptr<db::Session> destino = AbreSessaoLink(link);
        QStringList sql = p.sqlDestino;
        // Order matters: the placeholder first becomes the link name, then the suffix with that
        // name is removed. With link FILIAL, "T@MASTER" turns into "T@FILIAL" and then "T". The
        // list is a copy, so the request's text stays unchanged.
        SubstituiNoSQL(sql, QStringLiteral("MASTER"), link);
        // The link's own session reaches the table by its plain name.
        SubstituiNoSQL(sql, QLatin1Char('@') + link, QString());
        // The number is bound as text without decimals, so 1234.0 is sent as "1234"; a null number
        // stays null.
        const QVariant numero = transferencia.value(0, QStringLiteral("NOTA_SAIDA"));
        const db::Result gemea = destino->execute(
            sql.join(QLatin1Char('\n')),
            param({{"nota_entrada", numero.isNull() ? QVariant() : QVariant(QString::number(qlonglong(numero.toDouble())))},
                   {"codigo_fornecedor", transferencia.value(0, QStringLiteral("CODIGO_FORNECEDOR"))},
                   {"data_emissao", transferencia.value(0, QStringLiteral("DATA_EMISSAO"))}}));
        // One matching row is enough to refuse, and at this point nothing has been written through
        // s.
        if (gemea.rowCount() > 0) {
            ui::error(QString::fromUtf8("Não é possível cancelar a Nota de Saída porque já existe uma Nota de Entrada de mesmo "
                                        "número ligada à ela! "));
            platform::silentAbort();
        }
    }

    s.execute(QStringLiteral("BEGIN trelm_mat.pkg_nota_saida.cancela_nota_saida_avulsa(:sequencial_nota_saida); END;"), nota);
    // Situation 'C' and the reason are set after the package call; the reason replaces whatever
    // Observacoes_Livros_Fiscais held.
    s.execute(QStringLiteral("UPDATE /*PRG #4487*/ TRELM_MAT.NOTA_SAIDA\n"
                             "   SET Observacoes_Livros_Fiscais = :motivo, Situacao = 'C'\n"
                             " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"),
              param({{"motivo", p.motivo}, {"sequencial_nota_saida", p.sequencialNotaSaida}}));

    const db::Result controle = s.execute(
        QStringLiteral("SELECT controle_patrimonial FROM trelm_ven.categoria_pedido WHERE sequencial_categoria_pedido = :categoria"),
        param({{"categoria", p.sequencialCategoriaPedido}}));
    // Only a category with controle_patrimonial equal to 1 updates the assets; a missing category
    // row or a null flag, which reads as 0, skips it.
    if (controle.rowCount() > 0 && controle.value(0, 0).toInt() == 1)
        s.execute(SqlAtualizaBens(), nota);

    const db::Result titulos =
        s.execute(SqlTitulosCancelamento(), param({{"empresa", p.empresa}, {"nota", p.sequencialNotaSaida}}));
    // Each title passes its open amount twice, as updated and as settled value: 150 open sends 150
    // and 150. No titles means no calls.
    for (int i = 0; i < titulos.rowCount(); ++i) {
        const QVariant aberto = titulos.value(i, QStringLiteral("VALOR_ABERTO"));
        s.execute(QStringLiteral("BEGIN trelm_nfe.pkg_nota_fiscal.gera_cancelamento_titulo(:titulo, :empresa, :valor_atualizado, "
                                 ":valor_baixado); END;"),
                  param({{"titulo", titulos.value(i, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))},
                         {"empresa", p.empresa},
                         {"valor_atualizado", aberto},
                         {"valor_baixado", aberto}}));
    }
    transacao.commit();
}

} // namespace sales_invoices

// The browse is both the parent and a stored reference, so it must outlive this dialog.
TF_Nota_Avulsa_Cancela::TF_Nota_Avulsa_Cancela(TF_Nota_Avulsa& browse)
    : TFilter(&browse)
    , browse_(browse)
{
    setObjectName(QStringLiteral("F_Nota_Avulsa_Cancela"));
    setWindowTitle(QString::fromUtf8("Cancelamento de Nota Fiscal de Saída Avulsa"));
    auto* linha = new QHBoxLayout(Corpo);
    Label1 = new QLabel(QStringLiteral("Motivo do Cancelamento"), Corpo);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(Corpo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(40);
    Edit1->setMinimumWidth(280);
    Label1->setBuddy(Edit1);
    linha->addWidget(Label1);
    linha->addWidget(Edit1, 1);
    sql_Destino = sales_invoices::SqlDestino();
}

// Reloads the text at each showing, replacing whatever sql_Destino held from an earlier use.
void TF_Nota_Avulsa_Cancela::FormShow() { sql_Destino = sales_invoices::SqlDestino(); }

// The dialog closes before the question is asked, so any answer but Yes leaves it closed and the
// note untouched.
void TF_Nota_Avulsa_Cancela::B_OKClick()
{
    close();
    if (ui::messageBox(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), QString(), ui::Icon::Information,
                       ui::Buttons(ui::Yes | ui::No)) != ui::mrYes)
        return;
    dataset::Query& q = *browse_.Q_Nota_Saida;
    // The note and category come from the query's current row, but the company comes from the
    // browse's combo box, so both must still stand on the note being cancelled.
    sales_invoices::CancelaNotaAvulsa(*q.session(), {.sequencialNotaSaida = q.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).value(),
                                                     .sequencialCategoriaPedido = q.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).value(),
                                                     .empresa = browse_.EmpresaEscolhida(),
                                                     .motivo = Edit1->text(),
                                                     .sqlDestino = sql_Destino});
}

} // namespace trelm
