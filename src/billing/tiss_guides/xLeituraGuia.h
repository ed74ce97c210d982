// What the guide computations read alike: a column of a dataset's current row, an
// installation parameter and its "S" switch, and private bound queries on the main
// database whose rows come by column name (the shared lists stay on their rows).
#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

class TDados;

namespace db {
class DataSet;
}

// The column as text; empty for a closed or empty dataset or an unknown column.
QString CampoDaGuia(db::DataSet& ds, const char* campo);
// The column as text without its surrounding blanks; empty for an unknown column.
QString TextoDaGuia(db::DataSet& ds, const char* campo);
// The column as the guides print it: a date and time on 30/12/1899 (a time of day as it is
// stored) as its time (hh:mm), any other as its day (dd/MM/yyyy), a date as its day, the rest
// as text; empty for an unknown or null column.
QString ImpressoDaGuia(db::DataSet& ds, const char* campo);
// Binds the query's parameter `nome` when the query has one.
void LigaSeHouver(db::DataSet& ds, const char* nome, const QVariant& valor);
// The parameter is "S" (blanks and letter case aside).
bool ParametroLigadoDaGuia(const char* chave);
// The parameter is "S" exactly as stored: blanks or a lower-case "s" leave it off.
bool ParametroSimDaGuia(const char* chave);
// Every row, or the first (empty when none), of a query with its values bound; engine
// errors reach the caller.
std::vector<QVariantMap> LinhasDaGuia(TDados& d, const QString& sql, const QVariantMap& valores = {});
QVariantMap PrimeiraDaGuia(TDados& d, const QString& sql, const QVariantMap& valores = {});
// The description of the product `PLANO` of the attendance `d.CPS1` stands on, in its
// plan; empty without one.
QString PlanoDoAtendimentoDaGuia(TDados& d);
