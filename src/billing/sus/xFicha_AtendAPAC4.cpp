/*
 * Builds the glaucoma sheet by stacking two four-column comparisons around the observation text,
 * while TFichaAPACLaudo supplies the filling and printing. The same helper places each comparison
 * and registers its columns, so layout and column list stay in step.
 */
#include "billing/sus/xFicha_AtendAPAC4.h"

#include "inpatient/admission/xFormaGuardada.h"

TFicha_AtendAPAC4::TFicha_AtendAPAC4()
    : TFichaAPACLaudo(QStringLiteral("Ficha_AtendAPAC4"), QStringLiteral("Conduta Terapeutica Glaucoma"))
{
    // Both base settings are changed before cabecalhoLaudo; the APAC3 sheet leaves them as the
    // base has them.
    empresaDoPlano_ = false;
    responsavel_ = "MAE";
    cabecalhoLaudo();
    campo(0, QStringLiteral("Colirio:"), "COLIRIO");
    pula();
    // The current values beside the initial ones, eye by eye.
    const auto par = [this](const QString& atual, const char* od, const char* oe, const QString& inicial,
                            const char* odInicial, const char* oeInicial) {
        rotulo(0, atual, 300);
        rotulo(360, inicial, 300);
        pula();
        // Four values of width 170 start at 0, 180, 360 and 540, which leaves 10 between
        // neighbours and puts each pair under its caption at 0 or 360.
        campo(0, QStringLiteral("OD"), od, 170);
        campo(180, QStringLiteral("OE"), oe, 170);
        campo(360, QStringLiteral("OD"), odInicial, 170);
        campo(540, QStringLiteral("OE"), oeInicial, 170);
        pula();
        colunasExame_ << QString::fromLatin1(od) << QString::fromLatin1(oe) << QString::fromLatin1(odInicial)
                      << QString::fromLatin1(oeInicial);
    };
    par(QStringLiteral("Escavação Atual"), "ESC_OD", "ESC_OE", QStringLiteral("Escavação inicial"), "ESC_INICIAL_OD",
        "ESC_INICIAL_OE");
    secao(QStringLiteral("Observação"));
    texto("OBSERVACAO", 45);
    par(QStringLiteral("PIO Atual"), "PIO_OD", "PIO_OE", QStringLiteral("PIO Inicial"), "PIO_INICIAL_OD", "PIO_INICIAL_OE");
    colunasExame_ << QStringLiteral("COLIRIO") << QStringLiteral("OBSERVACAO");
    rodapeLaudo();
}

TFicha_AtendAPAC4& Ficha_AtendAPAC4()
{
    return FormaUnica<TFicha_AtendAPAC4>();
}

void ImprimeAPACGlaucoma(int indice, bool direto)
{
    TFicha_AtendAPAC4& f = Ficha_AtendAPAC4();
    f.indice = indice;
    f.Imprime(direto);
}
