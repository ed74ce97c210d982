// The forms of the outpatient documents the medication tab opens: the drug leaflet, the
// non-standard drug request and the patient's standing note.
#include "printing/xAviso.h"
#include "printing/prescriptions/xMostraBula.h"
#include "printing/prescriptions/xProdNPadrao.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Modal.h"

void TCad_NotaMed::MostraBulaClick()
{
    if (!MostraBula)
        MostraBula = new TMostraBula(dados_, this);
    const bool temLinha = NotaMed2->active() && !NotaMed2->isEmpty();
    MostraBula->DefineKit(temLinha ? NotaMed2->field(QStringLiteral("A_KITS")).asInteger() : 0);
    ui::Modal::exec(*MostraBula);
}

void TCad_NotaMed::FNPClick()
{
    if (!ProdNPadrao)
        ProdNPadrao = new TProdNPadrao(dados_, this);
    const bool temLinha = NotaMed->active() && !NotaMed->isEmpty();
    ProdNPadrao->NumeroPrescricao = temLinha ? NotaMed->field(QStringLiteral("A_NOTAMED")).asInteger() : 0;
    ProdNPadrao->Abre();
    ui::Modal::exec(*ProdNPadrao);
}

void TCad_NotaMed::PedidoNaoPadrao(const QString& nomegen, const QString& posologia)
{
    if (!ProdNPadrao)
        ProdNPadrao = new TProdNPadrao(dados_, this);
    ProdNPadrao->NumeroPrescricao = NotaMed->field(QStringLiteral("A_NOTAMED")).asInteger();
    ProdNPadrao->PedidoDoMedicamento(nomegen, posologia);
    ui::Modal::exec(*ProdNPadrao);
}

void TCad_NotaMed::AvisaPaciente()
{
    if (!Aviso)
        Aviso = new TAviso(dados_, this);
    Aviso->MostraSeNovo();
}
