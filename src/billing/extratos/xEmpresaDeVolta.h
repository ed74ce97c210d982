// The company current when a print began, made current again when it ends, on every path:
// the prints that show the plan's billing company switch to it and must not leave it.
#pragma once

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace extrato {

class EmpresaDeVolta {
public:
    explicit EmpresaDeVolta(TDados& d) : d_(d)
    {
        if (!d_.Empresas->active())
            d_.Empresas->open();
        encontrada_ = d_.Empresas->isEmpty() ? 0 : d_.Empresas->field(QStringLiteral("CODIGO")).asInteger();
    }
    ~EmpresaDeVolta()
    {
        try {
            if (encontrada_ > 0)
                d_.MudaEmpresa(encontrada_);
        } catch (...) {
            // A destructor must not throw; the company stays where it stands.
        }
    }
    EmpresaDeVolta(const EmpresaDeVolta&) = delete;
    EmpresaDeVolta& operator=(const EmpresaDeVolta&) = delete;

    // The plan's billing company made current (its EMPRESA, when set).
    void MudaParaEmpresaDoConvenio()
    {
        const db::Field& empresa = d_.Convenio->field(QStringLiteral("EMPRESA"));
        if (!empresa.isNull() && empresa.asInteger() >= 1)
            d_.MudaEmpresa(empresa.asInteger());
    }

private:
    TDados& d_;
    int encontrada_ = 0;
};

}  // namespace extrato
