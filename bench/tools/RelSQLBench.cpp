// The print of a user's report over a result of 10,000 rows of five columns (one of them
// totalled, one grouping the rows), prepared and rendered as the print button does before
// the preview. Goal: under 150 ms (meta_ms; 49-76 ms for the 201 pages on the optimised
// build at load 18-22): the user waits for the preview, and a page laid out again for
// each one after it would take seconds.
#include <benchmark/benchmark.h>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "tools/xRelSQL.h"

namespace {

const int kLinhas = medida::Escala(10000);

medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("relsql.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (7, 'MARIA', 'S')"));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC, CONVENIO) VALUES (:I, %2 || ' PACIENTE ' "
                                   "|| :I, DATEADD(:I DAY TO DATE '1940-01-01'), 1); I = I + 1; END END")
                        .arg(kLinhas)
                        .arg(medida::TresLetras()));
    });
    return b;
}

DefinicaoColuna coluna(const char* campo, int tamanho, const char* mascara = "", const char* grupo = "0")
{
    DefinicaoColuna d;
    d.campo = QString::fromLatin1(campo);
    d.titulo = d.campo;
    d.tamanho = tamanho;
    d.mascara = QString::fromLatin1(mascara);
    d.grupo = QString::fromLatin1(grupo);
    d.totaliza = QStringLiteral("N");
    return d;
}

void imprimeResultado(benchmark::State& state)
{
    if (!Dados)
        medida::CriaDadosPeloSGBD(banco(), 7);
    db::DataSet resultado(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    resultado.sql().setText(QStringLiteral(
        "SELECT MOD(CODIGOPAC, 20) AS GRUPO, CODIGOPAC, A_NOME, NASC, CODIGOPAC * 1.5 AS VALOR FROM PACIENTE "
        "ORDER BY 1, 2"));
    resultado.open();
    std::vector<DefinicaoColuna> defs{coluna("GRUPO", 4, "", "1"), coluna("CODIGOPAC", 8, "INTEIRO"),
                                      coluna("A_NOME", 40), coluna("NASC", 10, "DATA"), coluna("VALOR", 14, "MOEDA")};
    defs.back().totaliza = QStringLiteral("S");
    defs.back().totalGrupo = QStringLiteral("S");
    TRelSQL::Opcoes o;
    o.titulo = QStringLiteral("PACIENTES");
    o.numera = true;
    o.zebra = true;
    o.totalDoGrupo = true;
    int paginas = 0;
    for (auto _ : state) {
        TRelSQL rel;
        rel.Prepara(resultado, defs, o);
        paginas = rel.render().pageCount();
    }
    if (paginas == 0)
        state.SkipWithError("the print has no page");
    state.counters["paginas"] = paginas;
    state.counters["meta_ms"] = 150;
}
BENCHMARK(imprimeResultado)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        DestroiDados();
        delete SGBD;
        SGBD = nullptr;
    });
}
