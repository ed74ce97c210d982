/*
 * Lists one plan's visits in date order on the shared layout. The constructor only sets the query
 * and the controls; the inherited Prepara later binds :convenio, opens the query and renders, so
 * QRLabel6 must have its text before that call.
 */
#include "billing/catalogue/lists/xListaConvVisita.h"

#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataRichText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TListaConvVisita::TListaConvVisita()
    : TListaConvenioLayout(QStringLiteral("Controle de Visita aos Convênios"), QStringLiteral("ListaConvVista"))
{
    using report::px;
    Query->setObjectName(QStringLiteral("ConvVisita"));
    Query->sql().setLines({QStringLiteral("SELECT * FROM CONVVISITA WHERE CONVENIO = :convenio ORDER BY DATA")});
    QRLabel6 = Cabecalho->addLabel(QRectF(px(300), px(78), px(largura() - 300), px(16)), QString());
    QRLabel6->name = QStringLiteral("QRLabel6");
    QRLabel6->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    coluna(QStringLiteral("Data"), "DATA", 0, 80);
    coluna(QStringLiteral("Situação"), "SITUACAO", 82, 150);
    coluna(QStringLiteral("Assunto"), "ASSUNTO", 234, largura() - 234);
    // A child band of the detail, so each visit's note follows directly below its row.
    Observacao = Detalhe->addChild(px(16));
    Observacao->addLabel(QRectF(0, 0, px(50), px(13)), QStringLiteral("Observ."))->font =
        report::font(QStringLiteral("Arial"), 7, report::Bold);
    auto* obs = Observacao->add<report::DataRichText>(QRectF(px(52), 0, px(largura() - 52), px(14)), Query.get(),
                                                      QStringLiteral("OBS"));
    obs->name = QStringLiteral("OBS");
    obs->autoStretch = true;
    // These labels have a background of their own, so they are coloured along with the footer band
    // that the base class registers.
    controlesColoridos = {w_Rodape1, w_Rodape2, w_Rodape3, w_Rodape4, w_Rodape5, w_Rodape6};
}
