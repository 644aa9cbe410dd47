#pragma once
// The shared database session of the module (the data module's Database1, alias "Data_Base"):
// nearly every statement of every window runs on it. The data module registers it while it
// lives; tests register a session of their own.

#include "platform/db/Session.h"

namespace trelm {

// The registered session. Throws std::runtime_error when there is none.
db::Session& Database1();
bool Database1Registrado();
// Registers the shared session (not owned); null clears it. Returns the previous one.
db::Session* RegistraDatabase1(db::Session* sessao);

// A second session of the same user on the same database, opened from the parameter lines of
// Database1 ("SERVER NAME", "USER NAME", "PASSWORD") with the product's role enabled. Work done
// on it commits on its own, apart from the shared session's transaction.
std::unique_ptr<db::Session> AbreSegundaSessao();

// The session of a database link of `base` ("MASTER"...): the installation setting
// TRELM_DBLINK_<NAME> names the database; server, user and password are those of `base`, with the
// product's role enabled. Null when the name is not a plain identifier or the link is not
// configured. Registering a session as Database1 makes this its link opener (Session.h).
std::unique_ptr<db::Session> AbreSessaoVinculo(const db::Session& base, const QString& nome);

// Whether the installation configures the database link `nome` (TRELM_DBLINK_<NAME>).
bool VinculoConfigurado(const QString& nome);

// Enables the product's role on a session: "SET ROLE TRELM_USER IDENTIFIED BY" + the role's
// password from the installation settings (TRELM_USER_ROLE_PASSWORD).
void HabilitaPapelProduto(db::Session& sessao);

} // namespace trelm
