#pragma once
// The Ravex REST routines' exchange, shared by the folder's Ravex units.

#include "integrations/MonitoramentoRegras.h"
#include "integrations/MonitoramentoViagens.h"

#include <QDateTime>

#include <functional>
#include <utility>
#include <vector>

namespace trelm::integrations {

// One exchange of the Ravex REST pattern: what differs between the routines.
struct MonitoramentoViagens::ChamadaRavex {
    QString inicio;                        // start line
    QByteArray metodo = "POST";
    QString sufixo;                        // appended to the resource's address
    // Placeholders of the address replaced, each value percent-encoded.
    std::vector<std::pair<QString, QString>> marcadores;
    // Flag kind: both console guards run, and a failed one sets vErro and returns false instead
    // of the silent abort (the abort kind looks for the resource only once the login passed).
    bool guardaMarcaErro = false;
    bool inicioAposGuardas = false;        // the start line comes after the console guards
    bool enviaSoSemErro = false;           // after the guards, nothing is sent while vErro is set
    // Runs once the guards passed, before the request: may refuse the call (silent abort).
    std::function<void()> antesDoEnvio;
    QString corpo = QStringLiteral("{}");
    const char* campoId = "data";          // answer member holding the platform's id
    std::function<void(const QString& id)> grava;
    QString sucesso;
    std::function<QString(const QString& id)> identificador, chave;
    QString falhaInicio, falhaFim = QStringLiteral(", verifique no console de integração");
    QString identificadorFalha;
    // A rejected answer that is not a failure (a record not found): returns the routine's result.
    std::function<bool()> rejeitado;
    // Failures return false (the flag kind sets vErro too) instead of the silent abort.
    bool falhaDevolveFalso = false;
    bool falhaMarcaErro = false;
    bool mostraFalha = true;
};

// Reading the datasets of the Ravex routines.
namespace ravex {

// A column of a row as the session writes it; empty past the last row.
inline QString campo(const db::Result& r, const char* coluna, int linha = 0)
{
    return linha < r.rowCount() ? TextoCampo(r.value(linha, QString::fromLatin1(coluna))) : QString();
}

inline bool nulo(const db::Result& r, const char* coluna, int linha = 0)
{
    return linha >= r.rowCount() || r.value(linha, QString::fromLatin1(coluna)).isNull();
}

// A "point" member: the session's decimal comma turned into a point.
inline QString ponto(QString texto)
{
    return texto.replace(QLatin1Char(','), QLatin1Char('.'));
}

// A date and time as it stands, with milliseconds and "Z".
inline QString dataZ(const QDateTime& d)
{
    return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

inline QString inteiro(double v) { return QString::number(qlonglong(v)); }

inline std::string s(const QString& t) { return t.toStdString(); }

} // namespace ravex

} // namespace trelm::integrations
