// The check boxes of the statement's authorization block, drawn as captions: each starts
// unmarked ("[      ] 6-SADT") and is marked by the blanks inside its brackets becoming
// "  X  " ("[  X  ] 6-SADT"), by the attendance's accommodation, type, attendance kind and
// discharge reason.
#pragma once

#include <QString>
#include <QStringList>

namespace extrato {

struct DadosCaixas {
    QString tipoAcomodacao;   // CPS1.TIPOACOMODACAO
    QString aTipo;            // CPS1.A_TIPO
    QString tipoAtend;        // CPS1.TIPOATEND
    QString tipoAtend1;       // CPS1.TIPOATEND1
    bool naoMudarTipoAtend = false;   // the plan's NaoMudarTipoAtend "S"
    QString motivo;           // CPS1.MOTIVO
};

struct Caixas {
    QStringList atendimento;   // "3-Assistência Domiciliar" ... "Ambulatório Oncologia"
    QStringList acomodacao;    // "1 - Enfermaria", "2 - Quarto Individual"
    QString parcela;           // "[  X  ] Sim    [    ] Não" or the other way
    QStringList alta;          // "12-Médica" ... "15-Por Transfêrencia"
};

Caixas MarcaCaixas(const DadosCaixas& dados);

// The outpatient account statement's boxes: by TIPOATEND only (K also Cirurgico when
// `hospitalDiaCirurgico`), accommodation and 8-Internação never ticked, and the discharge
// reasons 1, 2 and 3 (any other reason ticks none).
Caixas MarcaCaixasConta(const QString& tipoAtend, const QString& motivo, bool hospitalDiaCirurgico);

}  // namespace extrato
