#pragma once
// Cargo manifests: the statements of the list and of the note lines, the next number, the note
// list a freight document carries and the insertion of its notes, and the list's button states.

#include "platform/dataset/Query.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace trelm::db {
class Session;
}

namespace trelm::sales_invoices {

QStringList SqlManifestoCarga();
dataset::UpdateSql UpdateManifestoCarga();
QStringList SqlItemManifestoCarga();

// One more than the highest number of all companies' manifests; 1 when there is none.
double ProximoNumeroManifesto(db::Session& sessao);

// The number a manifest is saved with, checked under the manifests' numbering lock (held until
// the save's transaction ends, so two saves check one after the other). A number no other
// manifest holds stays; a number another one took meanwhile: a new manifest takes the next free
// number (`trocado`), a changed one is refused (`recusado`).
struct NumeroManifesto {
    QVariant numero;
    bool trocado = false;
    bool recusado = false;
};
NumeroManifesto ConfirmaNumeroManifesto(db::Session& sessao, const QVariant& idManifesto, const QVariant& numero, bool novo);

// The freight document with this number: its id and its note list (NOTAS_MANIFESTO).
struct FreteManifesto {
    QVariant idFrete;
    QString notas;
};
FreteManifesto LeFreteManifesto(db::Session& sessao, const QVariant& numeroCtrc);

// The note numbers of a note list ("15, 16,17"); blanks and empty entries are skipped. An entry
// that is not a whole number fills `erro` with the message for the user and gives nothing.
QList<qlonglong> NumerosNotasManifesto(const QString& notas, QString* erro);

// One line per note of `numeros` (with its value) not yet on the manifest. Returns the lines added.
int InsereNotasManifesto(db::Session& sessao, const QVariant& idManifesto, const QList<qlonglong>& numeros);

struct BotoesManifesto {
    bool altera = false, exclui = false, imprime = false, liberar = false, cancelar = false;
};
// "G" allows change, delete and print; any other situation release; any but "C" cancel.
BotoesManifesto EstadoBotoesManifesto(const QString& situacao, bool vazio);

inline constexpr const char* kTituloManifestoDetalhe = "Manifesto Carga Detalhe";
inline constexpr const char* kNenhumaNotaManifesto = "Nenhuma Nota Fiscal Encontrada para o Frete Informado!";

} // namespace trelm::sales_invoices
