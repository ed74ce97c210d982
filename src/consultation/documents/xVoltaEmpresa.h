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

}  // namespace impresso
