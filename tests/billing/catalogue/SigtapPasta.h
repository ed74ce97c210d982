// A small unpacked SIGTAP folder written by the test: each file's lines made from the
// fields at their positions (text left-aligned in its width).
#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <utility>

#include "platform/util/Windows1252.h"

namespace catalogotest {

inline QString fixo(std::initializer_list<std::pair<QString, int>> campos)
{
    QString l;
    for (const auto& [texto, tamanho] : campos)
        l += texto.leftJustified(tamanho, QLatin1Char(' '), true);
    return l;
}

struct Procedimento {
    QString codigo, nome;
    QString complexidade = "2", sexo = "I", execucao = "0001", permanencia = "0000";
    QString idadeMin = "0000", idadeMax = "1560";
    QString sh = "0000000000", sa = "0000000000", sp = "0000000000";
    QString competencia = "202601";
};

inline QString linhaProcedimento(const Procedimento& p)
{
    return fixo({{p.codigo, 10}, {p.nome, 250}, {p.complexidade, 1}, {p.sexo, 1}, {p.execucao, 4},
                 {p.permanencia, 4}, {"0000", 4}, {p.idadeMin, 4}, {p.idadeMax, 4}, {p.sh, 10}, {p.sa, 10},
                 {p.sp, 10}, {"06", 2}, {"000000", 6}, {p.competencia, 6}});
}

class PastaSigtap {
public:
    // The file in Windows-1252, as DATASUS publishes it.
    void arquivo(const QString& nome, const QStringList& linhas)
    {
        QFile f(QDir(dir_.path()).filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(util::toWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    void remove(const QString& nome) { QFile::remove(QDir(dir_.path()).filePath(nome)); }
    QString caminho(const QString& nome = QStringLiteral("tb_procedimento.txt")) const
    {
        return QDir(dir_.path()).filePath(nome);
    }

private:
    QTemporaryDir dir_;
};

}  // namespace catalogotest
