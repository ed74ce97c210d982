/*
 * Keeps one replaceable output function for the whole program; assigning through the returned
 * reference redirects every later print.
 */
#include "printing/documents/xSaidaImpresso.h"

#include "platform/report/Report.h"

std::function<void(report::Report& relatorio, bool direto)>& SaidaImpresso()
{
    static std::function<void(report::Report&, bool)> saida = [](report::Report& r, bool direto) {
        if (direto)
            r.print();
        else
            r.preview();
    };
    return saida;
}
