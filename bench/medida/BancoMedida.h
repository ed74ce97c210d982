// The large database a benchmark measures on, made once per run, and the program's body.
#pragma once

#include <QString>
#include <chrono>
#include <QTemporaryDir>
#include <functional>

#include "platform/db/Database.h"

namespace medida {

// A main database in a temporary folder of its own, made from schema/main (or another
// folder of schema/) without forced writes, filled by `preenche` and committed.
struct BancoMedida {
    // Whether a run may keep the filled database for the next: a database of millions of
    // rows takes minutes to fill. Kept ones live in the folder WS_MEDIDA_BANCOS names, when
    // it names one and the run measures; the file's name says what it holds, so a change
    // of the filling or of the tables it reads goes with a new name.
    enum class Guarda { Nao, Sim };

    BancoMedida(const QString& arquivo, const std::function<void(db::Database&)>& preenche,
                const QString& esquema = QStringLiteral("main"), Guarda guarda = Guarda::Nao);

    // The Firebird server a run measures through, as WS_MEDIDA_SERVIDOR names it (host/port;
    // its user and password in WS_TEST_FB_USER and WS_TEST_FB_PASSWORD, as scripts/lib/
    // fbserver.sh exports them): a database that is not kept is then made and read
    // through it. Empty for the embedded engine.
    static QString servidor();

    QTemporaryDir pasta;
    db::Database banco;
};

// The main data module over the database as the program makes it, its ini files in the
// database's folder.
void CriaDadosSobre(BancoMedida& medida);

// The connections module and the data module as the program makes them: config.ini in the
// database's folder names it, the parameters are read for `usuario`, and `estoque` (when
// given) is the stock database. The measured database is reopened by the connections module.
void CriaDadosPeloSGBD(BancoMedida& medida, int usuario, BancoMedida* estoque = nullptr);

// The main window's work over the database: the data module as above and the parameter
// copy loaded, with no parameter set, so every parameter keeps its default.
void CriaDadosDaJanela(BancoMedida& medida);

// How many rows of `n` a benchmark makes: all of them when it measures, a twentieth (at
// least 1,000) when the test run only checks that it still runs (WS_MEDIDA_ENSAIO set), so
// that the check does not spend minutes filling a database whose figures nobody reads.
int Escala(int n);
bool Ensaio();

// Milliseconds of wall time since `inicio`.
double MsDesde(std::chrono::steady_clock::time_point inicio);

// Three capitals from the row number :I of an EXECUTE BLOCK, so that names spread over
// the alphabet.
QString TresLetras();

// The program's body: no screen, the application, the benchmarks, then `fim`.
int RodaMedidas(int argc, char** argv, const std::function<void()>& fim = {});

}  // namespace medida
