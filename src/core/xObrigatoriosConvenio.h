// The preview of a health plan's required fields on the plan summary print. The plan
// dataset belongs to the main data module and the print to the scheduling desk, both
// above this library: they install themselves here when they are created.
#pragma once

#include <QString>
#include <functional>

namespace db {
class DataSet;
class Field;
}
namespace report {
class Memo;
class Report;
}

// The plan summary print (`TListaConvenio3`): its report, its memo `qrmObrigatorio`
// and the setter of its query's first parameter (the plan code).
struct ImpressaoListaConvenio {
    report::Report* relatorio = nullptr;
    report::Memo* qrmObrigatorio = nullptr;
    std::function<void(int codigoConvenio)> defineConvenio;
};
void DefineImpressaoListaConvenio(std::function<ImpressaoListaConvenio()> fornecedor);

// The main data module's plan dataset (`Dados.Convenio`, key CONVENIO).
void DefineConvenioDados(std::function<db::DataSet*()> fornecedor);

// Which fields of the plan dataset mark an attendance field (1) or a patient field (2).
// No field carries a mark unless the data module installs a reader.
void DefineMarcaCampoConvenio(std::function<int(const db::Field&)> marca);

// The two lines of the memo for the plan's current row: "CPS......: " and
// "Paciente.: ", each followed by the names of the marked fields whose value is "S",
// each name followed by ", "; an empty list reads "Sem campos obrigatórios personalizados".
QStringList LinhasObrigatoriosConvenio(db::DataSet& convenio);

// Positions the plan dataset on the plan (put back afterwards), fills the memo, passes
// the code to the print's query, sets its paper (config.ini, no title) and previews it.
void ImprimeObrigatoriosConvenio(int codigoConvenio);
