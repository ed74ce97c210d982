/*
 * Lays out the back page once in the constructor, with a page header and an empty body band, and
 * leaves the two value labels blank until Preenche writes the patient's record number and name
 * into them. Derived sheets add their own content to corpo_.
 */
#include "printing/sheets/xVersoFichaAtendimento.h"

#include "printing/sheets/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TVersoFichaAtendimento::TVersoFichaAtendimento()
{
    using report::px;
    title = QStringLiteral("Ficha de Atendimento - Verso");
    largura_ = PaginaA4Ficha();
    report::Band* topo = addBand(report::BandType::PageHeader, px(24));
    TextoFicha(topo, 0, 2, 60, QStringLiteral("Prontuário:"), 8, report::Bold);
    codigopac = TextoFicha(topo, 60, 2, 80, QString());
    codigopac->name = QStringLiteral("CODIGOPAC");
    TextoFicha(topo, 150, 2, 40, QStringLiteral("Nome:"), 8, report::Bold);
    // The name takes the width left after its 190 pixel offset, so largura_ must be set before
    // this line.
    nome = TextoFicha(topo, 190, 2, largura_ - 190, QString(), 8, report::Bold);
    nome->name = QStringLiteral("A_NOME");
    corpo_ = addBand(report::BandType::Detail, px(900));
}

void TVersoFichaAtendimento::Preenche(const DadosFicha& d)
{
    codigopac->caption = d.cps("CODIGOPAC");
    nome->caption = d.cps("A_NOME");
}
