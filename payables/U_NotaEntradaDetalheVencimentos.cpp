// The group "&Vencimentos" of the incoming invoice editor: the payables that pay the invoice,
// added for the part not yet covered (after offering the supplier's open advances), changed,
// deleted or, for advances and contracts, unlinked. The payables themselves pass through the
// payables list and its editor.
#include "payables/U_NotaEntradaDetalhe.h"

#include "framework/trelm/Database1.h"
#include "payables/ConsultasVencimentosNota.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/RegrasNotaEntradaDetalhe.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalheTituloAdiantamento.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

namespace trelm {

namespace {

const QString kSeqNota = QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");

// Asks the database how much of the invoice its payables already cover; semTributacao leaves out
// those of tax lines. No row, or a null amount, counts as 0.
double pagoVencimentos(const QVariant& nota, bool semTributacao)
{
    db::Params p;
    p.set(kSeqNota, nota, db::FieldType::Float);
    const db::Result r = Database1().execute(payables::SqlPagoVencimentosNota(semTributacao).join('\n'), p);
    return r.rowCount() ? r.value(0, 0).toDouble() : 0;
}

} // namespace

// Reloads the invoice's payables and brings the controls that depend on them up to date. The add,
// change and delete methods end with it, and the advances dialog calls it after linking. The query
// must be open again before verifica_qryTituloPagar, which does nothing on a closed one.
void TF_NotaEntradaDetalhe::ReabreTitulos()
{
    Q_Titulo_Pagar->close();
    Q_Titulo_Pagar->setParam(kSeqNota, Sequencial(), db::FieldType::Float);
    Q_Titulo_Pagar->setParam(QStringLiteral("CODIGO_EMPRESA"), Empresa(), db::FieldType::Float);
    Q_Titulo_Pagar->open();
    verifica_qryTituloPagar();
    // The notes print the current payable.
    B_NotaPromissoria->setEnabled(temTitulos());
    B_NotaPromissoriaRural->setEnabled(temTitulos());
}

// The entry date can be changed only while the invoice has no payables, since IncluiVencimento
// copies it into them as the issue date. With the tab hidden or the query closed the edit keeps
// its state.
void TF_NotaEntradaDetalhe::verifica_qryTituloPagar()
{
    if (PageControl1->isTabVisible(PageControl1->indexOf(TabSheet1)) && Q_Titulo_Pagar->isActive())
        E_DataEntrada->setEnabled(Q_Titulo_Pagar->isEmpty());
}

// Adds a payable for the uncovered part of the invoice. The header is saved first, so total and
// date come from the stored entry; both are required. Advances are offered next, and what is left
// after them is proposed in a new payable.
void TF_NotaEntradaDetalhe::IncluiVencimento()
{
    SalvaCabecalho();
    dataset::Query& nota = *Lista.MainTable;
    const double total = nota.fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat();
    if (total == 0) {
        ui::warning(QStringLiteral("É necessário informar o Valor da Nota!"));
        platform::silentAbort();
    }
    if (nota.fieldByName(QStringLiteral("DATA_ENTRADA")).isNull()) {
        ui::warning(QStringLiteral("A Data Entrada a Nota não pode ser Nulo!"));
        platform::silentAbort();
    }
    // Every instalment counts when deciding whether to offer advances.
    if (total > pagoVencimentos(Sequencial(), false)) {
        // The dialog links advances while it is open, so the covered amount is measured again
        // after it closes.
        TF_NotaEntradaDetalheTituloAdiantamento adiantamentos(*this);
        if (adiantamentos.Abre(nota.fieldByName(QStringLiteral("CGC_FORNECEDOR")).value(), Empresa()) > 0)
            ui::showModal(adiantamentos);
    }
    // Payables of tax lines do not cover the invoice itself.
    const double coberto = pagoVencimentos(Sequencial(), true);
    // Nothing is left to add once the total is reached. Returning without a reload is enough here,
    // because the advances dialog refreshes the list itself when it links something.
    if (!(total > coberto))
        return;
    // For a total of 1000 with 400 covered, the new payable is proposed at 600.
    const double resto = total - coberto;
    if (resto > 0) {
        // The title's number comes back through the output parameter, so it can be read only after
        // the execute.
        db::Params c;
        c.set(QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA"), Sequencial(), db::FieldType::Float);
        c.set(QStringLiteral("CODIGO_EMPRESA"), Empresa(), db::FieldType::Float);
        c.set(QStringLiteral("P_NUMERO_COMPLEMENTO"), nota.fieldByName(QStringLiteral("NUMERO_COMPLEMENTO")).value(),
              db::FieldType::Float);
        c.setOut(QStringLiteral("P_COMPLEMENTO_TITULO_NUMERO"), db::FieldType::String);
        Database1().execute(payables::SqlComplementoTitulo().join('\n'), c);
        const QVariant numero = c.value(QStringLiteral("P_COMPLEMENTO_TITULO_NUMERO"));

        payables::NovoTituloPagar pedido;
        pedido.titulo = true;
        // Captures locals of this method by reference, so it may be called while CriaTituloPagar
        // runs but must not be kept beyond it.
        pedido.preenche = [&](dataset::Query& t) {
            // A field the payables query does not have is skipped instead of failing.
            const auto poe = [&t](const char* campo, const QVariant& valor) {
                if (dataset::Field* f = t.findField(QString::fromLatin1(campo)))
                    f->setValue(valor);
            };
            poe("SEQUENCIAL_NOTA_ENTRADA", Sequencial());
            poe("CODIGO_EMPRESA", Empresa());
            poe("CODIGO_EMPRESA_LOCAL", Empresa());
            poe("CODIGO_FORNECEDOR", nota.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value());
            poe("RAZAO_SOCIAL_FORNECEDOR", nota.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).value());
            poe("DATA_EMISSAO", nota.fieldByName(QStringLiteral("DATA_ENTRADA")).value());
            poe("CODIGO_INDICE", 1);
            // Origin "M" is neither "A" nor "T", so while the payable keeps it ExcluiVencimento
            // deletes it rather than unlinking it.
            poe("ORIGEM", QStringLiteral("M"));
            poe("NUMERO_TITULO_BANCO", QStringLiteral("."));
            poe("NUMERO_TITULO", numero);
            poe("VALOR", resto);
        };
        pedido.ajusta = [](payables::TituloPagarDetalhe& editor) {
            editor.AtivaOuDesativa = 1;
            editor.fixaOrigem();
        };
        payables::CriaTituloPagar(this, pedido);
    }
    ReabreTitulos();
}

// Opens the current payable in its editor. A false result means the user has no right to it and
// brings up a message; the list is reloaded either way.
void TF_NotaEntradaDetalhe::ModificaVencimento()
{
    if (!temTitulos())
        return;
    const double chave = Q_Titulo_Pagar->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asFloat();
    // A cancelled, closed or denied invoice's payable opens with everything locked.
    const bool travado =
        payables::TitulosDaNotaTravados(Lista.MainTable->fieldByName(QStringLiteral("SITUACAO")).asString());
    // restringeNovo applies whatever the invoice's situation; the full lock depends on travado,
    // captured by value.
    const bool visivel = payables::AbreTituloPagar(this, chave, [travado](payables::TituloPagarDetalhe& editor) {
        editor.restringeNovo();
        editor.v_nota_entrada_fechado = travado;
    });
    if (!visivel)
        ui::information(QString::fromUtf8(payables::kSemDireitoTitulo));
    ReabreTitulos();
}

// The payable's origin decides what removal means: "A" and "T" are detached from the invoice and
// go on existing, while other origins are deleted through the payables module.
void TF_NotaEntradaDetalhe::ExcluiVencimento()
{
    if (!temTitulos())
        return;
    const dataset::Query& t = *Q_Titulo_Pagar;
    const double chave = t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asFloat();
    const QString origem = t.fieldByName(QStringLiteral("ORIGEM")).asString();
    if (origem == QLatin1String("A") || origem == QLatin1String("T")) {
        // An advance or a contract only stops paying this invoice.
        db::Params p;
        // The payable, the invoice and the supplier together identify the link to undo.
        p.set(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave, db::FieldType::Float);
        p.set(kSeqNota, Sequencial(), db::FieldType::Float);
        p.set(QStringLiteral("CODIGO_FORNECEDOR"), Lista.MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value(),
              db::FieldType::Float);
        Database1().execute(payables::SqlDesligaTituloNota().join('\n'), p);
    } else if (!payables::ExcluiTituloPagar(this, chave)) {
        // A refused deletion ends in this message and leaves the payable in the list, which is
        // reloaded as after a successful one.
        ui::information(QStringLiteral("Usuário não possui direitos para excluir este vencimento !"));
    }
    ReabreTitulos();
}

} // namespace trelm
