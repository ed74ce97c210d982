/*
 * Lays out and fills the two antimicrobial reports, which share title, note and column builder.
 * Each constructor sets up the statement and bands once, and Abre rewrites the variable lines of
 * the SQL by index, binds the values and reopens the query. TRel_CCIH can narrow by a range of
 * plans; TRel_CCIH2 can narrow by product and requester and groups its rows. Adding or removing a
 * statement line means adjusting those indexes.
 */
#include "support/ccih/xRel_CCIH.h"
#include "data/xCorEmpresa.h"

#include "printing/xCabecalhoInstituicao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"
#include "support/ccih/xRodapeCCIH.h"

namespace {
namespace WS_UNIDADE {

const char* const Titulo = "CONTROLE DE MEDICAÇÕES - CCIH";
const char* const Nota = "Atenção: A Liberação só deverá ser efetivada quando o nome do paciente estiver na Lista dos "
                         "Antibioticos liberados pela CCIH. ";

// `campo` is the column name in the query result and also becomes the control's name; x and w are
// scaled by px.
struct Coluna {
    const char* titulo;
    const char* campo;
    qreal x, w;
};

// Adds a heading band and a detail band from one table, so that titles and values line up. The
// heading band is handed back through `cabecalho` for callers that colour it later. Naming each
// field after its column lets the constructors find the date fields and set their masks.
void colunas(report::Report& r, db::DataSet* ds, std::initializer_list<Coluna> cols, report::Band*& cabecalho)
{
    using report::px;
    cabecalho = r.addBand(report::BandType::ColumnHeader, px(18));
    report::Band* detalhe = r.addBand(report::BandType::Detail, px(15));
    for (const auto& c : cols) {
        cabecalho->addLabel(QRectF(px(c.x), px(2), px(c.w), px(13)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 7, report::Bold);
        auto* t = detalhe->add<report::DataText>(QRectF(px(c.x), px(1), px(c.w), px(13)), ds, QString::fromLatin1(c.campo));
        t->name = QString::fromLatin1(c.campo);
        t->font = report::font(QStringLiteral("Arial"), 7);
    }
}

void cabecalho(report::Report& r)
{
    using report::px;
    report::Band* topo = CabecalhoEscalas(r, QString::fromUtf8(Titulo));
    // The shared heading is made taller to give the 14-high note its own room at the bottom.
    topo->height += px(16);
    topo->addLabel(QRectF(0, px(100), r.page.contentWidth(), px(14)), QString::fromUtf8(Nota))->name =
        QStringLiteral("Nota");
}

}  // namespace WS_UNIDADE
}  // namespace

TRel_CCIH::TRel_CCIH(TDados& dados) : dados_(dados)
{
    namespace d = WS_UNIDADE;
    title = QString::fromUtf8(d::Titulo);
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    Query1 = new db::DataSet(dados.conexoes().Fatura, dados.conexoes().TransFatura);
    Query1->sql().setLines(
        {QStringLiteral("SELECT CCIH.CODIGOMED, CCIH.ANTIMICROBIANO, PACIENTE.A_NOME AS PACIENTE, CCIH.CPS, "
                        "CCIH.DATAINICIO, CCIH.DATAFINAL, CONVENIO.A_NOME AS CONVENIO, CCIH.VALIDADE, CCIH.PARECER2, "
                        "COALESCE(CCIH.INICIO1, CCIH.DATAINICIO) AS INICIO1, COALESCE(CCIH.FINAL1, CCIH.DATAFINAL) AS "
                        "FINAL1, CCIH.PRESCRICAO, CPS1.A_DATAFAT FROM CCIH"),
         QStringLiteral("INNER JOIN CPS1 ON (CPS1.CODIGOCPS = CCIH.CPS)"),
         QStringLiteral("INNER JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)"),
         QStringLiteral("INNER JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO)"),
         QStringLiteral("WHERE (CCIH.DATAINICIO >= :DATA1) AND (CCIH.DATAINICIO < :DATA2)"),
         QStringLiteral("ORDER BY CCIH.DATAINICIO, CCIH.INDICE")});
    setDataSet(Query1);
    d::cabecalho(*this);
    report::Band* cab = nullptr;
    d::colunas(*this, Query1,
               {{"Medicação", "ANTIMICROBIANO", 0, 170},
                {"Paciente", "PACIENTE", 175, 170},
                {"Registro", "CPS", 350, 55},
                {"Convênio", "CONVENIO", 410, 110},
                {"Início", "INICIO1", 525, 65},
                {"Término", "FINAL1", 595, 65},
                {"Validade", "VALIDADE", 665, 65},
                {"Validação:", "PARECER2", 735, 150},
                {"Prescrição", "PRESCRICAO", 890, 60},
                {"Admissão", "A_DATAFAT", 955, 65}},
               cab);
    // The names are those that `colunas` gave the fields. A name that matches no data field is
    // skipped by the cast.
    for (const char* c : {"INICIO1", "FINAL1", "VALIDADE", "A_DATAFAT"})
        if (auto* t = dynamic_cast<report::DataText*>(band(report::BandType::Detail)->control(QString::fromLatin1(c))))
            t->mask = QStringLiteral("dd/mm/yyyy");
    RodapeCCIH(*this, QStringLiteral("Rel_CCIH"), UsuarioCCIH(dados));
}

TRel_CCIH::~TRel_CCIH()
{
    delete Query1;
}

// Applies the period and, if set, the inclusive plan range, in which equal limits select a single
// plan. The condition is built anew each time, so a range from an earlier call does not linger.
void TRel_CCIH::Abre(const FiltroCCIH& filtro)
{
    Query1->close();
    QString condicao = QStringLiteral("WHERE (CCIH.DATAINICIO >= :DATA1) AND (CCIH.DATAINICIO < :DATA2)");
    if (filtro.convenios)
        condicao += QStringLiteral(" AND (CPS1.CONVENIO >= :CONVENIO1) AND (CPS1.CONVENIO <= :CONVENIO2)");
    // The text is set before the values because CONVENIO1 and CONVENIO2 exist as parameters just
    // when the range is in it.
    Query1->sql().setLine(4, condicao);
    // Treatments started at any hour of the final day are listed.
    Query1->param(QStringLiteral("DATA1")).setValue(QDateTime(filtro.inicial, QTime(0, 0)));
    // A final day of 10/03 becomes 11/03 at 00:00, and the `<` in the statement keeps that
    // midnight out.
    Query1->param(QStringLiteral("DATA2")).setValue(QDateTime(filtro.final.addDays(1), QTime(0, 0)));
    if (filtro.convenios) {
        Query1->param(QStringLiteral("CONVENIO1")).setValue(filtro.convenios->first);
        Query1->param(QStringLiteral("CONVENIO2")).setValue(filtro.convenios->second);
    }
    // An engine error is shown to the user and does not reach the caller.
    try {
        Query1->open();
    } catch (const db::EngineError& e) {
        ui::Dialogs::error(QStringLiteral("Erro:") + e.text());
    }
}

TRel_CCIH2::TRel_CCIH2(TDados& dados) : dados_(dados)
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QString::fromUtf8(d::Titulo);
    page.setPaper(report::Paper::A4);
    Query1 = new db::DataSet(dados.conexoes().Fatura, dados.conexoes().TransFatura);
    Query1->sql().setLines(
        {QStringLiteral("SELECT CCIH.DATA, CCIH.ANTIMICROBIANO, CCIH.NOMEPAC AS PACIENTE, CCIH.CPS, CCIH.DATAINICIO, "
                        "CCIH.DATAFINAL,"),
         QStringLiteral("CONVENIO.A_NOME AS CONVENIO, CCIH.MEDICOCCIH, CCIH.MEDICORESP"), QStringLiteral("FROM CCIH"),
         QStringLiteral("LEFT JOIN CPS1 ON (CPS1.CODIGOCPS = CCIH.CPS)"),
         QStringLiteral("LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)"),
         QStringLiteral("LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO)"),
         QStringLiteral("WHERE CCIH.DATA >= :DATA1 AND CCIH.DATA < :DATA2"), QString(), QString(),
         QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8,9"), QStringLiteral("ORDER BY 1,2,3,4,5,6,7,8,9")});
    setDataSet(Query1);
    d::cabecalho(*this);
    // The key is read through `agrupa_` when the report runs, so the one group band serves the
    // three groupings without being rebuilt.
    report::GroupBand* grupo = addGroup(px(18), [this]() -> QVariant {
        const char* coluna = agrupa_ == FiltroCCIH::Agrupa::Medicos        ? "MEDICOCCIH"
                             : agrupa_ == FiltroCCIH::Agrupa::Antibioticos ? "ANTIMICROBIANO"
                                                                           : "DATA";
        return Query1->field(QString::fromLatin1(coluna)).value();
    });
    // Caption and field are just starting values; Abre changes both to suit the grouping.
    LabelGrupo = grupo->addLabel(QRectF(0, px(2), px(80), px(14)), QStringLiteral("Data:"));
    LabelGrupo->name = QStringLiteral("LabelGrupo");
    LabelGrupo->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    ValorGrupo = grupo->add<report::DataText>(QRectF(px(85), px(2), px(400), px(14)), Query1, QStringLiteral("DATA"));
    ValorGrupo->name = QStringLiteral("ValorGrupo");
    report::Band* cab = nullptr;
    d::colunas(*this, Query1,
               {{"MEDICAÇÃO", "ANTIMICROBIANO", 0, 150},
                {"PACIENTE", "PACIENTE", 155, 150},
                {"REGISTRO", "CPS", 310, 50},
                {"INÍCIO", "DATAINICIO", 365, 60},
                {"TÉRMINO", "DATAFINAL", 430, 60},
                {"DATA", "DATA", 495, 60},
                {"MÉDICO SOL.", "MEDICOCCIH", 560, 150}},
               cab);
    for (const char* c : {"DATAINICIO", "DATAFINAL", "DATA"})
        if (auto* t = dynamic_cast<report::DataText*>(band(report::BandType::Detail)->control(QString::fromLatin1(c))))
            t->mask = QStringLiteral("dd/mm/yyyy");
    report::Band* pe = RodapeCCIH(*this, QStringLiteral("Rel_CCIH2"), UsuarioCCIH(dados));
    // The company colour is read at each printing and not in the constructor, since the report
    // object is kept between uses.
    beforePrint = [this, cab, pe](report::Report&, bool&) {
        const QColor c = LeCorDaEmpresa(dados_.Empresas, "CORRELATORIO").ou();
        cab->color = c;
        pe->color = c;
    };
}

TRel_CCIH2::~TRel_CCIH2()
{
    delete Query1;
}

// Sets grouping, heading and conditions together before reopening, so that the group key, its
// label and its value refer to the same column.
void TRel_CCIH2::Abre(const FiltroCCIH& filtro)
{
    agrupa_ = filtro.agrupa;
    const struct {
        const char* rotulo;
        const char* coluna;
    } grupos[] = {{"Data:", "DATA"}, {"Médico:", "MEDICOCCIH"}, {"Medicamento:", "ANTIMICROBIANO"}};
    // The enum value is the index, so the rows of this table must stay in the order of
    // FiltroCCIH::Agrupa. Choosing Medicos, for example, must reach "Médico:" with MEDICOCCIH.
    const auto& g = grupos[int(filtro.agrupa)];
    LabelGrupo->caption = QString::fromUtf8(g.rotulo);
    ValorGrupo->fieldName = QString::fromLatin1(g.coluna);
    Query1->close();
    // An absent choice writes an empty line, which removes the condition left by an earlier call.
    // The parameters are bound further down under the same tests, as they exist just when their
    // line does.
    Query1->sql().setLine(7, filtro.produto ? QStringLiteral(" AND CCIH.CODIGOMED = :CODIGOMED") : QString());
    Query1->sql().setLine(8, filtro.medico ? QStringLiteral(" AND CCIH.MEDICORESP = :MEDICORESP") : QString());
    Query1->param(QStringLiteral("DATA1")).setValue(QDateTime(filtro.inicial, QTime(0, 0)));
    Query1->param(QStringLiteral("DATA2")).setValue(QDateTime(filtro.final.addDays(1), QTime(0, 0)));
    if (filtro.produto)
        Query1->param(QStringLiteral("CODIGOMED")).setValue(*filtro.produto);
    // The requester's code is bound as text, unlike the product's, which is bound as a number.
    if (filtro.medico)
        Query1->param(QStringLiteral("MEDICORESP")).setValue(QString::number(*filtro.medico));
    // Errors in opening are not caught here and go up to the caller, unlike in TRel_CCIH.
    Query1->open();
}
