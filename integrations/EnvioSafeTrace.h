#pragma once
// Sending a loading's traceability remittance: each order's XML stored, then handed through a
// second database session to the traceability library, which calls the service. The loading's
// remittance row keeps the state ("E" after each accepted order, "P" after a failure); a failure
// also queues an e-mail notification.

#include "integrations/RemessaSafeTrace.h"

#include <QColor>
#include <QString>
#include <QVariant>

class QTextEdit;

namespace trelm::integrations {

// The entry the e-document manager calls per loading. Returns quietly when the company does not
// integrate or every selected order was accepted; any failure leaves as std::runtime_error
// ("Falha no envio do XML. Erro: " + why, or one of the missing-setting messages). `texto`
// carries nothing back. With `gerar` clear the XML stored earlier is sent.
void EnviarRemessaSafeTrace(QString& texto, bool gerar, const QVariant& codigoEmpresa, double romaneioNumero);

// Stores the XML of the root and of each of its orders (update or insert).
void GravaRemessaSafeTrace(const romaneio& raiz, double romaneioNumero);
// The service's answer for the order's stored XML ("nothing sent" is a failure).
QString EnviaXMLSafeTrace(const QString& endereco, const QString& usuario, const QString& senha, double pedido,
                          double romaneioNumero);
// Loads the library from the program's folder, calls envioXML and unloads it.
QString ChamaDLLSafeTrace(const QByteArray& endereco, const QByteArray& xml, const QByteArray& usuario, const QByteArray& senha);
void MarcaEnvioSafeTrace(const QString& situacao, double romaneioNumero);
void AtualizaSituacaoSafeTrace(const QString& situacao, double romaneioNumero);
void InsereNotificacaoSafeTrace(const QString& destinatario, const QString& resposta, const QVariant& codigoEmpresa,
                                const QVariant& idAutoTexto, double romaneioNumero);
// Appends a line to the progress log in that colour (bold unless black) and shows it at once.
void AdicionaLogSafeTrace(QTextEdit* log, const QString& linha, const QColor& cor);

// The folder the library is looked for in: the program's own unless set (tests).
QString PastaDLLSafeTrace();
void DefinePastaDLLSafeTrace(const QString& pasta);

} // namespace trelm::integrations
