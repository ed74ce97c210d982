// The fields of a set-up file's line (xImplantacao.h), read by position with their names
// for the refusals, shared by its sections' files; a field that is not what its section
// takes throws Recusa, which the loader reports as the line's refusal.
#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <stdexcept>

#include "core/xImplantacao.h"
#include "core/xImplantacaoLinha.h"

namespace implantacao {

// The largest code a SMALLINT column holds.
inline constexpr int SmallintMaximo = 32767;

// A line that cannot be loaded, in the tool's words.
struct Recusa : std::runtime_error {
    explicit Recusa(const QString& porque) : std::runtime_error(porque.toStdString()) {}
};

// The fields of a line, read by position with their names for the refusals.
class Campos {
public:
    Campos(const LinhaImplantacao& l, QStringList nomes) : linha_(l), nomes_(std::move(nomes))
    {
        if (l.campos.size() > nomes_.size())
            throw Recusa(QStringLiteral("campos demais (%1: %2)").arg(nomes_.size()).arg(nomes_.join(QStringLiteral(" | "))));
    }
    QString texto(int i, int tamanho, bool obrigatorio = true) const
    {
        const QString v = linha_.campos.value(i).trimmed();
        if (v.isEmpty() && obrigatorio)
            throw Recusa(QStringLiteral("falta %1").arg(nomes_.at(i)));
        if (v.size() > tamanho)
            throw Recusa(QStringLiteral("%1 tem no máximo %2 caracteres: \"%3\"").arg(nomes_.at(i)).arg(tamanho).arg(v));
        return v;
    }
    QVariant inteiro(int i, bool obrigatorio = true, int maximo = 2147483647) const
    {
        const QString v = texto(i, 10, obrigatorio);
        if (v.isEmpty())
            return {};
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok || n <= 0 || n > maximo)
            throw Recusa(QStringLiteral("%1 é um número de 1 a %2: \"%3\"").arg(nomes_.at(i)).arg(maximo).arg(v));
        return QVariant(static_cast<int>(n));
    }
    QTime hora(int i) const
    {
        const QString v = texto(i, 5);
        const QTime t = QTime::fromString(v, QStringLiteral("H:mm"));
        if (!t.isValid())
            throw Recusa(QStringLiteral("%1 é uma hora como 08:00: \"%2\"").arg(nomes_.at(i), v));
        return t;
    }
    // A number as the hospital writes it (xImplantacaoLinha.h), from 0 on.
    QVariant decimal(int i, bool obrigatorio = true, FormaValor forma = {}) const
    {
        const QString v = texto(i, 24, obrigatorio);
        if (v.isEmpty())
            return {};
        QString porque;
        const std::optional<double> n = valor(v, &porque, forma);
        if (!n)
            throw Recusa(QStringLiteral("%1: %2").arg(nomes_.at(i), porque));
        return QVariant(*n);
    }
    const QString& nome(int i) const { return nomes_.at(i); }

private:
    const LinhaImplantacao& linha_;
    QStringList nomes_;
};

}  // namespace implantacao
