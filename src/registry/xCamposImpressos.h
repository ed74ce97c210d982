// What the patient prints read of the shared patient and company datasets: a column's
// text (dates as "dd/mm/yyyy"), empty when the dataset stands on no row or lacks it.
#pragma once

#include <QString>

namespace db {
class DataSet;
}

QString CampoImpresso(db::DataSet* dataSet, const char* coluna);
QString CampoPacienteImpresso(const char* coluna);
QString CampoEmpresaImpresso(const char* coluna);
