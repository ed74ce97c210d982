// ws-carga-confere: checks a load run.
//   ws-carga-confere CONEXAO PASTA_DOS_DIARIOS ARQUIVO_DE_FALTAS [CONEXAO_FINANCEIRO]
//   ws-carga-confere --transacoes CONEXAO   (prints T OIT OAT OST NEXT of the server now)
//   ws-carga-confere --apos-falta ROTULO CONEXAO PASTA_DOS_DIARIOS ARQUIVO_DE_FALTAS [CONEXAO_FINANCEIRO]
//     (while the run goes on: what was done or refused by now, and the transaction gap)
// The database's credentials come in ISC_USER and ISC_PASSWORD. Exits with 1 when an
// invariant was violated.
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <memory>

#include "Confere.h"
#include "TemposCarga.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"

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
    if (args.size() >= 6 && args.size() <= 7 && args[1] == QLatin1String("--apos-falta")) {
        // The runner's check after a fault while the workstations go on: the databases as a
        // snapshot of one moment, the journals up to it.
        try {
            db::Database banco(QStringLiteral("conferencia"));
            banco.setDatabaseName(args[3]);
            banco.setUser(qEnvironmentVariable("ISC_USER"));
            banco.setPassword(qEnvironmentVariable("ISC_PASSWORD"));
            std::unique_ptr<db::Database> financeiro;
            if (args.size() == 7) {
                financeiro = std::make_unique<db::Database>(QStringLiteral("conferencia_financeiro"));
                financeiro->setDatabaseName(args[6]);
                financeiro->setUser(qEnvironmentVariable("ISC_USER"));
                financeiro->setPassword(qEnvironmentVariable("ISC_PASSWORD"));
            }
            const AmostraTransacoes transacoes = LeTransacoes(banco, args[2]);
            const db::Transaction::Params instantaneo{.isolation = db::Transaction::Isolation::Snapshot, .readOnly = true};
            banco.defaultTransaction().setParams(instantaneo);
            const qint64 momento = QDateTime::currentMSecsSinceEpoch();
            banco.defaultTransaction().start();
            if (financeiro) {
                financeiro->defaultTransaction().setParams(instantaneo);
                financeiro->defaultTransaction().start();
            }
            TConfereCarga confere;
            confere.leDiarios(args[4], args[5]);
            confere.cortaEm(momento);
            confere.confereDuranteACarga(banco, financeiro.get(), transacoes);
            const int violacoes = confere.imprimeDuranteACarga(args[2]);
            banco.defaultTransaction().commit();
            banco.disconnect();
            if (financeiro) {
                financeiro->defaultTransaction().commit();
                financeiro->disconnect();
            }
            return violacoes == 0 ? 0 : 1;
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
