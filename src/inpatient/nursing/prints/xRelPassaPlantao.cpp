/*
 * Prints the shift handover entries of one reference day, grouped by attendance, in landscape. The
 * constructor lays out the bands and Carrega, run from the report's beforePrint, loads the entries
 * that Filtro selects. Carrega then looks up each attendance's header data once and copies it into
 * that attendance's rows under a G_ prefix. The group header and the detail bands can therefore
 * both read from the cursor's current row. Filtro and w_dataref must be set before printing
 * starts.
 */
#include "inpatient/nursing/prints/xRelPassaPlantao.h"

#include <QHash>

#include "data/xDados.h"
#include "inpatient/nursing/prints/xLinhasImpressasEnf.h"
#include "inpatient/nursing/prints/xPacienteImpressoEnf.h"
#include "inpatient/nursing/xRegrasControleEnf.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "inpatient/nursing/xLinhaConsultaEnf.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The attendance's block of the group header.
QVariantMap grupoPlantao(db::Database& banco, db::Transaction* tr, int codigocps)
{
    // Runs two queries, one for the patient, insurance, doctor and diagnosis, and one for the bed.
    // The aliases MEDICO and CONVENIO keep those names apart from the patient's A_NOME in the
    // resulting map, and the header callback relies on them.
    db::Statement q(banco, tr);
    q.setSql(QStringLiteral("SELECT P.CODIGOPAC, P.A_NOME, C.DIAGNOSTICO, M.A_NOME AS MEDICO, V.A_NOME AS CONVENIO,\n"
                            "C.A_DATAFAT, C.TIPOATEND1, C.A_HORA, C.A_CID, D.DESCR\n"
                            "FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)\n"
                            "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO)\n"
                            "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP)\n"
                            "LEFT JOIN CID D ON (D.CID10 = C.A_CID)\n"
                            "WHERE C.CODIGOCPS = :CODIGOCPS"));
    q.param("CODIGOCPS").setValue(codigocps);
    q.execute();
    // An attendance that is not found gives an empty map instead of an error, and the header then
    // prints its captions without values.
    QVariantMap g = q.next() ? LinhaConsultaEnf(q) : QVariantMap();
    q.close();
    db::Statement l(banco, tr);
    // Picks the most recent bed movement by date, then time, then movement number, so two
    // movements at the same minute still resolve to the later number. There is no condition on the
    // movement being open, so a patient who has left still shows the last bed.
    l.setSql(QStringLiteral("SELECT FIRST 1 A.A_NOME, L.A_NOME, I.DATA, I.HORA FROM INTER4 I\n"
                            "LEFT JOIN LEITOS L ON (L.LEITO = I.LEITO) LEFT JOIN ALAS A ON (A.A_ALA = I.A_ALA)\n"
                            "WHERE I.CODIGOINT = :CODIGOCPS ORDER BY I.DATA DESC, I.HORA DESC, I.INTER4NO DESC"));
    l.param("CODIGOCPS").setValue(codigocps);
    l.execute();
    QString leito;
    // The text is ward, bed, day and time of the movement: ward "Ala B", bed "12", moved on 5
    // March at 14:30 gives "Ala B 12 05/03 14:30".
    if (l.next())
        leito = l.value(0).toString().trimmed() + QLatin1Char(' ') + l.value(1).toString().trimmed() + QLatin1Char(' ') +
                l.value(2).toDateTime().toString(QStringLiteral("dd/MM")) + QLatin1Char(' ') +
                l.value(3).toDateTime().toString(QStringLiteral("hh:mm"));
    // Inserted even when no movement was found, so LEITO is present in the map in each case, empty
    // if need be.
    g.insert(QStringLiteral("LEITO"), leito);
    return g;
}

}  // namespace WS_UNIDADE
}  // namespace

TRelPassaPlantao::TRelPassaPlantao()
{
    using report::px;
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {8, 8, 8, 8};
    title = QStringLiteral("Passagem de Plantão");
    auto cursor = std::make_unique<LinhasImpressasEnf>();
    // Taken before the move below, after which the report owns the cursor and this pointer merely
    // points into it.
    linhas_ = cursor.get();
    setRows(std::move(cursor));
    const qreal w = page.contentWidth();

    Cabecalho = addBand(report::BandType::PageHeader, px(40));
    Cabecalho->name = QStringLiteral("Cabecalho");
    report::Label* t = Cabecalho->addLabel(QRectF(0, 0, w, px(18)), QStringLiteral("Passagem de Plantão"));
    t->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    t->alignment = Qt::AlignHCenter;
    report::Label* dia = Cabecalho->addLabel(QRectF(0, px(20), w, px(14)), {});
    dia->name = QStringLiteral("DiaReferencia");
    Cabecalho->beforePrint = [this, dia](report::Band&, bool&) {
        // The printed day is the text the caller put in w_dataref, while the query uses
        // Filtro.referencia. Nothing here ties the two together, so a caller has to set both to
        // the same day.
        dia->caption = QStringLiteral("Dia de Referência: ") + w_dataref;
    };

    // Rows of one attendance must be adjacent for this key to give one header each; the query's
    // ORDER BY starts with CODIGOCPS for that reason.
    Grupo = addGroup(px(92), [this] { return linhas_->atual().value(QStringLiteral("CODIGOCPS")); });
    Grupo->name = QStringLiteral("Grupo");
    report::Label* bloco = Grupo->addLabel(QRectF(0, px(2), w, px(58)), {});
    bloco->name = QStringLiteral("Paciente");
    bloco->wordWrap = true;
    const std::pair<const char*, qreal> cabecas[] = {{"Profissionais Consultores", 0}, {"Data", px(160)}, {"Cons.", px(240)},
                                                     {"Nome", px(300)}, {"Especialidade", px(520)}, {"Observação", px(700)}};
    for (const auto& [texto, x] : cabecas)
        Grupo->addLabel(QRectF(x, px(74), px(200), px(14)), QString::fromUtf8(texto))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    Grupo->beforePrint = [this, bloco](report::Band&, bool&) {
        const QVariantMap g = linhas_->atual();
        // A key missing from the row yields an empty string, so the header needs no separate case
        // for absent data.
        auto v = [&](const char* c) { return g.value(QString::fromLatin1(c)).toString().trimmed(); };
        bloco->caption = QStringLiteral("Leito: ") + v("G_LEITO") + QStringLiteral("   Paciente ") + v("G_CODIGOPAC") +
                         QStringLiteral("   Nome ") + v("G_A_NOME") + QStringLiteral("   Convênio ") + v("G_CONVENIO") +
                         QStringLiteral("   Entrada ") +
                         g.value(QStringLiteral("G_A_DATAFAT")).toDateTime().toString(QStringLiteral("dd/MM/yy")) +
                         QStringLiteral("\nHospital   Setor   Tipo Int.   Cid ") + v("G_A_CID") +
                         QStringLiteral("   Descrição ") + v("G_DESCR") + QStringLiteral("\nDiagnósticos ") +
                         v("G_DIAGNOSTICO") + QStringLiteral("\nMédico Assistente: ") + v("G_MEDICO");
    };

    Linha = addBand(report::BandType::Detail, px(16));
    Linha->name = QStringLiteral("Linha");
    const std::pair<const char*, qreal> colunas[] = {{"DATAHORA", px(160)}, {"CRM", px(240)}, {"NOMEMED", px(300)},
                                                     {"NOMEESPEC", px(520)}, {"OBSERVMED", px(700)}};
    QList<std::pair<QString, report::Label*>> labels;
    for (const auto& [campo, x] : colunas) {
        // The last column takes whatever width remains after its start at 700; the others are 200
        // wide at most before wrapping.
        report::Label* l = Linha->addLabel(QRectF(x, 0, campo == QLatin1String("OBSERVMED") ? w - x : px(200), px(14)), {});
        l->name = QString::fromLatin1(campo);
        l->wordWrap = true;
        labels.append({l->name, l});
    }
    Linha->beforePrint = [this, labels](report::Band&, bool&) {
        for (const auto& [campo, l] : labels)
            l->caption = linhas_->texto(campo);
    };
    // Hangs under the detail band and reads the same current row, giving the nursing note and the
    // pending items the full width below the entry.
    Observacoes = Linha->addChild(px(36));
    Observacoes->name = QStringLiteral("Observacoes");
    Observacoes->addLabel(QRectF(0, px(2), px(80), px(14)), QStringLiteral("Obs. Enf."));
    auto* enf = Observacoes->add<report::RichText>(QRectF(px(80), px(2), w - px(80), px(14)));
    enf->name = QStringLiteral("OBSERVENF");
    enf->autoStretch = true;
    Observacoes->addLabel(QRectF(0, px(18), px(80), px(14)), QStringLiteral("Pendência:"));
    auto* pendencia = Observacoes->add<report::RichText>(QRectF(px(80), px(18), w - px(80), px(14)));
    pendencia->name = QStringLiteral("PENDENCIA");
    pendencia->autoStretch = true;
    Observacoes->beforePrint = [this, enf, pendencia](report::Band&, bool&) {
        // The rich text control receives the stored note as UTF-8 bytes, unlike the plain labels,
        // which take the string itself.
        enf->setContent(linhas_->texto(QStringLiteral("OBSERVENF")).toUtf8());
        pendencia->setContent(linhas_->texto(QStringLiteral("PENDENCIA")).toUtf8());
    };
    RodapeImpressoEnf(*this, QStringLiteral("xRelPassaPlantao"));
    beforePrint = [this](report::Report&, bool&) { Carrega(); };
}

TRelPassaPlantao::~TRelPassaPlantao() = default;

void TRelPassaPlantao::Carrega()
{
    using namespace WS_UNIDADE;
    // Rows from an earlier run are dropped first, otherwise a reprint would show each entry again.
    linhas_->linhas.clear();
    db::Database& banco = *Dados->CPS1->database();
    db::Transaction* tr = Dados->CPS1->transaction();
    const DiaPlantao dia = DiaDoPlantao(Filtro.referencia);
    // The interval is half-open: if the day starts on 05/03 at 07:00, FIM is 06/03 07:00, and an
    // entry at exactly that moment belongs to the next day, so no entry is counted in two days.
    QString condicao = QStringLiteral("WHERE P.DATA >= :INICIO AND P.DATA < :FIM");
    // Modo::Todas adds no condition. Each condition added here brings its own parameter, and the
    // matching branches after setSql must bind the same ones.
    if (Filtro.modo == FiltroPassaPlantao::Modo::Atendimento)
        condicao += QStringLiteral(" AND P.CODIGOCPS = :CODIGOCPS");
    else if (Filtro.modo == FiltroPassaPlantao::Modo::PorAla)
        condicao += QStringLiteral(" AND O.A_ALA = :ALA");
    db::Statement q(banco, tr);
    // CODESP is text while ESPEC is compared as a number, so the CASE casts only codes made of one
    // to nine digits: '007' matches ESPEC 7, and 'A12' becomes NULL and matches nothing. The left
    // joins keep an entry whose specialty, doctor or bed occupancy is not found. In ward mode,
    // however, the condition on O.A_ALA removes entries that have no occupancy row.
    q.setSql(QStringLiteral(
                 "SELECT P.INDICE, P.DATA, P.CODMEDICO, P.ESPEC, P.PENDENCIA, P.USER1, P.USER2, P.CRM, P.CODIGOCPS,\n"
                 "P.OBSERVMED, P.OBSERVENF, E.NOME AS NOMEESPEC, M.A_NOME AS NOMEMED\n"
                 "FROM PASSAPLANTAO P\n"
                 "LEFT JOIN ESPECIALIDADE E ON (P.ESPEC = CASE WHEN TRIM(E.CODESP) SIMILAR TO '[0-9]{1,9}'\n"
                 "                                        THEN CAST(TRIM(E.CODESP) AS INTEGER) END)\n"
                 "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = P.CODMEDICO)\n"
                 "LEFT JOIN OCUPLEITO2020(CURRENT_DATE, 'S') O ON (O.CODIGOCPS = P.CODIGOCPS)\n") +
             condicao + QStringLiteral("\nORDER BY P.CODIGOCPS, P.DATA DESC, P.INDICE DESC"));
    q.param("INICIO").setValue(dia.inicio);
    // Up to the last second of the day, its fractions included.
    q.param("FIM").setValue(dia.inicio.addDays(1));
    if (Filtro.modo == FiltroPassaPlantao::Modo::Atendimento)
        q.param("CODIGOCPS").setValue(Filtro.codigocps);
    else if (Filtro.modo == FiltroPassaPlantao::Modo::PorAla)
        q.param("ALA").setValue(Filtro.ala);
    q.execute();
    while (q.next()) {
        QVariantMap l = LinhaConsultaEnf(q);
        // DATAHORA is an extra key for display; DATA stays in the row with its full value.
        l.insert(QStringLiteral("DATAHORA"), l.value(QStringLiteral("DATA")).toDateTime().toString(QStringLiteral("dd/MM hh:mm")));
        linhas_->linhas.append(l);
    }
    q.close();
    // Caches the header data by attendance, since several entries usually share one. Twelve
    // entries over four attendances cost four calls to grupoPlantao, not twelve.
    QHash<int, QVariantMap> grupos;
    for (QVariantMap& l : linhas_->linhas) {
        const int cps = l.value(QStringLiteral("CODIGOCPS")).toInt();
        if (!grupos.contains(cps))
            grupos.insert(cps, grupoPlantao(banco, tr, cps));
        // The reference into the hash stays valid through the inner loop because nothing is
        // inserted until the next row.
        const QVariantMap& g = grupos[cps];
        for (auto it = g.cbegin(); it != g.cend(); ++it)
            l.insert(QStringLiteral("G_") + it.key(), it.value());
    }
}
