/*
 * Recomputes the SHA-256 of each schema file that a version folder's SHA256SUMS lists and compares
 * it with the listed value. It then compares the listed names with the .xsd files present, so an
 * extra file and a missing one both fail. The set of version folders is itself fixed by the test.
 */
#include "fixtures/tiss/ValidaTISS.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
namespace WS_UNIDADE {

// Gives the digest as lowercase hex. A file that can't be opened gives an empty array, so a listed
// but missing file shows up as a mismatch and the loop goes on.
QByteArray sha256(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(arquivo.readAll(), QCryptographicHash::Sha256).toHex();
}

// Every version folder holds the message and web-service schemas of its version, each
// file exactly as published (its SHA256SUMS line taken from the published list).
TEST(TissEsquemas, copiesMatchTheirChecksums)
{
    const QDir raiz(tisstest::pastaEsquemas());
    const QStringList versoes = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // entryList sorts by name, so this list has to stay in ascending order. A new version folder
    // needs its entry here too.
    EXPECT_EQ(versoes, (QStringList{"3.02.00", "3.02.01", "3.02.02", "3.03.01", "3.03.02", "3.03.03", "3.04.00",
                                    "3.04.01", "3.05.00"}));
    for (const QString& versao : versoes) {
        const QDir pasta(raiz.filePath(versao));
        QFile somas(pasta.filePath(QStringLiteral("SHA256SUMS")));
        ASSERT_TRUE(somas.open(QIODevice::ReadOnly)) << versao.toStdString();
        QStringList conferidos;
        for (const QByteArray& linha : somas.readAll().split('\n')) {
            // simplified() drops a trailing CR and folds the blanks between digest and name into
            // one. The empty piece after the last line break yields one part and is skipped.
            const QList<QByteArray> partes = linha.simplified().split(' ');
            if (partes.size() != 2)
                continue;
            const QString nome = QString::fromLatin1(partes[1]);
            EXPECT_EQ(sha256(pasta.filePath(nome)), partes[0]) << (versao + QLatin1Char('/') + nome).toStdString();
            conferidos << nome;
        }
        QStringList presentes = pasta.entryList({QStringLiteral("*.xsd")}, QDir::Files);
        conferidos.sort();
        presentes.sort();
        EXPECT_EQ(presentes, conferidos) << versao.toStdString();
        // 3.02.00 becomes 3_02_00, which gives tissV3_02_00.xsd and tissWebServicesV3_02_00.xsd.
        QString sufixo = versao;
        sufixo.replace(QLatin1Char('.'), QLatin1Char('_'));
        EXPECT_TRUE(conferidos.contains(QStringLiteral("tissV") + sufixo + QStringLiteral(".xsd"))) << versao.toStdString();
        EXPECT_TRUE(conferidos.contains(QStringLiteral("tissWebServicesV") + sufixo + QStringLiteral(".xsd")))
            << versao.toStdString();
    }
}

}  // namespace WS_UNIDADE
}  // namespace
