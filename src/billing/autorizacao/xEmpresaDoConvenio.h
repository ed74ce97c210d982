// The company a plan belongs to made current for one print, and the company that was
// current put back when the print ends, on every path.
#pragma once

#include <QVariant>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

class EmpresaDoConvenio {
public:
    EmpresaDoConvenio(TDados& dados, const QVariant& plano) : d_(dados)
    {
        const int empresa = agenda::Valor(d_, QStringLiteral("SELECT EMPRESA FROM CONVENIO WHERE CONVENIO = :C"),
                                          {{QStringLiteral("C"), plano}})
                                .toInt();
        if (empresa <= 0)
            return;
        antes_ = d_.Empresas->active() && !d_.Empresas->isEmpty()
                     ? d_.Empresas->field(QStringLiteral("CODIGO")).asInteger()
                     : 1;
        d_.MudaEmpresa(empresa);
        mudou_ = true;
    }
    ~EmpresaDoConvenio()
    {
        if (!mudou_)
            return;
        try {
            d_.MudaEmpresa(antes_);
        } catch (...) {
            // A destructor may not throw; the next company switch reads the record anew.
        }
    }
    EmpresaDoConvenio(const EmpresaDoConvenio&) = delete;
    EmpresaDoConvenio& operator=(const EmpresaDoConvenio&) = delete;

private:
    TDados& d_;
    int antes_ = 1;
    bool mudou_ = false;
};
