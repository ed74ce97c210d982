// What a clerk must never read on a window: a grid title that is a column's name, an
// amount in reais without its cents, a date out of the dd/mm/yyyy form or a moment cut
// short, a time-of-day box or cell with the date times are kept on (30/12/1899). For the tests that look over a window's grids
// and boxes.
#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/GridColumn.h"

namespace uitest {

// A title is a column's name when it is written as one, in capitals: with an underscore, or
// a word longer than an abbreviation ("CH", "SUS", "CBO" are read as such).
inline bool tituloCru(const QString& titulo, const QString& coluna)
{
    if (titulo.trimmed() != coluna || coluna != coluna.toUpper())
        return false;
    return coluna.contains(QLatin1Char('_')) || coluna.size() > 4;
}

inline bool dinheiroBrasileiro(const QString& texto)
{
    static const QRegularExpression forma(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    return texto.isEmpty() || forma.match(texto).hasMatch();
}

inline bool horaComData(const QString& texto)
{
    return texto.contains(QLatin1String("1899"));
}

// A date as dd/mm/yyyy (or dd/mm/yy), with its time to the minute or second when it has one.
inline bool dataBrasileira(const QString& texto)
{
    static const QRegularExpression forma(QStringLiteral("^\\d{2}/\\d{2}/(\\d{2}|\\d{4})( \\d{2}:\\d{2}(:\\d{2})?)?$"));
    return texto.isEmpty() || forma.match(texto).hasMatch();
}

// A date column; a time of day kept on a date-time (shown "hh:nn") is no date.
inline bool campoDeData(const db::Field* f)
{
    return f && (f->dataType() == db::FieldType::Date || f->dataType() == db::FieldType::DateTime) &&
           !f->displayFormat.trimmed().startsWith(QLatin1String("hh"), Qt::CaseInsensitive);
}

// The columns of the shown grids below `raiz` that hold amounts in reais: decimal columns
// named as values, totals, prices or costs.
inline QSet<QString> colunasDeDinheiro(const QWidget& raiz)
{
    static const QRegularExpression nome(QStringLiteral("VALOR|VLR|TOTAL|PRECO|CUSTO"));
    QSet<QString> r;
    for (const ui::DBGrid* g : raiz.findChildren<ui::DBGrid*>()) {
        db::DataSet* d = g->gridModel()->dataSet();
        for (int c = 0; d && c < g->gridModel()->columnCount({}); ++c) {
            const ui::GridColumn* col = g->gridModel()->column(c);
            const db::Field* f = col ? d->findField(col->fieldName) : nullptr;
            if (f && f->dataType() == db::FieldType::Bcd && nome.match(col->fieldName).hasMatch())
                r << col->fieldName;
        }
    }
    return r;
}

// Every shown grid below `raiz`, its titles and the cells of its first rows; every shown
// data-aware box. `dinheiro`: the columns that hold amounts in reais.
inline QStringList valoresCrus(const QWidget& raiz, const QSet<QString>& dinheiro = {}, int linhas = 5)
{
    QStringList r;
    for (const ui::DBGrid* g : raiz.findChildren<ui::DBGrid*>()) {
        const ui::DataGridModel* m = g->gridModel();
        db::DataSet* d = m->dataSet();
        for (int c = 0; c < m->columnCount({}); ++c) {
            const ui::GridColumn* col = m->column(c);
            if (!col || !col->visible)
                continue;
            const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (tituloCru(titulo, col->fieldName))
                r << QStringLiteral("%1: título '%2'").arg(g->objectName(), titulo);
            for (int l = 0; l < qMin(linhas, m->rowCount({})); ++l) {
                const QString texto = m->data(m->index(l, c), Qt::DisplayRole).toString();
                const bool data = d && campoDeData(d->findField(col->fieldName));
                if (horaComData(texto) || (dinheiro.contains(col->fieldName) && !dinheiroBrasileiro(texto)) ||
                    (data && !dataBrasileira(texto)))
                    r << QStringLiteral("%1: %2 = '%3'").arg(g->objectName(), titulo, texto);
            }
        }
    }
    for (const ui::DBEdit* e : raiz.findChildren<ui::DBEdit*>()) {
        if (horaComData(e->displayText()))
            r << QStringLiteral("%1: '%2'").arg(e->objectName(), e->displayText());
    }
    return r;
}

}  // namespace uitest
