/*
 * Turns the inherited request form into its internal revision by changing settings and captions
 * after the base constructor, relying on that constructor having already created a label captioned
 * "Rev.1".
 */
#include "support/blood/xFicha_hemoba_rev5.h"

#include "platform/report/Band.h"
#include "platform/report/Label.h"

TFicha_hemoba_rev5::TFicha_hemoba_rev5()
{
    LogoFixo = true;
    LimiteDiagnostico = 20;
    // The heading is the external form's; only its revision differs.
    for (const auto& banda : bands())
        for (const auto& controle : banda->controls())
            if (auto* l = dynamic_cast<report::Label*>(controle.get()); l && l->caption == QLatin1String("Rev.1"))
                Revisao = l;
    if (Revisao)
        Revisao->caption = QStringLiteral("Rev.3");
}
