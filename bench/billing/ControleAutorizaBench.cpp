// The authorization panel opening its list of 5,000 active request items (with their
// patients, plans, requesters and the computed OPME and surgery columns) and counting
// them, on an embedded database on this machine. Prints the time; the goal is under 300 ms.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "billing/autorizacao/xControleAutoriza.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// Fills a Firebird database with request items, builds the panel on the shared Dados and times one
// FiltroClick together with the record count that follows it. CriaDadosSobre ties Dados to that
// database, so the panel is built after that call, and its inner block destroys it before
// DestroiDados. Only the span given to SetIterationTime is reported, which leaves the fill and the
// panel's construction out of the result.
struct AmbienteControle : medida::BancoMedida {
    AmbienteControle() : BancoMedida(QStringLiteral("controleautoriza.fdb"), preenche) {}

    // Item keys come from both loops as I * 5 + J + 1, so they never collide: I = 2 and J = 3 give
    // item 14, on request 3. J stops at 4, so the validity dates run from today to four days
    // ahead.
    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const QString& sql, const QVariantMap& v = {}) { db::exec(banco, sql, v); };
        linha(QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        linha(QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (7, 'OPERADOR', 'S')"));
        linha(QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (10, 'PLANO')"));
        // CREMEB 4455 is the number the requests below carry as text in MEDRESP; change both
        // together or the requester no longer matches.
        linha(QStringLiteral("INSERT INTO MEDICOSOLICITANTE (INDICE, CREMEB, NOME, TIPO) VALUES (1, 4455, 'DR', 'Ativo')"));
        linha(QStringLiteral("INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA) VALUES (1, '40808010', 'TC', 1)"));
        // 1,000 requests of five items each, every item valid within the opening's fortnight.
        linha(QStringLiteral(
                  "EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 0; DECLARE J INTEGER; BEGIN "
                  "WHILE (I < N) DO BEGIN "
                  "INSERT INTO PACIENTE (CODIGOPAC, A_NOME, CONVENIO) VALUES (:I + 1, 'PACIENTE ' || :I, 10); "
                  "INSERT INTO SOLICITAGUIA (NUMERO, CODIGOPAC, CONVENIO, TIPOGUIA, A_DATA, MEDRESP) "
                  "VALUES (:I + 1, :I + 1, 10, 3, CURRENT_DATE, '4455'); J = 0; "
                  "WHILE (J < 5) DO BEGIN "
                  "INSERT INTO SOLICITAGUIA2 (INDICE, CODIGOCPS2, CODIGOAMB, CODIGOSERV, PROCEDIMENTO, QUANTIDADE, "
                  "STATUS, DESATIVAR, VALIDADE) VALUES (:I * 5 + :J + 1, :I + 1, '40808010', 1, 'TC', 1, 0, 0, "
                  "CURRENT_DATE + MOD(:J, 10)); J = J + 1; END I = I + 1; END END"),
              {{QStringLiteral("N"), medida::Escala(5000) / 5}});
    }
};

void abreListaAutorizacoes(benchmark::State& state)
{
    static AmbienteControle ambiente;
    medida::CriaDadosSobre(ambiente);
    int linhas = 0;
    double ms = 0;
    {
        TControleAutoriza painel(*Dados);
        for (auto _ : state) {
            const auto inicio = std::chrono::steady_clock::now();
            painel.FiltroClick();
            // Counted inside the timed span, so any fetching the count causes is measured too.
            linhas = painel.Solicitacao->recordCount();
            const std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - inicio;
            ms = d.count();
            // The library takes seconds here: 250 ms is passed as 0.25.
            state.SetIterationTime(ms / 1000);
        }
    }
    DestroiDados();
    std::printf("Lista de autorizações com %d itens ativos: %.0f ms (meta: abaixo de 300 ms)\n", linhas, ms);
}

BENCHMARK(abreListaAutorizacoes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace WS_UNIDADE
}  // namespace
