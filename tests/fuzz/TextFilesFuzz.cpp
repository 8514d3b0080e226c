// The installation's small text files as another program or a damaged disk may leave them: the
// VAT rate list (Kdv.ZR) and the notes page (Notlar.txt). What reads is written back and reads
// the same.
#include "FuzzTarget.h"
#include "invoicing/VatRates.h"
#include "store/AppError.h"
#include "store/NotesFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes = fuzzBytes(data, size);
    for (const QString& path : {VatRates::path(dir.path()), notesPath(dir.path())}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(bytes);
    }
    const QStringList rates = VatRates::read(dir.path());
    const std::vector<double> values = VatRates::values(rates);
    if (values.size() != size_t(rates.size())) std::abort();
    for (const QString& rate : rates)
        if (VatRates::text(rate).isEmpty()) std::abort(); // a listed rate is a number
    readNotes(dir.path());
    // Writing syncs to disk; every eighth input is enough to cover the round trip.
    static int inputs = 0;
    if (++inputs % 8 == 0) {
        try {
            VatRates::write(dir.path(), rates);
        } catch (const AppError&) {
            return 0;
        }
        if (VatRates::read(dir.path()) != rates) std::abort();
    }
    return 0;
}

std::vector<QByteArray> fuzzSeeds()
{
    return {"18\r\n8\r\n1\r\n", "0.5\n10\n20\n",
            "%18\n18,5\n\xEF\xBB\xBF"
            "1\n-1\n1e400\n",
            "Sat\xC4\xB1\xC5\x9F notlar\xC4\xB1\r\n\t* kasa\r\n"};
}
