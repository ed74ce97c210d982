// "ADMISSÃO DE PACIENTE / ACOLHIMENTO": the triage of an attendance on one page, with its
// class (name and colour), the patient, the plan, the attendance date and the age then.
#pragma once

#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace report {
class Label;
class Shape;
}  // namespace report

class TFicha_AdmissaPacAcol : public report::Report {
public:
    TFicha_AdmissaPacAcol();
    ~TFicha_AdmissaPacAcol() override;

    QString CPS;   // the attendance whose triage prints

    std::unique_ptr<db::DataSet> CPSTRIAGEMREL;
    std::unique_ptr<db::DataSource> xCPSTRIAGEMREL;
    std::unique_ptr<db::DataSet> Paciente;   // follows CPSTRIAGEMREL's CODIGOPAC
    report::Shape* CorRisco;
    report::Label* NomeRisco;
    report::Label* Idade;

    // Opens the queries for CPS and renders; false when the attendance has no triage.
    bool Prepara();
    void Visualiza();

    static QString NomeDoRisco(int risco);

private:
    void AntesDoDetalhe();
};
