// Posting the procedure items of one inpatient account: 2,000 surgical items, each priced
// at its code and posted with its first assistant and instrumentation companions (three
// rows a procedure), through the shared item dataset on an embedded database on this
// machine. Prints the time per procedure with its companions; the goal is under 1 ms. Then
// the same post beside the statements it sends, sent again through the bare client: the
// ratio of the two, goal 1.5 or less (WS_MEDIDA_COMANDOS=1 lists those statements, each
// with its mean time through the bare client).
// Under callgrind (--instr-atstart=no) only the posting loop is counted.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "ContaMedida.h"
#include "billing/pricing/xRegrasInternacao.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "medida/ComandosCrus.h"
#include "medida/Instrucoes.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

constexpr int kItens = 2000;
constexpr int kPares = 200;   // posts timed beside their statements sent through the bare client

struct AmbienteInternacao : medida::BancoMedida {
    AmbienteInternacao() : BancoMedida(QStringLiteral("internacao.fdb"), preenche) {}

    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const char* sql) { db::exec(banco, QString::fromUtf8(sql)); };
        contamedida::PreencheConta(banco, 1, 3);
        linha("INSERT INTO INTER2 (INTER2NO, CODIGOINT, TRATAMENTO, CONVENIO, A_VIA, A_DATA, A_HORA, CODIGO, TIPOGUIA, "
              "FATURA, PARCELA) VALUES (1, 1, 1, 10, '0', '2025-03-12', '1899-12-30 10:00', 7, '1', '1', 1)");
        // A catalogue of a realistic size, so that the lookups use the indexes.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20000) DO BEGIN "
              "INSERT INTO SERVICOS (A_CODAMB, A_NOME, TABELA, ATIVO, A_MINIMO, A_MAXIMO, CH, CO, A_FILME, A_TIPO, "
              "A_AUXILIO, A_PORTE, ANEST, INCIDENCIA) "
              "VALUES (LPAD(CAST(30000000 + :I AS VARCHAR(8)), 8, '0'), 'PROCEDIMENTO ' || :I, MOD(:I, 2) + 1, 'S', 0, "
              "150, 100, 10, 0, 'C', 1, 4, '0', 0); I = I + 1; END END");
        for (const char* codigo : {"17120012", "17120039"}) {
            db::exec(banco, QStringLiteral("INSERT INTO SERVICOS (A_CODAMB, A_NOME, TABELA, ATIVO, A_MINIMO, A_MAXIMO, "
                                           "CH, CO, A_FILME, A_TIPO, A_AUXILIO, A_PORTE, INCIDENCIA) VALUES (:C, "
                                           "'AUXILIAR', 1, 'S', 0, 150, 0, 0, 0, 'H', 0, 0, 0)"),
                     {{"C", QString::fromLatin1(codigo)}});
        }
    }
};

void postaItensInternacao(benchmark::State& state)
{
    static AmbienteInternacao ambiente;
    medida::CriaDadosSobre(ambiente);
    LigaRegrasItensConta(*Dados);
    LigaRegrasInternacao(*Dados);
    Dados->Vendedor->open();
    Dados->Vendedor->locate("CODIGO", 7);
    Dados->PosicionaNaChave(*Dados->CPS1, 1);
    Dados->Inter2->open();
    Dados->Inter3->open();

    const QString codigos[] = {QStringLiteral("30000000"), QStringLiteral("30000002"), QStringLiteral("30000004")};
    double porItem = 0;
    // The first and the last hundred procedures: a post must not slow down as the session's
    // work goes on (nothing may hold the server's garbage collection back meanwhile).
    constexpr int kTrecho = 100;
    double primeiros = 0;
    double ultimos = 0;
    for (auto _ : state) {
        medida::ContaInstrucoes();
        const auto inicio = std::chrono::steady_clock::now();
        auto trecho = inicio;
        for (int i = 0; i < kItens; ++i) {
            if (i == kTrecho)
                primeiros = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count()
                            / kTrecho;
            if (i == kItens - kTrecho)
                trecho = std::chrono::steady_clock::now();
            Dados->Inter3->append();
            Dados->Inter3->field("A_MEDICOS").setValue(20);
            Dados->Inter3->field("CODIGOAMB").setValue(codigos[i % 3]);
            Dados->Inter3->post();
        }
        const auto fim = std::chrono::steady_clock::now();
        medida::ParaDeContarInstrucoes();
        const std::chrono::duration<double, std::milli> ms = fim - inicio;
        ultimos = std::chrono::duration<double, std::milli>(fim - trecho).count() / kTrecho;
        porItem = ms.count() / kItens;
        state.SetIterationTime(ms.count() / 1000);
    }
    // The floor: the statements one procedure's post sends (its pricing's reads, the three
    // inserts, the account's totals and the commits), caught on one post and sent again with
    // the same values through the bare client, prepared once, each beside a post of the
    // same procedure. The ratio is the median of the pairs'.
    const auto posta = [&](const QString& codigo) {
        Dados->Inter3->append();
        Dados->Inter3->field("A_MEDICOS").setValue(20);
        Dados->Inter3->field("CODIGOAMB").setValue(codigo);
        Dados->Inter3->post();
    };
    std::vector<medida::ComandoGravado> comandos;
    {
        medida::GravaComandos grava;
        posta(codigos[0]);
        comandos = std::move(grava.comandos);
    }
    const bool lista = qEnvironmentVariableIsSet("WS_MEDIDA_COMANDOS");
    medida::ClienteCru cru(ambiente.banco.databaseName(), ambiente.banco.user());
    cru.roda(comandos);   // prepared before the pairs are timed, as the post's statements are
    // Each goes first in every other pair: what one leaves warm or cold for the other
    // (pages read, garbage left to collect) falls on both alike.
    std::vector<double> razoes;
    double crus = 0;
    double proprios = 0;
    const auto cronometra = [](const auto& trabalho) {
        const auto inicio = std::chrono::steady_clock::now();
        trabalho();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    };
    for (int i = 0; i < kPares; ++i) {
        double proprio = 0;
        double piso = 0;
        if (i % 2 == 0) {
            proprio = cronometra([&] { posta(codigos[0]); });
            piso = cronometra([&] { cru.roda(comandos); });
        } else {
            piso = cronometra([&] { cru.roda(comandos); });
            proprio = cronometra([&] { posta(codigos[0]); });
        }
        crus += piso;
        proprios += proprio;
        if (piso > 0)
            razoes.push_back(proprio / piso);
    }
    if (lista) {
        std::vector<double> tempos;
        cru.tempos = &tempos;
        for (int i = 0; i < kPares; ++i)
            cru.roda(comandos);
        cru.tempos = nullptr;
        std::fprintf(stderr, "%s", qPrintable(medida::Descreve(comandos, tempos, kPares)));
    }
    std::nth_element(razoes.begin(), razoes.begin() + std::ptrdiff_t(razoes.size() / 2), razoes.end());
    const double razao = razoes.empty() ? 0 : razoes[razoes.size() / 2];
    const int linhas = Dados->Inter3->recordCount();
    DestroiDados();
    std::printf("Item de internação com companheiros: %.3f ms (meta: abaixo de 1 ms), %d linhas; os primeiros %d: "
                "%.3f ms, os últimos: %.3f ms\n",
                porItem, linhas, kTrecho, primeiros, ultimos);
    std::printf("Item de internação com companheiros (%.3f ms) / os mesmos %d comandos pelo cliente cru (%.3f ms): "
                "%.2fx (meta: 1,5x ou menos)\n",
                proprios / kPares, int(comandos.size()), crus / kPares, razao);
}

BENCHMARK(postaItensInternacao)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace WS_UNIDADE
}  // namespace
