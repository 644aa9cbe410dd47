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
    const std::string senha = platform::Settings::instance().value("TRELM_USER_ROLE_PASSWORD", "");
    // The session never keeps nor shows a statement that holds a password.
    sessao.execute(QStringLiteral("SET ROLE TRELM_USER IDENTIFIED BY ") + QString::fromStdString(senha));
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
