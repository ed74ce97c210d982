// "&G - Impressão de Etiquetas AMB": the outpatient label on letter paper, one block per row
// of the shared patient: code and name, address, birth date and identity, plan, telephone
// and registration.
#pragma once

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
}

class TEtiquetaPac2 : public report::Report {
public:
    explicit TEtiquetaPac2(TDados& dados);
    report::Label *Codigo, *Nome, *Endereco, *Nascimento, *RG, *Convenio, *Telefone, *Matricula;

    // "ENDERECO, CIDADE/UF", then " - CEP" when the postal code is set.
    static QString LinhaEndereco(const QString& endereco, const QString& cidade, const QString& uf, const QString& cep);

private:
    void preencheLinha();
    TDados& dados_;
};
