#pragma once
// The trip-monitoring SOAP service of layout "R": the romaneio sent as a trip (with its
// transshipments, one delivery per delivery place or per client without one, the authorised
// invoices and their items) and the trip cancelled. Each operation keeps a text copy of what it
// sent and received on the romaneio. Run on the module's shared session (Database1).

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <map>
#include <utility>

class QTextEdit;
class QXmlStreamWriter;

namespace trelm::soap {
class Contract;
}
namespace trelm::service_proxies::SiviraFull {
class Viagem;
}

namespace trelm::integrations {

// The two operations used; the value names the operation element of the text copies.
enum class TServico { ImportarViagem, CancelarViagem };

// Sends the romaneio as a trip. protocolo: the answer's Id, -1 when no answer came; mensagem:
// "Id - Mensagem", a text of its own, or empty when the company does not use layout "R". With
// grava set the outcome is stored on the romaneio. Errors of the parameters' query are raised.
void EnviarViagemMonitoramento(QString& xmlEnvio, QString& xmlRetorno, int& protocolo, double empresa, double romaneio,
                               bool grava, QString& mensagem);
// Cancels the trip idViagem (the protocol the send stored); identificador is the romaneio's
// number as text. id: the answer's Id, -1 when no answer came.
void CancelarViagemMonitoramento(int idViagem, const QString& identificador, const QString& cnpj, double empresa,
                                 QString& xmlRetorno, int& id, bool grava, QString& mensagem);

// One line at the end of a progress log, in its colour (bold unless black), shown at once.
void AdicionaLogMonitoramento(QTextEdit* log, const QString& texto, const QColor& cor);

// Whole days from `agora` to the expiry `validade`, truncated (an expiry at midnight tomorrow,
// seen during today, is 0 days away); no expiry gives 0.
qint32 DiasAteValidade(const QDateTime& agora, const QDateTime& validade);

// Fills an empty trip with the romaneio's header, deliveries, invoices and items.
void MontaViagem(service_proxies::SiviraFull::Viagem& viagem, double romaneio);

// The batch summary of the trip's orders, by (order, product): earliest production and expiry
// dates, the batches' weight and tares, and the items' shipped gross weight (an item shipped in
// boxes, "B", by its QUANTIDADE_PESO_BRUTO), the weights in millionths of a kilogram. An item's
// PesoTotalBruto is the shipped gross weight when its batches weigh nothing.
struct ResumoLotes {
    QVariant producao, validade, taraUm, taraDois;
    qint64 pesoLotes = 0, pesoEmbarcado = 0;
};
std::map<std::pair<qint64, qint64>, ResumoLotes> ResumoLotesViagem(double romaneio);

// The text copy of a request (with "Login" and an empty "Senha") or of an answer.
QString GeraXMLViagem(const soap::Contract& objeto, const QString& login, const QString& senha, const QString& ns,
                      TServico operacao, bool resposta);
// Writes one message object as an element of the copy.
void SerializaObjetoXML(QXmlStreamWriter& xml, const soap::Contract& objeto, TServico operacao, bool resposta);

void AtualizaRomaneioMonitoramento(const QString& xmlEnvio, const QString& xmlRetorno, int protocolo, double romaneio);
// Marks the romaneio cancelled when the service accepted (id > 0); a refusal changes nothing.
void AtualizaRomaneioCancelamento(int id, double romaneio);

} // namespace trelm::integrations
