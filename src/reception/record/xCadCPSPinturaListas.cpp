// The cells of the record's day list and requested exams: odd rows striped, the selection in
// the system's colours, the risk class as a solid block of its colour.
#include <QApplication>
#include <QPalette>

#include "data/xPrincipalDesenho.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

void TCad_CPS::DBGrid1DrawColumnCell(ui::DBGrid& grade)
{
    const QPalette paleta = QApplication::palette();
    grade.setSelectionColors(paleta.color(QPalette::Highlight), paleta.color(QPalette::HighlightedText));
    ui::DBGrid* g = &grade;
    db::DataSet* lista = priv->ListaPaciente;
    grade.setCellStyle([g, lista](int linha, int coluna, ui::CellStyle& estilo) {
        // 1. The record number is the row + 1: odd record numbers are striped.
        if ((linha + 1) % 2 == 1) {
            estilo.background = QColor(191, 228, 242);
            estilo.foreground = QColor(Qt::black);
        }
        // 4. Only the day list has a risk class; its cell shows the colour and no text.
        const db::Field* campo = g->gridModel()->fieldOf(coluna);
        if (g->dataSet() == lista && campo &&
            campo->fieldName().compare(QLatin1String("GRAVIDADE"), Qt::CaseInsensitive) == 0)
            estilo.background = estilo.foreground = desenholistas::CorGravidade(campo->asString());
    });
}
