/*
 * Checks whether a cattle settlement may be closed or released, and carries out the change. The
 * rules work on plain vectors, while thin wrappers load the rows through encerramento_sql, apply
 * the rule and show a refusal. EncerraAcerto and LiberaAcerto run none of these checks themselves,
 * so the caller must run them beforehand. Both keep one order: ERP hook, update, webhook, commit;
 * leaving before the commit abandons the change. CalculaTFSA stands apart because its statement
 * commits on its own.
 */
#include "invoicing/EncerramentoAcerto.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/AcertoPecuarista.h"
#include "invoicing/EncerramentoSQL.h"
#include "invoicing/RegrasAcerto.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"
#include "platform/format/Format.h"
#include "platform/ui/Dialogs.h"

#include <cmath>
#include <numeric>

namespace trelm::invoicing {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// Starts the parameter list with the settlement key; a statement that needs more chains another
// set, as ParcelasCaixa does with the company.
db::Params porAcerto(const QVariant& idAcerto)
{
    return db::Params().set("ID_ACERTO", idAcerto, db::FieldType::Float);
}

} // namespace

std::vector<double> RateiaProporcional(const std::vector<double>& valores, double total)
{
    std::vector<double> partes(valores.size(), 0);
    const double soma = std::accumulate(valores.begin(), valores.end(), 0.0);
    // This exit prevents a division by zero and, for an empty list, the access to partes[0] below.
    // With values that sum to zero the shares stay zero, even when the total is not.
    if (valores.empty() || soma == 0)
        return partes;
    double distribuido = 0;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        partes[i] = Redonda(2, valores[i] / soma * total);
        distribuido += partes[i];
    }
    // Values 1, 1, 1 with a total of 100 give 33.33 each, 99.99 in all; the first share becomes
    // 33.33 + 0.01 = 33.34. The outer rounding removes the binary residue of the subtraction.
    partes[0] = Redonda(2, partes[0] - (distribuido - total));
    return partes;
}

// With 900 available, returns of 110 and instalments of 600 and 500, the returns split into 60 and
// 50. The first instalment needs 540 and leaves 360; the second needs 450 and is refused.
std::optional<QString> ConfereCaixaDisponivel(const std::vector<ParcelaCaixa>& parcelas, const QVariant& empresa)
{
    if (parcelas.empty())
        return std::nullopt;
    std::vector<double> valores;
    for (const ParcelaCaixa& p : parcelas)
        valores.push_back(p.valor);
    // Returns and Funrural are settlement totals repeated on each row, so they are read once from
    // the first row and spread; subtracting them whole from every instalment would count them
    // several times.
    const std::vector<double> devolucoes = RateiaProporcional(valores, parcelas.front().devolucao);
    const std::vector<double> funrural = RateiaProporcional(valores, parcelas.front().funrural);
    double saldo = parcelas.front().caixaDisponivel;
    for (std::size_t i = 0; i < parcelas.size(); ++i) {
        const double total = Redonda(2, parcelas[i].valor - devolucoes[i] - funrural[i]);
        // The small margin lets an instalment equal to the remaining balance pass despite
        // floating-point residue from the repeated subtraction.
        if (total > saldo + 0.000001) {
            return QStringLiteral("Não foi possível encerrar o Acerto porque o Valor da Parcela com vencimento para ") +
                   format::dateToStr(parcelas[i].data) + QStringLiteral(" excedeu o Caixa Disponível para esta data na empresa ") +
                   QString::number(empresa.toLongLong()) + QStringLiteral("!") + QStringLiteral("\r") +
                   QStringLiteral("Valor Parcela: ") + format::formatFloat(QStringLiteral(",0.00"), total) +
                   QStringLiteral(", Caixa Disponível: ") + format::formatFloat(QStringLiteral(",0.00"), parcelas[i].caixaDisponivel);
        }
        saldo -= total;
    }
    return std::nullopt;
}

// The query's order by due date must be kept, because the check takes its starting balance from
// the first row and consumes it in sequence.
std::vector<ParcelaCaixa> ParcelasCaixa(const QVariant& idAcerto, const QVariant& empresa)
{
    const db::Result r = Database1().execute(encerramento_sql::CaixaDisponivel(),
                                             porAcerto(idAcerto).set("EMPRESA", empresa, db::FieldType::Float));
    std::vector<ParcelaCaixa> parcelas;
    for (int i = 0; i < r.rowCount(); ++i) {
        ParcelaCaixa p;
        p.valor = r.value(i, QStringLiteral("VALOR")).toDouble();
        p.data = r.value(i, QStringLiteral("DATA")).toDateTime().date();
        p.devolucao = r.value(i, QStringLiteral("VALOR_DEVOLUCAO")).toDouble();
        p.funrural = r.value(i, QStringLiteral("VALOR_FUNRURAL")).toDouble();
        p.caixaDisponivel = r.value(i, QStringLiteral("CAIXA_DISPONIVEL")).toDouble();
        parcelas.push_back(p);
    }
    return parcelas;
}

bool ValidaCaixaDisponivel(bool ativaAlcadaCompra, const QVariant& idAcerto, const QVariant& empresa)
{
    // With the allowance off, the query is not even run. A settlement without matching instalments
    // also passes, since the check has nothing to refuse.
    if (!ativaAlcadaCompra)
        return true;
    if (const auto recusa = ConfereCaixaDisponivel(ParcelasCaixa(idAcerto, empresa), empresa)) {
        ui::warning(*recusa);
        return false;
    }
    return true;
}

// The order of the documents matters: "A" then "C" reports cancelled invoices, "C" then "A"
// reports authorised ones. The text of an earlier refusal stays in place when a later document
// allows, so read it only when recusa is true.
VerificacaoNotas VerificaNotas(const std::vector<DocumentoEletronico>& documentos, bool lista)
{
    VerificacaoNotas v;
    for (const DocumentoEletronico& d : documentos) {
        if (d.situacao == QLatin1String("D")) {
            v.recusa = false;
            break;
        }
        if (d.situacao == QLatin1String("A")) {
            v.recusa = true;
            v.texto = QStringLiteral("Atenção! Operação não permitida. Para Liberar o Acerto, cancele as Notas Fiscais, pois as mesmas "
                                     "estão Autorizadas!\r\r");
        } else if (d.situacao == QLatin1String("G")) {
            v.recusa = true;
            v.texto = QStringLiteral("Atenção! Operação não permitida. Existem notas denegadas!\r\r");
        } else if (d.situacao == QLatin1String("C")) {
            v.recusa = true;
            v.texto = QStringLiteral("Atenção! Operação não permitida. Existem notas canceladas!\r\r");
        } else {
            v.recusa = false;
        }
    }
    // Runs after the verdict is settled and lists every document of the settlement, not only those
    // that caused the refusal.
    if (v.recusa && lista)
        for (const DocumentoEletronico& d : documentos)
            v.texto += QStringLiteral("Numero Documento: ") + d.numero + QStringLiteral(" Espécie: ") + d.especie +
                       QStringLiteral(" Série: ") + d.serie + QStringLiteral("\r");
    return v;
}

std::vector<DocumentoEletronico> DocumentosAcerto(const QVariant& idAcerto)
{
    const db::Result r = Database1().execute(encerramento_sql::NotasAutorizadas(), porAcerto(idAcerto));
    std::vector<DocumentoEletronico> documentos;
    for (int i = 0; i < r.rowCount(); ++i) {
        // A missing number stays an empty text; converting it directly would show 0. Columns are
        // read by position here, so they must keep the order number, kind, series, status of
        // NotasAutorizadas.
        const QVariant numero = r.value(i, 0);
        documentos.push_back({numero.isNull() ? QString() : QString::number(numero.toLongLong()), r.value(i, 1).toString(),
                              r.value(i, 2).toString(), r.value(i, 3).toString()});
    }
    return documentos;
}

// True means blocked, the opposite sense of ValidaCaixaDisponivel, where true means the check
// passed.
bool VerificarNotasAutorizadas(bool lista, const QVariant& idAcerto)
{
    const VerificacaoNotas v = VerificaNotas(DocumentosAcerto(idAcerto), lista);
    if (v.recusa)
        ui::messageBox(v.texto, kAtencao, ui::Icon::Warning);
    return v.recusa;
}

bool DataAbateFechadaSigsif(const QVariant& idAcerto)
{
    // COUNT(*) returns one row even when nothing matches, so the first cell can be read without
    // testing the row count.
    return Database1().execute(encerramento_sql::DataAbateFechada(), porAcerto(idAcerto)).value(0, 0).toLongLong() > 0;
}

void CalculaTFSA(double tfsaUtiliza, const QVariant& empresa, const QVariant& notaEntrada)
{
    if (tfsaUtiliza != 1 || notaEntrada.isNull())
        return;
    const db::Params nota = db::Params().set("NOTA", notaEntrada, db::FieldType::Float);
    const db::Result r = Database1().execute(encerramento_sql::DescontoTFSA(), nota);
    // A discount other than zero means the TFSA was already computed, so it is not computed again;
    // an invoice that is not found also ends here. If the computed discount is zero, a later call
    // computes it again.
    if (r.rowCount() == 0 || r.value(0, 0).toDouble() != 0)
        return;
    // The statement ends with its own COMMIT, which would also commit work pending in the same
    // session, so call this outside an open unit of work.
    Database1().execute(encerramento_sql::CalculaTFSA(),
                        db::Params(nota).set("EMPRESA", empresa, db::FieldType::Float));
}

void PreparaClausulaAcerto(const QVariant& idAcerto)
{
    // Clearing comes before filling, so that ids of a settlement handled earlier do not remain in
    // the list.
    LimpaClausulaIn(2);
    const db::Result r = Database1().execute(encerramento_sql::NotasFiscaisAcerto(), porAcerto(idAcerto));
    for (int i = 0; i < r.rowCount(); ++i)
        InsereClausulaIn(2, r.value(i, 0));
}

namespace {

// The outside ERP learns of the change only once every check has passed, inside the change's
// own unit of work, so a refusal by the settlement document undoes what the hook wrote too.
bool avisaErpExterno(const QVariant& idAcerto, int operacao)
{
    // Integration switched off counts as agreement, so closing and releasing go on without the
    // outside ERP.
    if (!IntegracaoProtheusAtiva())
        return true;
    return ExecutaIntegracaoProtheus(TRecursoIntegracaoProtheus::riACERTOPECUARISTA, QString::number(idAcerto.toLongLong()),
                                     operacao);
}

} // namespace

// Pass an open settlement: on a closed one the update matches no row, yet the hook and the webhook
// still run and the result is true.
bool EncerraAcerto(const QVariant& idAcerto, bool executaIntegracaoErp)
{
    const QString id = QString::number(idAcerto.toLongLong());
    db::TransactionScope tx(Database1());
    if (executaIntegracaoErp && !avisaErpExterno(idAcerto, 0))
        return false;
    Database1().execute(encerramento_sql::EncerraAcerto(), porAcerto(idAcerto));
    // Called before the commit, so an exception raised here leaves the update uncommitted. The "I"
    // goes with hook operation 0 above, as "D" goes with operation 2 in LiberaAcerto.
    EnviaWebhookAcertoPecuarista(id, QStringLiteral("I"));
    tx.commit();
    return true;
}

bool LiberaAcerto(const QVariant& idAcerto)
{
    const QString id = QString::number(idAcerto.toLongLong());
    db::TransactionScope tx(Database1());
    // Unlike closing, a release has no switch to skip the hook; only the integration setting
    // decides.
    if (!avisaErpExterno(idAcerto, 2))
        return false;
    Database1().execute(encerramento_sql::LiberaAcerto(), porAcerto(idAcerto));
    EnviaWebhookAcertoPecuarista(id, QStringLiteral("D"));
    tx.commit();
    return true;
}

} // namespace trelm::invoicing
