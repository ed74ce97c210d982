// The consultation desk for a professional with 200 appointments of the day, in a main
// database holding 50,000 attendances of which 300 are the professional's of today.
// Goals (meta_ms; the figures on the optimised build at load 3-9): creating the desk and its
// first activation under 300 ms (70-146 ms): the professional opens it at the start of
// the shift; loading the day's agenda under 15 ms (4.5-8.2 ms: the desk reloads it at every
// change of day and after each attendance, where a look-up per appointment would add a
// tenth of a second); loading the attendance list with its calculated fields under 250 ms
// (73-130 ms).
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "billing/pricing/xRegrasItensConta.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "consultation/desk/xCad_CPSMed.h"
#include "consultation/xIncluirPacote.h"
#include "platform/ui/Dialogs.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// Times the consultation desk on one database file that banco() fills and every benchmark here
// shares through the globals Dados and SGBD. Each benchmark first calls preparaDados(), directly
// or through mesaAtiva(), and then adds the rows it alone needs, once per process. The loops time
// the work, and a check after each loop turns a missing or partial result into an error, so that a
// fast time over no data does not pass. Rows added by one benchmark stay for the others, so new
// data must leave alone the counts they check.
constexpr int kAtendimentos = 50000;
constexpr int kMarcacoes = 200;
constexpr int kMedico = 5;
// Must be at least kAtendimentos / 250, which the first fill already dates today: 50,000 / 250 =
// 200, and a second insert adds the other 100. Keep kAtendimentos a multiple of 250, or the
// division no longer matches the number of rows dated today.
constexpr int kAtendidosHoje = 300;

// The function-local static builds the database on the first call and hands the same one to later
// callers.
medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("mesa.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO, AMB, EME) VALUES (%1, 'DR CARLOS', "
                                   "'S', 'S', 'S')")
                        .arg(kMedico));
        // Codes 1 to 5000 match the MOD(:I, 5000) + 1 of the attendances below, so each attendance
        // has its patient and each patient gets ten of them.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5000) DO BEGIN "
                                   "INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (:I, 'PACIENTE ' || :I); "
                                   "I = I + 1; END END"));
        // Attendances spread over the last 250 days, the newest today.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO CPS1 (CODIGOPAC, CONVENIO, CODIGOPLA, MEDRESP, A_DATAFAT) VALUES "
                                   "(MOD(:I, 5000) + 1, 1, 1, %2, CURRENT_DATE - MOD(%1 - :I, 250)); "
                                   "I = I + 1; END END")
                        .arg(kAtendimentos)
                        .arg(kMedico));
        // With the 200 of today above, the professional's attendances of the day make 300.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO CPS1 (CODIGOPAC, CONVENIO, CODIGOPLA, MEDRESP, A_DATAFAT, A_HORA) VALUES "
                                   "(:I, 1, 1, %2, CURRENT_DATE, TIMESTAMP '1899-12-30 08:00'); I = I + 1; END END")
                        .arg(kAtendidosHoje - kAtendimentos / 250)
                        .arg(kMedico));
        // One appointment every two minutes, from 07:02 for the first to 13:40 for the 200th, all
        // today and each for a different patient.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO MARCACAO (NUMERO, A_MEDICOS, DATA, HORA, CODIGOPAC, PACIENTE, STATUS) "
                                   "VALUES (:I, %2, CURRENT_DATE, DATEADD(:I * 2 MINUTE TO TIMESTAMP '1899-12-30 07:00'), "
                                   ":I, 'PACIENTE ' || :I, 1); I = I + 1; END END")
                        .arg(kMarcacoes)
                        .arg(kMedico));
    });
    return b;
}

// The connections module and the data module as the program makes them, on that file.
void preparaDados()
{
    // The benchmark library may call a benchmark function several times while it settles the
    // number of iterations, and the benchmarks share the modules, so only the first call makes
    // them.
    if (Dados)
        return;
    medida::CriaDadosPeloSGBD(banco(), 0);
    // The professional whose attendances and appointments banco() wrote; set here, before any desk
    // is made.
    Dados->medicoatualsistema = QString::number(kMedico);
}

void criaMesaEPrimeiraAtivacao(benchmark::State& state)
{
    preparaDados();
    int marcacoes = 0;
    for (auto _ : state) {
        // The previous iteration's desk leaves these datasets as it used them; closing them makes
        // each iteration start from the same state.
        Dados->CPS1->close();
        Dados->PesquisaMed->close();
        // The desk lives for one iteration, so its destruction is timed along with its creation
        // and activation.
        TCad_CPSMed mesa(*Dados);
        mesa.FormActivate();
        marcacoes = Dados->Marcacao->recordCount();
        benchmark::DoNotOptimize(marcacoes);
    }
    state.counters["meta_ms"] = 300;
    if (marcacoes != kMarcacoes)
        state.SkipWithError("the agenda of the day did not load");
}
BENCHMARK(criaMesaEPrimeiraAtivacao)->Unit(benchmark::kMillisecond);

// The history text of a patient with 300 attendances (two requests each), 50 surgery
// bulletins and the notes of 20 professionals. Goal: under 65 ms (meta_ms; 21-29 ms on the
// optimised build): the history is built at each patient the professional calls, and a
// reading per attendance would add hundreds of queries for the patients who come most.
constexpr int kPacienteHistorico = 9999;

// Needs SGBD, so preparaDados() must come first. The static initialiser runs the inserts once per
// process; a repeat would add the patient and the 300 attendances again.
void preparaHistorico()
{
    static bool pronto = [] {
        db::Database& d = *SGBD->Fatura;
        db::Transaction* t = SGBD->TransFatura;
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (%1, 'PACIENTE HISTORICO')")
                        .arg(kPacienteHistorico), {}, t);
        // UPDATE OR INSERT accepts a code that is already in the table, where a plain insert would
        // fail on its key.
        for (int tipo : {1, 2, 3})
            db::exec(d, QStringLiteral("UPDATE OR INSERT INTO TIPO (TIPO, DESCRICAO) VALUES (%1, '%1')").arg(tipo), {}, t);
        // RETURNING hands each new attendance key to its two requests and, for the first 50, to a
        // surgery bulletin. The dates run from 3 to 900 days back, never today, so the 300
        // attendances that listaDeAtendidos expects stay 300 although these belong to the same
        // professional.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C INTEGER; BEGIN "
                                   "WHILE (I <= 300) DO BEGIN "
                                   "INSERT INTO CPS1 (CODIGOPAC, CONVENIO, CODIGOPLA, MEDRESP, A_DATAFAT, A_CID, ATENDIMENTO, "
                                   "EXAME, DIAGNOSTICO, TRATAMENTO) VALUES (%1, 1, MOD(:I, 2) + 1, %2, CURRENT_DATE - :I * 3, "
                                   "'J11', 'Queixa do paciente ' || :I, 'Exame fisico sem alteracoes', 'Diagnostico', "
                                   "'Tratamento prescrito') RETURNING CODIGOCPS INTO :C; "
                                   "INSERT INTO CPS6 (CODIGOCPS6, PROCEDIMENTO) VALUES (:C, 'HEMOGRAMA COMPLETO'); "
                                   "INSERT INTO CPS6 (CODIGOCPS6, PROCEDIMENTO) VALUES (:C, 'GLICEMIA'); "
                                   "IF (:I <= 50) THEN INSERT INTO NOTASALA1 (DATA, CODIGOINT, CIRURGIAO, TIPOCOBRANCA, "
                                   "RESUMOMEDICO) VALUES (CURRENT_DATE - :I * 18, :C, %2, 'H', 'Sem intercorrencias'); "
                                   "I = I + 1; END END")
                        .arg(kPacienteHistorico)
                        .arg(kMedico),
                 {}, t);
        // Professionals 1001 to 1020, clear of kMedico, with one note each for this patient.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20) DO BEGIN "
                                   "INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO, AMB) VALUES (1000 + :I, 'PROF ' || :I, "
                                   "'S', 'S'); "
                                   "INSERT INTO CPSAMEV (CODIGOPAC, MEDICO, DATA, ANAMENESE, EVOLUCAO) VALUES (%1, 1000 + :I, "
                                   "CURRENT_DATE, 'Anamnese do profissional', 'Evolucao do profissional'); "
                                   "I = I + 1; END END")
                        .arg(kPacienteHistorico),
                 {}, t);
        // Commits the rows but keeps the transaction open for the work that follows on it.
        t->commitRetaining();
        return true;
    }();
    (void)pronto;
}

// The desk is made outside the loop, so only the building of the text and its reading back are
// timed.
void historicoDeTrezentosAtendimentos(benchmark::State& state)
{
    preparaDados();
    preparaHistorico();
    Dados->CPS1->close();
    Dados->PesquisaMed->close();
    TCad_CPSMed mesa(*Dados);
    // MontaHistoricoAtendimentos takes no patient, so CPS1 is first placed on the newest
    // attendance of the history patient, after the desk has been made.
    Dados->PosicionaNaChave(*Dados->CPS1, db::scalar(*SGBD->Fatura,
                                                     QStringLiteral("SELECT MAX(CODIGOCPS) FROM CPS1 WHERE CODIGOPAC = %1")
                                                         .arg(kPacienteHistorico),
                                                     {}, SGBD->TransFatura));
    qsizetype tamanho = 0;
    for (auto _ : state) {
        mesa.MontaHistoricoAtendimentos();
        tamanho = mesa.w_ObsTotal()->toPlainText().size();
        benchmark::DoNotOptimize(tamanho);
    }
    state.counters["meta_ms"] = 65;
    if (tamanho == 0)
        state.SkipWithError("the history text is empty");
}
BENCHMARK(historicoDeTrezentosAtendimentos)->Unit(benchmark::kMillisecond);

// A kit of 60 procedure rows (30 translated through TABHONREL, 30 for every plan) posted
// through the package dialog into an attendance, every item priced by the item rules.
// Goal: under 250 ms (meta_ms; 79-164 ms on the optimised build at load 3-9). A message
// box would mean a refused row: the run stops with an error.
constexpr int kKit = 500;

// Answers dialogs without showing them, so that a message cannot halt the run waiting for a click.
class SemCaixas : public ui::DialogPresenter {
public:
    ui::Button message(const ui::MessageRequest& r) override
    {
        // Keeps the first text and ignores later ones, so the error reports what went wrong first.
        if (ultima.isEmpty())
            ultima = r.text;
        return ui::Button::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    QString ultima;
};

// Needs the modules of preparaDados() and plan 1 of banco(). Runs once, as the fixed keys could
// not be inserted twice.
void preparaKit()
{
    static bool pronto = [] {
        db::Database& d = *SGBD->Fatura;
        db::Transaction* t = SGBD->TransFatura;
        // Points plan 1 at price table 1 and currency 5, the two rows written just below.
        db::exec(d, QStringLiteral("UPDATE CONVENIO SET FROMCONVENIO = 3, TABHON = 1, TABTAXA = 1, TABCBHPM = 0, "
                                   "MOETABHON = 5, MOETABTAXA = 5, MOETABEXAME = 5, MOETABRX = 5, MOEDATABTOM = 5, "
                                   "FORMULA = 0, AMBULATORIO = 'S' WHERE CONVENIO = 1"), {}, t);
        db::exec(d, QStringLiteral("UPDATE OR INSERT INTO TABELAHON (NUMERO, DESCRICAO, PADRAO) VALUES (1, 'AMB', '4')"), {}, t);
        db::exec(d, QStringLiteral("INSERT INTO MOEDASTAB (MOEDAS, A_NOME, A_VALOR, A_INICIO, A_FIM) VALUES "
                                   "(5, 'MOEDA', 0.5, DATE '2000-01-01', DATE '2100-01-01')"), {}, t);
        db::exec(d, QStringLiteral("INSERT INTO PACOTE1 (PACOTE, NOME, ATIVO) VALUES (%1, 'KIT GRANDE', 'S')").arg(kKit), {}, t);
        // Each turn adds two kit rows. The PACOTE5 code, such as 90000001, has no service of its
        // own here and reaches 10000001 only through TABHONREL; the PACOTE4 code, such as
        // 20000001, is a service directly. Thirty turns give the 60 rows checked later.
        db::exec(d, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(8); BEGIN WHILE (I <= 30) DO BEGIN "
            "C = LPAD(10000000 + :I, 8, '0'); "
            "INSERT INTO SERVICOS (A_CODAMB, A_NOME, TABELA, ATIVO, A_MINIMO, A_MAXIMO, CH, CO, A_FILME, A_TIPO) "
            "VALUES (:C, 'PROCEDIMENTO ' || :C, 1, 'S', 0, 150, 10, 0, 0, 'C'); "
            "INSERT INTO TABHONREL (CODIGO, CBHPM04, AMB99) VALUES (:I, LPAD(90000000 + :I, 8, '0'), :C); "
            "INSERT INTO PACOTE5 (PACOTE, A_CODAMB, QUANTIDADE) VALUES (%1, LPAD(90000000 + :I, 8, '0'), 1); "
            "C = LPAD(20000000 + :I, 8, '0'); "
            "INSERT INTO SERVICOS (A_CODAMB, A_NOME, TABELA, ATIVO, A_MINIMO, A_MAXIMO, CH, CO, A_FILME, A_TIPO) "
            "VALUES (:C, 'PROCEDIMENTO ' || :C, 1, 'S', 0, 150, 10, 0, 0, 'C'); "
            "INSERT INTO PACOTE4 (PACOTE, CODIGOAMB, QUANTIDADE) VALUES (%1, :C, 2); "
            "I = I + 1; END END").arg(kKit), {}, t);
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (7, 'FATURISTA', 'S')"), {}, t);
        t->commitRetaining();
        Dados->Vendedor->close();
        // Reopened after the commit so that the dataset reads the new user, then placed on it.
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 7);
        // Inside the one-time block, so the rules are attached to Dados once however often the
        // benchmark is called.
        LigaRegrasAtendimento(*Dados);
        LigaRegrasItensConta(*Dados);
        return true;
    }();
    (void)pronto;
}

void kitDeSessentaLinhas(benchmark::State& state)
{
    preparaDados();
    preparaKit();
    SemCaixas caixas;
    // The presenter is a local object, so the former one must be put back before this function
    // returns.
    ui::DialogPresenter* antes = ui::Dialogs::setPresenter(&caixas);
    db::Database& d = *SGBD->Fatura;
    const int codigocps =
        db::scalar(d, QStringLiteral("SELECT MIN(CODIGOCPS) FROM CPS1 WHERE MEDRESP = %1").arg(kMedico), {}, SGBD->TransFatura)
            .toInt();
    // Gives the attendance a time and user 7, before CPS1 is placed on it.
    db::exec(d, QStringLiteral("UPDATE CPS1 SET A_HORA = TIMESTAMP '1899-12-30 10:00', CODIGO = 7 WHERE CODIGOCPS = %1").arg(codigocps),
             {}, SGBD->TransFatura);
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    TIncluirPacote dialogo(*Dados);
    dialogo.consensapacote = false;
    int itens = 0;
    for (auto _ : state) {
        dialogo.w_Pacote->setText(QString::number(kKit));
        dialogo.w_Medico->setText(QString::number(kMedico));
        dialogo.LancaPacote();
        // Counting and clearing stay out of the timing. Without the delete, a second iteration
        // would count 120 items instead of 60.
        state.PauseTiming();
        itens = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = %1").arg(codigocps), {},
                           SGBD->TransFatura)
                    .toInt();
        db::exec(d, QStringLiteral("DELETE FROM CPS2 WHERE CODIGOCPS2 = %1").arg(codigocps), {}, SGBD->TransFatura);
        SGBD->TransFatura->commitRetaining();
        // Closed so that the next iteration does not start from the rows just deleted.
        Dados->CPS2->close();
        state.ResumeTiming();
    }
    ui::Dialogs::setPresenter(antes);
    state.counters["meta_ms"] = 250;
    // Counts rows, not quantities: the PACOTE4 rows carry a quantity of 2 and still count once
    // each. The count is the last iteration's, while the message may come from any of them.
    if (itens != 60 || !caixas.ultima.isEmpty())
        state.SkipWithError(("the kit did not post whole: " + caixas.ultima).toUtf8().constData());
}
BENCHMARK(kitDeSessentaLinhas)->Unit(benchmark::kMillisecond);

// One activated desk serves the agenda and the list benchmarks, which keeps its creation and first
// activation out of their timings.
TCad_CPSMed& mesaAtiva()
{
    preparaDados();
    static TCad_CPSMed* mesa = [] {
        auto* m = new TCad_CPSMed(*Dados);
        m->FormActivate();
        return m;
    }();
    return *mesa;
}

void agendaDoDia(benchmark::State& state)
{
    TCad_CPSMed& mesa = mesaAtiva();
    int marcacoes = 0;
    for (auto _ : state) {
        // Calls the date control's handler directly, so each iteration goes through the desk's own
        // reload of the day.
        mesa.w_DataClick();
        marcacoes = Dados->Marcacao->recordCount();
        benchmark::DoNotOptimize(marcacoes);
    }
    state.counters["meta_ms"] = 15;
    if (marcacoes != kMarcacoes)
        state.SkipWithError("the agenda of the day did not load");
}
BENCHMARK(agendaDoDia)->Unit(benchmark::kMillisecond);

void listaDeAtendidos(benchmark::State& state)
{
    TCad_CPSMed& mesa = mesaAtiva();
    int linhas = 0;
    for (auto _ : state) {
        // Loaded, opened, walked and closed in each iteration, so none of them reuses an open
        // list; the count is taken before the close.
        mesa.CarregaListaPacientes();
        mesa.ListaPaciente()->open();
        // Every row's calculated fields, as the grid paints them.
        for (mesa.ListaPaciente()->first(); !mesa.ListaPaciente()->eof(); mesa.ListaPaciente()->next())
            benchmark::DoNotOptimize(mesa.ListaPaciente()->field(QStringLiteral("idade")).asString());
        linhas = mesa.ListaPaciente()->recordCount();
        mesa.ListaPaciente()->close();
    }
    state.counters["meta_ms"] = 250;
    // The 300 are the 200 of the spread fill and the 100 added for today; the kit changes only the
    // time and user of its attendance, not the date.
    if (linhas != kAtendidosHoje)
        state.SkipWithError("the attendance list did not hold the day's attendances");
}
BENCHMARK(listaDeAtendidos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        // Dados goes first because it was made over the connections that SGBD holds.
        DestroiDados();
        delete SGBD;
    });
}
