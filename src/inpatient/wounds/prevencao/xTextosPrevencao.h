// What the prevention print writes for one record and its lesion rows, from the rows'
// columns by name: the admission, Braden and skin-inspection box, the prescribed measures
// with their two-hourly schedule rows, and the text of each body region's lesion.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The admission, Braden and daily-inspection lines of a PELE_INFO row.
QStringList LinhasAvaliacaoPrevencao(const QVariantMap& registro);

// The prescribed measures of a PELE_INFO row, one line each.
QStringList LinhasMedidasPrevencao(const QVariantMap& registro);

// The schedule rows beside `linhasMedidas` measure lines: one fewer than the lines.
QStringList LinhasAprazamentoPrevencao(int linhasMedidas);

// One line of a region's lesion text; the two headings print blue and bold.
struct LinhaLesaoPele {
    QString texto;
    bool titulo = false;
};
QList<LinhaLesaoPele> LinhasLesaoPele(const QVariantMap& lesao);
