// The outpatient treatment guide ("GUIA DE TRATAMENTO AMBULATORIAL (GTA)"), A4 portrait:
// the company, the attendance and its patient on top, then areas to fill by hand and the
// signatures. The first page of the record's GTA print; TFicha_InterPROCESP is the second.
// Reads the current attendance and patient of the data module, and shows the current
// company without moving it.
#pragma once

#include <QString>

#include "platform/report/Report.h"

class CompostoCPS;
class TDados;

namespace report {
class Label;
class Picture;
}

class TFicha_GTA : public report::Report {
public:
    explicit TFicha_GTA(TDados& d);

    report::Label *w_medicosol = nullptr, *w_CaptionMedicoSol = nullptr, *W_ENDERECO = nullptr, *w_TELEFONE = nullptr,
                  *w_IDADE = nullptr;
    report::Picture* CabecalhoGO = nullptr;

private:
    void QuickRepBeforePrint();

    TDados& d_;
    QString xNomeMedico;   // MedicoSolicitanteNaGTA, read at each print
    struct Campo {
        report::Label* valor;
        int fonte;   // 0 attendance, 1 patient, 2 company, 3 logged-in user
        const char* campo;
    };
    std::vector<Campo> campos_;
};

// The header picture of a company in the state "GO": figuras/gta_go.png beside the
// program; missing, none.
QImage CabecalhoGTA();

// The record's GTA print: both pages, made for the record's duplex composite each time it
// prepares and kept by it.
void AdicionaFichaGTA(TDados& d, CompostoCPS& composto);
