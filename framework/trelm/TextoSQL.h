#pragma once
// Text routines of the shared unit that need no database: SQL text editing, line handling,
// character clean-up, month names, the workstation name and the access-key check.

#include <QDate>
#include <QString>
#include <QStringList>

namespace trelm {

// Every occurrence of antigo replaced by novo, case-sensitive, left to right; replaced text is
// not scanned again. An empty antigo leaves the text as it is.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);

// SubstituiTexto applied to each line of a statement held as lines, in place.
void SubstituiNoSQL(QStringList& linhas, const QString& antigo, const QString& novo);

// Lines trimmed and joined with one blank after each; the whole result trimmed.
QString JuntaLinhas(const QString& texto);

// Removes every line break and splits the rest at each character of separadores.
QStringList QuebraLinhas(const QString& texto, const QString& separadores);

// Switches named optional sections of a statement off (habilitar = false) or on.
// Active section:       /*NAME(I)*/ ... /*NAME(F)*/
// Switched-off section: /*NAME(R) ... NAME(R)*/   with every ":" inside doubled, so that the
// parameters of a switched-off section are not taken for binds.
QString AlternaTrechosSQL(const QString& sql, const QStringList& nomes, bool habilitar);
void AlternaTrechosSQL(QStringList& linhas, const QStringList& nomes, bool habilitar);

QString RemoveCaracteresInvalidos(const QString& texto);
// The nine characters a file name cannot hold become "-".
QString TrocaCaracteresInvalidos(const QString& texto);

// "Janeiro" .. "Dezembro"; mes must be 1 to 12 (anything else throws std::out_of_range).
QString NomeMes(int mes);

// The workstation's name in upper case: the remote client's name from the environment
// ("ClientName") unless it is unusable, else the computer's name (up to 15 characters).
QString NomeEstacao();
QString NomeEstacao(const QString& clientName, const QString& computerName);

// Compares a 44-digit access key with the typed invoice data. Returns the findings, empty
// when the key agrees. dataEmissao is the issue date.
QString ValidaChaveAcesso(const QString& chave, const QString& uf, const QString& cnpj,
                          const QDate& dataEmissao, const QString& modelo, const QString& serie,
                          const QString& numero, const QString& cnpjAlternativo);

} // namespace trelm
