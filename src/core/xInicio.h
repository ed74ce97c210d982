// The program's start-up order. The entry supplies how each process-wide object is
// made (the libraries above this one are linked only into the program); this runs them
// in the fixed order around the splash window and then the message loop.
#pragma once

#include <QString>
#include <functional>

extern const QString TituloAplicacao;   // "KALDORIN - Sistema de Atendimento Médico"

struct EtapasInicio {
    // Makes SGBD; false when the main database could not be configured.
    std::function<bool()> SGBD;
    std::function<void()> Dados, DadosCPSMED, Principal;
    std::function<void()> DadosFinanceiro, TabFiltro, TabFiltroAlmoxa, DadosEscalas;
    std::function<void()> Consulta, Senha;
    // Shows the main window and runs the message loop; returns the exit code.
    std::function<int()> Executa;
};

// Runs the start-up and then the loop. A step left empty is skipped. An exception in a
// step goes to the central error handler and ends the start-up: what the later steps
// need does not exist. Returns the loop's code, or 1 when the start-up stopped.
int IniciaPrograma(const EtapasInicio& etapas);
