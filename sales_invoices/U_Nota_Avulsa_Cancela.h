#pragma once
// "Cancelamento de Nota Fiscal de Saída Avulsa": cancels the current note of the manual-note
// browse after a reason is typed. The whole cancellation is one transaction: a transfer note
// whose incoming twin already exists in the destination company's database is refused, the
// cancellation package runs, the note is marked cancelled, the assets it moved go back, and its
// receivables with bank instructions are written off; any failure leaves the note as it was.

#include "framework/forms/U_Filter.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class QLineEdit;
class QLabel;

namespace trelm::db {
class Session;
}

namespace trelm {

class TF_Nota_Avulsa;

namespace sales_invoices {

struct PedidoCancelamento {
    QVariant sequencialNotaSaida;
    QVariant sequencialCategoriaPedido;
    QVariant empresa; // the company chosen in the browse
    QString motivo;
    QStringList sqlDestino; // the design text of Q_Destino (over the link MASTER)
};
// Runs the cancellation on `sessao` (joining a transaction the caller has open). A refusal shows
// its message and ends silently with nothing written.
void CancelaNotaAvulsa(db::Session& sessao, const PedidoCancelamento& pedido);

// The session of a database link: the installation setting TRELM_DBLINK_<NAME> names the
// database; server, user and password are the shared session's. A name that is not a plain
// identifier or not configured is refused with a message (silent abort).
std::unique_ptr<db::Session> AbreSessaoLink(const QString& nome);

} // namespace sales_invoices

class TF_Nota_Avulsa_Cancela : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Cancela(TF_Nota_Avulsa& browse);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QStringList sql_Destino;

    void B_OKClick() override;

protected:
    void FormShow() override;

private:
    TF_Nota_Avulsa& browse_;
};

} // namespace trelm
