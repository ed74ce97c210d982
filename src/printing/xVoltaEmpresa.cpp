/*
 * Remembers the current company's code on construction and locates that row again on destruction,
 * while a separate function switches to the user's report company. The guard must be created
 * before the switch, or it would remember the company switched to.
 */
#include "printing/xVoltaEmpresa.h"

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace impresso {

VoltaEmpresa::VoltaEmpresa(TDados& dados) : dados_(dados)
{
    if (dados.Empresas->active() && !dados.Empresas->isEmpty())
        codigo_ = dados.Empresas->field(QStringLiteral("CODIGO")).asInteger();
}

VoltaEmpresa::~VoltaEmpresa()
{
    // Zero means that no company row was current at construction, so there is nothing to go back
    // to.
    if (codigo_ == 0)
        return;
    try {
        if (dados_.Empresas->field(QStringLiteral("CODIGO")).asInteger() != codigo_)
            dados_.Empresas->locate(QStringLiteral("CODIGO"), codigo_);
    } catch (...) {
        // Nothing escapes a destructor; the next print reads the company it finds.
    }
}

void aplicaEmpresaDoRelatorio(TDados& dados)
{
    const QString empresaRel = BuscaParametroUsuario(QStringLiteral("CodEmpresaRel")).trimmed();
    if (empresaRel.isEmpty())
        return;
    bool ok = false;
    const int codigo = empresaRel.toInt(&ok);
    if (!ok)
        throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(empresaRel));
    dados.MudaEmpresa(codigo);
}

}  // namespace impresso
