/*
 * Builds three sample cable rows in memory and writes a list of such rows to STUDCAB.DBF in a
 * given folder. The design functions return independent values, With derives a variant from one of
 * them, and WriteStudyCables stores the rows through the table layer. The table is created from
 * the catalogue's fields first, then opened, filled row by row and closed.
 */
#include "study_cable_fixture.h"

#include "platform/xbase/table.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/xbase_table_cables.h"

namespace q7rova::testing_fixtures {

// Overlays the changes on a copy, so the source design stays as it was: a name already present
// gets the new value, another name is added. A column can be set to 0 this way but not made blank,
// because no entry is dropped from the map.
StudyCableRow StudyCableRow::With(const std::map<std::string, double>& changes) const
{
    StudyCableRow row = *this;
    for (const auto& [name, value] : changes)
        row.numbers[name] = value;
    return row;
}

StudyCableRow SingleCoreDesign()
{
    return {"ST1", 2, "SC1",
            {{"NUMBCON", 1}, {"INSTALL", 4}, {"CONDMAT", 2}, {"CONDCON", 2}, {"INSTYP", 12}, {"SHEAMAT", 1},
             {"JACKMAT", 4}, {"INSUSHI", 2}, {"CONDIAM", 0.018}, {"CONSHDI", 0.0196}, {"INSUDIA", 0.0236},
             {"INSHIDI", 0.0246}, {"INSSHTH", 0.0005}, {"SHEATHDI", 0.0266}, {"JACKDIA", 0.03}, {"OVERDIAM", 0.03},
             {"VOLTAGE", 15000}}};
}

StudyCableRow ThreeCoreDesign()
{
    return {"ST1", 2, "TC1",
            {{"NUMBCON", 3}, {"INSTALL", 4}, {"CONDMAT", 1}, {"CONDCON", 2}, {"INSTYP", 12}, {"INSUSHI", 1},
             {"CONSHDI", 0.0154}, {"CONSPAC", 0.0236}, {"CINSSHTH", 0.002}, {"INSSHTH", 0.004}, {"OVERSHEATH", 5},
             {"OVSHETDI", 0.056}, {"ARMREIN", 1}, {"WIARMDIA", 0.061}, {"ARMBED", 1}, {"JACKDIA", 0.058},
             {"OVERDIAM", 0.065}, {"VOLTAGE", 11000}}};
}

StudyCableRow PipeTypeDesign()
{
    return {"ST1", 2, "PT1",
            {{"NUMBCON", 3}, {"INSTALL", 1}, {"PIPCONFI", 2}, {"CONDMAT", 1}, {"INSTYP", 4}, {"SKIDCON", 2},
             {"INSUDIA", 0.045}, {"SKINEUDI", 0.05}, {"PIPEMAT", 1}, {"DUPIINDI", 0.2}, {"DUPIOTDI", 0.22},
             {"OVERDIAM", 0.05}, {"VOLTAGE", 138000}}};
}

void WriteStudyCables(const std::filesystem::path& folder, const std::vector<StudyCableRow>& rows)
{
    using namespace velcor::tables;
    // This path must name the same file as DatabaseName plus TableName below, through which the
    // table is opened.
    platform::xbase::Table::Create((folder / "STUDCAB.DBF").string(), DbfFields(StudCabCatalogue()));
    ApolloTable file;
    file.DatabaseName = QString::fromStdString(folder.string()) + u'/';
    file.TableName = QStringLiteral("STUDCAB.DBF");
    TDBXBaseTableStudCab table;
    // The table is given the address of file, so file is declared first and is destroyed after it.
    table.SetXBaseApolloTableConnect(&file);
    table.SetExclusive(true);
    table.Open();
    for (const StudyCableRow& row : rows) {
        table.Append();
        table.SetIdStudy(QString::fromStdString(row.idStudy));
        table.SetExecuNo(row.execuNo);
        table.SetIdCab(QString::fromStdString(row.idCab));
        for (const auto& [name, value] : row.numbers)
            table.SetColumnValue(QString::fromStdString(name), value);
        table.Post();
    }
    table.Close();
}

}  // namespace q7rova::testing_fixtures
