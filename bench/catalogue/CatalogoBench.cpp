// The procedure catalogue over a fee table of 20,000 rows: choosing the table until the
// list's first screen can be drawn (goal: under 240 ms, meta_ms; 79-122 ms on the
// optimised build at load 6-9, the rest read on demand); and the copy of a fee table of
// 10,000 rows into an empty one (goal: under 22 s; 5.9-9.9 s); and a SIGTAP folder of
// 5,000 procedures and 100,000 diagnosis links made a SUS fee table with its reference
// tables (goal: under 18 s; 4.9-8.1 s).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <benchmark/benchmark.h>

#include "PastaSigtapMedida.h"
#include "billing/catalogue/procedures/xServicos.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr int kTabela = 1;
constexpr int kOrigem = 2;
constexpr int kDestino = 3;

medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("catalogo.fdb"), [](db::Database& d) {
        // A fee table with `linhas` procedures of type C, CH 10 and CO 2.
        auto tabela = [&d](int numero, const char* descricao, int linhas) {
            db::exec(d, QStringLiteral("INSERT INTO TABELAHON (NUMERO, DESCRICAO, MOEDA, TIPO) VALUES (%1, '%2', 1, 'C')")
                            .arg(numero)
                            .arg(QLatin1String(descricao)));
            if (linhas == 0)
                return;
            db::exec(d, QStringLiteral(
                            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                            "INSERT INTO SERVICOS (TABELA, GRUPOSUS, A_CODAMB, A_NOME, A_RESUMO, A_TIPO, ATIVO, CH, CO, "
                            "SP, GRUPO, AUTORIZACAO, DHE) VALUES (%2, '00', LPAD(:I, 8, '0'), %3 || ' PROCEDIMENTO ' || "
                            ":I, 'PROC', 'C', 'S', 10, 2, 0, '', 'N', 'N'); I = I + 1; END END")
                            .arg(linhas)
                            .arg(numero)
                            .arg(medida::TresLetras()));
        };
        tabela(kTabela, "AMB", medida::Escala(20000));
        tabela(kOrigem, "ORIGEM", medida::Escala(10000));
        tabela(kDestino, "DESTINO", 0);
    });
    return b;
}

// Made on the first benchmark and deleted before the application ends.
TCad_Servicos* f = nullptr;

TCad_Servicos& catalogo()
{
    if (!f) {
        medida::CriaDadosSobre(banco());
        // The copy and the SIGTAP import need the rights to include and change catalogue
        // rows: each benchmark may run alone.
        db::Database& d = *Dados->conexoes().Fatura;
        db::exec(d, QStringLiteral("INSERT INTO ACESSOSM (OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR) "
                                   "VALUES (:U, 'Cadastro de Procedimentos', 'S', 'S', 'S')"),
                 {{QStringLiteral("U"), Dados->UsuarioLogado()}});
        d.defaultTransaction().commitRetaining();
        f = new TCad_Servicos;
        f->FormActivate();
    }
    return *f;
}

void abreTabela(benchmark::State& state)
{
    TCad_Servicos& c = catalogo();
    for (auto _ : state) {
        c.EscolheTabela(kTabela);
        benchmark::DoNotOptimize(c.Servicos->fetchedDisplayRowCount());
    }
    if (c.Servicos->isEmpty())
        state.SkipWithError("the table has no rows");
    state.counters["lidas"] = c.Servicos->fetchedDisplayRowCount();
    state.counters["meta_ms"] = 240;
}
BENCHMARK(abreTabela)->Unit(benchmark::kMillisecond);

// The closing summary answered at once, as a user would.
class RespondeOk : public ui::DialogPresenter {
public:
    ui::Button message(const ui::MessageRequest&) override { return ui::Button::Ok; }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
};

void copiaTabela(benchmark::State& state)
{
    TCad_Servicos& c = catalogo();
    db::Database& d = *Dados->conexoes().Fatura;
    c.FormActivate();
    RespondeOk respostas;
    ui::DialogPresenter* anterior = ui::Dialogs::setPresenter(&respostas);
    int copiadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::exec(d, QStringLiteral("DELETE FROM SERVICOS WHERE TABELA = :T"), {{QStringLiteral("T"), kDestino}});
        d.defaultTransaction().commitRetaining();
        c.PageControl1->setCurrentWidget(c.TelaManutencao);
        c.TabOrigem->locate(QStringLiteral("NUMERO"), kOrigem);
        c.TabDestino->locate(QStringLiteral("NUMERO"), kDestino);
        state.ResumeTiming();
        c.BotaoCopiaClick();
        state.PauseTiming();
        copiadas = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM SERVICOS WHERE TABELA = :T"),
                              {{QStringLiteral("T"), kDestino}})
                       .toInt();
        c.PageControl1->setCurrentIndex(0);
        state.ResumeTiming();
    }
    ui::Dialogs::setPresenter(anterior);
    if (copiadas == 0)
        state.SkipWithError("nothing was copied");
    state.counters["copiadas"] = copiadas;
    state.counters["meta_ms"] = 22000;
}
BENCHMARK(copiaTabela)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every question answered Yes, every message Ok, as a user would.
class RespondeSim : public ui::DialogPresenter {
public:
    ui::Button message(const ui::MessageRequest& m) override
    {
        ultima = m.text;
        return m.buttons.contains(ui::Button::Yes) ? ui::Button::Yes : ui::Button::Ok;
    }
    QString ultima;
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
};

// What an import of the folder leaves: taken away before each repetition, so that every
// repetition imports into the same database.
void desfazImportacao(db::Database& d)
{
    for (const char* tabela : {"CIDPROC", "GRUPOSUS", "SUBGRUPOSUS", "FORMA_ORG", "CBOSUS", "PROCEDIMENTO_CBOSUS",
                               "TB_SERVICO", "TB_SERVICO_CLASSIFICACAO", "RL_PROCEDIMENTO_SERVICO", "TB_DETALHE",
                               "RL_PROCEDIMENTO_DETALHE", "RL_PROCEDIMENTO_REGISTRO", "PROCEDIMENTO"})
        db::exec(d, QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    db::exec(d, QStringLiteral("DELETE FROM SERVICOS WHERE TABELA IN (SELECT NUMERO FROM TABELAHON WHERE DESCRICAO STARTING 'SUS ')"));
    db::exec(d, QStringLiteral("DELETE FROM TABELAHON WHERE DESCRICAO STARTING 'SUS '"));
    d.defaultTransaction().commitRetaining();
}

void tabelaSIGTAP(benchmark::State& state)
{
    TCad_Servicos& c = catalogo();
    db::Database& d = *Dados->conexoes().Fatura;
    desfazImportacao(d);
    const medida::PastaSigtapMedida pasta(medida::Escala(5000), medida::Escala(100000));
    RespondeSim respostas;
    ui::DialogPresenter* anterior = ui::Dialogs::setPresenter(&respostas);
    c.odArquivo = [&pasta] { return pasta.procedimentos(); };
    c.SpeedButton5Click();
    int vez = 0;
    for (auto _ : state) {
        try {
            c.btnImportarClick();
            c.edTabela->setText(QStringLiteral("SUS %1").arg(++vez));
            c.DBLookupComboBox3->setCurrentIndex(c.DBLookupComboBox3->rowOfKey(kOrigem));
            c.btnCriaTabelaClick();
        } catch (const db::Abort&) {
            state.SkipWithError(("refused: " + respostas.ultima).toStdString().c_str());
            break;
        }
    }
    ui::Dialogs::setPresenter(anterior);
    const int cids = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM CIDPROC WHERE TABELA = :T"),
                                {{QStringLiteral("T"), c.TabelaServIns}})
                         .toInt();
    if (cids == 0)
        state.SkipWithError("no diagnosis link was loaded");
    state.counters["cids"] = cids;
    state.counters["meta_ms"] = 18000;
}
BENCHMARK(tabelaSIGTAP)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        delete f;
        f = nullptr;
        DestroiDados();
    });
}
