/*
 * Sets up a landscape report titled "Envelope" and disables six of its labels on construction.
 */
#include "billing/catalogue/plans/xEnvelopepequeno.h"

#include "platform/report/Label.h"

TEnvelopepequeno::TEnvelopepequeno()
{
    title = QStringLiteral("Envelope");
    page.orientation = report::Orientation::Landscape;
    for (report::Label* l : {QRLabel4, QRLabel5, QRLabel6, w_rg, w_nasc, w_matricula})
        l->enabled = false;
}
