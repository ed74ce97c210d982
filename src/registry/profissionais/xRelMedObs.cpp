/*
 * Lists the professionals whose OBSERVACAO2 is filled, by name, on a landscape A4 page with the
 * note taking the remaining width. The constructor sets the query and the layout, and Prepara
 * leaves reading and rendering to the shared helper for these prints, returning its answer.
 */
#include "registry/profissionais/xRelMedObs.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

TRelMedObs::TRelMedObs() : Query(std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura))
{
    using report::px;
    Query->setObjectName(QStringLiteral("Query"));
    // The filter tests for null alone, so a note made of blanks still brings its professional into
    // the list.
    Query->sql().setLines({QStringLiteral("SELECT A_MEDICOS, A_NOME, OBSERVACAO2 FROM MEDICOS"),
                           QStringLiteral("WHERE OBSERVACAO2 IS NOT NULL"), QStringLiteral("ORDER BY A_NOME")});
    Relatorio.title = QStringLiteral("Relação de Médicos com Observação");
    Relatorio.page.setPaper(report::Paper::A4);
    Relatorio.page.orientation = report::Orientation::Landscape;
    Relatorio.printIfEmpty = false;
    Relatorio.setDataSet(Query.get());
    const qreal largura = Relatorio.page.contentWidth();
    CabecalhoImpressoProfissional(Relatorio, QStringLiteral("Relação de Médicos com Observação"));
    report::Band* colunas = Relatorio.addBand(report::BandType::ColumnHeader, px(18));
    // A width of 0 stands for "up to the right margin": the note's title starts at 310 and takes
    // what is left of the content width, as its data control below does.
    for (const auto& [titulo, x, w] : {std::tuple<const char*, qreal, qreal>{"Codigo", 0, 50}, {"Médico", 55, 250},
                                       {"Observação", 310, 0}})
        colunas->addLabel(QRectF(px(x), px(1), w > 0 ? px(w) : largura - px(x), px(16)), QString::fromUtf8(titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    report::Band* d = Relatorio.addBand(report::BandType::Detail, px(16));
    d->add<report::DataText>(QRectF(0, 0, px(50), px(15)), Query.get(), QStringLiteral("A_MEDICOS"));
    d->add<report::DataText>(QRectF(px(55), 0, px(250), px(15)), Query.get(), QStringLiteral("A_NOME"));
    auto* nota = d->add<report::DataText>(QRectF(px(310), 0, largura - px(310), px(15)), Query.get(),
                                          QStringLiteral("OBSERVACAO2"));
    // Wrapping and stretching go together: the text breaks at the fixed width and the control then
    // grows downwards from its 15 units, so a long note is printed whole.
    nota->wordWrap = true;
    nota->autoStretch = true;
    RodapeImpressoProfissional(Relatorio, QStringLiteral("RelMedObs"));
}

TRelMedObs::~TRelMedObs()
{
    // Drops the report's plain pointer to Query before the members are destroyed.
    Relatorio.setDataSet(nullptr);
}

bool TRelMedObs::Prepara()
{
    return PreparaImpressoProfissional(*Query, Relatorio);
}
