// The forms of higher subsystems that the admission note opens. Their libraries assign
// these in their installers; unassigned, the command that needs one is disabled.
#pragma once

#include <QString>
#include <functional>

class QMdiArea;

// What the AIH requested-procedure editor receives when opened from the note (origin
// "A"): it fills the AIH's clinical history and diagnostic results from these texts
// while its own are still empty.
struct AberturaAIHAdmissao {
    int codigocps = 0;
    QString historico;            // the note's HISTORICO
    QString resultados;           // the note's RPD
    bool cidSomenteLeitura = false;   // CIDPROCAIH "S": no "Busca CID", both CID fields read-only
};

// Opens (creating once) the AIH editor `TAihpROC` as a maximised child of `area` (may
// be null when the note itself is not in an area).
std::function<void(QMdiArea* area, const AberturaAIHAdmissao& abertura)>& AbreAihpROCAdmissao();
