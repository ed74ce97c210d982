/*
 * Turns the days on which antibiotics were prescribed into courses of consecutive days and shows
 * them in a grid. CursosAntibioticosDoAtendimento reads the days from a dataset that carries the
 * select of SelectDiasAntibioticos, and ResumoAntibioticos joins them. The joining depends on that
 * select's order and on its having no repeated days.
 */
#include "inpatient/prescription/xResumoAntibioticos.h"

#include <QStringList>
#include <QTableWidget>

#include "platform/db/DataSet.h"

// Expects the days grouped by drug, ascending and without repeats. A drug on days 1, 2, 3 and 5
// gives two courses, 1 to 3 and 5 to 5. An end equal to `hoje` is left empty, as the course is
// still running.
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

namespace {
namespace WS_UNIDADE {
// An item reaches its products through its kit, so a kit with two antibiotics yields the item
// twice; the selects use DISTINCT for that.
const char* const kDeAntibioticos =
    "FROM NOTAMED2 N2 INNER JOIN NOTAMED N ON (N.A_NOTAMED = N2.A_NOTAMED) "
    "INNER JOIN PACOTE2 P ON (P.PACOTE = N2.A_KITS) INNER JOIN MATMED M ON (M.CODIGOMM = P.CODIGO)";
}  // namespace WS_UNIDADE
}  // namespace

QStringList SelectAntibioticosPrescritos()
{
    // The order goes by column position: 4 is the drug, 3 the day, newest first.
    return {QStringLiteral("SELECT DISTINCT N.A_NOTAMED, N.CODIGOCPS, CAST(N.DATAHORA AS DATE) AS DATAHORA, N2.MEDICAMENT, "
                           "N2.QUANTIDADE, N2.POSOLOGIA, N2.VIA, N2.SUSPENSO"),
            QString::fromLatin1(WS_UNIDADE::kDeAntibioticos),
            QStringLiteral("WHERE N.CODIGOCPS = :CODIGOCPS AND M.ANTIBIOTICO = 'S'"), QStringLiteral("ORDER BY 4, 3 DESC")};
}

QStringList SelectDiasAntibioticos()
{
    // The cast drops the time, so two prescriptions on one day count once. Ordering by drug, then
    // day, is what ResumoAntibioticos needs.
    return {QStringLiteral("SELECT DISTINCT CAST(N.DATAHORA AS DATE) AS DATAHORA, N2.MEDICAMENT"),
            QString::fromLatin1(WS_UNIDADE::kDeAntibioticos),
            QStringLiteral("WHERE N.CODIGOCPS = :CODIGOCPS AND M.ANTIBIOTICO = 'S'"), QStringLiteral("ORDER BY 2, 1")};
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
    // Rows beyond the new count are removed with their items; the grid owns the items set below.
    grade.setRowCount(int(cursos.size()));
    for (int i = 0; i < cursos.size(); ++i) {
        grade.setItem(i, 0, new QTableWidgetItem(cursos.at(i).antibiotico));
        grade.setItem(i, 1, new QTableWidgetItem(cursos.at(i).inicio));
        grade.setItem(i, 2, new QTableWidgetItem(cursos.at(i).fim));
    }
}
