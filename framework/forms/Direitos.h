#pragma once
// The rights of the session's user in the window being opened, as the server package decides
// them: exactly 1 forbids the action, anything else allows it.

namespace trelm {

namespace db {
class Session;
}

struct TDireitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the three rights on the session. An error of the statement is passed on.
TDireitos LeDireitos(db::Session& sessao);

} // namespace trelm
