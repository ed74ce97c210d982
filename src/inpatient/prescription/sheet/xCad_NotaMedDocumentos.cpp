// The forms of the outpatient documents the medication tab opens: the drug leaflet, the
// non-standard drug request and the patient's standing note.
#include "printing/xAviso.h"
#include "printing/prescriptions/xMostraBula.h"
#include "printing/prescriptions/xProdNPadrao.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Modal.h"

// The form is built at the first click and kept in d_ for later ones, so the kit is set again each
// time before it is shown.
void TCad_NotaMed::MostraBulaClick()
{
    if (!d_->MostraBula)
        d_->MostraBula = new TMostraBula(dados_, this);
    const bool temLinha = NotaMed2->active() && !NotaMed2->isEmpty();
    d_->MostraBula->DefineKit(temLinha ? NotaMed2->field(QStringLiteral("A_KITS")).asInteger() : 0);
    ui::Modal::exec(*d_->MostraBula);
}

void TCad_NotaMed::FNPClick()
{
    if (!d_->ProdNPadrao)
        d_->ProdNPadrao = new TProdNPadrao(dados_, this);
    const bool temLinha = NotaMed->active() && !NotaMed->isEmpty();
    // A header that is closed or empty gives 0, instead of the number left from the previous
    // opening.
    d_->ProdNPadrao->NumeroPrescricao = temLinha ? NotaMed->field(QStringLiteral("A_NOTAMED")).asInteger() : 0;
    d_->ProdNPadrao->Abre();
    ui::Modal::exec(*d_->ProdNPadrao);
}

// Shares the request form with FNPClick but reads the number without testing for a row, so the
// header must be open and on a prescription.
void TCad_NotaMed::PedidoNaoPadrao(const QString& nomegen, const QString& posologia)
{
    if (!d_->ProdNPadrao)
        d_->ProdNPadrao = new TProdNPadrao(dados_, this);
    d_->ProdNPadrao->NumeroPrescricao = NotaMed->field(QStringLiteral("A_NOTAMED")).asInteger();
    d_->ProdNPadrao->PedidoDoMedicamento(nomegen, posologia);
    ui::Modal::exec(*d_->ProdNPadrao);
}

void TCad_NotaMed::AvisaPaciente()
{
    if (!d_->Aviso)
        d_->Aviso = new TAviso(dados_, this);
    d_->Aviso->MostraSeNovo();
}
