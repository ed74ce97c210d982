// The drug price import over a sheet of 40,000 rows against a plan of 5,000 priced drugs,
// every eighth row a new price (goal: under 2.5 s, meta_ms; 510-975 ms on the optimised
// build at load 6-10).
// The import runs while the user waits at its progress bar; a look-up in the database
// per row of the 40,000 would take a minute.
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "billing/catalogue/imports/xImportaPrecosMatMed.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Planilha.h"
#include "platform/xlsx/Workbook.h"

namespace {

constexpr int kPlano = 1;

int itens() { return medida::Escala(5000); }
int linhas() { return medida::Escala(40000); }

medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("planilhas.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, LIBERADO) VALUES (%1, 'PLANO', 'N')").arg(kPlano));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO MATMED (CODIGOMM, A_NOME, A_CODAMB, A_ATIVO) VALUES (:I, 'DROGA ' || :I, "
                                   "'72140011', 'S'); "
                                   "INSERT INTO MATMEDCONV (CONVENIO, CODIGOMM, CODIGOCONV, CODTISS, VALOR, FATOR, DATA) "
                                   "VALUES (%2, :I, '72140011', LPAD(:I, 8, '0'), 10, 1, '2026-01-01'); I = I + 1; END END")
                        .arg(itens())
                        .arg(kPlano));
    });
    return b;
}

// The sheet: codes cycling over the plan's drugs and unknown ones; one row in eight
// priced anew, the others at the price in force.
QString planilha(const QString& pasta)
{
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("medicamentos.xlsx"));
    xlsx::Workbook livro(arquivo);
    xlsx::Sheet* f = livro.addSheet();
    f->writeText(0, 0, QStringLiteral("TUSS"));
    for (int r = 1; r < linhas(); ++r) {
        const int codigo = (r % (itens() * 2)) + 1;   // half of them are not the plan's
        f->writeNumber(r, 0, codigo);
        f->writeNumber(r, 2, r % 8 == 0 ? 10.0 + r % 7 + 1 : 10.0);
        f->writeNumber(r, 3, 1);
    }
    livro.close();
    return arquivo;
}

void importaMedicamentos(benchmark::State& state)
{
    static bool criado = false;
    if (!criado) {
        medida::CriaDadosSobre(banco());
        criado = true;
    }
    QTemporaryDir pasta;
    const xlsx::Planilha folha(planilha(pasta.path()));
    if (!folha.error().isEmpty()) {
        state.SkipWithError(folha.error().toStdString().c_str());
        return;
    }
    db::Database& d = *Dados->conexoes().Fatura;
    int alterados = 0;
    for (auto _ : state) {
        ImportacaoPrecosMatMed importacao(d, *Dados->conexoes().TransFatura, kPlano, ImportacaoPrecosMatMed::Tipo::Medicamento);
        alterados = importacao.importa(folha, 2, 40000, QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    }
    if (alterados == 0)
        state.SkipWithError("no price changed");
    state.counters["alterados"] = alterados;
    state.counters["meta_ms"] = 2500;
}
BENCHMARK(importaMedicamentos)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] { DestroiDados(); });
}
