// "FICHA DE IDENTIFICAÇÃO": the patient of the current appointment on one A4 landscape
// page: name, contact, birth date and age, address, parents, documents, sex and marital
// status and the registry observation. The company record drives the report, so the
// sheet prints once.
#pragma once

#include <QString>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class DataText;
}  // namespace report

// "Feminino" / "Masculino" / "Sexo não informado", then the marital status of CIVIL "1".."5".
QString SexoEstadoCivil(const QString& sexo, const QString& civil);

class TFichaATDBRUQ : public report::Report {
public:
    TFichaATDBRUQ();
    ~TFichaATDBRUQ() override;

    std::unique_ptr<db::DataSet> Pac;   // the PACIENTE row of :codigopac
    report::Label* w_Rodape1 = nullptr;   // set by the caller: company name and web address
    report::Label *w_Idade = nullptr, *w_Rodape6 = nullptr, *w_SexoEstadoCivil = nullptr;
    report::Label *RotuloEmail = nullptr, *Email = nullptr, *RotuloTelefoneEmpresa = nullptr,
                  *TelefoneEmpresa = nullptr, *RotuloCNPJ = nullptr, *CNPJ = nullptr;
    report::DataText *Telefone = nullptr, *Celular = nullptr;
};
