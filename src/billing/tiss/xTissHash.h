// The hash of a TISS message, taken while the message is written: the text is fed in the
// pieces the writer produces, and the digest is the one the agency's rule gives for the
// whole text (the element values concatenated, with tags, declaration, indentation and line
// ends left out, the hash element skipped and entities read back as their characters; MD5
// of those values in Windows-1252).
#pragma once

#include <QString>
#include <QStringView>
#include <memory>

class HashTISS {
public:
    // With `guardaConteudo` the values are also kept as text (conteudo()).
    explicit HashTISS(bool guardaConteudo = false);
    ~HashTISS();
    HashTISS(const HashTISS&) = delete;
    HashTISS& operator=(const HashTISS&) = delete;

    void acrescenta(QStringView texto);
    // The digest of everything fed so far, as 32 lower-case hexadecimal digits. Ends the
    // hash: what is fed afterwards is not counted.
    QString resultado();
    // The values of everything fed so far (only with guardaConteudo). Ends the hash too.
    QString conteudo();

private:
    void termina();
    void fechaSegmento();
    void confirma(QStringView valores);
    void decodifica(QChar c);
    void emite(QChar c);
    void descarregaEmitidos();

    struct Digesto;
    std::unique_ptr<Digesto> digesto_;
    bool guardaConteudo_;
    bool terminado_ = false;
    QString resultado_;
    QString conteudo_;

    // The writer's text as the rule reads it.
    bool inicio_ = true;         // blanks before the first character are not part of the text
    bool dentroTag_ = false;
    bool aposInicio_ = false;    // the last tag opened an element: its blanks are values
    bool esperaBarra_ = false;   // the character after "<" tells an opening from a closing
    char16_t ultimos_[4] = {};   // the four characters before the current one
    int nUltimos_ = 0;
    QString segmento_;           // values since the last tag, not yet trimmed
    qsizetype brancosFinais_ = 0;   // of segmento_, collected after the text's last non-blank
    bool nadaConfirmado_ = true;
    QString entidade_;           // an "&" and what follows it, until it can be read
    QString emitidos_;           // values waiting for the digest
    QByteArray bytes_;           // their Windows-1252 bytes
};
