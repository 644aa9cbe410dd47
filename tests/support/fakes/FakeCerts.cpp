// Where the fake peers' test certificates live. Kept in its own unit so that the source folder's
// path is a definition of this one file only, not of every test unit that includes the fakes.

#include <string>

namespace trelm::test {

std::string fakeCertDir() { return std::string(TRELM_SOURCE_DIR) + "/tests/support/fakes/certs/"; }

} // namespace trelm::test
