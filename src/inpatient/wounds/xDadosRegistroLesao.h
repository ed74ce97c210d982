// What the wound screens share about a record: the professional's and patient's names
// under the header, the image-bank tag of the attendance, the go-to question, and the
// lesion rows with their calculated region name.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class QObject;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace wounds {

struct NomesRegistroLesao {
    QString medico;      // MEDICOS.A_NOME of the record's professional
    QString paciente;    // PACIENTE.A_NOME of the record's attendance
    QString codigopac;
    QString sexo;        // PACIENTE.SEXO: the body map's regions follow it
};

// Read on the data module's scratch query, which is closed afterwards; an empty value
// finds nothing.
NomesRegistroLesao NomesDoRegistroLesao(const QVariant& medico, const QVariant& codigocps);

// The image bank's tag of an attendance's record: "prontuario" and the key, or the word
// alone while the record has no attendance.
QString TagProntuarioLesao(const QVariant& codigocps);

// Adds the calculated `NomeParteCorpo` that names the row's PARTEDOCORPO (cut to `largura`).
void AdicionaNomeParteCorpo(db::DataSet& lesoes, int largura);

// "Ir Para" / "Codigo...": the code asked for, or nothing when the answer is empty, not
// above 0 or cancelled; a text that is no number is refused with its message.
std::optional<int> PerguntaIrPara();

// The wound-dressing lesion rows of the record current in `registro`, newest first.
db::DataSet* CriaLesoesCurativo(QObject* dono, db::DataSource* registro);

}  // namespace wounds
