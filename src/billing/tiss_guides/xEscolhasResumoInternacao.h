// What the inpatient account window passes to its summary guides: the ticked periods of
// the stay and the print choices. The guides read these, never the window.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

// " Cobrança ": which charge flags the items print with.
enum class CobrancaResumo { Sim, Nao, Honorario, Bloqueado, SimHonorario, Todos };
// "Condensar?" of the procedures.
enum class CondensaResumo { Sim, Nao, Tudo };

// The item-type list of the window, in its order: "A - Aparelhos Especiais" to
// "X - Material e Medicamento".
constexpr int kTiposConta = 17;
// The letter of entry `i` ('A', 'C', 'D' …).
QChar LetraTipoConta(int i);

struct EscolhasResumoInternacao {
    int codigocps = 0;        // the attendance, key of its account
    QList<int> periodos;      // INTER2NO of the ticked periods
    std::array<bool, kTiposConta> tipos = {true, true, true, true, true, true, true, true, true,
                                           true, true, true, true, true, true, true, true};
    CobrancaResumo cobranca = CobrancaResumo::Sim;
    bool imprimirTudo = true;  // "Imprimir Tudo": no interval
    QDateTime inicio, fim;     // the interval, both ends included (fim to its minute's 59th second)
    CondensaResumo condensa = CondensaResumo::Nao;
    bool pacote = false;        // " Pacote ? " "Sim"
    bool profissional = false;  // " Profissional ? " "Sim"
};
