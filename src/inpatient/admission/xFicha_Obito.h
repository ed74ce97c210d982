// The death notice "Informe de Obito" of the attendance current in the shared data
// module, with the patient's photo.
#pragma once

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Picture;
}  // namespace report

class TFicha_Obito : public report::Report {
public:
    TFicha_Obito();
    ~TFicha_Obito() override;

    report::Picture* Foto;   // the patient's newest "FOTO"
    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
};

// The attendance record's "&K-Ficha de Óbito": previewed.
void ImprimeFichaObito(int codigocps);
TFicha_Obito& FichaObito();
