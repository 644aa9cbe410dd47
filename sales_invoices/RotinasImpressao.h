#pragma once
// Printouts laid out per installation: a window reads the name of a print routine from
// configuration and runs the module's routine of that name (JanelasNotaAvulsa.h registers them),
// handing it what to print from. A routine that cannot be run is reported by the window's own
// message; an exception raised inside the routine reaches the caller untouched.

#include <QString>
#include <QVariant>

#include <stdexcept>

class QObject;

namespace trelm::sales_invoices {

// Raised only when a configured routine cannot be run, and caught by the same mechanism.
class ErroCarregandoDll : public std::runtime_error {
public:
    ErroCarregandoDll() : std::runtime_error("erro tratado") {}
};

// The routine name held by a TRELM.CONFIG_TRELM column, trimmed (null: empty).
QString NomeRotinaConfig(const QString& coluna);
// PROCEDURE_IMPRIME_BOLETO of the bank as stored (empty when the bank has no row).
QString NomeRotinaBanco(const QVariant& codigoBanco);

// Runs the routine of exactly that name with `alvo`; ErroCarregandoDll when the name is empty or
// no routine has it.
void ExecutaRotina(const QString& nome, QObject* alvo);

// A configuration column's routine; false, after the error box with `mensagem`, when it cannot
// be run.
bool ImprimeRotinaConfig(const QString& coluna, QObject* alvo, const QString& mensagem);
// A bank's slip routine; false after "Não foi possível executar a impressão de boletos do banco".
bool ImprimeRotinaBanco(const QVariant& codigoBanco, QObject* alvo);

} // namespace trelm::sales_invoices
