/*
 * Prints the list of patients in bed on a given day, optionally grouped by ward or professional,
 * with totals by type of care. The caller sets source, day, order, group and second column; the
 * query runs only when printing starts, after the counters are cleared. The detail band then fills
 * its labels row by row and counts as it goes, and group footer and summary print those counts.
 * For one user the same pass also updates the beds' attendance link.
 */
#include "billing/internacao/xListaPacDepInt.h"
#include "data/xCorEmpresa.h"

#include "printing/xImpressoInternacao.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

using namespace impresso_internacao;

namespace {

// Indexed by int(ordem), so the entries must stay in the order of Ordem's values. A bed without a
// number sorts by its code, and the patient's name settles ties.
const char* const kOrdens[] = {
    "ORDER BY COALESCE(LEITOS.NUMERO, LEITOS.LEITO), PACIENTE.A_NOME",
    "ORDER BY ALAS.A_NOME, PACIENTE.A_NOME",
    "ORDER BY MEDICOS.A_NOME, PACIENTE.A_NOME",
    "ORDER BY PACIENTE.A_NOME",
};

}  // namespace

TListaPacDepInt& TListaPacDepInt::Instancia()
{
    return Mantido<TListaPacDepInt>();
}

TListaPacDepInt::TListaPacDepInt()
{
    title = QStringLiteral("Lista de Paciente Internados");
    previewMinimizeButton = false;
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    ListaPac = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // Clearing first keeps a second print of the same object from carrying on the numbering of the
    // first. Opening here makes the query use the settings in force at print time.
    beforePrint = [this](report::Report&, bool&) {
        ZeraContadores();
        Abre();
    };
    afterPrint = [this](report::Report&) { ListaPac->close(); };
    setDataSet(ListaPac);

    // Converts the printable width to pixels, the unit the labels are placed in. Paper and
    // orientation must be set before, as they determine this width.
    const qreal w = page.contentWidth() / report::px(1);
    report::Band* cab = addBand(report::BandType::PageHeader, report::px(44));
    rotulo(cab, 0, 0, w, title, 12, true)->alignment = Qt::AlignHCenter;
    const qreal y = 26;
    rotulo(cab, 0, y, 24, QStringLiteral("Nº"), 8, true);
    rotulo(cab, 26, y, 150, QStringLiteral("Leito"), 8, true);
    rotulo(cab, 180, y, 60, QStringLiteral("Internação"), 8, true);
    rotulo(cab, 242, y, 30, QStringLiteral("Dias"), 8, true);
    // Kept in a member because ZeraContadores changes this heading between "Convênio" and
    // "Médico".
    w_Segundacoluna = rotulo(cab, 274, y, 150, QStringLiteral("Convênio"), 8, true);
    rotulo(cab, 426, y, 220, QStringLiteral("Paciente"), 8, true);
    rotulo(cab, 648, y, 50, QStringLiteral("CPS"), 8, true);
    rotulo(cab, 700, y, 24, QStringLiteral("Sexo"), 8, true);
    rotulo(cab, 726, y, 30, QStringLiteral("Idade"), 8, true);
    rotulo(cab, 758, y, 60, QStringLiteral("Nascimento"), 8, true);

    // A new group starts when this value changes. Without grouping it stays null for the whole
    // list, so there is no break.
    Grupo1 = addGroup(report::px(18), [this]() -> QVariant {
        if (!ListaPac->active() || grupo == Grupo::Nenhum)
            return {};
        return texto(*ListaPac, grupo == Grupo::Ala ? "NOMEALA" : "MEDICO");
    });
    w_Grupo = rotulo(Grupo1, 0, 2, w, QString(), 9, true);
    // Sets the count back to zero for the group that begins, even when the band itself is not
    // printed. Conta then raises it row by row until the group footer shows it.
    Grupo1->beforePrint = [this](report::Band&, bool& print) {
        print = grupo != Grupo::Nenhum;
        contaGrupo = 0;
        w_Grupo->caption = (grupo == Grupo::Ala ? QStringLiteral("Ala: ") + texto(*ListaPac, "NOMEALA")
                                                : QStringLiteral("Profissional: ") + texto(*ListaPac, "MEDICO"));
    };
    report::Band* rodapeGrupo = Grupo1->addFooter(report::px(18));
    w_TotalGrupo = rotulo(rodapeGrupo, 0, 2, 200, QString(), 9, true);
    rodapeGrupo->beforePrint = [this](report::Band&, bool& print) {
        print = grupo != Grupo::Nenhum;
        w_TotalGrupo->caption = QStringLiteral("Total: ") + QString::number(contaGrupo);
    };

    Detalhe = addBand(report::BandType::Detail, report::px(16));
    w_Numero = rotulo(Detalhe, 0, 1, 24, QString());
    w_Leito = rotulo(Detalhe, 26, 1, 150, QString());
    w_Data = rotulo(Detalhe, 180, 1, 60, QString());
    w_Dias = rotulo(Detalhe, 242, 1, 30, QString());
    w_Segunda = rotulo(Detalhe, 274, 1, 150, QString());
    w_Paciente = rotulo(Detalhe, 426, 1, 220, QString());
    w_Cps = rotulo(Detalhe, 648, 1, 50, QString());
    w_Sexo = rotulo(Detalhe, 700, 1, 24, QString());
    w_Idade = rotulo(Detalhe, 726, 1, 30, QString());
    w_Nascimento = rotulo(Detalhe, 758, 1, 60, QString());
    Detalhe->beforePrint = [this](report::Band&, bool&) { DetalheBeforePrint(); };

    report::Band* sumario = addBand(report::BandType::Summary, report::px(80));
    w_Total = rotulo(sumario, 0, 4, 300, QString(), 9, true);
    w_Clinicos = rotulo(sumario, 0, 20, 200, QString());
    w_Cirurgicos = rotulo(sumario, 200, 20, 200, QString());
    w_Obstetricos = rotulo(sumario, 400, 20, 200, QString());
    w_Pediatricos = rotulo(sumario, 600, 20, 200, QString());
    rotulo(sumario, 0, 44, w, QStringLiteral("* Linhas em Rosa (zebradas), paciente com sintoma respiratório"));
    // Captions are set when the band is reached, after the last row; at construction the counters
    // would still be empty.
    sumario->beforePrint = [this](report::Band&, bool&) {
        w_Total->caption = QStringLiteral("Totais de Pacientes Internados: ") + QString::number(total);
        w_Clinicos->caption = QStringLiteral("Clinicos: ") + QString::number(clinicos);
        w_Cirurgicos->caption = QStringLiteral("Cirurgicos: ") + QString::number(cirurgicos);
        w_Obstetricos->caption = QStringLiteral("Obstetricos: ") + QString::number(obstetricos);
        w_Pediatricos->caption = QStringLiteral("Pediatrico: ") + QString::number(pediatricos);
    };
    report::Band* rodape = addBand(report::BandType::PageFooter, report::px(14));
    rodape->beforePrint = [rodape](report::Band&, bool&) { rodape->color = LeCorDaEmpresa("CORRELATORIO").ou(); };
}

TListaPacDepInt::~TListaPacDepInt()
{
    // Created without an owner, so it has to be deleted here.
    delete ListaPac;
}

// Maps the bed board's SQL text to the enums; the text itself does not reach the query. Case and
// extra blanks do not matter for the order, so "order by  paciente.a_nome" gives Ordem::Paciente.
// An unknown order falls back to the bed and an unknown group to none.
void TListaPacDepInt::DefineDoQuadro(const QString& ordemSql, const QString& grupoSql)
{
    const QString o = ordemSql.simplified().toUpper();
    ordem = o == QLatin1String("ORDER BY ALAS.A_NOME, PACIENTE.A_NOME")       ? Ordem::AlaPaciente
            : o == QLatin1String("ORDER BY MEDICOS.A_NOME, PACIENTE.A_NOME") ? Ordem::MedicoPaciente
            : o == QLatin1String("ORDER BY PACIENTE.A_NOME")                 ? Ordem::Paciente
                                                                             : Ordem::Leito;
    const QString g = grupoSql.trimmed().toUpper();
    grupo = g == QLatin1String("LISTAPAC.NOMEALA") ? Grupo::Ala
            : g == QLatin1String("LISTAPAC.MEDICO") ? Grupo::Profissional
                                                    : Grupo::Nenhum;
}

// The ward is left out when the group header already names it: bed "12" in ward "UTI" prints as
// "UTI-12", or as "12" when grouped by ward.
QString TListaPacDepInt::TextoLeito(bool agrupadoPorAla, const QString& ala, const QString& leito)
{
    return agrupadoPorAla ? leito : ala + QStringLiteral("-") + leito;
}

// Counts calendar days, not periods of 24 hours: in at 23:50 and printed at 00:10 the next day
// gives 1, and the same day gives 0. A missing admission date also gives 0.
int TListaPacDepInt::Dias(const QDateTime& internacao, const QDateTime& agora)
{
    return internacao.isValid() ? int(internacao.date().daysTo(agora.date())) : 0;
}

// An empty type counts as clinical, like "6". A code outside "6" to "9" raises only the total and
// the group count, so the four classes can add up to less than the total.
void TListaPacDepInt::Conta(const QString& tipoatend1)
{
    const QString t = tipoatend1.trimmed();
    if (t.isEmpty() || t == QLatin1String("6"))
        ++clinicos;
    else if (t == QLatin1String("7"))
        ++cirurgicos;
    else if (t == QLatin1String("8"))
        ++obstetricos;
    else if (t == QLatin1String("9"))
        ++pediatricos;
    ++total;
    ++contaGrupo;
}

// Also sets the heading of the second column, which must agree with the field DetalheBeforePrint
// puts under it.
void TListaPacDepInt::ZeraContadores()
{
    total = clinicos = cirurgicos = obstetricos = pediatricos = contaGrupo = 0;
    w_Segundacoluna->caption = exibirProfissional ? QStringLiteral("Médico") : QStringLiteral("Convênio");
}

void TListaPacDepInt::Abre()
{
    ListaPac->close();
    // Both sources take the day as a parameter and are given the alias LISTA, so the rest of the
    // query is the same for either.
    const QString fonteSql = fonte == Fonte::OcupLeito2020 ? QStringLiteral("FROM OCUPLEITO2020(:DIA, 'N') LISTA")
                                                           : QStringLiteral("FROM OCUPLEITO2025(:DIA, 'S', '23:59') LISTA");
    // The join on CPS1 is an inner one: rows without an attendance, or with situation '7', drop
    // out, while COALESCE keeps those whose situation is null. The other joins are outer, so a
    // missing ward, doctor or insurer leaves a blank and not a lost patient. LEITOS.CODIGOINT is
    // read for CorrigeLeito.
    ListaPac->sql().setLines(
        {QStringLiteral("SELECT LISTA.CODLEITO, LISTA.LEITO, LISTA.CODIGOCPS, LISTA.CODIGOPAC, LISTA.CODCONVENIO, LISTA.DATA, "
                        "LISTA.CODMEDICO, LISTA.A_ALA, LEITOS.CODIGOINT, CPS1.CORONAVIRUS, CPS1.TIPOATEND1, "
                        "PACIENTE.A_NOME, PACIENTE.SEXO, PACIENTE.NASC, CONVENIO.A_NOME AS CONVENIO, "
                        "MEDICOS.A_NOME AS MEDICO, ALAS.A_NOME AS NOMEALA"),
         fonteSql,
         QStringLiteral("JOIN CPS1 ON (CPS1.CODIGOCPS = LISTA.CODIGOCPS AND COALESCE(CPS1.A_SITUACAO, '') <> '7')"),
         QStringLiteral("LEFT JOIN LEITOS ON (LEITOS.LEITO = LISTA.CODLEITO)"),
         QStringLiteral("LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = LISTA.CODIGOPAC)"),
         QStringLiteral("LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = LISTA.CODCONVENIO)"),
         QStringLiteral("LEFT JOIN MEDICOS ON (MEDICOS.CODIGO = LISTA.CODMEDICO)"),
         QStringLiteral("LEFT JOIN ALAS ON (ALAS.A_ALA = LISTA.A_ALA)"),
         QString::fromLatin1(kOrdens[int(ordem)])});
    ListaPac->param(QStringLiteral("DIA")).setValue(dia);
    ListaPac->open();
}

void TListaPacDepInt::Prepara()
{
    render();
}

void TListaPacDepInt::DetalheBeforePrint()
{
    db::DataSet& q = *ListaPac;
    const QString corona = texto(q, "CORONAVIRUS");
    // The band is reused from row to row, so white has to be set explicitly or the pink would stay
    // on the rows that follow.
    Detalhe->color = corona == QLatin1String("S") || corona == QLatin1String("C") ? QColor(255, 221, 255) : QColor(Qt::white);
    // Must come before the number is written: total is also the row number, so the first patient
    // gets 1.
    Conta(texto(q, "TIPOATEND1"));
    // A null date becomes an invalid QDateTime, which Dias turns into 0.
    const QDateTime entrada = q.field(QStringLiteral("DATA")).isNull() ? QDateTime() : q.field(QStringLiteral("DATA")).asDateTime();
    w_Numero->caption = QString::number(total);
    w_Leito->caption = TextoLeito(grupo == Grupo::Ala, texto(q, "NOMEALA"), texto(q, "LEITO"));
    w_Data->caption = data(q, "DATA");
    w_Dias->caption = QString::number(Dias(entrada, QDateTime::currentDateTime()));
    w_Segunda->caption = exibirProfissional ? texto(q, "MEDICO") : texto(q, "CONVENIO");
    w_Paciente->caption = texto(q, "CODIGOPAC") + QStringLiteral(" - ") + texto(q, "A_NOME");
    w_Cps->caption = texto(q, "CODIGOCPS");
    w_Sexo->caption = texto(q, "SEXO");
    const QString nasc = data(q, "NASC");
    w_Nascimento->caption = nasc;
    // Without a birth date the age is cleared, since the label would otherwise still show the age
    // of the patient before.
    if (nasc.isEmpty()) {
        w_Idade->caption.clear();
    } else {
        w_Idade->caption =
            QString::number(IdadeAnos(QDate::currentDate(), q.field(QStringLiteral("NASC")).asDateTime().date()));
    }
    CorrigeLeito();
}

// The master user's run sets each bed's attendance link to the row it lists (the list's
// source is the bed history); a failure leaves the list printing.
void TListaPacDepInt::CorrigeLeito()
{
    if (CodigoUsuarioLogado() != 1)
        return;
    db::DataSet& q = *ListaPac;
    const QString leito = texto(q, "CODLEITO"), cps = texto(q, "CODIGOCPS");
    // Skips rows lacking a bed or attendance code, which toInt would turn into 0, and beds whose
    // link is already right. A bed with an empty link differs from the attendance and is updated.
    if (leito.isEmpty() || cps.isEmpty() || texto(q, "CODIGOINT") == cps)
        return;
    try {
        db::exec(*Dados->conexoes().Fatura, QStringLiteral("UPDATE LEITOS SET CODIGOINT = :CPS WHERE LEITO = :LEITO"),
                 {{QStringLiteral("CPS"), cps.toInt()}, {QStringLiteral("LEITO"), leito.toInt()}}, Dados->conexoes().TransFatura);
        // Committed bed by bed, so a database error at one bed does not undo those corrected
        // before it. Only EngineError is caught; another exception would leave the method and
        // reach the printing.
        Dados->conexoes().TransFatura->commitWork();
    } catch (const db::EngineError&) {
    }
}
