// The patient cards of the registry's card button, by the workstation's layout:
// TMostraCartao (the A5 identification card with the results-site password and a blank
// appointment grid), TMostraCartao1 and TMostraCartaoPaciente (A4 identification
// sheets). All print the patient the shared dataset stands on and the current company.
#pragma once

#include <memory>
#include <vector>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TMostraCartao : public report::Report {
public:
    TMostraCartao();
    // Fills the card from the shared datasets and renders it.
    void Prepara();

private:
    std::vector<std::pair<report::Label*, const char*>> pacientes_;   // label, patient column
    report::Label *w_Empresa, *w_Operador;
};

class TMostraCartao1 : public report::Report {
public:
    TMostraCartao1();
    void Prepara();

    report::Label* W_NOME;

private:
    std::vector<std::pair<report::Label*, const char*>> pacientes_;
    report::Label *w_Empresa, *w_Civil, *w_Data;
};

class TMostraCartaoPaciente : public report::Report {
public:
    TMostraCartaoPaciente();
    ~TMostraCartaoPaciente() override;
    // Positions the main data module's plan list on the patient's plan and ConvPlano on
    // the patient's plan product, then fills and renders.
    void Prepara();

    std::unique_ptr<db::DataSet> ConvPlano;   // codigo, descricao, observacao of the patient's plan
    report::Label *W_NOME, *W_CIVIL, *w_Convenio, *w_Plano;

private:
    std::vector<std::pair<report::Label*, const char*>> pacientes_;
    std::vector<std::pair<report::Label*, const char*>> empresa_;
};

// The marital-status text of the identification sheet for CIVIL "1" to "5"; empty for
// any other value.
QString TextoCivilCartao(const QString& civil);
