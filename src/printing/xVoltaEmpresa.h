// What a print switches, it puts back: the current company found when the print began
// is current again on every way out.
#pragma once

class TDados;

namespace impresso {

class VoltaEmpresa {
public:
    explicit VoltaEmpresa(TDados& dados);
    ~VoltaEmpresa();
    VoltaEmpresa(const VoltaEmpresa&) = delete;
    VoltaEmpresa& operator=(const VoltaEmpresa&) = delete;

private:
    TDados& dados_;
    int codigo_ = 0;
};

// The user's CodEmpresaRel, when set, makes that company the current one for the A4
// print's heading; a value that is not a number stops the print with the conversion error.
void aplicaEmpresaDoRelatorio(TDados& dados);

}  // namespace impresso
