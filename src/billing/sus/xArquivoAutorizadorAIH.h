// The file the SUS authorizer hands back: one authorized AIH per line, fixed-width fields
// (1-based positions). Read in the Windows code page unless a byte-order signature says
// otherwise.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace aih {

struct LinhaAutorizador {
    QString texto;

    // Characters `inicio` (1-based) on, `tamanho` long; shorter or empty past the end.
    QString campo(int inicio, int tamanho) const { return texto.mid(inicio - 1, tamanho); }

    QString cns() const { return campo(1, 15).trimmed(); }
    QString nome() const { return campo(27, 60).trimmed(); }
    QString sexo() const { return campo(87, 1) == QLatin1String("1") ? QStringLiteral("M") : QStringLiteral("F"); }
    QString nascimento() const { return campo(88, 8); }
    QString mae() const { return campo(96, 60).trimmed(); }
    QString logradouro() const { return campo(156, 40).trimmed(); }
    QString numero() const { return campo(196, 11).trimmed(); }
    QString complemento() const { return campo(207, 25).trimmed(); }
    QString bairro() const { return campo(232, 30).trimmed(); }
    QString cep() const { return campo(262, 8); }
    QString responsavel() const { return campo(277, 60).trimmed(); }
    QString racaCor() const { return campo(337, 2).trimmed(); }
    QString paciente() const { return campo(339, 15).trimmed(); }
    QString internacao() const { return campo(354, 8); }
    QString cidPrincipal() const { return campo(362, 4); }
    QString procSolicitado() const { return campo(366, 10); }
    QString procRealizado() const { return campo(376, 10); }
    QString cpfSolicitante() const { return campo(400, 11); }
    QString carater() const { return campo(411, 2); }
    QString clinica() const { return campo(413, 2); }
    QString numeroAIH() const { return campo(415, 13); }
    QString orgaoEmissor() const { return campo(428, 10); }
    QString autorizacao() const { return campo(438, 8); }
    QString cpfAutorizador() const { return campo(446, 11); }
};

// The lines of the file's bytes: Windows-1252 unless a byte-order signature names a
// Unicode encoding; CR LF, LF and CR all end a line; a last empty line is dropped.
QStringList LinhasDoArquivo(const QByteArray& bytes);

// A date written yyyymmdd; nothing when it is no valid date.
std::optional<QDate> DataAAAAMMDD(const QString& texto);

}  // namespace aih
