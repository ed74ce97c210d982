// What the wound screens show beside a record and how they set up their lesion rows: the
// professional's and patient's names under the header, the image-bank tag of the
// attendance, and the calculated region name of a lesion list.
#pragma once

#include <QString>
#include <QVariant>

namespace db {
class DataSet;
}

namespace wounds {

struct NomesRegistroLesao {
    QString medico;      // MEDICOS.A_NOME of the record's professional
    QString paciente;    // PACIENTE.A_NOME of the record's attendance
    QString codigopac;
};

// Read on the data module's scratch query, which is closed afterwards; an empty value
// finds nothing.
NomesRegistroLesao NomesDoRegistroLesao(const QVariant& medico, const QVariant& codigocps);

// The image bank's tag of an attendance's record: "prontuario" and the key, or the word
// alone while the record has no attendance.
QString TagProntuarioLesao(const QVariant& codigocps);

// Adds the calculated `NomeParteCorpo` that names the row's PARTEDOCORPO (cut to `largura`).
void AdicionaNomeParteCorpo(db::DataSet& lesoes, int largura);

}  // namespace wounds
