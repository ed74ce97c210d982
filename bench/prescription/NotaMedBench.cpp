// The prescription window for an inpatient attendance with 200 prescriptions, each with
// a few items. Goals: opening the window for the attendance under 300 ms; a move to the
// next prescription (its items reloaded) under 50 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "inpatient/prescription/xCad_NotaMed.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {

constexpr int kAtendimento = 1;
constexpr int kPrescricoes = 200;
constexpr int kMedico = 5;

medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("prescricao.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO) VALUES (%1, 'DR CARLOS', 'S')").arg(kMedico));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (1, 'PACIENTE')"));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, MEDRESP, A_DATAFAT) "
                                   "VALUES (%1, 1, 1, 3, %2, CURRENT_DATE - 200)")
                        .arg(kAtendimento)
                        .arg(kMedico));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N INTEGER; BEGIN "
                                   "WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO NOTAMED (CODIGOCPS, A_MEDICOS, DATAHORA, USER1, DATAHORAVALIDADE) VALUES "
                                   "(%2, %3, CURRENT_DATE - :I, 1, CURRENT_DATE - :I + 1) RETURNING A_NOTAMED INTO :N; "
                                   "INSERT INTO NOTAMED2 (A_NOTAMED, MEDICAMENT, POSOLOGIA) VALUES (:N, 'DIPIRONA', '6/6 h'); "
                                   "INSERT INTO NOTAMED2 (A_NOTAMED, MEDICAMENT, POSOLOGIA) VALUES (:N, 'OMEPRAZOL', 'Diário'); "
                                   "INSERT INTO NOTAMED4 (PRESCRICAO, CONTROLE) VALUES (:N, 'DIURESE'); "
                                   "INSERT INTO NOTAMEDDIETA (PRESCRICAO, DIETA) VALUES (:N, 'Dieta Branda'); "
                                   "I = I + 1; END END")
                        .arg(kPrescricoes)
                        .arg(kAtendimento)
                        .arg(kMedico));
    });
    return b;
}

// The connections module and the data module as the program makes them, on that file.
void prepara()
{
    if (Dados)
        return;
    const QString caminho = banco().banco.databaseName();
    banco().banco.disconnect();
    QFile ini(QDir(banco().pasta.path()).filePath(QStringLiteral("config.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(("[sgbd]\nfatura=" + caminho + "\n").toUtf8());
    ini.close();
    NomeSistema = QStringLiteral("Vorstal");
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = banco().pasta.path();
    opcoes.instalaControleDeErro = false;
    SGBD = new TSGBD(opcoes);
    LeitorUsuarioDosParametros() = [] { return 0; };
    DefinePastaUserIni(banco().pasta.path());
    TDados::Conexoes c;
    c.Fatura = SGBD->Fatura;
    c.TransFatura = SGBD->TransFatura;
    CriaDados(c, banco().pasta.path());
    Dados->medicoatualsistema = QString::number(kMedico);
}

void abreParaOAtendimento(benchmark::State& state)
{
    prepara();
    int linhas = 0;
    for (auto _ : state) {
        TCad_NotaMed form(*Dados);
        form.AbrePeloPrincipal(kAtendimento);
        linhas = form.NotaMed->recordCount();
        benchmark::DoNotOptimize(linhas);
    }
    if (linhas != kPrescricoes)
        state.SkipWithError("the prescriptions of the attendance did not load");
}
BENCHMARK(abreParaOAtendimento)->Unit(benchmark::kMillisecond);

void moveParaAProxima(benchmark::State& state)
{
    prepara();
    TCad_NotaMed form(*Dados);
    form.AbrePeloPrincipal(kAtendimento);
    int passos = 0;
    for (auto _ : state) {
        if (++passos > 50) {
            form.UltimoClick();
            passos = 1;
        }
        form.AnteriorClick();
        benchmark::DoNotOptimize(form.NotaMed2->recordCount());
    }
}
BENCHMARK(moveParaAProxima)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        DestroiDados();
        delete SGBD;
    });
}
