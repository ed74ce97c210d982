// ws-carga: one simulated workstation. The runner (roda-carga) starts many of them.
//   ws-carga --pasta DIR --diarios DIR --posto N --estacao NOME --fim ARQUIVO [--pausa MIN:MAX] [--semente S]
//            [--reconecta]   (the user answers "Sim" when asked to connect again)
// Once logged in, the workstation waits for the file ARQUIVO, where the runner writes the
// run's end (ms since the epoch) when every workstation is in.
// The user's password comes in WS_CARGA_SENHA; the database and its credentials in the
// folder's config.ini, as for the program.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "EstacaoCarga.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser args;
    for (const char* nome : {"pasta", "diarios", "posto", "estacao", "fim", "pausa", "semente"})
        args.addOption(QCommandLineOption(QString::fromLatin1(nome), {}, QStringLiteral("valor")));
    args.addOption(QCommandLineOption(QStringLiteral("reconecta")));
    args.process(app);

    OpcoesCarga o;
    o.pasta = args.value(QStringLiteral("pasta"));
    o.diarios = args.value(QStringLiteral("diarios"));
    o.posto = args.value(QStringLiteral("posto")).toInt();
    o.estacao = args.value(QStringLiteral("estacao"));
    o.arquivoFim = args.value(QStringLiteral("fim"));
    o.senha = qEnvironmentVariable("WS_CARGA_SENHA");
    o.semente = args.value(QStringLiteral("semente")).toUInt();
    o.reconecta = args.isSet(QStringLiteral("reconecta"));
    const QStringList pausa = args.value(QStringLiteral("pausa")).split(QLatin1Char(':'));
    if (pausa.size() == 2) {
        o.pausaMin = pausa[0].toInt();
        o.pausaMax = pausa[1].toInt();
    }
    if (o.pasta.isEmpty() || o.diarios.isEmpty() || o.posto <= 0 || o.estacao.isEmpty() || o.arquivoFim.isEmpty()) {
        std::fprintf(stderr, "uso: ws-carga --pasta DIR --diarios DIR --posto N --estacao NOME --fim ARQUIVO "
                             "[--pausa MIN:MAX] [--semente S]\n");
        return 2;
    }
    TEstacaoCarga estacao(o);
    if (!estacao.inicia())
        return 4;
    return estacao.executa();
}
