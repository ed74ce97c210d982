/*
 * Prints the vacant beds ward by ward. The constructor fixes the query, lays out the bands and
 * wires their handlers, but reads no rows; that waits until Prepara renders and the report's
 * beforePrint opens LEITOS. The band handlers then copy the row LEITOS stands on into the labels
 * they captured, and afterPrint closes the list.
 */
#include "billing/internacao/xMapaDesocupacao.h"
#include "data/xCorEmpresa.h"

#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

using namespace impresso_internacao;

TMapaDesocupacao& TMapaDesocupacao::Instancia()
{
    return Mantido<TMapaDesocupacao>();
}

TMapaDesocupacao::TMapaDesocupacao()
{
    title = QStringLiteral("Relatório de Leitos Vagos");
    page.setPaper(report::Paper::A4);
    LEITOS = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The ward name leads the sort because the group breaks on ALA, so a ward's beds must come
    // together. The subquery takes the state with the latest INICIO, and the higher CODIGO when
    // two start together; a bed with no state is still listed, with a null ESTADO. COALESCE lets a
    // null CODIGOINT count as vacant just like 0.
    LEITOS->sql().setLines(
        {QStringLiteral("SELECT LEITOS.LEITO, LEITOS.A_NOME, ALAS.A_NOME AS ALA,"),
         QStringLiteral("  (SELECT FIRST 1 E.ESTADO FROM LEITOS_ESTADO E WHERE E.LEITO = LEITOS.LEITO"),
         QStringLiteral("   ORDER BY E.INICIO DESC, E.CODIGO DESC) AS ESTADO"),
         QStringLiteral("FROM LEITOS JOIN ALAS ON (ALAS.A_ALA = LEITOS.A_GRUPO)"),
         QStringLiteral("WHERE LEITOS.A_ATIVO = 'S' AND ALAS.ATIVO = 'S' AND COALESCE(LEITOS.CODIGOINT, 0) = 0"),
         QStringLiteral("ORDER BY ALAS.A_NOME, LEITOS.A_NOME")});
    setDataSet(LEITOS);
    // Page width in the pixel units that rotulo's positions use, so a label of width w spans the
    // page.
    const qreal w = page.contentWidth() / report::px(1);
    report::Band* cab = addBand(report::BandType::PageHeader, report::px(24));
    rotulo(cab, 0, 0, w, title, 12, true)->alignment = Qt::AlignHCenter;
    report::Band* colunas = addBand(report::BandType::ColumnHeader, report::px(16));
    rotulo(colunas, 0, 1, 80, QStringLiteral("Código"), 8, true);
    rotulo(colunas, 90, 1, 250, QStringLiteral("Leito"), 8, true);
    rotulo(colunas, 350, 1, 200, QStringLiteral("Estado"), 8, true);
    report::GroupBand* grupo = addGroup(report::px(18), report::fieldValue(LEITOS, QStringLiteral("ALA")));
    report::Label* ala = rotulo(grupo, 0, 2, w, QString(), 9, true);
    grupo->beforePrint = [this, ala](report::Band&, bool&) { ala->caption = texto(*LEITOS, "ALA"); };
    report::Band* det = addBand(report::BandType::Detail, report::px(15));
    report::Label* codigo = rotulo(det, 0, 1, 80, QString());
    report::Label* nome = rotulo(det, 90, 1, 250, QString());
    report::Label* estado = rotulo(det, 350, 1, 200, QString());
    det->beforePrint = [this, codigo, nome, estado](report::Band&, bool&) {
        codigo->caption = texto(*LEITOS, "LEITO");
        nome->caption = texto(*LEITOS, "A_NOME");
        estado->caption = texto(*LEITOS, "ESTADO");
    };
    report::Band* rodape = addBand(report::BandType::PageFooter, report::px(14));
    beforePrint = [this, colunas, rodape](report::Report&, bool&) {
        // Closing first makes open() run the query again, so a kept instance shows the beds as
        // they are now.
        LEITOS->close();
        LEITOS->open();
        const QColor cor = LeCorDaEmpresa("CORRELATORIO").ou();
        colunas->color = cor;
        rodape->color = cor;
    };
    afterPrint = [this](report::Report&) { LEITOS->close(); };
}

TMapaDesocupacao::~TMapaDesocupacao()
{
    delete LEITOS;
}

void TMapaDesocupacao::Prepara()
{
    render();
}
