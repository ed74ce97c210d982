// The print of an attendance's risk-classification sheet in the layout of the
// installation, for the questionnaire frame and the attendance record.
#pragma once

#include <QDate>
#include <QString>
#include <memory>

namespace report {
class Report;
}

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

// The sheet of the installation's layout prepared for the attendance's record package (of
// the Lumbra layout its front page), which keeps it while the package prints.
std::unique_ptr<report::Report> FichaClassifRiscoDoPacote(const PedidoFichaClassifRisco& pedido);
