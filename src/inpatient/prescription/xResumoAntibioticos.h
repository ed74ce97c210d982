// The antibiotic courses of an attendance: consecutive calendar days of the same drug
// text make one course; its end is blank while the course reaches today.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct DiaAntibiotico {
    QDate dia;
    QString medicamento;
};

struct CursoAntibiotico {
    QString antibiotico;
    QString inicio;   // dd/mm/yy
    QString fim;      // dd/mm/yy, blank when the last day is today
    bool operator==(const CursoAntibiotico&) const = default;
};

// `dias`: the distinct (day, drug) pairs ordered by drug text and then day.
QList<CursoAntibiotico> ResumoAntibioticos(const QList<DiaAntibiotico>& dias, const QDate& hoje);

namespace db {
class DataSet;
}
class QTableWidget;

// The attendance's prescribed antibiotic lines (parameter CODIGOCPS): one row per
// prescription, day and line, drug first.
QStringList SelectAntibioticosPrescritos();
// The distinct (day, drug) pairs of the attendance's antibiotics, ordered by drug and day:
// what CursosAntibioticosDoAtendimento reads.
QStringList SelectDiasAntibioticos();
// The courses of the attendance from the distinct (day, drug) list `diasAntibioticos`
// (columns DATAHORA and MEDICAMENT, parameter CODIGOCPS), opened and closed here.
QList<CursoAntibiotico> CursosAntibioticosDoAtendimento(db::DataSet& diasAntibioticos, int codigocps, const QDate& hoje);
// The summary grid: drug, start and end, one row per course.
void MostraCursosAntibioticos(QTableWidget& grade, const QList<CursoAntibiotico>& cursos);
