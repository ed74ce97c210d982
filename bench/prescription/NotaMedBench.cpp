// The prescription window for an inpatient attendance with 200 prescriptions, each with
// a few items. Goals (meta_ms; the figures on the optimised build at load 9-10): opening the
// window for the attendance under 120 ms (41-44 ms); a move to the next prescription
// (its items reloaded) under 7 ms (2.2-2.3 ms): the physician steps through them. The
// exam results of a patient with 5,000 result items over 20 attendances: the first screen
// of rows, calculated fields included, under 140 ms (43-45 ms). A prescription of 40
// lines whose kits have three products each, loaded with their day count and alert sign,
// under 270 ms (87-92 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace {

constexpr int kAtendimento = 1;
constexpr int kPrescricoes = 200;
constexpr int kMedico = 5;
constexpr int kPacienteExames = 2;
constexpr int kAtendimentosExames = 20;
constexpr int kItensPorAtendimento = 250;
constexpr int kAtendimentoLinhas = 50;
constexpr int kPacienteLinhas = 3;
constexpr int kPrescricaoLinhas = 900000;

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
        // The results patient: exams of four kinds, each item with its report and two
        // values of its lab code.
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (%1, 'PACIENTE EXAMES')")
                        .arg(kPacienteExames));
        db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE S INTEGER = 1; BEGIN WHILE (S <= 40) DO BEGIN "
                                   "INSERT INTO SERVICOS (CODIGOSERV, A_NOME, A_TIPO, LAB) VALUES (1000 + :S, "
                                   "'EXAME ' || :S, SUBSTRING('EQUR' FROM MOD(:S, 4) + 1 FOR 1), 'L' || :S); "
                                   "S = S + 1; END END"));
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE A INTEGER = 1; DECLARE I INTEGER; DECLARE C INTEGER; "
                        "DECLARE K INTEGER; BEGIN WHILE (A <= %1) DO BEGIN "
                        "C = 100 + A; "
                        "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, MEDRESP, A_DATAFAT, DATASAIDA) VALUES "
                        "(:C, %2, 1, MOD(:A, 3) + 1, %3, CURRENT_DATE - :A, "
                        "IIF(MOD(:A, 3) = 2 AND :A > 2, CURRENT_DATE - :A + 1, NULL)); "
                        "I = 1; WHILE (I <= %4) DO BEGIN "
                        "INSERT INTO CPS2 (CODIGOCPS2, CODIGOSERV, A_MEDICOS, DATA, HORA, STATUS_LAB) VALUES "
                        "(:C, 1001 + MOD(:I, 40), %3, CURRENT_DATE - :A, CURRENT_TIMESTAMP, MOD(:I, 5)) "
                        "RETURNING INDICE INTO :K; "
                        "INSERT INTO CPSLAUDO2 (CODIGOCPS2, CODIGOSERV, DATA) VALUES (:K, 1001 + MOD(:I, 40), CURRENT_DATE); "
                        "INSERT INTO CPSLAUDOVAR (CPS, CODIGOCPS, MNM, DESCRICAO, VALOR) VALUES "
                        "(:C, :K, 'L' || (1 + MOD(:I, 40)), 'V', ' 12,5 '); "
                        "INSERT INTO CPSLAUDOVAR (CPS, CODIGOCPS, MNM, DESCRICAO, VALOR) VALUES "
                        "(:C, :K, 'L' || (1 + MOD(:I, 40)), 'W', '40'); "
                        "I = I + 1; END A = A + 1; END END")
                        .arg(kAtendimentosExames)
                        .arg(kPacienteExames)
                        .arg(kMedico)
                        .arg(kItensPorAtendimento));
        // 40 lines of 40 kits with three products each, one an allergen of the patient,
        // prescribed on three days of the attendance: a stay of a patient of its own, since
        // the first patient lies in the first stay.
        db::exec(d, QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME) VALUES (%1, 'PACIENTE')").arg(kPacienteLinhas));
        db::exec(d, QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, MEDRESP, A_DATAFAT) "
                                   "VALUES (%1, %2, 1, 3, %3, CURRENT_DATE - 3)")
                        .arg(kAtendimentoLinhas)
                        .arg(kPacienteLinhas)
                        .arg(kMedico));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTEALERGIA (CODIGOPAC, PRINCIPIO) VALUES (1, 5)"));
        db::exec(d, QStringLiteral("INSERT INTO PACIENTEALERGIA (CODIGOPAC, PRINCIPIO) VALUES (%1, 5)").arg(kPacienteLinhas));
        db::exec(d, QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE K INTEGER = 1; DECLARE D INTEGER; DECLARE N INTEGER; BEGIN "
                        "WHILE (K <= 40) DO BEGIN "
                        "INSERT INTO PACOTE1 (PACOTE, NOME) VALUES (5000 + :K, 'KIT ' || :K); "
                        "INSERT INTO PACOTE2 (PACOTE, CODIGO) VALUES (5000 + :K, 3 * :K); "
                        "INSERT INTO PACOTE2 (PACOTE, CODIGO) VALUES (5000 + :K, 3 * :K + 1); "
                        "INSERT INTO PACOTE2 (PACOTE, CODIGO) VALUES (5000 + :K, 3 * :K + 2); K = K + 1; END "
                        "D = 3; WHILE (D >= 1) DO BEGIN "
                        "INSERT INTO NOTAMED (A_NOTAMED, CODIGOCPS, A_MEDICOS, DATAHORA, USER1, DATAHORAVALIDADE) VALUES "
                        "(%1 + :D, %2, %3, CURRENT_DATE - :D + 1, 1, CURRENT_DATE - :D + 2) RETURNING A_NOTAMED INTO :N; "
                        "K = 1; WHILE (K <= 40) DO BEGIN "
                        "INSERT INTO NOTAMED2 (A_NOTAMED, A_KITS, MEDICAMENT, POSOLOGIA) VALUES (:N, 5000 + :K, "
                        "'KIT ' || :K, '8/8 h'); K = K + 1; END D = D - 1; END END")
                        .arg(kPrescricaoLinhas)
                        .arg(kAtendimentoLinhas)
                        .arg(kMedico));
    });
    return b;
}

// The stock database of the kits' products: each kit's last product holds substance 5,
// the patient's allergy; the others are high-alert drugs.
medida::BancoMedida& estoque()
{
    static medida::BancoMedida b(
        QStringLiteral("estoque.fdb"),
        [](db::Database& d) {
            db::exec(d, QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 3; BEGIN WHILE (P <= 122) DO BEGIN "
                                       "INSERT INTO PRODUTOS (NUMERO, A_NOME, ATIVO, ALTAVIGILANCIA) VALUES "
                                       "(:P, 'PRODUTO ' || :P, 'S', 'S'); "
                                       "IF (MOD(:P, 3) = 2) THEN INSERT INTO PRODUTOSUB (PRODUTO, SUB_CODIX) VALUES (:P, 5); "
                                       "P = P + 1; END END"));
        },
        QStringLiteral("stock"));
    return b;
}

// The connections module and the data module as the program makes them, on that file.
void prepara()
{
    if (Dados)
        return;
    medida::CriaDadosPeloSGBD(banco(), 0, &estoque());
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
    state.counters["meta_ms"] = 120;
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
    state.counters["meta_ms"] = 7;
}
BENCHMARK(moveParaAProxima)->Unit(benchmark::kMillisecond);

// The results list opened for the patient and its first screen of rows read with their
// result, status and location texts.
void abreResultadosDoPaciente(benchmark::State& state)
{
    prepara();
    TCad_NotaMed form(*Dados);
    Dados->FixaPaciente(QString::number(kPacienteExames));
    int linhas = 0;
    for (auto _ : state) {
        form.LAUDOSLAB->close();
        form.LAUDOSLAB->open();
        linhas = 0;
        for (form.LAUDOSLAB->first(); !form.LAUDOSLAB->eof() && linhas < 30; form.LAUDOSLAB->next(), ++linhas) {
            benchmark::DoNotOptimize(form.LAUDOSLAB->field(QStringLiteral("RESULTADO")).asString());
            benchmark::DoNotOptimize(form.LAUDOSLAB->field(QStringLiteral("NomeStatus")).asString());
            benchmark::DoNotOptimize(form.LAUDOSLAB->field(QStringLiteral("Dependencia")).asString());
        }
    }
    state.counters["meta_ms"] = 140;
    if (linhas != 30 || !form.LAUDOSLAB->field(QStringLiteral("RESULTADO")).asString().startsWith(QLatin1String("12,5, 40")))
        state.SkipWithError("the results of the patient did not load");
}
BENCHMARK(abreResultadosDoPaciente)->Unit(benchmark::kMillisecond);


// The window opened on an attendance whose prescription has 40 lines, each line with its
// day count and alert sign read.
void abrePrescricaoDe40Linhas(benchmark::State& state)
{
    prepara();
    QString estado;
    int dia = 0;
    for (auto _ : state) {
        TCad_NotaMed form(*Dados);
        form.AbrePeloPrincipal(kAtendimentoLinhas);
        for (form.NotaMed2->first(); !form.NotaMed2->eof(); form.NotaMed2->next()) {
            estado = form.NotaMed2->field(QStringLiteral("ESTADO")).asString();
            dia = form.NotaMed2->field(QStringLiteral("DIA")).asInteger();
        }
        benchmark::DoNotOptimize(estado);
    }
    state.counters["meta_ms"] = 270;
    if (dia != 3 || estado != QLatin1String("A"))
        state.SkipWithError("the lines did not load with their day and sign");
}
BENCHMARK(abrePrescricaoDe40Linhas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return medida::RodaMedidas(argc, argv, [] {
        DestroiDados();
        delete SGBD;
    });
}
