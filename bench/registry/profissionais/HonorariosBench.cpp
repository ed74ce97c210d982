// The fee rules of the professional registry over 3,000 professionals: one rule copied to
// every other professional ("Copia item para todos os demais médicos") and the copy of a
// definition of 500 rules to another professional ("Processa"). Goals (meta_ms): the copy
// to every professional under 70 ms (about 22 ms on the optimised build, 34 ms at load 28),
// the definition's copy under 30 ms (about 9 ms at load 28). The user waits on the form
// for each copy; one made a statement per professional or per rule would take seconds,
// holding the rules locked meanwhile.
#include "medida/Roda.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "registry/profissionais/xCad_Medicos.h"

namespace {

constexpr int kProfissionais = 3000;
constexpr int kRegras = 500;

// Every question answered "Sim", every notice acknowledged.
class SempreSim : public ui::DialogPresenter {
public:
    ui::Button message(const ui::MessageRequest& r) override
    {
        return r.buttons.contains(ui::Button::Yes) ? ui::Button::Yes : ui::Button::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
};

db::Database& banco()
{
    static QTemporaryDir dir;
    static db::Database d;
    static bool pronto = [] {
        d.setDatabaseName(dir.filePath(QStringLiteral("honorarios.fdb")));
        d.setForcedWrites(false);
        d.create();
        db::SchemaLoader(d).applyFolder(QStringLiteral(WS_SCHEMA_DIR "/main"));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO MEDICOS (A_MEDICOS, A_NOME, A_GRUPOM, ESPECIAL, A_CREMEB, UFCREMEB, "
                                   "TIPOCONSELHO, UF, ATIVO) VALUES (:I, 'PROFISSIONAL ' || :I, 1, '05', :I, 'BA', 'CRM', "
                                   "'BA', 'S'); I = I + 1; END END")
                        .arg(kProfissionais));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO DEFPROF (A_MEDICOS, A_CODAMB1, A_CODAMB2, PERCENTUAL, PERCENTUAL1, CONVENIO) "
                                   "VALUES (1, LPAD(:I, 8, '0'), LPAD(:I, 8, '0'), 70, 80, 0); I = I + 1; END END")
                        .arg(kRegras));
        db::exec(d, QStringLiteral("ALTER SEQUENCE GEN_MEDICOS RESTART WITH %1").arg(kProfissionais));
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        d.defaultTransaction().commit();
        return true;
    }();
    (void)pronto;
    return d;
}

TCad_Medicos& form()
{
    static SempreSim respostas;
    static TCad_Medicos* f = [] {
        ui::Dialogs::setPresenter(&respostas);
        TDados::Conexoes c;
        c.Fatura = &banco();
        c.TransFatura = &banco().defaultTransaction();
        CriaDados(c);
        auto* novo = new TCad_Medicos;
        novo->PosicionaNoCodigo(1);
        novo->DefProf->open();
        return novo;
    }();
    return *f;
}

void copiaItemParaTodos(benchmark::State& state)
{
    TCad_Medicos& f = form();
    for (auto _ : state) {
        f.DefProf->first();
        f.CopiaItemParaTodos();
        state.PauseTiming();
        db::exec(banco(), QStringLiteral("DELETE FROM DEFPROF WHERE A_MEDICOS <> 1"));
        banco().defaultTransaction().commitRetaining();
        // The rows this loop deleted are swept now, outside the timing: a copy on the
        // form finds no garbage of a copy just undone to clean on its way.
        db::scalar(banco(), QStringLiteral("SELECT COUNT(*) FROM DEFPROF WHERE A_MEDICOS <> 1"));
        banco().defaultTransaction().commitRetaining();
        state.ResumeTiming();
    }
    state.counters["meta_ms"] = 70;
}

void copiaDefinicao(benchmark::State& state)
{
    TCad_Medicos& f = form();
    for (auto _ : state)
        f.ProcessaClick(2);
    if (db::scalar(banco(), QStringLiteral("SELECT COUNT(*) FROM DEFPROF WHERE A_MEDICOS = 2")).toInt() != kRegras)
        state.SkipWithError("the copy did not give the destination the 500 rules");
    state.counters["meta_ms"] = 30;
}

BENCHMARK(copiaItemParaTodos)->Unit(benchmark::kMillisecond);
BENCHMARK(copiaDefinicao)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int resultado = medida::RodaBenchmarks(argc, argv);
    delete &form();
    DestroiDados();
    ui::Dialogs::setPresenter(nullptr);
    return resultado;
}
