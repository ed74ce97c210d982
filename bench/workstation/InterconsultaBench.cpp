// The interconsultation list of 2,000 requests of today, opened and exported as a
// workbook. Prints the times; the goals are under 300 ms for the list and under 150 ms
// for the workbook (about 50 ms on the optimised build): the user waits for the workbook
// to open, and an export that came to read the requests again row by row would take
// seconds.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "core/xPrograma.h"
#include "core/xRotinasExternas.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "workstation/xPrincipal.h"

namespace {
namespace WS_UNIDADE {

struct BancoInterconsultas : medida::BancoMedida {
    BancoInterconsultas() : BancoMedida(QStringLiteral("main.fdb"), preenche) {}

    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const char* sql) { db::exec(banco, QString::fromUtf8(sql)); };
        linha("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')");
        linha("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (1, 'PLANO')");
        linha("INSERT INTO MEDICOS (A_MEDICOS, A_NOME) VALUES (40, 'MEDICO SOLICITANTE')");
        linha("INSERT INTO ESPECIALIDADE (CODESP, NOME, INTERCONSULTA, WHATSAPP) VALUES ('07', 'PEDIATRIA', 'S', '71988887777')");
        linha("INSERT INTO ALAS (A_ALA, A_NOME) VALUES (1, 'CLINICA')");
        linha("INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (7, 'AVALIADOR')");
        // 2,000 inpatients in beds of their own, each with one interconsultation request of
        // today; every fourth one scheduled, every third one evaluated.
        linha("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
              "INSERT INTO PACIENTE (CODIGOPAC, A_NOME, SEXO, NASC, MAE) VALUES (:I, 'PACIENTE ' || LPAD(:I, 5, '0'), "
              "'F', '1970-01-01', 'MAE'); "
              "INSERT INTO LEITOS (LEITO, A_NOME, A_GRUPO, A_ATIVO) VALUES (:I, 'L' || :I, 1, 'S'); "
              "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, A_LEITO, A_DATAFAT) "
              "VALUES (:I, :I, 3, 1, 40, :I, CURRENT_DATE - 3); "
              "INSERT INTO INTER4 (CODIGOINT, LEITO, A_ALA, DATA) VALUES (:I, :I, 1, CURRENT_DATE - 3); "
              "INSERT INTO EXAMES1 (A_NOTAMED, CODIGOCPS, A_MEDICOS, DATAHORA) VALUES (:I, :I, 40, CURRENT_TIMESTAMP); "
              "INSERT INTO EXAMES2 (A_NOTAMED, A_DATA1, CODIGOAMB, GRUPOSUS, ESPECIALIDADE, URGENTE, PROGRAMADO, "
              "USERCOLETA, DATACOLETA) VALUES (:I, CURRENT_TIMESTAMP, '10102019', '', '07', "
              "IIF(MOD(:I, 5) = 0, 'S', NULL), IIF(MOD(:I, 4) = 0, CURRENT_TIMESTAMP + 1, NULL), "
              "IIF(MOD(:I, 3) = 0, 7, NULL), IIF(MOD(:I, 3) = 0, CURRENT_TIMESTAMP, NULL)); "
              "I = I + 1; END END");
    }
};

// The closing message answered at once, as a user would.
class RespondeOk : public ui::DialogPresenter {
public:
    ui::Button message(const ui::MessageRequest&) override { return ui::Button::Ok; }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
};

void interconsultas(benchmark::State& state)
{
    static BancoInterconsultas ambiente;
    medida::CriaDadosDaJanela(ambiente);
    RespondeOk respostas;
    ui::DialogPresenter* anterior = ui::Dialogs::setPresenter(&respostas);
    qint64 bytes = 0;
    const AbridorArquivos abridor = DefineAbridorArquivos([&bytes](const QString& arquivo) {
        bytes = QFileInfo(arquivo).size();
        return true;
    });
    auto* principal = new TPrincipal;
    principal->OpcaoTodasInterconsultas->setChecked(true);
    principal->data1->setDate(QDate::currentDate());
    principal->data2->setDate(QDate::currentDate());

    double lista = 0, planilha = 0;
    int linhas = 0;
    for (auto _ : state) {
        principal->cbexcel->setChecked(false);
        auto inicio = std::chrono::steady_clock::now();
        principal->Button2Click();
        lista = medida::MsDesde(inicio);
        linhas = principal->Interconsulta->recordCount();
        inicio = std::chrono::steady_clock::now();
        principal->ExportaInterconsultaExcel();
        planilha = medida::MsDesde(inicio);
        state.SetIterationTime((lista + planilha) / 1000);
    }
    delete principal;
    DefineAbridorArquivos(abridor);
    ui::Dialogs::setPresenter(anterior);
    DestroiDados();
    std::printf("Interconsultas (%d pedidos): lista %.1f ms (meta: abaixo de 300 ms), planilha %.1f ms, %lld bytes "
                "(meta: abaixo de 150 ms)\n",
                linhas, lista, planilha, static_cast<long long>(bytes));
}

BENCHMARK(interconsultas)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace WS_UNIDADE
}  // namespace
