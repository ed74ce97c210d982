// The description of a lesion on the wound-dressing print: its types, stoma and
// characteristics, one paragraph a line, composed from the lesion row's columns.
#pragma once

#include <QList>
#include <QString>

#include "inpatient/wounds/xCurativosTexto.h"

class QTextDocument;

struct LinhaDescricao {
    enum Estilo { Normal, Titulo, TituloAzul };
    QString texto;
    Estilo estilo = Normal;
    bool operator==(const LinhaDescricao&) const = default;
};

QList<LinhaDescricao> DescricaoLesao(const CampoLesao& campo);

// The lines as paragraphs of `documento` (Courier New 10, black; the headings bold, the
// stoma's characteristics in blue), replacing what it held.
void ComporDescricao(QTextDocument& documento, const QList<LinhaDescricao>& linhas);

// The print's caption of a body region, "Região Frontal (3)"; empty outside 1 to 110.
QString LegendaParteCorpo(int parte);
