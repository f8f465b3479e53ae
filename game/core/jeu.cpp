// Play loop: passes the turn from seat to seat until it is the user's turn or
// a card move has started.
#include "table.h"

namespace korval {

// Not played yet: the deal hands over here and the table waits.
void Table::jeuencours() {}

}  // namespace korval
