/*
 * Prints the drugs of one chemotherapy prescription as a landscape table. The constructor builds
 * the bands once and gives them empty labels; Prepara then reads the consultation, fills the named
 * fields in campos and the list drogas, and calls render. During render the needData callback
 * takes one entry of drogas for each detail band. The caller sets indice before Prepara, and every
 * call clears what the previous one left.
 */
#include "consultation/fichas/xRelPrescricaoQuimio.h"

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Position, width and heading of one column, in unscaled units. The headings and the cells are
// both built from this table, which keeps them aligned.
struct ColunaQuimio {
    qreal x, w;
    const char* titulo;
};
// Drug, protocol dose, daily dose, infusion, cycle days, route, observation, then the
// five administration days.
constexpr ColunaQuimio kColunasQuimio[] = {{0, 190, "Droga"},          {190, 70, "Dose Protocolo"}, {260, 65, "Dose Diária"},
                                           {325, 70, "Tempo Infusão"}, {395, 70, "Dias do Ciclo"}, {465, 55, "Via"},
                                           {520, 150, "Observação"}};

QString numeroQuimio(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace WS_UNIDADE
}  // namespace

QString FinalidadeQuimio(const QString& letra)
{
    static const QMap<QString, QString> nomes = {{QStringLiteral("N"), QStringLiteral("Neo-Adjuvante")},
                                                 {QStringLiteral("A"), QStringLiteral("Adjuvante")},
                                                 {QStringLiteral("P"), QStringLiteral("Paliativo")},
                                                 {QStringLiteral("C"), QStringLiteral("Curativo")}};
    // Spaces around the letter are dropped before the lookup, but case counts: " N " is found, "n"
    // is not and yields an empty string.
    return nomes.value(letra.trimmed());
}

TRelPrescricaoQuimio::TRelPrescricaoQuimio()
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Prescrição de Quimioterapia");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    // Width in unscaled units, the same as the tables use. It has to be read after the landscape
    // orientation is set, otherwise the day columns would be computed for an upright page.
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, title, false);
    report::Band* titulo = addBand(report::BandType::Title, px(112));
    titulo->name = QStringLiteral("DadosPrescricao");
    // Position, caption width, value width, caption and key of each field. The key in nome is what
    // Prepara passes to campos.poe, so a key renamed here must be renamed there too.
    const struct {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    } linhas[] = {
        {0, 0, 90, 80, "Nº Prescrição:", "INDICE"},          {180, 0, 90, 80, "Atendimento:", "CODIGOCPS"},
        {360, 0, 100, 100, "Data Prescrição:", "DATA1"},     {0, 16, 50, 350, "Paciente:", "A_NOME"},
        {420, 16, 35, 60, "Peso:", "PESO"},                  {520, 16, 40, 60, "Altura:", "ALTURA"},
        {630, 16, 30, 80, "SC:", "SC"},                      {0, 32, 70, 500, "Diagnóstico:", "DIAGNOSTICO"},
        {580, 32, 30, 80, "CID:", "A_CID"},                  {0, 48, 55, 300, "Esquema:", "ESQUEMA"},
        {380, 48, 70, 60, "Nº do Ciclo:", "NUMEROCICLO"},    {520, 48, 60, 100, "Intervalo:", "INTERVALO"},
        {0, 64, 75, 100, "Data de Início:", "DATAQUIMIOTERAPIA"}, {200, 64, 65, 150, "Finalidade:", "FINALIDADE"},
        {430, 64, 55, 300, "Alergia:", "MEDICACOES"},        {0, 80, 100, 200, "Redução de Dose:", "REDUCAO"},
        {330, 80, 100, 100, "Checar Exames:", "CHECAEXAME"},
    };
    for (const auto& l : linhas)
        campos.campo(titulo, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome), true);
    // Column headings, then one band a drug.
    report::Band* colunas = titulo->addChild(px(18));
    colunas->name = QStringLiteral("Colunas");
    // The seven fixed columns end at 520 + 150 = 670, and the five days share the rest: a content
    // width of 1020 would give (1020 - 670) / 5 = 70 each. Widening a fixed column means changing
    // 670 in this formula and in both day loops.
    const qreal dia = (w - 670) / 5;
    for (const auto& c : x::kColunasQuimio) {
        report::Label* l = colunas->addLabel(QRectF(px(c.x), 0, px(c.w), px(16)), QString::fromUtf8(c.titulo));
        l->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
        l->frame.setAll(true);
    }
    // These headings are blanks for the cycle day and the date, to be completed by hand.
    for (int i = 0; i < 5; ++i) {
        report::Label* l = colunas->addLabel(QRectF(px(670 + i * dia), 0, px(dia), px(16)), QStringLiteral("D___  ___/___/___"));
        l->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
        l->frame.setAll(true);
    }
    report::Band* det = addBand(report::BandType::Detail, px(18));
    QList<report::Label*> celulas;
    for (const auto& c : x::kColunasQuimio) {
        report::Label* l = det->addLabel(QRectF(px(c.x), 0, px(c.w), px(16)), QString());
        l->font = report::font(QStringLiteral("Arial"), 7);
        l->frame.setAll(true);
        // Wrapping together with stretching lets a long drug name or observation grow downwards
        // instead of being cut at the column's edge.
        l->wordWrap = true;
        l->autoStretch = true;
        celulas.append(l);
    }
    // Empty frames under the five day headings, using the same formula for x so that the two line
    // up.
    for (int i = 0; i < 5; ++i)
        det->add<report::Shape>(QRectF(px(670 + i * dia), 0, px(dia), px(16)));
    // Feeds the detail band from drogas, with detailNumber() as the index. Returning false ends
    // the details, so an empty list prints the headings and no drug row. The labels are captured
    // by value as pointers, because the local list is gone when this runs.
    needData = [this, celulas](report::Report&) {
        const int i = detailNumber();
        if (i >= int(drogas.size()))
            return false;
        const Droga& d = drogas.at(i);
        // The order must follow kColunasQuimio. The loop runs over the cells, so a column added to
        // that table without a value here would read past the end of this array.
        const QString valores[] = {d.droga, d.doseProtocolo, d.doseDiaria, d.infusao, d.ciclo, d.via, d.observacao};
        for (int c = 0; c < celulas.size(); ++c)
            celulas.at(c)->caption = valores[c];
        return true;
    };
    report::Band* soma = addBand(report::BandType::Summary, px(60));
    // The signature line is 300 wide and starts at w / 2 - 150, which centres it; the
    // professional's name goes under it in a box with the same position and width.
    soma->add<report::Shape>(QRectF(px(w / 2 - 150), px(30), px(300), px(4)), report::ShapeType::HorizontalLine);
    campos.campo(soma, w / 2 - 150, 36, 0, 300, QString(), QStringLiteral("MEDICO"), true)->alignment = Qt::AlignHCenter;
}

bool TRelPrescricaoQuimio::Prepara()
{
    namespace x = WS_UNIDADE;
    // Cleared before the query, so when false is returned the fields and the list are empty, not
    // those of the last prescription.
    campos.limpa();
    drogas.clear();
    // One row comes back for each drug, with the consultation repeated in all of them. CPSONCO.*
    // already brings an INDICE, so the item's own is renamed ITEM to keep both in the map.
    const QList<QVariantMap> linhas = LinhasFicha(
        QStringLiteral("SELECT CPSONCO.*, P.A_NOME, C.A_CID, C.MEDRESP, M.A_NOME AS MEDICO, I.INDICE AS ITEM, I.DROGA, "
                       "I.DOSEPROTOCOLO, I.MEDIDA, I.DOSEDIARIA, I.TIPOINFUSAO, I.CICLO, I.VIA, I.OBSERVACAO "
                       "FROM CPSONCO LEFT JOIN PACIENTE P ON (P.CODIGOPAC = CPSONCO.CODIGOPAC) "
                       "LEFT JOIN CPS1 C ON (C.CODIGOCPS = CPSONCO.CODIGOCPS) "
                       "LEFT JOIN CPSONCOITENS I ON (I.CPSONCO = CPSONCO.INDICE) "
                       "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP) "
                       "WHERE CPSONCO.INDICE = :INDICE ORDER BY I.INDICE"),
        {{QStringLiteral("INDICE"), indice}});
    if (linhas.isEmpty())
        return false;
    const QVariantMap& o = linhas.first();
    const DadosFicha d = LeDadosFicha(o.value(QStringLiteral("CODIGOCPS")).toInt());
    PreencheCabecalhoFicha(cabecalho, d);
    // Number, date and hour are set after the common heading is filled, because they replace what
    // it put there: the date becomes the prescription's and the hour stays blank.
    cabecalho.numero->caption = ValorFicha(o.value(QStringLiteral("CODIGOCPS")));
    cabecalho.data->caption = ValorFicha(o.value(QStringLiteral("DATA1")));
    cabecalho.hora->caption.clear();
    // In this list one name serves both as the query's column and as the field's key.
    for (const char* c : {"INDICE", "CODIGOCPS", "DATA1", "A_NOME", "DIAGNOSTICO", "A_CID", "DATAQUIMIOTERAPIA", "MEDICACOES",
                          "MEDICO"})
        campos.poe(QString::fromLatin1(c), ValorFicha(o.value(QString::fromLatin1(c))).trimmed());
    for (const char* c : {"PESO", "ALTURA", "SC"})
        campos.poe(QString::fromLatin1(c), x::numeroQuimio(o.value(QString::fromLatin1(c))));
    campos.poe(QStringLiteral("FINALIDADE"), FinalidadeQuimio(o.value(QStringLiteral("FINALIDADE")).toString()));
    // An answer other than "S" or "N" prints blank, so an unanswered question does not read as
    // "Não".
    const QString checa = o.value(QStringLiteral("CHECAEXAME")).toString().trimmed();
    campos.poe(QStringLiteral("CHECAEXAME"), checa == QLatin1String("S")   ? QStringLiteral("Sim")
                                             : checa == QLatin1String("N") ? QStringLiteral("Não")
                                                                           : QString());
    // ESQUEMA shows the title of the linked protocol; without a link the field keeps the blank
    // left by limpa.
    if (!o.value(QStringLiteral("PROTOCOLO")).isNull())
        campos.poe(QStringLiteral("ESQUEMA"), ValorFicha(LinhaFicha(QStringLiteral("SELECT TITULO FROM CIDPROT1 WHERE INDICE = :I"),
                                                                   {{QStringLiteral("I"), o.value(QStringLiteral("PROTOCOLO"))}})
                                                            .value(QStringLiteral("TITULO"))));
    for (const QVariantMap& l : linhas) {
        // A consultation without drugs still gives one row through the left join, with a null
        // ITEM; skipping it avoids an empty line in the table.
        if (l.value(QStringLiteral("ITEM")).isNull())
            continue;
        const QString dose = x::numeroQuimio(l.value(QStringLiteral("DOSEPROTOCOLO")));
        const QString medida = l.value(QStringLiteral("MEDIDA")).toString().trimmed();
        // The unit follows the dose after a space: 75 with "mg/m2" gives "75 mg/m2", and without a
        // unit just "75". The values go in by position, in the order of Droga's members.
        drogas.append({ValorFicha(l.value(QStringLiteral("DROGA"))), medida.isEmpty() ? dose : dose + QLatin1Char(' ') + medida,
                       ValorFicha(l.value(QStringLiteral("DOSEDIARIA"))), ValorFicha(l.value(QStringLiteral("TIPOINFUSAO"))),
                       ValorFicha(l.value(QStringLiteral("CICLO"))), ValorFicha(l.value(QStringLiteral("VIA"))),
                       ValorFicha(l.value(QStringLiteral("OBSERVACAO")))});
    }
    // Rendering comes last because needData reads drogas while the pages are being made.
    render();
    return true;
}
