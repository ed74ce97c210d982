/*
 * Switches the current company for the time of a print: the constructor notes the one in force,
 * opening the dataset if needed, trocaPeloConvenio may change it, and the destructor changes it
 * back even when the print ends in an exception.
 */
#include "billing/tiss_guides/xEmpresaGuia.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

EmpresaGuia::EmpresaGuia(TDados& d) : d_(d)
{
    if (!d_.Empresas->active())
        d_.Empresas->open();
    // 0 stands for no company found, and the destructor then switches nothing.
    encontrada_ = d_.Empresas->isEmpty() ? 0 : d_.Empresas->field(QStringLiteral("CODIGO")).asInteger();
}

EmpresaGuia::~EmpresaGuia()
{
    try {
        if (encontrada_ > 0)
            d_.MudaEmpresa(encontrada_);
    } catch (...) {
        // A destructor must not throw; the company stays where it stands.
    }
}

void EmpresaGuia::trocaPeloConvenio(const QString& principal)
{
    db::Field& empresa = d_.Convenio->field(QStringLiteral("EMPRESA"));
    if (empresa.isNull())
        return;
    if (empresa.asInteger() >= 1) {
        d_.MudaEmpresa(empresa.asInteger());
        return;
    }
    // An EMPRESA of 0 or less leaves the choice to the plan's ranges; where several hold the code,
    // the lowest INDICE wins.
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 EMPRESA FROM SERVCONVENIO\n"
                            "WHERE CONVENIO = :CONVENIO AND CODIGOAMB1 <= :PRINCIPAL AND CODIGOAMB2 >= :PRINCIPAL AND EMPRESA > 0\n"
                            "ORDER BY INDICE"));
    q.param(QStringLiteral("CONVENIO")).setValue(d_.Convenio->field(QStringLiteral("CONVENIO")).value());
    q.param(QStringLiteral("PRINCIPAL")).setValue(principal);
    q.execute();
    if (q.next()) {
        const int regra = q.value(0).toInt();
        q.close();
        d_.MudaEmpresa(regra);
    }
}
