// ws-deixa-em-limbo <main.fdb> <stock.fdb> <product number>
// What an interrupted run of an older set-up tool left behind: the product's rows written
// in both databases in one transaction over the two, prepared (the first of its two
// phases) and then the process killed before the second, so that each database keeps its
// part in limbo, holding the rows.
#include <QCoreApplication>
#include <csignal>
#include <cstdio>

#include "platform/db/CommandLineDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <firebird/Interface.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "uso: ws-deixa-em-limbo <main.fdb> <stock.fdb> <número do produto>\n");
        return 2;
    }
    try {
        db::Database principal(QStringLiteral("principal"));
        db::Database estoque(QStringLiteral("estoque"));
        db::prepareCommandLineDatabase(principal, db::commandLineDatabase(args.at(1)));
        db::prepareCommandLineDatabase(estoque, db::commandLineDatabase(args.at(2)));
        const QVariantMap numero{{QStringLiteral("N"), args.at(3).toInt()}};
        db::Transaction ambos({&principal, &estoque});
        db::exec(principal, QStringLiteral("INSERT INTO MATMED (CODIGOMM, A_NOME, A_ATIVO) VALUES (:N, 'EM LIMBO', 'S')"),
                 numero, &ambos);
        db::exec(estoque, QStringLiteral("INSERT INTO PRODUTOS (NUMERO, A_NOME, ATIVO, CODIGOMM) VALUES (:N, 'EM LIMBO', 'S', :N)"),
                 numero, &ambos);
        Firebird::CheckStatusWrapper status(db::Database::master()->getStatus());
        ambos.handle()->prepare(&status, 0, nullptr);
        if (status.getState() & Firebird::IStatus::STATE_ERRORS) {
            std::fprintf(stderr, "a transação não foi preparada\n");
            return 1;
        }
        std::printf("preparada\n");
        std::fflush(stdout);
        // Killed here, with the transaction still open: nothing of this process decides it.
        std::raise(SIGKILL);
    } catch (const db::EngineError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 1;
}
