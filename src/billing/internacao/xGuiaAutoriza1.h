// "GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO" (or "... PARA PRORROGAÇÃO DE INTERNAÇÃO"): the
// admission or extension guide of the treatment period Dados.Inter2 stands on, over the
// current records of the main data module. Kept by its first caller; each print clears
// what the previous one computed.
#pragma once

#include <QList>

#include "platform/report/Report.h"

namespace report {
class Band;
class Label;
}  // namespace report

class TGuiaAutoriza1 : public report::Report {
public:
    TGuiaAutoriza1();
    ~TGuiaAutoriza1() override;

    static TGuiaAutoriza1& Instancia();

    // Fills the labels from the current records and renders.
    void Prepara();
    // The procedure code as 99.99.999-9.
    static QString FormataCodigo(const QString& codigo);
    // The surgical admission box: the billing type sorts after "4" as text ("10" does not).
    static bool Cirurgica(const QString& fatura);

    report::Band* Titulo;
    report::Label *w_Titulo, *w_MedicoSol, *w_Cremeb, *w_Cid10, *w_Codigos, *w_NomeProcedimento, *w_tpacomod,
        *w_SenhaAut, *dt_inicio, *dt_fim;
    report::Label *w_Empresa, *w_Cnpj, *w_Endereco, *w_Cps, *w_Convenio, *w_Nome, *w_Matricula, *w_Nasc, *w_Cid,
        *w_DataFat, *w_Local, *w_Historico, *w_Diarias, *w_Usuario;
    QList<report::Label*> w_Tipo;    // the cross on "Internação" or "Prorrogação"
    QList<report::Label*> w_Tipo1;   // the cross on "Clinica" or "Cirurgica"

private:
    void QuickRepBeforePrint();
};
