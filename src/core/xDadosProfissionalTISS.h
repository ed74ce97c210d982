// A professional's data as the TISS guides print it.
#pragma once

#include <QString>
#include <array>

namespace db {
class Database;
}

// 0 name, 1 council code, 2 council number, 3 council state code, 4 occupation code
// (CBO), 5 CPF, 6 the code under which the provider is contracted by the plan.
using DadosTISS = std::array<QString, 7>;

// What the guide needs of the current plan (Dados.Convenio) and company (Dados.Empresas).
struct ContextoTISS {
    int fromConvenio = 0;   // the plan's kind
    QString codCred;        // CODCRED, the provider's code at plans of kind 6
    QString cnpjEmpresa;    // the company's CNPJ
};

// Fills `dados` from the professional's MEDICOS row. Without a CBO of its own the
// professional takes the one of the given specialty (or of its own specialty when no
// code is given); none found shows the warning "Especialidade sem definição de C.B.O.
// Cód da Especialidade: " with the code (or the description) and leaves element 4 empty.
void DadosProfissionalTISS(db::Database& banco, const ContextoTISS& contexto, const QString& codigoProfissional,
                           const QString& codigoEspecialidade, const QString& especialidade, DadosTISS& dados);
