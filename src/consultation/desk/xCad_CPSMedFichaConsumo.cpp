// "&3 - Ficha de Consumo": the proof of services of the attendance, with its materials
// and drugs when the attendance has any and the user wants them.
#include "consultation/fichas/xFicha_CPSPulvera.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

void TCad_CPSMed::FichadeConsumo1Click()
{
    FichadeConsumoClick(0);
}

void TCad_CPSMed::FichadeConsumoClick(int tag)
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    static TFicha_CPSPulvera* ficha = nullptr;
    if (!ficha)
        ficha = new TFicha_CPSPulvera;
    ficha->codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    ficha->somenteCobrados = tag == 7;
    const bool temItens = !db::scalar(*dados_.conexoes().Fatura,
                                      QStringLiteral("SELECT FIRST 1 1 FROM CPS3 WHERE CODIGOCPS = :CODIGOCPS"),
                                      {{QStringLiteral("CODIGOCPS"), ficha->codigocps}}, dados_.conexoes().TransFatura)
                               .isNull();
    ficha->materiais = temItens && ui::Dialogs::ask(QStringLiteral("Imprime os Materiais e Medicamentos também?"));
    ficha->Visualiza();
}
