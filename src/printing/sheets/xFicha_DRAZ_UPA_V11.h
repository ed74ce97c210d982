// The emergency unit's two-part sheet of the "FICHA PRONTO ATENDIMENTO" installations:
// the front, a pre-printed grid whose options the attendance's coded fields cross with
// an "X", and the prescription part with its hourly medication columns.
#pragma once

#include <QMap>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"
#include "printing/sheets/xGradeFicha.h"

class TFicha_DRAZ_UPA_V11 : public TFichaAtendimentoBase {
public:
    TFicha_DRAZ_UPA_V11();

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    GradeFicha grade;
    QMap<QString, report::Label*> cruzes;   // by coded field; "IDADE" the age group's
    report::Label *w_Medico = nullptr, *w_Cremeb = nullptr;
    report::Picture* logo2 = nullptr;
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};

// The option a coded field of the front crosses ("" for a value the grid has no box for).
QString OpcaoFichaUPA(const QString& campo, const QString& valor);

// "Parte 2": the prescription's and the medication times' columns, on two pages.
class TFicha_DRAZ_UPA_Prescricao_V1 : public TFichaAtendimentoBase {
public:
    // `segunda`: the second page of the part.
    explicit TFicha_DRAZ_UPA_Prescricao_V1(bool segunda = false);

    const bool segunda;
    report::Label *nome = nullptr, *codigopac = nullptr;
    report::Picture *logo1 = nullptr, *logo2 = nullptr, *logo3 = nullptr;

protected:
    void Preenche(const DadosFicha& d) override;
};

class TFicha_DRAZ_UPA_Prescricao_V1_2 : public TFicha_DRAZ_UPA_Prescricao_V1 {
public:
    TFicha_DRAZ_UPA_Prescricao_V1_2() : TFicha_DRAZ_UPA_Prescricao_V1(true) {}
};

// The front previewed (`direto`: printed), and the two pages of the prescription part
// previewed together; each of the current attendance.
void ImprimeFichaProntoAtendimento(bool direto = false);
void ImprimePrescricaoProntoAtendimento();
void LiberaFichasProntoAtendimento();
