// ws-implanta <main.fdb> <arquivo> [--estoque <stock.fdb>]
//
// Loads what only the hospital knows (wards and beds, professional groups, specialties,
// treatments, fee tables, stock products and kits, the professionals' appointment slots)
// from a text file the hospital edits, into a new installation's databases, from the
// shell of the machine that holds them. Each row is reported as added, kept (already
// there) or refused with the reason; running the file again adds only what is missing.
// The stock database is stock.fdb beside the main one unless named. Exit status 0 when
// nothing was refused.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "core/xImplantacao.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"

namespace {

int uso()
{
    std::fprintf(stderr, "uso: ws-implanta <banco principal.fdb> <arquivo de implantação> [--estoque <banco do estoque.fdb>]\n"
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
    QString arquivoEstoque;
    if (const qsizetype i = args.indexOf(QStringLiteral("--estoque")); i >= 0) {
        if (i + 1 >= args.size())
            return uso();
        arquivoEstoque = QFileInfo(args.at(i + 1)).absoluteFilePath();
        args.remove(i, 2);
    }
    if (args.size() != 2)
        return uso();
    const QString principal = QFileInfo(args.at(0)).absoluteFilePath();
    if (arquivoEstoque.isEmpty())
        arquivoEstoque = QFileInfo(principal).dir().filePath(QStringLiteral("stock.fdb"));
    if (!QFileInfo::exists(principal)) {
        std::fprintf(stderr, "O banco %s não existe.\n", qPrintable(principal));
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
        banco.setDatabaseName(principal);
        banco.connect();
        std::unique_ptr<db::Database> estoque;
        if (QFileInfo::exists(arquivoEstoque)) {
            estoque = std::make_unique<db::Database>(QStringLiteral("implanta-estoque"));
            estoque->setDatabaseName(arquivoEstoque);
            estoque->connect();
        }
        const QDate hoje = QDate::currentDate();
        for (const LinhaImplantacao& linha : leitura.linhas)
            for (const ResultadoImplantacao& r : ImplantaLinha(banco, estoque.get(), linha, hoje)) {
                std::printf("linha %d: %s\n", linha.numero, qPrintable(r.texto));
                (r.tipo == ResultadoImplantacao::Incluida ? incluidas
                 : r.tipo == ResultadoImplantacao::Mantida ? mantidas
                                                            : recusadas)++;
            }
        if (estoque)
            estoque->disconnect();
        banco.disconnect();
    } catch (const db::EngineError& e) {
        std::fprintf(stderr, "erro %ld: %s\n", e.gdscode(), qPrintable(e.text()));
        return 1;
    }
    std::printf("%d incluída(s), %d já cadastrada(s), %d recusada(s)\n", incluidas, mantidas, recusadas);
    return recusadas == 0 ? 0 : 1;
}
