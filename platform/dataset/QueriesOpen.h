#pragma once

namespace trelm::db {
class Session;
}

namespace trelm::dataset {

// Closes every open query on the session, whoever owns it (a window, a member of an object,
// nobody), before the session changes connection.
void closeAllOn(const db::Session& session);

} // namespace trelm::dataset
