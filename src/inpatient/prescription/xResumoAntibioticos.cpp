#include "inpatient/prescription/xResumoAntibioticos.h"

#include <QTableWidget>

#include "platform/db/DataSet.h"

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

QList<CursoAntibiotico> CursosAntibioticosDoAtendimento(db::DataSet& diasAntibioticos, int codigocps, const QDate& hoje)
{
    diasAntibioticos.close();
    diasAntibioticos.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    diasAntibioticos.open();
    QList<DiaAntibiotico> dias;
    for (diasAntibioticos.first(); !diasAntibioticos.eof(); diasAntibioticos.next())
        dias.append({diasAntibioticos.field(QStringLiteral("DATAHORA")).asDate(),
                     diasAntibioticos.field(QStringLiteral("MEDICAMENT")).asString()});
    diasAntibioticos.close();
    return ResumoAntibioticos(dias, hoje);
}

void MostraCursosAntibioticos(QTableWidget& grade, const QList<CursoAntibiotico>& cursos)
{
    grade.setRowCount(int(cursos.size()));
    for (int i = 0; i < cursos.size(); ++i) {
        grade.setItem(i, 0, new QTableWidgetItem(cursos.at(i).antibiotico));
        grade.setItem(i, 1, new QTableWidgetItem(cursos.at(i).inicio));
        grade.setItem(i, 2, new QTableWidgetItem(cursos.at(i).fim));
    }
}
