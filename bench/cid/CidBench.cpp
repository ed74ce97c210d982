// The CID-10 registry over a table of 14,000 codes: a search by description from the end
// of the typing pause to the reopened list (goal: under 30 ms, meta_ms; 7-12 ms on the
// optimised build at load 7-14): the list follows each pause of the typing; and the chapter
// tree built from every code (goal: under 200 ms; 41-84 ms).
#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "consultation/cid/Cid10.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {

constexpr int kCapitulos = 20;
constexpr int kCategorias = 70;    // per chapter
constexpr int kSubcategorias = 9;  // per category: 20 + 1,400 + 12,600 = 14,020 codes

medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("cid.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE C INTEGER = 0; DECLARE K INTEGER; DECLARE S INTEGER; DECLARE I INTEGER = 0; "
                        "DECLARE L CHAR(1); BEGIN WHILE (C < %1) DO BEGIN L = ASCII_CHAR(65 + C); "
                        "INSERT INTO CID (CID10, DESCR, CAT) VALUES (:L, 'CAPITULO ' || :L, 'N'); K = 0; "
                        "WHILE (K < %2) DO BEGIN "
                        "INSERT INTO CID (CID10, DESCR, CAT) VALUES (:L || LPAD(:K, 2, '0'), "
                        "%4 || ' DOENCA ' || :L || :K, 'S'); I = I + 1; S = 0; "
                        "WHILE (S < %3) DO BEGIN INSERT INTO CID (CID10, DESCR, CAT) VALUES "
                        "(:L || LPAD(:K, 2, '0') || :S, %4 || ' FORMA ' || :L || :K || :S, 'N'); I = I + 1; S = S + 1; END "
                        "K = K + 1; END C = C + 1; END END")
                        .arg(kCapitulos)
                        .arg(kCategorias)
                        .arg(kSubcategorias)
                        .arg(medida::TresLetras()));
    });
    return b;
}

// Made on the first benchmark and deleted before the application ends: a grid left over
// would repaint from the database's destructor after the fonts are gone.
TCad_Cid10* f = nullptr;

TCad_Cid10& registro()
{
    if (!f) {
        medida::CriaDadosSobre(banco());
        f = new TCad_Cid10;
    }
    return *f;
}

void buscaPorDescricao(benchmark::State& state)
{
    TCad_Cid10& f = registro();
    for (auto _ : state) {
        f.BuscaDescricao->setText(QStringLiteral("doenca b"));
        f.Pesquisa(f.BuscaDescricao);
        benchmark::DoNotOptimize(f.CID->recordCount());
    }
    state.counters["meta_ms"] = 30;
    if (f.CID->isEmpty())
        state.SkipWithError("the search found nothing");
}
BENCHMARK(buscaPorDescricao)->Unit(benchmark::kMillisecond);

void arvoreDosCapitulos(benchmark::State& state)
{
    TCad_Cid10& f = registro();
    for (auto _ : state) {
        f.Arvore->clear();
        f.MontaArvore();
        benchmark::DoNotOptimize(f.Arvore->topLevelItemCount());
    }
    state.counters["meta_ms"] = 200;
    if (f.Arvore->topLevelItemCount() != kCapitulos)
        state.SkipWithError("the tree has not every chapter");
}
BENCHMARK(arvoreDosCapitulos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        delete f;
        f = nullptr;
        DestroiDados();
    });
}
