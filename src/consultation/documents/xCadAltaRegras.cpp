// The discharge report's rules: field checks, the author-only change, the discharged
// attendance, the stamps, the follow-up booking, what a post writes beyond the report
// and the TISS reasons offered by plan kind.
#include <QDateTime>

#include "consultation/documents/xCadAlta.h"
#include "printing/prescriptions/xDadosReceita.h"
#include "core/xParametros.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

const QString kDonoDaAlta = QStringLiteral("Só é possivel alterar/excluir relatório de altas que você mesmo criou");
const QString kHorarioOcupado = QStringLiteral("Horário ocupado. Impossível marcação");

// The texts a signature covers: changing one of them makes the report unsigned again.
constexpr const char* kTextosAssinados[] = {"HISTORICO", "DIAGNOSTICO", "EVOLUCAO", "MEDICAMENTO", "PLANO", "CONDICAO"};

// Accepts both ways a text column may arrive: bytes go to the converter untouched, other values as
// UTF-8. Null gives an empty text, and outer blanks are cut so that callers can test for
// emptiness.
QString textoSimplesAlta(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    return richtext::plainTextOfRtf(valor.typeId() == QMetaType::QByteArray ? valor.toByteArray()
                                                                           : valor.toString().toUtf8(),
                                    u"\r\n")
        .trimmed();
}

// Reads the first row of a query into a map keyed by column name, inside the data set's own
// transaction, so it sees that transaction's unsaved work. An empty map means no row; a row with
// null columns still gives a filled map, and callers rely on that difference.
QVariantMap linhaAlta(db::DataSet& ds, const QString& sql, const QVariantMap& valores)
{
    db::Statement s(*ds.database(), ds.transaction());
    s.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        s.param(it.key()).setValue(it.value());
    s.execute();
    QVariantMap linha;
    if (s.next())
        for (int i = 0; i < int(s.columns().size()); ++i)
            linha.insert(s.columns()[size_t(i)].name, s.value(i));
    s.close();
    return linha;
}

bool emEdicao(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// The attendance summary a new report's history starts with.
QString resumoAtendimento(db::DataSet& alta, const QVariant& codigocps)
{
    const QVariantMap c = linhaAlta(alta,
                                    QStringLiteral("SELECT ATENDIMENTO, EXAME, DIAGNOSTICO, TRATAMENTO FROM CPS1 "
                                                   "WHERE CODIGOCPS = :CODIGOCPS"),
                                    {{QStringLiteral("CODIGOCPS"), codigocps}});
    const char* const itens[][2] = {{"Queixas...........:", "ATENDIMENTO"},
                                    {"Exame Físico......:", "EXAME"},
                                    {"Diagnóstico.......:", "DIAGNOSTICO"},
                                    {"Tratamento........:", "TRATAMENTO"}};
    QStringList linhas;
    for (const auto& item : itens) {
        const QString texto = textoSimplesAlta(c.value(QString::fromLatin1(item[1])));
        // Items without text are dropped together with their label. With only ATENDIMENTO and
        // TRATAMENTO filled the summary has two lines, and with nothing filled it is empty, which
        // the caller takes as nothing to insert.
        if (!texto.isEmpty())
            linhas << QString::fromUtf8(item[0]) + texto;
    }
    return linhas.join(QStringLiteral("\r\n"));
}

// The column names are parameters because the same stamp serves the creation (USER1 and its
// companions) and each later change (USER2 and its companions). Address and version are cut to 16
// and 40 characters before they are stored.
void carimbo(db::DataSet& ds, const char* usuario, const char* data, const char* ip, const char* versao)
{
    ds.field(QString::fromLatin1(usuario)).setValue(Dados->UsuarioLogado());
    ds.field(QString::fromLatin1(data)).setValue(QDateTime::currentDateTime());
    ds.field(QString::fromLatin1(ip)).setValue(IPLocal.left(16));
    ds.field(QString::fromLatin1(versao)).setValue(VersaoPrograma.left(40));
}

}  // namespace WS_UNIDADE
}  // namespace

// Hangs the rules on the data set events, so they hold for every route that edits or posts through
// Alta, whichever button or key started it.
void TCad_Alta::regrasDosCampos()
{
    namespace d = WS_UNIDADE;
    Alta->afterOpen = [](db::DataSet& ds) {
        // A_MEDICO itself is not in the list. MEDICO, the name, is required instead, and the check
        // on A_MEDICO below fills it when the code is found.
        for (const char* c : {"DATA", "MEDRESP", "MEDICO", "TIPO_ALTA", "MOTIVO"})
            ds.field(QString::fromLatin1(c)).required = true;
        ds.field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
        ds.field(QStringLiteral("DATA")).editMask = QStringLiteral("!99/99/0000 00:00;1;_");
        ds.field(QStringLiteral("PRXCONSULTA")).editMask = QStringLiteral("!99/99/0000 90:00;1;_");
        // Matches the left(40) applied when the physician's name is copied into this field; change
        // both together.
        ds.field(QStringLiteral("MEDICO")).size = 40;

        // Runs when the attendance code is set, which include() does on a new report. It refuses
        // an attendance that has no patient and, on insert, may put the attendance summary in
        // HISTORICO, the text include() then picks up.
        ds.field(QStringLiteral("CODIGOCPS")).onValidate = [](db::Field& f) {
            if (f.asString().trimmed().isEmpty())
                return;
            db::DataSet& alta = f.dataSet();
            const QVariantMap p = d::linhaAlta(alta,
                                               QStringLiteral("SELECT P.CODIGOPAC FROM PACIENTE P INNER JOIN CPS1 C ON "
                                                              "(C.CODIGOPAC = P.CODIGOPAC) WHERE C.CODIGOCPS = :C"),
                                               {{QStringLiteral("C"), f.asInteger()}});
            if (p.isEmpty())
                ui::Dialogs::refuse(ui::Error, QStringLiteral("Prontuário não encontrado"));
            // The parameter is compared with a capital "S" after trimming, so any other value, a
            // small "s" included, leaves the summary out.
            if (alta.state() == db::State::Insert && ValorParametro("RelAltaHistoricoCPS").trimmed() == QLatin1String("S")) {
                const QString resumo = d::resumoAtendimento(alta, f.value());
                if (!resumo.isEmpty())
                    alta.field(QStringLiteral("HISTORICO")).setValue(resumo);
            }
        };
        // Shared check for both physician fields. A blank code passes, leaving the question of
        // presence to the required flags. A code not found in MEDICOS is refused, and a found one
        // has its name copied only when a target field is given.
        const auto profissional = [](db::Field& f, const char* nome) {
            if (f.asString().trimmed().isEmpty())
                return;
            const QVariant achado = db::scalar(*f.dataSet().database(),
                                               QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"),
                                               {{QStringLiteral("M"), f.asInteger()}}, f.dataSet().transaction());
            if (achado.isNull())
                ui::Dialogs::refuse(ui::Error, QStringLiteral("Profissional não encontrado"));
            if (nome)
                f.dataSet().field(QString::fromLatin1(nome)).setValue(achado.toString().left(40));
        };
        ds.field(QStringLiteral("A_MEDICO")).onValidate = [profissional](db::Field& f) { profissional(f, "MEDICO"); };
        // MEDRESP passes no name field: the report stores just the code of the responsible
        // physician, and the name shown beside it has to be refreshed separately.
        ds.field(QStringLiteral("MEDRESP")).onValidate = [profissional](db::Field& f) { profissional(f, nullptr); };
    };
    Alta->afterEdit = [](db::DataSet& ds) { d::carimbo(ds, "USER2", "DATAUSER2", "IP2", "VERSAO2"); };
    // Only the author changes or deletes a report.
    const auto soDoAutor = [](db::DataSet& ds) {
        if (impresso::medicoDoUsuario(*Dados) != ds.field(QStringLiteral("A_MEDICO")).asInteger())
            ui::Dialogs::refuse(ui::Warning, d::kDonoDaAlta);
    };
    Alta->beforeEdit = soDoAutor;
    Alta->beforeDelete = soDoAutor;
    // Last stop before the report is written, for new and changed reports alike. It withdraws an
    // outdated signature and then tries the follow-up booking, which can still stop the post.
    Alta->beforePost = [this](db::DataSet& ds) {
        // A signature covers the texts as they were: a changed text is unsigned again, so
        // the report can be signed anew.
        if (ds.state() == db::State::Edit && !ds.field(QStringLiteral("HASH")).isNull())
            for (const char* c : d::kTextosAssinados) {
                const db::Field& f = ds.field(QString::fromLatin1(c));
                // One difference is enough, so the loop ends at the first. Changes to fields
                // outside the list, such as DATA or MOTIVO, keep the signature.
                if (f.value() != f.oldValue()) {
                    ds.field(QStringLiteral("HASH")).clear();
                    break;
                }
            }
        // marcaRetorno() has already shown its message when it returns false, so the abort only
        // has to stop the post. The report stays in edit and the user can choose another time.
        if (!ds.field(QStringLiteral("PRXCONSULTA")).isNull() && !marcaRetorno())
            throw db::Abort();
    };
    Admissao->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("HISTORICO")).readOnly = true;
    };
}

// The sequence matters: the attendance code is set first because its check may fill HISTORICO,
// then that text is read back and joined with the admission history, and the stamps and physicians
// follow.
void TCad_Alta::include()
{
    namespace d = WS_UNIDADE;
    const QVariant saida = db::scalar(*Alta->database(), QStringLiteral("SELECT DATASAIDA FROM CPS1 WHERE CODIGOCPS = :C"),
                                      {{QStringLiteral("C"), CodigoCPS}}, Alta->transaction());
    // A departure date on the attendance closes it for new reports. The test uses CodigoCPS, since
    // there may be no current report to take the attendance from.
    if (!saida.isNull()) {
        ui::Dialogs::warning(QStringLiteral("Paciente Encontra-se de Alta!. Proibida Inclusão"));
        return;
    }
    ui::EntryForm::include();
    db::DataSet& a = *Alta;
    // The base class may leave the data set out of insert; filling fields then would touch the
    // wrong state, so nothing more is done.
    if (a.state() != db::State::Insert)
        return;
    a.field(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
    a.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    Admissao->close();
    Admissao->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    Admissao->open();
    // The summary (when the installation asks for it) is followed by the admission history.
    QStringList historico;
    const QString resumo = d::textoSimplesAlta(a.field(QStringLiteral("HISTORICO")).value());
    if (!resumo.isEmpty())
        historico << resumo;
    const QString admissao = Admissao->isEmpty() ? QString() : Admissao->field(QStringLiteral("HISTORICO")).asString().trimmed();
    if (!admissao.isEmpty())
        historico << admissao;
    // With neither text present the field is set to null and not to an empty string. With both,
    // the summary comes first and the admission history starts on the next line.
    a.field(QStringLiteral("HISTORICO")).setValue(historico.isEmpty() ? QVariant() : QVariant(historico.join(QStringLiteral("\r\n"))));
    d::carimbo(a, "USER1", "DATAUSER1", "IP1", "VERSAO1");
    // A user without a physician code gets both fields blank and has to choose them. Each
    // assignment has its own guard, so a refusal of one does not keep the other from being tried.
    if (const int medico = impresso::medicoDoUsuario(*Dados); medico > 0) {
        ui::guarded([&] { a.field(QStringLiteral("MEDRESP")).setValue(medico); });
        ui::guarded([&] { a.field(QStringLiteral("A_MEDICO")).setValue(medico); });
    }
    Data->setFocus();
    updateButtons();
}

void TCad_Alta::change()
{
    ui::EntryForm::change();
    // The author rule in beforeEdit can refuse the change, in which case the state is not Edit and
    // the focus stays where it was.
    if (Alta->state() == db::State::Edit)
        Data->setFocus();
    updateButtons();
}

void TCad_Alta::remove()
{
    if (!Alta->active() || Alta->isEmpty())
        return;
    // Unlike include(), this looks at the attendance of the report itself, which is the one that
    // would lose a document. The author rule still applies afterwards through beforeDelete.
    const QVariant saida = db::scalar(*Alta->database(), QStringLiteral("SELECT DATASAIDA FROM CPS1 WHERE CODIGOCPS = :C"),
                                      {{QStringLiteral("C"), Alta->field(QStringLiteral("CODIGOCPS")).value()}},
                                      Alta->transaction());
    if (!saida.isNull()) {
        ui::Dialogs::warning(QStringLiteral("Paciente Encontra-se de Alta!. Proibida Exclusão"));
        return;
    }
    ui::EntryForm::remove();
    updateButtons();
}

// Saves through the base class and continues only if a real post took place: the form had to be
// editing before and browsing after. A refused post or a call while merely browsing skips the
// follow-up updates.
void TCad_Alta::confirm()
{
    const bool nova = Alta->state() == db::State::Insert;
    const QVariant antes = Alta->state() == db::State::Browse ? QVariant() : QVariant(1);
    ui::EntryForm::confirm();
    if (antes.isNull() || Alta->state() != db::State::Browse)
        return;
    // The number is kept before the reload, because Carrega() opens the query again and the
    // current position is lost.
    const QVariant codigo = Alta->field(QStringLiteral("CODIGO")).value();
    if (nova) {
        Alta->sql().setLine(1, QStringLiteral("INNER JOIN MEDICOS M ON (M.A_MEDICOS = A.A_MEDICO)"));
        Carrega(CodigoCPS);
        Alta->locate(QStringLiteral("CODIGO"), codigo);
    }
    depoisDeGravar();
    updateButtons();
}

// Carries the saved report over to the stay and the attendance, each update switched on by its own
// parameter. It works on the current row, so confirm() has to stand on the saved report when
// calling it.
void TCad_Alta::depoisDeGravar()
{
    namespace d = WS_UNIDADE;
    db::DataSet& a = *Alta;
    if (a.isEmpty())
        return;
    const QVariant cps = a.field(QStringLiteral("CODIGOCPS")).value();
    if (ValorParametro("AltasParciais").trimmed() == QLatin1String("S")) {
        // Runs after each post, corrections included, so ALTAMEDICO holds the time of the latest
        // save and not of the first report.
        Dados->ExecutaSQL(QStringLiteral("UPDATE INTER2 SET ALTAMEDICO = CURRENT_TIMESTAMP WHERE CODIGOINT = :C"),
                          {{QStringLiteral("C"), cps}});
    }
    if (ValorParametro("PreencheMotivoAltaRel").trimmed() == QLatin1String("S")) {
        // With several reports for one attendance, the one saved last sets the reason and the TISS
        // code in CPS1, even if it is an older report. Null values are copied as well.
        Dados->ExecutaSQL(QStringLiteral("UPDATE CPS1 SET MOTIVO = :M WHERE CODIGOCPS = :C"),
                          {{QStringLiteral("M"), a.field(QStringLiteral("MOTIVO")).value()}, {QStringLiteral("C"), cps}});
        Dados->ExecutaSQL(QStringLiteral("UPDATE CPS1 SET TIPOALTATISS = :T WHERE CODIGOCPS = :C"),
                          {{QStringLiteral("T"), a.field(QStringLiteral("TIPOALTATISS")).value()},
                           {QStringLiteral("C"), cps}});
    }
}

// Returns true when the post may go on, which does not mean that something was booked, and false
// only when the slot turned out to be occupied.
bool TCad_Alta::marcaRetorno()
{
    namespace d = WS_UNIDADE;
    db::DataSet& a = *Alta;
    const QDateTime quando = a.field(QStringLiteral("PRXCONSULTA")).asDateTime();
    // The slot is looked up in the schedule of the responsible physician (MEDRESP), not of the
    // author. Seconds are dropped, so 14:30:25 looks for 14:30, and of several slots at that time
    // the lowest NUMERO is taken.
    const QVariantMap vaga =
        d::linhaAlta(a,
                     QStringLiteral("SELECT FIRST 1 NUMERO, CODIGOPAC, PACIENTE FROM MARCACAO WHERE A_MEDICOS = :M AND "
                                    "DATA = :D AND HORA = :H ORDER BY NUMERO"),
                     {{QStringLiteral("M"), a.field(QStringLiteral("MEDRESP")).value()},
                      {QStringLiteral("D"), quando.date()},
                      {QStringLiteral("H"), QTime(quando.time().hour(), quando.time().minute())}});
    if (vaga.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Horário não definido na sua agenda para marcação de consulta. Não foi "
                                                "possível marcar a consulta na agenda."));
        // Without a slot in the schedule the date still stays in the report; only the booking is
        // left out.
        return true;
    }
    // After a successful booking the slot carries a patient code, so saving the same report again
    // passes here without asking a second time.
    if (!vaga.value(QStringLiteral("CODIGOPAC")).isNull())
        return true;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja marcar na sua agenda a consulta de revisão do internamento?")))
        return true;
    // A name without a patient code is a slot noted down by hand. It counts as occupied, and the
    // post is stopped.
    if (!vaga.value(QStringLiteral("PACIENTE")).toString().trimmed().isEmpty()) {
        ui::Dialogs::error(d::kHorarioOcupado);
        return false;
    }
    // The patient of the report's attendance, whatever patient the shared data module shows.
    const QVariantMap pac = d::linhaAlta(a,
                                         QStringLiteral("SELECT P.CODIGOPAC, P.A_NOME FROM PACIENTE P INNER JOIN CPS1 C ON "
                                                        "(C.CODIGOPAC = P.CODIGOPAC) WHERE C.CODIGOCPS = :C"),
                                         {{QStringLiteral("C"), a.field(QStringLiteral("CODIGOCPS")).value()}});
    // The slot is taken only while still free, in one statement: of two workstations
    // booking it, the second finds it taken (or locked) and gets the same refusal.
    int escritas = 0;
    try {
        db::Statement s(*a.database(), a.transaction());
        s.setSql(QStringLiteral("UPDATE MARCACAO SET OBSERVACAO = :O, CODIGOPAC = :CP, PACIENTE = :P WHERE NUMERO = :N "
                                "AND CODIGOPAC IS NULL AND COALESCE(TRIM(PACIENTE), '') = ''"));
        s.param(QStringLiteral("O")).setValue(QStringLiteral("Revisão Int."));
        s.param(QStringLiteral("CP")).setValue(pac.value(QStringLiteral("CODIGOPAC")));
        s.param(QStringLiteral("P")).setValue(pac.value(QStringLiteral("A_NOME")).toString().left(50));
        s.param(QStringLiteral("N")).setValue(vaga.value(QStringLiteral("NUMERO")));
        s.execute();
        // The row count tells the outcome: 1 means the slot was still free and is now taken, 0
        // that someone filled it between the lookup and this update.
        escritas = s.rowsAffected();
        s.close();
    } catch (const db::EngineError&) {
        a.transaction()->rollbackWork();
        escritas = 0;
    }
    if (escritas == 0) {
        ui::Dialogs::error(d::kHorarioOcupado);
        return false;
    }
    a.transaction()->commitWork();
    ui::Dialogs::warning(QStringLiteral("Marcação realizada com sucesso"));
    return true;
}

void TCad_Alta::BuscaProfissional()
{
    buscaMedico(QStringLiteral("A_MEDICO"));
}

void TCad_Alta::BuscaProntuario()
{
    buscaMedico(QStringLiteral("MEDRESP"));
    AltaDataChange();
}

// Opens the edit before the search window, so the author rule is applied before the user picks
// anyone. An empty list cannot be edited and ends at the state test below.
void TCad_Alta::buscaMedico(const QString& campo)
{
    db::DataSet& a = *Alta;
    if (a.state() == db::State::Browse && !a.isEmpty())
        a.edit();
    if (!WS_UNIDADE::emEdicao(a))
        return;
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    // Only a result of 1 changes the field. Setting it triggers the field's check, which for
    // A_MEDICO also renews the stored name.
    if (Consulta->ShowMedicos() == 1)
        a.field(campo).setValue(Consulta->A_Medicos());
    updateButtons();
}

// Rebuilds the list of TISS reasons from the plan's kind and schema version. When the plan table
// is closed, or the attendance has no known plan, it returns early and the list stays as it was.
void TCad_Alta::FiltraMotivosTISS()
{
    db::DataSet* convenio = Dados->Convenio;
    if (!convenio || !convenio->active())
        return;
    // The plan of the report's own attendance, read from it: the window stays open while
    // the main window picks other patients.
    const int atendimento = Alta->active() && !Alta->isEmpty() ? Alta->field(QStringLiteral("CODIGOCPS")).asInteger()
                                                               : CodigoCPS;
    const QVariant plano = db::scalar(*Alta->database(), QStringLiteral("SELECT CONVENIO FROM CPS1 WHERE CODIGOCPS = :C"),
                                      {{QStringLiteral("C"), atendimento}}, Alta->transaction());
    // A null plan converts to 0 and stops here. The locate also moves the shared Convenio data set
    // to this plan, and the two reads below depend on that position.
    if (plano.toInt() == 0 || !convenio->locate(QStringLiteral("CONVENIO"), plano))
        return;
    const int tipo = convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
    const QString versao = convenio->field(QStringLiteral("VERSAO_SCHEMA")).asString().trimmed();
    const auto reabre = [this](const QString& condicao, const QVariant& valor) {
        MotivoAltaTiss->close();
        MotivoAltaTiss->sql().setLine(1, condicao);
        // The parameter exists only in conditions that mention :VERSAO, so the others pass a null
        // value and skip this step.
        if (!valor.isNull())
            MotivoAltaTiss->param(QStringLiteral("VERSAO")).setValue(valor);
        MotivoAltaTiss->open();
    };
    // A private-pay plan is offered the whole table, whatever plan came before.
    if (tipo == 13)
        reabre(QString(), {});
    else if (tipo == 10)
        reabre(QStringLiteral("WHERE VERSAO = 'SUS' OR VERSAO = '' OR VERSAO IS NULL"), {});
    else if (!versao.isEmpty()) {
        reabre(QStringLiteral("WHERE VERSAO = :VERSAO"), versao);
        if (MotivoAltaTiss->isEmpty())
            reabre(QStringLiteral("WHERE VERSAO = :VERSAO"), QStringLiteral("Todos"));
    } else
        reabre(QStringLiteral("WHERE VERSAO = '' OR VERSAO IS NULL"), {});
}
