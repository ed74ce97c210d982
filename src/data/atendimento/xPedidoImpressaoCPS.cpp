/*
 * Moves the shared company dataset to a health plan's company for the lifetime of an object and
 * puts it back when the object dies. The constructor notes the current company before switching,
 * because the destructor needs it to return.
 */
#include "data/atendimento/xPedidoImpressaoCPS.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

EmpresaDoPlano::EmpresaDoPlano(int convenio)
{
    if (!Dados || !Dados->Empresas)
        return;
    db::DataSet& e = *Dados->Empresas;
    if (!e.active())
        e.open();
    if (!e.isEmpty())
        anterior_ = e.field(QStringLiteral("CODIGO")).asInteger();
    const QVariant empresa = db::scalar(*Dados->conexoes().Fatura,
                                        QStringLiteral("SELECT EMPRESA FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                                        {{QStringLiteral("CONVENIO"), convenio}}, Dados->conexoes().TransFatura);
    // A plan with a null or zero company keeps the current one.
    if (!empresa.isNull() && empresa.toInt() != 0)
        Dados->MudaEmpresa(empresa.toInt());
}

EmpresaDoPlano::~EmpresaDoPlano()
{
    if (anterior_ == 0 || !Dados || !Dados->Empresas)
        return;
    try {
        db::DataSet& e = *Dados->Empresas;
        // Locates only when the dataset has left the noted company.
        if (e.isEmpty() || e.field(QStringLiteral("CODIGO")).asInteger() != anterior_)
            e.locate(QStringLiteral("CODIGO"), anterior_);
    } catch (...) {
        // Leaving a print: a failure here must not hide the print's own.
    }
}
