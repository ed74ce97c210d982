/*
 * Lays out the APAC report once, in the constructor: heading, exam rows, two free texts and
 * footer. It adds no filling code of its own, so data and printing come from TFichaAPACLaudo.
 * ImprimeAPACLaudo sets the APAC index on the form before it calls Imprime.
 */
#include "billing/sus/xFicha_AtendAPAC3.h"

#include "inpatient/admission/xFormaGuardada.h"

TFicha_AtendAPAC3::TFicha_AtendAPAC3()
    : TFichaAPACLaudo(QStringLiteral("Ficha_AtendAPAC3"), QStringLiteral("Laudo médico pra emissão de APAC"))
{
    cabecalhoLaudo();
    secao(QStringLiteral("RESUMO DO EXAME FÍSCIO"));
    linha(QStringLiteral("Pressão Intraocular Inicial Olho Direito.:"), "PIO_INICIAL_OD");
    linha(QStringLiteral("Pressão Intraocular Inicial Olho Esquerdo:"), "PIO_INICIAL_OE");
    linha(QStringLiteral("Pressão Intraocular Olho Direito.........:"), "PIO_OD");
    linha(QStringLiteral("Pressão Intraocular Olho Esquerdo........:"), "PIO_OE");
    linha(QStringLiteral("Escavação inicial Olho Direito...........:"), "ESC_INICIAL_OD");
    linha(QStringLiteral("Escavação inicial Olho Esquerdo..........:"), "ESC_INICIAL_OE");
    linha(QStringLiteral("Colirio..................................:"), "COLIRIO");
    secao(QStringLiteral("Observação"));
    texto("OBSERVACAO", 45);
    secao(QStringLiteral("Exames Realizado(s) - Resultado(s)"));
    texto("EXAMES", 45);
    // The two free texts join colunasExame_ by hand, under the names given to texto above, so
    // renaming a block means changing both places.
    colunasExame_ << QStringLiteral("OBSERVACAO") << QStringLiteral("EXAMES");
    rodapeLaudo();
}

TFicha_AtendAPAC3& Ficha_AtendAPAC3()
{
    return FormaUnica<TFicha_AtendAPAC3>();
}

void ImprimeAPACLaudo(int indice, bool direto)
{
    TFicha_AtendAPAC3& f = Ficha_AtendAPAC3();
    f.indice = indice;
    f.Imprime(direto);
}
