#pragma once

#include <QStringList>

class Connection;

// The totals a customer card keeps of its movements (BorcT, AlacakT, BakiyeT), so that lists
// need not add them up. Every writer keeps them equal to the movements; these look at and mend
// all cards at once, for the check command, the demo books and the period transfer. Sums are
// exact to four decimals (MoneySum), as the ledger makes them.
namespace CardTotals {

// One line per customer card whose stored totals differ from its movements, naming the card,
// what it holds and what its movements give.
QStringList customersOff(Connection& db);
// Writes the totals of every card that differs from its movements, in one command; the number
// of cards written. The cards' row versions stay as they are, so an edit open in a window still
// saves.
int recomputeCustomers(Connection& db);

} // namespace CardTotals
