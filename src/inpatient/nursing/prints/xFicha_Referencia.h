// "Ficha de Referência": page 1 of the referral sheet (patient, admission history,
// evolution, physical exam, vital signs, exams) of the main or a complementary referral.
#pragma once

#include "inpatient/nursing/prints/xDadosReferencia.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Picture;
class RichText;
}  // namespace report

class TFichaReferencia : public report::Report {
public:
    TFichaReferencia();
    ~TFichaReferencia() override;

    // The attendance, and the complementary referral's ID (0: the main referral).
    int CODIGOCPS = 0;
    int IdComplementar = 0;
    // Printed from the chart: the note under its cursor (0: the latest physician note).
    int EVOLUCAO = 0;
    DadosReferencia Dados_;

    report::Label *Paciente, *Identificacao, *Vitais;
    report::RichText *Historia, *Evolucao, *ExameFisico, *Exames;

private:
    void Carrega();
};

// "  Suspeita Diagóostica", conduct, medicines, transport, regulation, the physician's
// signature and the empty "CONTRA - REFERÊNCIA": page 2.
class TFichaReferencia2 : public report::Report {
public:
    TFichaReferencia2();
    ~TFichaReferencia2() override;

    int CODIGOCPS = 0;
    int IdComplementar = 0;
    DadosReferencia Dados_;

    report::Label *Paciente, *Transporte, *Profissional, *Crm;
    report::RichText *Suspeita, *Conduta, *Antibioticos, *Medicamentos;
    report::Picture* Assinatura;

private:
    void Carrega();
};

// The heading line of both pages: "PACIENTE", "CNS" and "Atendimento".
QString CabecalhoReferencia(const DadosReferencia& d, int codigocps);
