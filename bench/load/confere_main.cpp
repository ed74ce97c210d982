// ws-carga-confere: checks a load run.
//   ws-carga-confere CONEXAO PASTA_DOS_DIARIOS ARQUIVO_DE_FALTAS [CONEXAO_FINANCEIRO]
//   ws-carga-confere --transacoes CONEXAO   (prints T OIT OAT OST NEXT of the server now, and on a
//     second line the transaction the oldest snapshot stands on)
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

namespace {
namespace WS_UNIDADE {

// A database of the run, with the credentials of ISC_USER and ISC_PASSWORD.
std::unique_ptr<db::Database> abre(const QString& nome, const QString& conexao)
{
    auto banco = std::make_unique<db::Database>(nome);
    banco->setDatabaseName(conexao);
    banco->setUser(qEnvironmentVariable("ISC_USER"));
    banco->setPassword(qEnvironmentVariable("ISC_PASSWORD"));
    return banco;
}

// The runner's check after a fault while the workstations go on: the databases as a
// snapshot of one moment, the journals up to it.
int confereAposFalta(const QString& rotulo, const QString& conexao, const QString& pasta, const QString& faltas,
                     const QString& conexaoFinanceiro)
{
    std::unique_ptr<db::Database> banco = abre(QStringLiteral("conferencia"), conexao);
    std::unique_ptr<db::Database> financeiro;
    if (!conexaoFinanceiro.isEmpty())
        financeiro = abre(QStringLiteral("conferencia_financeiro"), conexaoFinanceiro);
    const AmostraTransacoes transacoes = LeTransacoes(*banco, rotulo);
    const db::Transaction::Params instantaneo{.isolation = db::Transaction::Isolation::Snapshot, .readOnly = true};
    banco->defaultTransaction().setParams(instantaneo);
    const qint64 momento = QDateTime::currentMSecsSinceEpoch();
    banco->defaultTransaction().start();
    if (financeiro) {
        financeiro->defaultTransaction().setParams(instantaneo);
        financeiro->defaultTransaction().start();
    }
    TConfereCarga confere;
    confere.leDiarios(pasta, faltas);
    confere.cortaEm(momento);
    confere.confereDuranteACarga(*banco, financeiro.get(), transacoes);
    const int violacoes = confere.imprimeDuranteACarga(rotulo);
    for (db::Database* b : {banco.get(), financeiro.get()}) {
        if (!b)
            continue;
        b->defaultTransaction().commit();
        b->disconnect();
    }
    return violacoes == 0 ? 0 : 1;
}

}  // namespace WS_UNIDADE
}  // namespace

int main(int argc, char** argv)
{
    namespace u = WS_UNIDADE;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 3 && args[1] == QLatin1String("--transacoes")) {
            // The runner's sample of the server's counters while the workstations work.
            std::unique_ptr<db::Database> banco = u::abre(QStringLiteral("amostra"), args[2]);
            AmostraTransacoes a = LeTransacoes(*banco, QStringLiteral("-"));
            banco->disconnect();
            std::printf("%s\n", qPrintable(TextoAmostra(a).section(QLatin1Char(' '), 1)));
            if (!a.quemSegura.isEmpty())
                std::printf("%s\n", qPrintable(a.quemSegura));
            return 0;
        }
        if (args.size() >= 6 && args.size() <= 7 && args[1] == QLatin1String("--apos-falta"))
            return u::confereAposFalta(args[2], args[3], args[4], args[5], args.value(6));
        if (args.size() != 4 && args.size() != 5) {
            std::fprintf(stderr, "uso: ws-carga-confere CONEXAO PASTA_DOS_DIARIOS ARQUIVO_DE_FALTAS [CONEXAO_FINANCEIRO]\n");
            return 2;
        }
        TConfereCarga confere;
        confere.leDiarios(args[2], args[3]);
        std::unique_ptr<db::Database> banco = u::abre(QStringLiteral("confere"), args[1]);
        // The receivables the cashiers exported, in the installation's financial database.
        std::unique_ptr<db::Database> financeiro;
        if (args.size() == 5)
            financeiro = u::abre(QStringLiteral("confere_financeiro"), args[4]);
        confere.confere(*banco, financeiro.get());
        banco->disconnect();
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
