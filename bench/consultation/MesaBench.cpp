// Creating the consultation desk and running its first activation for a professional
// with 200 appointments of the day, in a main database holding 50,000 attendances.
// Goal: under 1 s.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "consultation/xCad_CPSMed.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

constexpr int kAtendimentos = 50000;
constexpr int kMarcacoes = 200;
constexpr int kMedico = 5;

medida::BancoMedida& banco()
{
    static medida::BancoMedida b(QStringLiteral("mesa.fdb"), [](db::Database& d) {
        db::exec(d, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
        db::exec(d, QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')"));
        db::exec(d, QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO, AMB, EME) VALUES (%1, 'DR CARLOS', "
                                   "'S', 'S', 'S')")
                        .arg(kMedico));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5000) DO BEGIN "
                                   "INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (:I, 'PACIENTE ' || :I); "
                                   "I = I + 1; END END"));
        // Attendances spread over the last 250 days, the newest today.
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO CPS1 (CODIGOPAC, CONVENIO, CODIGOPLA, MEDRESP, A_DATAFAT) VALUES "
                                   "(MOD(:I, 5000) + 1, 1, 1, %2, CURRENT_DATE - MOD(%1 - :I, 250)); "
                                   "I = I + 1; END END")
                        .arg(kAtendimentos)
                        .arg(kMedico));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                   "INSERT INTO MARCACAO (NUMERO, A_MEDICOS, DATA, HORA, CODIGOPAC, PACIENTE, STATUS) "
                                   "VALUES (:I, %2, CURRENT_DATE, DATEADD(:I * 2 MINUTE TO TIMESTAMP '1899-12-30 07:00'), "
                                   ":I, 'PACIENTE ' || :I, 1); I = I + 1; END END")
                        .arg(kMarcacoes)
                        .arg(kMedico));
    });
    return b;
}

QTemporaryDir& pasta()
{
    return banco().pasta;
}

// The connections module and the data module as the program makes them, on that file.
void preparaDados()
{
    if (Dados)
        return;
    const QString caminho = banco().banco.databaseName();
    banco().banco.disconnect();
    QFile ini(QDir(pasta().path()).filePath(QStringLiteral("config.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(("[sgbd]\nfatura=" + caminho + "\n").toUtf8());
    ini.close();
    NomeSistema = QStringLiteral("Vorstal");
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = pasta().path();
    opcoes.instalaControleDeErro = false;
    SGBD = new TSGBD(opcoes);
    LeitorUsuarioDosParametros() = [] { return 0; };
    DefinePastaUserIni(pasta().path());
    TDados::Conexoes c;
    c.Fatura = SGBD->Fatura;
    c.TransFatura = SGBD->TransFatura;
    CriaDados(c, pasta().path());
    Dados->medicoatualsistema = QString::number(kMedico);
}

void criaMesaEPrimeiraAtivacao(benchmark::State& state)
{
    preparaDados();
    int marcacoes = 0;
    for (auto _ : state) {
        Dados->CPS1->close();
        Dados->PesquisaMed->close();
        TCad_CPSMed mesa(*Dados);
        mesa.FormActivate();
        marcacoes = Dados->Marcacao->recordCount();
        benchmark::DoNotOptimize(marcacoes);
    }
    if (marcacoes != kMarcacoes)
        state.SkipWithError("the agenda of the day did not load");
}
BENCHMARK(criaMesaEPrimeiraAtivacao)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        DestroiDados();
        delete SGBD;
    });
}
