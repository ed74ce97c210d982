// The attendance list of the desk: its cells coloured by the attendance's situation and
// risk class, and the pictures of its state, reports, call and warning columns drawn
// over the cells, several of them stacked for the warnings.
#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QVariant>
#include <functional>

#include "platform/ui/DBGrid.h"

class TGradeListaPaciente : public ui::DBGrid {
    Q_OBJECT
public:
    explicit TGradeListaPaciente(db::DataSource* fonte, QWidget* parent = nullptr);

    // The pictures of the list to draw, by index.
    QList<QIcon> icones;
    // The indexes drawn over a cell of field `campo`, in order, for the row being drawn
    // (the dataset's fields read that row); none leaves the cell as drawn.
    std::function<QList<int>(const QString& campo)> iconesDaCelula;

    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The 21 pictures of the attendance list (indexes 0 to 20): the attendance states, the
// exam reports, the call, the respiratory case, sepsis, suicide risk and autism.
QList<QIcon> IconesListaAtendimento();

// The picture of the state column: empty state 15 with a recorded temperature, else 1;
// 8 for state 8; 12 for a state other than 4 and 6 with exam reports; 10 for 99; 0 for
// state 3 of a patient who gave up (status 9); any other state its own number.
int IconeEstadoLista(const QVariant& estado, bool temTemperatura, int laudos, int status);
// The warning column: 16 for a respiratory case "C", 17 for "S", else 1; then 18 for
// sepsis, 19 for suicide risk, 20 for autism, each flagged "S".
QList<int> IconesSinaisLista(const QString& coronavirus, const QString& sepse, const QString& suicidio,
                             const QString& autismo);

// The cell colours of a row that is not selected: light red for a pending, lost or
// cancelled attendance (situation 1, 6, 7), else the grid colour on odd rows and white on
// even ones, black text; the risk-class column in the class's colour, text included.
struct CorCelulaLista {
    QColor fundo, texto;
};
CorCelulaLista CorDaCelulaLista(const QString& situacao, int numeroLinha, bool colunaRisco, const QString& gravidade,
                                const QColor& corGrade);
// Whether an attendance in this situation may be started from the list.
bool SituacaoImpedeAtendimento(const QString& situacao);
