/*
 * Appends the given columns to a grid in list order, reading titles as UTF-8.
 */
#include "inpatient/nursing/xColunasGrade.h"

#include "platform/ui/DBGrid.h"

void AdicionaColunasEnf(ui::DBGrid& grade, std::initializer_list<ColunaGradeEnf> colunas)
{
    for (const ColunaGradeEnf& c : colunas)
        grade.addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
}
