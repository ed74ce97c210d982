// The administration schedule of one day for 300 inpatients, each in a bed of a ward with a
// prescription of 10 medication lines scheduled every six hours from 08 h, three of its doses on the day (goal: the list under
// 500 ms, and under half of it at load 20 on 15 cores), read as the request form's "Aprazamento" page lists it with every
// slot checked. Each figure prints with the machine's load average while it ran.
#include <QCalendarWidget>
#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "support/pharmacy/xPV.h"
#include "support/pharmacy/xPVAprazamento.h"
#include "support/pharmacy/xPVPaginaAprazamento.h"

namespace {

constexpr int kPacientes = 300;
constexpr int kLinhas = 10;

medida::BancoMedida& principal()
{
    static medida::BancoMedida b(QStringLiteral("principal.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO PACOTE1 (PACOTE, NOME, ATIVO) VALUES (1, 'KIT', 'S')"));
        db::exec(d, QStringLiteral("INSERT INTO ALAS (A_ALA, A_NOME) VALUES (1, 'ALA 1')"));
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE L INTEGER; BEGIN WHILE (P <= %1) DO BEGIN "
                        "INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (:P, 'PACIENTE ' || :P); "
                        "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA) VALUES "
                        "(:P, :P, 1, 3, CURRENT_DATE - 3, CURRENT_DATE - 3); "
                        "INSERT INTO LEITOS (LEITO, A_NOME, CCUSTO) VALUES (:P, 'LEITO ' || :P, 1); "
                        "INSERT INTO INTER4 (CODIGOINT, LEITO, A_ALA, INTER4NO, DATA, HORA) VALUES "
                        "(:P, :P, 1, :P, CURRENT_DATE - 3, CAST('1899-12-30 08:00' AS TIMESTAMP)); "
                        "INSERT INTO NOTAMED (A_NOTAMED, CODIGOCPS, DATAHORA, HORAINICIO, IMPRESSO) VALUES "
                        "(:P, :P, CURRENT_DATE + CAST('07:00' AS TIME), 8, 'S'); "
                        "L = 1; WHILE (L <= %2) DO BEGIN "
                        "INSERT INTO NOTAMED2 (A_NOTAMED, A_KITS, MEDICAMENT, POSOLOGIA, QUANTIDADE, SENECESSARIO, "
                        "OK1, OK4, OK7, OK10) VALUES (:P, 1, 'MEDICAMENTO ' || :L, '6/6 h', 1, 'N', 'H', 'H', 'H', 'H'); "
                        "L = L + 1; END P = P + 1; END END")
                        .arg(kPacientes)
                        .arg(kLinhas));
    });
    return b;
}

medida::BancoMedida& estoque()
{
    static medida::BancoMedida b(
        QStringLiteral("estoque.fdb"),
        [](db::Database& d) {
            db::exec(d, QStringLiteral("INSERT INTO ESTOQUE (ESTOQUE, A_NOME, ATIVO) VALUES (1, 'FARMACIA', 'S')"));
            db::exec(d, QStringLiteral("INSERT INTO CCUSTO (CCUSTO, A_NOME, ATIVO) VALUES (1, 'POSTO', 'S')"));
        },
        QStringLiteral("stock"));
    return b;
}

constexpr double kMetaMs = 500;
constexpr double kMetaSobCargaMs = kMetaMs / 2;

void metas(benchmark::State& state)
{
    state.counters["meta_ms"] = kMetaMs;
    state.counters["meta_carga_ms"] = kMetaSobCargaMs;
    double carga = 0;
    if (getloadavg(&carga, 1) == 1)
        state.counters["carga"] = carga;
}

TCad_PV* form = nullptr;
TPaginaAprazamento* pagina = nullptr;

void prepara()
{
    if (form)
        return;
    medida::CriaDadosPeloSGBD(principal(), 1, &estoque());
    form = new TCad_PV;
    pagina = form->findChild<TPaginaAprazamento*>();
    pagina->Calendario->setSelectedDate(QDate::currentDate());
    for (QCheckBox* c : pagina->Faixas)
        c->setChecked(true);
}

void listaDoDia(benchmark::State& state)
{
    prepara();
    for (auto _ : state) {
        pagina->ConsultarClick();
        pagina->Lista->last();
        benchmark::DoNotOptimize(pagina->Lista->recordCount());
    }
    metas(state);
    if (pagina->Lista->recordCount() != kPacientes * kLinhas * 3)
        state.SkipWithError("the day's doses did not all list");
}
BENCHMARK(listaDoDia)->Unit(benchmark::kMillisecond);

// The same rows read straight from the statement: what the query itself costs. The list puts
// them in order in the program afterwards.
void consultaDoDia(benchmark::State& state)
{
    prepara();
    farmacia::FiltroAprazamento f;
    f.dia = QDate::currentDate();
    for (int h = 0; h < 24; h += 2)
        f.faixas.push_back(h);
    const farmacia::ConsultaAprazamento c = farmacia::SqlAprazamento(f);
    int linhas = 0;
    for (auto _ : state) {
        db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        q.setSql(c.sql);
        for (auto it = c.parametros.begin(); it != c.parametros.end(); ++it)
            q.param(it.key()).setValue(it.value());
        q.execute();
        linhas = 0;
        while (q.next())
            ++linhas;
    }
    metas(state);
    if (linhas != kPacientes * kLinhas * 3)
        state.SkipWithError("the day's doses did not all list");
}
BENCHMARK(consultaDoDia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        delete form;
        DestroiDados();
    });
}
