// Pricing the procedure items of one account: 10,000 code assignments on the shared item
// dataset, each running the whole code rule (plan, fee tables, catalogue, restrictions,
// value), on an embedded database on this machine. Prints the time per item; the goal
// is under 0.5 ms.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "ContaMedida.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

const int kItens = medida::Escala(10000);

struct Ambiente : medida::BancoMedida {
    Ambiente() : BancoMedida(QStringLiteral("main.fdb"), preenche) {}

    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const char* sql) { db::exec(banco, QString::fromUtf8(sql)); };
        contamedida::PreencheConta(banco, 0, 1);
        // A catalogue of a realistic size, so that the lookups use the indexes.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20000) DO BEGIN "
              "INSERT INTO SERVICOS (A_CODAMB, A_NOME, TABELA, ATIVO, A_MINIMO, A_MAXIMO, CH, CO, A_FILME, A_TIPO) "
              "VALUES (LPAD(CAST(30000000 + :I AS VARCHAR(8)), 8, '0'), 'PROCEDIMENTO ' || :I, MOD(:I, 2) + 1, 'S', 0, "
              "150, 100, 10, 0, 'C'); I = I + 1; END END");
    }
};

void precificaItens(benchmark::State& state)
{
    static Ambiente ambiente;
    medida::CriaDadosSobre(ambiente);
    LigaRegrasItensConta(*Dados);
    Dados->Vendedor->open();
    Dados->Vendedor->locate("CODIGO", 7);
    Dados->xDataLancaProcDiaAmbEme = QStringLiteral("N");
    Dados->xDataLancaProcDiaAmbEme2 = QStringLiteral("N");
    Dados->PosicionaNaChave(*Dados->CPS1, 1);
    Dados->CPS2->open();
    Dados->CPS2->append();

    const QString codigos[] = {QStringLiteral("30000000"), QStringLiteral("30000002"), QStringLiteral("30000004")};
    double porItem = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        for (int i = 0; i < kItens; ++i)
            Dados->CPS2->field("CODIGOAMB").setValue(codigos[i % 3]);
        const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - inicio;
        porItem = ms.count() / kItens;
        state.SetIterationTime(ms.count() / 1000);
    }
    Dados->CPS2->cancel();
    DestroiDados();
    std::printf("Preço por item: %.3f ms (meta: abaixo de 0,5 ms)\n", porItem);
}

BENCHMARK(precificaItens)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv);
}
