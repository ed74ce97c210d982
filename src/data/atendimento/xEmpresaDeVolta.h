// The company current when a print began, made current again when it ends, on every path:
// the prints that show the plan's billing company switch to it and must not leave it.
#pragma once

#include <QString>

#include <optional>

class TDados;

class EmpresaDeVolta {
public:
    explicit EmpresaDeVolta(TDados& d);
    ~EmpresaDeVolta();   // the company found current again
    EmpresaDeVolta(const EmpresaDeVolta&) = delete;
    EmpresaDeVolta& operator=(const EmpresaDeVolta&) = delete;

    // The company of the plan on `Convenio`'s row: its EMPRESA when 1 or more; else nothing.
    void trocaPeloConvenio();
    // As above; when the plan's EMPRESA is 0 or less, the first procedure-range rule of the
    // plan holding `principal` with a company above 0. Empty, or no rule, changes nothing.
    void trocaPeloConvenio(const QString& principal);
    // The company of plan `convenio`, read by its key, without moving `Convenio`.
    void trocaPeloPlano(int convenio);

private:
    TDados* d_;
    int encontrada_ = 0;
};

// The company of the plan on `d.Convenio`'s row made current: its EMPRESA when 1 or more;
// when 0 or less, the first procedure-range rule of the plan holding `principal` with a
// company above 0. Empty, or no rule, changes nothing. Nothing is put back.
void TrocaPelaEmpresaDoConvenio(TDados& d, const QString& principal);

// The billing company of plan `convenio` for as long as a print lives (the global data
// module; none, nothing happens).
class EmpresaDoPlano {
public:
    explicit EmpresaDoPlano(int convenio);

private:
    std::optional<EmpresaDeVolta> volta_;
};
