/*
 * Paints two columns of the attendance list as pictures and leaves the other cells to the base
 * grid. drawCell asks imagemDaCelula for a picture, and a null one means ordinary drawing. Nothing
 * becomes a picture until imagensDoAtendimento is set.
 */
#include "reception/record/xGradeListaCPS.h"

#include <QPainter>

#include "data/xPrincipalDesenho.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

QPixmap TGradeListaCPS::imagemDaCelula(const QModelIndex& index) const
{
    db::Field* campo = imagensDoAtendimento ? gridModel()->fieldOf(index.column()) : nullptr;
    if (!campo)
        return {};
    const QString nome = campo->fieldName().toUpper();
    if (nome != QLatin1String("ESTADO") && nome != QLatin1String("CHAMADORPROF"))
        return {};
    QVariant valor;
    // The value is copied out inside the callback, while the model has this cell's row in place
    // for the field.
    gridModel()->readRow(index.row(), [&] { valor = campo->value(); });
    const bool vazio = valor.isNull() || valor.toString().trimmed().isEmpty();
    if (nome == QLatin1String("ESTADO"))
        return desenholistas::Icone(desenholistas::IconeEstado(valor));
    // The professional who called the patient: picture 14, none yet picture 1.
    return desenholistas::Icone(vazio ? 1 : 14);
}

void TGradeListaCPS::drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPixmap imagem = imagemDaCelula(index);
    if (imagem.isNull()) {
        ui::DBGrid::drawCell(painter, option, index);
        return;
    }
    // The background goes first, so transparent parts of the picture show the row's colour.
    const QVariant fundo = index.data(Qt::BackgroundRole);
    painter->fillRect(option.rect, fundo.isValid() ? fundo.value<QBrush>() : option.palette.base());
    painter->drawPixmap(option.rect, imagem);
}
