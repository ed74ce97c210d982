// The program wired by its own installers, as its entry wires it: every hook a header
// declares is assigned, or it is one whose command stays disabled while it is empty, named
// in data/ganchos-desligados.txt with the reason. A hook nobody assigns would otherwise
// leave an enabled command that does nothing.
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include "GanchosDoPrograma.h"
#include "ProgramaInteiro.h"

namespace janelastest {
namespace {

class Ganchos : public ProgramaInteiro {};

// Hook name -> why its command is disabled while nobody assigns it.
QHash<QString, QString> desligados()
{
    QHash<QString, QString> r;
    QFile arquivo(QStringLiteral(WS_TEST_DATA_DIR "/ganchos-desligados.txt"));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) << arquivo.fileName().toStdString();
    QTextStream in(&arquivo);
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype espaco = linha.indexOf(QRegularExpression(QStringLiteral("\\s")));
        const QString nome = espaco < 0 ? linha : linha.left(espaco);
        r.insert(nome, espaco < 0 ? QString() : linha.mid(espaco).trimmed());
    }
    return r;
}

TEST_F(Ganchos, cadaGanchoEstaLigadoOuSeuComandoFicaDesligado)
{
    const QHash<QString, QString> lista = desligados();
    QStringList faltam, semMotivo, ligadosNaLista;
    QSet<QString> declarados;
    for (const GanchoDoPrograma& g : GanchosDoPrograma()) {
        const QString nome = QString::fromLatin1(g.nome);
        declarados.insert(nome);
        const bool listado = lista.contains(nome);
        if (!g.ligado() && !listado)
            faltam << nome + QStringLiteral(" (") + QString::fromLatin1(g.cabecalho) + QStringLiteral(")");
        else if (g.ligado() && listado)
            ligadosNaLista << nome;
        else if (listado && lista.value(nome).isEmpty())
            semMotivo << nome;
    }
    QStringList inexistentes;
    for (auto it = lista.cbegin(); it != lista.cend(); ++it)
        if (!declarados.contains(it.key()))
            inexistentes << it.key();
    EXPECT_TRUE(faltam.isEmpty()) << "Hooks no installer assigns; assign each in its owner's installer, or list it in "
                                     "data/ganchos-desligados.txt with why its command is disabled while empty:\n  "
                                  << faltam.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(semMotivo.isEmpty()) << "Listed without a reason:\n  " << semMotivo.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(ligadosNaLista.isEmpty()) << "Listed as empty but assigned by an installer:\n  "
                                          << ligadosNaLista.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(inexistentes.isEmpty()) << "Listed but declared by no header:\n  "
                                        << inexistentes.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace
}  // namespace janelastest
