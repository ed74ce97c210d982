// The pictures of the prescription lists (images 0 to 7), shared by the desk's list and
// the prescription window: the four states of a scheduled slot ("N" not given, "H"
// scheduled, "S" given, "C" circled), the allergy and high-alert signs of a drug line, the
// "as needed" / printed mark and the "for home" mark.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

// Images 0 to 7.
QList<QIcon> IconesPrescricao();

// The picture a cell of column `coluna` (the field's name) shows for `valor`, -1 for
// none: SENECESSARIO "S" 6; ESTADO "A" 4, "V" 5; OK1 to OK12 "N" 0, "H" 1, "S" 2, "C" 3;
// IMPRESSO "S" 6; PARACASA "S" 7.
int IconeCelulaPrescricao(const QString& coluna, const QString& valor);
// The evolution notes' printed flag: image 6 for "S", else image 0 (not printed).
int IconeImpressoEvolucao(const QString& valor);
// Whether the column's values are shown as pictures.
bool ColunaComIconePrescricao(const QString& coluna);

// Draws a column's picture stretched over the cell on the cell's own background; a value
// without a picture is drawn as text, as the grid would.
class TIconesPrescricaoDelegate : public QStyledItemDelegate {
public:
    TIconesPrescricaoDelegate(const QString& coluna, QObject* parent);
    // A column with its own value-to-picture rule.
    TIconesPrescricaoDelegate(std::function<int(const QString& valor)> icone, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<int(const QString&)> icone_;
    QList<QIcon> icones_;
};
