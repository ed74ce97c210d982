// The tests' view of the record's own controls: taken from the form once it is built.
#include "reception/record/xRegistroAtendimentoTeste.h"

#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

// The downcast holds only while the window passed in really is a TCad_CPS, because static_cast
// checks nothing at run time. The form must also outlive this object, which keeps a reference to
// it.
RegistroAtendimentoTeste::RegistroAtendimentoTeste(RegistroAtendimento& registro)
    : cadastro_(static_cast<TCad_CPS&>(registro))
{
    TCad_CPS& f = cadastro_;
    // These pointers are copied once, here. A control the form creates or replaces later would not
    // be seen, and after the form is destroyed they all dangle.
    Button2 = f.priv->Button2;
    Button3 = f.priv->Button3;
    DBEdit1 = f.priv->DBEdit1;
    DBEdit2 = f.priv->DBEdit2;
    DBEdit3 = f.priv->DBEdit3;
    DBEdit5 = f.priv->DBEdit5;
    SpeedButton30 = f.priv->SpeedButton30;
    IrparaCadastrodeProcedimento1 = f.priv->IrparaCadastrodeProcedimento1;
    irparaCadastrodeProcedimentos1 = f.priv->irparaCadastrodeProcedimentos1;
    N7Recibo1 = f.priv->N7Recibo1;
    w_Paciente = f.priv->w_Paciente;
    SB6 = f.priv->SB6;
    Tela2 = f.priv->Tela2;
    tsCPSAutSol = f.priv->tsCPSAutSol;
    PageControl3 = f.priv->PageControl3;
    TodosCPS = f.priv->TodosCPS;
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

// Hands back the form's own answer unchanged.
bool RegistroAtendimentoTeste::PopupMenu2Popup()
{
    return cadastro_.PopupMenu2Popup();
}

bool RegistroAtendimentoTeste::w_ConvenioKeyDown(int tecla)
{
    return cadastro_.w_ConvenioKeyDown(tecla);
}
