// Posting a kit of 40 rows (30 procedures of the plan, 10 materials and drugs) from the
// surgery bulletin into the attendance's own account, every item priced by its rules, on
// an embedded database on this machine. Every repetition starts from the empty account.
// Prints the time of the posting; the goal is under 1 s.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "../../../billing/ContaMedida.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "consultation/xLancaKit.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "medida/BancoMedida.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The same number is written as a literal in the PACOTE1, PACOTE2 and PACOTE3 rows of the filling;
// change them together.
constexpr int kPacote = 7;

struct AmbienteKit : medida::BancoMedida {
    AmbienteKit() : BancoMedida(QStringLiteral("kitboletim.fdb"), preenche) {}

    // PreencheConta has to run first: the UPDATE needs the row of account 1 to be there, and on a
    // missing row it would change nothing without an error.
    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const char* sql) { db::exec(banco, QString::fromUtf8(sql)); };
        contamedida::PreencheConta(banco, 0, 1);
        linha("UPDATE CPS1 SET CODIGO = 7, A_CODIGO1 = 7 WHERE CODIGOCPS = 1");
        linha("INSERT INTO PACOTE1 (PACOTE, NOME) VALUES (7, 'KIT')");
        // Codes run from 30000000 to 30000029, and each enters the kit once, under plan 10.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 30) DO BEGIN "
              "INSERT INTO SERVICOS (A_CODAMB, A_NOME, TABELA, ATIVO, A_MINIMO, A_MAXIMO, CH, CO, A_FILME, A_TIPO) "
              "VALUES (CAST(30000000 + :I AS VARCHAR(8)), 'PROCEDIMENTO', 1, 'S', 0, 150, 40, 0, 0, 'C'); "
              "INSERT INTO PACOTE3 (INDICE, PACOTE, CONVENIO, CODIGOAMB, QUANTIDADE) "
              "VALUES (:I + 1, 7, 10, CAST(30000000 + :I AS VARCHAR(8)), 1); I = I + 1; END END");
        // Items 5000 to 5009 share one A_CODAMB and differ in CODIGOMM. Each has a price of 2.5
        // for plan 10 and enters the kit with quantity 2.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 10) DO BEGIN "
              "INSERT INTO MATMED (CODIGOMM, A_CODAMB, A_NOME, CODIGO, A_ATIVO) "
              "VALUES (5000 + :I, '72140046', 'MATERIAL', 1, 'S'); "
              "INSERT INTO MATMEDCONV (CONVENIO, CODIGOMM, VALOR) VALUES (10, 5000 + :I, 2.5); "
              "INSERT INTO PACOTE2 (INDICE, PACOTE, CODIGO, QUANTIDADE) VALUES (:I + 1, 7, 5000 + :I, 2); "
              "I = I + 1; END END");
    }
};

// Answers every message with Yes and every input request with no value, so the posting never stops
// to wait for a user.
struct SempreSim : ui::DialogPresenter {
    ui::Button message(const ui::MessageRequest&) override { return ui::Button::Yes; }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
};

void lancaKitBoletim(benchmark::State& state)
{
    static AmbienteKit ambiente;
    SempreSim sim;
    // The presenter in place is kept, because sim lives on this function's stack and must not stay
    // installed after it returns.
    ui::DialogPresenter* anterior = ui::Dialogs::setPresenter(&sim);
    // Emptied before the data sets open, so they start on an account with no items.
    contamedida::EsvaziaConta(ambiente.banco, 1);
    // The bulletin reads the user's parameters: the connections module as the program makes it.
    medida::CriaDadosPeloSGBD(ambiente, 7);
    // Needs Dados, which the call above creates, and comes before the posting that prices the
    // items.
    LigaRegrasItensConta(*Dados);
    Dados->Vendedor->open();
    Dados->Vendedor->locate("CODIGO", 7);
    Dados->xDataLancaProcDiaAmbEme = QStringLiteral("N");
    Dados->xDataLancaProcDiaAmbEme2 = QStringLiteral("N");
    // The account is positioned before its item data sets open.
    Dados->PosicionaNaChave(*Dados->CPS1, 1);
    Dados->CPS2->open();
    Dados->CPS3->open();
    double ms = 0;
    {
        // The inner block ends the bulletin's life before DestroiDados runs.
        TBoletimCirurgico boletim;
        boletim.Carrega(1);
        for (auto _ : state) {
            const auto inicio = std::chrono::steady_clock::now();
            lancakit::PedidoKit pedido;
            pedido.pacote = kPacote;
            // A fixed date, so a run does not depend on the day it is made.
            pedido.data = QDateTime(QDate(2025, 3, 12), QTime(0, 0));
            boletim.IncluiKitConta(pedido);
            ms = medida::MsDesde(inicio);
            state.SetIterationTime(ms / 1000);
        }
    }
    // Read while Dados still exists; to be compared with the 30 and 10 rows of the kit.
    const int procedimentos = Dados->CPS2->recordCount();
    const int materiais = Dados->CPS3->recordCount();
    DestroiDados();
    // Deleted after the data module, and the global is cleared so that no dangling pointer
    // remains.
    delete SGBD;
    SGBD = nullptr;
    ui::Dialogs::setPresenter(anterior);
    std::printf("Kit de 40 linhas lançado pelo boletim: %.0f ms (meta: abaixo de 1000 ms), %d procedimentos, %d mat/med\n",
                ms, procedimentos, materiais);
}

// One iteration only: the account is emptied before the loop, so a second pass would post on top
// of the first one's items.
BENCHMARK(lancaKitBoletim)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace WS_UNIDADE
}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv);
}
