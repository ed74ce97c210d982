// An emergency attendance sent to the triage queue: the button is offered for a saved
// emergency attendance of a patient of 14 or more, and books the chosen professional.
#include <QDate>
#include <QPushButton>

#include "core/xRotinasDatas.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

void TCad_CPS::ValidaLancMarcEmg()
{
    db::DataSet& cps = *Dados->CPS1;
    bool oferece = cps.active() && !cps.isEmpty() && tipoAtendimento() == 2 && cps.state() == db::State::Browse &&
                   agenda::Parametro(QStringLiteral("LancaMarcacaoEmerg")) == QLatin1String("S");
    if (oferece) {
        const db::Field& nascimento = cps.field(QStringLiteral("NASC"));
        oferece = !nascimento.isNull() &&
                  IdadeAnos(cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date(), nascimento.asDateTime().date()) >= 14;
    }
    priv->bbLanMarcaEmerg->setVisible(oferece);
}

void TCad_CPS::bbLanMarcaEmergClick()
{
    if (!ConsultaMedicos)
        CriaConsultaMedicos();
    if (ConsultaMedicos->Show() != 1 || ConsultaMedicos->A_MEDICOS().isEmpty())
        return;
    Dados->IncluirMarcacaoEmerg(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(),
                                ConsultaMedicos->A_MEDICOS().toInt());
}
