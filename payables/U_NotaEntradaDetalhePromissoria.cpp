// The promissory-note buttons of the incoming invoice editor's "&Vencimentos": the rural note of
// the current payable (with the purchase reference asked first) and the plain note of an issuer
// picked by the user, both previewed.
#include "payables/U_NotaEntradaDetalhe.h"

#include "framework/picklists/Pesquisas.h"
#include "framework/picklists/U_PesquisaGlobal5.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payables/U_NotaEntrada.h"
#include "payables/U_NotaEntradaDetalheCompraReferente.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>

namespace trelm {

// Gathers what both notes share: the company, the value in figures and words, the supplier and the
// dates, read from the current row of Q_Titulo_Pagar. Both callers test temTitulos first, because
// a current payable is needed, and then add their own part: quantity and purchase reference for
// the rural note, the issuer for the plain one.
payables::NotaPromissoria TF_NotaEntradaDetalhe::DadosNotaPromissoria()
{
    payables::NotaPromissoria n;
    n.empresa = payables::LeEmpresaRecibo(Database1(), Empresa());
    const dataset::Query& t = *Q_Titulo_Pagar;
    n.valor = t.fieldByName(QStringLiteral("VALOR")).asFloat();
    // Takes the value just read, so figures and words on the note come from the same number.
    n.valorExtenso = payables::ValorExtensoNota(Database1(), n.valor);
    n.notaEntrada = t.fieldByName(QStringLiteral("NOTA_ENTRADA")).asString();
    n.razaoSocialFornecedor = t.fieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString();
    n.cgcFornecedor = t.fieldByName(QStringLiteral("CGC_FORNECEDOR")).asString();
    n.vencimento = t.fieldByName(QStringLiteral("DATA_VENCIMENTO")).value().toDate();
    n.emissao = t.fieldByName(QStringLiteral("DATA_EMISSAO")).value().toDate();
    return n;
}

void TF_NotaEntradaDetalhe::NotaPromissoriaRural()
{
    if (!temTitulos())
        return;
    // Emptied first, so the reference of an earlier note does not linger if the dialog is not
    // completed.
    compra_ref.clear();
    reabre(*Q_ItemNota);
    {
        // The dialog lives just for this block and is gone before the preview opens, which is why
        // its text is copied out inside the block.
        TF_NotaEntradaDetalheCompraReferente referente(this);
        const payables::FiltroNotaEntrada filtro = Lista.Filtro();
        // The suggestion follows the list's filter: firewood for service invoices, cattle for the
        // automatic ones, blank otherwise. The user can overwrite it.
        referente.Edit1->setText(filtro == payables::FiltroNotaEntrada::Servico      ? QStringLiteral("Lenha")
                                 : filtro == payables::FiltroNotaEntrada::Automatica ? QStringLiteral("Bovinos para Abate")
                                                                                     : QString());
        ui::showModal(referente);
        // The edit's text is kept as it was left, whatever button closed the dialog.
        compra_ref = referente.Edit1->text();
    }
    payables::NotaPromissoria n = DadosNotaPromissoria();
    n.quantidade = payables::QuantidadeNota(Database1(), Sequencial());
    n.compraRef = compra_ref;
    // The report is held in a local so that it stays alive until the preview's Execute returns.
    const auto relatorio = payables::MontaNotaPromissoriaRural(n, LogotipoEmpresa());
    TF_Preview previa(this);
    previa.Execute(relatorio->relatorio);
}

// The issuer is chosen before the note's data is read, so a cancelled pick ends the method with
// nothing to undo.
void TF_NotaEntradaDetalhe::NotaPromissoria()
{
    if (!temTitulos())
        return;
    // Offers entities that have a relationship of the type with code 7. EXISTS, rather than a
    // join, keeps an entity with several such relationships down to one row.
    const QVariant emitente = F_PesquisaGlobal5().Open(
        QString::fromUtf8("SELECT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
                          "  FROM TRELM_VEN.ENTIDADE E\n"
                          " WHERE EXISTS (SELECT 1 FROM TRELM_VEN.RELACIONAMENTO_ENTIDADE R\n"
                          "                WHERE R.ID_ENTIDADE = E.ID_ENTIDADE\n"
                          "                  AND R.ID_TIPO_ENTIDADE IN (SELECT T.ID_TIPO_ENTIDADE FROM TRELM_VEN.TIPO_ENTIDADE T\n"
                          "                                             WHERE T.CODIGO_TIPO_ENTIDADE = 7))"),
        1, 2, 3, pgWordSearch);
    if (emitente.isNull())
        return;
    db::Params p;
    p.set(QStringLiteral("CODIGO_ENTIDADE"), emitente, db::FieldType::Float);
    // The pick yields just the entity's code, so name, tax id and address are fetched by it. They
    // are read below by position, so the column order here must match the indexes 0, 1 and 2.
    const db::Result e = Database1().execute(
        QStringLiteral("SELECT NOME, CPF_CNPJ, ENDERECO || ' ' || NUMERO ENDERECO FROM TRELM_VEN.ENTIDADE\n"
                       " WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"),
        p);
    payables::NotaPromissoria n = DadosNotaPromissoria();
    // Without a row the issuer fields keep their defaults and the note is still previewed.
    if (e.rowCount()) {
        n.emitenteNome = e.value(0, 0).toString();
        n.emitenteCpfCnpj = e.value(0, 1).toString();
        n.emitenteEndereco = e.value(0, 2).toString();
    }
    const auto relatorio = payables::MontaNotaPromissoria(n);
    TF_Preview previa(this);
    previa.Execute(relatorio->relatorio);
}

} // namespace trelm
