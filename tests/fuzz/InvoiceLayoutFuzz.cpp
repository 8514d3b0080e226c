// Invoice layout files (TfrmFtSatisP.ftr) as a disk or another program may leave them: the
// completeness check takes a layout whole or refuses it with its reason; one it takes prints.
#include "FuzzTarget.h"
#include "invoicing/InvoiceLayout.h"
#include "printing/ReportRenderer.h"
#include "store/AppError.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TfrmFtSatisP.ftr"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(fuzzBytes(data, size));
    }
    ReportDef def;
    try {
        def = readInvoiceLayoutFile(path);
    } catch (const AppError& e) {
        if (e.message() != QStringLiteral("Dizayn dosyası okunamadı")) {
            std::fprintf(stderr, "%s\n", e.what());
            std::abort();
        }
        return 0;
    }
    try {
        ReportRenderer renderer(def, nullptr);
        renderer.render();
    } catch (const AppError&) {
    }
    return 0;
}

std::vector<QByteArray> fuzzSeeds()
{
    InvoicePlan plan{{QStringLiteral("Title_H"), 290},
                     {QStringLiteral("Detail_H"), 20},
                     {QStringLiteral("Footer_H"), 140},
                     {QStringLiteral("Kodu"), QStringLiteral("E")},
                     {QStringLiteral("Cinsi"), QStringLiteral("E")},
                     {QStringLiteral("Cinsi_L"), 92}};
    const ReportDef def = builtInInvoiceLayout(
        plan, InvoiceLayoutSettings{}, QStringLiteral("#,##0.00"), QStringLiteral("#,##0.00"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seed.ftr"));
    writeInvoiceLayoutFile(path, def);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return {file.readAll(), "TPF0\x0bTfrmFtSatisP", "{}", "{\"version\": 1, \"bands\": []}"};
}
