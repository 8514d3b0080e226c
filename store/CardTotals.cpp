#include "store/CardTotals.h"

#include "store/CommandTransaction.h"
#include "store/Connection.h"
#include "store/MoneySum.h"

#include <QLocale>
#include <functional>

namespace {

struct CardState {
    qint64 id = 0;
    QString code;
    qint64 storedBorc = 0, storedAlacak = 0, storedBakiye = 0;
    qint64 borc = 0, alacak = 0;
    bool off() const
    {
        return storedBorc != borc || storedAlacak != alacak || storedBakiye != borc - alacak;
    }
};

// Every card with its stored totals and the sums of its movements, in one grouped query.
void eachCard(Connection& db, const std::function<void(const CardState&)>& card)
{
    db.each(QStringLiteral("SELECT c.\"Nosu\", c.\"CariNo\", %1, %2, %3, coalesce(s.b, 0), "
                           "coalesce(s.a, 0) FROM \"Cari\" c LEFT JOIN (SELECT \"CARef\", %4 AS "
                           "b, %5 AS a FROM \"CarHar\" GROUP BY \"CARef\") s ON s.\"CARef\" = "
                           "c.\"Nosu\" ORDER BY c.\"Nosu\"")
                .arg(MoneySum::sqlUnits(QStringLiteral("coalesce(c.\"BorcT\", 0)")),
                     MoneySum::sqlUnits(QStringLiteral("coalesce(c.\"AlacakT\", 0)")),
                     MoneySum::sqlUnits(QStringLiteral("coalesce(c.\"BakiyeT\", 0)")),
                     MoneySum::sqlSum(QStringLiteral("\"Borc\"")),
                     MoneySum::sqlSum(QStringLiteral("\"Alacak\""))),
            {}, [&](const QSqlQuery& row) {
                CardState s;
                s.id = row.value(0).toLongLong();
                s.code = row.value(1).toString();
                s.storedBorc = row.value(2).toLongLong();
                s.storedAlacak = row.value(3).toLongLong();
                s.storedBakiye = row.value(4).toLongLong();
                s.borc = row.value(5).toLongLong();
                s.alacak = row.value(6).toLongLong();
                card(s);
            });
}

QString money(qint64 units)
{
    return QLocale::c().toString(MoneySum::fromUnits(units).value(), 'f', 2);
}

} // namespace

namespace CardTotals {

QStringList customersOff(Connection& db)
{
    QStringList problems;
    eachCard(db, [&](const CardState& s) {
        if (!s.off()) return;
        problems << QStringLiteral("%1 cari kartının toplamları hareketlerini tutmuyor: kartta "
                                   "borç %2, alacak %3, bakiye %4; hareketlerde borç %5, alacak "
                                   "%6, bakiye %7.")
                        .arg(s.code, money(s.storedBorc), money(s.storedAlacak),
                             money(s.storedBakiye), money(s.borc), money(s.alacak),
                             money(s.borc - s.alacak));
    });
    return problems;
}

int recomputeCustomers(Connection& db)
{
    return CommandTransaction::run(db, [&] {
        std::vector<CardState> off;
        eachCard(db, [&](const CardState& s) {
            if (s.off()) off.push_back(s);
        });
        for (const CardState& s : off)
            db.exec(QStringLiteral("UPDATE \"Cari\" SET \"BorcT\" = ?, \"AlacakT\" = ?, "
                                   "\"BakiyeT\" = ? WHERE \"Nosu\" = ?"),
                    {MoneySum::fromUnits(s.borc).value(), MoneySum::fromUnits(s.alacak).value(),
                     MoneySum::fromUnits(s.borc - s.alacak).value(), s.id});
        return int(off.size());
    });
}

} // namespace CardTotals
