// The consultation record opened on an attendance chosen outside the main window's lists
// (the bed board's emergency and outpatient lists): the desk takes the central area as
// from the shortcut, and the shared attendance and patient follow the choice.
#include <QLabel>
#include <QMdiArea>
#include <QStackedWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "workstation/xPrincipal.h"

bool TPrincipal::AbreProntuarioDoAtendimento(int codigocps)
{
    const MesaPrincipal& mesa = MesaCPSMed();
    if (!mesa.Abre || codigocps <= 0)
        return false;
    if (!LiberaMesa(mesa))
        return false;
    AreaCentral->setCurrentWidget(AreaMDI);
    LabelTopo->setText(QStringLiteral("Prontuário Médico"));
    const bool criada = mesa.Abre(*AreaMDI, codigocps);
    if (criada) {
        entrouprontuario = true;
    } else if (perguntaConsultorio_ &&
               BuscaParametroUsuario(QStringLiteral("paineldechamada"), QStringLiteral("S")).trimmed() == QLatin1String("S") &&
               MostraInformeConsultorio()) {
        MostraInformeConsultorio()(this);
        perguntaConsultorio_ = false;
    }
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    if (Dados->CPS1->active() && !Dados->CPS1->isEmpty())
        Dados->FixaPaciente(Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString());
    return true;
}
