// Scale barcodes as a scanner sends them, read under settings as Users.ini may hold them: the
// first bytes give the settings, the rest is the code. A reading keeps to what the code says.
#include "FuzzTarget.h"
#include "invoicing/InvoiceMath.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) return 0;
    ScaleSettings settings;
    settings.on = data[0] & 1;
    settings.kodBoyu = int(int8_t(data[1]));
    settings.boyu = int(int8_t(data[2]));
    settings.agirlikBoyu = int(int8_t(data[3]) % 32);
    settings.agirlikBoleni = (data[0] >> 1) == 0 ? 0.0 : std::pow(10.0, (data[0] >> 1) % 8);
    const QString code = QString::fromUtf8(fuzzBytes(data + 4, size - 4));
    const std::optional<ScaleReading> reading = DecodeScaleBarcode(settings, code);
    if (!reading) return 0;
    if (!settings.on || !settings.usable()) std::abort();
    if (code.size() != settings.boyu || !code.startsWith(reading->code)) std::abort();
    if (!std::isfinite(reading->quantity) || reading->quantity < 0) std::abort();
    return 0;
}

std::vector<QByteArray> fuzzSeeds()
{
    return {QByteArray("\x07\x07\x0D\x05", 4) + "2700010012345",
            QByteArray("\x05\x02\x0D\x05", 4) + "2912345678901",
            QByteArray("\x03\x07\x0C\x05", 4) + "27000100١٢٣"};
}
