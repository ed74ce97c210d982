// The admission and AIH print forms the attendance tab prints, which belong to the
// admission and public-system billing subsystems: each owner assigns its member in its
// Liga...() installer. Unassigned, the command that prints it is disabled.
#pragma once

#include <QString>
#include <functional>

// What the attendance tab sets on the admission sheet of a private plan: its guide-type
// label and two fixed labels off, ward and bed empty, the main procedure given here.
struct PedidoFichaInter {
    int codigocps = 0;
    QString principal;
    bool direto = false;
};

// The SUS AIH report, first model: the requested procedure shown (MostraCampo 1) or not
// (0), the date and hour labels printed or not, the procedure name and code emptied.
struct PedidoLaudoAIH {
    int codigocps = 0;
    int MostraCampo = 0;
    bool datasHoras = true;
    bool direto = false;
};

struct GanchosImpressoesAtendimento {
    std::function<void(const PedidoFichaInter&)> FichaInter;
    // The public-plan admission sheets: the two-page pair, or the one-page sheet.
    std::function<void(int codigocps, bool direto)> FichaInterSUS, FichaInterSUSPac, FichaInterSUSPac1;
    // The AIH report in its first model, and the second model (its name and code emptied).
    std::function<void(const PedidoLaudoAIH&)> FichaInterSUSpe;
    std::function<void(int codigocps, bool direto)> LaudoAIH;
    // One physician's evolution (EVOLUCAOENF.EVOLUCAO) titled `titulo`.
    std::function<void(int evolucao, const QString& titulo, bool direto)> FichaEvolucaoR2;
};

GanchosImpressoesAtendimento& Ganchos_ImpressoesAtendimento();
