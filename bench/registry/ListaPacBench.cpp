// The patient search list over 3,000,000 patients named as a Brazilian registry names
// them (NomesBrasileiros): the search from the typed name on, the partial search (names
// containing the words) and the phonetic search (keys containing the typed sound), for
// common surnames, common first names with them, a rare surname and a word still being
// typed. Each timing runs from the end of the typing pause to the filled list, which the
// user waits through at every pause of the typing: every partial and phonetic search is
// under 100 ms (meta_ms) at any size of the registry and for any name; the search from the
// typed name on, an index walk of 100 names (about 1.3 ms), under 5 ms.
//
// Filling the registry takes minutes: with WS_MEDIDA_BANCOS naming a folder, the filled
// database is kept there and later runs measure on it.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "registry/NomesBrasileiros.h"
#include "registry/xConsultaListaPac.h"
#include "registry/xfonetica.h"

namespace {

// The smoke run of the tests checks only that the searches still run; WS_MEDIDA_PACIENTES
// asks for another size (how the figures grow with the registry).
const int kPacientes = qEnvironmentVariableIntValue("WS_MEDIDA_PACIENTES") > 0
                           ? qEnvironmentVariableIntValue("WS_MEDIDA_PACIENTES")
                           : medida::Ensaio() ? 50000 : 3000000;
constexpr double kMetaMs = 100;
constexpr double kMetaDoNomeMs = 5;

void preenche(db::Database& d)
{
    db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
    db::Statement insere(d);
    insere.setSql(QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NOMEFONETICO, CONVENIO, GAVETA, GAVETA1) "
                                 "VALUES (:CODIGOPAC, :A_NOME, :NOMEFONETICO, 1, 1, 1)"));
    medida::NomesBrasileiros nomes;
    for (int i = 1; i <= kPacientes; ++i) {
        const QString nome = nomes.proximo();
        insere.param(QStringLiteral("CODIGOPAC")).setValue(i);
        insere.param(QStringLiteral("A_NOME")).setValue(nome);
        insere.param(QStringLiteral("NOMEFONETICO")).setValue(GeraFonetica(nome));
        insere.execute();
        // Commits on the way keep the engine's undo log of one transaction small.
        if (i % 50000 == 0)
            d.defaultTransaction().commitRetaining();
    }
}

TConsultaListaPac& lista()
{
    static medida::BancoMedida banco(QStringLiteral("pacientes-brasileiros-%1-v1.fdb").arg(kPacientes), preenche,
                                     QStringLiteral("main"), medida::BancoMedida::Guarda::Sim);
    if (!Dados)
        medida::CriaDadosSobre(banco);
    return *CriaConsultaListaPac();
}

void busca(benchmark::State& state, const QString& texto, bool parcial, bool fonetica, bool podeVir0)
{
    TConsultaListaPac& l = lista();
    l.w_BuscaParcial->setChecked(parcial);
    l.CheckFonetica->setChecked(fonetica);
    for (auto _ : state) {
        l.w_Busca->setText(texto);
        l.Pesquisa();
        benchmark::DoNotOptimize(l.Query1->recordCount());
    }
    state.counters["linhas"] = l.Query1->recordCount();
    state.counters["meta_ms"] = parcial || fonetica ? kMetaMs : kMetaDoNomeMs;
    if (!l.Query1->active() || (l.Query1->isEmpty() && !podeVir0))
        state.SkipWithError("the patient list did not fill");
}

struct Busca {
    const char* nome;
    const char* texto;
    bool parcial;
    bool fonetica;
    bool podeVir0 = false;   // a name that may belong to nobody in the smaller registry
};

constexpr Busca kBuscas[] = {
    {"doNome/MAR", "MAR", false, false},
    {"doNome/SILVA", "SILVA", false, false},
    {"parcial/DE SOUZA", "DE SOUZA", true, false},
    {"parcial/SILVA", "SILVA", true, false},
    {"parcial/SANTOS", "SANTOS", true, false},
    {"parcial/OLIVEIRA", "OLIVEIRA", true, false},
    {"parcial/MARIA DA SILVA", "MARIA DA SILVA", true, false},
    {"parcial/JOSE DOS SANTOS", "JOSE DOS SANTOS", true, false},
    {"parcial/ANA MARIA SOUZA LIMA", "ANA MARIA SOUZA LIMA", true, false, true},
    {"parcial/SILVA SANTOS", "SILVA SANTOS", true, false},
    {"parcial/XAVIER", "XAVIER", true, false},
    {"parcial/OLIV", "OLIV", true, false},
    {"fonetica/SOUSA", "SOUSA", false, true},
    {"fonetica/LUIS SANTOS", "LUIS SANTOS", false, true},
    {"fonetica/TEREZINHA", "TEREZINHA", false, true},
    {"fonetica/CHAVIER", "CHAVIER", false, true},
};

const bool registradas = [] {
    for (const Busca& b : kBuscas)
        benchmark::RegisterBenchmark(b.nome, [b](benchmark::State& state) {
            busca(state, QString::fromLatin1(b.texto), b.parcial, b.fonetica, b.podeVir0);
        })->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        DestroiConsultaListaPac();
        DestroiDados();
    });
}
