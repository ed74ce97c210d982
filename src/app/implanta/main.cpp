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
// named. Exit status 0 when
// nothing was refused.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "core/xImplantacao.h"
#include "platform/db/CommandLineDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"

namespace {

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
    const LeituraImplantacao leitura = LeArquivoImplantacao(QString::fromUtf8(arquivo.readAll()));
    int incluidas = 0, mantidas = 0, recusadas = 0;
    for (const auto& [numero, erro] : leitura.erros) {
        std::printf("linha %d: %s\n", numero, qPrintable(erro));
        ++recusadas;
    }
    try {
        db::Database banco(QStringLiteral("implanta"));
        db::prepareCommandLineDatabase(banco, principal);
        banco.connect();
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
                return d;
            }
            try {
                d->connect();
            } catch (const db::EngineError& e) {
                std::fprintf(stderr, "O banco %s não foi aberto: %s\n", qPrintable(onde.name), qPrintable(e.text()));
                d.reset();
            }
            return d;
        };
        const std::unique_ptr<db::Database> estoque = abre(QStringLiteral("implanta-estoque"), estoqueEm);
        const std::unique_ptr<db::Database> ceps = abre(QStringLiteral("implanta-cep"), cepEm);
        const QDate hoje = QDate::currentDate();
        for (const LinhaImplantacao& linha : leitura.linhas)
            for (const ResultadoImplantacao& r : ImplantaLinha(banco, estoque.get(), linha, hoje, ceps.get())) {
                std::printf("linha %d: %s\n", linha.numero, qPrintable(r.texto));
                (r.tipo == ResultadoImplantacao::Incluida ? incluidas
                 : r.tipo == ResultadoImplantacao::Mantida ? mantidas
                                                            : recusadas)++;
            }
        for (const auto& d : {estoque.get(), ceps.get()})
            if (d)
                d->disconnect();
        banco.disconnect();
    } catch (const db::EngineError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(db::commandLineErrorText(e.gdscode(), e.text())));
        return 1;
    }
    std::printf("%d incluída(s), %d já cadastrada(s), %d recusada(s)\n", incluidas, mantidas, recusadas);
    return recusadas == 0 ? 0 : 1;
}
