// The pharmacy's installer, called by the program's entry after the main data module is
// made: the workstation's stock room from the command line, and the kit and generics
// lookups given to the prescription's and the consultation desk's hooks.
#pragma once

#include <QDate>
#include <QStringList>

class QWidget;

void LigaFarmacia();

// The stock room a workstation works for: the program's first argument when it is a whole
// number ("3"), else 0 (none given, or a word such as "UPDATE").
int EstoqueDaLinhaDeComando(const QStringList& argumentos);

// The kit lookup as the prescription opens it (prices of the attendance's plan when the
// installation shows kit prices): the kit chosen, 0 when none.
int EscolheKitPrescricao(QWidget* dono);

// The kit lookup with the launch date and the professional, as the desks that post a kit
// open it: it starts on `lancamento` and prices the kits for `convenio`.
struct EscolhaDeKit {
    int pacote = 0;       // 0: none chosen
    int quantidade = 1;
    int medico = 0;       // the professional typed in it; 0: none
    QDate lancamento;
};
EscolhaDeKit EscolheKitLancamento(QWidget* dono, const QDate& lancamento, int convenio);
