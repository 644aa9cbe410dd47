#pragma once
// The settlement e-mail to the rancher, without widgets: the message built from notification
// process 8 and the order (placeholders, the rancher's addresses, the sender), the names of the
// attached files, the batches chosen for the settlement (key 1 of TRELM.CLAUSULA_IN), and the
// queuing itself. The module sends no mail: it queues one TRELM.NOTIFICACAO row with its
// TRELM.NOTIFICACAO_ANEXO rows for the notification service. The row and all its attachments
// are written in one transaction, so an e-mail missing an attachment is never queued; the files
// are written to a private temporary folder that is removed once they are stored.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace trelm::purchase_orders {

inline constexpr int kProcessoEmailAcerto = 8;

// File names of the attachments (ids as whole numbers).
QString NomeArquivoAcerto(qlonglong ordem);               // "ACERTO_OC<ordem>.PDF"
QString NomeArquivoRomaneioAcerto(qlonglong ordem);       // layout H: one PDF
QString NomeArquivoRomaneioLote(qlonglong ordem, qlonglong lote); // matrix layouts: one text file per batch

// The distinct batch ids under key 1 of TRELM.CLAUSULA_IN, ascending; 0 (no batch) is left out.
QList<qlonglong> LotesSelecionadosAcerto();

// The rancher's addresses: the entity's own e-mail first, then its "PE" e-mails (at most 200
// characters of them), separated by ";".
QString DestinatariosPecuarista(const QVariant& idEntidade);

struct EmailAcerto {
    QVariant idProcesso;
    QVariant empresa;
    QString remetente, destinatario, assunto, mensagem;
};
// The e-mail of an order: the template of process 8 with its placeholders replaced from the
// order, the sender (the process's default, else the company's purchasing e-mail), the rancher's
// addresses. With settlement layout "A" the rancher is named as report A names him, by its first
// batch (of the selection when `filtraLote`); with the others, the order's owner.
EmailAcerto MontaEmailAcerto(const QVariant& ordem, bool filtraLote = false);
// The refusal of an e-mail that cannot be queued (no sender, no recipient); nothing otherwise.
std::optional<QString> VerificaEmailAcerto(const EmailAcerto& email);

// Writes the attachments into `pasta` and gives their file names, in attachment order.
using EscreveAnexosAcerto = std::function<QStringList(const QString& pasta)>;
// Queues the e-mail with the files `escreve` writes; the notification's id. Throws on any
// failure, with nothing queued.
double EnfileiraEmailAcerto(const EmailAcerto& email, const EscreveAnexosAcerto& escreve);

// The "&Envia" action: asks, builds, checks and queues; every refusal and failure is told to
// the user. True when the e-mail was queued.
bool EnviarEmailAcerto(const QVariant& ordem, const EscreveAnexosAcerto& escreve, bool filtraLote = false);

} // namespace trelm::purchase_orders
