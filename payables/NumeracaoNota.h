#pragma once
// The numbering of the invoices the company issues itself, shared by the incoming invoice list
// and the settlement's invoice: the own-series rule, the skip of numbers ending in six zeros and
// the numbering lock per company and series.

#include <QString>
#include <QVariant>

namespace trelm::db {
class Session;
}

namespace trelm::payables {

struct SeriePropria {
    QVariant empresa;
    QString especie;
    QString serie;
    // The species compared as typed (false: in upper case on both sides).
    bool especieExata = false;
    // Incoming invoices of every origin count (false: only "F" and "D").
    bool todasOrigens = false;
    // The calling program's tag, carried by the statement (none when empty).
    QString etiqueta;
};

// One more than the highest number the company used in the species and series, counting its
// outgoing invoices and its incoming invoices alike (those whose number is all digits); 1 when
// there is none. One index descent per table, whatever the size of the series.
double ProximoNumeroSeriePropria(db::Session& sessao, const SeriePropria& serie);
// Its statement.
QString TextoProximoNumeroSeriePropria(const SeriePropria& serie);

// A number whose last six digits are zeros (more than six digits) is skipped: 1000000 gives
// 1000001.
double PulaSeisZeros(double numero);

// Takes the numbering lock of a company's series; it is held until the session's transaction
// ends (commit or rollback), so that two saves numbering in one series run one after the other.
// Outside a transaction it is released at once. A numbering of another kind of document (cargo
// manifests) passes its own name as the series and no company. `etiqueta`: as in SeriePropria.
void BloqueiaNumeracao(db::Session& sessao, const QVariant& empresa, const QString& serie, const QString& etiqueta = {});
QString TextoBloqueiaNumeracao(const QString& etiqueta = {});

} // namespace trelm::payables
