// Text of an RTF fragment justified to a fixed-pitch width: the visible length counts
// what prints (control words, braces and their delimiters do not; an escaped character
// counts as one), paragraphs split at "\par", lines widened with blanks to the width.
#pragma once

#include <QString>
#include <QStringView>

namespace justificacao {

int TamanhoVisivel(QStringView texto);
// Each line ends with "\par " and CR LF; an empty paragraph gives "\par\par " and CR LF;
// a word wider than the width takes a line of its own.
QString Justifica(const QString& texto, int largura = 84);

}  // namespace justificacao
