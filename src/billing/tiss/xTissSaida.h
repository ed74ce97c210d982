// The message file being written: opened once, its bytes in the encoding the declaration
// names, and the message's hash taken as the text goes by. What is written reaches the
// file at descarrega() and fecha(), or when enough has gathered.
#pragma once

#include "billing/tiss/xTissHash.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <vector>

class SaidaTISS {
public:
    enum class Codificacao { UTF8, Latin1, Windows1252 };
    // The encoding of a declaration's name: UTF-8, Windows-1252 (also "cp1252"), and
    // ISO-8859-1 for anything else, as the TISS files have always been declared.
    static Codificacao codificacao(const QString& encoding);
    static QString nome(Codificacao c);

    SaidaTISS() = default;
    ~SaidaTISS();
    SaidaTISS(const SaidaTISS&) = delete;
    SaidaTISS& operator=(const SaidaTISS&) = delete;

    // Writes `texto` (and a line end with `fimLinha`) to `caminho`, opening it when it is not the open file (rewritten with
    // `reescreve`, else appended to). The indexes of the characters the encoding cannot
    // hold go to `fora`; each is written as "?". Throws AbortTISS when the file cannot be
    // opened or written.
    void escreve(const QString& caminho, bool reescreve, Codificacao codificacao, const QString& texto, bool fimLinha,
                 std::vector<qsizetype>& fora);
    void descarrega();
    void fecha();
    // The hash of the file's text from its start, or an empty text when the file was not
    // written whole by this writer (then it is to be read back).
    QString hash();

private:
    void abre(const QString& caminho, bool reescreve);

    QFile arquivo_;
    QByteArray pendente_;
    Codificacao codificacao_ = Codificacao::Latin1;
    std::unique_ptr<HashTISS> hash_;
    bool hashCompleto_ = false;
};
