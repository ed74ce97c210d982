// A surgeon's day in the surgery schedule, on an embedded database of this machine: 40
// bookings of the day in 10 rooms, among 20,000 bookings of other days and surgeons.
// Prints the time of loading the day with its room map; the goal is under 200 ms.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>

#include "core/xPrograma.h"
#include "data/xDados.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {

struct Ambiente : medida::BancoMedida {
    Ambiente() : BancoMedida(QStringLiteral("main.fdb"), preenche) {}

    // The 40 bookings of the day spread evenly: MOD(I, 10) + 1 puts four in each room, and all
    // belong to surgeon 1.
    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const char* sql) { db::exec(banco, QString::fromUtf8(sql)); };
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 10) DO BEGIN "
              "INSERT INTO SALA (SALA, NOME, TIPO, ESTADO, ANDAR) VALUES (:I, 'SALA ' || :I, 'S', '1', '1'); "
              "I = I + 1; END END");
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 50) DO BEGIN "
              "INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO, INTER) VALUES (:I, 'CIRURGIAO ' || :I, 'S', 'S'); "
              "I = I + 1; END END");
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
              "INSERT INTO SERVICOS (A_CODAMB, A_NOME, ATIVO, TABELA) VALUES (30100000 + :I, 'PROCEDIMENTO ' || :I, 'S', 1); "
              "I = I + 1; END END");
        // The measured day: surgeon 1, 40 bookings over the 10 rooms.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
              "INSERT INTO MARCACIRURGIA (A_MEDICOS, DATA, HORA, HORA1, SALA, PACIENTE, CONVENIO, CODIGOPROC, FEITO) "
              "VALUES (1, DATE '2026-12-10', TIMESTAMP '1899-12-30 07:00' + :I / 96.0, "
              "TIMESTAMP '1899-12-30 07:00' + :I / 96.0, MOD(:I, 10) + 1, 'PACIENTE ' || :I, 1, MOD(:I, 200) + 1, '0'); "
              "I = I + 1; END END");
        // The date goes back from 2026-12-09 by MOD(I, 400) days, so none of these rows falls on
        // the measured day. Surgeon 1 still gets one in fifty of them, 400 in all, on other dates:
        // I = 50 gives surgeon 1 on 2026-10-20. The load therefore has to select by date as well
        // as by surgeon.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
              "INSERT INTO MARCACIRURGIA (A_MEDICOS, DATA, HORA, SALA, PACIENTE, CONVENIO, CODIGOPROC, FEITO) "
              "VALUES (MOD(:I, 50) + 1, DATE '2026-12-10' - 1 - MOD(:I, 400), TIMESTAMP '1899-12-30 08:00', "
              "MOD(:I, 10) + 1, 'OUTRO ' || :I, 1, MOD(:I, 200) + 1, '1'); I = I + 1; END END");
    }
};

double ms(std::chrono::steady_clock::time_point inicio)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// The form is created, activated and given its surgeon once; the loop then times only the loading
// of the day.
void diaCirurgico(benchmark::State& state)
{
    static Ambiente ambiente;
    medida::CriaDadosSobre(ambiente);
    // Set before the form is created, name and value at the same index of the two lists.
    VetorConfig = QStringList{"NUMEROTOTALVETOR"};
    VetorConfigVal = QStringList{"1"};
    auto* form = new TMarcacCirurgica;
    form->FormActivate();
    form->edMedico->setText(QStringLiteral("1"));
    double tempo = 0;
    int linhas = 0, mapa = 0;
    for (auto _ : state) {
        // A null date leaves no day marked as loaded, so each repetition starts from the same
        // state although it asks for the same day again.
        form->DiaCarregado = QDate();
        // Has to stay the date written in the filling; the selection is made before the clock
        // starts.
        form->Calendario->setSelectedDate(QDate(2026, 12, 10));
        const auto inicio = std::chrono::steady_clock::now();
        // Calls the handler of leaving the surgeon field directly, with no need for keyboard
        // focus; this is the only step timed.
        form->edMedicoExit();
        tempo = ms(inicio);
        // The counts are read after the clock, so they add nothing to the figure. They show in the
        // printed line whether the day and the map came filled.
        linhas = form->MarcaCirurgia->recordCount();
        mapa = form->MapaSalas->recordCount();
        state.SetIterationTime(tempo / 1000);
    }
    // The form goes first, while the data module it was created on still exists.
    delete form;
    DestroiDados();
    std::printf("Dia do cirurgião (%d marcações, mapa de %d cirurgias em 10 salas): %.1f ms (meta: abaixo de 200 ms)\n",
                linhas, mapa, tempo);
}

BENCHMARK(diaCirurgico)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace


int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv);
}
