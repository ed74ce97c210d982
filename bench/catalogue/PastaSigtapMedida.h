// An unpacked SIGTAP folder of real size for the benchmarks: `procedimentos` procedures of
// tb_procedimento.txt and `cids` diagnosis links spread over them; the other files small.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace medida {

// Writes a complete set of fixed-width text files into a temporary folder when constructed. The
// procedure count drives two of the files and the link count a third, all three taking their codes
// from one lambda so that the keys agree. The folder goes when the object is destroyed, so the
// object must outlive whatever reads the files.
class PastaSigtapMedida {
public:
    PastaSigtapMedida(int procedimentos, int cids)
    {
        QString procs, cid, registro;
        auto codigo = [](int i) { return QStringLiteral("03%1").arg(i, 8, 10, QLatin1Char('0')); };
        for (int i = 0; i < procedimentos; ++i) {
            // Only the name is padded, to 250 characters; with the 10 of the code, the fixed
            // columns after it start at offset 260.
            QString l = codigo(i) + QStringLiteral("PROCEDIMENTO SUS NUMERO %1").arg(i).leftJustified(250, QLatin1Char(' '));
            l += QStringLiteral("2I000100000000") + QStringLiteral("00181560") + QStringLiteral("0000000550") +
                 QStringLiteral("0000000000") + QStringLiteral("0000001000") + QStringLiteral("06000000202601");
            procs += l + QStringLiteral("\r\n");
            registro += codigo(i) + QStringLiteral("01202601\r\n");
        }
        for (int j = 0; j < cids; ++j) {
            // Spreads the links evenly and in order: 10 links over 5 procedures give 0,0,1,1 up to
            // 4,4. The product must fit an int.
            const int p = j * procedimentos / cids;
            // Letter and number repeat together only after 1,300 links; j = 27 gives B27.
            cid += codigo(p) + QStringLiteral("%1%2 202601\r\n").arg(QChar('A' + j % 26)).arg(j % 100, 2, 10, QLatin1Char('0'));
        }
        escreve(QStringLiteral("tb_procedimento.txt"), procs);
        escreve(QStringLiteral("rl_procedimento_cid.txt"), cid);
        escreve(QStringLiteral("rl_procedimento_registro.txt"), registro);
        escreve(QStringLiteral("tb_grupo.txt"), QStringLiteral("03PROCEDIMENTOS CLINICOS\r\n"));
        for (const char* vazio : {"tb_sub_grupo.txt", "tb_forma_organizacao.txt", "tb_ocupacao.txt",
                                  "rl_procedimento_ocupacao.txt", "tb_servico.txt", "tb_servico_classificacao.txt",
                                  "rl_procedimento_servico.txt", "rl_procedimento_detalhe.txt", "tb_detalhe.txt"})
            escreve(QString::fromLatin1(vazio), QString());
    }

    QString procedimentos() const { return QDir(dir_.path()).filePath(QStringLiteral("tb_procedimento.txt")); }

private:
    void escreve(const QString& nome, const QString& texto)
    {
        // Opened without the Text flag, so the line ends stay as given.
        QFile f(QDir(dir_.path()).filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(texto.toLatin1());
    }

    QTemporaryDir dir_;
};

}  // namespace medida
