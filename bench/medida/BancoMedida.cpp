/*
 * Sets up the database and global modules a benchmark runs on, then runs the benchmarks. The
 * constructor either reopens a kept, already filled file or creates one, applies the schema, fills
 * it and commits. The CriaDados functions then hand that connection, or one reopened through
 * TSGBD, to the data module, so they need a finished BancoMedida. RodaMedidas wraps the whole run
 * in a QApplication, and environment variables choose between server and embedded engine and
 * between measuring and a trial run.
 */
#include "medida/BancoMedida.h"
#include "medida/Roda.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include "core/xFusoHorario.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Transaction.h"

namespace medida {

BancoMedida::BancoMedida(const QString& arquivo, const std::function<void(db::Database&)>& preenche,
                         const QString& esquema, Guarda guarda)
{
    const QString guardados = qEnvironmentVariable("WS_MEDIDA_BANCOS");
    // Keeping takes all three: the caller asks, the folder is named, and this is no trial run,
    // whose smaller tables would otherwise be taken for full ones later.
    const bool guarda_ = guarda == Guarda::Sim && !guardados.isEmpty() && !Ensaio();
    const QString caminho = QDir(guarda_ ? guardados : pasta.path()).filePath(arquivo);
    if (guarda_ && QFile::exists(caminho)) {
        // What the tables gained since it was filled is added as on an installation's.
        banco.setDatabaseName(caminho);
        banco.connect();
        db::SchemaLoader(banco).applyFolder(QStringLiteral(WS_SCHEMA_DIR "/") + esquema);
        banco.defaultTransaction().commit();
        return;
    }
    // A kept database takes its name once it is whole, so a run stopped while filling
    // leaves nothing that the next would take for it.
    const QString enchendo = guarda_ ? caminho + QStringLiteral(".enchendo") : caminho;
    QFile::remove(enchendo);
    if (!guarda_ && !servidor().isEmpty()) {
        banco.setUser(qEnvironmentVariable("WS_TEST_FB_USER"));
        banco.setPassword(qEnvironmentVariable("WS_TEST_FB_PASSWORD"));
        // The server opens the file by its own path, so the name becomes host/port:path, and
        // databaseName() later returns it with that prefix.
        banco.setDatabaseName(servidor() + u':' + enchendo);
    } else {
        banco.setDatabaseName(enchendo);
    }
    banco.setForcedWrites(false);
    banco.create();
    db::SchemaLoader(banco).applyFolder(QStringLiteral(WS_SCHEMA_DIR "/") + esquema);
    preenche(banco);
    banco.defaultTransaction().commit();
    if (guarda_) {
        // The file is closed before it is renamed, then reopened under its final name, so callers
        // get a connected database on both paths.
        banco.disconnect();
        QFile::rename(enchendo, caminho);
        banco.setDatabaseName(caminho);
        banco.connect();
    }
}

QString BancoMedida::servidor()
{
    return qEnvironmentVariable("WS_MEDIDA_SERVIDOR");
}

void CriaDadosSobre(BancoMedida& medida)
{
    TDados::Conexoes c;
    c.Fatura = &medida.banco;
    c.TransFatura = &medida.banco.defaultTransaction();
    CriaDados(c, medida.pasta.path());
}

void CriaDadosPeloSGBD(BancoMedida& medida, int usuario, BancoMedida* estoque)
{
    const QString caminho = medida.banco.databaseName();
    medida.banco.disconnect();
    QFile ini(QDir(medida.pasta.path()).filePath(QStringLiteral("config.ini")));
    ini.open(QIODevice::WriteOnly);
    // The file goes to the temporary folder even when the database is a kept one, and must be
    // written before TSGBD is made with that folder.
    ini.write(("[sgbd]\nfatura=" + caminho + "\n").toUtf8());
    ini.close();
    NomeSistema = QStringLiteral("Vorstal");
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = medida.pasta.path();
    opcoes.instalaControleDeErro = false;
    SGBD = new TSGBD(opcoes);
    LeitorUsuarioDosParametros() = [usuario] { return usuario; };
    DefinePastaUserIni(medida.pasta.path());
    TDados::Conexoes c;
    c.Fatura = SGBD->Fatura;
    c.TransFatura = SGBD->TransFatura;
    if (estoque) {
        c.Almoxa = &estoque->banco;
        c.TransAlmoxa = &estoque->banco.defaultTransaction();
    }
    CriaDados(c, medida.pasta.path());
}

bool Ensaio()
{
    return qEnvironmentVariableIsSet("WS_MEDIDA_ENSAIO");
}

int Escala(int n)
{
    // 100000 gives 5000, 6000 gives 1000 because its twentieth is only 300, and 500 stays 500.
    return Ensaio() ? std::min(n, std::max(n / 20, 1000)) : n;
}

QString TresLetras()
{
    // The first letter changes fastest: row 0 gives AAA, row 27 gives BBA and row 1000 gives MMB.
    // The names repeat after 17576 rows.
    return QStringLiteral("ASCII_CHAR(65 + MOD(:I, 26)) || ASCII_CHAR(65 + MOD(:I / 26, 26)) || "
                          "ASCII_CHAR(65 + MOD(:I / 676, 26))");
}

int RodaMedidas(int argc, char** argv, const std::function<void()>& fim)
{
    // Off screen unless a platform is asked for: a run on a real display (with the
    // accessibility bridge, as the end-to-end walks run the program) measures what it adds.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AplicaFusoHorario(QString());   // as the program does at start, without a configured zone
    const int resultado = RodaBenchmarks(argc, argv);
    // Runs while the QApplication still exists, so it can release objects that need it.
    if (fim)
        fim();
    return resultado;
}

void CriaDadosDaJanela(BancoMedida& medida)
{
    CriaDadosSobre(medida);
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
}

double MsDesde(std::chrono::steady_clock::time_point inicio)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

}  // namespace medida
