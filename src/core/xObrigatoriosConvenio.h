// The preview of a health plan's required fields on the plan summary print. The plan
// dataset belongs to the main data module and the print to the scheduling desk, both
// above this library: they assign the hooks below in their installers. While either of
// the first two is unassigned the print is not available.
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
std::function<ImpressaoListaConvenio()>& FornecedorImpressaoListaConvenio();

// The main data module's plan dataset (`Dados.Convenio`, key CONVENIO).
std::function<db::DataSet*()>& FornecedorConvenioDados();

// Which fields of the plan dataset mark an attendance field (1) or a patient field (2).
// No field carries a mark unless the data module installs a reader.
std::function<int(const db::Field&)>& MarcaCampoConvenio();

// The two lines of the memo for the plan's current row: "CPS......: " and
// "Paciente.: ", each followed by the names of the marked fields whose value is "S",
// each name followed by ", "; an empty list reads "Sem campos obrigatórios personalizados".
QStringList LinhasObrigatoriosConvenio(db::DataSet& convenio);

// Positions the plan dataset on the plan (put back afterwards), fills the memo, passes
// the code to the print's query, sets its paper (config.ini, no title) and previews it.
void ImprimeObrigatoriosConvenio(int codigoConvenio);
