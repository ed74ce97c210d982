// "Síntese de Transferência": the bed moves of one admission (ward, date, time, bed) under
// the patient's name and the attendance code, with the user's name in a tinted footer.
// Kept by its first caller; the transfer-summary form gives its bed history.
#pragma once

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TRelSinteseTransf : public report::Report {
public:
    TRelSinteseTransf();

    static TRelSinteseTransf& Instancia();

    // The bed history (INTER4 with the ward's A_NOME and the bed's A_NOME1) and renders.
    void Prepara(db::DataSet* historico);

    report::Label *w_Paciente, *w_Prontuario, *w_Ala, *w_Data, *w_Hora, *w_Leito, *w_Usuario;

private:
    db::DataSet* historico_ = nullptr;
};
