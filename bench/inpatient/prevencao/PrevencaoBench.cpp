// The prevention records screen opened on an embedded database of this machine holding
// 20,000 records with 3 lesion rows each: the time from creating the screen to standing
// on the last record with its lesion rows read. The goal is under 1 s.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "data/xDados.h"
#include "inpatient/wounds/prevencao/xPrevencaoLesaoPele.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {

struct Ambiente : medida::BancoMedida {
    Ambiente() : BancoMedida(QStringLiteral("main.fdb"), preenche) {}

    static void preenche(db::Database& banco)
    {
        db::exec(banco, QStringLiteral(
                            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
                            "INSERT INTO PELE_INFO (INDICE, CODIGOCPS, DATA, PERCEPCAOSENSORIAL, UMIDADEPELE, "
                            "ATIVIDADEFISICA, MOBILIDADE, NUTRICAO, FRICCAO, ICPIRAMIDAL) VALUES (:I, MOD(:I, 500) + 1, "
                            "CURRENT_TIMESTAMP, '3', '3', '2', '2', '3', '2', '1'); "
                            "INSERT INTO PELE (PELE, PARTEDOCORPO, TLTRAUMATICA) VALUES (:I, MOD(:I, 110) + 1, 'S'); "
                            "INSERT INTO PELE (PELE, PARTEDOCORPO, TLULCERAPRE) VALUES (:I, MOD(:I + 7, 110) + 1, 'S'); "
                            "INSERT INTO PELE (PELE, PARTEDOCORPO, TLOSTOMIA) VALUES (:I, MOD(:I + 31, 110) + 1, 'S'); "
                            "I = I + 1; END END"));
        // The loop gives INDICE explicitly, so the sequence is set to the highest number used.
        db::exec(banco, QStringLiteral("ALTER SEQUENCE GEN_PELE_INFO RESTART WITH 20000"));
    }
};

// Each repetition builds a new screen, so each figure is a full opening and not a return to a
// screen already loaded.
void abertura(benchmark::State& state)
{
    static Ambiente ambiente;
    medida::CriaDadosSobre(ambiente);
    double tempo = 0;
    int lesoes = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        auto* tela = new TPrevencaoLesaoPele;
        // Read before the clock stops, so anything the count sets off is in the figure. The
        // filling gives 3 for any record.
        lesoes = tela->Pele->recordCount();
        tempo = medida::MsDesde(inicio);
        state.SetIterationTime(tempo / 1000);
        // Deleted after the time is taken, so closing is not measured, and before DestroiDados,
        // while the data module still exists.
        delete tela;
    }
    DestroiDados();
    std::printf("Prevenção de lesão de pele (20.000 registros, %d lesões no último): %.1f ms (meta: abaixo de 1 s)\n",
                lesoes, tempo);
}

}  // namespace

BENCHMARK(abertura)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv);
}
