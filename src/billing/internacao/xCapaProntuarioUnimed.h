// "PRONTUÁRIO - CAPA": the cover of an inpatient record for one attendance and one
// treatment period, with the accommodation, the process, the discharge reason and the
// pending areas crossed or written. Kept by its first caller; each print clears what the
// previous one computed.
#pragma once

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Band;
class Label;
}  // namespace report

class TCapaProntuarioUnimed : public report::Report {
public:
    TCapaProntuarioUnimed();
    ~TCapaProntuarioUnimed() override;

    static TCapaProntuarioUnimed& Instancia();

    // Opens the patient query for the attendance and the period's treatment.
    void Abre(int cps, int tratamento);
    // Fills the labels from the query and renders.
    void Prepara();

    db::DataSet* Paciente;
    report::Band* Titulo;
    report::Label *w_Apto, *w_Enf, *w_Uti, *w_ProcessoUti, *w_ProcessoCirurgico, *w_ProcessoAberta, *motivoalta,
        *QRLabel25, *w_ObsSim, *w_ObsNao, *w_Observacao, *w_Nome, *w_Convenio, *w_Prontuario, *w_Cps, *w_Entrada,
        *w_Saida, *w_Parcela, *w_Usuario;

private:
    void QuickRepBeforePrint();
};
