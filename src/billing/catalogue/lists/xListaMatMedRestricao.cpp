/*
 * Builds the printed list of one plan's restricted items. The constructor does all the work here:
 * it sets the query, lays out one column per stored flag and hangs a note band under the detail
 * row, all on the dataset and bands the base class provides.
 */
#include "billing/catalogue/lists/xListaMatMedRestricao.h"

#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TListaMatMedRestricao::TListaMatMedRestricao()
    : TListaConvenioLayout(QStringLiteral("Listagem de MatMed com Restrição Para Convênio"), QStringLiteral("ListaMatMedRestricao"))
{
    using report::px;
    Query->setObjectName(QStringLiteral("MatMedConv"));
    // The inner join leaves out a restriction whose item has no row in MATMED. The plan parameter
    // stays unbound here and needs a value before the query opens.
    Query->sql().setLines({QStringLiteral("SELECT R.*, M.A_NOME FROM MATMEDCONVREST R INNER JOIN MATMED M ON "
                                          "(M.CODIGOMM = R.CODIGOMM) WHERE R.CONVENIO = :convenio ORDER BY M.A_NOME ASC")});
    coluna(QStringLiteral("Código"), "CODIGOMM", 0, 50);
    coluna(QStringLiteral("Descrição"), "A_NOME", 52, 260);
    const struct {
        const char *titulo, *campo;
    } setores[] = {{"Amb.", "AMBUL"}, {"Emer.", "EMERG"}, {"Inter.", "INTER"}, {"Apto.", "APART"},
                   {"Enfer.", "ENFER"}, {"CCirurg.", "CCIRURG"}, {"Uti", "UTI"}};
    // The sectors start 2 after the description ends (52 + 260 + 2) and step by 50 for a width of
    // 48, so the seventh ends at 614 + 48 = 662.
    qreal x = 314;
    for (const auto& s : setores) {
        coluna(QString::fromUtf8(s.titulo), s.campo, x, 48);
        x += 50;
    }
    Observacao = Detalhe->addChild(px(14));
    Observacao->addLabel(QRectF(0, 0, px(50), px(13)), QStringLiteral("Observ."))->font =
        report::font(QStringLiteral("Arial"), 7, report::Bold);
    auto* obs = Observacao->add<report::DataText>(QRectF(px(52), 0, px(largura() - 52), px(13)), Query.get(),
                                                  QStringLiteral("OBSERVACAO"));
    obs->name = QStringLiteral("OBSERVACAO");
    obs->font = report::font(QStringLiteral("Arial"), 7);
}
