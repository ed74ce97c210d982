// A professional's day of 120 appointments loaded into the appointment book's grid: the
// date path with its reload, working days and booked count. Goal: under 12 ms a load
// (meta_ms; 3.1-4.4 ms on the optimised build at load 8-13): the book reloads at every
// change of day or professional. The same day painted with the free returns in regular
// type (DevoCobrarMarc "S"), each paint asking the return-visit question again: one query
// per appointment. Goal: under 90 ms a paint (30-42 ms): the grid repaints as the
// clerk scrolls, and a question that read each patient's attendances would take seconds.
#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

constexpr int kMarcacoes = 120;
const QDate kDia(2026, 3, 10);

TRegMarcacao* agenda = nullptr;

TRegMarcacao& abreAgenda()
{
    static medida::BancoMedida banco(QStringLiteral("agenda.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (1, 'ADMINISTRADOR', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO, REVISAO) VALUES (1, 'PLANO', 9, 30)"));
        db::exec(d, QStringLiteral("INSERT INTO GRUPOMED (A_GRUPOM, A_NOMEGRUPO) VALUES (1, 'CLINICA')"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO, AMB, A_GRUPOM, TERCA2, TERCA2T) "
                                   "VALUES (1, 'DR AGENDA', 'S', 'S', 1, 60, 60)"));
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                        "INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (:I, 'PACIENTE ' || :I); "
                        "INSERT INTO MARCACAO (NUMERO, A_MEDICOS, DATA, HORA, STATUS, CONVENIO, PACIENTE, TELEFONE, "
                        "CODIGOPAC) VALUES (:I, 1, DATE '2026-03-10', DATEADD(:I * 5 MINUTE TO TIME '07:00'), 1, 1, "
                        "'PACIENTE ' || :I, '7133330000', :I); "
                        "IF (MOD(:I, 3) = 0) THEN INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, "
                        "A_DATA, MEDRESP, CODIGO, A_CODIGO1, FATURA) VALUES (:I, :I, 1, 1, DATE '2026-03-01', "
                        "DATE '2026-03-01', 1, 1, 1, 0); I = I + 1; END END")
                        .arg(kMarcacoes));
    });
    if (!agenda) {
        medida::CriaDadosPeloSGBD(banco, 1);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        agenda = new TRegMarcacao;
        agenda->FormCreate();
        agenda->w_Data->setSelectedDate(kDia);
        agenda->w_Codigo->setText(QStringLiteral("1"));
        agenda->w_CodigoExit();
    }
    return *agenda;
}

void carregaODia(benchmark::State& state)
{
    TRegMarcacao& f = abreAgenda();
    for (auto _ : state) {
        f.AgendaData = QDate();   // another day was shown: the path reloads
        f.w_DataClick();
        benchmark::DoNotOptimize(Dados->Marcacao->recordCount());
    }
    state.counters["meta_ms"] = 12;
    if (Dados->Marcacao->recordCount() != kMarcacoes)
        state.SkipWithError("the day did not load");
}

BENCHMARK(carregaODia)->Unit(benchmark::kMillisecond)->Iterations(20);

void pintaODia(benchmark::State& state)
{
    TRegMarcacao& f = abreAgenda();
    f.wDevoCobrarMarc = QStringLiteral("S");
    // The grid alone, tall enough for every row of the day.
    ui::DBGrid& grade = *f.DBGrid1;
    QWidget* pai = grade.parentWidget();
    grade.setParent(nullptr);
    grade.resize(1400, 40 + kMarcacoes * grade.verticalHeader()->defaultSectionSize());
    grade.show();
    QPixmap tela(grade.size());
    for (auto _ : state) {
        f.EsqueceRevisoes();
        const int antes = f.ConsultasDeRevisao;
        grade.render(&tela);
        state.counters["consultas"] = f.ConsultasDeRevisao - antes;
    }
    state.counters["meta_ms"] = 90;
    grade.hide();
    grade.setParent(pai);
    if (Dados->Marcacao->recordCount() != kMarcacoes)
        state.SkipWithError("the day did not load");
}

BENCHMARK(pintaODia)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        delete agenda;
        DestroiDados();
    });
}
