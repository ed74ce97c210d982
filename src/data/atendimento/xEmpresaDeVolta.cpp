/*
 * Switches the current company to the one a plan names and later returns to the one found before.
 * EmpresaDeVolta notes the CODIGO on the Empresas row when made, switches through MudaEmpresa, and
 * its destructor goes back to the noted row with a plain locate. TrocaPelaEmpresaDoConvenio only
 * switches, so a caller who wants the way back needs the guard.
 */
#include "data/atendimento/xEmpresaDeVolta.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

EmpresaDeVolta::EmpresaDeVolta(TDados& d) : d_(&d)
{
    if (!d_->Empresas->active())
        d_->Empresas->open();
    // With no company row the note stays 0, and the destructor then restores nothing.
    encontrada_ = d_->Empresas->isEmpty() ? 0 : d_->Empresas->field(QStringLiteral("CODIGO")).asInteger();
}

EmpresaDeVolta::~EmpresaDeVolta()
{
    // The row found is put back as it was: no company rule applies to going back.
    try {
        db::DataSet& e = *d_->Empresas;
        // Moves only when the row has changed.
        if (encontrada_ > 0 && (e.isEmpty() || e.field(QStringLiteral("CODIGO")).asInteger() != encontrada_))
            e.locate(QStringLiteral("CODIGO"), encontrada_);
    } catch (...) {
        // Leaving a print: a failure here must not hide the print's own.
    }
}

void EmpresaDeVolta::trocaPeloConvenio()
{
    const db::Field& empresa = d_->Convenio->field(QStringLiteral("EMPRESA"));
    if (!empresa.isNull() && empresa.asInteger() >= 1)
        d_->MudaEmpresa(empresa.asInteger());
}

void EmpresaDeVolta::trocaPeloConvenio(const QString& principal)
{
    TrocaPelaEmpresaDoConvenio(*d_, principal);
}

void EmpresaDeVolta::trocaPeloPlano(int convenio)
{
    const QVariant empresa = db::scalar(*d_->conexoes().Fatura,
                                        QStringLiteral("SELECT EMPRESA FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                                        {{QStringLiteral("CONVENIO"), convenio}}, d_->conexoes().TransFatura);
    if (!empresa.isNull() && empresa.toInt() >= 1)
        d_->MudaEmpresa(empresa.toInt());
}

void TrocaPelaEmpresaDoConvenio(TDados& d, const QString& principal)
{
    const db::Field& empresa = d.Convenio->field(QStringLiteral("EMPRESA"));
    if (empresa.isNull())
        return;
    if (empresa.asInteger() >= 1) {
        d.MudaEmpresa(empresa.asInteger());
        return;
    }
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    // Where ranges overlap, the rule with the lowest INDICE wins.
    q.setSql(QStringLiteral("SELECT FIRST 1 EMPRESA FROM SERVCONVENIO\n"
                            "WHERE CONVENIO = :CONVENIO AND CODIGOAMB1 <= :PRINCIPAL AND CODIGOAMB2 >= :PRINCIPAL AND EMPRESA > 0\n"
                            "ORDER BY INDICE"));
    q.param(QStringLiteral("CONVENIO")).setValue(d.Convenio->field(QStringLiteral("CONVENIO")).value());
    q.param(QStringLiteral("PRINCIPAL")).setValue(principal);
    q.execute();
    if (q.next()) {
        // The value is copied out and the query closed before MudaEmpresa starts its own work.
        const int regra = q.value(0).toInt();
        q.close();
        d.MudaEmpresa(regra);
    }
}

EmpresaDoPlano::EmpresaDoPlano(int convenio)
{
    // Without the data module volta_ stays empty, so nothing is switched or restored.
    if (!Dados || !Dados->Empresas)
        return;
    // The guard must exist before the switch, or it would note the new company as the one to
    // return to.
    volta_.emplace(*Dados);
    volta_->trocaPeloPlano(convenio);
}
