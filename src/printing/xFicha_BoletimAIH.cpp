/*
 * Extends the inherited attendance sheet with three labels built once in the constructor and
 * refilled by each Preenche call, which lets the base class fill its own part first.
 */
#include "printing/xFicha_BoletimAIH.h"

#include "printing/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TFicha_BoletimAIH::TFicha_BoletimAIH()
{
    report::Band* corpo = detail();
    prontAmb = TextoFicha(corpo, 500, 7, 125, QString(), 9);
    prontAmb->name = QStringLiteral("ProntAmb");
    prontInt = TextoFicha(corpo, 630, 7, 125, QString(), 9);
    prontInt->name = QStringLiteral("ProntInt");
    w_Plano = TextoFicha(cabecalho.banda, 112, 100, 220, QString(), 8);
    w_Plano->name = QStringLiteral("w_Plano");
}

void TFicha_BoletimAIH::Preenche(const DadosFicha& d)
{
    TFicha_CPS_OSPRIL::Preenche(d);
    // An empty or non-numeric CODIGOPLA converts to 0, so both labels are hidden just as for any
    // code other than 1.
    w_Medico->enabled = w_Cremeb->enabled = d.cps("CODIGOPLA").toInt() == 1;
    const QString plano = d.cps("PLANO").trimmed();
    // A blank plan clears the caption without a query, so the previous sheet's product does not
    // stay on a reused form.
    w_Plano->caption = plano.isEmpty() ? QString()
                                       : ValorFicha(LinhaFicha(QStringLiteral("SELECT DESCRICAO FROM CONVPLANO WHERE CODIGO = :C"),
                                                               {{QStringLiteral("C"), plano.toInt()}})
                                                        .value(QStringLiteral("DESCRICAO")));
    const bool outros = SimFicha("ExibeOutrosProntuarios");
    prontAmb->enabled = prontInt->enabled = outros;
    prontAmb->caption = QStringLiteral("Pront. Amb:") + d.pac("GAVETA");
    prontInt->caption = QStringLiteral("Pront. Int:") + d.pac("GAVETA1");
}
