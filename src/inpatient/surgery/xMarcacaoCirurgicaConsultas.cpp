// The lookup lists of the booking panel: each puts a browsing row into edit state and
// writes the chosen code into its field, where the field's rule checks it.
#include <QPushButton>

#include "data/agenda/xAgendaComum.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "registry/xConsultaListaPac.h"

namespace {
namespace WS_UNIDADE {

// Makes the dataset ready to take a field value and tells whether it is. A closed dataset gives
// false and a browsing row is first put into edit. The state is read again at the end because
// edit() may not have changed it, so callers write only when the result is true.
bool editando(db::DataSet& ds)
{
    if (!ds.active())
        return false;
    if (ds.state() == db::State::Browse)
        ds.edit();
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

}  // namespace WS_UNIDADE
}  // namespace

void TMarcacCirurgica::ListaPacientesClick()
{
    if (!WS_UNIDADE::editando(*MarcaCirurgia))
        return;
    TConsultaListaPac* lista = CriaConsultaListaPac(this);
    lista->TeclaInicial.clear();
    // Only a result of 1 writes the code. After any other result CODIGOPAC keeps its value, but
    // the row stays in edit state, since it was put there before the list opened.
    if (lista->ShowPaciente() == 1)
        MarcaCirurgia->field(QStringLiteral("CODIGOPAC")).setValue(qint64(lista->CodigoPacNo()));
}

void TMarcacCirurgica::ListaConveniosClick()
{
    if (!Consulta || !WS_UNIDADE::editando(*MarcaCirurgia))
        return;
    // Consulta serves several lists, so its caption is set again before each showing.
    Consulta->Label3->setText(QStringLiteral("Convenio"));
    if (Consulta->ShowConvenio() == 1)
        MarcaCirurgia->field(QStringLiteral("CONVENIO")).setValue(Consulta->CodigoConv());
}

void TMarcacCirurgica::ListaEspecialidadesClick()
{
    if (!Consulta || !WS_UNIDADE::editando(*MarcaCirurgia))
        return;
    Consulta->Label3->setText(QStringLiteral("Especialidade"));
    if (Consulta->ShowEspecialidade() == 1)
        MarcaCirurgia->field(QStringLiteral("ESPECIALIDADE")).setValue(Consulta->Especialidade().trimmed());
}

void TMarcacCirurgica::ListaCidClick()
{
    if (!WS_UNIDADE::editando(*MarcaCirurgia))
        return;
    // Built on the first click and kept for later ones, shared by every instance of the form. The
    // user is therefore filled in again on each call.
    static TConsultaCID* consulta = nullptr;
    if (!consulta)
        consulta = CriaConsultaCID();
    consulta->usuario = QString::number(Dados ? Dados->UsuarioLogado() : 0);
    // A blank code counts as no choice and leaves CID as it was.
    if (consulta->ShowCid10() == 1 && !consulta->CID10().trimmed().isEmpty())
        MarcaCirurgia->field(QStringLiteral("CID")).setValue(consulta->CID10().trimmed());
}

void TMarcacCirurgica::ListaProcedimentosClick(int slot, bool pelaTecla)
{
    // The range check also guards the edGrupoSus index further down.
    if (!MarcaCirurgia->active() || slot < 0 || slot > 4)
        return;
    // The button leaves a browsing row as it is: the data layer then refuses the code.
    if (pelaTecla && !WS_UNIDADE::editando(*MarcaCirurgia))
        return;
    if (Dados)
        agenda::PosicionaConvenio(*Dados, MarcaCirurgia->field(QStringLiteral("CONVENIO")).asInteger());
    TConsultaProc* consulta = CriaConsultaProc(this);
    if (consulta->ShowModalParts() != 1)
        return;
    // Slot 0 has no suffix: slot 0 writes CODIGOAMB, slot 3 writes CODIGOAMB3.
    const QString sufixo = slot == 0 ? QString() : QString::number(slot);
    MarcaCirurgia->field(QStringLiteral("CODIGOAMB") + sufixo).setValue(consulta->CodigoAMB());
    // isVisibleTo asks whether the group field would show within this form, whatever the form's
    // own visibility.
    if (pelaTecla && edGrupoSus[size_t(slot)]->isVisibleTo(this) && consulta->Query1->active()
        && !consulta->Query1->isEmpty())
        MarcaCirurgia->field(QStringLiteral("GRUPOSUS") + sufixo)
            .setValue(consulta->Query1->field(QStringLiteral("GRUPOSUS")).value());
}
