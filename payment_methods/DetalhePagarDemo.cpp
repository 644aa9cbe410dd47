/*
 * Keeps two queries, one for a payable and one for its modality rows, and opens both by the same
 * payable key. A row inserted into the second takes its defaults from the payable open in the
 * first, so Abre must run before any insert. Before each post the attached window, if there is
 * one, writes its barcode fields into the row.
 */
#include "payment_methods/DetalhePagarDemo.h"

#include "framework/forms/U_DetailGrid2.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "payment_methods/ConsultasModalidade.h"

namespace trelm::payment_methods {

// Without a registered database the queries are built with a null connection. Both are children of
// this object, which deletes them.
DetalhePagarDemo::DetalhePagarDemo(QObject* parent)
    : QObject(parent)
    , titulo_(new dataset::Query(Database1Registrado() ? &Database1() : nullptr, this))
    , modalidade_(new dataset::Query(Database1Registrado() ? &Database1() : nullptr, this))
{
    titulo_->setObjectName(QStringLiteral("Q_TituloPagar"));
    titulo_->setSql(SqlTituloPagar());
    modalidade_->setObjectName(QStringLiteral("Q_Titulo_Modalidade"));
    modalidade_->setSql(SqlTituloModalidade());
    modalidade_->setCachedUpdates(true);
    modalidade_->setUpdateSql(AtualizacaoTituloModalidade());

    // A new row: its key, the payable, credit to a current account, zero values and the amount
    // not yet covered by the payable's other rows.
    modalidade_->afterInsert = [this](dataset::Query& q) {
        const auto campo = [&](const char* nome) -> dataset::Field& { return q.fieldByName(QLatin1String(nome)); };
        campo("ID_TITULO_PAGAR_MODALIDADE").setValue(ProximoSequencial("TRELM_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
        campo("SEQUENCIAL_TITULO_PAGAR").setValue(titulo_->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).value());
        campo("MODALIDADE_PAGAMENTO").setValue(QStringLiteral("01"));
        campo("DESCRICAO_MODALIDADE").setValue(QStringLiteral("Crédito Conta Corrente"));
        campo("VALOR_RECEITA_BRUTA_ACUMULADA").setValue(0);
        campo("PAGAMENTO_FGTS").setValue(0);
        campo("VALOR_OUTRAS_ENTIDADES").setValue(0);
        campo("CODIGO_INDICE").setValue(1);
        // The new row is already among the records, so it is skipped by its number. A payable of
        // 1000.00 with other rows of 300.00 and 200.00 proposes 500.00; the first row proposes the
        // full amount.
        double outras = 0;
        for (int i = 0; i < q.recordCount(); ++i)
            if (i != q.recNo())
                outras += q.valueAt(i, QStringLiteral("VALOR")).toDouble();
        campo("VALOR").setValue(titulo_->fieldByName(QStringLiteral("VALOR")).asFloat() - outras);
        const QVariant tipoConta = BuscaCampo("TRELM_MAT.FORNECEDOR", "TIPO_CONTA", "CODIGO_FORNECEDOR", "",
                                              titulo_->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value());
        // Only a stored "2" is carried over; an empty or different account type becomes "1".
        campo("TIPO_CONTA").setValue(tipoConta.toString() == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1"));
    };
    // janela_ is a QPointer, so it turns null when the window is destroyed and the post goes on
    // without it.
    modalidade_->beforePost = [this](dataset::Query&) {
        if (janela_)
            SetaValorCampoBoleto(*janela_, true);
    };
}

// Each query is closed before its parameter changes and then reopened, so calling this again moves
// to another payable.
void DetalhePagarDemo::Abre(qlonglong sequencial)
{
    titulo_->close();
    titulo_->setParam(QStringLiteral("SEQUENCIAL"), sequencial);
    titulo_->open();
    modalidade_->close();
    modalidade_->setParam(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), sequencial);
    modalidade_->open();
}

qlonglong PrimeiroTituloComModalidade()
{
    // MIN over an empty table still returns one row, holding null, which converts to 0 just as the
    // missing row does.
    const db::Result r = Database1().execute(QStringLiteral(
        "SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM TRELM_FIN.TITULO_PAGAR_MODALIDADE"));
    return r.rowCount() > 0 ? r.value(0, 0).toLongLong() : 0;
}

} // namespace trelm::payment_methods
