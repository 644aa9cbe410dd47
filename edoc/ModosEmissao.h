#pragma once
// The emission modes of the e-document window: the mode a combo choice stands for, the words the
// manager speaks for them, the mode lists of each kind, the EPEC watch's texts and the billing-date
// rule of a loading's notes.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace trelm::edoc {

// The emission mode chosen in the window.
struct TFormaEmissao {
    int codigo = 1;
    QString descricao = QStringLiteral("Normal");
    QString MotivoContingencia;
};

// The NF-e mode of a combo choice: the second item is FS-DA whatever it reads; then by its text.
TFormaEmissao formaEmissaoNFe(int item, const QString& texto);
// The manager's word for a mode description ("FS-DA" -> "FSDA", "SVC-AN" -> "SVCAN", ...).
QString palavraModoNFe(const QString& descricao);
// The combo item a manager mode word selects; -1 for an unknown word.
int itemDoModoManager(const QString& palavra);

QStringList modosNFe(const QString& svc);
QStringList modosCTe();
QStringList modosMDFe();

// The EPEC watch: its timer's interval and the alert's text.
int intervaloControleEpecMs(int minutos);
QString textoAlertaEpec(int documentos);

// Whether a note moved on `movimento` may be resolved or sent on the billing date `faturamento`,
// whose control row has `situacao` (null when there is none): the refusal's text, empty when it
// passes.
QString recusaDataFaturamento(const QVariant& situacao, const QDate& movimento, const QDate& faturamento);

} // namespace trelm::edoc
