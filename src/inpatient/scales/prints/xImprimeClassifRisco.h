// The print of an attendance's risk-classification sheet in the layout of the
// installation, for the questionnaire frame and the attendance record.
#pragma once

#include <QDate>
#include <QString>

struct PedidoFichaClassifRisco {
    double Cps = 0;
    int GrupoPai = 0;
    QDate Data;            // set: only that day's answers (standard layout)
    QString wData;
    QString wHora;
    QString wEnfermeiro;   // the two installation layouts
    QString TextoTopo;     // the main window's top caption (standard layout)
    bool direto = false;   // to the printer instead of the preview
};

void ImprimeFichaClassifRisco(const PedidoFichaClassifRisco& pedido);
