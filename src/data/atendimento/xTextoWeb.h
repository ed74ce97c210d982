// Record texts written in the web editor become plain text before they are stored.
#pragma once

#include <QString>

// The plain text of `texto` (rich text loses its formatting) with the list and
// paragraph tags (and "<br />") turned into line breaks and dashes, the emphasis and the
// web editor's usual span and paragraph styles removed and the accented-letter entities
// into their letters. Other tags and entities stay as they are.
QString ConverteTextoWeb(const QString& texto);
