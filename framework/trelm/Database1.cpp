#include "framework/trelm/Database1.h"

#include "platform/Settings.h"

#include <stdexcept>

namespace trelm {

namespace {
db::Session* g_database1 = nullptr;
}

db::Session& Database1()
{
    if (!g_database1)
        throw std::runtime_error("A sessão do banco de dados (Data_Base) não está disponível.");
    return *g_database1;
}

bool Database1Registrado() { return g_database1 != nullptr; }

db::Session* RegistraDatabase1(db::Session* sessao)
{
    db::Session* anterior = g_database1;
    g_database1 = sessao;
    return anterior;
}

void HabilitaPapelProduto(db::Session& sessao)
{
    // Quoted, so that any password works as set (case, leading digits, punctuation, blanks); a
    // quote inside is doubled. The session never keeps nor shows a statement that holds it.
    QString senha = QString::fromStdString(platform::Settings::instance().value("TRELM_USER_ROLE_PASSWORD", ""));
    senha.replace(QLatin1Char('"'), QLatin1String("\"\""));
    sessao.execute(QStringLiteral("SET ROLE TRELM_USER IDENTIFIED BY \"") + senha + QLatin1Char('"'));
}

std::unique_ptr<db::Session> AbreSegundaSessao()
{
    auto sessao = std::make_unique<db::Session>();
    sessao->setParams(Database1().params());
    sessao->setAfterConnect([](db::Session& s) { HabilitaPapelProduto(s); });
    sessao->open();
    return sessao;
}

} // namespace trelm
