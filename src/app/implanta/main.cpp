// ws-implanta <main.fdb> <arquivo> [--estoque <stock.fdb>] [--cep <cep.fdb>]
// (each database a file of this machine or servidor[/porta]:caminho, as ws-createdb takes it)
//
// Loads what only the hospital knows (wards and beds, professional groups, specialties,
// treatments, fee tables and their procedures, health plans, the CID-10 codes and postal
// codes it uses, stock products and kits, the professionals' appointment slots)
// from a text file the hospital edits, into a new installation's databases, from the
// shell of the machine that holds them. Each row is reported as added, kept (already
// there) or refused with the reason; running the file again adds only what is missing.
// The stock database is stock.fdb, the postal-code one cep.fdb, beside the main one unless
// named. The file is read and written line by line; Ctrl+C or SIGTERM stops the run between
// two lines and says how far it got. What an interrupted run of an older build left in
// limbo across the two databases is rolled back first, and said. Exit status 0 when
// nothing was refused.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <memory>

#include "core/xImplantacao.h"
#include "platform/db/CommandLineDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/LimboTransactions.h"

namespace {
namespace WS_UNIDADE {

volatile std::sig_atomic_t sinal = 0;

void anota(int numero)
{
    sinal = numero;
}

// Ctrl+C and SIGTERM end the run between two lines, not in the middle of one.
void paraNoSinal()
{
    struct sigaction acao {};
    acao.sa_handler = anota;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    sigaction(SIGINT, &acao, nullptr);
    sigaction(SIGTERM, &acao, nullptr);
}

// A run of an older build stopped between the two phases of its commit over two databases
// left its part in limbo, holding its rows: rolled back before anything is written, so
// that this run writes those rows again.
void desfazLimbo(db::Database& banco, const QString& nome)
{
    for (const qint64 numero : db::rollBackTransactionsInLimbo(banco))
        std::printf("banco %s: a transação %lld, deixada em limbo por uma execução interrompida, foi desfeita "
                    "(como gfix -two_phase faria); o que ela gravava entra de novo por este arquivo.\n",
                    qPrintable(nome), static_cast<long long>(numero));
    std::fflush(stdout);
}

}  // namespace WS_UNIDADE

int uso()
{
    std::fprintf(stderr, "uso: ws-implanta <banco principal.fdb> <arquivo de implantação> [--estoque <banco do estoque.fdb>] [--cep <banco de CEP.fdb>]\n"
                         "     (um banco: um arquivo desta máquina ou servidor[/porta]:caminho, com ISC_USER e ISC_PASSWORD)\n"
                         "     seções do arquivo: %s\n",
                 qPrintable(SecoesImplantacao().join(QStringLiteral(", "))));
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    // An option's file, taken off the arguments; empty when not given.
    bool semArquivo = false;
    const auto opcao = [&args, &semArquivo](const QString& nome) {
        const qsizetype i = args.indexOf(nome);
        if (i < 0)
            return QString();
        if (i + 1 >= args.size()) {
            semArquivo = true;
            return QString();
        }
        const QString caminho = args.at(i + 1);
        args.remove(i, 2);
        return caminho;
    };
    QString arquivoEstoque = opcao(QStringLiteral("--estoque"));
    QString arquivoCep = opcao(QStringLiteral("--cep"));
    if (semArquivo || args.size() != 2)
        return uso();
    const db::CommandLineDatabase principal = db::commandLineDatabase(args.at(0));
    const db::CommandLineDatabase estoqueEm = arquivoEstoque.isEmpty()
                                                  ? db::besideDatabase(principal, QStringLiteral("stock.fdb"))
                                                  : db::commandLineDatabase(arquivoEstoque);
    const db::CommandLineDatabase cepEm = arquivoCep.isEmpty() ? db::besideDatabase(principal, QStringLiteral("cep.fdb"))
                                                               : db::commandLineDatabase(arquivoCep);
    if (const QString falta = db::missingDatabaseMessage(principal); !falta.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(falta));
        return 1;
    }
    QFile arquivo(args.at(1));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Não foi possível ler %s.\n", qPrintable(args.at(1)));
        return 1;
    }
    int incluidas = 0, mantidas = 0, recusadas = 0, ultima = 0;
    try {
        db::Database banco(QStringLiteral("implanta"));
        db::prepareCommandLineDatabase(banco, principal);
        banco.connect();
        WS_UNIDADE::desfazLimbo(banco, principal.name);
        // A side database, when it is there: a file of this machine that exists, or one
        // the server attaches (a server's refusal is said, and its sections are refused).
        const auto abre = [](const QString& nome, const db::CommandLineDatabase& onde) {
            std::unique_ptr<db::Database> d;
            if (!db::missingDatabaseMessage(onde).isEmpty())
                return d;
            d = std::make_unique<db::Database>(nome);
            db::prepareCommandLineDatabase(*d, onde);
            if (!onde.remote) {
                d->connect();
                WS_UNIDADE::desfazLimbo(*d, onde.name);
                return d;
            }
            try {
                d->connect();
                WS_UNIDADE::desfazLimbo(*d, onde.name);
            } catch (const db::EngineError& e) {
                std::fprintf(stderr, "O banco %s não foi aberto: %s\n", qPrintable(onde.name), qPrintable(e.text()));
                d.reset();
            }
            return d;
        };
        const std::unique_ptr<db::Database> estoque = abre(QStringLiteral("implanta-estoque"), estoqueEm);
        const std::unique_ptr<db::Database> ceps = abre(QStringLiteral("implanta-cep"), cepEm);
        // After the attachments, whose engine puts handlers of its own on these signals.
        WS_UNIDADE::paraNoSinal();
        const QDate hoje = QDate::currentDate();
        // Line by line: each line is written whole (or refused) before the next is read,
        // and a signal stops the run between two lines.
        PercorreArquivoImplantacao(arquivo, [&](int numero, const LinhaImplantacao* linha, const QString& erro) {
            if (WS_UNIDADE::sinal != 0)
                return false;
            ultima = numero;
            const std::vector<ResultadoImplantacao> resultados =
                linha ? ImplantaLinha(banco, estoque.get(), *linha, hoje, ceps.get())
                      : std::vector<ResultadoImplantacao>{{ResultadoImplantacao::Recusada, erro}};
            for (const ResultadoImplantacao& r : resultados) {
                std::printf("linha %d: %s\n", numero, qPrintable(CortaTextoImplantacao(r.texto)));
                (r.tipo == ResultadoImplantacao::Incluida ? incluidas
                 : r.tipo == ResultadoImplantacao::Mantida ? mantidas
                                                            : recusadas)++;
            }
            std::fflush(stdout);
            return WS_UNIDADE::sinal == 0;
        });
        for (const auto& d : {estoque.get(), ceps.get()})
            if (d)
                d->disconnect();
        banco.disconnect();
    } catch (const db::EngineError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(db::commandLineErrorText(e.gdscode(), e.text())));
        return 1;
    }
    if (WS_UNIDADE::sinal != 0) {
        std::printf("Interrompido depois da linha %d: %d incluída(s), %d já cadastrada(s), %d recusada(s) até ali. Cada "
                    "linha lida foi gravada inteira ou recusada; rode o arquivo de novo para incluir o resto.\n",
                    ultima, incluidas, mantidas, recusadas);
        return 128 + int(WS_UNIDADE::sinal);
    }
    std::printf("%d incluída(s), %d já cadastrada(s), %d recusada(s)\n", incluidas, mantidas, recusadas);
    return recusadas == 0 ? 0 : 1;
}
