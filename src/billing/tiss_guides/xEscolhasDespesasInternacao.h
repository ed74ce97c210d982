// What the inpatient account window chose for the print of its guides: the stay, the
// selected treatment periods, the item kinds ticked, the charge state, the interval and
// the merging of materials and drugs, the layout and the packages when the window decided
// them; and where the guide goes.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct EscolhasDespesasInternacao {
    int codigoint = 0;               // the stay (the attendance key)
    std::vector<int> periodos;       // INTER2NO of the selected periods
    QStringList tipos;               // the first letters of the ticked kinds ("A", "D", "X" ...)
    enum class Cobranca { Sim, Nao, Honorario, Bloqueado, SemHonorario, Todos } cobranca = Cobranca::Sim;
    bool imprimirTudo = true;        // "Imprimir Tudo": no interval
    QDateTime inicio, fim;           // the interval of the items
    bool condensaMatMed = true;      // "Mat/Med" on its first option
    bool direto = false;             // "Direto para Impressora"
    QString salvarArquivo;           // a PDF file name: the guide goes there
    // The layout the window chose for its plan; none: the current plan's TISS version decides.
    enum class Layout { Antigo, Tiss030200 };
    std::optional<Layout> layout;
    // Packages (kind X) left out of the service items; none: the current plan's setting decides.
    std::optional<bool> retiraPacote;
};
