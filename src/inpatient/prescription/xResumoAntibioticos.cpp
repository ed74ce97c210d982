#include "inpatient/prescription/xResumoAntibioticos.h"

QList<CursoAntibiotico> ResumoAntibioticos(const QList<DiaAntibiotico>& dias, const QDate& hoje)
{
    const auto texto = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); };
    QList<CursoAntibiotico> cursos;
    for (int i = 0; i < dias.size();) {
        const DiaAntibiotico& primeiro = dias.at(i);
        CursoAntibiotico curso{primeiro.medicamento, texto(primeiro.dia), primeiro.dia == hoje ? QString() : texto(primeiro.dia)};
        QDate ultimo = primeiro.dia;
        int j = i + 1;
        while (j < dias.size() && dias.at(j).medicamento == primeiro.medicamento && dias.at(j).dia == ultimo.addDays(1)) {
            ultimo = dias.at(j).dia;
            curso.fim = ultimo == hoje ? QString() : texto(ultimo);
            ++j;
        }
        cursos.append(curso);
        i = j;
    }
    return cursos;
}
