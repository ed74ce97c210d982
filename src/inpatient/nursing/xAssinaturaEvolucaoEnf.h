// What the chart signs for a note: the document name its kind carries, the moment as the
// signed record writes it and the note's readable text.
#pragma once

#include <QDateTime>
#include <QString>

// The document name of a note of kind `tipo` (EVOLUCAOENF.TIPO) and sub-kind `tipomed`;
// empty for rows that are no profession's note (the vital-sign records of "Controle",
// whose text is "SINAIS VITAIS", and the newborn's notes).
QString NomeDocumentoEvolucao(const QString& tipo, const QString& tipomed, const QString& conteudo);

// dd/mm/yyyy, followed by hh:nn:ss unless the time is midnight; empty without a moment.
QString DataAssinaturaEvolucao(const QDateTime& momento);

// The readable text of a stored note: the rich text's plain text, or the web editor's
// text converted when `web`.
QString TextoAssinaturaEvolucao(const QByteArray& conteudo, bool web);
