// The table definitions a database carries (dulvet_tables), as a restored archive or another
// program may hold them: a definition is taken only whole and valid, writes back to itself, and
// gives index statements whose names stay quoted.
#include "FuzzTarget.h"
#include "store/AppError.h"
#include "store/CompanySchema.h"
#include "store/TableDef.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TableDef def;
    try {
        def = TableDef::fromJson(fuzzBytes(data, size));
    } catch (const AppError&) {
        return 0;
    }
    try {
        def.validate();
    } catch (const AppError&) {
        std::abort(); // a definition that was taken is a valid one
    }
    const TableDef again = TableDef::fromJson(def.toJson());
    if (again.toJson() != def.toJson() || again.fields.size() != def.fields.size()) std::abort();
    for (const SqlIndex& index : sqlIndexes(def)) {
        const QString statement = index.statement();
        if (!statement.contains(sqlName(index.name)) || !statement.contains(sqlName(index.table)))
            std::abort();
    }
    return 0;
}

std::vector<QByteArray> fuzzSeeds()
{
    std::vector<QByteArray> seeds;
    for (const TableDef& def : companyTableDefs())
        if (seeds.size() < 6) seeds.push_back(def.toJson());
    seeds.push_back(
        R"({"name":"X\"; DROP TABLE Cari; --","fields":[{"name":"Nosu","kind":"AutoInc"}]})");
    return seeds;
}
