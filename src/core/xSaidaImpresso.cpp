/*
 * Passes one report to a single output, chosen by the flag; the caller still owns the report.
 */
#include "core/xSaidaImpresso.h"

#include "platform/report/Report.h"

void ImprimeOuMostra(report::Report& relatorio, bool direto)
{
    if (direto)
        relatorio.print();
    else
        relatorio.preview();
}
