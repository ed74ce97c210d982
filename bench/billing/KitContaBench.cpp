// Posting a kit of 60 rows (40 procedures, 20 materials and drugs) three times into one
// outpatient account, every item priced by its rules, on an embedded database on this
// machine. The repeated-product questions are answered Yes. Every repetition starts from
// the empty account. Prints the time of the whole posting; the goal is under 2 s.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "ContaMedida.h"
#include "billing/pricing/xLancaKitConta.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Builds a kit in the database, then times a single LancaKitConta call that posts it into
// attendance 1. The kit's procedures are in PACOTE4 and its materials in PACOTE2, both tied to
// this number, which the fill's SQL repeats as a literal 7. The account is emptied before Dados is
// created; the pricing rules, the user and the attendance are then set up on Dados before the
// clock starts. Row counts are taken after the clock stops.
constexpr int kPacote = 7;

struct AmbienteKit : medida::BancoMedida {
    AmbienteKit() : BancoMedida(QStringLiteral("kitconta.fdb"), preenche) {}

    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const char* sql) { db::exec(banco, QString::fromUtf8(sql)); };
        contamedida::PreencheConta(banco, 0, 1);
        // PreencheConta leaves these two columns unset; 7 is the code of the user it inserts, the
        // same one Vendedor is placed on later.
        linha("UPDATE CPS1 SET CODIGO = 7, A_CODIGO1 = 7 WHERE CODIGOCPS = 1");
        linha("INSERT INTO PACOTE1 (PACOTE, NOME) VALUES (7, 'KIT')");
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 40) DO BEGIN "
              "INSERT INTO SERVICOS (A_CODAMB, A_NOME, TABELA, ATIVO, A_MINIMO, A_MAXIMO, CH, CO, A_FILME, A_TIPO) "
              "VALUES (CAST(30000000 + :I AS VARCHAR(8)), 'PROCEDIMENTO', 1, 'S', 0, 150, 40, 0, 0, 'C'); "
              "INSERT INTO PACOTE4 (INDICE, PACOTE, CODIGOAMB, QUANTIDADE) "
              "VALUES (:I + 1, 7, CAST(30000000 + :I AS VARCHAR(8)), 1); I = I + 1; END END");
        // For I = 3 this makes material 5003, priced 2.5 for plan 10, and kit row 4 asking for 2
        // of it. The price must stay under plan 10, the account's own plan.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20) DO BEGIN "
              "INSERT INTO MATMED (CODIGOMM, A_CODAMB, A_NOME, CODIGO, A_ATIVO) "
              "VALUES (5000 + :I, '72140046', 'MATERIAL', 1, 'S'); "
              "INSERT INTO MATMEDCONV (CONVENIO, CODIGOMM, VALOR) VALUES (10, 5000 + :I, 2.5); "
              "INSERT INTO PACOTE2 (INDICE, PACOTE, CODIGO, QUANTIDADE) VALUES (:I + 1, 7, 5000 + :I, 2); "
              "I = I + 1; END END");
    }
};

struct SempreSim : ui::DialogPresenter {
    ui::Button message(const ui::MessageRequest&) override { return ui::Button::Yes; }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
};

void lancaKitConta(benchmark::State& state)
{
    static AmbienteKit ambiente;
    SempreSim sim;
    // The previous presenter is kept because sim is a local object: it must be replaced before
    // this function returns.
    ui::DialogPresenter* anterior = ui::Dialogs::setPresenter(&sim);
    // The static environment outlives a call, so rows posted by an earlier run would still be
    // there. The deletion is committed before Dados starts reading.
    contamedida::EsvaziaConta(ambiente.banco, 1);
    medida::CriaDadosSobre(ambiente);
    LigaRegrasItensConta(*Dados);
    Dados->Vendedor->open();
    Dados->Vendedor->locate("CODIGO", 7);
    Dados->xDataLancaProcDiaAmbEme = QStringLiteral("N");
    Dados->xDataLancaProcDiaAmbEme2 = QStringLiteral("N");
    Dados->PosicionaNaChave(*Dados->CPS1, 1);
    Dados->CPS2->open();
    Dados->CPS3->open();

    double ms = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        conta::LancaKitConta(*Dados, {.pacote = kPacote, .data = QDateTime(QDate(2025, 3, 12), QTime(0, 0)), .vezes = 3});
        const std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - inicio;
        ms = d.count();
        state.SetIterationTime(ms / 1000);
    }
    // Read while Dados still exists. With one row per kit line and repetition, 40 and 20 lines
    // posted three times come to 120 and 60.
    const int procedimentos = Dados->CPS2->recordCount();
    const int materiais = Dados->CPS3->recordCount();
    DestroiDados();
    ui::Dialogs::setPresenter(anterior);
    std::printf("Kit de 60 linhas lançado 3 vezes: %.0f ms (meta: abaixo de 2000 ms), %d procedimentos, %d mat/med\n", ms,
                procedimentos, materiais);
}

BENCHMARK(lancaKitConta)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace WS_UNIDADE
}  // namespace
