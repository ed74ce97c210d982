// What the prescription window asks of forms and rules that other libraries (or later
// work) provide: each is assigned in the installer of the library that owns it, and a
// command whose hook is unassigned stays disabled.
#pragma once

#include <QString>
#include <functional>

class TCad_NotaMed;

struct GanchosNotaMed {
    using Comando = std::function<void(TCad_NotaMed&)>;
    // Bottom bar.
    Comando Imprime, ImprimeExames, ImprimeParcial, Copia, Trava, Assina, Apache, FNP, FichaCCIH,
        RelatorioAntibiotico, OPME, FichaSinaisVitais, FichaHemo, GuardaModelo, Ajuda;
    // A new prescription from a template (its prescription's number).
    std::function<void(TCad_NotaMed&, int prescricao)> AplicaModelo;
};

GanchosNotaMed& Ganchos_NotaMed();
