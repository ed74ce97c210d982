// The program's version data (file version, product, company, copyright, contact),
// which the splash, the main window and the about box show. Linux executables carry no
// version resource, so the program registers its build-time values here at start;
// without them every reader behaves as with a file that has no version resource.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class RecursoVersao {
public:
    using Valores = QList<QPair<QString, QString>>;

    static void Define(const Valores& valores);
    static void Remove();
    static bool Existe();
    // The value of a name, looked up without regard to case; nothing when absent.
    static std::optional<QString> Valor(const QString& nome);
};
