#include "janelas/AberturasFrias.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/xDados.h"

namespace medida {

namespace {

const char* const kVariavel = "WS_JANELAS_FRIA";
const char* const kMarca = "abertura\t";
const char* const kMarcaRecusa = "recusa\t";
constexpr int kLargura = 78;
constexpr double kProntaMs = 1000;

// The window's name padded to the column by characters, not bytes (the names have accents).
QByteArray coluna(const QString& nome)
{
    return nome.leftJustified(kLargura).toUtf8();
}

// The opening benchmarks the program registers, as --benchmark_list_tests names them,
// narrowed by the filter given; the search of free slots is not an opening.
QStringList aberturas(const QString& programa, const QStringList& filtro)
{
    QProcess lista;
    lista.start(programa, filtro + QStringList{QStringLiteral("--benchmark_list_tests=true")});
    lista.waitForFinished(-1);
    QStringList nomes;
    for (const QString& linha : QString::fromUtf8(lista.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        if (!linha.startsWith(QLatin1String("semanaDaEspecialidade")))
            nomes << linha.trimmed();
    return nomes;
}

}  // namespace

void RelataAbertura(const char* nome, double primeiraMs, double ultimaMs, double metaMs, const Caminhada& caminhada)
{
    if (qEnvironmentVariableIsEmpty(kVariavel))
        return;
    std::printf("%s%s\t%.0f\t%.0f\t%.0f\t%d\t%d\t%d\t%.0f\t%d\t%d\t%d\n", kMarca, nome, primeiraMs, ultimaMs,
                metaMs, QAccessible::isActive() ? 1 : 0, Dados ? Dados->UsuarioLogado() : 0, caminhada.feita ? 1 : 0,
                primeiraMs + caminhada.ms, caminhada.procurados, caminhada.checados, caminhada.perguntados);
    std::fflush(stdout);
}

void RelataRecusa(const char* nome, const QString& caixas)
{
    if (qEnvironmentVariableIsEmpty(kVariavel))
        return;
    std::printf("%s%s\t%s\n", kMarcaRecusa, nome, qPrintable(QString(caixas).replace(u'\n', u' ')));
    std::fflush(stdout);
}

bool RodaFrias(int argc, char** argv, int& resultado)
{
    QStringList filtro;
    bool frias = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frias") == 0)
            frias = true;
        else if (std::strncmp(argv[i], "--benchmark_filter=", 19) == 0)
            filtro << QString::fromLocal8Bit(argv[i]);
    }
    if (!frias)
        return false;
    QCoreApplication app(argc, argv);
    const QString programa = QCoreApplication::applicationFilePath();
    resultado = 0;
    // With a walker, the cold opening until the driver's walk ended and the objects it read
    // (the showing ones of the search and of the window check, then all it asked about).
    const bool caminhada = CaminhadaPedida();
    std::printf("%s %8s %8s %8s %8s  %-7s  %-7s %s\n", coluna(QStringLiteral("janela")).constData(), "fria",
                caminhada ? "+ leitura" : "", "quente", "meta", "ponte", "usuário", caminhada ? " objetos" : "");
    for (const QString& nome : aberturas(programa, filtro)) {
        QProcess uma;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(kVariavel), QStringLiteral("1"));
        uma.setProcessEnvironment(ambiente);
        // The names hold only letters, digits, '/', ':' and '_', none of them special to
        // the filter's expressions.
        uma.start(programa, {QStringLiteral("--benchmark_filter=^") + nome + u'$'});
        uma.waitForFinished(-1);
        bool medida = false;
        for (const QString& linha : QString::fromUtf8(uma.readAllStandardOutput()).split(u'\n')) {
            if (linha.startsWith(QLatin1String(kMarcaRecusa))) {
                const QStringList c = linha.split(u'\t');
                std::printf("%s sem medida: %s\n", coluna(c.value(1)).constData(), qPrintable(c.value(2)));
                resultado = 1;
                continue;
            }
            if (!linha.startsWith(QLatin1String(kMarca)))
                continue;
            const QStringList c = linha.split(u'\t');
            if (c.size() < 12)
                continue;
            medida = true;
            const bool lida = c[7] == QLatin1String("1");
            const double meta = c[4].toDouble();
            // A window is ready for its user when a driver has read it, within a second; a
            // window's own goal tighter than that is its opening's.
            const bool acima = c[2].toDouble() >= meta || c[3].toDouble() >= meta ||
                               (lida && c[8].toDouble() >= std::max(meta, kProntaMs));
            const QString comLeitura = lida ? c[8] + QStringLiteral(" ms") : (caminhada ? QStringLiteral("sem") : QString());
            const QString objetos = lida ? c[9] + u'/' + c[10] + u'/' + c[11] : QString();
            std::printf("%s %5s ms %8s %5s ms %5s ms  %-7s  %-7s %s%s\n", coluna(c[1]).constData(), qPrintable(c[2]),
                        qPrintable(comLeitura), qPrintable(c[3]), qPrintable(c[4]),
                        c[5] == QLatin1String("1") ? "ativa" : "inativa", qPrintable(c[6]), qPrintable(objetos),
                        acima ? "  ACIMA DA META" : "");
        }
        // What the run said on its way (the benchmark's context, Qt's notes) only when it
        // gave no figure.
        if (!medida || uma.exitCode() != 0) {
            std::printf("%s sem medida (saída %d)\n%s", coluna(nome).constData(), uma.exitCode(),
                        uma.readAllStandardError().constData());
            resultado = 1;
        }
        std::fflush(stdout);
    }
    return true;
}

}  // namespace medida
