// The tests' view of the record's own controls: taken from the form once it is built.
#include "reception/record/xRegistroAtendimentoTeste.h"

#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

RegistroAtendimentoTeste::RegistroAtendimentoTeste(RegistroAtendimento& registro)
    : cadastro_(static_cast<TCad_CPS&>(registro))
{
    TCad_CPS& f = cadastro_;
    Button2 = f.Button2;
    Button3 = f.Button3;
    DBEdit1 = f.DBEdit1;
    DBEdit2 = f.DBEdit2;
    DBEdit3 = f.DBEdit3;
    DBEdit5 = f.DBEdit5;
    SpeedButton30 = f.SpeedButton30;
    IrparaCadastrodeProcedimento1 = f.IrparaCadastrodeProcedimento1;
    irparaCadastrodeProcedimentos1 = f.irparaCadastrodeProcedimentos1;
    N7Recibo1 = f.priv->N7Recibo1;
    w_Paciente = f.w_Paciente;
    SB6 = f.priv->SB6;
    Tela2 = f.Tela2;
    tsCPSAutSol = f.priv->tsCPSAutSol;
    PageControl3 = f.PageControl3;
    TodosCPS = f.TodosCPS;
}

void RegistroAtendimentoTeste::BotaoCodigoClick()
{
    cadastro_.BotaoCodigoClick();
}

void RegistroAtendimentoTeste::NovoTratamento()
{
    cadastro_.NovoTratamento();
}

void RegistroAtendimentoTeste::EditaTratamento()
{
    cadastro_.EditaTratamento();
}

bool RegistroAtendimentoTeste::PopupMenu2Popup()
{
    return cadastro_.PopupMenu2Popup();
}

bool RegistroAtendimentoTeste::w_ConvenioKeyDown(int tecla)
{
    return cadastro_.w_ConvenioKeyDown(tecla);
}
