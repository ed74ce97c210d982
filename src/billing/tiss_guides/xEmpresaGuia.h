// The company that heads a guide: the one billing the plan, switched to for the print and
// put back, on every path, to the company the command found current.
#pragma once

#include <QString>

class TDados;

class EmpresaGuia {
public:
    explicit EmpresaGuia(TDados& d);
    ~EmpresaGuia();   // the company found current again
    EmpresaGuia(const EmpresaGuia&) = delete;
    EmpresaGuia& operator=(const EmpresaGuia&) = delete;

    // The plan's company (`d.Convenio` on the attendance's plan): its EMPRESA when 1 or
    // more; 0 or less, the first procedure-range rule of the plan holding the principal
    // code with a company above 0; empty, or no rule, changes nothing.
    void trocaPeloConvenio(const QString& principal);

private:
    TDados& d_;
    int encontrada_ = 0;
};
