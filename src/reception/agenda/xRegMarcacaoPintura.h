// The look of one cell of the appointment book's grid: the seven layers of the grid's
// painting (row band, extra rows, highlight, risk class, confirmed patient, row colour,
// status icon) as one rule that gives the colours the last layer leaves, so each cell
// is painted once.
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

namespace pintura {

// The cell's draw state: plain, selected (the grid not focused) or focused.
enum class Estado { Nenhum, Selecionado, Focado };

// One appointment row as the layers read it.
struct Linha {
    int recNo = 1;   // 1 for the first row
    QString extra, destaque, tipo, confirmado, cor;
    int triagem = 0;
    QString corTriagem;   // the risk class's colour, empty when none
    int status = 0;
    QDate data;
    QString paciente;
    bool revisao = false;   // a free return (asked only when the style depends on it)
};

// The book's switches and the grid's colours for the cell.
struct Ambiente {
    QString mudarCorExtra, prioridadeExtra, devoCobrarMarc, naoCompareceuAuto;
    QColor fundoGrade, textoGrade;   // the window's or the selection's colours
    QColor fundoInfo;                // the tooltip background
    QDate hoje;
};

struct Celula {
    bool pintada = false;       // false: the grid's own painting stays
    QColor fundo, texto;
    std::optional<bool> negrito;   // none: the grid's style
    int figura = -1;            // picture of the state list drawn over the cell
};

// `campo` is the column's field name, `coluna` its index (1 is the slot symbol).
Celula Pinta(const Linha& l, const QString& campo, int coluna, Estado estado, const Ambiente& a);

// A colour stored as a Windows colour number ($BBGGRR); none when the text is not a whole number.
std::optional<QColor> CorDoNumero(const QString& texto);

// Whether the rule needs to know if the row is a free return.
inline bool PrecisaRevisao(const Ambiente& a) { return a.devoCobrarMarc == QLatin1String("S"); }

}  // namespace pintura
