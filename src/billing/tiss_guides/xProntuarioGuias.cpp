/*
 * Carries the guide commands over to the attendance record that the object holds by reference.
 * State is read straight from the record, while the larger steps go through the hook table
 * Ganchos_CadCPS. Widgets and hooks are tested for null or empty before use, so a record without
 * one of them turns the command into a no-op.
 */
#include "billing/tiss_guides/xProntuarioGuias.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "platform/ui/DBEdit.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/record/xRegistroAtendimento.h"

bool ProntuarioGuiasCadCPS::enviaImpressora() const { return c_.CheckBox1 && c_.CheckBox1->isChecked(); }
bool ProntuarioGuiasCadCPS::prontuarioTotal() const { return c_.prontuariototal; }

void ProntuarioGuiasCadCPS::mostraSegundaPagina()
{
    // The second page has index 1, so it exists only from a count of 2 up.
    if (c_.PageControl1 && c_.PageControl1->count() > 1)
        c_.PageControl1->setCurrentIndex(1);
}

void ProntuarioGuiasCadCPS::focaDataSaida()
{
    if (c_.w_DataSaida)
        c_.w_DataSaida->setFocus();
}

void ProntuarioGuiasCadCPS::focaGuia()
{
    if (c_.w_Guia)
        c_.w_Guia->setFocus();
}

void ProntuarioGuiasCadCPS::habilitaContaMedica()
{
    if (c_.BitBtn3)
        c_.BitBtn3->setEnabled(true);
}

void ProntuarioGuiasCadCPS::desabilitaContaMedica()
{
    if (c_.BitBtn3)
        c_.BitBtn3->setEnabled(false);
}

void ProntuarioGuiasCadCPS::perguntaDarAlta() { c_.PerguntaDarAlta(); }

void ProntuarioGuiasCadCPS::transfereProcedimentos()
{
    if (Ganchos_CadCPS().sp_TransferProcedimentoClick)
        Ganchos_CadCPS().sp_TransferProcedimentoClick(c_);
}

void ProntuarioGuiasCadCPS::executaPersonalizado(int indice)
{
    // The sixth entry of the attendance print menu holds the installation's custom prints.
    if (!c_.PopAtendimento || indice < 0)
        return;
    const QList<QAction*> entradas = c_.PopAtendimento->actions();
    // Checked before at(5), which must not be called on a shorter list.
    if (entradas.size() < 6 || !entradas.at(5)->menu())
        return;
    const QList<QAction*> personalizados = entradas.at(5)->menu()->actions();
    // Separators count as positions too, and a disabled entry is ignored without any message.
    if (indice < personalizados.size() && personalizados.at(indice)->isEnabled())
        personalizados.at(indice)->trigger();
}

bool ProntuarioGuiasCadCPS::abreHonoIndividual(const PedidoHonoIndividual& pedido)
{
    // False has two sources: no hook is set, or the hook itself answered false.
    return Ganchos_CadCPS().AbreHonoIndividual && Ganchos_CadCPS().AbreHonoIndividual(c_, pedido);
}

void ProntuarioGuiasCadCPS::abreSADTVerso()
{
    if (Ganchos_CadCPS().AbreSADTVerso)
        Ganchos_CadCPS().AbreSADTVerso(c_);
}
