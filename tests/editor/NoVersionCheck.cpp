// The editor's tests never ask the maker's server: the version check is off for the whole program
// unless a test points it at a server of its own.

#include <cstdlib>

namespace
{
const bool versionCheckOff = [] { return setenv("TELOMA_UPDATE_CHECK", "0", 1) == 0; }();
}
