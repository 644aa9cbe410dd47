/*
 * Keeps a table of print routines by name and runs the one that a configuration column or a bank's
 * row asks for. The two Imprime functions read the name, hand it to ExecutaRotina and turn
 * ErroCarregandoDll into a message and false. A routine must therefore be registered before a
 * window asks for it.
 */
#include "sales_invoices/RotinasImpressao.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/ui/Dialogs.h"
#include "sales_invoices/JanelasNotaAvulsa.h"

#include <QHash>

namespace trelm::sales_invoices {

namespace {
QHash<QString, RotinaImpressao>& rotinas()
{
    // Built on first use, so registration works however early it is called.
    static QHash<QString, RotinaImpressao> r;
    return r;
}
} // namespace

// Registering a name again replaces its routine, and an empty routine removes the name.
void RegistraRotinaImpressao(const QString& nome, RotinaImpressao rotina)
{
    if (rotina)
        rotinas().insert(nome, std::move(rotina));
    else
        rotinas().remove(nome);
}

// An unknown name gives an empty routine, which ExecutaRotina tests for.
RotinaImpressao RotinaImpressaoDe(const QString& nome) { return rotinas().value(nome); }

QString NomeRotinaConfig(const QString& coluna)
{
    return BuscaConfig(TrechoSQL::doPrograma(coluna)).toString().trimmed();
}

QString NomeRotinaBanco(const QVariant& codigoBanco)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_BANCO"), codigoBanco);
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT PROCEDURE_IMPRIME_BOLETO FROM TRELM_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"), p);
    return r.rowCount() == 0 ? QString() : r.value(0, 0).toString();
}

void ExecutaRotina(const QString& nome, QObject* alvo)
{
    if (nome.isEmpty())
        throw ErroCarregandoDll();
    const RotinaImpressao rotina = RotinaImpressaoDe(nome);
    if (!rotina)
        throw ErroCarregandoDll();
    rotina(alvo);
}

bool ImprimeRotinaConfig(const QString& coluna, QObject* alvo, const QString& mensagem)
{
    try {
        ExecutaRotina(NomeRotinaConfig(coluna), alvo);
        // True means the routine ran and returned, not that it printed something.
        return true;
    } catch (const ErroCarregandoDll&) {
        ui::error(mensagem);
        return false;
    }
}

bool ImprimeRotinaBanco(const QVariant& codigoBanco, QObject* alvo)
{
    try {
        ExecutaRotina(NomeRotinaBanco(codigoBanco), alvo);
        return true;
    } catch (const ErroCarregandoDll&) {
        ui::messageBox(QString::fromUtf8("Não foi possível executar a impressão de boletos do banco"),
                       QString::fromUtf8("Erro na impressão"), ui::Icon::Warning);
        return false;
    }
}

} // namespace trelm::sales_invoices
