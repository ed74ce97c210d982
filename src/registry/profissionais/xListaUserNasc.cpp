/*
 * Prints the professionals ordered by month and day of birth, as a portrait A4 report over one
 * query. The constructor fixes the SQL, the bands and the print callbacks; Prepara then passes
 * query and report to the shared helper that runs them, so nothing is read before it is called.
 * Month group and detail band read the same dataset, and a counter kept in the object numbers the
 * rows through callbacks on both bands.
 */
#include "registry/profissionais/xListaUserNasc.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

// The ORDER BY goes by position in the select list: 7 is MES, 8 is DIA and 2 is A_NOME. A column
// inserted before them shifts these numbers and changes the sort without any error.
TListaUserNasc::TListaUserNasc() : Query(std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura))
{
    using report::px;
    Query->setObjectName(QStringLiteral("Query"));
    // Professionals without a birth date come first, with an empty month.
    Query->sql().setLines({QStringLiteral("SELECT A_MEDICOS AS CODIGO, A_NOME, TELEFONE1, TELEFONE2, NASCIMENTO, EMAIL, "
                                          "EXTRACT(MONTH FROM NASCIMENTO) AS MES, EXTRACT(DAY FROM NASCIMENTO) AS DIA"),
                           QStringLiteral("FROM MEDICOS"), QStringLiteral("ORDER BY 7 NULLS FIRST, 8 NULLS FIRST, 2")});
    Relatorio.title = QStringLiteral("Listagem de Aniversariantes");
    Relatorio.page.setPaper(report::Paper::A4);
    Relatorio.page.orientation = report::Orientation::Portrait;
    Relatorio.printIfEmpty = false;
    Relatorio.previewMinimizeButton = false;
    Relatorio.setDataSet(Query.get());
    const qreal largura = Relatorio.page.contentWidth();

    CabecalhoImpressoProfissional(Relatorio, QStringLiteral("Listagem de Aniversariantes"));
    report::Band* colunas = Relatorio.addBand(report::BandType::ColumnHeader, px(18));
    colunas->name = QStringLiteral("ColumnHeaderBand1");
    const struct {
        const char* titulo;
        qreal x, w;
    } titulos[] = {{"Codigo", 0, 50},        {"Nome Completo", 55, 260}, {"Telefone", 320, 90},
                   {"Telefone Sec", 415, 90}, {"Dia", 510, 30},           {"Email", 545, 200}};
    // These x and w pairs are repeated in campos below and must stay equal for the titles to stand
    // over their data. The column at 0 has no entry there, because the label Numero fills it.
    for (const auto& t : titulos)
        colunas->addLabel(QRectF(px(t.x), px(1), px(t.w), px(16)), QString::fromUtf8(t.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);

    // A new group starts when MES changes between neighbouring rows, so this relies on the query
    // sorting by month first; otherwise one month would open several groups.
    report::GroupBand* mes = Relatorio.addGroup(px(18), report::fieldValue(Query.get(), QStringLiteral("MES")));
    mes->name = QStringLiteral("GrupoMes");
    mes->addLabel(QRectF(0, px(1), px(40), px(16)), QStringLiteral("Mês:"))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    mes->add<report::DataText>(QRectF(px(42), px(1), px(40), px(16)), Query.get(), QStringLiteral("MES"))->name =
        QStringLiteral("MES");
    // Printing the month's heading sets the counter back, and the detail band adds 1 before its
    // label is read, so the month's first row shows 1.
    mes->beforePrint = [this](report::Band&, bool&) { numero_ = 0; };

    report::Band* d = Relatorio.addBand(report::BandType::Detail, px(16));
    d->name = QStringLiteral("DetailBand1");
    auto* numero = d->addLabel(QRectF(0, 0, px(50), px(15)), {});
    numero->name = QStringLiteral("Numero");
    numero->onPrint = [this](report::TextControl&, QString& texto) { texto = QString::number(numero_); };
    d->beforePrint = [this](report::Band&, bool&) { ++numero_; };
    const struct {
        const char* campo;
        qreal x, w;
    } campos[] = {{"A_NOME", 55, 260}, {"TELEFONE1", 320, 90}, {"TELEFONE2", 415, 90}, {"DIA", 510, 30}, {"EMAIL", 545, 200}};
    for (const auto& c : campos)
        d->add<report::DataText>(QRectF(px(c.x), 0, px(c.w), px(15)), Query.get(), QString::fromLatin1(c.campo))->name =
            QString::fromLatin1(c.campo);
    (void)largura;

    report::Band* rodape = RodapeImpressoProfissional(Relatorio, QStringLiteral("ListaUserNasc"));
    // The colour is asked for at print time, not in the constructor, so a report object that is
    // kept follows the company current at that print.
    Relatorio.beforePrint = [colunas, rodape](report::Report&, bool&) {
        const QColor cor = CorRelatorioEmpresa();
        colunas->color = cor;
        rodape->color = cor;
    };
}

TListaUserNasc::~TListaUserNasc()
{
    // The report holds a plain pointer to Query, so it lets go of it before the members are
    // destroyed.
    Relatorio.setDataSet(nullptr);
}

bool TListaUserNasc::Prepara()
{
    return PreparaImpressoProfissional(*Query, Relatorio);
}
