// ws-carga-confere: checks a load run.
//   ws-carga-confere CONEXAO PASTA_DOS_DIARIOS ARQUIVO_DE_FALTAS [CONEXAO_FINANCEIRO]
//   ws-carga-confere --transacoes CONEXAO   (prints T OIT OAT OST NEXT of the server now)
// The database's credentials come in ISC_USER and ISC_PASSWORD. Exits with 1 when an
// invariant was violated.
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "Confere.h"
#include "TemposCarga.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--transacoes")) {
        // The runner's sample of the server's counters while the workstations work.
        try {
            db::Database banco(QStringLiteral("amostra"));
            banco.setDatabaseName(args[2]);
            banco.setUser(qEnvironmentVariable("ISC_USER"));
            banco.setPassword(qEnvironmentVariable("ISC_PASSWORD"));
            AmostraTransacoes a = LeTransacoes(banco, QStringLiteral("-"));
            banco.disconnect();
            std::printf("%s\n", qPrintable(TextoAmostra(a).section(QLatin1Char(' '), 1)));
            return 0;
        } catch (const db::EngineError& e) {
            std::fprintf(stderr, "ws-carga-confere: erro %ld: %s\n", e.gdscode(), qPrintable(e.text()));
            return 2;
        }
    }
    if (args.size() != 4 && args.size() != 5) {
        std::fprintf(stderr, "uso: ws-carga-confere CONEXAO PASTA_DOS_DIARIOS ARQUIVO_DE_FALTAS [CONEXAO_FINANCEIRO]\n");
        return 2;
    }
    try {
        TConfereCarga confere;
        confere.leDiarios(args[2], args[3]);
        db::Database banco(QStringLiteral("confere"));
        banco.setDatabaseName(args[1]);
        banco.setUser(qEnvironmentVariable("ISC_USER"));
        banco.setPassword(qEnvironmentVariable("ISC_PASSWORD"));
        // The receivables the cashiers exported, in the installation's financial database.
        std::unique_ptr<db::Database> financeiro;
        if (args.size() == 5) {
            financeiro = std::make_unique<db::Database>(QStringLiteral("confere_financeiro"));
            financeiro->setDatabaseName(args[4]);
            financeiro->setUser(qEnvironmentVariable("ISC_USER"));
            financeiro->setPassword(qEnvironmentVariable("ISC_PASSWORD"));
        }
        confere.confere(banco, financeiro.get());
        banco.disconnect();
        if (financeiro)
            financeiro->disconnect();
        return confere.imprime() == 0 ? 0 : 1;
    } catch (const db::EngineError& e) {
        std::fprintf(stderr, "ws-carga-confere: erro %ld: %s\n", e.gdscode(), qPrintable(e.text()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ws-carga-confere: %s\n", e.what());
    }
    return 2;
}
